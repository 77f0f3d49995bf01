/*
 * Builds the frame from the menu tables, the toolbar slot list and a fixed pane list, and funnels
 * every menu, toolbar and macro-button click into runCommand, which handles the command through
 * runOwnCommand or else emits commandTriggered. Command state comes back through updateCommand,
 * which reaches every menu copy and the toolbar button of an id. The tab widget holds the
 * DocumentWindows; its current index is mirrored into state_.currentTab and drives the caption.
 * List menus are refilled in place around their hidden markers by refillList. Closing asks
 * closeQuery, writes the close settings from closeInputs, then calls documentsClosing.
 */
#include "shell/ui/main_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "editor/editing/status_values.h"
#include "platform/core/services.h"
#include "resources/command_ids.h"
#include "resources/images/images.h"
#include "resources/images/toolbar_images.h"
#include "resources/menu_table.h"
#include "resources/string_table.h"
#include "shell/about_request.h"
#include "shell/ui/document_window.h"
#include "shell/ui/help_window.h"
#include "shell/ui/splash_window.h"
#include "shell/version.h"

namespace pleko {
namespace {

// The least width of a macro button on the status bar.
constexpr int MACRO_BUTTON_WIDTH = 64;

// The eight menus enableTopMenus switches, in menu-bar order.
constexpr int TOP_MENUS[] = {res::POPUP_FILE, res::POPUP_TREE,  res::POPUP_TEXT,   res::POPUP_SEARCH,
                             res::POPUP_VIEW, res::POPUP_MACRO, res::POPUP_WINDOW, res::POPUP_HELP};

// The first local file of a drag, or "".
QString firstLocalFile(const QMimeData* data) {
    // A drag without MIME data or without any local URL gives an empty string, which the drag
    // handlers treat as "refuse".
    if (!data) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// Cuts the command's square out of the horizontal strip: the command at index 3 of TOOLBAR_IMAGES
// takes x from 3 * TOOLBAR_IMAGE_SIZE. A command missing from the table gets a null pixmap, so its
// button has no picture.
QPixmap toolbarButton(const QPixmap& strip, int command) {
    for (int i = 0; i < TOOLBAR_IMAGE_COUNT; ++i)
        if (TOOLBAR_IMAGES[i] == command)
            return strip.copy(i * TOOLBAR_IMAGE_SIZE, 0, TOOLBAR_IMAGE_SIZE, TOOLBAR_IMAGE_SIZE);
    return {};
}

}  // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("main_window"));
    initImages();
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addFile(appIconPath(size), QSize(size, size));
    setWindowIcon(icon);
    // Every menu action, at any depth, runs its command id through runCommand.
    menus_ = buildMenuBar(*menuBar(), res::MAIN_MENU, [this](int id) { runCommand(id); });
    // The File menu's three switch marks are re-read from the settings each time it opens.
    if (QMenu* file = menu(res::POPUP_FILE)) connect(file, &QMenu::aboutToShow, this, &MainWindow::refreshChecks);
    if (QMenu* windows = menu(res::POPUP_WINDOW)) connect(windows, &QMenu::aboutToShow, this, &MainWindow::rebuildWindowMenu);
    if (QMenu* view = menu(res::POPUP_VIEW))
        connect(view, &QMenu::aboutToShow, this, [this, view] {
            // While the active document is read-only every View entry is disabled each time the
            // menu opens, on top of the greyed View menu itself.
            if (readOnly_)
                for (QAction* a : view->actions()) a->setEnabled(false);
        });
    buildToolBar();
    buildStatusBar();
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("document_tabs"));
    tabs_->setDocumentMode(true);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index -1 comes when the last tab goes; currentTab then keeps its last value.
        if (index >= 0) state_.currentTab = index;
        updateTitle();
    });
    setCentralWidget(tabs_);
    setAcceptDrops(true);
    // Sets the switch marks from the loaded settings before the window is first shown.
    refreshChecks();
    updateTitle();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolbar_128"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(TOOLBAR_IMAGE_SIZE, TOOLBAR_IMAGE_SIZE));
    const QPixmap strip(QString::fromLatin1(TOOLBAR_IMAGE_PATH));
    // Slot 0 is a separator, SEARCH_BOX_SLOT places the search box between two separators, and any
    // other value is a command id with its own button.
    for (int id : res::toolbarSlots()) {
        if (id == 0) {
            toolBar_->addSeparator();
        } else if (id == res::SEARCH_BOX_SLOT) {
            toolBar_->addSeparator();
            searchBox_ = new QComboBox(toolBar_);
            searchBox_->setObjectName(QStringLiteral("idc_131"));
            searchBox_->setEditable(true);
            searchBox_->setInsertPolicy(QComboBox::NoInsert);
            QFont font(QStringLiteral("ＭＳＰ ゴシック"));
            font.setPixelSize(16);
            font.setBold(true);
            searchBox_->setFont(font);
            searchBox_->setFixedWidth(180);
            // The list drops 200 pixels.
            searchBox_->setMaxVisibleItems(qMax(1, 200 / QFontMetrics(font).height()));
            toolBar_->addWidget(searchBox_);
            toolBar_->addSeparator();
        } else {
            QAction* a = toolBar_->addAction(QIcon(toolbarButton(strip, id)), QString());
            a->setObjectName(QStringLiteral("tool_%1").arg(id));
            // The command id in data() lets code that looks at the action find its command.
            a->setData(id);
            const QString tip = QString::fromUtf8(res::toolTipFor(id));
            a->setToolTip(tip);
            a->setText(tip);
            connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
            // tools_ is what toolAction, updateCommand and commandIds read.
            tools_.insert(id, a);
        }
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("status_59393"));
    struct Pane {
        int id;
        const char* sample;
        const char* name;
    };
    // Panes that outlive showMessage() must be permanent widgets.
    const Pane panes[] = {{32813, str::PANE_CODE_SAMPLE, "pane_32813"},
                          {130, str::PANE_LINES_SAMPLE, "pane_130"},
                          {129, str::PANE_POSITION_SAMPLE, "pane_129"},
                          {0, "CAP", "pane_cap"},
                          {1, "NUM", "pane_num"}};
    // The five macro buttons come first; they run stored macros 1 to 5 and show their names.
    auto* macros = new QWidget(bar);
    macros->setObjectName(QStringLiteral("macro_buttons"));
    auto* row = new QHBoxLayout(macros);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    QFont buttonFont(QStringLiteral("ＭＳ ゴシック"));
    buttonFont.setPixelSize(12);
    // Buttons are appended in id order, so index i of macroButtons_ is command MACRO_BUTTON_FIRST
    // + i.
    for (int id = cmd::MACRO_BUTTON_FIRST; id <= cmd::MACRO_BUTTON_LAST; ++id) {
        auto* button = new QPushButton(macros);
        button->setObjectName(QStringLiteral("macro_%1").arg(id));
        button->setFont(buttonFont);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(MACRO_BUTTON_WIDTH);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, id] { runCommand(id); });
        row->addWidget(button);
        macroButtons_.append(button);
    }
    // Added before the panes, so the macro buttons sit left of them.
    bar->addPermanentWidget(macros);
    for (const Pane& p : panes) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(p.name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Each pane is wide enough for its sample text plus 8 pixels, so typical values do not
        // resize the bar.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromUtf8(p.sample)) + 8);
        bar->addPermanentWidget(label);
        panes_.insert(p.id, label);
    }
}

