/*
 * Tests the INI-style Profile over Pleko.ini in the user folder chosen by PLEKO_HOME. It covers
 * lookup and value parsing, writes that keep the file's layout, batches, re-reading after another
 * writer changes the file, failed or refused saves, and saves racing between processes.
 * ProfileTest points PLEKO_HOME at a temporary folder, and its put and file helpers set and read
 * the raw bytes outside Profile. CountingOps, installed through ScopedFileSystemOps, replaces the
 * file-system calls so a test can count renames as saves or make them fail.
 */
#include "platform/core/profile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/faulty_file_system.h"

namespace plat {
namespace {

// Counts saves (renames) and can make them fail.
struct CountingOps : FileSystemOps {
    // renames counts every attempt, including failed ones. Setting failRename makes every
    // following rename fail.
    int renames = 0;
    bool failRename = false;
    int rename(const std::string& a, const std::string& b) override {
        ++renames;
        // The comma expression sets errno to EIO and yields -1, as a failing POSIX rename does;
        // otherwise the real rename runs.
        return failRename ? (errno = EIO, -1) : FileSystemOps::rename(a, b);
    }
};

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        saved = qgetenv("PLEKO_HOME");
        qputenv("PLEKO_HOME", QFile::encodeName(tmp.filePath("home")));
        path = userFilePath("Pleko.ini");
    }
    void TearDown() override { qputenv("PLEKO_HOME", saved); }

    // put creates the folder first, since writeFileSafely is not expected to. file ignores
    // readWholeFile's result, so a missing file reads as an empty string.
    void put(const std::string& bytes) {
        ASSERT_TRUE(ensureUserDir());
        ASSERT_TRUE(writeFileSafely(path, bytes));
    }
    std::string file() {
        std::string out;
        readWholeFile(path, out);
        return out;
    }

    QTemporaryDir tmp;
    QByteArray saved;
    QString path;
};

// With no file, defaults come back and neither the file nor the folder is created. A present but
// empty value is returned as "" by getString, even when it is quoted. getInt gives its default for
// either empty form.
TEST_F(ProfileTest, MissingFileSectionOrKeyGiveDefaultsAndCreateNothing) {
    Profile p(path);
    EXPECT_EQ(p.getInt("Setting", "TreeWidth", 100), 100);
    EXPECT_EQ(p.getString("Setting", "FontName", "x"), "x");
    EXPECT_FALSE(QFileInfo::exists(userDir()));

    put("[Setting]\r\nEmpty=\r\nQuotedEmpty=\"\"\r\n");
    EXPECT_EQ(p.getString("Other", "Empty", "def"), "def");
    EXPECT_EQ(p.getString("Setting", "Missing", "def"), "def");
    EXPECT_EQ(p.getString("Setting", "Empty", "def"), "");
    EXPECT_TRUE(p.getString("Setting", "Empty", "def").isEmpty());
    EXPECT_EQ(p.getString("Setting", "QuotedEmpty", "def"), "");
    EXPECT_EQ(p.getInt("Setting", "Empty", 7), 7);
    EXPECT_EQ(p.getInt("Setting", "QuotedEmpty", 7), 7);
}

TEST_F(ProfileTest, IntParsing) {
    struct Row {
        const char* text;
        int expected;
    };
    // Surrounding blanks, one sign and quotes are accepted. Parsing stops at the first non-digit,
    // so "0x10" reads 0 and "12abc" reads 12. Text with no digits gives 0, not the default 99.
    // Out-of-range numbers wrap modulo 2^32: 4294967297 is 2^32 + 1, so it gives 1, and
    // -2147483649 wraps to 2147483647.
    const Row rows[] = {{" 12 ", 12},   {"-1", -1},      {"+5", 5},         {"12abc", 12},
                        {"abc", 0},     {"\"7\"", 7},    {"'-3'", -3},      {"- 5", 0},
                        {"0x10", 0},    {"007", 7},      {"4294967297", 1}, {"-2147483649", 2147483647},
                        {"2147483648", -2147483648LL}};
    // Row i becomes key k<i> in a single section [S].
    std::string content = "[S]\r\n";
    for (size_t i = 0; i < std::size(rows); ++i) content += "k" + std::to_string(i) + "=" + rows[i].text + "\r\n";
    put(content);
    Profile p(path);
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(p.getInt("S", QString("k%1").arg(i), 99), rows[i].expected) << rows[i].text;
}

