/*
 * Exercises how the shell reads and writes the [Setting] section of the per-user settings file
 * through plat::Profile. readAppSettings takes a key only when its value lies in range; otherwise
 * it uses the default and adds one SettingIssue holding the key and the raw value.
 * writeCloseSettings, writeExitSettings and writeTreeType store values back. The fixture helpers
 * write raw file text, read it through a fresh Profile against a fixed screen size, and fetch the
 * file's bytes to check exact output. Other tests cover binary and very large files, keys written
 * meanwhile by another Profile, and failed saves that must leave the old file.
 */
#include "shell/app_settings.h"

#include <QFile>
#include <random>
#include <gtest/gtest.h>

#include "platform/core/profile.h"
#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/test_services.h"
#include "shell/settings_file.h"

namespace pleko {

// Lets gtest print a SettingIssue as key=value when a comparison of issues fails.
void PrintTo(const SettingIssue& i, std::ostream* os) { *os << i.key.toStdString() << "=" << i.value.toStdString(); }

namespace {

// Window defaults and limits follow this size: with no file the placement is {100, 80, 800, 640},
// a tenth of each side for the position and four fifths for the size.
constexpr ScreenSize SCREEN{1000, 800};

class AppSettingsTest : public plat::testing::ServicesFixture {
protected:
    // The user folder is made first so the write has somewhere to go; an ASSERT failure here
    // returns only from put, and the calling test carries on.
    void put(const std::string& text) {
        ASSERT_TRUE(plat::ensureUserDir());
        ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), text));
    }
    // The read's result is ignored, so a missing file gives an empty string.
    std::string file() {
        std::string out;
        plat::readWholeFile(settingsFilePath(), out);
        return out;
    }
    AppSettings read(std::vector<SettingIssue>* issues = nullptr) {
        plat::Profile p(settingsFilePath());
        return readAppSettings(p, SCREEN, issues);
    }
};

TEST_F(AppSettingsTest, NoFileGivesTheDefaults) {
    std::vector<SettingIssue> issues;
    AppSettings s = read(&issues);
    EXPECT_EQ(s.window, (WindowPlacement{100, 80, 800, 640}));
    EXPECT_EQ(s.treeWidth, 100);
    EXPECT_EQ(s.treeHeight, 200);
    EXPECT_EQ(s.search, (SearchOptions{true, true, false, true}));
    EXPECT_FALSE(s.backup);
    EXPECT_FALSE(s.historyBackup);
    EXPECT_FALSE(s.resume);
    EXPECT_FALSE(s.accessibility);
    EXPECT_TRUE(s.recovery);
    EXPECT_EQ(s.resumeCount, 0);
    EXPECT_EQ(s.tabPos, -1);
    EXPECT_EQ(s.colours.custom[0], colourFromRgb(255, 255, 255));
    EXPECT_EQ(s.colours.ruleDefault, colourFromRgb(255, 0, 0));
    EXPECT_TRUE(issues.empty());
    EXPECT_FALSE(QFile::exists(settingsFilePath())) << "reading created the settings file";
}

// Each value sits on its limit: Pos x is 0, Pos y and Pos wy equal the screen height 800, Pos wx
// is the minimum 500, TreeWidth is 0 and FileRsmN is 30, and all are taken. Zero-padded colour
// fields read as decimal, so 010 gives 10.
TEST_F(AppSettingsTest, ValuesInRangeAreTakenAsWritten) {
    put("[Setting]\r\nPos x=0\r\nPos y=800\r\nPos wx=500\r\nPos wy=800\r\nBackUp=1\r\nHBackUp=1\r\n"
        "TreeWidth=0\r\nTreeHeight=350\r\nsearch tango=0\r\nsearch LS=0\r\nsearch LnkSkip=0\r\n"
        "Accessibility=1\r\nFileRsm=1\r\nFileRsmN=30\r\nTab pos=2\r\ncustom 3=010,020,030\r\n"
        "custom default=1,2,3\r\nRecovery=0\r\n");
    std::vector<SettingIssue> issues;
    AppSettings s = read(&issues);
    EXPECT_EQ(s.window, (WindowPlacement{0, 800, 500, 800}));
    EXPECT_TRUE(s.backup);
    EXPECT_TRUE(s.historyBackup);
    EXPECT_EQ(s.treeWidth, 0);
    EXPECT_EQ(s.treeHeight, 350);
    EXPECT_EQ(s.search, (SearchOptions{false, false, false, false}));
    EXPECT_TRUE(s.accessibility);
    EXPECT_FALSE(s.recovery);
    EXPECT_TRUE(s.resume);
    EXPECT_EQ(s.resumeCount, 30);
    EXPECT_EQ(s.tabPos, 2);
    // Keys count from 1 and the array from 0, so custom 3 lands in custom[2], and custom 4, which
    // the file does not set, keeps DEFAULT_CUSTOM_COLOUR.
    EXPECT_EQ(s.colours.custom[2], colourFromRgb(10, 20, 30));
    EXPECT_EQ(s.colours.custom[3], DEFAULT_CUSTOM_COLOUR);
    EXPECT_EQ(s.colours.ruleDefault, colourFromRgb(1, 2, 3));
    EXPECT_TRUE(issues.empty());
}