void MainWindow::setMacroNames(const QStringList& names) {
    for (int i = 0; i < macroButtons_.size(); ++i) {
        // value(i) gives an empty string past the list's end, so with fewer names the remaining
        // buttons are blanked and disabled; names beyond the buttons are ignored.
        const QString name = names.value(i);
        macroButtons_[i]->setText(name);
        macroButtons_[i]->setEnabled(!name.isEmpty());
    }
}

void MainWindow::updateCommand(int id, bool enabled, bool checked) {
    auto apply = [&](QAction* a) {
        if (!a) return;
        a->setEnabled(enabled);
        if (a->isCheckable()) a->setChecked(checked);
    };
    // QMultiHash keeps equal keys together, so walking from constFind until the key changes visits
    // every menu entry of the command.
    for (auto it = menus_.all.constFind(id); it != menus_.all.cend() && it.key() == id; ++it) apply(it.value());
    apply(toolAction(id));
}

QList<int> MainWindow::commandIds() const {
    // menus_.actions has one entry per command, and toolbar ids are added only when no menu has
    // them, so no id appears twice; list entries are never in either map.
    QList<int> ids = menus_.actions.keys();
    for (int id : tools_.keys())
        if (!menus_.actions.contains(id)) ids.append(id);
    return ids;
}

void MainWindow::placeFromSettings() {
    const WindowPlacement& w = state_.settings.window;
    move(w.x, w.y);
    resize(w.width, w.height);
}

DocumentWindow* MainWindow::addDocumentWindow(const QString& title) {
    auto* window = new DocumentWindow(state_.settings.treeWidth, state_.settings.treeHeight, tabs_);
    window->setTitle(title);
    const int index = tabs_->addTab(window, title);
    connect(window, &DocumentWindow::titleChanged, this, [this, window](const QString& t) {
        // The tab index is looked up when the title changes, because removing earlier tabs shifts
        // it.
        tabs_->setTabText(tabs_->indexOf(window), t);
    });
    tabs_->setCurrentIndex(index);
    return window;
}