// Lines before the first section are ignored, and so are lines starting with ';' and lines without
// '='. Keys and values are trimmed, and one pair of matching outer quotes is stripped. Only the
// first '=' splits a line. For a key repeated in any case, the first one wins. Keys under a second
// header with the same name in another case are not found.
TEST_F(ProfileTest, StringParsingRules) {
    put("; leading comment\n"
        "orphan=before any section\n"
        "[Setting]\n"
        "  Spaced Key  =   padded value  \r\n"
        "Dq=\"quoted\"\n"
        "Sq='single'\n"
        "Mixed=\"mixed'\n"
        "Inner=\"a\"b\"\n"
        ";Commented=1\n"
        "Eq=a=b\n"
        "Dup=first\n"
        "dup=second\n"
        "NoEquals\n"
        "[setting]\n"
        "Late=in a duplicate section\n"
        "[Other]\n"
        "Dup=other\n");
    Profile p(path);
    EXPECT_EQ(p.getString("Setting", "Spaced Key"), "padded value");
    EXPECT_EQ(p.getString("Setting", "Dq"), "quoted");
    EXPECT_EQ(p.getString("Setting", "Sq"), "single");
    EXPECT_EQ(p.getString("Setting", "Mixed"), "\"mixed'");
    EXPECT_EQ(p.getString("Setting", "Inner"), "a\"b");
    EXPECT_EQ(p.getString("Setting", "Commented", "none"), "none");
    EXPECT_EQ(p.getString("Setting", ";Commented", "none"), "none");
    EXPECT_EQ(p.getString("Setting", "Eq"), "a=b");
    EXPECT_EQ(p.getString("Setting", "DUP"), "first");
    EXPECT_EQ(p.getString("SETTING", "Late", "none"), "none");
    EXPECT_EQ(p.getString("Other", "dup"), "other");
    EXPECT_EQ(p.getString("Setting", "NoEquals", "none"), "none");
    EXPECT_EQ(p.getString("Setting", "orphan", "none"), "none");
}

// Only ASCII letters are folded: "école" misses "École", and full-width letters are not matched to
// their ASCII forms.
TEST_F(ProfileTest, LookupIgnoresAsciiCaseOnly) {
    put("[Setting]\r\nFontName=ＭＳ ゴシック\r\n引用符内強調抑止=1\r\nÉcole=2\r\n");
    Profile p(path);
    EXPECT_EQ(p.getString("setting", "FONTNAME"), QString::fromUtf8(u8"ＭＳ ゴシック"));
    EXPECT_EQ(p.getInt("Setting", QString::fromUtf8(u8"引用符内強調抑止"), 0), 1);
    EXPECT_EQ(p.getInt("Setting", QString::fromUtf8(u8"école"), 0), 0);
    EXPECT_EQ(p.getInt("Setting", QString::fromUtf8(u8"École"), 0), 2);
    EXPECT_EQ(p.getString(QString::fromUtf8(u8"ＳＥＴＴＩＮＧ"), "FontName", "none"), "none");
}

