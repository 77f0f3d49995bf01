// The document's view state in the profile: defaults for a document never opened, a write read back,
// the key order, values out of range or not numbers, when "bookmark" is written, an unwritable profile.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "document/bookmarks/bookmark_list.h"
#include "document/view_state.h"
#include "document_fixture.h"
#include "platform/core/profile.h"
#include "storage/undo_record.h"

namespace pleko {
namespace {

// The profile section the tests read and write. Its path contains "notes", which is how
// sectionKeys picks the section's lines out of the profile dump.
const QString SECTION = QStringLiteral("/home/u/notes [1].plk");

// Each test starts from the nine-line text loaded in SetUp and opens its own plat::Profile on
// profilePath. The tests rely on what one Profile writes being visible to the next one opened on
// the same file.
class ViewStateTest : public testing::DocumentTest {
protected:
    void SetUp() override {
        // Line 2 holds a double-byte character ("あ" = 0x82 0xA0) after one ASCII byte.
        load({"Title", "body", "x\x82\xA0y", "\t", "Second", "more", "1\t", "Child", ""});
    }
    QString profilePath() const { return services.home() + QStringLiteral("/Pleko.ini"); }
    // A short-lived Profile per key, so several keys can be seeded one after another before read
    // opens yet another.
    void seed(const char* keyUtf8, const QString& value) {
        plat::Profile p(profilePath());
        p.writeString(SECTION, QString::fromUtf8(keyUtf8), value);
    }
    // readViewState fills options and also sets values on doc itself (tab width, caret, selection,
    // bookmarks), so checks look at both.
    ViewStateRead read(ViewOptions& options) {
        plat::Profile p(profilePath());
        return readViewState(p, SECTION, doc, options);
    }
    // The keys of SECTION in file order.
    std::vector<std::string> sectionKeys() {
        plat::Profile p(profilePath());
        std::vector<std::string> keys;
        const std::string dump = p.dump();
        size_t at = 0;
        while (at < dump.size()) {
            const size_t end = dump.find('\n', at);
            const std::string line = dump.substr(at, end - at);
            at = end == std::string::npos ? dump.size() : end + 1;
            // Each dumped line is read as tab-separated fields with the key in the second one. For
            // "S\tk\tv", t1 = 1 and t2 = 3, so the key is the single character at 2.
            const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
            if (line.find("notes") == std::string::npos) continue;
            keys.push_back(line.substr(t1 + 1, t2 - t1 - 1));
        }
        return keys;
    }
};

// options are preset away from the defaults (ruler off, tab 8) to show that a read with no section
// overwrites them rather than leaving them as they were.
TEST_F(ViewStateTest, ADocumentNeverOpenedGetsTheDefaults) {
    ViewOptions options;
    options.ruler = false;
    options.tabWidth = 8;
    const ViewStateRead r = read(options);
    EXPECT_FALSE(r.sectionFound);
    // With the ruler shown, topMargin is 14. The "a switch is on when not 0" row turns the ruler
    // off and gets 4.
    EXPECT_TRUE(options.ruler && options.lineNumbers && options.foldDisplay && options.newlineMarks && options.tabMarks);
    EXPECT_EQ(options.tabWidth, 4);
    EXPECT_EQ(doc.tabWidth(), 4);
    EXPECT_EQ(options.textFont.face, ViewOptions::defaultFontFace());
    EXPECT_EQ(options.textFont.height, 18);
    EXPECT_EQ(options.treeFont.height, 18);  // the profile's default, not a new document's 16
    EXPECT_FALSE(options.textFont.created);
    EXPECT_EQ(options.topMargin(), 14);
    EXPECT_EQ(doc.selection(), selectionFromProfile(0, -1, 0));
}

TEST_F(ViewStateTest, WhatIsWrittenIsReadBackInKeyOrder) {
    ViewOptions written;
    written.emphasisSetName = QStringLiteral(u"強調1");
    written.cLanguageComments = true;
    written.lineNumbers = false;
    written.tabMarks = false;
    written.textFont = {QStringLiteral("IPAGothic"), 24, true};
    written.treeFont = {QStringLiteral("Mono"), 12, true};
    doc.setCLangValue(1);
    doc.setSuppressInQuotes(0);
    doc.setTabWidth(8);
    doc.documentBuffer().setLastEditPosition({3, 2});
    doc.documentBuffer().setHorizontalDisplayPosition(5);
    doc.setSelection(selectionFromProfile(7, -1, 0));
    // fromString checks the groups against the line count, so "7,8,8,0,-1," must name lines inside
    // the nine-line text.
    doc.outline().bookmarks.fromString("7,8,8,0,-1,", doc.documentBuffer().lineCount());
    {
        plat::Profile p(profilePath());
        ASSERT_TRUE(writeViewState(p, SECTION, doc, written));
    }
    // "bookmark" comes first, then every key of VIEW_STATE_KEYS in that array's order.
    std::vector<std::string> expected{"bookmark"};
    for (const char* k : VIEW_STATE_KEYS) expected.push_back(k);
    EXPECT_EQ(sectionKeys(), expected);

    // A separate Document with the same text, so each value read back must come from the profile
    // and not from state left in doc.
    Document other;
    other.documentBuffer().readBytes(testing::joinLines({"Title", "body", "x\x82\xA0y", "\t", "Second", "more", "1\t", "Child", ""}));
    ViewOptions back;
    plat::Profile p(profilePath());
    readViewState(p, SECTION, other, back);
    EXPECT_EQ(back.emphasisSetName, written.emphasisSetName);
    EXPECT_TRUE(back.cLanguageComments);
    // The C-language value read from the profile is applied to the document and passed on to its
    // buffer as well.
    EXPECT_EQ(other.cLang(), 1);
    EXPECT_EQ(other.documentBuffer().cLang(), 1);
    EXPECT_FALSE(back.lineNumbers);
    EXPECT_FALSE(back.tabMarks);
    EXPECT_TRUE(back.ruler);
    EXPECT_EQ(back.tabWidth, 8);
    EXPECT_EQ(other.tabWidth(), 8);
    EXPECT_EQ(other.documentBuffer().lastEditPosition(), (TextPosition{3, 2}));
    EXPECT_EQ(other.documentBuffer().horizontalDisplayPosition(), 5);
    EXPECT_EQ(other.selection(), doc.selection());
    EXPECT_EQ(back.textFont.face, QStringLiteral("IPAGothic"));
    EXPECT_EQ(back.textFont.height, 24);
    EXPECT_EQ(back.treeFont.face, QStringLiteral("Mono"));
    EXPECT_EQ(back.treeFont.height, 12);
    EXPECT_EQ(other.outline().bookmarks.toString(), "7,8,8,0,-1,");
}

// A child line other than -1 makes the selection a mirror one, and all three values come back.
// Without a child line, the occurrence 3 is not kept and reads back as 0.
TEST_F(ViewStateTest, AnItemBelowALinkItemKeepsItsThreeLines) {
    const SelectionState mirror = selectionFromProfile(4, 7, 2);
    EXPECT_TRUE(mirror.mirror);
    const ProfileSelection back = profileSelectionOf(mirror);
    EXPECT_EQ(back.topLine, 4);
    EXPECT_EQ(back.childLine, 7);
    EXPECT_EQ(back.occurrence, 2);
    const ProfileSelection plain = profileSelectionOf(selectionFromProfile(4, -1, 3));
    EXPECT_EQ(plain.childLine, -1);
    EXPECT_EQ(plain.occurrence, 0);
}

// Each row seeds only its own keys into an emptied profile and checks one predicate. FontHeight
// fixes the accepted values by example: -5 becomes 5, while 0, -3, 100000 and the lowest int all
// fall back to 18. Tab n keeps 20, but 0 and 25 give 4.
TEST_F(ViewStateTest, ValuesOutOfRangeGiveTheDefaults) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, QString>> seeded;
        std::function<bool(const ViewOptions&, const Document&)> holds;
    };
    auto caret = [](const Document& d) { return d.documentBuffer().lastEditPosition(); };
    // Of the cursor rows, only {3, 2}, right after the double-byte character, is kept. A line past
    // the end, a negative line, an offset past the line and an offset on a trail byte all reset
    // the caret to {0, 0}.
    const std::vector<Row> rows = {
        {"cursor y past the end",
         {{"cursor x", "0"}, {"cursor y", "2147483647"}},
         [&](const ViewOptions&, const Document& d) { return caret(d) == TextPosition{0, 0}; }},
        {"cursor x on a trail byte",
         {{"cursor x", "2"}, {"cursor y", "2"}},
         [&](const ViewOptions&, const Document& d) { return caret(d) == TextPosition{0, 0}; }},
        {"cursor x past the line",
         {{"cursor x", "9"}, {"cursor y", "1"}},
         [&](const ViewOptions&, const Document& d) { return caret(d) == TextPosition{0, 0}; }},
        {"cursor after the double-byte character",
         {{"cursor x", "3"}, {"cursor y", "2"}},
         [&](const ViewOptions&, const Document& d) { return caret(d) == TextPosition{3, 2}; }},
        {"negative cursor y",
         {{"cursor x", "1"}, {"cursor y", "-1"}},
         [&](const ViewOptions&, const Document& d) { return caret(d) == TextPosition{0, 0}; }},
        {"HORZ_dsp_pos negative",
         {{"HORZ_dsp_pos", "-7"}},
         [](const ViewOptions&, const Document& d) { return d.documentBuffer().horizontalDisplayPosition() == 0; }},
        {"FontHeight 0", {{"FontHeight", "0"}}, [](const ViewOptions& o, const Document&) { return o.textFont.height == 18; }},
        {"FontHeight -5", {{"FontHeight", "-5"}}, [](const ViewOptions& o, const Document&) { return o.textFont.height == 5; }},
        {"FontHeight -3", {{"FontHeight", "-3"}}, [](const ViewOptions& o, const Document&) { return o.textFont.height == 18; }},
        {"FontHeight 100000",
         {{"FontHeight", "100000"}},
         [](const ViewOptions& o, const Document&) { return o.textFont.height == 18; }},
        {"FontHeight -2147483648",
         {{"FontHeight", "-2147483648"}},
         [](const ViewOptions& o, const Document&) { return o.textFont.height == 18; }},
        {"tree_FontHeight not a number",
         {{"tree_FontHeight", "abc"}},
         [](const ViewOptions& o, const Document&) { return o.treeFont.height == 18; }},
        {"empty FontName",
         {{"FontName", ""}},
         [](const ViewOptions& o, const Document&) { return o.textFont.face == ViewOptions::defaultFontFace(); }},
        {"Tab n 0", {{"Tab n", "0"}}, [](const ViewOptions& o, const Document& d) { return o.tabWidth == 4 && d.tabWidth() == 4; }},
        {"Tab n 25", {{"Tab n", "25"}}, [](const ViewOptions& o, const Document& d) { return o.tabWidth == 4 && d.tabWidth() == 4; }},
        {"Tab n 20", {{"Tab n", "20"}}, [](const ViewOptions& o, const Document&) { return o.tabWidth == 20; }},
        {"a switch is on when not 0",
         {{"Line num disp", "2"}, {"Scale disp", "0"}},
         [](const ViewOptions& o, const Document&) { return o.lineNumbers && !o.ruler && o.topMargin() == 4; }},
        {"C comments without an emphasis set",
         {{"Empss name", ""}, {"C言語強調表示", "1"}, {"引用符内強調抑止", "1"}},
         [](const ViewOptions& o, const Document& d) {
             // With an empty emphasis set name, both C-comment flags read as off and the
             // document's C-language value stays 0, even though both keys are seeded as 1.
             return !o.cLanguageComments && !o.suppressEmphasisInQuotes && d.cLang() == 0;
         }},
        {"top_Ln past the end",
         {{"top_Ln", "400"}, {"chld_Ln", "7"}, {"ord_n", "1"}},
         [](const ViewOptions&, const Document& d) { return d.selection() == selectionFromProfile(0, -1, 0); }},
        {"ord_n negative",
         {{"top_Ln", "4"}, {"chld_Ln", "7"}, {"ord_n", "-1"}},
         [](const ViewOptions&, const Document& d) { return d.selection() == selectionFromProfile(0, -1, 0); }},
    };
    for (const Row& row : rows) {
        // Removing the file makes each row independent of the keys seeded by the rows before it.
        QFile::remove(profilePath());
        for (const auto& [k, v] : row.seeded) seed(k, v);
        ViewOptions options;
        read(options);
        EXPECT_TRUE(row.holds(options, doc)) << row.name;
    }
}