// Each row: a value just outside its key's range is replaced by the default and reported; the rest of
// the file still reads.
TEST_F(AppSettingsTest, ValuesOutOfRangeFallBackOneByOne) {
    struct Row {
        const char* key;
        const char* value;
    };
    // Where another test shows the bound, the value misses it by one: Pos wx 499 against the 500
    // taken above, Pos y and Pos wy 801 against the 800 height, FileRsmN 31 against 30. The colour
    // rows fail on a field over 255, a missing or extra field, a negative field or no numbers.
    const Row rows[] = {
        {"Pos x", "-1"},           {"Pos y", "801"},         {"Pos wx", "499"},      {"Pos wy", "801"},
        {"BackUp", "2"},           {"HBackUp", "-1"},        {"TreeWidth", "-5"},    {"TreeHeight", "100001"},
        {"search tango", "7"},     {"search LS", "5"},       {"search LnkSkip", "3"}, {"Accessibility", "9"},
        {"FileRsm", "2"},          {"FileRsmN", "31"},       {"Tab pos", "-2"},      {"custom 1", "256,0,0"},
        {"custom 16", "1,2"},      {"custom default", "red"}, {"custom 2", "-1,0,0"}, {"custom 4", "1,2,3,4"},
        {"Recovery", "2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // The row's line comes first: the first of two equal keys wins.
        put(std::string("[Setting]\r\n") + r.key + "=" + r.value + "\r\nTreeWidth=321\r\nHBackUp=1\r\n");
        std::vector<SettingIssue> issues;
        AppSettings s = read(&issues);
        AppSettings expected;
        expected.window = defaultPlacement(SCREEN);
        // When the bad row is TreeWidth it precedes TreeWidth=321 and wins, so the default 100 is
        // expected, not 321; likewise HBackUp=-1 beats HBackUp=1 and leaves historyBackup false.
        expected.treeWidth = std::string(r.key) == "TreeWidth" ? 100 : 321;
        expected.historyBackup = std::string(r.key) != "HBackUp";
        EXPECT_EQ(s, expected);
        // Only the bad key is reported: the later duplicate lines add no issue.
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0], (SettingIssue{QString::fromLatin1(r.key), QString::fromLatin1(r.value)}));
    }
}

TEST_F(AppSettingsTest, RegularExpressionsAlwaysStartOff) {
    put("[Setting]\r\nsearch RE=1\r\n");
    EXPECT_FALSE(read().search.regex);
}

TEST_F(AppSettingsTest, EveryValueOutOfRangeGivesEveryDefault) {
    std::string text = "[Setting]\r\n";
    for (const char* k : {"Pos x", "Pos y", "Pos wx", "Pos wy", "BackUp", "HBackUp", "TreeWidth", "TreeHeight",
                          "search tango", "search LS", "search LnkSkip", "Accessibility", "FileRsm", "FileRsmN",
                          "Tab pos"})
        text += std::string(k) + "=-99999\r\n";
    // Each of the 16 colour keys fails on fields over 255, and the empty-field default adds one
    // more, giving the 17 colour issues next to the 15 scalar ones.
    for (int i = 1; i <= 16; ++i) text += "custom " + std::to_string(i) + "=999,999,999\r\n";
    text += "custom default=,,\r\n";
    put(text);
    std::vector<SettingIssue> issues;
    AppSettings expected;
    expected.window = defaultPlacement(SCREEN);
    EXPECT_EQ(read(&issues), expected);
    EXPECT_EQ(issues.size(), 15u + 17u);
}

