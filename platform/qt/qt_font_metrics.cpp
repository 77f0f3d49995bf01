#include "platform/qt/qt_font_metrics.h"

#include <algorithm>

namespace plat {

QFont fontFor(const FontSpec& spec) {
    QFont font(spec.face);
    font.setPixelSize(std::max(1, spec.pixelHeight));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
    font.setUnderline(spec.underline);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    return font;
}

QtFontMetrics::QtFontMetrics(const FontSpec& spec)
    : font_(fontFor(spec)),
      metrics_(font_),
      charWidth_(metrics_.horizontalAdvance(QLatin1Char('x'))),
      height_(std::max(1, spec.pixelHeight)),
      ascent_(std::min(metrics_.ascent(), height_)),
      fixedPitch_(metrics_.horizontalAdvance(QLatin1Char('i')) == metrics_.horizontalAdvance(QLatin1Char('W')) &&
                  metrics_.horizontalAdvance(QLatin1Char('W')) == metrics_.horizontalAdvance(QLatin1Char('0'))) {}

}  // namespace plat