TEST_F(ViewStateTest, AMalformedBookmarkIsLeftOut) {
    // The leading group is the one that round-trips in the key-order test. The rest of the string,
    // holding the non-number "x" and 400, is dropped and counted in bookmarksDropped.
    seed("bookmark", QStringLiteral("7,8,8,0,-1,1,x,400,1,1,0,-1,"));
    ViewOptions options;
    const ViewStateRead r = read(options);
    EXPECT_TRUE(r.sectionFound);
    EXPECT_GE(r.bookmarksDropped, 1);
    EXPECT_EQ(doc.outline().bookmarks.toString(), "7,8,8,0,-1,");
}

TEST_F(ViewStateTest, NothingIsWrittenForAnEmptyDocumentOrNoPath) {
    ViewOptions options;
    {
        plat::Profile p(profilePath());
        // An empty section name still returns true, but nothing is written, so the file is never
        // created.
        EXPECT_TRUE(writeViewState(p, QString(), doc, options));
    }
    EXPECT_FALSE(QFile::exists(profilePath()));
    // A document read from the single line "only" is also written as nothing: the call succeeds
    // and no file exists afterwards.
    Document empty;
    empty.documentBuffer().readBytes("only");
    {
        plat::Profile p(profilePath());
        EXPECT_TRUE(writeViewState(p, SECTION, empty, options));
    }
    EXPECT_FALSE(QFile::exists(profilePath()));
}

