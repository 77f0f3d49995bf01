// TextViewModel: the buffer shown, engine commands with the revision sync, the view and the font.
#include "editor/text_view_model.h"

#include "editor/layout/line_buffer_text.h"
#include "editor/pane_fonts.h"
#include "editor/editing/selection_source.h"
#include "platform/core/services.h"
#include "storage/line_buffer.h"

namespace pleko {

TextViewModel::TextViewModel(plat::FontMetricsSource* fonts) : fontSource_(fonts), font_(defaultTextFont()) {
    measureFont();
}

TextViewModel::~TextViewModel() = default;

void TextViewModel::show(ModelChange change) {
    if (observer_) {
        observer_->modelChanged(change);
        return;
    }
    catchUpWithBuffer();
    layout_.layout();
}

void TextViewModel::refresh() { show(ModelChange::View); }

// ---- text ----

void TextViewModel::setBuffer(LineBuffer* buffer) {
    selection_.reset();
    engine_.reset();
    layout_.setText(nullptr);
    text_.reset();
    buffer_ = buffer;
    marks_.setBuffer(buffer_);
    comments_.setBuffer(buffer_);
    if (buffer_) {
        text_ = std::make_unique<LineBufferText>(*buffer_);
        engine_ = std::make_unique<EditEngine>(*buffer_, layout_.viewport(), layout_.rules());
        selection_ = std::make_unique<SelectionSource>(*engine_);
    }
    textReplaced();
}

void TextViewModel::textReplaced() {
    // A new text puts the viewport's top and horizontal scroll back to the start.
    layout_.setText(text_.get());
    comments_.rebuild();
    if (buffer_) {
        revisionSeen_ = buffer_->revision();
        linesSeen_ = buffer_->lineCount();
    }
    if (engine_) {
        engine_->cancelSelection();
        engine_->setCaret({0, 0});
    }
    show(ModelChange::TextReplaced);
}

void TextViewModel::catchUpWithBuffer() {
    if (!buffer_ || buffer_->revision() == revisionSeen_) return;
    // Changed without a word to the model: measure every line again (the top keeps its place).
    layout_.textChanged(0, linesSeen_, buffer_->lineCount());
    comments_.rebuild();
    revisionSeen_ = buffer_->revision();
    linesSeen_ = buffer_->lineCount();
}

void TextViewModel::syncEdits(int linesBefore) {
    if (!buffer_ || buffer_->revision() == revisionSeen_) return;
    const LineBuffer::ChangedLines c = buffer_->lastChangedLines();
    const int after = buffer_->lineCount();
    const int newCount = c.last - c.first + 1;
    const int oldCount = newCount - (after - linesBefore);
    if (c.first <= c.last && oldCount >= 0 && linesBefore == linesSeen_) {
        layout_.textChanged(c.first, oldCount, newCount);
        comments_.textChanged(c.first, oldCount, newCount);
    } else {
        layout_.textChanged(0, linesSeen_, after);
        comments_.rebuild();
    }
    revisionSeen_ = buffer_->revision();
    linesSeen_ = after;
}

bool TextViewModel::command(const std::function<bool(EditEngine&)>& run) {
    if (!engine_) return false;
    catchUpWithBuffer();
    const int before = buffer_->lineCount();
    buffer_->beginEdit();
    const bool result = run(*engine_);
    buffer_->endEdit();
    // The engine placed the top in the edited text; the layout's own shift of it for the changed lines
    // does not apply.
    const TextPosition top = layout_.top();
    syncEdits(before);
    layout_.viewport().top = top;
    refresh();
    return result;
}

// ---- view ----

void TextViewModel::setLayoutSettings(const LayoutSettings& settings) {
    layout_.setSettings(settings);
    refresh();
}

void TextViewModel::setTopRow(int64_t row) {
    if (!engine_) return;
    catchUpWithBuffer();
    layout_.layoutFromRow(row);
    refresh();
}

void TextViewModel::scrollRows(int n) {
    if (!engine_) return;
    engine_->scrollView(n);
    refresh();
}

void TextViewModel::jumpToRow(int64_t row) {
    if (!engine_) return;
    const TextPosition from = layout_.top();
    layout_.layoutFromRow(row);
    const TextPosition to = layout_.top();
    // The engine finds the caret's screen row from the top the view leaves, then moves the view.
    layout_.viewport().top = from;
    engine_->viewMovedTo(to);
    refresh();
}

// ---- appearance ----

void TextViewModel::measureFont() {
    plat::FontMetricsSource& source = fontSource_ ? *fontSource_ : plat::fontMetricsSource();
    textMetrics_ = source.metrics(font_);
    lineNumberMetrics_ = source.metrics(lineNumberFont(font_));
    layout_.setFontMetrics(*textMetrics_, lineNumberMetrics_.get());
}

void TextViewModel::setTextFont(const plat::FontSpec& font) {
    font_ = paneTextFont(font);
    measureFont();
    show(ModelChange::TextFont);
}

void TextViewModel::setRenderOptions(const RenderOptions& options) {
    options_ = options;
    refresh();
}

void TextViewModel::setSuppressInQuotes(bool on) {
    if (on == comments_.suppressInQuotes()) return;
    comments_.setSuppressInQuotes(on);
    refresh();
}

const SelectionProvider* TextViewModel::selection() const noexcept { return selection_.get(); }

}  // namespace pleko
