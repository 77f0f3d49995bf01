#pragma once
// SearchDialog (146): the one search and replace dialog of the main window, modeless, made once and only
// shown and hidden. Its caption names the pane focused last ("項目内容 検索,置換" for a text pane,
// "項目タイトル 検索,置換" for a tree pane). Controls: pattern box 1009 and replacement box 1010 (their
// histories are the SearchCommands boxes), replace mode 1028, "上を検索" 1007, "下を検索" 1008, "置  換"
// 1029, word / string search 1030 / 1031, case 1025, regular expression 1027, highlight hits 1026, skip
// link items 1034 with its note 1032, "閉じる" 1. The switches are stored in the SearchCommands at once;
// the buttons make the pattern (and replacement) current and ask search to run it.
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pleko {

class SearchCommands;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Closed = 0, Find = 1, Replace = 2 };

    explicit SearchDialog(SearchCommands& commands, QWidget* parent = nullptr);

    // Switches the caption to the pane focused last; mode > 0 refreshes the controls for that mode with
    // text (CP932; empty: the box keeps its text, trailing line ends cut) in the pattern box; show shows
    // the dialog with the focus in the pattern box.
    void showFor(bool titleMode, bool show, Mode mode, const std::string& text);
    // A read-only document: replace mode and 1029 are off.
    void setReadOnly(bool on);
    Mode mode() const noexcept { return mode_; }

    // Runs one search with the current pattern: direction ±1, replace mode.
    std::function<void(int direction, bool replace)> search;
    // The dialog was closed (the pattern box's text is the current pattern now).
    std::function<void()> closed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void init(const std::string& text);
    void refillBoxes();
    void updateEnabling();
    void runSearch(int direction, bool replace);
    void close();
    // The CP932 bytes of a box's text: a history entry's own bytes while the text is unchanged.
    std::string boxBytes(QComboBox* box) const;

    SearchCommands& commands_;
    Mode mode_ = Closed;
    bool titleMode_ = false;
    bool readOnly_ = false;
    QComboBox* pattern_;
    QComboBox* replacement_;
    QCheckBox* replaceMode_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* replace_;
    QRadioButton* word_;
    QRadioButton* string_;
    QCheckBox* caseSensitive_;
    QCheckBox* regex_;
    QCheckBox* highlight_;
    QCheckBox* skipLinks_;
    QLabel* shiftNote_;
};

}  // namespace pleko
