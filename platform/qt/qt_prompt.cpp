/*
 * Shows the program's prompts with Qt widgets. A message request becomes a QMessageBox, and the
 * button the user clicks is mapped back to an ID answer. A dialog request goes first to a handler
 * registered for its kind, and otherwise to the built-in file or colour dialog. parentFor picks
 * the parent for every prompt. Colours cross into Qt as 0x00BBGGRR integers.
 */
#include "platform/qt/qt_prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QWidget>

#include "platform/core/message_box.h"

namespace plat {

// Reads red from the low byte, green from the next byte and blue from the third; the top byte is
// ignored. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor colorFromRef(uint32_t c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

uint32_t refFromColor(const QColor& color) {
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QWidget* QtPrompt::parentFor(QObject* owner) {
    // window() climbs to the top-level widget, so a prompt owned by a button inside a dialog is
    // parented to that dialog.
    if (auto* widget = qobject_cast<QWidget*>(owner)) return widget->window();
    // An owner that is null or not a widget falls back to the focused window, which may also be
    // null; the box or dialog then has no parent.
    return QApplication::activeWindow();
}

QMessageBox* QtPrompt::buildMessageBox(const MessageRequest& request, QWidget* parent) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (effectiveIcon(request)) {
    case MessageIcon::Information: icon = QMessageBox::Information; break;
    case MessageIcon::Warning: icon = QMessageBox::Warning; break;
    case MessageIcon::Question: icon = QMessageBox::Question; break;
    case MessageIcon::Critical: icon = QMessageBox::Critical; break;
    default: break;
    }
    // Button codes not listed below, MB_OK included, give a single Ok button that Escape also
    // triggers.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (request.buttons) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    default: break;
    }
    auto* box = new QMessageBox(icon, effectiveCaption(request), request.text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    // Escape picks the least committing button: Cancel when the box has it, otherwise No,
    // otherwise Ok.
    box->setEscapeButton(escape);
    // The first button is the default, as the program's boxes always had it.
    box->setDefaultButton(request.buttons == MB_YESNO || request.buttons == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                                         : QMessageBox::Ok);
    return box;
}

int QtPrompt::answerFor(QMessageBox::StandardButton button, int buttons) {
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // A result outside these four buttons is resolved by safeAnswer, which is given only the
    // button set that was shown.
    default: return safeAnswer(buttons);
    }
}

int QtPrompt::message(const MessageRequest& request) {
    std::unique_ptr<QMessageBox> box(buildMessageBox(request, parentFor(request.owner)));
    const int result = box->exec();
    return answerFor(static_cast<QMessageBox::StandardButton>(result), request.buttons);
}

void QtPrompt::registerDialog(int kind, DialogHandler handler) { handlers_[kind] = std::move(handler); }

bool QtPrompt::run(DialogRequest& request) {
    // A registered handler takes precedence even over the file and colour kinds, and it gets the
    // resolved parent rather than the raw owner.
    if (auto it = handlers_.find(request.kind); it != handlers_.end())
        return it->second(request, parentFor(request.owner));
    switch (request.kind) {
    case DIALOG_OPEN_FILE:
    case DIALOG_SAVE_FILE: return runFileDialog(static_cast<FileDialogRequest&>(request));
    case DIALOG_COLOUR: return runColourDialog(static_cast<ColourRequest&>(request));
    // An unknown kind logs a warning and counts as cancelled.
    default: qWarning("No dialog registered for kind %d", request.kind); return false;
    }
}

void QtPrompt::configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    // Open and save share one request type; the kind alone switches the accept mode, the file mode
    // and overwrite confirmation.
    const bool save = request.kind == DIALOG_SAVE_FILE;
    if (!request.caption.isEmpty()) dialog.setWindowTitle(request.caption);
    dialog.setDirectory(request.startFolder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    if (!request.filter.isEmpty()) dialog.setNameFilter(request.filter);
    // The suffix is set even when it is empty. With suffix "txt", a typed name "notes" comes back
    // as notes.txt.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

bool QtPrompt::runFileDialog(FileDialogRequest& request) {
    QFileDialog dialog(parentFor(request.owner));
    configureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    request.chosenPath = files.first();
    return true;
}

void QtPrompt::configureColourDialog(QColorDialog& dialog, const ColourRequest& request) {
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    // The 16 custom slots are static to QColorDialog and shared by every dialog. Each run reloads
    // them from the request, and readColourDialog copies them back. customColours must therefore
    // hold at least 16 entries.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, colorFromRef(request.customColours[size_t(i)]));
    dialog.setCurrentColor(colorFromRef(request.colour));
}

void QtPrompt::readColourDialog(const QColorDialog& dialog, ColourRequest& request) {
    request.colour = refFromColor(dialog.currentColor());
    for (int i = 0; i < 16; ++i) request.customColours[size_t(i)] = refFromColor(QColorDialog::customColor(i));
}

bool QtPrompt::runColourDialog(ColourRequest& request) {
    QColorDialog dialog(parentFor(request.owner));
    configureColourDialog(dialog, request);
    // Cancelling leaves both colour and customColours as they were in the request.
    if (dialog.exec() != QDialog::Accepted) return false;
    readColourDialog(dialog, request);
    return true;
}

}  // namespace plat
