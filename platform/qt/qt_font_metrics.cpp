/*
 * Builds a QFont from a stored font description and caches its metrics for layout.
 */
#include "platform/qt/qt_font_metrics.h"

#include <algorithm>

namespace plat {

QFont fontFor(const FontSpec& request) {
    QFont font(request.face);
    // Heights below 1 become 1, and weights are clamped to Qt's 100..900 range.
    font.setPixelSize(std::max(1, request.pixelHeight));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 100, 900)));
    font.setUnderline(request.underline);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return font;
}

// Initializers depend on member order: metrics_ needs font_ and ascent_ needs height_. Capping the
// ascent at the height keeps the baseline inside the row.
QtFontMetrics::QtFontMetrics(const FontSpec& request)
    : font_(fontFor(request)),
      metrics_(font_),
      charWidth_(metrics_.horizontalAdvance(QLatin1Char('x'))),
      height_(std::max(1, request.pixelHeight)),
      ascent_(std::min(metrics_.ascent(), height_)),
      fixedPitch_(metrics_.horizontalAdvance(QLatin1Char('i')) == metrics_.horizontalAdvance(QLatin1Char('W')) &&
                  metrics_.horizontalAdvance(QLatin1Char('W')) == metrics_.horizontalAdvance(QLatin1Char('0'))) {}

}  // namespace plat
