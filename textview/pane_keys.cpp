// PaneController: key-down and typed characters.
#include "editor/editing/typed_text.h"
#include "platform/core/services.h"
#include "platform/core/virtual_keys.h"
#include "textview/key_table.h"
#include "textview/pane_controller.h"

namespace pleko {

namespace {

bool isModifierKey(int vk) {
    using namespace plat;
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LSHIFT || vk == VK_RSHIFT ||
           vk == VK_LCONTROL || vk == VK_RCONTROL || vk == VK_LMENU || vk == VK_RMENU;
}

// Keys a keyboard macro records (caret moves, deletion); commands record themselves.
bool recordable(const KeyAction& a) {
    return a.kind == KeyActionKind::Move || a.kind == KeyActionKind::Backspace || a.kind == KeyActionKind::Delete;
}

}  // namespace

bool PaneController::keyDown(int vk, bool ctrl, bool shift, bool alt) {
    sync();
    if (isModifierKey(vk)) return false;
    if (host_.isReadOnly() || otherBuffer_) {
        if (host_.isReadOnly() && isBufferDisplayKey(vk, ctrl, shift, alt)) {
            showBufferStep(false);
            return true;
        }
        // Any other key brings the edit buffer back; nothing else happens in read-only mode.
        if (otherBuffer_) showBufferStep(true);
        return false;
    }
    // Alt combinations belong to the menus.
    if (alt || !model_.engine()) return false;
    return handleKey(vk, ctrl, shift);
}

bool PaneController::handleKey(int vk, bool ctrl, bool shift) {
    const KeyAction a = paneKeyAction(vk, ctrl, shift);
    if (a.kind == KeyActionKind::None) return false;
    if (host_.macroRecording() && recordable(a)) host_.recordKey(vk, shift, ctrl);
    switch (a.kind) {
    case KeyActionKind::None: return false;
    case KeyActionKind::Move:
        return runEdit(
            [&a](EditEngine& e) {
                e.move(a.move, a.extend);
                return true;
            },
            false);
    case KeyActionKind::Backspace:
        // A selection goes as a long delete (it may be large); otherwise one character.
        if (model_.engine()->hasSelection()) return editCommand(EditOp::Delete);
        return runEdit([](EditEngine& e) { return e.backspaceKey(); }, true);
    case KeyActionKind::Delete:
        if (model_.engine()->hasSelection()) return editCommand(EditOp::Delete);
        return runEdit([](EditEngine& e) { return e.deleteKey(); }, true);
    case KeyActionKind::ToggleInsert:
        insertMode_ = !insertMode_;
        model_.engine()->setInsertMode(insertMode_);
        model_.refresh();
        return true;
    case KeyActionKind::HideTextToggle:
        // Ctrl+Space never types a space; with the accessibility setting it hides or shows the text.
        if (host_.accessibility()) {
            hideText_ = !hideText_;
            plat::beep(plat::BeepKind::Warning);
            if (hideText_) {
                plat::sleepMs(500);
                plat::beep(plat::BeepKind::Warning);
            }
            RenderOptions r = model_.renderOptions();
            r.hideText = hideText_;
            model_.setRenderOptions(r);
        }
        return true;
    case KeyActionKind::Command: runCommand(a.command); return true;
    }
    return false;
}

void PaneController::typeText(std::string_view cp932) {
    forEachTypedCharacter(cp932, [this](std::string_view ch) { typeCharacter(ch); });
}

bool PaneController::typeCharacter(std::string_view ch) {
    sync();
    if (!editable()) return false;
    if (host_.macroRecording()) host_.recordText(ch);
    return runEdit([ch](EditEngine& e) { return e.typeCharacter(ch); }, true);
}

}  // namespace pleko
