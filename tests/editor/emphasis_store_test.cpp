// The emphasis-set file and store: exact round trips, damage of every kind, the backup and ".bad"
// copies, a store changed by another instance, and failed saves.
#include "editor/emphasis/emphasis_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/emphasis/emphasis_file.h"
#include "platform/core/message_box.h"
#include "platform/testing/test_services.h"

namespace pleko {
namespace {

using plat::testing::ServicesFixture;

// Builds a string rule; text, priority and color are the only fields these tests vary.
EmphasisRule rule(std::string text, int priority = 1, uint32_t color = 0xFF) {
    EmphasisRule r;
    r.text = std::move(text);
    r.priority = priority;
    r.color = color;
    return r;
}

// Seven records: two set headers, the comment record, a bold word rule, and texts of 2, 300 and
// 70000 bytes. Together the texts need each of the three length forms, and the record count is
// written as 7.
std::vector<EmphasisRule> sample() {
    EmphasisRule comment = EmphasisRule::commentRecord();
    comment.color = 0x123456;
    EmphasisRule word = rule("int", 2, 0x0000FF);
    word.word = 1;
    word.style = EMPHASIS_BOLD;
    return {EmphasisRule::setHeader("\x82\x62\x8c\xbe\x8c\xea"), comment, word, rule("ab"),
            EmphasisRule::setHeader("long"), rule(std::string(300, 'x'), 10), rule(std::string(70000, 'y'), 3)};
}

void put(std::string& out, uint32_t v, int bytes) {
    // Little-endian, low byte first: put(out, 0x1234, 2) appends 0x34 then 0x12.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One record as the file holds it, with the string length written as given.
std::string record(int lengthField, const std::string& text, uint32_t priority = 1, uint32_t style = 0) {
    // Seven 32-bit fields, with priority second, the length field fourth, style fifth and 0xFF
    // last. Then come a one-byte size and the text. The length field is written apart from the
    // text, so a mismatch between the two can be built.
    std::string out;
    for (uint32_t v : {0u, priority, 0u, static_cast<uint32_t>(lengthField), style, 0u, 0xFFu}) put(out, v, 4);
    put(out, static_cast<uint32_t>(text.size()), 1);
    return out + text;
}

std::string file(uint32_t count, const std::string& records) {
    // A 16-bit record count followed by the records exactly as given. The count need not match
    // them, so the damage cases can lie about it.
    std::string out;
    put(out, count, 2);
    return out + records;
}

TEST(EmphasisFile, WritesShortestFormsAndReadsThemBackExactly) {
    const std::vector<EmphasisRule> records = sample();
    // Serializing, parsing and serializing again must give equal records and identical bytes.
    const std::string bytes = serializeEmphasisFile(records);
    std::vector<EmphasisRule> read;
    ASSERT_TRUE(parseEmphasisFile(bytes, read));
    EXPECT_EQ(read, records);
    EXPECT_EQ(serializeEmphasisFile(read), bytes);
    // Lengths: one byte below 0xFF, 0xFF + 16 bits below 0xFFFE, 0xFF 0xFFFF + 32 bits beyond.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x07\x00", 2));
}

TEST(EmphasisFile, DamageIsReported) {
    const std::string good = record(2, "ab");
    std::string bigCount;
    // 0xFFFF in the 16-bit count, followed by a 32-bit count of 0xFFFFFFFF.
    put(bigCount, 0xFFFF, 2);
    put(bigCount, 0xFFFFFFFF, 4);
    // An empty-text record whose one-byte size is replaced by 0xFF and the 16-bit value 0xFFFE.
    // The 16-bit form only covers lengths below 0xFFFE, so this value is not allowed.
    std::string length0xFFFE = record(0, "");
    length0xFFFE.pop_back();
    put(length0xFFFE, 0xFF, 1);
    put(length0xFFFE, 0xFFFE, 2);
    struct Case {
        const char* name;
        std::string bytes;
        // How many records must already have been read when parsing stops at the damage.
        size_t readBefore;
    };
    const Case cases[] = {
        {"one byte", "\x01", 0},
        {"count beyond the bytes left", file(2, good), 0},
        {"a 32-bit count of 0xFFFFFFFF", bigCount + good, 0},
        {"a truncated record", file(1, good.substr(0, good.size() - 1)), 0},
        {"bytes after the last record", file(1, good + "z"), 1},
        {"a 16-bit length 0xFFFE", file(2, good + length0xFFFE + std::string(0xFFFE, 'q')), 1},
        {"a length field that is not the string's bytes", file(2, good + record(5, "abc")), 1},
    };
    for (const Case& c : cases) {
        std::vector<EmphasisRule> read;
        EXPECT_FALSE(parseEmphasisFile(c.bytes, read)) << c.name;
        EXPECT_EQ(read.size(), c.readBefore) << c.name;
    }
}

TEST(EmphasisFile, RuleValuesAreClampedAndHeadersKept) {
    std::vector<EmphasisRule> read;
    // The first record has length field 0 and text "set", and it is read as a header. The header
    // keeps priority 77 and style 9, while the rules are clamped: priority 0 becomes 1, style 0xFF
    // becomes 7, and priority 99 becomes 10.
    ASSERT_TRUE(parseEmphasisFile(file(3, record(0, "set", 77, 9) + record(1, "a", 0, 0xFF) + record(1, "b", 99)), read));
    EXPECT_TRUE(read[0].header);
    EXPECT_EQ(read[0].priority, 77);
    EXPECT_EQ(read[0].style, 9);
    EXPECT_EQ(read[1].priority, 1);
    EXPECT_EQ(read[1].style, 7);
    EXPECT_EQ(read[2].priority, 10);
}

class EmphasisStoreTest : public ServicesFixture {
protected:
    QString dat() const { return services.home() + "/kych.dat"; }
    QString bkp() const { return services.home() + "/kych.bkp"; }
    static void write(const QString& path, const std::string& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<none>";
        const QByteArray b = f.readAll();
        return std::string(b.constData(), static_cast<size_t>(b.size()));
    }
};

TEST_F(EmphasisStoreTest, MissingAndEmptyFilesGiveAnEmptyStore) {
    EmphasisStore store(services.home());
    store.load();
    EXPECT_TRUE(store.records().empty());
    write(dat(), "");
    store.load();
    EXPECT_TRUE(store.records().empty());
}

TEST_F(EmphasisStoreTest, RulesBeforeAnyHeaderGetTheFirstFreeName) {
    // Rules before the first header form a set with no name. Since "untitle 1" is taken, that set
    // gets "untitle 2" and is listed first, and the next free name is "untitle 3".
    write(dat(), serializeEmphasisFile({rule("a"), EmphasisRule::setHeader("untitle 1"), rule("b")}));
    EmphasisStore store(services.home());
    store.load();
    EXPECT_EQ(store.names(), (std::vector<std::string>{"untitle 2", "untitle 1"}));
    EXPECT_EQ(store.fetchSet("untitle 2"), std::vector<EmphasisRule>{rule("a")});
    EXPECT_EQ(store.firstFreeName(), "untitle 3");
}

TEST_F(EmphasisStoreTest, SavesBothFilesWithTheSameBytes) {
    EmphasisStore store(services.home());
    store.load();
    // Storing a set writes the main file and the backup, and both hold the header followed by its
    // rules.
    ASSERT_TRUE(store.storeSet({rule("ab")}, "C"));
    const std::string bytes = serializeEmphasisFile({EmphasisRule::setHeader("C"), rule("ab")});
    EXPECT_EQ(read(dat()), bytes);
    EXPECT_EQ(read(bkp()), bytes);
}

TEST_F(EmphasisStoreTest, ADamagedFileIsReportedReplacedByTheBackupAndKeptAsBad) {
    const std::string backup = serializeEmphasisFile({EmphasisRule::setHeader("kept"), rule("k")});
    // The count claims 5 records, but only 7 bytes follow it, so parsing fails. Loading reports
    // this through the expected prompt and then takes the sets from the backup.
    const std::string damaged("\x05\x00garbage", 9);
    write(dat(), damaged);
    write(bkp(), backup);
    services.prompt.expect(QString::fromUtf8("を読めませんでした。"), plat::IDOK);
    EmphasisStore store(services.home());
    store.load();
    EXPECT_EQ(store.names(), std::vector<std::string>{"kept"});
    ASSERT_TRUE(store.storeSet({rule("n")}, "new"));
    // After the save, the .bad file holds the damaged bytes exactly, and the set loaded from the
    // backup is still there.
    EXPECT_EQ(read(dat() + ".bad"), damaged);
    EXPECT_EQ(store.fetchSet("kept"), std::vector<EmphasisRule>{rule("k")});
}

TEST_F(EmphasisStoreTest, AFolderNamedLikeTheFileIsDamageAndSavingReportsFailure) {
    // A folder with the data file's name can be neither read nor written, so loading reports
    // damage and saving reports failure.
    ASSERT_TRUE(QDir(services.home()).mkdir("kych.dat"));
    services.prompt.expect(QString::fromUtf8("kych.dat を読めませんでした。"), plat::IDOK);
    EmphasisStore store(services.home());
    store.load();
    services.prompt.expect(QString::fromUtf8("kych.dat を保存できませんでした。"), plat::IDOK);
    EXPECT_FALSE(store.storeSet({rule("a")}, "s"));
    EXPECT_EQ(store.fetchSet("s"), std::vector<EmphasisRule>{rule("a")});  // the store keeps the change
}

TEST_F(EmphasisStoreTest, StoringASetKeepsTheSetsAnotherInstanceSaved) {
    EmphasisStore mine(services.home());
    mine.load();
    ASSERT_TRUE(mine.storeSet({rule("a")}, "mine"));
    EmphasisStore other(services.home());
    other.load();
    ASSERT_TRUE(other.storeSet({rule("o"), rule("p")}, "other"));
    // A different size tells the first instance the file changed.
    ASSERT_TRUE(mine.storeSet({rule("b")}, "mine", "renamed"));
    EXPECT_EQ(mine.names(), (std::vector<std::string>{"renamed", "other"}));
    EXPECT_EQ(mine.fetchSet("other").size(), 2u);
    EXPECT_EQ(mine.fetchSet("renamed"), std::vector<EmphasisRule>{rule("b")});
}

TEST_F(EmphasisStoreTest, RulesWithoutTextAreNotStored) {
    EmphasisStore store(services.home());
    // There is no load before storing. A second store that reads the file finds only "x", because
    // the rule with empty text was dropped on save.
    ASSERT_TRUE(store.storeSet({rule(""), rule("x")}, "s"));
    EmphasisStore again(services.home());
    again.load();
    EXPECT_EQ(again.fetchSet("s"), std::vector<EmphasisRule>{rule("x")});
}

}  // namespace
}  // namespace pleko
