/*
 * Sums the advance of each UTF-16 unit in turn; empty text gives 0.
 */
#include "platform/core/font_metrics.h"

namespace plat {

int FontMetrics::textWidth(const QString& text) const {
    int width = 0;
    for (QChar c : text) width += advance(c.unicode());
    return width;
}

}  // namespace plat
