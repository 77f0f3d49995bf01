/*
 * Implements PaneHost for the headless pane tests as plain public fields. The tests set flags such
 * as readOnly, accessible or recording, and then read counters and logs of what the pane called.
 * Macro calls become strings such as "key 39 shift", "text x" and "+COPY". Search hits and
 * replacements are kept in order, and buffer displays are stepped through a list the test
 * provides.
 */
#pragma once
// A PaneHost for the headless pane tests that records what the pane asked of it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/line_buffer.h"
#include "textview/pane_host.h"

namespace pleko::test {

class RecordingHost : public PaneHost {
public:
    bool isReadOnly() const override { return readOnly; }
    bool isBusy() const override { return busy; }
    void textModified() override { ++modifications; }
    bool accessibility() const override { return accessible; }
    bool hasBookmarks() const override { return bookmarks; }
    bool moveToItemWithMarks(bool forward) override {
        moves.push_back(forward);
        // With no nextItem callback set, the request is logged in moves but reports that no item
        // with marks was found.
        if (!nextItem) return false;
        // The tree loads the next item with marks into the edit buffer.
        nextItem();
        return true;
    }
    LineBuffer* stepBufferDisplay(bool back) override {
        // Stepping back, or having nothing to show, resets to the edit buffer, signalled by a null
        // return and step -1.
        if (back || displays.empty()) {
            step = -1;
            return nullptr;
        }
        // Forward steps cycle through displays; from step -1 the first step shows displays[0].
        step = (step + 1) % static_cast<int>(displays.size());
        return displays[step];
    }
    void paneFocused() override { ++focused; }
    bool macroRecording() const override { return recording; }
    void recordKey(int vk, bool shift, bool ctrl) override {
        recorded.push_back("key " + std::to_string(vk) + (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
    }
    void recordText(std::string_view text) override { recorded.push_back("text " + std::string(text)); }
    void recordCommand(std::string_view word) override { recorded.push_back("+" + std::string(word)); }
    void patternFound(std::string_view p) override { found.emplace_back(p); }
    void replacementUsed(std::string_view r) override { replacements.emplace_back(r); }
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
    std::function<void()> nextItem;
    std::vector<LineBuffer*> displays;
    int step = -1;
    std::vector<std::string> recorded;
    std::vector<std::string> found;
    std::vector<std::string> replacements;
};

}  // namespace pleko::test