// An existing key is changed in place and keeps the file's spelling. A new key goes after the
// section's last key line, ahead of its trailing comment and blank line. A new section is added at
// the end after one blank line. Every line is written back with CR LF.
TEST_F(ProfileTest, WritesKeepLayoutAndOrder) {
    put("; my settings\n"
        "[Setting]\n"
        "; width of the tree\n"
        "TreeWidth=100\n"
        "BackUp=0\n"
        "; trailing comment\n"
        "\n"
        "[/home/u/a.plk]\n"
        "Scale disp=1\n");
    Profile p(path);
    EXPECT_TRUE(p.writeInt("setting", "treewidth", 250));  // in place, file's spelling kept
    EXPECT_TRUE(p.writeString("Setting", "FontName", QString::fromUtf8(u8"ＭＳ ゴシック")));
    EXPECT_TRUE(p.writeInt("/home/u/b.plk", "Empss name", -1));
    EXPECT_TRUE(p.writeInt("/home/u/b.plk", "Scale disp", 0));
    EXPECT_TRUE(p.writeInt("/home/u/a.plk", "Pos x", -1));
    EXPECT_EQ(file(), std::string("; my settings\r\n"
                                  "[Setting]\r\n"
                                  "; width of the tree\r\n"
                                  "TreeWidth=250\r\n"
                                  "BackUp=0\r\n"
                                  "FontName=ＭＳ ゴシック\r\n"
                                  "; trailing comment\r\n"
                                  "\r\n"
                                  "[/home/u/a.plk]\r\n"
                                  "Scale disp=1\r\n"
                                  "Pos x=-1\r\n"
                                  "\r\n"
                                  "[/home/u/b.plk]\r\n"
                                  "Empss name=-1\r\n"
                                  "Scale disp=0\r\n"));
    EXPECT_EQ(Profile(path).getInt("/home/u/a.plk", "Pos x", 5), -1);
}

// The folder does not exist yet, so this write must create it.
TEST_F(ProfileTest, FirstSectionInAnEmptyFileHasNoBlankLineAndFolderIsCreatedOnWrite) {
    Profile p(path);
    EXPECT_TRUE(p.writeString("Setting", "A", "1"));
    EXPECT_EQ(file(), "[Setting]\r\nA=1\r\n");
    EXPECT_TRUE(p.writeString("Setting", "A", "1"));  // unchanged: not written again
}

// The names hold ']', '[', '=', '%', line breaks, tabs, edge blanks and a leading ';'. Such
// characters are written as %XX, and '%' itself as %25. So the literal name "/d/a%5Db.plk" is
// stored as "%255D" and stays apart from "/d/a]b.plk", which is stored as "%5D".
TEST_F(ProfileTest, SectionNamesRoundTrip) {
    const QString names[] = {
        "/d/a]b.plk",       "/d/a[b].plk",       "/d/a=b.plk",   "/d/50%.plk",       "/d/a%5Db.plk",
        "/d/line\nbreak",   "/d/cr\rhere",        " lead blank",  "trail blank ",     "\ttab\t",
        QString::fromUtf8(u8"/home/ユーザー/日本😀.plk"), "Setting2", ";starts like a comment",
    };
    {
        Profile p(path);
        // The Batch holds every write in this block until it goes out of scope.
        Profile::Batch batch(p);
        int i = 0;
        for (const auto& n : names) EXPECT_TRUE(p.writeInt(n, "chld_Ln", i++));
    }
    std::string text = file();
    EXPECT_NE(text.find("[/d/a%5Db.plk]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[/d/a%255Db.plk]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[%20lead blank]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[%09tab%09]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[/d/line%0Abreak]\r\n"), std::string::npos);
    Profile fresh(path);
    int i = 0;
    for (const auto& n : names) EXPECT_EQ(fresh.getInt(n, "chld_Ln", -99), i++) << n.toStdString();
    // "lead blank" without its leading blank finds nothing, so escaped edge blanks are never
    // trimmed into another name.
    EXPECT_EQ(fresh.getInt("lead blank", "chld_Ln", -99), -99);
}