DocumentWindow* MainWindow::documentWindow(int index) const {
    return qobject_cast<DocumentWindow*>(tabs_->widget(index));
}

DocumentWindow* MainWindow::activeDocumentWindow() const { return documentWindow(tabs_->currentIndex()); }

int MainWindow::documentCount() const { return tabs_->count(); }

void MainWindow::removeDocumentWindow(DocumentWindow* window) {
    const int index = tabs_->indexOf(window);
    if (index < 0) return;
    tabs_->removeTab(index);
    // deleteLater defers deletion to the event loop, so the pointer stays usable until control
    // returns there.
    window->deleteLater();
}

void MainWindow::setActiveReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    // Re-applying the last mode greys or re-enables the View menu to match the new flag.
    enableTopMenus(menusMode_);
    updateTitle();
}

void MainWindow::setActiveFileReadOnly(bool readOnly) {
    if (fileReadOnly_ == readOnly) return;
    fileReadOnly_ = readOnly;
    updateTitle();
}

// A non-empty banner replaces the caption entirely.
void MainWindow::updateTitle() { setWindowTitle(banner_.isEmpty() ? captionFor(readOnly_, fileReadOnly_) : banner_); }

void MainWindow::setBanner(const QString& banner) {
    banner_ = banner;
    updateTitle();
}

void MainWindow::setMacroMenu(const QStringList& texts) {
    QMenu* m = menu(res::POPUP_MACRO);
    if (!m) return;
    for (QAction* a : m->actions()) {
        const int id = a->data().toInt();
        // Fixed items outside the macro id range and the list marker stay; only previous macro
        // entries are removed. actions() returns a copy, so deleting inside the loop is allowed.
        if (id < cmd::MACRO_FIRST || id > cmd::MACRO_LAST || a->objectName().startsWith(u"list_")) continue;
        m->removeAction(a);
        delete a;
    }
    // No more entries than ids from MACRO_FIRST to MACRO_LAST: with ten ids, twelve texts give ten
    // entries.
    for (int i = 0; i < texts.size() && i <= cmd::MACRO_LAST - cmd::MACRO_FIRST; ++i) {
        const int id = cmd::MACRO_FIRST + i;
        QAction* a = m->addAction(texts[i]);
        a->setData(id);
        a->setObjectName(QStringLiteral("id_%1").arg(id));
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Fires only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
}

void MainWindow::enableTopMenus(int mode) {
    menusMode_ = mode;
    const bool on = mode != MENUS_OFF;
    // Every top menu is first set from the mode, then the focus and read-only rules grey some:
    // MENUS_TREE_FOCUS on a read-only document leaves Text, Macro and View grey.
    for (int id : TOP_MENUS)
        if (QMenu* m = menu(id)) m->menuAction()->setEnabled(on);
    auto grey = [this](int id) {
        if (QMenu* m = menu(id)) m->menuAction()->setEnabled(false);
    };
    if (mode == MENUS_TREE_FOCUS) {
        grey(res::POPUP_TEXT);
        grey(res::POPUP_MACRO);
    } else if (mode == MENUS_TEXT_FOCUS) {
        grey(res::POPUP_TREE);
    }
    if (readOnly_) grey(res::POPUP_VIEW);
}

SplashWindow* MainWindow::showSplash() {
    // A second call returns the open splash; in accessibility mode it returns null without
    // creating one.
    if (state_.settings.accessibility || splash_) return splash_;
    auto* splash = new SplashWindow(this);
    if (!splash->hasPicture()) {
        delete splash;
        return nullptr;
    }
    splash_ = splash;
    splash_->showCentred();
    // The timer repeats every SPLASH_MS until onTimer stops it.
    plat::setTimer(this, SPLASH_TIMER, SPLASH_MS);
    return splash_;
}

void MainWindow::onTimer(int id) {
    if (id != SPLASH_TIMER) return;
    // While the mouse rests on the splash it stays and the timer ticks again; otherwise the timer
    // stops and the splash is deleted later.
    if (!splash_ || splash_->closeUnlessHovered()) {
        plat::killTimer(this, SPLASH_TIMER);
        if (splash_) splash_->deleteLater();
        splash_ = nullptr;
    }
}

void MainWindow::showStatusValues(const StatusValues& values) {
    // The code pane keeps its old text when values.hasCode is false.
    if (values.hasCode) panes_.value(32813)->setText(values.code);
    panes_.value(130)->setText(values.lineCount);
    panes_.value(129)->setText(values.position);
}

CloseInputs MainWindow::closeInputs() const {
    CloseInputs in;
    in.selectedTab = tabs_->currentIndex();
    // With no document open the tree fields keep their CloseInputs defaults and hasActiveTreePane
    // stays unset.
    if (DocumentWindow* w = activeDocumentWindow()) {
        const QSize tree = w->treePaneSize();
        in.hasActiveTreePane = true;
        in.treeWidth = tree.width();
        in.treeHeight = tree.height();
    }
    in.window = {x(), y(), width(), height()};
    return in;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeQuery && !closeQuery()) {
        event->ignore();
        return;
    }
    // Settings are written while the documents still exist, since closeInputs reads the active
    // document's tree pane; documentsClosing runs only afterwards.
    saveSettingsAtClose(state_, closeInputs());
    if (documentsClosing) documentsClosing();
    event->accept();
}

