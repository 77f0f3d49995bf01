/*
 * Reads and writes one document's view section of the profile. readViewState reads through a
 * SectionReader, which notes whether any key was present. It applies each value to the document
 * and its buffer as it goes and fills a fresh ViewOptions that replaces the caller's only at the
 * end. It needs the buffer already loaded, because line numbers and the caret are checked against
 * its text. writeViewState writes the same keys inside one Profile::Batch and then saves, and the
 * two selection functions convert between the stored (top_Ln, chld_Ln, ord_n) triple and the tree
 * selection.
 */
#include "document/view_state.h"

#include <cstdlib>

#include "document/bookmarks/bookmark_tree.h"
#include "document/document.h"
#include "platform/core/cp932.h"
#include "platform/core/profile.h"

namespace pleko {

const std::array<const char*, 19> VIEW_STATE_KEYS = {
    "Empss name", "Scale disp", "Line num disp", "Fold disp", "Rtn flg", "Tab flg", "Tab n",
    "cursor x", "cursor y", "HORZ_dsp_pos", "top_Ln", "chld_Ln", "ord_n", "引用符内強調抑止",
    "C言語強調表示", "FontHeight", "FontName", "tree_FontHeight", "tree_FontName"};

namespace {

constexpr int MIN_FONT_HEIGHT = 4;
constexpr int MAX_FONT_HEIGHT = 200;

QString key(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads one section's values, noting whether any key was present.
class SectionReader {
public:
    SectionReader(plat::Profile& profile, const QString& section) : profile_(profile), section_(section) {}

    int integer(const char* name, int def) {
        const QString k = key(name);
        // The raw string with a sentinel default is fetched first, since getInt alone cannot tell
        // a missing key from one holding the default.
        const QString raw = profile_.getString(section_, k, MISSING);
        if (raw != MISSING) found_ = true;
        return profile_.getInt(section_, k, def);
    }
    // Any nonzero stored integer reads as true; a missing key gives the default as 1 or 0.
    bool flag(const char* name, bool def) { return integer(name, def ? 1 : 0) != 0; }
    QString text(const char* name) {
        const QString value = profile_.getString(section_, key(name), MISSING);
        if (value == MISSING) return {};
        found_ = true;
        return value;
    }
    FontChoice font(const char* faceKey, const char* heightKey) {
        FontChoice f;
        f.face = text(faceKey);
        // A missing face and an empty one both fall back to the default face.
        if (f.face.isEmpty()) f.face = ViewOptions::defaultFontFace();
        // abs of INT_MIN is undefined: anything that far out is out of range anyway.
        const int h = integer(heightKey, ViewOptions::DEFAULT_FONT_HEIGHT);
        // Heights may be stored negative and the size is their absolute value; outside 4 ... 200
        // the height falls back to 18, so -12 gives 12, 3 gives 18, and -250 gives 0 and then 18.
        const int size = h < -MAX_FONT_HEIGHT || h > MAX_FONT_HEIGHT ? 0 : std::abs(h);
        f.height = size >= MIN_FONT_HEIGHT ? size : ViewOptions::DEFAULT_FONT_HEIGHT;
        f.created = false;
        return f;
    }
    bool found() const { return found_; }

private:
    // Sentinel default whose return marks a key as absent.
    static inline const QString MISSING = QStringLiteral("\x01missing\x01");
    plat::Profile& profile_;
    const QString& section_;
    bool found_ = false;
};

// The stored caret of the document buffer, or (0, 0) when it names no character boundary of its text.
TextPosition checkedCaret(const LineBuffer& buffer, int x, int y) {
    // A line outside the buffer or a negative offset gives (0, 0).
    if (y < 0 || y >= buffer.lineCount() || x < 0) return {};
    const std::string_view line = buffer.lineContent(y);
    const auto offset = static_cast<size_t>(x);
    // The offset may equal the line's length, the end of the line, but must not fall inside a
    // double-byte character: plat::charStartAt has to return it unchanged.
    if (offset > line.size() || plat::charStartAt(line, offset) != offset) return {};
    return {x, y};
}

}  // namespace

SelectionState selectionFromProfile(int topLine, int childLine, int occurrence) {
    SelectionState s;
    if (childLine >= 0) {
        s.mirror = true;
        s.itemLine = -1;
        s.mirrorTopLine = topLine;
        s.mirrorItemLine = childLine;
        s.occurrence = occurrence;
    } else {
        s.itemLine = topLine;
        s.mirrorTopLine = -1;
    }
    return s;
}

ProfileSelection profileSelectionOf(const SelectionState& state) {
    // A mirror state, or a plain one without an item line, is written in mirror form; a negative
    // child line forces occurrence 0.
    if (state.mirror || state.itemLine < 0)
        return {state.mirrorTopLine, state.mirrorItemLine, state.mirrorItemLine >= 0 ? state.occurrence : 0};
    return {state.itemLine, -1, 0};
}

ViewStateRead readViewState(plat::Profile& profile, const QString& section, Document& doc, ViewOptions& options) {
    ViewStateRead result;
    SectionReader r(profile, section);
    LineBuffer& buffer = doc.documentBuffer();
    const int lineCount = buffer.lineCount();
    ViewOptions o;

    o.emphasisSetName = r.text("Empss name");
    // Only with an emphasis set are the two switches read; otherwise they stay off whatever is
    // stored.
    if (!o.emphasisSetName.isEmpty()) {
        o.suppressEmphasisInQuotes = r.flag("引用符内強調抑止", false);
        o.cLanguageComments = r.flag("C言語強調表示", false);
    }
    // The document's switches are set first because buffer.setCLang takes its value back from the
    // document.
    doc.setSuppressInQuotes(o.suppressEmphasisInQuotes ? 1 : 0);
    doc.setCLangValue(o.cLanguageComments ? 1 : 0);
    buffer.setCLang(doc.cLang());

    result.bookmarksDropped = readBookmarkProfile(doc.outline().bookmarks, profile, section, lineCount);

    o.ruler = r.flag("Scale disp", true);
    o.lineNumbers = r.flag("Line num disp", true);
    o.foldDisplay = r.flag("Fold disp", true);
    o.newlineMarks = r.flag("Rtn flg", true);
    o.tabMarks = r.flag("Tab flg", true);
    o.tabWidth = ViewOptions::clampTabWidth(r.integer("Tab n", ViewOptions::DEFAULT_TAB_WIDTH));
    doc.setTabWidth(o.tabWidth);
    buffer.setTabWidth(o.tabWidth);

    const int x = r.integer("cursor x", 0);
    const int y = r.integer("cursor y", 0);
    o.caret = checkedCaret(buffer, x, y);
    buffer.setLastEditPosition(o.caret);
    o.horizontalPosition = std::max(r.integer("HORZ_dsp_pos", 0), 0);
    buffer.setHorizontalDisplayPosition(o.horizontalPosition);

    int top = r.integer("top_Ln", 0);
    int child = r.integer("chld_Ln", -1);
    int occurrence = r.integer("ord_n", 0);
    // One bad value resets all three, since the triple names one selection as a whole: top_Ln 5
    // and chld_Ln 900 in a 100-line buffer give (0, -1, 0).
    if (top < 0 || top >= lineCount || child >= lineCount || child < -1 || occurrence < 0) {
        top = 0;
        child = -1;
        occurrence = 0;
    }
    o.topLine = top;
    o.childLine = child;
    // A plain item never keeps an occurrence.
    o.occurrence = child >= 0 ? occurrence : 0;
    doc.setSelection(selectionFromProfile(o.topLine, o.childLine, o.occurrence));

    o.treeFont = r.font("tree_FontName", "tree_FontHeight");
    o.textFont = r.font("FontName", "FontHeight");

    options = o;
    doc.resetTreeStepCount();
    // A section holding only bookmarks still counts as found.
    result.sectionFound = r.found() || doc.outline().bookmarks.count() > 0;
    return result;
}

bool writeViewState(plat::Profile& profile, const QString& section, Document& doc, const ViewOptions& options) {
    LineBuffer& buffer = doc.documentBuffer();
    // True here means nothing needed writing, not that anything was saved.
    if (section.isEmpty() || buffer.lineCount() <= 1) return true;
    bool ok = true;
    {
        plat::Profile::Batch batch(profile);
        if (!buffer.undoRing().isModified()) ok &= writeBookmarkProfile(doc.outline().bookmarks, profile, section);
        const ProfileSelection sel = profileSelectionOf(doc.selection());
        const TextPosition caret = buffer.lastEditPosition();
        auto num = [&](const char* name, int value) { ok &= profile.writeInt(section, key(name), value); };
        auto str = [&](const char* name, const QString& value) {
            ok &= profile.writeString(section, key(name), value);
        };
        str("Empss name", options.emphasisSetName);
        num("Scale disp", options.ruler ? 1 : 0);
        num("Line num disp", options.lineNumbers ? 1 : 0);
        num("Fold disp", options.foldDisplay ? 1 : 0);
        num("Rtn flg", options.newlineMarks ? 1 : 0);
        num("Tab flg", options.tabMarks ? 1 : 0);
        // The document's tab width is clamped again, so a value outside 1 ... 20 is written as 4.
        num("Tab n", ViewOptions::clampTabWidth(doc.tabWidth()));
        num("cursor x", caret.offset);
        num("cursor y", caret.line);
        num("HORZ_dsp_pos", std::max(buffer.horizontalDisplayPosition(), 0));
        num("top_Ln", sel.topLine);
        num("chld_Ln", sel.childLine);
        num("ord_n", sel.occurrence);
        num("引用符内強調抑止", doc.suppressInQuotes() != 0 ? 1 : 0);
        num("C言語強調表示", doc.cLang() != 0 ? 1 : 0);
        // Heights are written as sizes, so a negative height goes out positive.
        num("FontHeight", std::abs(options.textFont.height));
        str("FontName", options.textFont.face);
        num("tree_FontHeight", std::abs(options.treeFont.height));
        str("tree_FontName", options.treeFont.face);
    }
    // The batch saved once at its end; a failed save keeps the writes, and this says whether they are out.
    return profile.save() && ok;
}

bool writeBookmarksAfterSave(plat::Profile& profile, const QString& savedPath, const Document& doc) {
    // No saved path leaves nothing to write, which counts as success.
    if (savedPath.isEmpty()) return true;
    return writeBookmarkProfile(doc.outline().bookmarks, profile, savedPath);
}

}  // namespace pleko
