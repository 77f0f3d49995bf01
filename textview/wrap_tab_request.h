#pragma once
// The wrap-column / tab-width dialog (139) as a request: in wrap mode it asks for the wrap column
// (0 ... 1000, 0 = no wrapping), in tab mode for the tab width (1 ... 100) and the tab-marks check box
// "タブ表示ON".
#include "platform/core/prompt.h"

namespace pleko {

constexpr int DIALOG_WRAP_TAB = 139;

struct WrapTabRequest : plat::DialogRequest {
    WrapTabRequest() : DialogRequest(DIALOG_WRAP_TAB) {}
    bool tabMode = false;
    int value = 0;         // in: the current value; out: the number entered
    bool tabMarks = true;  // tab mode: in and out
};

}  // namespace pleko
