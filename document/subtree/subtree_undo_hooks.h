#pragma once
// Replaying the document buffer's link renumbering (kind 15, link_renumber_record.h), exchange (kind 16)
// and move (kind 17) records: the hooks the line buffer's undo and redo call for tree records. Kind 14
// (whole lines deleted) is replayed as text.
//
// An exchange is undone by exchanging back (the link line and the subtree swap places again), a move by
// moving the block back; redo does them again. Both renumber the link lines and everything else that
// remembers a line. The text records of the document buffer (kinds 2, 3, 14) are passed on as line
// replacements (passOnLineReplace) without renumbering: the step's renumbering record puts the link
// numbers back, and the item records stay (the tree is built again after an undo).
#include "document/subtree/subtree_context.h"
#include "storage/undo_replay.h"

namespace pleko {

class SubtreeUndoHooks : public UndoHooks {
public:
    explicit SubtreeUndoHooks(SubtreeContext context) : context_(context) {}
    bool applyTreeRecord(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) override;
    bool applyText(LineBuffer& buffer, const UndoRecord& record, bool undo, TextPosition& caret) override;

private:
    SubtreeContext context_;
};

}  // namespace pleko