// Bookmarks set after the last save name lines of a text that was never saved: they are not kept.
TEST_F(ViewStateTest, BookmarkIsWrittenOnlyAtTheSavedState) {
    seed("bookmark", QStringLiteral("4,5,5,0,-1,"));
    doc.outline().bookmarks.fromString("7,8,8,0,-1,", doc.documentBuffer().lineCount());
    // An undoable insert moves the buffer away from its saved state. From then on the write keeps
    // the bookmark already in the profile while other keys such as "Tab n" are still written.
    doc.documentBuffer().insertText(0, 1, "changed ", UNDO_INSERT);
    ViewOptions options;
    {
        plat::Profile p(profilePath());
        ASSERT_TRUE(writeViewState(p, SECTION, doc, options));
        EXPECT_EQ(p.getString(SECTION, QStringLiteral("bookmark")), QStringLiteral("4,5,5,0,-1,"));
        EXPECT_EQ(p.getInt(SECTION, QStringLiteral("Tab n"), 0), 4);
    }
    // Back at a saved state, the document's own bookmarks replace the seeded ones.
    doc.documentBuffer().undoRing().markSaved();
    plat::Profile p(profilePath());
    ASSERT_TRUE(writeViewState(p, SECTION, doc, options));
    EXPECT_EQ(p.getString(SECTION, QStringLiteral("bookmark")), QStringLiteral("7,8,8,0,-1,"));
    // After a save under another path, the bookmarks are written into that path's section.
    ASSERT_TRUE(writeBookmarksAfterSave(p, QStringLiteral("/saved/as.plk"), doc));
    EXPECT_EQ(p.getString(QStringLiteral("/saved/as.plk"), QStringLiteral("bookmark")), QStringLiteral("7,8,8,0,-1,"));
}

TEST_F(ViewStateTest, AnUnwritableProfileSaysSo) {
    // A plain file named "file" stands where the profile's directory would have to be, so the
    // profile cannot be written and writeViewState returns false.
    QFile blocker(services.home() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    plat::Profile p(services.home() + QStringLiteral("/file/Pleko.ini"));
    ViewOptions options;
    EXPECT_FALSE(writeViewState(p, SECTION, doc, options));
}

}  // namespace
}  // namespace pleko
