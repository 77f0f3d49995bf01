// TextViewModel: the buffer shown, engine commands with the revision sync, the view and the font.
#include "editor/text_view_model.h"

#include "editor/layout/line_buffer_text.h"
#include "editor/emphasis/emphasis_store.h"
#include "editor/folding/fold_undo.h"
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
    syncFolds(false);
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
    folds_.setBuffer(buffer_);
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
    syncFolds(true);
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
    if (foldsOn_) folds_.rebuild(true);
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
    if (foldsOn_) folds_.rebuild();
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

// ---- emphasis ----

bool TextViewModel::fetchEmphasisSet(const EmphasisStore& store, const std::string& name, bool suppressInQuotes) {
    if (name.empty()) {
        emphasis_.setRules({});
        emphasis_.setSuppressInQuotes(false);
        if (buffer_) buffer_->setCLang(0);
        setSuppressInQuotes(false);
        return true;
    }
    if (!store.hasSet(name)) return false;
    std::vector<EmphasisRule> rules = store.fetchSet(name);
    const bool comment = !rules.empty() && rules.front().isComment();
    if (comment) options_.commentColor = rules.front().color;
    if (buffer_) buffer_->setCLang(comment ? 1 : 0);
    emphasis_.setRules(std::move(rules));
    emphasis_.setSuppressInQuotes(suppressInQuotes);
    comments_.setSuppressInQuotes(suppressInQuotes);
    refresh();
    return true;
}

// ---- folds ----

void TextViewModel::syncFolds(bool reload) {
    const bool on = layout_.settings().foldDisplay && buffer_ != nullptr;
    if (on == foldsOn_ && !(on && reload)) return;
    foldsOn_ = on;
    if (on) {
        // The trailer line collapses what it lists: at every text load and when the display comes on.
        folds_.rebuild(true);
        folds_.applyTrailer();
        layout_.setFoldView(&folds_);
    } else {
        folds_.clearAll();
        layout_.setFoldView(nullptr);
    }
}

bool TextViewModel::toggleFold(int line, bool readOnly) {
    if (!engine_ || !foldsOn_) return false;
    catchUpWithBuffer();
    folds_.rebuild();
    const FoldRegion* region = folds_.regionStartingOn(line);
    if (!region) return false;
    const FoldRegion r = *region;
    bool toggled = false;
    command([this, &r, readOnly, &toggled](EditEngine& e) {
        const std::optional<FoldState::Toggled> t = folds_.toggle(r.startLine, !readOnly);
        if (!t) return false;
        toggled = true;
        if (t->collapsed && e.caret().line > r.startLine && e.caret().line <= r.startLine + r.hiddenLines()) {
            e.cancelSelection();
            e.setCaret({0, r.startLine});
        }
        // The step keeps the caret where the toggle leaves it, so neither undo nor redo puts it on a
        // hidden line.
        if (!readOnly) recordFoldToggle(*buffer_, *t, e.caret());
        return true;
    });
    return toggled;
}

bool TextViewModel::revealLine(int line, bool readOnly) {
    if (!engine_ || !foldsOn_ || !folds_.anyCollapsed()) return false;
    bool any = false;
    // The head a hidden line is shown under; expanding it may leave an inner collapsed region around it.
    for (int head = folds_.previousShownLine(line + 1); head != line && folds_.collapsedAt(head);
         head = folds_.previousShownLine(line + 1)) {
        if (!folds_.expand(head, false)) break;
        any = true;
    }
    if (any && !readOnly) buffer_->writeFoldTrailer();
    if (any) refresh();
    return any;
}

void TextViewModel::prepareStore(bool readOnly) {
    if (!buffer_ || !foldsOn_ || readOnly) return;
    if (!folds_.trailerCurrent()) buffer_->writeFoldTrailer();
}

const SelectionProvider* TextViewModel::selection() const noexcept { return selection_.get(); }

}  // namespace pleko
