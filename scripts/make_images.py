#!/usr/bin/env python3
"""Draws Pleko's images into resources/images/ (standard library only, byte-identical on every run).

  toolbar.png          23 toolbar buttons of 16x16, left to right in toolbar order (368x16)
  tree_icons_<n>.png   the four icon sets of the tree pane, ten 16x16 images each (160x16):
                       0/1 plain item, 2/3 link source, 4/5 item inside a link source, 6/7 link item,
                       8/9 mirror item; the odd image is the item expanded with children
  pleko_16/32/48.png   the application icon; pleko.svg the same drawing, scalable
  Pleko.bmp            the splash (24-bit); grey 128,128,128 around the card is transparent

Usage: scripts/make_images.py [OUTPUT_FOLDER]   (default: resources/images beside this script's folder)
"""
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- canvas and file writers


class Canvas:
    """RGBA pixels; integer-pixel drawing for the small images, `scale` for supersampled ones."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            a = c[3] if len(c) > 3 else 255
            p = self.px[y * self.w + x]
            if a == 255 or p[3] == 0:
                p[:] = [c[0], c[1], c[2], a if p[3] == 0 else max(a, p[3])]
            else:
                t = a / 255.0
                p[:] = [round(c[i] * t + p[i] * (1 - t)) for i in range(3)] + [max(a, p[3])]

    def get(self, x, y):
        return tuple(self.px[y * self.w + x])

    def rect(self, x0, y0, x1, y1, c):  # filled, inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):  # centre may be fractional
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, width, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - width <= d <= r:
                    self.set(x, y, c)

    def polygon(self, pts, c):  # even-odd fill at pixel centres
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.set(x, y, c)

    def blit(self, src, ox, oy):
        for y in range(src.h):
            for x in range(src.w):
                p = src.get(x, y)
                if p[3]:
                    self.set(ox + x, oy + y, p)

    def downsample(self, f):
        out = Canvas(self.w // f, self.h // f)
        for y in range(out.h):
            for x in range(out.w):
                acc = [0, 0, 0, 0]
                for yy in range(y * f, y * f + f):
                    for xx in range(x * f, x * f + f):
                        p = self.px[yy * self.w + xx]
                        for i in range(3):
                            acc[i] += p[i] * p[3]
                        acc[3] += p[3]
                a = acc[3]
                out.px[y * out.w + x] = ([round(acc[i] / a) for i in range(3)] + [round(a / (f * f))]) if a else [0, 0, 0, 0]
        return out


def write_png(path, cv):
    raw = b"".join(b"\x00" + bytes(v for p in cv.px[y * cv.w:(y + 1) * cv.w] for v in p) for y in range(cv.h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", cv.w, cv.h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_bmp(path, cv, background):
    """24-bit bottom-up BMP; transparent pixels become the background colour."""
    row = (cv.w * 3 + 3) & ~3
    body = bytearray()
    for y in range(cv.h - 1, -1, -1):
        line = bytearray()
        for x in range(cv.w):
            r, g, b, a = cv.get(x, y)
            t = a / 255.0
            r, g, b = (round(r * t + background[i] * (1 - t)) for i, r in enumerate((r, g, b)))
            line += bytes((b, g, r))
        body += line + b"\x00" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


# ---------------------------------------------------------------- palette

INK = (52, 58, 70, 255)
PAPER = (255, 255, 255, 255)
LINE = (150, 160, 175, 255)
BLUE = (42, 111, 214, 255)
BLUE_L = (150, 190, 245, 255)
GREEN = (40, 150, 75, 255)
GREEN_L = (170, 225, 180, 255)
RED = (210, 60, 60, 255)
YELLOW = (245, 200, 70, 255)
YELLOW_D = (190, 140, 30, 255)
ORANGE = (255, 115, 50, 255)  # the bookmark colour of the text pane
PURPLE = (140, 80, 190, 255)
PURPLE_L = (215, 190, 240, 255)
GREY = (120, 125, 135, 255)
GREY_L = (215, 218, 224, 255)
BROWN = (160, 110, 60, 255)

# ---------------------------------------------------------------- small parts


def page(c, x0, y0, x1, y1, lines=True, fill=PAPER, ink=INK):
    c.rect(x0, y0, x1, y1, fill)
    c.frame(x0, y0, x1, y1, ink)
    # folded corner
    c.set(x1, y0, (0, 0, 0, 0))
    c.set(x1 - 1, y0 + 1, ink)
    if lines:
        for y in range(y0 + 3, y1 - 1, 2):
            c.hline(x0 + 2, x1 - 2, y, LINE)


def arrow_up(c, cx, y0, y1, col):
    c.vline(cx, y0 + 1, y1, col)
    c.hline(cx - 2, cx + 2, y0 + 2, col)
    c.hline(cx - 1, cx + 1, y0 + 1, col)
    c.set(cx, y0, col)


def arrow_down(c, cx, y0, y1, col):
    c.vline(cx, y0, y1 - 1, col)
    c.hline(cx - 2, cx + 2, y1 - 2, col)
    c.hline(cx - 1, cx + 1, y1 - 1, col)
    c.set(cx, y1, col)


def plus(c, cx, cy, col=GREEN):
    c.rect(cx - 3, cy - 1, cx + 3, cy + 1, PAPER)
    c.rect(cx - 1, cy - 3, cx + 1, cy + 3, PAPER)
    c.hline(cx - 2, cx + 2, cy, col)
    c.vline(cx, cy - 2, cy + 2, col)


def magnifier(c, ox=0, oy=0):
    c.disc(ox + 6, oy + 6, 4.6, BLUE_L)
    c.ring(ox + 6, oy + 6, 5, 1.3, INK)
    c.line(ox + 9, oy + 9, ox + 13, oy + 13, INK)
    c.line(ox + 10, oy + 9, ox + 14, oy + 13, INK)
    c.line(ox + 9, oy + 10, ox + 13, oy + 14, INK)


def ribbon(c, x0, y0, x1, y1, col=ORANGE):
    mid = (x0 + x1) / 2 + 0.5
    c.polygon([(x0, y0), (x1 + 1, y0), (x1 + 1, y1 + 1), (mid, y1 - 2), (x0, y1 + 1)], col)
    c.hline(x0, x1, y0, (200, 80, 30, 255))


def link_chain(c, ox, oy, col=BLUE):
    c.frame(ox, oy + 2, ox + 5, oy + 5, col)
    c.frame(ox + 4, oy, ox + 9, oy + 3, col)
    for (x, y) in [(ox, oy + 2), (ox + 5, oy + 5), (ox, oy + 5), (ox + 4, oy), (ox + 9, oy), (ox + 9, oy + 3)]:
        c.set(x, y, (0, 0, 0, 0))


def curved_arrow(c, right):
    # a half ring over the top and an arrow head on one end
    for y in range(16):
        for x in range(16):
            d = ((x + 0.5 - 8) ** 2 + (y + 0.5 - 9) ** 2) ** 0.5
            if 3.2 <= d <= 5.4 and y + 0.5 <= 9.5:
                c.set(x, y, BLUE)
    hx = 3 if not right else 12
    c.polygon([(hx - 3.5, 9), (hx + 4.5, 9), (hx + 0.5, 13.5)], BLUE)


def text_lines(c, x0, rows):
    for y, (a, b) in rows:
        c.hline(a, b, y, INK)


# ---------------------------------------------------------------- toolbar buttons


def b_new(c):
    page(c, 3, 1, 12, 14)


def b_open(c):
    c.rect(1, 4, 6, 5, YELLOW_D)
    c.rect(1, 5, 12, 13, YELLOW_D)
    c.polygon([(3, 7), (15, 7), (13, 14), (1, 14)], YELLOW)
    c.line(3, 7, 1, 13, YELLOW_D)
    c.hline(3, 14, 7, YELLOW_D)
    c.frame(1, 5, 1, 13, INK)


def b_save(c):
    c.rect(1, 1, 14, 14, BLUE)
    c.frame(1, 1, 14, 14, INK)
    c.rect(4, 2, 11, 6, PAPER)
    c.vline(9, 3, 5, INK)
    c.rect(4, 9, 11, 14, GREY_L)
    c.hline(5, 10, 11, GREY)


def b_print(c):
    page(c, 4, 1, 11, 7, lines=False)
    c.rect(1, 6, 14, 12, GREY_L)
    c.frame(1, 6, 14, 12, INK)
    c.set(12, 8, GREEN)
    c.rect(4, 10, 11, 14, PAPER)
    c.frame(4, 10, 11, 14, INK)
    c.hline(6, 9, 12, LINE)


def b_cut(c):
    c.line(4, 1, 9, 10, INK)
    c.line(11, 1, 6, 10, INK)
    c.ring(4.5, 12, 2.7, 1.2, RED)
    c.ring(11.5, 12, 2.7, 1.2, RED)


def b_copy(c):
    page(c, 1, 1, 9, 11)
    page(c, 6, 4, 14, 14)


def b_paste(c):
    c.rect(1, 2, 11, 14, BROWN)
    c.frame(1, 2, 11, 14, INK)
    c.rect(4, 1, 8, 3, GREY_L)
    c.frame(4, 1, 8, 3, INK)
    page(c, 6, 6, 14, 15)


def b_undo(c):
    curved_arrow(c, right=False)


def b_redo(c):
    curved_arrow(c, right=True)


def lines_block(c, x0):
    for y in (2, 5, 8, 11, 14):
        c.hline(x0 if y in (5, 8, 11) else 1, 14, y, INK)


def b_indent(c):
    for y in (2, 14):
        c.hline(1, 14, y, INK)
    for y in (5, 8, 11):
        c.hline(7, 14, y, INK)
    c.polygon([(1, 4.5), (5, 8.5), (1, 12.5)], BLUE)


def b_unindent(c):
    for y in (2, 14):
        c.hline(1, 14, y, INK)
    for y in (5, 8, 11):
        c.hline(7, 14, y, INK)
    c.polygon([(5, 4.5), (1, 8.5), (5, 12.5)], BLUE)


def item_box(c, x0, y0, x1, y1, fill=BLUE_L):
    c.rect(x0, y0, x1, y1, fill)
    c.frame(x0, y0, x1, y1, INK)


def b_add_child(c):
    item_box(c, 1, 1, 8, 5)
    c.vline(3, 6, 11, INK)
    c.hline(3, 5, 11, INK)
    plus(c, 10, 11)


def b_add(c):
    item_box(c, 1, 1, 10, 5)
    c.vline(3, 6, 11, LINE)
    plus(c, 6, 11)


def b_insert(c):
    plus(c, 6, 4)
    c.vline(3, 8, 9, LINE)
    item_box(c, 1, 10, 10, 14)


def b_link_copy(c):
    page(c, 1, 1, 9, 11)
    link_chain(c, 5, 9)


def b_link_paste(c):
    c.rect(1, 2, 11, 14, BROWN)
    c.frame(1, 2, 11, 14, INK)
    c.rect(4, 1, 8, 3, GREY_L)
    c.frame(4, 1, 8, 3, INK)
    c.rect(5, 7, 15, 15, PAPER)
    c.frame(5, 7, 15, 15, INK)
    link_chain(c, 6, 9)


def b_about(c):
    c.disc(8, 8, 7, BLUE)
    c.rect(7, 3, 8, 4, PAPER)
    c.rect(7, 6, 8, 12, PAPER)
    c.hline(6, 7, 6, PAPER)
    c.hline(6, 9, 12, PAPER)


def b_search(c):
    magnifier(c, 0, 0)


def b_search_up(c):
    magnifier(c, -1, 2)
    arrow_up(c, 13, 0, 7, RED)


def b_search_down(c):
    magnifier(c, -1, 0)
    arrow_down(c, 13, 8, 15, RED)


def b_bookmark(c):
    ribbon(c, 4, 1, 11, 14)


def b_bookmark_next(c):
    ribbon(c, 1, 1, 8, 14)
    arrow_down(c, 13, 7, 15, BLUE)


def b_bookmark_prev(c):
    ribbon(c, 1, 1, 8, 14)
    arrow_up(c, 13, 0, 8, BLUE)


# The buttons in toolbar order with the command each one sends (resources/images/toolbar_images.h).
TOOLBAR = [
    (57600, "new", b_new), (57601, "open", b_open), (57603, "save", b_save), (57607, "print", b_print),
    (57635, "cut", b_cut), (57634, "copy", b_copy), (57637, "paste", b_paste),
    (57643, "undo", b_undo), (57644, "redo", b_redo),
    (32778, "indent", b_indent), (32779, "unindent", b_unindent), (32771, "add child", b_add_child),
    (32770, "add", b_add), (32799, "insert", b_insert), (32810, "link copy", b_link_copy),
    (32811, "link paste", b_link_paste), (57664, "about", b_about), (32776, "search", b_search),
    (32800, "search upward", b_search_up), (32801, "search downward", b_search_down),
    (32840, "bookmark", b_bookmark), (32841, "next bookmark", b_bookmark_next),
    (32842, "previous bookmark", b_bookmark_prev),
]

# ---------------------------------------------------------------- tree icon sets

# Kinds in image-index order; each has a main and a light colour.
KINDS = [("plain", YELLOW, (255, 236, 170, 255)), ("link source", GREEN, GREEN_L),
         ("in source", (95, 185, 120, 255), (215, 240, 220, 255)), ("link", BLUE, BLUE_L),
         ("mirror", PURPLE, PURPLE_L)]


def link_badge(c):
    """A small shortcut arrow at the bottom left: the item shows another item's content."""
    c.rect(0, 9, 6, 15, PAPER)
    c.frame(0, 9, 6, 15, INK)
    c.line(1, 14, 5, 10, BLUE)
    c.hline(3, 5, 10, BLUE)
    c.vline(5, 10, 12, BLUE)