void MainWindow::refillList(int menuId, int firstId, const QStringList& texts, int checked) {
    QMenu* m = menu(menuId);
    if (!m) return;
    for (QAction* a : m->actions()) {
        // Only actions named "list_..." survive: every other entry of the menu is removed, and the
        // new ones are appended after the markers.
        if (a->objectName().startsWith(u"list_")) continue;
        m->removeAction(a);
        delete a;
    }
    for (int i = 0; i < texts.size(); ++i) {
        const int id = firstId + i;
        QAction* a = m->addAction(texts[i]);
        a->setData(id);
        a->setObjectName(QStringLiteral("id_%1").arg(id));
        if (checked >= 0) {
            a->setCheckable(true);
            a->setChecked(i == checked);
        }
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
}

void MainWindow::rebuildRecentMenus(const RecentFiles& recent) {
    refillList(res::POPUP_RECENT_FILES, cmd::RECENT_FILE_FIRST, recent.fileMenuTexts());
    refillList(res::POPUP_RECENT_FOLDERS, cmd::RECENT_FOLDER_FIRST, recent.folderMenuTexts());
}

void MainWindow::rebuildWindowMenu() {
    QStringList texts;
    for (int i = 0; i < tabs_->count(); ++i) {
        QString title = tabs_->tabText(i);
        // A single & would be read as a mnemonic marker, so each is doubled to show literally.
        title.replace(u'&', QStringLiteral("&&"));
        // Only the first nine get a mnemonic digit: tab 1 is "&1 title", tab 10 is "10 title".
        texts << (i < 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(i + 1).arg(title);
    }
    refillList(res::POPUP_WINDOW, cmd::WINDOW_LIST_FIRST, texts, tabs_->currentIndex());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries a local file, so other drops are refused.
    if (!firstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = firstLocalFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    emit fileDropped(path);
}

void MainWindow::refreshChecks() {
    auto check = [this](int id, bool on) {
        if (QAction* a = action(id)) a->setChecked(on);
    };
    check(cmd::BACKUP_ON_SAVE, state_.settings.backup);
    check(cmd::HISTORY_BACKUP, state_.settings.historyBackup);
    check(cmd::RESUME, state_.settings.resume);
}

void MainWindow::runCommand(int id) {
    if (!runOwnCommand(id)) emit commandTriggered(id);
}

bool MainWindow::runOwnCommand(int id) {
    AppSettings& s = state_.settings;
    // About, Help and the two view toggles return at once; the three setting switches fall through
    // to refreshChecks so their marks follow the flipped values.
    switch (id) {
    case cmd::APP_ABOUT: {
        AboutRequest about;
        about.owner = this;
        plat::runDialog(about);
        return true;
    }
    case cmd::HELP:
        showHelp(this);
        return true;
    case cmd::BACKUP_ON_SAVE:
        s.backup = !s.backup;
        break;
    case cmd::HISTORY_BACKUP:
        s.historyBackup = !s.historyBackup;
        break;
    case cmd::RESUME:
        s.resume = !s.resume;
        break;
    case cmd::VIEW_TOOLBAR:
        toolBar_->setVisible(!toolBar_->isVisible());
        return true;
    case cmd::VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    default:
        // A window-list id beyond the open tabs is not this window's and is passed on: with three
        // tabs, 65282 selects the third tab and 65283 goes out through commandTriggered.
        if (id >= cmd::WINDOW_LIST_FIRST && id - cmd::WINDOW_LIST_FIRST < tabs_->count()) {
            tabs_->setCurrentIndex(id - cmd::WINDOW_LIST_FIRST);
            return true;
        }
        return false;
    }
    refreshChecks();
    return true;
}

}  // namespace pleko