TEST_F(ProfileTest, ValuesRoundTripExactly) {
    // Blanks, quotes, an empty value, ';' and '=' inside the value, and 5000 characters must all
    // read back unchanged.
    const QString values[] = {"  padded  ", "\"quoted\"", "'single'", "x\"", "", "a;b=c", QString(5000, 'v')};
    Profile p(path);
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_TRUE(p.writeString("S", QString("k%1").arg(i), values[i]));
    EXPECT_TRUE(p.writeString("S", "newline", "one\ntwo\r\nthree"));
    Profile fresh(path);
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(fresh.getString("S", QString("k%1").arg(i)), values[i]);
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces.
    EXPECT_EQ(fresh.getString("S", "newline"), "one two  three");  // a raw break would split the line
    EXPECT_EQ(fresh.getString("S", "three", "none"), "none");
}

TEST_F(ProfileTest, InvalidKeysAreRefused) {
    Profile p(path);
    // The refused keys are empty, contain '=' or a line break, start with a blank, or start with
    // '[' or ';'. Nothing is written, so the file is never created.
    for (const char* key : {"", "a=b", "line\nbreak", " lead", "[x", ";x"})
        EXPECT_FALSE(p.writeInt("S", key, 1)) << key;
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ProfileTest, Cp932ValuesAreConvertedAtTheBoundary) {
    Profile p(path);
    const std::string name("\x8B\xAD\x92\xB2 set", 8);  // "強調 set"
    // The file holds UTF-8, and the Cp932 calls convert at the API. A missing key returns the
    // default bytes unchanged.
    EXPECT_TRUE(p.writeStringCp932("Setting", "Empss name", name));
    EXPECT_NE(file().find("Empss name=強調 set"), std::string::npos);
    EXPECT_EQ(p.getStringCp932("Setting", "Empss name"), name);
    EXPECT_EQ(p.getStringCp932("Setting", "missing", "dflt"), "dflt");
}

