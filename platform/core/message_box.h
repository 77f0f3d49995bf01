#pragma once
// Message boxes: the free function every layer calls to show a message. It goes through the installed
// Prompt service (real boxes in the application, a scripted responder in tests).
#include <QString>
#include <string_view>

class QObject;

namespace plat {

// Buttons and answers, with the values the program has always used.
enum MessageButtons : int { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4 };
enum MessageAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows text with the program's caption ("Pleko") and returns the answer.
int messageBox(const QString& text, int buttons = MB_OK);

// The same for a text held in code page 932 bytes (decoded for display).
int messageBoxCp932(const char* text, int buttons = MB_OK);
int messageBoxCp932(std::string_view text, int buttons = MB_OK);

// A box that belongs to a window and keeps its own caption (empty caption = "Pleko").
int messageBoxOwned(QObject* owner, const QString& text, const QString& caption, int buttons = MB_OK);

}  // namespace plat
