#pragma once
// The headless find command: every hit that the search-down key (--up: search-up) pressed again and
// again selects, from the first item's start (the last item's end), one line each: the item's place in
// the tree's pre-order, the line in the item, the byte column and the byte length, tab-separated.
#include <QStringList>

namespace pleko {

// args are the words after "--find". Exit code: 0 hits, 1 none, 2 bad arguments or an unreadable file
// (message on stderr).
int runFindCommand(const QStringList& args);

}  // namespace pleko