def source_badge(c):
    """A small dot at the top right: other items show this one."""
    c.disc(12.5, 3.5, 3.4, PAPER)
    c.disc(12.5, 3.5, 2.4, GREEN)


def mirror_badge(c):
    c.rect(0, 9, 6, 15, PAPER)
    c.frame(0, 9, 6, 15, INK)
    c.frame(1, 10, 3, 12, PURPLE)
    c.frame(3, 12, 5, 14, PURPLE)


def badges(c, kind):
    if kind == "link":
        link_badge(c)
    elif kind == "mirror":
        mirror_badge(c)
    elif kind == "link source":
        source_badge(c)


def set_folders(c, main, light, opened):
    dark = tuple(max(0, v - 60) for v in main[:3]) + (255,)
    c.rect(1, 3, 6, 4, dark)
    c.rect(1, 4, 14, 13, main if not opened else dark)
    c.frame(1, 4, 14, 13, INK)
    if opened:
        c.polygon([(4, 7), (16, 7), (14, 14), (1, 14)], light)
        c.line(4, 7, 1, 13, INK)
        c.hline(4, 15, 7, INK)
        c.line(15, 7, 14, 13, INK)
        c.hline(1, 14, 13, INK)
    else:
        c.hline(2, 13, 5, light)


def set_pages(c, main, light, opened):
    c.rect(3, 1, 13, 14, light if opened else PAPER)
    c.frame(3, 1, 13, 14, main)
    c.set(13, 1, (0, 0, 0, 0))
    c.set(12, 2, main)
    if opened:
        for y in (4, 6, 8, 10, 12):
            c.hline(5, 11, y, main)
    else:
        c.rect(5, 4, 11, 5, main)


