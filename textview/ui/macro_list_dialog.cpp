// The management dialog of stored keyboard macros.
#include "textview/ui/macro_list_dialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/dialog_button.h"
#include "platform/qt/qt_prompt.h"

namespace pleko {

namespace {

// Row colours 0xFFE600 and 0x00FFCC as 0x00BBGGRR, the first row in the first.
const QColor ROW_COLOURS[] = {plat::colorFromRef(0xFFE600), plat::colorFromRef(0x00FFCC)};

}  // namespace

// Every button change goes through request_.actions, after which refill rebuilds the list from it;
// the dialog keeps no copy of the entries.
MacroListDialog::MacroListDialog(MacroListRequest& request, QWidget* parent) : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("idd_143"));
    setWindowTitle(QStringLiteral(u"マクロ実行, 管理"));
    auto* grid = new QGridLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("idc_1006"));
    QFont font(QStringLiteral(u"ＭＳ ゴシック"));
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    list_->setFont(font);
    run_ = plat::dialogButton(QStringLiteral(u"実　行"), 1, this);
    // When the request may not run, the button is greyed and runCurrent also refuses, so a double
    // click cannot run either.
    run_->setEnabled(request.mayRun);
    auto* close = plat::dialogButton(QStringLiteral(u"閉じる"), 2, this);
    auto* remove = plat::dialogButton(QStringLiteral(u"削　除"), 1005, this);
    auto* up = plat::dialogButton(QStringLiteral(u"▲"), 1007, this);
    auto* down = plat::dialogButton(QStringLiteral(u"▼"), 1008, this);
    grid->addWidget(list_, 0, 0, 5, 1);
    grid->addWidget(run_, 0, 1);
    grid->addWidget(up, 1, 1);
    grid->addWidget(down, 2, 1);
    grid->addWidget(remove, 3, 1);
    grid->addWidget(close, 4, 1);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1, meaning no current row, is not passed on to select.
        if (row >= 0) request_.actions.select(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { runCurrent(); });
    connect(run_, &QPushButton::clicked, this, [this] { runCurrent(); });
    // Close rejects, so exec is not accepted and the registered handler returns false.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] {
        request_.actions.removeCurrent();
        refill();
    });
    connect(up, &QPushButton::clicked, this, [this] {
        request_.actions.move(-1);
        refill();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        request_.actions.move(1);
        refill();
    });
    refill();
}

void MacroListDialog::refill() {
    // Signals are blocked during the rebuild, so clear and setCurrentRow do not call select back
    // into the actions.
    const QSignalBlocker quiet(list_);
    list_->clear();
    const QStringList rows = request_.actions.rows();
    for (int i = 0; i < rows.size(); ++i) {
        auto* item = new QListWidgetItem(rows[i], list_);
        // Rows alternate the two colours: even indexes get the first, odd indexes the second.
        item->setBackground(ROW_COLOURS[i % 2]);
        // Only the height is fixed, at 25 pixels; the width keeps the item's own hint.
        item->setSizeHint(QSize(item->sizeHint().width(), 25));
    }
    list_->setCurrentRow(request_.actions.current());
}

void MacroListDialog::runCurrent() {
    if (!request_.mayRun || request_.actions.current() < 0) return;
    // Accepting is the only way a run is reported; the chosen entry is left in
    // request_.actions.current().
    accept();
}

void registerMacroListDialog(plat::QtPrompt& prompt) {
    prompt.registerDialog(DIALOG_MACRO_LIST, [](plat::DialogRequest& r, QWidget* parent) {
        MacroListDialog dialog(static_cast<MacroListRequest&>(r), parent);
        // Returns true only for a run; deletes and moves were already made in the actions,
        // whatever the answer.
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace pleko
