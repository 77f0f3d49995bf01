#pragma once
// TextViewModel: the text pane without widgets. It holds the line buffer shown (not owned), the caret and
// editing engine of that buffer, the screen layout with its viewport (the one both use: the engine
// scrolls it, the layout lays its rows out), the text font the layout measures with, the painting options,
// and the revision sync that keeps the layout's line measures in step with the buffer.
//
// Everything that changes the text or the view goes through it: command() runs an engine command as one
// buffer transaction, has the layout measure the lines it touched and then shows the result. Edits made
// to the buffer behind the model's back (the document storing or loading an item) are found by the
// buffer's revision at the next command or layout, and every line is measured again.
//
// Showing: a widget (EditorView) owns a model and observes it; after every change the model asks it to
// lay the rows out again (with its scroll bars) and repaint. Without an observer the model lays its rows
// out itself in the layout's client size, so the pane logic runs headless on the same code.
#include <cstdint>
#include <functional>
#include <memory>

#include "editor/buffer_marks.h"
#include "editor/comments/comment_index.h"
#include "editor/editing/edit_engine.h"
#include "editor/display/render_hooks.h"
#include "editor/emphasis/emphasis_matcher.h"
#include "editor/folding/fold_state.h"
#include "editor/folding/fold_undo.h"
#include "editor/layout/screen_layout.h"
#include "platform/core/font_metrics.h"

namespace pleko {

class EmphasisStore;
class LineBuffer;
class LineBufferText;
class SelectionSource;

// What changed, as the observer is told.
enum class ModelChange {
    View,          // the text, the caret, the selection, the view, the layout settings or the options
    TextReplaced,  // another text (a buffer shown, an item loaded): the caret counts as moved
    TextFont,      // the text font; the layout measures with it already
};

// What shows a model: after every change it lays the rows out again and repaints.
class TextViewObserver {
public:
    virtual ~TextViewObserver() = default;
    virtual void modelChanged(ModelChange change) = 0;
};

class TextViewModel {
public:
    // fonts measures the text font (a widget passes the metrics of the fonts it draws); null takes the
    // platform's font metrics service at each font change.
    explicit TextViewModel(plat::FontMetricsSource* fonts = nullptr);
    ~TextViewModel();
    TextViewModel(const TextViewModel&) = delete;
    TextViewModel& operator=(const TextViewModel&) = delete;

    // The observer must outlive the model or be replaced first; null lays out headless.
    void setObserver(TextViewObserver* observer) noexcept { observer_ = observer; }

    // ---- text ----
    // Shows `buffer` (not owned; it must outlive the model or be replaced first); null shows nothing. A new
    // engine is made for the buffer; the caret and the top go to the start.
    void setBuffer(LineBuffer* buffer);
    LineBuffer* buffer() const noexcept { return buffer_; }
    // The caret and editing engine of the buffer; null without a buffer.
    EditEngine* engine() noexcept { return engine_.get(); }
    const EditEngine* engine() const noexcept { return engine_.get(); }
    // Runs an engine command as one buffer transaction, brings the layout up to date with the lines it
    // touched and shows the result. Returns the command's result (false without a buffer).
    bool command(const std::function<bool(EditEngine&)>& run);
    // The whole text was replaced (another item loaded): the top and the caret go to the start.
    void textReplaced();
    // Measures every line again when the buffer changed behind the model's back (the top keeps its place).
    void catchUpWithBuffer();

    // ---- view ----
    ScreenLayout& layout() noexcept { return layout_; }
    const ScreenLayout& layout() const noexcept { return layout_; }
    // New layout settings (wrapping, tab width, line numbers, ruler, fold display).
    void setLayoutSettings(const LayoutSettings& settings);
    // Shows display row `row` (from the start of the text) on top; the caret keeps its text position.
    void setTopRow(int64_t row);
    // Scrolls by n rows (the wheel, the scroll bar's arrows and pages); the caret stays on screen.
    void scrollRows(int n);
    // Jumps to display row `row` on top (the scroll bar's thumb); the caret takes the row at its former
    // screen row.
    void jumpToRow(int64_t row);
    // Shows the current state (after a change of the layout settings made on layout() directly).
    void refresh();

