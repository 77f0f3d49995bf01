#pragma once
// Prompt: the one gate for every modal question the program asks. Message boxes and dialogs are data
// (a MessageRequest, or a DialogRequest subclass filled in and read back); the installed Prompt decides
// how they are answered: real Qt boxes and dialogs in the application, a scripted responder in tests,
// a collector in the headless commands. Single-threaded, UI thread only.
#include <QString>

class QObject;

namespace plat {

// The caption of the program's own message boxes.
inline constexpr char16_t APP_CAPTION[] = u"Pleko";

enum class MessageIcon {
    Auto,         // exclamation for OK / OK-Cancel boxes, question for Yes/No (-Cancel) boxes
    None,
    Information,
    Warning,      // the exclamation mark
    Question,
    Critical,
};

// One message box. text and caption are already decoded; an empty caption means APP_CAPTION.
struct MessageRequest {
    QString text;
    QString caption;
    int buttons = 0;              // MessageButtons (message_box.h)
    MessageIcon icon = MessageIcon::Auto;
    QObject* owner = nullptr;     // window the box belongs to; null = the active window
};

// The caption actually shown (the request's own, else "Pleko").
QString effectiveCaption(const MessageRequest& request);
// The icon actually shown: Auto resolved from the buttons.
MessageIcon effectiveIcon(const MessageRequest& request);
// The answer that never does harm when a box cannot be asked: OK for an OK box, Cancel for OK-Cancel
// and Yes/No/Cancel, No for Yes/No.
int safeAnswer(int buttons);

// Kinds of dialog request. The common dialogs have small numbers; the program's own dialogs use their
// resource id (139, 142, 143, 144, 145, 165...) as kind, so kinds never collide.
enum DialogKind : int {
    DIALOG_OPEN_FILE = 1,
    DIALOG_SAVE_FILE = 2,
    DIALOG_COLOUR = 3,
    DIALOG_FONT = 4,
    DIALOG_PRINT = 5,
};

// Base of every modal dialog's data record. The caller fills in the fields, runs it through the Prompt,
// and on true reads the answers back; on false (Cancel) the record's answers are unspecified.
struct DialogRequest {
    explicit DialogRequest(int dialogKind) : kind(dialogKind) {}
    virtual ~DialogRequest() = default;
    DialogRequest(const DialogRequest&) = default;
    DialogRequest& operator=(const DialogRequest&) = delete;

    const int kind;
    QObject* owner = nullptr;
};

class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows a message box and returns the answer (MessageAnswer, message_box.h).
    virtual int message(const MessageRequest& request) = 0;
    // Runs a modal dialog on the request; true = OK.
    virtual bool run(DialogRequest& request) = 0;
};

}  // namespace plat
