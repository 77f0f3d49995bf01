#pragma once
// The headless pane fixture with a host that answers the macro hooks with the pane's PaneMacros, as the
// editor's document session does.
#include "textview/macros/pane_macros.h"
#include "textview/pane_fixture.h"

namespace pleko::test {

// A host that answers the macro hooks with the pane's PaneMacros.
class MacroHost : public RecordingHost {
public:
    bool macroRecording() const override { return macros && macros->recording(); }
    bool macroReplaying() const override { return macros && macros->replaying(); }
    void recordKey(int vk, bool shift, bool ctrl) override { macros->recordKey(vk, shift, ctrl); }
    void recordText(std::string_view text) override { macros->recordText(text); }
    void recordCommand(std::string_view word) override { macros->recordCommand(word); }
    bool macroAllowsStep(bool redo) override { return macros->allowsStep(redo); }
    void stopMacroRecording() override {
        if (focusLost) focusLost();
        else macros->abandonRecording();
    }
    std::function<void()> focusLost;
    PaneMacros* macros = nullptr;
};

class MacroPaneFixture : public PaneFixture {
protected:
    MacroPaneFixture() { macroHost.macros = &macros; }
    void type(std::string_view text) { macroPane.typeText(text); }
    bool press(int vk, bool ctrl = false, bool shift = false) { return macroPane.keyDown(vk, ctrl, shift, false); }

    MacroHost macroHost;
    PaneController macroPane{model, macroHost};
    PaneMacros macros{macroPane};
};

}  // namespace pleko::test