def set_bullets(c, main, light, opened):
    if opened:
        c.polygon([(2, 4), (14, 4), (8, 12)], main)
        c.line(2, 4, 8, 12, INK)
        c.line(14, 4, 8, 12, INK)
        c.hline(2, 14, 4, INK)
    else:
        c.disc(8, 8, 5.5, main)
        c.ring(8, 8, 5.8, 1, INK)
        c.disc(6.5, 6.5, 1.6, light)


def set_boxes(c, main, light, opened):
    c.rect(2, 2, 13, 13, light)
    c.frame(2, 2, 13, 13, main)
    c.frame(3, 3, 12, 12, main)
    c.hline(5, 10, 7, INK)
    c.hline(5, 10, 8, INK)
    if not opened:
        c.vline(7, 5, 10, INK)
        c.vline(8, 5, 10, INK)


TREE_SETS = [set_folders, set_pages, set_bullets, set_boxes]

# ---------------------------------------------------------------- application icon and splash

ICON_BLUE_TOP = (70, 140, 235)
ICON_BLUE_BOTTOM = (30, 85, 180)


def icon_big(size):
    """The icon at `size` pixels, drawn at 8x and averaged down."""
    f = 8
    s = size * f
    c = Canvas(s, s)
    u = s / 48.0  # drawing units: a 48-unit square
    r = 9 * u
    for y in range(s):
        t = y / (s - 1)
        col = tuple(round(ICON_BLUE_TOP[i] * (1 - t) + ICON_BLUE_BOTTOM[i] * t) for i in range(3)) + (255,)
        for x in range(s):
            dx = max(r - x - 0.5, x + 0.5 - (s - r), 0)
            dy = max(r - y - 0.5, y + 0.5 - (s - r), 0)
            if dx * dx + dy * dy <= r * r:
                c.px[y * s + x] = list(col)
    white = (255, 255, 255, 255)
    light = (200, 225, 255, 255)

    def box(x0, y0, x1, y1, col):
        c.rect(round(x0 * u), round(y0 * u), round(x1 * u) - 1, round(y1 * u) - 1, col)

    # the outline: a root, a trunk and three branches to items
    box(9, 9, 25, 15, white)
    box(13, 15, 16, 38, light)
    for y, x1 in ((20, 39), (27, 35), (34, 39)):
        box(16, y + 1, 22, y + 3, light)
        box(22, y - 1, x1, y + 5, white)
    return c.downsample(f)


