#pragma once
// MainWindow: the frame around the documents: the menu bar built from the menu tables, the toolbar with
// the search box (object "idc_131"), the status bar panes, one tab per document window, the caption, the
// splash and the About box. Commands it does not handle itself (everything but About, Help and the
// three switches of the File menu) are passed on through commandTriggered(id) to whoever routes them.
// Closing the window writes the close settings (one save) before the documents close.
#include <QHash>
#include <QMainWindow>
#include <functional>

#include "platform/core/timers.h"
#include "shell/app_state.h"
#include "shell/recent_files.h"
#include "shell/startup.h"
#include "shell/ui/menu_bar_builder.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace pleko {

class DocumentWindow;
struct StatusValues;
class SplashWindow;

class MainWindow : public QMainWindow, public plat::TimerOwner {
    Q_OBJECT
public:
    static constexpr int SPLASH_TIMER = 7;
    static constexpr int SPLASH_MS = 2000;
    // Modes of enableTopMenus.
    static constexpr int MENUS_OFF = 0, MENUS_ON = 1, MENUS_TREE_FOCUS = 10, MENUS_TEXT_FOCUS = 20;

    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The first menu action of a command, a popup by menu id, a status pane by id (32813, 130, 129,
    // or 0 / 1 for CAP / NUM); null when none.
    QAction* action(int id) const { return menus_.actions.value(id); }
    QMenu* menu(int id) const { return menus_.menus.value(id); }
    QAction* toolAction(int id) const { return tools_.value(id); }
    QLabel* statusPane(int id) const { return panes_.value(id); }
    QComboBox* searchBox() const { return searchBox_; }
    QToolBar* toolBar() const { return toolBar_; }
    QTabWidget* tabs() const { return tabs_; }

    // Runs a command the window carries out itself (About, Help, the File menu's three switches, the
    // window list); false for any other (accelerators reach these through whoever routes them).
    bool runOwnCommand(int id);

    // The status bar's five macro buttons (commands 112 ... 116) show the names of stored macros 1 to 5;
    // a button without a name is disabled.
    void setMacroNames(const QStringList& names);
    QPushButton* macroButton(int index) const { return macroButtons_.value(index); }
    // The entries of stored macros 1 ... 10 after the fixed items of "キーマクロ(&M)" (sending 102 + i).
    void setMacroMenu(const QStringList& texts);
    // The caption while a macro records (empty: the window's own caption again).
    void setBanner(const QString& banner);

    // The update of one command, applied to its menu entries and its toolbar button alike.
    void updateCommand(int id, bool enabled, bool checked = false);
    // The ids of every command entry of the menus and the toolbar (lists excluded).
    QList<int> commandIds() const;

    // Moves and sizes the window as the settings say.
    void placeFromSettings();

    // A new document window as the last tab, made current; its tree pane sized from the settings.
    DocumentWindow* addDocumentWindow(const QString& title);
    DocumentWindow* documentWindow(int index) const;
    DocumentWindow* activeDocumentWindow() const;
    int documentCount() const;
    void removeDocumentWindow(DocumentWindow* window);

    // Caption: the program title, plus " - 変更禁止 " while the active document is read-only (which
    // also greys the View menu, whatever the pane with the focus).
    void setActiveReadOnly(bool readOnly);
    bool activeReadOnly() const { return readOnly_; }
    // Caption: " - 読み取り専用 " while the active document's file cannot be written.
    void setActiveFileReadOnly(bool readOnly);

    // Greys or enables the eight top menus: by the pane that has the focus, all off, all on.
    void enableTopMenus(int mode);

    // The splash, unless accessibility mode is on or the picture is missing; closes at a 2 s tick
    // while the mouse is not on it. The splash, or null.
    SplashWindow* showSplash();
    SplashWindow* splash() const { return splash_; }

    // Refills "最近使ったファイル" and "最近使ったフォルダ": "%d %s" entries sending 200 + i and 230 + k.
    void rebuildRecentMenus(const RecentFiles& recent);
    // Refills "ｳｨﾝﾄﾞｳ(&W)" with one entry per document window ("&1 title", ...), the current one checked;
    // entry i sends 65280 + i, which brings that window forward. Runs whenever the menu opens.
    void rebuildWindowMenu();

    // The caret's panes: the character code (32813, left alone when the text has no lines), the line count
    // (130) and the caret's line and column (129).
    void showStatusValues(const StatusValues& values);

    // What the close settings take from the windows.
    CloseInputs closeInputs() const;

    void onTimer(int id) override;

    // Asked before the window closes (the documents' save questions); false keeps it open.
    std::function<bool()> closeQuery;
    // The window closes for good, after the close settings were written: the documents close.
    std::function<void()> documentsClosing;

signals:
    void commandTriggered(int id);
    // The window became the active window (the user came back to it).
    void activated();
    // Files dropped on the window: the first local file only.
    void fileDropped(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void runCommand(int id);
    // Replaces the entries after a menu's list marker by texts sending firstId + i; checked >= 0 marks
    // entry `checked` and makes the entries checkable.
    void refillList(int menuId, int firstId, const QStringList& texts, int checked = -1);
    void refreshChecks();
    void updateTitle();
    void buildToolBar();
    void buildStatusBar();

    AppState& state_;
    BuiltMenus menus_;
    QHash<int, QAction*> tools_;
    QHash<int, QLabel*> panes_;
    QList<QPushButton*> macroButtons_;
    QToolBar* toolBar_ = nullptr;
    QComboBox* searchBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    SplashWindow* splash_ = nullptr;
    bool readOnly_ = false;
    bool fileReadOnly_ = false;
    int menusMode_ = MENUS_ON;  // the last enableTopMenus mode
    QString banner_;
};

}  // namespace pleko
