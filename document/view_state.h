#pragma once
// The document's view state in the profile: one section per document, named by its absolute path,
// holding the ViewOptions (view_options.h), the document's own switches (tab width, C comments, quote
// suppression), the document buffer's last edit and horizontal positions, the stored tree selection and
// the bookmark list.
//
// Reading checks every value and uses the default for one out of range: "cursor y" below the document
// buffer's line count and "cursor x" on a character boundary of that line (else both 0),
// "HORZ_dsp_pos" >= 0, font heights whose size lies in 4 ... 200 (else 18), an empty face gives
// "ＭＳ ゴシック", "Tab n" in 1 ... 20 (else 4), a switch is on when not 0, "top_Ln" and "chld_Ln" below
// the line count and "ord_n" >= 0 (else the first item). Without an emphasis set the C comment and
// quote switches read as off. Nothing read is ever used as an index unchecked.
//
// Writing puts the keys in a fixed order (VIEW_STATE_KEYS) inside one Profile::Batch, so the profile is
// saved once. Cost: a few dozen profile look-ups, each a hash probe plus a stat of the file.
#include <QString>
#include <array>

#include "document/selection_state.h"
#include "document/view_options.h"

namespace plat {
class Profile;
}

namespace pleko {

class Document;

// The keys the writer puts into a section, in their order ("bookmark" is written before them).
extern const std::array<const char*, 19> VIEW_STATE_KEYS;

// The profile's (top_Ln, chld_Ln, ord_n) as the selection the tree build looks for, and back.
SelectionState selectionFromProfile(int topLine, int childLine, int occurrence);
struct ProfileSelection {
    int topLine = 0;
    int childLine = -1;
    int occurrence = 0;
};
ProfileSelection profileSelectionOf(const SelectionState& state);

struct ViewStateRead {
    bool sectionFound = false;  // some key of the section was present
    int bookmarksDropped = 0;   // malformed or out-of-range bookmark groups left out
};

// ReadDocProfile, on a document whose buffer was just read and before its tree is built: fills options,
// the document's switches and tab width, the document buffer's positions, its stored selection and its
// bookmark list; the tree step count starts again at 0.
ViewStateRead readViewState(plat::Profile& profile, const QString& section, Document& doc, ViewOptions& options);

// WriteDocProfile for a document window that closes (steps after the recent list). Nothing is written
// for an empty section or a document buffer of one line or less. "bookmark" is written when the
// document buffer is at its saved undo state (marks set since then name lines of a text never saved).
// False when the profile could not be saved.
bool writeViewState(plat::Profile& profile, const QString& section, Document& doc, const ViewOptions& options);

// After a save: only "bookmark", to the saved path's section.
bool writeBookmarksAfterSave(plat::Profile& profile, const QString& savedPath, const Document& doc);

}  // namespace pleko
