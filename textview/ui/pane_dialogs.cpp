// The wrap-column / tab-width dialog and the font chooser.
#include "textview/ui/pane_dialogs.h"
#include "textview/ui/print_requests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "editor/layout_commands.h"
#include "platform/qt/qt_prompt.h"
#include "resources/string_table.h"
#include "textview/ui/macro_list_dialog.h"

namespace pleko {

namespace {

// Gives both buttons resource-id object names and its own Cancel caption; accepted and rejected
// end the dialog's exec.
QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("idc_1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("ｷｬﾝｾﾙ"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("idc_2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// request.tabMode picks the label, the spin range, and whether the tab-marks box or the zero note
// is shown.
WrapTabDialog::WrapTabDialog(const WrapTabRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("idd_139"));
    setWindowTitle(QString::fromUtf8("折り返し桁数"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QString::fromUtf8(request.tabMode ? "タブ桁数" : "折り返し桁数"), this);
    label->setObjectName(QStringLiteral("idc_1032"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("idc_1001"));
    spin_ = new QSpinBox(this);
    spin_->setObjectName(QStringLiteral("idc_1002"));
    // Tab widths start at 1, while wrap columns may be 0, which the note shows as no column set.
    spin_->setRange(request.tabMode ? 1 : 0, request.tabMode ? ViewOptions::MAX_TAB_WIDTH : NO_WRAP_COLUMN);
    tabMarks_ = new QCheckBox(QString::fromUtf8(str::TAB_MARKS_CHECK), this);
    tabMarks_->setObjectName(QStringLiteral("idc_1008"));
    tabMarks_->setChecked(request.tabMarks);
    tabMarks_->setVisible(request.tabMode);
    auto* note = new QLabel(QString::fromUtf8("0で桁数指定なし"), this);
    note->setObjectName(QStringLiteral("idc_1038"));
    note->setVisible(!request.tabMode);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(spin_, 0, 2);
    grid->addWidget(note, 1, 0, 1, 3);
    grid->addWidget(tabMarks_, 2, 0, 1, 3);
    grid->addWidget(okCancel(this), 3, 0, 1, 3);

    // The edit text is a number at every change (non-digits give 0); the spin writes into the edit.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // number_ follows every edit, including edits written by the spin, so readInto gets the
        // typed value even when it lies outside the spin range.
        number_ = dialogNumber(text);
        // syncing_ guards the two-way link: without it the edit would set the spin, and the spin
        // would set the edit again.
        if (syncing_) return;
        syncing_ = true;
        // An out-of-range number only moves the spin to its nearest bound, while the edit and
        // number_ keep the typed value. For example, in tab mode typing 0 sets the spin to 1, but
        // number_ stays 0.
        spin_->setValue(std::clamp(number_, spin_->minimum(), spin_->maximum()));
        syncing_ = false;
    });
    connect(spin_, &QSpinBox::valueChanged, this, [this](int value) {
        if (syncing_) return;
        syncing_ = true;
        // This setText fires the edit's textChanged, which updates number_ while syncing_ stops
        // the loop back.
        edit_->setText(QString::number(value));
        syncing_ = false;
    });
    // The wrap column starts empty; the tab width shows the current value.
    if (request.tabMode) edit_->setText(QString::number(request.value));
}

void WrapTabDialog::readInto(WrapTabRequest& request) const {
    // The value comes from number_, not the spin, so it reaches the request unclamped; the check
    // box is read only in tab mode.
    request.value = number_;
    if (request.tabMode) request.tabMarks = tabMarks_->isChecked();
}

FontDialog::FontDialog(const plat::FontRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("idd_font"));
    setWindowTitle(request.caption);
    if (QScreen* screen = this->screen()) dpi_ = screen->logicalDotsPerInchY();
    // Falls back to 96 when there is no screen or it reports a non-positive value, so the point
    // and pixel conversions never divide by zero.
    if (dpi_ <= 0) dpi_ = 96.0;
    auto* box = new QVBoxLayout(this);
    auto* title = new QLabel(request.label, this);
    title->setObjectName(QStringLiteral("idc_title"));
    face_ = new QComboBox(this);
    face_->setObjectName(QStringLiteral("idc_face"));
    face_->setEditable(true);
    // The stored face comes first even when it is only known through its substitute.
    if (!request.face.isEmpty()) face_->addItem(request.face);
    // A family equal to the stored face is skipped, so the face appears once, at index 0.
    for (const QString& family : QFontDatabase::families())
        if (family != request.face) face_->addItem(family);
    face_->setCurrentIndex(0);
    points_ = new QSpinBox(this);
    points_->setObjectName(QStringLiteral("idc_size"));
    points_->setRange(4, 96);
    // Converts pixels to points at the dpi: 20 px at 96 dpi is 20·72/96 = 15 pt. Results under 4
    // become 4, and the spin range caps them at 96.
    points_->setValue(std::max(4, static_cast<int>(std::lround(request.pixelHeight * 72.0 / dpi_))));
    sample_ = new QLabel(request.sample, this);
    sample_->setObjectName(QStringLiteral("idc_sample"));
    sample_->setMinimumHeight(60);
    box->addWidget(title);
    box->addWidget(face_);
    box->addWidget(points_);
    box->addWidget(sample_);
    box->addWidget(okCancel(this));
    connect(face_, &QComboBox::currentTextChanged, this, [this] { updateSample(); });
    connect(points_, &QSpinBox::valueChanged, this, [this] { updateSample(); });
    updateSample();
}

void FontDialog::updateSample() {
    QFont font(face_->currentText());
    // Converts points back to pixels: 15 pt at 96 dpi gives 20 px, and never less than 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points_->value() * dpi_ / 72.0))));
    sample_->setFont(font);
}

void FontDialog::readInto(plat::FontRequest& request) const {
    // The face is the combo's text, so a typed name that is not in the list is taken as it stands.
    request.face = face_->currentText();
    request.points = points_->value();
    // Uses the same conversion as updateSample, so the stored pixel height matches the sample that
    // was shown.
    request.pixelHeight = std::max(1, static_cast<int>(std::lround(points_->value() * dpi_ / 72.0)));
}

NameDialog::NameDialog(const plat::NameRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("idd_142"));
    setWindowTitle(request.caption);
    auto* grid = new QGridLayout(this);
    auto* prompt = new QLabel(request.prompt, this);
    prompt->setObjectName(QStringLiteral("idc_prompt"));
    auto* label = new QLabel(request.label, this);
    label->setObjectName(QStringLiteral("idc_label"));
    edit_ = new QLineEdit(request.name, this);
    edit_->setObjectName(QStringLiteral("idc_1001"));
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(edit_, 1, 1);
    grid->addWidget(okCancel(this), 2, 0, 1, 2);
    // Focus starts in the name field, so typing goes straight into it.
    edit_->setFocus();
}

void NameDialog::readInto(plat::NameRequest& request) const { request.name = edit_->text(); }

// Each handler builds its dialog on the stack, runs exec, and writes back into the request only on
// accept, so a cancelled request keeps its values. The macro list and the print dialogs are
// registered here as well.
void registerPaneDialogs(plat::QtPrompt& prompt) {
    registerMacroListDialog(prompt);
    prompt.registerDialog(plat::DIALOG_NAME, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<plat::NameRequest&>(r);
        NameDialog dialog(request, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        dialog.readInto(request);
        return true;
    });
    prompt.registerDialog(DIALOG_WRAP_TAB, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<WrapTabRequest&>(r);
        WrapTabDialog dialog(request, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        dialog.readInto(request);
        return true;
    });
    prompt.registerDialog(plat::DIALOG_FONT, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<plat::FontRequest&>(r);
        FontDialog dialog(request, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        dialog.readInto(request);
        return true;
    });
    registerPrintDialogs(prompt);
}

}  // namespace pleko