TEST_F(AppSettingsTest, BinaryFileReadsWhatItCanAndIsNotRewrittenByReading) {
    using namespace std::string_literals;
    // NUL and high bytes, bare \n and \r line ends and a header without its closing bracket; only
    // TreeWidth=250 must be recovered.
    std::string bytes = "\x00\xff\xfe\n[Setting]\x01\r\nTreeWidth=250\n\x00\x00garbage=\xff\xff\n[Setting\nBackUp=1\r"s;
    bytes += std::string(3000, '\x9a');
    put(bytes);
    AppSettings s = read();
    EXPECT_EQ(s.treeWidth, 250);
    // Reading must leave the file byte for byte as it was.
    EXPECT_EQ(file(), bytes);
}

TEST_F(AppSettingsTest, LargeFileWithTheSettingsLastReadsCompletely) {
    std::string text;
    // 20000 document sections, 60000 lines, come before [Setting], so a reader that stops early
    // misses both values.
    for (int n = 0; n < 20000; ++n)
        text += "[/home/u/d" + std::to_string(n) + ".plk]\r\nchld_Ln=" + std::to_string(n) + "\r\nbookmark=1,2,3\r\n";
    text += "[Setting]\r\nTreeWidth=123\r\ncustom 16=001,002,003\r\n";
    put(text);
    AppSettings s = read();
    EXPECT_EQ(s.treeWidth, 123);
    EXPECT_EQ(s.colours.custom[15], colourFromRgb(1, 2, 3));
}

// 50 MB: a 25 MB value and 25 MB of documents' sections. Everything readable is read, and writing the
// close settings replaces the huge value and keeps every other section.
TEST_F(AppSettingsTest, FiftyMegabyteFileIsReadAndKeptWhenTheCloseSettingsAreWritten) {
    // 25 << 20 is 26,214,400 sevens as one Pos x value; the loop then appends document sections
    // until the text reaches 50 << 20 bytes.
    std::string text = "[Setting]\r\nTreeWidth=321\r\nPos x=" + std::string(25 << 20, '7') + "\r\n";
    for (int n = 0; text.size() < (50u << 20); ++n)
        text += "[/home/u/d" + std::to_string(n) + ".plk]\r\nchld_Ln=5\r\nbookmark=1,2,3\r\n";
    put(text);
    // The byte count from the first document section to the end of the text.
    const size_t sections = text.size() - text.find("[/home/u/d0.plk]");
    plat::Profile profile(settingsFilePath());
    AppSettings s = readAppSettings(profile, SCREEN);
    EXPECT_EQ(s.window.x, SCREEN.width / 10);  // the huge value is out of range
    EXPECT_EQ(s.treeWidth, 321);
    s.treeHeight = 222;
    ASSERT_TRUE(writeCloseSettings(profile, s));
    const std::string after = file();
    // Writing replaces the huge value with 100, so everything except the sections must fit below 1
    // MiB, and the whole tail of sections must survive verbatim.
    EXPECT_LT(after.size(), (1u << 20) + sections);
    EXPECT_NE(after.find(text.substr(text.size() - sections)), std::string::npos);
    plat::Profile again(settingsFilePath());
    EXPECT_EQ(again.getInt("Setting", "TreeHeight", 0), 222);
    EXPECT_EQ(again.getInt("Setting", "Pos x", 0), SCREEN.width / 10);
}

