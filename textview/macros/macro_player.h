#pragma once
// Replaying the step lines of a keyboard macro in a text pane, as one undo step.
//
// While it runs, replayFlag is set (the pane's host answers macroReplaying() with it, so the pane's
// commands open no undo steps of their own). Character and text lines pass the typed-input rules by
// whole characters: bytes below 0x20 other than tab and newline, DEL and lone lead bytes are dropped,
// so a damaged file cannot put anything into the text that typing could not. Characters are always
// inserted, whatever the insert flag. A command line runs its words in order and ends at an unknown
// one; a key line is read 5 bytes at a time ("%s%d%d" and the comma): an unknown key name is skipped,
// an item cut short ends the line.
#include <string>
#include <vector>

namespace pleko {

class PaneController;

// Runs steps in pane; false when the pane cannot be edited now. The steps are not kept.
bool replayMacroSteps(PaneController& pane, const std::vector<std::string>& steps, bool& replayFlag);

}  // namespace pleko
