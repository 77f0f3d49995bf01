#pragma once
// The step lines of a keyboard macro and their file form.
//
// A step line is one string of code page 932 bytes; its first byte gives its kind:
//   '   character line: the typed bytes in order (a double-byte character as its two bytes, Enter as 10)
//   "   text line: a text inserted in one piece
//   +   command line: words joined by ",": "CUT", "COPY", "PASTE", "INDENT_P", "INDENT_M"
//   any other byte: key line, items joined by ","; an item is a 2-byte key name and the Shift and Ctrl
//       digits ("%s%d%d"), so every item is 4 bytes
// Key names: "bk" Backspace, "dl" Delete, "pu" PageUp, "pd" PageDown, "hm" Home, "ed" End and the
// arrows "←" "→" "↑" "↓" (double-byte characters 81A9 81A8 81AA 81AB).
//
// In a macro file a character line holding byte 10 is split at each 10 into file lines that each start
// with '; a 10 at its very end leaves a last file line of ' alone. Reading joins runs of ' lines again.
#include <string>
#include <string_view>
#include <vector>

namespace pleko {

enum class StepKind { Character, Text, Command, Key };

StepKind stepKindOf(std::string_view line);

// The 2-byte name of a virtual key, or an empty view for keys a macro does not record.
std::string_view macroKeyName(int vk);
// The virtual key of a 2-byte key name, or 0 for an unknown name.
int macroKeyOfName(std::string_view name);
// "%s%d%d": the key's name and the Shift and Ctrl digits; empty for a key without a name.
std::string macroKeyItem(int vk, bool shift, bool ctrl);

// Whether a command word is one a macro records and replays.
bool isMacroCommandWord(std::string_view word);

// The file lines of a macro: its name, then the step lines with character lines split at byte 10.
std::vector<std::string> macroFileLines(std::string_view name, const std::vector<std::string>& steps);
// The step lines of file lines that follow the name (empty lines already skipped or not): runs of '
// lines joined with byte 10; a run that is ' alone stands for a lone Enter.
std::vector<std::string> stepLinesOfFile(const std::vector<std::string>& fileLines);

}  // namespace pleko