// Seeded random files of the program's keys with random values (numbers near the limits, signs, junk,
// colours): whatever is stored, every value read lies in its range.
TEST_F(AppSettingsTest, AnyStoredValuesReadWithinTheirRanges) {
    const char* keys[] = {"Pos x", "Pos y", "Pos wx", "Pos wy", "BackUp", "HBackUp", "TreeWidth", "TreeHeight",
                          "search tango", "search LS", "search RE", "search LnkSkip", "Accessibility", "FileRsm",
                          "FileRsmN", "Tab pos", "custom 1", "custom 9", "custom default"};
    // The values cover the limits, 32-bit and wider overflows, spaces, a sign, trailing junk,
    // quotes, bad colours and non-UTF-8 bytes.
    const char* values[] = {"0", "1", "-1", "499", "500", "800", "801", "1000", "1001", "2147483647", "-2147483648",
                            "4294967296", "99999999999", " 7 ", "+3", "12abc", "abc", "", "\"\"", "'5'",
                            "255,255,255", "256,1,1", "1,2", "010,020,030", "\xff\xfe", "30", "31", "100000"};
    // A fixed seed makes the 200 rounds repeat exactly; each round writes 12 random lines, so keys
    // may repeat and the first occurrence is the one read.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 200; ++round) {
        std::string text = "[Setting]\r\n";
        for (int i = 0; i < 12; ++i)
            text += std::string(keys[rng() % std::size(keys)]) + "=" + values[rng() % std::size(values)] + "\r\n";
        put(text);
        AppSettings s = read();
        SCOPED_TRACE(text);
        EXPECT_TRUE(s.window.x >= 0 && s.window.x <= SCREEN.width);
        EXPECT_TRUE(s.window.y >= 0 && s.window.y <= SCREEN.height);
        EXPECT_TRUE(s.window.width >= 500 && s.window.width <= SCREEN.width);
        EXPECT_TRUE(s.window.height >= 500 && s.window.height <= SCREEN.height);
        EXPECT_TRUE(s.treeWidth >= 0 && s.treeHeight >= 0);
        EXPECT_TRUE(s.resumeCount >= 0 && s.resumeCount <= MAX_RESUME_COUNT);
        EXPECT_GE(s.tabPos, -1);
        EXPECT_FALSE(s.search.regex);
        for (uint32_t c : s.colours.custom) EXPECT_LE(c, 0xFFFFFFu);
        // Stops at the first failing round so one bad range isn't reported 200 times.
        if (HasFailure()) break;
    }
}

// A missing TreeType reads 0; a stored 3 or 1 reads back, while 4 and -1 fall outside 0 to 3 and
// read as 0. Each value is written through p and read through a fresh Profile.
TEST_F(AppSettingsTest, TreeTypeIsZeroToThree) {
    plat::Profile p(settingsFilePath());
    EXPECT_EQ(readTreeType(p), 0);
    for (auto [stored, expected] : {std::pair{3, 3}, {4, 0}, {-1, 0}, {1, 1}}) {
        ASSERT_TRUE(writeTreeType(p, stored));
        plat::Profile fresh(settingsFilePath());
        EXPECT_EQ(readTreeType(fresh), expected) << stored;
    }
}

// The expected text fixes key order, CRLF endings and three-digit padded colours; custom 2 to 15
// keep the default and write as 255,255,255.
TEST_F(AppSettingsTest, CloseWritesEveryKeyInOrderInOneSave) {
    AppSettings s;
    s.window = {11, 22, 633, 544};
    s.tabPos = 1;
    s.treeWidth = 150;
    s.treeHeight = 260;
    s.backup = true;
    s.search.regex = true;
    s.search.skipLinks = false;
    s.colours.custom[0] = colourFromRgb(10, 20, 30);
    s.colours.custom[15] = colourFromRgb(1, 0, 255);
    s.colours.ruleDefault = colourFromRgb(0, 128, 7);
    plat::Profile p(settingsFilePath());
    ASSERT_TRUE(writeCloseSettings(p, s));
    std::string expected =
        "[Setting]\r\nTab pos=1\r\nTreeWidth=150\r\nTreeHeight=260\r\nPos x=11\r\nPos y=22\r\nPos wx=633\r\n"
        "Pos wy=544\r\nBackUp=1\r\nHBackUp=0\r\nsearch tango=1\r\nsearch LS=1\r\nsearch RE=1\r\n"
        "custom 1=010,020,030\r\n";
    for (int i = 2; i <= 15; ++i) expected += "custom " + std::to_string(i) + "=255,255,255\r\n";
    expected += "custom 16=001,000,255\r\ncustom default=000,128,007\r\nsearch LnkSkip=0\r\n";
    EXPECT_EQ(file(), expected);

    plat::Profile fresh(settingsFilePath());
    // A 2000 by 2000 screen admits the 633 by 544 placement; regex is stored as 1 but always reads
    // false, so the copy is cleared before comparing.
    AppSettings back = readAppSettings(fresh, {2000, 2000});
    s.search.regex = false;
    EXPECT_EQ(back, s);
}

