#!/usr/bin/env python3
"""Writes a generated outline document (.plk) for the benchmarks and the end-to-end check.

The text is code page 932 with CR LF line ends, in the document form: the item lines, a node info line
("\\t" for depth 0, "%d\\t" for depth d) before every item but the first, and link items whose only line
"%d %d " names the first and last line of an earlier plain leaf item. Text lines mix Japanese (double-byte
and half-width katakana) and ASCII words, a tenth of them start with a tab, none ends with a space or a tab.

The same options and seed always give the same bytes (the generator draws only Random.random(), whose
sequence Python keeps stable for a seed).

  gen_plk.py --items 60000 --lines 40 -o big.plk                 # about 90 MB, 2.46 million lines
  gen_plk.py --items 60000 --lines 40 --links 0.2 -o links.plk   # the same outline with link items
  gen_plk.py --items 40 --lines 6 --depth 3 --links 0.05 --seed 3 -o small.plk
"""
import argparse
import math
import random
import sys

ASCII_WORDS = ("alpha beta gamma delta epsilon outline item text buffer line tree node link bookmark "
               "search replace macro editor view layout wrap int main return for while if else struct "
               "class void char").split()
JAPANESE_WORDS = ("日本語 テキスト 見出し 本文 項目 検索 置換 編集 保存 読込 表示 折り返し 強調 辞書 "
                  "入力 補完 印刷 履歴 設定 変更 ｶﾀｶﾅ ﾃｽﾄ").split()
TITLE_WORDS = JAPANESE_WORDS + ASCII_WORDS
MAX_WORDS = 12        # words on a text line: 1..MAX_WORDS
TAB_START = 0.1       # share of text lines that start with a tab


class Draw:
    """Every random choice, made from Random.random() alone."""

    def __init__(self, seed):
        self.rng = random.Random(seed)

    def chance(self, p):
        return self.rng.random() < p

    def below(self, n):
        return min(int(self.rng.random() * n), n - 1)

    def pick(self, seq):
        return seq[self.below(len(seq))]

    def exponential(self, mean):
        return -math.log(1.0 - self.rng.random()) * mean


def outline_depths(draw, items, max_depth):
    """A walk in which each item goes one level deeper, stays, or climbs back to any level above."""
    depths = [0] if items else []
    while len(depths) < items:
        previous = depths[-1]
        r = draw.rng.random()
        if r < 0.35 and previous < max_depth:
            depths.append(previous + 1)
        elif r < 0.75:
            depths.append(previous)
        else:
            depths.append(draw.below(previous + 1))
    return depths


def text_line(draw, japanese):
    words = [draw.pick(JAPANESE_WORDS if draw.chance(japanese) else ASCII_WORDS)
             for _ in range(1 + draw.below(MAX_WORDS))]
    line = " ".join(words)
    return "\t" + line if draw.chance(TAB_START) else line


def generate(items, mean_lines, links, japanese, max_depth, seed):
    """The document's lines, without line ends."""
    draw = Draw(seed)
    depths = outline_depths(draw, items, max_depth)
    lines = []
    ranges = []        # (first, last) line of each item
    sources = []       # plain leaf items so far: what a link item may name
    link_at = []       # (line index, source item) of each link item
    for i, depth in enumerate(depths):
        if i > 0:
            lines.append("\t" if depth == 0 else "%d\t" % depth)
        leaf = i + 1 == items or depths[i + 1] <= depth
        first = len(lines)
        # A link item has no children; the first item is never one.
        if i > 0 and leaf and draw.chance(links) and sources:
            link_at.append((first, draw.pick(sources)))
            lines.append(None)
        else:
            lines.append("%s %d" % (draw.pick(TITLE_WORDS), i))
            for _ in range(int(draw.exponential(mean_lines))):
                lines.append(text_line(draw, japanese))
            if leaf:
                sources.append(i)
        ranges.append((first, len(lines) - 1))
    for at, source in link_at:
        lines[at] = "%d %d " % ranges[source]
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--items", type=int, default=1000, help="number of items")
    ap.add_argument("--lines", type=float, default=20.0, help="mean number of lines of an item")
    ap.add_argument("--links", type=float, default=0.02, help="share of leaf items that are link items")
    ap.add_argument("--depth", type=int, default=8, help="deepest depth")
    ap.add_argument("--ja", type=float, default=0.5, help="share of Japanese words")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("-o", "--output", default="-", help="output file (default: standard output)")
    a = ap.parse_args()
    if a.items < 1 or a.lines < 0 or a.depth < 0 or not 0 <= a.links <= 1 or not 0 <= a.ja <= 1:
        ap.error("--items must be at least 1; --lines and --depth not negative; --links and --ja in 0..1")
    lines = generate(a.items, a.lines, a.links, a.ja, a.depth, a.seed)
    data = ("\r\n".join(lines) + "\r\n").encode("cp932")
    if a.output == "-":
        sys.stdout.buffer.write(data)
    else:
        with open(a.output, "wb") as f:
            f.write(data)
        print("%s: %d items, %d lines, %d bytes" % (a.output, a.items, len(lines), len(data)), file=sys.stderr)


if __name__ == "__main__":
    main()