    // ---- appearance ----
    // The text font as stored (face kept as given); the layout is measured with it at once.
    void setTextFont(const plat::FontSpec& font);
    const plat::FontSpec& textFont() const noexcept { return font_; }
    // Painting options; the caret column is filled in by whoever paints.
    void setRenderOptions(const RenderOptions& options);
    const RenderOptions& renderOptions() const noexcept { return options_; }
    // The engine's selection as the painter takes it; null without a buffer.
    const SelectionProvider* selection() const noexcept;
    // The buffer's marked lines, as the gutter draws them.
    const BookmarkQuery* bookmarks() const noexcept { return &marks_; }
    // The buffer's C-comment ranges, kept current with every edit; the painter's queries answer only
    // while the buffer's C-language flag is set.
    const CommentIndex& comments() const noexcept { return comments_; }
    // Quote suppression for the comment scan (a "/*" between quotes starts no comment).
    void setSuppressInQuotes(bool on);

    // ---- emphasis ----
    // The view's working list of emphasis rules, as the painter matches them.
    const EmphasisRuleMatcher& emphasis() const noexcept { return emphasis_; }
    EmphasisRuleMatcher& emphasis() noexcept { return emphasis_; }
    // Takes the rules of the named set from the store (at every item load and window activation). An
    // empty name clears the list and turns comment colouring and quote suppression off; a name the store
    // does not hold leaves the list as it is. Otherwise an empty set turns comment colouring off, and a
    // set starting with a comment record turns it on in that record's colour. False when the name is
    // not in the store.
    bool fetchEmphasisSet(const EmphasisStore& store, const std::string& name, bool suppressInQuotes);

    // ---- folds ----
    // While the layout's fold display is on, the regions follow every edit and the layout shows the
    // collapsed ones; the trailer line is applied at every text load and when the display is turned on.
    // Turning it off expands everything (the trailer line stays).
    FoldState& folds() noexcept { return folds_; }
    const FoldState& folds() const noexcept { return folds_; }
    bool foldsOn() const noexcept { return foldsOn_; }
    // Collapses or expands the region starting on `line` as one undo step (a read-only text changes the
    // display only: no trailer, no undo record). A caret inside a region being collapsed goes to its
    // first line. False when no region starts there.
    bool toggleFold(int line, bool readOnly);
    // Expands every collapsed region holding `line` (the caret was moved into it).
    bool revealLine(int line, bool readOnly);
    // Brings the trailer line in step with the collapsed lines before the text is stored.
    void prepareStore(bool readOnly);
    // The undo hooks that replay fold toggles; null while the fold display is off.
    UndoHooks* undoHooks() noexcept { return foldsOn_ ? &foldHooks_ : nullptr; }

private:
    void show(ModelChange change);
    void syncEdits(int linesBefore);
    void measureFont();
    void syncFolds(bool reload);

    plat::FontMetricsSource* fontSource_;
    plat::FontSpec font_;
    std::unique_ptr<plat::FontMetrics> textMetrics_;
    std::unique_ptr<plat::FontMetrics> lineNumberMetrics_;
    ScreenLayout layout_;
    RenderOptions options_;

    LineBuffer* buffer_ = nullptr;
    std::unique_ptr<LineBufferText> text_;
    std::unique_ptr<EditEngine> engine_;
    std::unique_ptr<SelectionSource> selection_;
    BufferMarks marks_;
    CommentIndex comments_;
    EmphasisRuleMatcher emphasis_;
    FoldState folds_{comments_};
    FoldUndoHooks foldHooks_{folds_, true};
    bool foldsOn_ = false;
    uint64_t revisionSeen_ = 0;
    int linesSeen_ = 0;

    TextViewObserver* observer_ = nullptr;
};

}  // namespace pleko
