// MacroLibrary: the numbered macro files, their names, gap closing, delete and swap, and a restart after
// a crash at any rename finding each macro once.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/core/file_system_ops.h"
#include "platform/testing/test_services.h"
#include "textview/macros/macro_library.h"

namespace pleko {
namespace {

using Lines = std::vector<std::string>;

// put writes raw bytes to a file in the services home folder and bytesOf reads them back. names
// and numbers give the library's entries in list order.
class MacroLibraryTest : public plat::testing::ServicesFixture {
protected:
    QString dir() const { return services.home(); }
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(dir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::string bytesOf(const QString& name) {
        std::string out;
        plat::readWholeFile(dir() + "/" + name, out);
        return out;
    }
    static Lines names(const MacroLibrary& lib) {
        Lines out;
        for (const auto& e : lib.entries()) out.push_back(e.name);
        return out;
    }
    static std::vector<int> numbers(const MacroLibrary& lib) {
        std::vector<int> out;
        for (const auto& e : lib.entries()) out.push_back(e.number);
        return out;
    }
};

// The name line comes first, then each step on CRLF lines. The newline inside "'ab\nc" splits it
// into two quoted lines, and load joins them back into one step. load takes an index and the
// expected name, and fails when the entry's name differs.
TEST_F(MacroLibraryTest, AddWritesTheFileThenListsTheName) {
    MacroLibrary lib(dir());
    lib.scan();
    EXPECT_EQ(lib.count(), 0);
    ASSERT_EQ(lib.add("t1", {"'ab\nc", "\x81\xa9" "00,\x81\xa8" "10", "+COPY"}), MacroLibrary::AddResult::Added);
    EXPECT_EQ(bytesOf("km1.kmd"), "t1\r\n'ab\r\n'c\r\n\x81\xa9" "00,\x81\xa8" "10\r\n+COPY\r\n");
    ASSERT_EQ(lib.add("t2", {"'x"}), MacroLibrary::AddResult::Added);
    EXPECT_EQ(names(lib), (Lines{"t1", "t2"}));
    MacroFile m;
    ASSERT_TRUE(lib.load(0, "t1", m));
    EXPECT_EQ(m.steps, (Lines{"'ab\nc", "\x81\xa9" "00,\x81\xa8" "10", "+COPY"}));
    EXPECT_FALSE(lib.load(1, "t1", m)) << "entry 2 is no longer named t1";
}

// A regular file called "missing" stands where a folder is needed, so add reports WriteFailed and
// the count stays 0.
TEST_F(MacroLibraryTest, AFailedWriteListsNothing) {
    MacroLibrary lib(dir() + "/missing/deeper");
    QFile blocker(dir() + "/missing");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    EXPECT_EQ(lib.add("t", {"'a"}), MacroLibrary::AddResult::WriteFailed);
    EXPECT_EQ(lib.count(), 0);
}

// km1, km3 and km7 are listed, and the leftover km0.kmd fills the gap at 2. km4.kmd is a folder,
// so seven stays at 7. km007, km101 and kmx are not listed and are left on disk.
TEST_F(MacroLibraryTest, ScanClosesGapsAndPlacesALeftoverSwapFile) {
    put("km1.kmd", "one\r\n'a\r\n");
    put("km3.kmd", "three\r\n");
    put("km7.kmd", "seven\r\n");
    put("km0.kmd", "zero\r\n");
    put("km007.kmd", "leading zeros\r\n");
    put("km101.kmd", "too high\r\n");
    put("kmx.kmd", "not a number\r\n");
    ASSERT_TRUE(QDir(dir()).mkdir("km4.kmd"));  // a folder is no macro
    MacroLibrary lib(dir());
    lib.scan();
    EXPECT_EQ(names(lib), (Lines{"one", "zero", "three", "seven"}));
    EXPECT_EQ(numbers(lib), (std::vector<int>{1, 2, 3, 7}))
        << "the folder km4.kmd takes the place seven would move to, so seven keeps its number";
    EXPECT_TRUE(QFile::exists(dir() + "/km007.kmd"));
    EXPECT_TRUE(QFile::exists(dir() + "/km101.kmd"));
}

// An empty file gives an empty name. Control bytes in a name become '?', and so does a lone CR,
// while byte 0xFF is kept. Loading needs the cleaned name, and a control byte inside a step is
// kept.
TEST_F(MacroLibraryTest, DamagedFilesAreListedAndRunSafely) {
    put("km1.kmd", "");
    put("km2.kmd", QByteArray("\x00\x01\xff\r\n\r\n", 6));
    put("km3.kmd", QByteArray("na\rme\r\n'\x1a" "a\r\n", 12));
    MacroLibrary lib(dir());
    lib.scan();
    ASSERT_EQ(lib.count(), 3);
    EXPECT_EQ(lib.entries()[0].name, "");
    EXPECT_EQ(lib.entries()[1].name, "??\xff") << "control bytes never reach a name";
    EXPECT_EQ(lib.entries()[2].name, "na?me");
    MacroFile m;
    ASSERT_TRUE(lib.load(2, "na?me", m));
    EXPECT_EQ(m.steps, (Lines{"'\x1a" "a"}));
}

// A file past MACRO_FILE_LIMIT is still listed by its name, but load refuses it.
TEST_F(MacroLibraryTest, AFileOverTheLimitIsNotRun) {
    put("km1.kmd", "big\r\n'" + QByteArray(MACRO_FILE_LIMIT, 'a'));
    MacroLibrary lib(dir());
    lib.scan();
    ASSERT_EQ(names(lib), Lines{"big"});
    MacroFile m;
    EXPECT_FALSE(lib.load(0, "big", m));
}

// The name passed to remove must match the entry at that index. After b goes, c and d move down to
// 2 and 3, and km4.kmd is gone.
TEST_F(MacroLibraryTest, DeleteMovesTheFollowingFilesDown) {
    MacroLibrary lib(dir());
    for (const char* n : {"a", "b", "c", "d"}) ASSERT_EQ(lib.add(n, {"'x"}), MacroLibrary::AddResult::Added);
    EXPECT_FALSE(lib.remove(1, "c")) << "the shown name must match";
    ASSERT_TRUE(lib.remove(1, "b"));
    EXPECT_EQ(names(lib), (Lines{"a", "c", "d"}));
    EXPECT_EQ(numbers(lib), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(QFile::exists(dir() + "/km4.kmd"));
}

// Entries 0 and 2 trade places, and the km0.kmd swap file is gone afterwards. The name is checked
// against the source index, so the second call fails once c sits at 0.
TEST_F(MacroLibraryTest, SwapGoesThroughTheSwapFile) {
    MacroLibrary lib(dir());
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(lib.add(n, {"'x"}), MacroLibrary::AddResult::Added);
    ASSERT_TRUE(lib.swap(0, "a", 2));
    EXPECT_EQ(names(lib), (Lines{"c", "b", "a"}));
    EXPECT_FALSE(QFile::exists(dir() + "/km0.kmd"));
    EXPECT_FALSE(lib.swap(0, "a", 1)) << "entry 1 is c now";
}

// Moves wrap around count: 7 + 3 in 9 is 10, which wraps to 1, and 1 - 3 is -2, which wraps to 7.
// A single entry always gives 0, and an empty list gives -1.
TEST(MacroMove, TargetsWrapAroundTheEnds) {
    EXPECT_EQ(wrappedMoveTarget(0, -1, 9), 8);
    EXPECT_EQ(wrappedMoveTarget(8, 1, 9), 0);
    EXPECT_EQ(wrappedMoveTarget(7, 3, 9), 1);
    EXPECT_EQ(wrappedMoveTarget(1, -3, 9), 7);
    EXPECT_EQ(wrappedMoveTarget(0, 1, 1), 0);
    EXPECT_EQ(wrappedMoveTarget(0, 1, 0), -1);
}

// A seeded model: delete and swap stopped at each rename in turn (the rename and everything after it
// fail, as if the program died there); a restart's scan must find every macro exactly once.
TEST_F(MacroLibraryTest, ARestartAfterACrashAtAnyRenameFindsEachMacroOnce) {
    // The fixed seed makes every run test the same 40 cases.
    std::mt19937 random(1818);
    for (int round = 0; round < 40; ++round) {
        const QString folder = dir() + QStringLiteral("/r%1").arg(round);
        ASSERT_TRUE(QDir().mkpath(folder));
        MacroLibrary lib(folder);
        // Each round has 2 to 7 macros.
        const int count = 2 + static_cast<int>(random() % 6);
        Lines all;
        for (int i = 0; i < count; ++i) {
            all.push_back("m" + std::to_string(i));
            ASSERT_EQ(lib.add(all.back(), {"'x"}), MacroLibrary::AddResult::Added);
        }
        const bool remove = random() % 2 == 0;
        const int index = static_cast<int>(random() % count);
        const int to = static_cast<int>(random() % count);
        // crashAt is 0 to 3: that many renames succeed and every later one fails.
        const int crashAt = static_cast<int>(random() % 4);
        int renames = 0;
        // The hook takes over the library's renames. renames counts each attempt, failed ones
        // included.
        lib.setRenameHook([&renames, crashAt](const QString& from, const QString& to) {
            if (renames++ >= crashAt) return false;
            return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
        });
        // Only a delete changes the expected names. A swap must keep the same set, finished or
        // not, which is why both lists are sorted before comparing.
        Lines expected = all;
        if (remove) {
            lib.remove(index, all[index]);
            expected.erase(expected.begin() + index);
        } else {
            lib.swap(index, all[index], to);
        }
        // A second library on the same folder scans it as a restart would. Its numbers must run
        // from 1 to n with no gaps.
        MacroLibrary restarted(folder);
        restarted.scan();
        Lines found = names(restarted);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "round " << round << (remove ? " delete " : " swap ") << index << " -> " << to
                                   << ", crash at rename " << crashAt;
        std::vector<int> want(found.size());
        for (size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i) + 1;
        EXPECT_EQ(numbers(restarted), want) << "round " << round;
    }
}

}  // namespace
}  // namespace pleko
