#pragma once
// Font metrics from QFontMetrics. The font height is the requested pixel height (the layout's rows are
// height + 2, as the program always drew them); the cell width is the advance of 'x' (never
// averageCharWidth, which CJK fonts report as a full-width cell); fixed pitch means 'i', 'W' and '0'
// advance alike (QFontInfo::fixedPitch is false for every Japanese mono font).
#include <QFont>
#include <QFontMetrics>

#include "platform/core/font_metrics.h"

namespace plat {

// The QFont for a stored font description (face as given, resolved through the substitutions).
QFont fontFor(const FontSpec& request);

class QtFontMetrics : public FontMetrics {
public:
    explicit QtFontMetrics(const FontSpec& request);
    int charWidth() const override { return charWidth_; }
    int height() const override { return height_; }
    int ascent() const override { return ascent_; }
    bool fixedPitch() const override { return fixedPitch_; }
    int advance(char16_t code) const override { return metrics_.horizontalAdvance(QChar(code)); }
    int textWidth(const QString& text) const override { return metrics_.horizontalAdvance(text); }
    const QFont& font() const { return font_; }

private:
    QFont font_;
    QFontMetrics metrics_;
    int charWidth_;
    int height_;
    int ascent_;
    bool fixedPitch_;
};

class QtFontMetricsSource : public FontMetricsSource {
public:
    std::unique_ptr<FontMetrics> metrics(const FontSpec& request) override {
        return std::make_unique<QtFontMetrics>(request);
    }
};

}  // namespace plat
