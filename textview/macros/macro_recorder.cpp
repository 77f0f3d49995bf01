// MacroRecorder: recorded units, their undo positions and the step lines they make.
#include "textview/macros/macro_recorder.h"

#include "platform/core/cp932.h"

namespace pleko {

// A command changes text unless it is "COPY". A key changes text only when it is Backspace or
// Delete: "dl10" gives true and "hm00" false.
bool MacroRecorder::Unit::changesText() const {
    switch (kind) {
    case StepKind::Character:
    case StepKind::Text: return true;
    case StepKind::Command: return bytes != "COPY";
    case StepKind::Key: {
        const int vk = macroKeyOfName(std::string_view(bytes).substr(0, 2));
        return vk == macroKeyOfName("bk") || vk == macroKeyOfName("dl");
    }
    }
    return false;
}

void MacroRecorder::start(int64_t undoPosition) {
    units_.clear();
    live_ = 0;
    // startPosition_ is the floor that allowsStep uses to refuse undo.
    startPosition_ = undoPosition;
    recording_ = true;
}

std::vector<std::string> MacroRecorder::stop(int64_t undoPosition) {
    if (!recording_) return {};
    // Pending units get their position first, so units undone before the stop are left out of the
    // lines.
    follow(undoPosition);
    recording_ = false;
    std::vector<std::string> lines = liveLines();
    units_.clear();
    live_ = 0;
    return lines;
}

void MacroRecorder::abandon() {
    recording_ = false;
    units_.clear();
    live_ = 0;
}

void MacroRecorder::follow(int64_t undoPosition) {
    for (size_t i = 0; i < live_; ++i)
        if (units_[i].undoAfter < 0) units_[i].undoAfter = undoPosition;
    // The first text-changing unit above the position starts what is undone; the rest is live.
    live_ = units_.size();
    for (size_t i = 0; i < units_.size(); ++i) {
        if (units_[i].undoAfter > undoPosition && units_[i].changesText()) {
            live_ = i;
            break;
        }
    }
}

void MacroRecorder::add(StepKind kind, std::string bytes, int64_t undoPosition) {
    if (!recording_) return;
    follow(undoPosition);
    // Undone units are dropped here, so nothing that could have been redone survives a new unit.
    units_.resize(live_);
    // undoAfter stays -1 until the next call that passes a position.
    units_.push_back(Unit{kind, std::move(bytes)});
    live_ = units_.size();
}

void MacroRecorder::recordKey(int vk, bool shift, bool ctrl, int64_t undoPosition) {
    std::string item = macroKeyItem(vk, shift, ctrl);
    if (!item.empty()) add(StepKind::Key, std::move(item), undoPosition);
}

void MacroRecorder::recordText(std::string_view cp932, int64_t undoPosition) {
    if (cp932.empty()) return;
    // One character, for example a double-byte character of 2 bytes, makes a character unit; "ab"
    // makes a text unit.
    const bool oneCharacter = static_cast<size_t>(plat::charLength(cp932, 0)) == cp932.size();
    add(oneCharacter ? StepKind::Character : StepKind::Text, std::string(cp932), undoPosition);
}

void MacroRecorder::recordCommand(std::string_view word, int64_t undoPosition) {
    // Words outside the five macro words are not recorded.
    if (isMacroCommandWord(word)) add(StepKind::Command, std::string(word), undoPosition);
}

bool MacroRecorder::allowsStep(bool redo, int64_t undoPosition) {
    if (!recording_) return true;
    follow(undoPosition);
    // Redo is always allowed. With a start of 10, an undo at position 10 is refused and one at 11
    // is allowed.
    return redo || undoPosition > startPosition_;
}

std::vector<std::string> MacroRecorder::stepLines(int64_t undoPosition) {
    follow(undoPosition);
    return liveLines();
}

std::vector<std::string> MacroRecorder::liveLines() const {
    std::vector<std::string> lines;
    std::string current;
    StepKind currentKind = StepKind::Key;
    for (size_t i = 0; i < live_; ++i) {
        const Unit& u = units_[i];
        // Text units never join, and the other kinds join only a run of their own kind. 'a', 'b',
        // "hm00", "ed10" and COPY give "'ab", "hm00,ed10" and "+COPY".
        const bool joins = !current.empty() && currentKind == u.kind && u.kind != StepKind::Text;
        if (!joins && !current.empty()) lines.push_back(std::move(current));
        if (!joins) current.clear();
        switch (u.kind) {
        case StepKind::Character:
            // Only the first character of a run gets the ' marker; later characters are appended
            // bare.
            if (current.empty()) current = "'";
            break;
        // A text unit always starts a fresh line, because the line before it was already pushed.
        case StepKind::Text: current = "\""; break;
        case StepKind::Command: current += current.empty() ? "+" : ","; break;
        case StepKind::Key:
            if (!current.empty()) current += ',';
            break;
        }
        current += u.bytes;
        currentKind = u.kind;
    }
    // The last run is still in current after the loop, so it is pushed here.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace pleko
