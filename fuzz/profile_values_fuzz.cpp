// The values read from "Pleko.ini", on any file text: the settings come out within their ranges, each
// "custom %d" colour is the stored one when it reads and the default otherwise, and what the close
// writes reads back as it was held; a document's "bookmark" string gives only well-formed groups,
// which write and read back unchanged, and whose marks land in the edit buffer only inside its text; the
// document's view state comes out in range and what its close writes reads back the same.
// Input: bytes 0 and 1 = the document's line count - 1 (little-endian); the rest is the file text. The
// document's section is "/d/a.plk".
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/bookmarks/bookmark_tree.h"
#include "document/document.h"
#include "document/view_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/profile.h"
#include "shell/app_settings.h"
#include "shell/colour_setting.h"
#include "storage/line_buffer.h"

namespace {

using fuzzing::check;
using namespace pleko;

// Passed to readAppSettings; the window checks below bound every read value by this size.
constexpr ScreenSize SCREEN{1280, 1024};

void checkSettings(plat::Profile& profile, const AppSettings& s) {
    check(s.window.x >= 0 && s.window.x <= SCREEN.width && s.window.y >= 0 && s.window.y <= SCREEN.height,
          "the window starts on the screen");
    // Holds for any file text, so readAppSettings has to clamp the size it reads into 500 up to
    // the screen size.
    check(s.window.width >= 500 && s.window.width <= SCREEN.width && s.window.height >= 500 &&
              s.window.height <= SCREEN.height,
          "the window fits the screen");
    check(s.treeWidth >= 0 && s.treeHeight >= 0, "pane sizes are not negative");
    check(s.resumeCount >= 0 && s.resumeCount <= MAX_RESUME_COUNT, "resume count in range");
    // Whatever the file holds, tabPos comes out at -1 or above and regex comes out false.
    check(s.tabPos >= -1 && !s.search.regex, "tab and regular expressions as read");
    const int treeType = readTreeType(profile);
    check(treeType >= 0 && treeType < TREE_TYPE_COUNT, "tree type in range");
    // There are CUSTOM_COLOUR_COUNT + 1 passes. Passes 0 to count-1 check "custom 1" onward
    // against custom[i]; the last pass checks "custom default" against ruleDefault.
    for (int i = 0; i <= CUSTOM_COLOUR_COUNT; ++i) {
        const QString key = i < CUSTOM_COLOUR_COUNT ? QStringLiteral("custom %1").arg(i + 1) : QStringLiteral("custom default");
        const uint32_t held = i < CUSTOM_COLOUR_COUNT ? s.colours.custom[static_cast<size_t>(i)] : s.colours.ruleDefault;
        const uint32_t def = i < CUSTOM_COLOUR_COUNT ? DEFAULT_CUSTOM_COLOUR : DEFAULT_RULE_COLOUR;
        // The raw string is parsed here independently, so the check sees what the file holds, not
        // what readAppSettings chose.
        const std::optional<uint32_t> stored = parseColourSetting(profile.getString(QStringLiteral("Setting"), key).toStdString());
        // A missing or unparseable string must give the default.
        check(held == stored.value_or(def), "a colour is the stored one when it reads, else the default");
        check(held <= 0xFFFFFF, "a colour is three bytes");
        // formatColourSetting's output must parse back to the same value, so a colour written at
        // close reads back unchanged.
        check(parseColourSetting(formatColourSetting(held)) == held, "a colour writes in a form that reads the same");
    }
}

void checkBookmarks(plat::Profile& profile, int lineCount) {
    const QString section = QStringLiteral("/d/a.plk");
    BookmarkList list;
    // readBookmarkProfile reports how many stored groups it refused; the checks below hold for the
    // groups it kept.
    const int dropped = readBookmarkProfile(list, profile, section, lineCount);
    check(dropped >= 0, "dropped groups are counted");
    for (const BookmarkGroup& g : list.groups()) {
        check(g.itemLine >= 0 && g.itemLine < lineCount && g.first >= 0 && g.first <= g.last && g.last < lineCount,
              "group lines inside the document");
        for (int p : g.path) check(p >= 0 && p < lineCount, "path lines inside the document");
        check(g.occurrence >= 0 && !g.marks.empty(), "an occurrence and at least one mark");
        check(std::is_sorted(g.marks.begin(), g.marks.end()) &&
                  std::adjacent_find(g.marks.begin(), g.marks.end()) == g.marks.end(),
              "marks ascending without duplicates");
        // A mark may reach last - first + 1, one past the item's line span.
        check(g.marks.front() >= 0 && g.marks.back() <= g.last - g.first + 1, "marks inside the item's text");
    }
    BookmarkList again;
    // fromString returns the number of groups dropped, so 0 means every written group was accepted
    // again.
    check(again.fromString(list.toString(), lineCount) == 0 && again.groups() == list.groups(),
          "the groups write and read back unchanged");

    // The first groups' marks into an edit buffer holding their item's text, and back.
    for (int i = 0; i < std::min(list.count(), 4); ++i) {
        // The group is taken by value because storeEditBufferMarks below changes the list, and the
        // checks after that still need the original marks.
        const BookmarkGroup group = list.group(i);
        // The group is made pending before loadEditBufferMarks, so the marks loaded are this
        // group's.
        list.setPending(group);
        LineBuffer edit;
        // Capped at 2000 lines; marks at or past the buffer's line count are left out of inside
        // below.
        const int textLines = std::min(group.last - group.first + 1, 2000);
        edit.readBytes(std::string(static_cast<size_t>(textLines), '\n'));
        const int set = loadEditBufferMarks(list, edit);
        const auto inside = std::count_if(group.marks.begin(), group.marks.end(),
                                          [&](int k) { return k < edit.lineCount(); });
        // The marks set must be exactly those below edit.lineCount(), with none added or lost.
        check(set == inside && edit.markCount() == set, "exactly the marks inside the text are set");
        for (int m = 0; m < edit.markCount(); ++m) check(edit.markAt(m) < edit.lineCount(), "a mark on a line");
        storeEditBufferMarks(list, edit);
        const int at = list.find(group);
        // If no mark is set, the group must leave the list; otherwise it must be found with
        // exactly set marks.
        check(set == 0 ? at < 0 : (at >= 0 && static_cast<int>(list.group(at).marks.size()) == set),
              "storing the marks back keeps what was set");
    }
}

void checkFont(const FontChoice& f) {
    check(f.height >= 4 && f.height <= 200 && !f.face.isEmpty(), "a font height in range and a face");
}

void checkViewState(plat::Profile& profile, int lineCount) {
    const QString section = QStringLiteral("/d/a.plk");
    Document doc;
    // Lines of "a" + a double-byte character, so a caret inside it is refused.
    std::string text;
    // Each line is three bytes: "a" at offset 0, the pair at 1 and 2, and the end at 3. Offset 2
    // splits the pair, so 0, 1 and 3 are the only boundaries. The last line has no newline, so
    // there are lineCount lines.
    for (int i = 0; i < lineCount; ++i) text += i + 1 < lineCount ? "a\x82\xA0\n" : "a\x82\xA0";
    doc.documentBuffer().readBytes(text);
    // The buffer counts as saved before the view state is applied to it.
    doc.documentBuffer().undoRing().markSaved();
    ViewOptions options;
    readViewState(profile, section, doc, options);
    const LineBuffer& buffer = doc.documentBuffer();
    // readViewState places the caret; it is read back here as the last edit position.
    const TextPosition caret = buffer.lastEditPosition();
    check(caret.line >= 0 && caret.line < buffer.lineCount() && (caret.offset == 0 || caret.offset == 1 || caret.offset == 3),
          "the caret on a character boundary of a line");
    check(buffer.horizontalDisplayPosition() >= 0, "the horizontal position is not negative");
    check(options.tabWidth >= 1 && options.tabWidth <= 20 && doc.tabWidth() == options.tabWidth, "tab width in range");
    checkFont(options.textFont);
    checkFont(options.treeFont);
    const ProfileSelection sel = profileSelectionOf(doc.selection());
    check(sel.topLine >= 0 && sel.topLine < lineCount && sel.childLine >= -1 && sel.childLine < lineCount &&
              sel.occurrence >= 0,
          "the stored selection inside the document");
    // Only documents of two or more lines go on to the write and read-back.
    if (lineCount < 2) return;
    check(writeViewState(profile, section, doc, options), "the view state is written");
    Document again;
    again.documentBuffer().readBytes(text);
    ViewOptions back;
    // A second document with the same text reads the state just written, so every field compared
    // below went through the profile.
    readViewState(profile, section, again, back);
    check(back.tabWidth == options.tabWidth && back.ruler == options.ruler && back.lineNumbers == options.lineNumbers &&
              back.textFont.height == options.textFont.height &&
              back.treeFont.height == options.treeFont.height && again.selection() == doc.selection() &&
              again.documentBuffer().lastEditPosition() == caret,
          "the view state reads back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The line count runs from 1 to 65536. Example: bytes 0x01 0x02 give 1 + (0x01 | 0x200) = 514.
    const int lineCount = 1 + (data[0] | data[1] << 8);
    const QString path = fuzzing::workPath(QStringLiteral("Pleko.ini"));
    fuzzing::putFile(path, std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    fuzzing::NoSync noSync;
    // Lasts until this function returns, so every profile write below goes through noSync.
    plat::ScopedFileSystemOps quick(noSync);

    plat::Profile profile(path);
    // Read once and kept: the close settings below are written from this copy and compared against
    // it.
    const AppSettings read = readAppSettings(profile, SCREEN);
    checkSettings(profile, read);
    checkBookmarks(profile, lineCount);
    // The view state is written into the same profile before the close settings, so the close
    // write must hold up next to document sections.
    checkViewState(profile, lineCount);

    // What the close writes reads back as it was held, whatever else the file holds.
    check(writeCloseSettings(profile, read), "the close settings are written");
    // A second Profile on the same path reads what writeCloseSettings left there, not the first
    // profile's copy in memory.
    plat::Profile fresh(path);
    const AppSettings back = readAppSettings(fresh, SCREEN);
    check(back.window == read.window && back.treeWidth == read.treeWidth && back.treeHeight == read.treeHeight &&
              back.backup == read.backup && back.historyBackup == read.historyBackup &&
              back.search == read.search && back.tabPos == read.tabPos && back.colours == read.colours,
          "the close settings read back as written");
    return 0;
}
