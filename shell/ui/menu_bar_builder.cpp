/*
 * Walks the menu tables recursively: buildMenuBar turns each Popup row of the given menu into a
 * bar popup, and fill adds that popup's rows and descends into sub-popups, recording every menu
 * and command action in the returned BuiltMenus.
 */
#include "shell/ui/menu_bar_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "resources/menu_table.h"

namespace pleko {
namespace {

void fill(QMenu& menu, int id, BuiltMenus& built, const std::function<void(int)>& trigger, int depth) {
    built.menus.insert(id, &menu);
    for (const res::MenuEntry& row : res::menuRows(id)) {
        switch (row.kind) {
        case res::EntryKind::Separator:
            menu.addSeparator();
            break;
        case res::EntryKind::Popup: {
            QMenu* sub = menu.addMenu(QString::fromUtf8(row.text));
            sub->setObjectName(QStringLiteral("menu_%1").arg(row.id));
            // Past depth 8 a sub-popup is still added but left empty, which bounds the recursion.
            if (depth < 8) fill(*sub, row.id, built, trigger, depth + 1);
            break;
        }
        case res::EntryKind::List: {
            QAction* marker = menu.addAction(QString());
            marker->setObjectName(QStringLiteral("list_%1").arg(row.id));
            marker->setData(row.id);
            // The hidden marker holds the list's place; refillList keeps it and appends the real
            // entries after it.
            marker->setVisible(false);
            break;
        }
        case res::EntryKind::Item: {
            QAction* a = menu.addAction(QString::fromUtf8(res::menuLabel(row)));
            a->setObjectName(QStringLiteral("id_%1").arg(row.id));
            a->setData(row.id);
            a->setCheckable(row.flags & res::CHECKABLE);
            // actions keeps the first action found for an id; all keeps each one, so updateCommand
            // can reach every copy.
            if (!built.actions.contains(row.id)) built.actions.insert(row.id, a);
            built.all.insert(row.id, a);
            const int command = row.id;
            // trigger is copied into the lambda because the reference passed in need not outlive
            // the build; the action as context ends the connection when the action is deleted.
            QObject::connect(a, &QAction::triggered, a, [trigger, command] { trigger(command); });
            break;
        }
        }
    }
}

}  // namespace

BuiltMenus buildMenuBar(QMenuBar& bar, int menu, const std::function<void(int)>& trigger) {
    BuiltMenus built;
    // Clearing first keeps a rebuild from duplicating the popups.
    bar.clear();
    for (const res::MenuEntry& row : res::menuRows(menu)) {
        // Only popup rows make sense on the bar itself; other kinds at the top level are skipped.
        if (row.kind != res::EntryKind::Popup) continue;
        QMenu* popup = bar.addMenu(QString::fromUtf8(row.text));
        popup->setObjectName(QStringLiteral("menu_%1").arg(row.id));
        fill(*popup, row.id, built, trigger, 0);
    }
    return built;
}

}  // namespace pleko