TEST_F(ProfileTest, BatchSavesOnceAndReadsSeeItsWrites) {
    CountingOps ops;
    ScopedFileSystemOps scope(ops);
    Profile p(path);
    {
        // Only the outermost batch saves. Reads inside it see the pending writes before the file
        // exists. After the batch ends, each write saves at once.
        Profile::Batch outer(p);
        {
            Profile::Batch inner(p);
            p.writeInt("/d/a.plk", "Scale disp", 1);
            p.writeString("/d/a.plk", "bookmark", "1,5,9");
        }
        p.writeInt("Setting", "TreeWidth", 300);
        EXPECT_EQ(p.getInt("Setting", "TreeWidth", 0), 300);
        EXPECT_EQ(ops.renames, 0);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(ops.renames, 1);
    p.writeInt("Setting", "TreeWidth", 301);
    EXPECT_EQ(ops.renames, 2);
    EXPECT_EQ(Profile(path).getString("/d/a.plk", "bookmark"), "1,5,9");
}

TEST_F(ProfileTest, ExternalChangeIsReReadAndPendingWritesReplayed) {
    put("[Setting]\r\nA=1\r\nB=1\r\n");
    // Two Profile objects on one file stand in for two programs. mine notices that theirs changed
    // the file.
    Profile mine(path), theirs(path);
    EXPECT_EQ(mine.getInt("Setting", "A", 0), 1);
    EXPECT_TRUE(theirs.writeInt("Setting", "A", 2));
    EXPECT_EQ(mine.getInt("Setting", "A", 0), 2);  // re-read on change

    {
        Profile::Batch batch(mine);
        mine.writeInt("Setting", "B", 10);
        // Inside the batch, mine re-reads the file and replays its pending writes over it. So its
        // A=10 beats the A=20 from theirs, while theirs' C and D survive. dump shows section, key
        // and value separated by tabs, in file order.
        mine.writeInt("Setting", "A", 10);
        EXPECT_TRUE(theirs.writeInt("Setting", "A", 20));
        EXPECT_TRUE(theirs.writeInt("Setting", "C", 20));
        EXPECT_EQ(mine.getInt("Setting", "A", 0), 10);  // re-read, own write replayed
        EXPECT_EQ(mine.getInt("Setting", "C", 0), 20);
        EXPECT_TRUE(theirs.writeInt("Other", "D", 30));
    }
    Profile fresh(path);
    EXPECT_EQ(fresh.dump(), "Setting\tA\t10\nSetting\tB\t10\nSetting\tC\t20\nOther\tD\t30\n");
    EXPECT_EQ(theirs.getInt("Setting", "A", 0), 10);
}

TEST_F(ProfileTest, FailedSaveKeepsTheFileAndRetriesLater) {
    put("[Setting]\r\nA=1\r\n");
    Profile p(path);
    CountingOps ops;
    {
        ScopedFileSystemOps scope(ops);
        ops.failRename = true;
        // The save fails and the write returns false, but the new value stays in memory and the
        // file keeps A=1. A later save() writes the kept value.
        EXPECT_FALSE(p.writeInt("Setting", "A", 2));
        EXPECT_EQ(p.getInt("Setting", "A", 0), 2);
    }
    EXPECT_EQ(file(), "[Setting]\r\nA=1\r\n");
    EXPECT_TRUE(p.save());
    EXPECT_EQ(file(), "[Setting]\r\nA=2\r\n");
}

TEST_F(ProfileTest, BadFilesDoNotBreakIt) {
    put("");
    // An empty file gives defaults.
    EXPECT_EQ(Profile(path).getInt("S", "k", 3), 3);

    // Every byte value but CR and LF, in CR LF lines so the rewritten file can be compared byte for byte.
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        // 7919 is odd, so the low byte of i * 7919 takes every value once in each run of 256
        // values of i. CR and LF become 'x', and a CR LF ends every 64 bytes.
        char c = static_cast<char>((i * 7919) & 0xFF);
        binary.push_back(c == '\n' || c == '\r' ? 'x' : c);
        if (i % 64 == 63) binary += "\r\n";
    }
    const size_t prefix = binary.size();
    // The explicit length of 12 keeps the embedded NUL bytes. The value "\xFF\xFE\0z" reads back
    // as four characters: two replacement characters, the NUL and 'z'.
    binary += std::string("[S]\nk=\xFF\xFE\0z\n\0", 12);
    put(binary);
    Profile p(path);
    EXPECT_EQ(p.getString("S", "k").size(), 4);  // invalid UTF-8 becomes replacement characters
    EXPECT_TRUE(p.writeInt("S", "n", 1));
    std::string after = file();
    EXPECT_TRUE(after.compare(0, prefix, binary, 0, prefix) == 0) << "untouched lines must be kept byte for byte";

    // A UTF-8 BOM before the first header is kept. The last line, which has no LF, is rewritten
    // with CR LF.
    put("\xEF\xBB\xBF[Setting]\nA=1");
    Profile bom(path);
    EXPECT_EQ(bom.getInt("Setting", "A", 0), 1);
    EXPECT_TRUE(bom.writeInt("Setting", "B", 2));
    EXPECT_EQ(file(), "\xEF\xBB\xBF[Setting]\r\nA=1\r\nB=2\r\n");
}

TEST_F(ProfileTest, LargeFileIsParsedInOnePass) {
    // About 50 MB: 20,000 sections of 100 keys. Quadratic parsing would not finish in the test timeout.
    std::string big;
    // Around 51 MB is reserved for 20,000 sections of 100 keys, each key line about 25 bytes.
    big.reserve(51000000u);
    for (int s = 0; s < 20000; ++s) {
        big += "[/home/user/documents/file" + std::to_string(s) + ".plk]\r\n";
        for (int k = 0; k < 100; ++k) big += "key" + std::to_string(k) + "=value value value\r\n";
    }
    ASSERT_GT(big.size(), 50000000u);
    put(big);
    Profile p(path);
    EXPECT_EQ(p.getString("/home/user/documents/file19999.plk", "key99"), "value value value");
    {
        Profile::Batch batch(p);
        for (int k = 0; k < 30; ++k) p.writeInt("/home/user/documents/new.plk", QString("k%1").arg(k), k);
        p.writeInt("/home/user/documents/file0.plk", "key0", 1);
    }
    Profile fresh(path);
    EXPECT_EQ(fresh.getInt("/home/user/documents/new.plk", "k29", 0), 29);
    EXPECT_EQ(fresh.getInt("/home/user/documents/file0.plk", "KEY0", 0), 1);
}

