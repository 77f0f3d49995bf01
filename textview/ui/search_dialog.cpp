// The search and replace dialog.
#include "textview/ui/search_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/cp932.h"
#include "resources/string_table.h"
#include "textview/search/regex_matcher.h"
#include "textview/search_commands.h"

namespace pleko {

namespace {

template <class W>
W* control(W* w, int id) {
    // Each control's object name is built from its id, e.g. id 1009 gives idc_1009.
    w->setObjectName(QStringLiteral("idc_%1").arg(id));
    return w;
}

QPushButton* button(const QString& text, int id, QWidget* parent) {
    auto* b = control(new QPushButton(text, parent), id);
    // Auto-default off so Enter in a box does not press whichever button last had the focus.
    b->setAutoDefault(false);
    return b;
}

QComboBox* historyBox(int id, QWidget* parent) {
    auto* box = control(new QComboBox(parent), id);
    box->setEditable(true);
    // NoInsert keeps typed text out of the list; its items come only from the SearchHistory
    // through fill.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The list never holds more items than the history keeps.
    box->setMaxCount(search::SearchHistory::MAX_ENTRIES);
    QFont font(QStringLiteral(u"ＭＳ ゴシック"));
    font.setPixelSize(15);
    font.setFixedPitch(true);
    box->setFont(font);
    box->setMinimumWidth(260);
    return box;
}

void fill(QComboBox* box, const search::SearchHistory& history) {
    // clear() also empties the edit text, so it is saved here and restored after the refill,
    // keeping what the user typed.
    const QString text = box->currentText();
    box->clear();
    for (const std::string& entry : history.entries()) box->addItem(plat::toQString(entry));
    box->setEditText(text);
}

}  // namespace

SearchDialog::SearchDialog(SearchCommands& commands, QWidget* parent) : QDialog(parent), commands_(commands) {
    setObjectName(QStringLiteral("idd_146"));
    setModal(false);
    setWindowTitle(QString::fromUtf8(str::SEARCH_CAPTION_TEXT));
    auto* grid = new QGridLayout(this);
    pattern_ = historyBox(1009, this);
    replacement_ = historyBox(1010, this);
    replaceMode_ = control(new QCheckBox(QStringLiteral(u"置換文字"), this), 1028);
    up_ = button(QStringLiteral(u"上を検索"), 1007, this);
    down_ = button(QStringLiteral(u"下を検索"), 1008, this);
    replace_ = button(QStringLiteral(u"置  換"), 1029, this);
    word_ = control(new QRadioButton(QStringLiteral(u"単語の検索"), this), 1030);
    string_ = control(new QRadioButton(QStringLiteral(u"文字列の検索"), this), 1031);
    caseSensitive_ = control(new QCheckBox(QStringLiteral(u"大文字／小文字の区別"), this), 1025);
    regex_ = control(new QCheckBox(QStringLiteral(u"正規表現"), this), 1027);
    highlight_ = control(new QCheckBox(QStringLiteral(u"検索文字の強調表示"), this), 1026);
    skipLinks_ = control(new QCheckBox(QStringLiteral(u"リンク項目は除く"), this), 1034);
    shiftNote_ = control(new QLabel(QStringLiteral(u"検索中止は Shift キー"), this), 1032);
    auto* close = button(QStringLiteral(u"閉じる"), 1, this);

    grid->addWidget(new QLabel(QStringLiteral(u"検索文字"), this), 0, 0);
    grid->addWidget(pattern_, 0, 1, 1, 2);
    grid->addWidget(up_, 0, 3);
    grid->addWidget(replaceMode_, 1, 0);
    grid->addWidget(replacement_, 1, 1, 1, 2);
    grid->addWidget(down_, 1, 3);
    grid->addWidget(word_, 2, 0);
    grid->addWidget(string_, 2, 1);
    grid->addWidget(caseSensitive_, 2, 2);
    grid->addWidget(replace_, 2, 3);
    grid->addWidget(regex_, 3, 0);
    grid->addWidget(highlight_, 3, 1);
    grid->addWidget(skipLinks_, 3, 2);
    grid->addWidget(close, 3, 3);
    grid->addWidget(shiftNote_, 4, 2);

    // Up searches with direction -1 and down with +1; replace reuses the direction of the last
    // search.
    connect(up_, &QPushButton::clicked, this, [this] { runSearch(-1, false); });
    connect(down_, &QPushButton::clicked, this, [this] { runSearch(1, false); });
    connect(replace_, &QPushButton::clicked, this, [this] { runSearch(commands_.lastDirection, true); });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    // Only mode_ and the enabling change here; init sets this box with signals blocked so a
    // refresh does not come through this handler.
    connect(replaceMode_, &QCheckBox::toggled, this, [this](bool on) {
        mode_ = on ? Replace : Find;
        updateEnabling();
    });
    // Only the word button is connected: the two radio buttons are exclusive, so choosing string
    // search arrives as wordSearch false.
    connect(word_, &QRadioButton::toggled, this, [this](bool on) { commands_.options.wordSearch = on; });
    connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { commands_.options.caseSensitive = on; });
    // A regular expression turns highlighting off, both in the box and through its handler in the
    // options, and updateEnabling disables that box.
    connect(regex_, &QCheckBox::toggled, this, [this](bool on) {
        commands_.options.regularExpression = on;
        if (on) highlight_->setChecked(false);
        updateEnabling();
    });
    connect(highlight_, &QCheckBox::toggled, this, [this](bool on) { commands_.options.highlightHits = on; });
    // The Shift-key note is shown only while link items are searched.
    connect(skipLinks_, &QCheckBox::toggled, this, [this](bool on) {
        commands_.options.skipLinks = on;
        shiftNote_->setVisible(!on);
    });
    // Empty text fills the controls from the stored options and histories and leaves the pattern
    // box's text alone.
    init({});
}

