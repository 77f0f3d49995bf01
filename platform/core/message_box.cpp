/*
 * Each function fills a MessageRequest and hands it to the installed Prompt service, returning its
 * answer. The code page 932 forms decode to QString first, and only messageBoxOwned sets a caption
 * and an owner.
 */
#include "platform/core/message_box.h"

#include "platform/core/cp932.h"
#include "platform/core/services.h"

namespace plat {

int messageBox(const QString& text, int buttons) {
    MessageRequest request;
    request.text = text;
    request.buttons = buttons;
    return prompt().message(request);
}

int messageBoxCp932(const char* text, int buttons) {
    // A null text becomes an empty view and is decoded as an empty text.
    return messageBox(toQString(text ? std::string_view(text) : std::string_view()), buttons);
}

int messageBoxCp932(std::string_view text, int buttons) { return messageBox(toQString(text), buttons); }

int messageBoxOwned(QObject* owner, const QString& text, const QString& caption, int buttons) {
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = buttons;
    request.owner = owner;
    return prompt().message(request);
}

}  // namespace plat
