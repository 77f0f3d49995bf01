/*
 * Fills in the defaults of a message request: the caption and icon actually shown, and the answer
 * a box gives when it cannot be asked.
 */
#include "platform/core/prompt.h"

#include "platform/core/message_box.h"

namespace plat {

QString effectiveCaption(const MessageRequest& request) {
    return request.caption.isEmpty() ? QString::fromUtf16(APP_CAPTION) : request.caption;
}

MessageIcon effectiveIcon(const MessageRequest& request) {
    if (request.icon != MessageIcon::Auto) return request.icon;
    return (request.buttons == MB_YESNO || request.buttons == MB_YESNOCANCEL) ? MessageIcon::Question
                                                                              : MessageIcon::Warning;
}

int safeAnswer(int buttons) {
    switch (buttons) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    // Any other button value, unknown ones included, falls to Cancel.
    default: return IDCANCEL;
    }
}

}  // namespace plat
