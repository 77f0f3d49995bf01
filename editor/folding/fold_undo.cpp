#include "editor/folding/fold_undo.h"

#include "storage/line_buffer.h"
#include "storage/undo_record.h"

namespace pleko {

void recordFoldToggle(LineBuffer& buffer, const FoldState::Toggled& t, TextPosition caret) {
    UndoRing& ring = buffer.undoRing();
    ring.setGroup(caret.offset, caret.line, 0);
    ring.recordPositions(t.collapsed ? UNDO_FOLD_COLLAPSE : UNDO_FOLD_EXPAND, t.region.startKind, t.region.startLine,
                         t.region.endKind, t.region.endLine);
}

bool FoldUndoHooks::collapseFold(LineBuffer&, int startKind, int line) {
    folds_.rebuild();
    const FoldRegion* r = folds_.regionStartingOn(line);
    // A region that is gone (or is another now) is skipped: the rest of the history still applies.
    if (r && r->startKind == startKind && !folds_.isCollapsed(line)) folds_.collapse(*r, writeTrailer_);
    return true;
}

bool FoldUndoHooks::expandFold(LineBuffer&, int line) {
    folds_.rebuild();
    folds_.expand(line, writeTrailer_);
    return true;
}

}  // namespace pleko