// The close save must keep the section and key another Profile wrote after mine was read, the
// leading comment and the unknown Own key, while changing TreeWidth.
TEST_F(AppSettingsTest, CloseKeepsOtherSectionsCommentsAndAnotherInstancesKeys) {
    put("; mine\r\n[/home/u/a.plk]\r\nchld_Ln=-1\r\n[Setting]\r\nFileRsm=1\r\nTreeWidth=5\r\nOwn=x\r\n");
    plat::Profile mine(settingsFilePath());
    AppSettings s = readAppSettings(mine, SCREEN);
    {
        // Another instance saves a document's view state and a key of its own meanwhile.
        plat::Profile theirs(settingsFilePath());
        ASSERT_TRUE(theirs.writeInt("/home/u/b.plk", "chld_Ln", 4));
        ASSERT_TRUE(theirs.writeInt("Setting", "FileRsmN", 3));
    }
    s.treeWidth = 77;
    ASSERT_TRUE(writeCloseSettings(mine, s));
    plat::Profile fresh(settingsFilePath());
    EXPECT_EQ(fresh.getInt("/home/u/a.plk", "chld_Ln", 0), -1);
    EXPECT_EQ(fresh.getInt("/home/u/b.plk", "chld_Ln", 0), 4);
    EXPECT_EQ(fresh.getInt("Setting", "FileRsmN", 0), 3);
    EXPECT_EQ(fresh.getInt("Setting", "TreeWidth", 0), 77);
    EXPECT_EQ(fresh.getString("Setting", "Own"), "x");
    // rfind from position 0 matches only at the start, so the file must still open with the
    // comment and the first section.
    EXPECT_EQ(file().rfind("; mine\r\n[/home/u/a.plk]\r\n", 0), 0u);
}

TEST_F(AppSettingsTest, ExitWritesResumeCountOnlyWhenResumeIsOn) {
    struct Row {
        bool resume;
        int count;
        int stored;
    };
    // Resume off stores a count of 0; -1 clamps to 0 and 45 clamps to MAX_RESUME_COUNT. The -7
    // fallbacks make a missing key show as a mismatch.
    for (Row r : {Row{true, 3, 3}, Row{false, 3, 0}, Row{true, -1, 0}, Row{true, 45, MAX_RESUME_COUNT}}) {
        plat::Profile p(settingsFilePath());
        ASSERT_TRUE(writeExitSettings(p, r.resume, r.count));
        plat::Profile fresh(settingsFilePath());
        EXPECT_EQ(fresh.getInt("Setting", "FileRsm", -7), r.resume ? 1 : 0);
        EXPECT_EQ(fresh.getInt("Setting", "FileRsmN", -7), r.stored) << r.count;
        EXPECT_EQ(readAppSettings(fresh, SCREEN).resumeCount, r.stored);
    }
}

TEST_F(AppSettingsTest, MissingUserFolderIsCreatedByTheFirstSave) {
    // With PLEKO_HOME set to a folder that doesn't exist yet, reading must not create it, and the
    // first save creates it and stores the default TreeWidth 100.
    plat::testing::ScopedEnv home("PLEKO_HOME", QFile::encodeName(plat::userDir() + "/not/yet"));
    plat::Profile p(settingsFilePath());
    AppSettings s = readAppSettings(p, SCREEN);
    EXPECT_FALSE(QFile::exists(plat::userDir()));
    ASSERT_TRUE(writeCloseSettings(p, s));
    EXPECT_EQ(plat::Profile(settingsFilePath()).getInt("Setting", "TreeWidth", 0), 100);
}

// A failing rename stands for a read-only or vanished per-user folder: nothing of the old file is lost
// and the write is reported as failed.
TEST_F(AppSettingsTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    put("[Setting]\r\nTreeWidth=5\r\n");
    struct FailRename : plat::FileSystemOps {
        // The comma operator sets errno to EROFS and returns -1, so both the rename and the
        // in-place update fail.
        int rename(const std::string&, const std::string&) override { return errno = EROFS, -1; }
        int openForUpdate(const std::string&) override { return errno = EROFS, -1; }
    } ops;
    plat::ScopedFileSystemOps scoped(ops);
    plat::Profile p(settingsFilePath());
    AppSettings s;
    EXPECT_FALSE(writeCloseSettings(p, s));
    EXPECT_FALSE(writeExitSettings(p, true, 2));
    EXPECT_EQ(file(), "[Setting]\r\nTreeWidth=5\r\n");
}

}  // namespace
}  // namespace pleko