def icon_svg():
    rows = "\n".join(
        f'  <rect x="16" y="{y + 1}" width="6" height="2" fill="#c8e1ff"/>\n'
        f'  <rect x="22" y="{y - 1}" width="{x1 - 22}" height="6" rx="1" fill="#ffffff"/>'
        for y, x1 in ((20, 39), (27, 35), (34, 39)))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#468ceb"/>
      <stop offset="1" stop-color="#1e55b4"/>
    </linearGradient>
  </defs>
  <rect width="48" height="48" rx="9" fill="url(#bg)"/>
  <rect x="9" y="9" width="16" height="6" rx="1" fill="#ffffff"/>
  <rect x="13" y="15" width="3" height="23" fill="#c8e1ff"/>
{rows}
</svg>
"""


def icon_small():
    """16x16 by hand: the big drawing averaged down blurs the branches."""
    c = Canvas(16, 16)
    for y in range(16):
        t = y / 15
        col = tuple(round(ICON_BLUE_TOP[i] * (1 - t) + ICON_BLUE_BOTTOM[i] * t) for i in range(3)) + (255,)
        c.hline(0, 15, y, col)
    for (x, y) in ((0, 0), (15, 0), (0, 15), (15, 15)):
        c.set(x, y, (0, 0, 0, 0))
    c.px[0 * 16 + 0] = [0, 0, 0, 0]
    w, l = (255, 255, 255, 255), (200, 225, 255, 255)
    c.rect(3, 3, 8, 4, w)
    c.vline(4, 5, 12, l)
    for y, x1 in ((7, 12), (10, 11), (13, 12)):
        c.hline(5, 6, y, l)
        c.rect(7, y - 1, x1, y, w)
    return c


# 5x7 letters for the splash, '#' = ink.
FONT = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def text(c, s, x, y, scale, col):
    for ch in s:
        for j, row in enumerate(FONT[ch]):
            for i, v in enumerate(row):
                if v == "#":
                    c.rect(x + i * scale, y + j * scale, x + (i + 1) * scale - 1, y + (j + 1) * scale - 1, col)
        x += 6 * scale
    return x


def splash():
    w, h = 440, 220
    c = Canvas(w, h)
    r = 18
    for y in range(h):
        t = y / (h - 1)
        col = (round(255 * (1 - t) + 222 * t), round(255 * (1 - t) + 234 * t), 255, 255)
        for x in range(w):
            dx = max(r - x - 0.5, x + 0.5 - (w - r), 0)
            dy = max(r - y - 0.5, y + 0.5 - (h - r), 0)
            if dx * dx + dy * dy <= r * r:
                c.px[y * w + x] = list(col)
    c.rect(0, h - 34, w - 1, h - 33, (30, 85, 180, 255))
    c.blit(icon_big(96), 34, 44)
    text(c, "Pleko", 156, 56, 8, (30, 60, 120, 255))
    text(c, "outline editor", 158, 134, 3, (70, 110, 170, 255))
    # corners outside the rounded card stay transparent; the BMP paints them grey 128 (the mask colour)
    return c


# ---------------------------------------------------------------- main


def strip(draws, count=None):
    c = Canvas(16 * len(draws), 16)
    for i, d in enumerate(draws):
        cell = Canvas(16, 16)
        d(cell)
        c.blit(cell, 16 * i, 0)
    return c


def toolbar_header():
    lines = [
        "#pragma once",
        "// The toolbar strip \":/images/toolbar.png\" (made by scripts/make_images.py): button i is the 16x16",
        "// square at x = 16 * i; TOOLBAR_IMAGES[i] is the command it sends.",
        "",
        "namespace pleko {",
        "",
        f"inline constexpr int TOOLBAR_IMAGE_COUNT = {len(TOOLBAR)};",
        "inline constexpr int TOOLBAR_IMAGES[TOOLBAR_IMAGE_COUNT] = {",
    ]
    for cmd, name, _ in TOOLBAR:
        lines.append(f"    {cmd},  // {name}")
    lines += ["};", "", "}  // namespace pleko", ""]
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "toolbar.png"), strip([d for _, _, d in TOOLBAR]))
    with open(os.path.join(out, "toolbar_images.h"), "w") as f:
        f.write(toolbar_header())
    for n, style in enumerate(TREE_SETS):
        draws = []
        for kind, main_col, light in KINDS:
            for opened in (False, True):
                draws.append(lambda c, s=style, k=kind, m=main_col, l=light, o=opened: (s(c, m, l, o), badges(c, k)))
        write_png(os.path.join(out, f"tree_icons_{n}.png"), strip(draws))
    write_png(os.path.join(out, "pleko_16.png"), icon_small())
    write_png(os.path.join(out, "pleko_32.png"), icon_big(32))
    write_png(os.path.join(out, "pleko_48.png"), icon_big(48))
    with open(os.path.join(out, "pleko.svg"), "w") as f:
        f.write(icon_svg())
    write_bmp(os.path.join(out, "Pleko.bmp"), splash(), (128, 128, 128))


if __name__ == "__main__":
    main()
