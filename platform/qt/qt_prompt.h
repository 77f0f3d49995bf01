#pragma once
// QtPrompt: message boxes as QMessageBox (caption "Pleko" unless the box has its own, exclamation icon on
// OK boxes, question icon on Yes/No), the file and colour dialogs, and the program's own dialogs through
// handlers registered by kind (each ui layer registers the dialogs it owns at start-up).
#include <QColor>
#include <QMessageBox>
#include <cstdint>
#include <map>
#include <functional>

#include "platform/core/dialog_requests.h"
#include "platform/core/prompt.h"

class QColorDialog;
class QFileDialog;
class QWidget;

namespace plat {

// Runs the dialog for a request kind on the UI thread; parent may be null. True = OK.
using DialogHandler = std::function<bool(DialogRequest& request, QWidget* parent)>;

class QtPrompt : public Prompt {
public:
    int message(const MessageRequest& request) override;
    bool run(DialogRequest& request) override;

    // Registers (or replaces) the handler of a dialog kind.
    void registerDialog(int kind, DialogHandler handler);

    // The pieces, kept apart so widget tests can look at a box or dialog without running it.
    static QMessageBox* buildMessageBox(const MessageRequest& request, QWidget* parent);
    static int answerFor(QMessageBox::StandardButton button, int buttons);
    static void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
    static void configureColourDialog(QColorDialog& dialog, const ColourRequest& request);
    static void readColourDialog(const QColorDialog& dialog, ColourRequest& request);
    // The window a request belongs to: its owner when that is a widget, else the active window.
    static QWidget* parentFor(QObject* owner);

private:
    bool runFileDialog(FileDialogRequest& request);
    bool runColourDialog(ColourRequest& request);
    std::map<int, DialogHandler> handlers_;
};

// COLORREF (0x00BBGGRR) <-> QColor.
QColor colorFromRef(uint32_t colorRef);
uint32_t refFromColor(const QColor& color);

}  // namespace plat