void SearchDialog::showFor(bool titleMode, bool show, Mode mode, const std::string& text) {
    titleMode_ = titleMode;
    setWindowTitle(titleMode ? QStringLiteral(u"項目タイトル 検索,置換") : QString::fromUtf8(str::SEARCH_CAPTION_TEXT));
    // Closed only switches the caption; Find or Replace sets the mode and refreshes every control.
    if (mode > Closed) {
        mode_ = mode;
        init(text);
    }
    // With show false the dialog is refreshed but stays as it is on screen.
    if (!show) return;
    QDialog::show();
    raise();
    activateWindow();
    pattern_->setFocus();
}

void SearchDialog::setReadOnly(bool on) {
    readOnly_ = on;
    updateEnabling();
}

void SearchDialog::init(const std::string& text) {
    const SearchCommands::Options& o = commands_.options;
    // Highlighting starts off on every refresh, both in the options and in its box.
    commands_.options.highlightHits = false;
    highlight_->setChecked(false);
    word_->setChecked(o.wordSearch);
    string_->setChecked(!o.wordSearch);
    caseSensitive_->setChecked(o.caseSensitive);
    regex_->setChecked(o.regularExpression);
    {
        // The blocker keeps the toggled handler from running; mode_ is already set and
        // updateEnabling runs at the end.
        const QSignalBlocker block(replaceMode_);
        replaceMode_->setChecked(mode_ == Replace);
    }
    skipLinks_->setChecked(o.skipLinks);
    shiftNote_->setVisible(!o.skipLinks);
    refillBoxes();
    if (!text.empty()) {
        std::string cut = text;
        while (!cut.empty() && (cut.back() == '\n' || cut.back() == '\r')) cut.pop_back();
        if (cut.empty() && !commands_.patterns().empty()) cut = commands_.patterns().entries().front();
        pattern_->setEditText(plat::toQString(cut));
    }
    updateEnabling();
}

void SearchDialog::refillBoxes() {
    fill(pattern_, commands_.patterns());
    fill(replacement_, commands_.replacements());
    // A box still empty after refilling shows the current pattern, which need not be in the
    // history.
    if (pattern_->currentText().isEmpty()) pattern_->setEditText(plat::toQString(commands_.pattern));
}

void SearchDialog::updateEnabling() {
    // Replacing needs Replace mode and a writable document; the mode box itself is only disabled
    // by read-only.
    const bool replacing = mode_ == Replace && !readOnly_;
    replaceMode_->setEnabled(!readOnly_);
    replacement_->setEnabled(replacing);
    replace_->setEnabled(replacing);
    // Highlighting cannot be chosen while the regular expression box is checked.
    highlight_->setEnabled(!regex_->isChecked());
}

std::string SearchDialog::boxBytes(QComboBox* box) const {
    const QString text = box->currentText();
    const search::SearchHistory& history = box == pattern_ ? commands_.patterns() : commands_.replacements();
    // Text equal to a history entry returns that entry's stored bytes instead of a fresh
    // conversion, so reusing an entry searches for exactly what was stored.
    for (const std::string& entry : history.entries())
        if (plat::toQString(entry) == text) return entry;
    // Only new pattern text in regex mode goes through regexPatternFromText; replacements are
    // always converted plainly.
    if (box == pattern_ && regex_->isChecked()) return search::regexPatternFromText(text);
    return plat::fromQString(text);
}

void SearchDialog::runSearch(int direction, bool replace) {
    const std::string pattern = boxBytes(pattern_);
    // An empty pattern does nothing, not even recording the direction or the switches.
    if (pattern.empty()) return;
    if (replace) {
        // The replace button does nothing outside Replace mode or on a read-only document.
        if (mode_ != Replace || readOnly_) return;
        // An empty replacement is never used.
        const std::string with = boxBytes(replacement_);
        if (with.empty()) return;
        // The replacement is recorded before the pattern; refillBoxes below shows both new
        // entries.
        commands_.replacements().add(with);
        commands_.replacement = with;
    }
    commands_.patterns().add(pattern);
    commands_.pattern = pattern;
    // lastDirection is the direction the replace button reuses.
    commands_.lastDirection = direction;
    commands_.options.titleMode = titleMode_;
    refillBoxes();
    // The search runs after the boxes are refilled, and only when a handler is set.
    if (search) search(direction, replace);
}

void SearchDialog::close() {
    const std::string pattern = boxBytes(pattern_);
    // The pattern box's text becomes current even without a search, but an empty box keeps the
    // previous pattern.
    if (!pattern.empty()) commands_.pattern = pattern;
    // Closed tells showFor's callers and mode() that the dialog is down until the next Find or
    // Replace.
    mode_ = Closed;
    hide();
    if (closed) closed();
}

void SearchDialog::closeEvent(QCloseEvent* event) {
    // The window system's close is ignored so the dialog is only hidden, never destroyed, and
    // takes the same path as the close button.
    event->ignore();
    close();
}

}  // namespace pleko