TEST_F(ProfileTest, AnUnreadableFileIsNeverOverwritten) {
    put("[Setting]\r\nA=1\r\n");
    {
        testing::FaultyFileSystem fs;
        // Because the file cannot be read, the reads give defaults, and both the write and save()
        // fail. The file keeps its content and is not replaced by one that holds only the new key.
        fs.refuseReading(path);
        Profile p(path);
        EXPECT_EQ(p.getInt("Setting", "A", 7), 7);
        EXPECT_FALSE(p.writeInt("Setting", "B", 2));
        EXPECT_FALSE(p.save());
    }
    EXPECT_EQ(file(), "[Setting]\r\nA=1\r\n");
}

// Waits for a child and tells whether it ended normally with status 0.
bool childSucceeded(pid_t pid) {
    int status = 0;
    // Failure covers a waitpid error, a child killed by a signal and a nonzero exit status.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProfileTest, TwoProcessesSavingAtTheSameMomentLoseNoKey) {
    put("[Setting]\r\nShared=0\r\n");
    constexpr int KEYS = 200;
    int gate[2];
    // The pipe acts as a start gate: each child blocks in read until every write end is closed.
    // The read then returns 0, and both children start together.
    ASSERT_EQ(::pipe(gate), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // In the child, its own copy of the write end must be closed first, or read would never
        // see end of file.
        if (writers[w] == 0) {
            // Both start together when the parent closes the gate; each write saves at once.
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) > 0) {
            }
            struct : FileSystemOps {
                int fsync(int) override { return 0; }  // what is tested is the merge, not the disk
            } noSync;
            ScopedFileSystemOps quick(noSync);
            Profile p(path);
            bool ok = true;
            // All 200 writes save at once, so the two processes save over and over at the same
            // time. The test needs each one to merge with the other's saved keys.
            for (int k = 0; k < KEYS; ++k)
                ok = p.writeInt("Setting", QStringLiteral("w%1 key%2").arg(w).arg(k), k) && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : writers) EXPECT_TRUE(childSucceeded(pid)) << "every save reported success";
    Profile fresh(path);
    int missing = 0;
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < KEYS; ++k)
            if (fresh.getInt("Setting", QStringLiteral("w%1 key%2").arg(w).arg(k), -1) != k) ++missing;
    // No key from either child may be lost, Shared keeps its value, and no .lock file is left
    // behind.
    EXPECT_EQ(missing, 0) << "of " << 2 * KEYS << " keys";
    EXPECT_EQ(fresh.getInt("Setting", "Shared", -1), 0);
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

TEST_F(ProfileTest, ALockLeftByAProcessThatDiedIsTakenOver) {
    put("[Setting]\r\nA=1\r\n");
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // _exit skips QLockFile's destructor, so the lock file stays behind with the dead
        // process's PID. Profile must still get the lock, save, and remove the lock file.
        QLockFile lock(path + ".lock");
        ::_exit(lock.tryLock(0) ? 0 : 1);  // ends holding it: the lock file stays
    }
    ASSERT_TRUE(childSucceeded(holder));
    ASSERT_TRUE(QFileInfo::exists(path + ".lock"));
    Profile p(path);
    EXPECT_TRUE(p.writeInt("Setting", "A", 2));
    EXPECT_EQ(file(), "[Setting]\r\nA=2\r\n");
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

}  // namespace
}  // namespace plat
