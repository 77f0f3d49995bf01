#include "editor/editing/caret_point.h"

#include <algorithm>
#include <cstdlib>

#include "editor/editing/caret_text.h"
#include "platform/core/cp932.h"

namespace pleko {

PointHit positionAtPoint(const RowWalker& rows, const Viewport& view, const PointGeometry& g, int x, int y) {
    PointHit hit;
    const LineBuffer& buffer = rows.buffer();
    if (buffer.lineCount() == 0) return hit;
    const RowRules& rules = rows.rules();
    const int cw = std::max(1, rules.proportional() ? rules.unitsPerColumn() : rules.pixelsPerUnit());
    const int rowIndex = std::clamp((y - g.top) / std::max(1, g.rowHeight), 0, std::max(0, view.rows - 1));
    RowStart row = clampToText(buffer, view.top);
    row = rows.rowOf(row);
    // A row after the end of the text: the last row that shows text.
    hit.row = rows.step(row, rowIndex);
    if (x < g.gutter) {
        hit.leftMargin = true;
        hit.cell = -1;
        hit.position = row;
        return hit;
    }
    const int px = x - g.gutter + g.horizontalPixels;
    hit.column = std::max(0, px + cw / 2) / cw;
    const std::string_view content = buffer.lineContent(row.line);
    const RowEnd e = rows.endOf(row);
    const int ppu = rules.pixelsPerUnit();
    // Left edges of the row's cells, from its start to its last cell; the nearest wins, the first on a tie.
    int best = row.offset;
    int bestDistance = std::abs(px);
    int units = 0;
    int lastEdge = 0;
    for (int i = row.offset; i < e.last && i < static_cast<int>(content.size());) {
        const int n = plat::charLength(content, i);
        units += rules.charUnits(content.data() + i, n, units);
        i += n;
        const int edge = units * ppu;
        lastEdge = edge;
        const int d = std::abs(px - edge);
        if (d >= bestDistance) break;
        best = i;
        bestDistance = d;
    }
    hit.position = clampToText(buffer, {std::min(best, e.last), row.line});
    hit.cell = hit.position.offset - row.offset;
    hit.beyondRowEnd = best >= e.last && px - lastEdge >= cw;
    return hit;
}

}  // namespace pleko
