/*
 * HeadlessView owns an EditEngine that it rebuilds each time a buffer is shown, wraps every edit
 * callback in the buffer's beginEdit and endEdit calls, and counts refresh requests instead of
 * painting. RecordingHost answers the pane's questions from public fields that a test sets
 * beforehand. It records the pane's calls as counters, a list of move directions and a list of
 * macro strings that the test checks afterwards. Both classes keep raw pointers to buffers that
 * the test owns, so those buffers must outlive them.
 */
#pragma once
// A text pane without widgets for the command tests: a PaneView that runs engine commands directly on a
// buffer (10 rows of 80 columns), and a PaneHost that records what the pane asked of it.
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_engine.h"
#include "editor/screen_layout.h"
#include "storage/line_buffer.h"
#include "textview/pane_controller.h"

namespace pleko::test {

class HeadlessView : public PaneView {
public:
    // Goes through showBuffer so that the first buffer gets the same engine and the same 10 by 80
    // viewport as any later switch.
    explicit HeadlessView(LineBuffer& buffer) { showBuffer(&buffer); }

    EditEngine* engine() override { return engine_.get(); }
    // With no buffer shown there is no engine, so run is never called and false comes back.
    // Otherwise endEdit follows run whatever run returns, and run's result is passed back.
    bool edit(const std::function<bool(EditEngine&)>& run) override {
        if (!engine_) return false;
        buffer_->beginEdit();
        const bool r = run(*engine_);
        buffer_->endEdit();
        return r;
    }
    ScreenLayout& layout() override { return layout_; }
    RenderOptions renderOptions() const override { return options_; }
    void setRenderOptions(const RenderOptions& options) override { options_ = options; }
    void setTextFont(const plat::FontSpec& font) override { font_ = font; }
    plat::FontSpec textFont() const override { return font_; }
    // Each call makes a new engine, so caret, selection and viewport state of the previous engine
    // are dropped. A null buffer clears the engine.
    void showBuffer(LineBuffer* buffer) override {
        buffer_ = buffer;
        engine_ = buffer ? std::make_unique<EditEngine>(*buffer) : nullptr;
        if (engine_) {
            engine_->viewport().rows = 10;
            engine_->viewport().columns = 80;
        }
    }
    LineBuffer* shownBuffer() const override { return buffer_; }
    void refresh() override { ++refreshes; }

    // Public so a test can read how often the pane asked to repaint.
    int refreshes = 0;

private:
    LineBuffer* buffer_ = nullptr;
    std::unique_ptr<EditEngine> engine_;
    ScreenLayout layout_;
    RenderOptions options_;
    plat::FontSpec font_{QStringLiteral("IPAGothic"), 18};
};

class RecordingHost : public PaneHost {
public:
    bool isReadOnly() const override { return readOnly; }
    bool isBusy() const override { return busy; }
    void textModified() override { ++modifications; }
    bool accessibility() const override { return accessible; }
    bool hasBookmarks() const override { return bookmarks; }
    bool moveToItemWithMarks(bool forward) override {
        moves.push_back(forward);
        if (!nextItem) return false;
        // The tree loads the next item with marks into the edit buffer.
        nextItem();
        return true;
    }
    // Forward steps cycle through displays. With two entries, step goes -1, 0, 1, 0 and each
    // buffer is returned in turn. A back step or an empty list resets step to -1 and returns null,
    // so the next forward step starts again at the first entry.
    LineBuffer* stepBufferDisplay(bool back) override {
        if (back || displays.empty()) {
            step = -1;
            return nullptr;
        }
        step = (step + 1) % static_cast<int>(displays.size());
        return displays[step];
    }
    void paneFocused() override { ++focused; }
    bool macroRecording() const override { return recording; }
    // Entries read like "key 65 shift ctrl": shift comes before ctrl, and each appears only when
    // true.
    void recordKey(int vk, bool shift, bool ctrl) override {
        recorded.push_back("key " + std::to_string(vk) + (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
    }
    void recordText(std::string_view text) override { recorded.push_back("text " + std::string(text)); }
    void recordCommand(std::string_view word) override { recorded.push_back("+" + std::string(word)); }
    void stopMacroRecording() override {
        recording = false;
        ++stops;
    }

    bool readOnly = false;
    bool busy = false;
    bool accessible = false;
    bool bookmarks = false;
    bool recording = false;
    int modifications = 0;
    int focused = 0;
    int stops = 0;
    std::vector<bool> moves;
    // When unset, moveToItemWithMarks reports failure, but the direction is still added to moves.
    std::function<void()> nextItem;
    std::vector<LineBuffer*> displays;
    // Index of the display returned last, or -1 before the first step and after a reset.
    int step = -1;
    std::vector<std::string> recorded;
};

}  // namespace pleko::test
