// The recovery journal: a recorder on a document's two buffers writes groups of records; the reader
// replays base and log. A log cut at every byte, or with any one byte changed, must replay to exactly the
// buffers after the last group that ends before the cut or the damage.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/item_load_text.h"
#include "document/journal/journal_reader.h"
#include "document/journal/journal_recorder.h"
#include "document/links/link_renumber_record.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/undo_replay.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko::journal {
namespace {

using pleko::testing::printable;

// Puts both buffers into one string, so a replay and the live session compare directly.
std::string dump(const LineBuffer& doc, const LineBuffer& edit) {
    return "doc " + printable(pleko::testing::linesOf(doc)) + " edit " + printable(pleko::testing::linesOf(edit));
}

// Gives 0..n-1, and 0 when n is zero or negative, so callers need not guard against empty ranges.
int below(std::mt19937& rng, int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }

std::string randomText(std::mt19937& rng, int maxLength) {
    // Mixes printable bytes with NUL, tab, CR, LF and high bytes, so random inserts split lines
    // and carry bytes that are not plain text through the replay.
    static const char bytes[] = {'a', 'b', ' ', '\t', '\0', '\x81', '\x5C', '\n', '\r'};
    std::string out;
    // The length is 0..maxLength, and each byte is drawn evenly from the nine.
    for (int i = 0, n = below(rng, maxLength + 1); i < n; ++i) out += bytes[below(rng, 9)];
    return out;
}

// A document's buffers with a recorder, and the expected buffers after every group written.
struct Session {
    // Replay must be given these same bytes; any other base gives BaseChanged.
    std::string base;
    LineBuffer doc;
    LineBuffer edit;
    JournalRecorder recorder;
    std::string log;
    std::vector<size_t> groupEnds;      // log size after each group
    std::vector<std::string> expected;  // dump after each group (index 0: before any group)
    // The state passed to each endGroup, compared with the summary's last state.
    std::vector<GroupState> states;

    explicit Session(std::string baseBytes) : base(std::move(baseBytes)) {
        doc.readBytes(base);
        edit.reset(false);
        Header h;
        h.pathUtf8 = "/home/a/メモ.plk";
        h.fileSize = static_cast<int64_t>(base.size());
        h.fileMtimeMs = 1700000000123;
        h.fileInode = 4242;
        h.baseSize = base.size();
        h.baseHash = contentHash(base);
        appendHeader(log, h);
        recorder.attach(doc, edit);
        loadItem(0, doc.lineCount() > 1 ? 1 : 0);
        endGroup(false, "start");
        // "(none)" goes first, so expected[k] is the dump after k whole groups, which is the index
        // groupsBefore returns.
        expected.insert(expected.begin(), std::string("(none)"));
    }

    void loadItem(int first, int last) {
        {
            // The pause keeps the edit-buffer changes the fill makes out of the log; the load is
            // logged instead as one edit-load record naming the range.
            JournalRecorder::Pause pause(recorder, RecordType::EditPrimitive);
            fillWithLoadText(edit, itemLoadText(doc, first, last, -1, -1));
        }
        recorder.recordEditLoad({first, last, -1, -1, {first, 0, first, 0, 0, 0}});
    }

    // Closes the open records into a group whose time grows by one per group, appends its bytes to
    // log, and records where the group ends and what both buffers hold.
    void endGroup(bool unsaved, std::string title) {
        GroupState s{unsaved, 1700000000000 + static_cast<int64_t>(states.size()), std::move(title)};
        recorder.endGroup(s);
        log += recorder.takeClosedGroups();
        groupEnds.push_back(log.size());
        expected.push_back(dump(doc, edit));
        states.push_back(s);
    }

    // One user action: a few edits of the edit buffer, sometimes a store into the document buffer and a
    // load of another range, an undo, or a whole-buffer reload.
    void randomAction(std::mt19937& rng) {
        // One to three edits per action.
        for (int i = 0, n = 1 + below(rng, 3); i < n; ++i) {
            const int y = below(rng, edit.lineCount());
            const int x = below(rng, static_cast<int>(edit.lineContent(y).size()) + 1);
            switch (below(rng, 6)) {
            case 0:
            case 1:
                edit.undoRing().setGroup(0, 0, 0);
                edit.insertText(x, y, randomText(rng, 8), UNDO_INSERT);
                break;
            case 2:
                edit.undoRing().setGroup(0, 0, 0);
                // Deletes from (x, y) to the start of a line at or after y.
                edit.deleteText(x, y, 0, y + below(rng, edit.lineCount() - y), UNDO_DELETE_FORWARD);
                break;
            case 3:
                undo(edit);
                break;
            case 4: {  // the document buffer changes and another range is loaded
                const int dy = below(rng, doc.lineCount());
                doc.insertText(0, dy, randomText(rng, 10));
                const int first = below(rng, doc.lineCount());
                // The range never runs past the end: with 5 lines and first 4, below(1) is 0,
                // giving 4..4.
                loadItem(first, first + below(rng, std::min(3, doc.lineCount() - first)));
                break;
            }
            default:
                doc.deleteText(0, below(rng, doc.lineCount()), 0, below(rng, doc.lineCount()));
                break;
            }
        }
        // Three groups in four end unsaved.
        endGroup(rng() % 4 != 0, "item " + std::to_string(groupEnds.size()));
    }
};

// Reduces a replay to one string: a failing status, "(none)" when no group is whole, or the dump,
// so it compares directly with expected.
std::string replayed(const std::string& log, const std::string& base, Summary* summary = nullptr) {
    Replay r = replayJournal(log, base);
    if (summary) *summary = r.summary;
    if (r.summary.status != ReadStatus::Ok) return "status " + std::to_string(static_cast<int>(r.summary.status));
    if (r.summary.groups == 0) return "(none)";
    return dump(*r.document, *r.edit);
}

// Where the header record ends in a Session's log.
size_t headerEnd() { return MAGIC.size() + RECORD_OVERHEAD + 4 + 4 + std::string("/home/a/メモ.plk").size() + 5 * 8; }

// The index into expected of the buffers a log cut (or damaged) at byte `at` must give.
size_t groupsBefore(const Session& s, size_t at) {
    // A cut exactly at a group's end keeps that group, because its end counts when it is at or
    // before the byte.
    size_t k = 0;
    while (k < s.groupEnds.size() && s.groupEnds[k] <= at) ++k;
    return k;
}

class JournalTest : public plat::testing::ServicesFixture {};

TEST_F(JournalTest, ReplayGivesTheBuffersAfterEveryGroupAndTheHeaderAsWritten) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        // The base mixes LF and CRLF endings and includes a tab line.
        Session s("title\nbody one\r\nbody two\n\tlink\nlast");
        for (int i = 0; i < 30; ++i) s.randomAction(rng);
        Summary summary;
        EXPECT_EQ(replayed(s.log, s.base, &summary), s.expected.back()) << "seed " << seed;
        EXPECT_EQ(summary.groups, static_cast<int>(s.groupEnds.size()));
        EXPECT_EQ(summary.header.pathUtf8, "/home/a/メモ.plk");
        EXPECT_EQ(summary.header.fileInode, 4242u);
        EXPECT_EQ(summary.header.fileMtimeMs, 1700000000123);
        ASSERT_TRUE(summary.state.has_value());
        EXPECT_EQ(*summary.state, s.states.back());
        // A full log leaves no ignored tail, and every byte belongs to a complete record.
        EXPECT_FALSE(summary.ignoredTail);
        EXPECT_EQ(summary.completeBytes, s.log.size());
    }
}

TEST_F(JournalTest, ALogCutAtEveryByteReplaysTheGroupsBeforeTheCut) {
    std::mt19937 rng(7);
    Session s("a\nb\nc\nd");
    for (int i = 0; i < 12; ++i) s.randomAction(rng);
    for (size_t cut = 0; cut < s.log.size(); ++cut) {
        Summary summary;
        std::string got = replayed(s.log.substr(0, cut), s.base, &summary);
        // Without a whole header, nothing can be read.
        if (cut < headerEnd()) {
            EXPECT_EQ(summary.status, ReadStatus::Unreadable) << "cut " << cut;
            continue;
        }
        const size_t k = groupsBefore(s, cut);
        ASSERT_EQ(got, s.expected[k]) << "cut " << cut;
        EXPECT_EQ(summary.groups, static_cast<int>(k)) << "cut " << cut;
        // ignoredTail is set exactly when bytes follow the last whole group, or follow the header
        // when no group is whole; a cut one byte past a group end sets it.
        EXPECT_EQ(summary.ignoredTail, cut > (k ? s.groupEnds[k - 1] : headerEnd())) << "cut " << cut;
    }
}

TEST_F(JournalTest, AnyOneChangedByteStopsTheReplayBeforeItsGroup) {
    std::mt19937 rng(11);
    Session s("x\ny\nz");
    for (int i = 0; i < 8; ++i) s.randomAction(rng);
    for (size_t at = 0; at < s.log.size(); ++at) {
        // Each byte in turn gets its low bit, its high bit or all of its bits flipped.
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = s.log;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            Summary summary;
            std::string got = replayed(damaged, s.base, &summary);
            if (summary.status != ReadStatus::Ok) {
                // Only damage to the magic or the header makes the whole journal unreadable.
                EXPECT_LT(at, headerEnd()) << "at " << at;
                EXPECT_EQ(summary.status, ReadStatus::Unreadable) << "at " << at;
                continue;
            }
            // Damage inside group k leaves exactly the groups before it, the same index a cut at
            // that byte would give.
            ASSERT_EQ(got, s.expected[groupsBefore(s, at)]) << "at " << at << " mask " << int(mask);
        }
    }
}

TEST_F(JournalTest, ABaseThatChangedIsNeverReplayed) {
    std::mt19937 rng(3);
    Session s("one\ntwo");
    s.randomAction(rng);
    Summary summary;
    // A base one byte longer, one with a single byte changed, and an empty base must each fail the
    // check against the header's base size and hash.
    for (std::string other : {std::string("one\ntwo!"), std::string("one\ntwp"), std::string()}) {
        replayed(s.log, other, &summary);
        EXPECT_EQ(summary.status, ReadStatus::BaseChanged) << other;
    }
    // Scanning takes no base, so the same log still scans as Ok.
    EXPECT_EQ(scanJournal(s.log).status, ReadStatus::Ok);
}

TEST_F(JournalTest, ANewerFormatAndForeignBytesAreToldApart) {
    std::string newer;
    Header h;
    // A version above FORMAT_VERSION is reported as NewerFormat rather than Unreadable, so the two
    // cases can be told apart.
    h.version = FORMAT_VERSION + 1;
    appendHeader(newer, h);
    EXPECT_EQ(scanJournal(newer).status, ReadStatus::NewerFormat);
    for (std::string bad : {std::string(), std::string("PLKJRNL"), std::string("not a journal at all"),
                            std::string(MAGIC) + "\x06\x00\x00\x00\x00\x00\x00\x00\x00"}) {
        EXPECT_EQ(scanJournal(bad).status, ReadStatus::Unreadable) << printable(bad);
    }
    // Version 0 is rejected as unreadable.
    Header zero;
    zero.version = 0;
    std::string log;
    appendHeader(log, zero);
    EXPECT_EQ(scanJournal(log).status, ReadStatus::Unreadable);
}

// Each group is well formed, so scanning passes, but its content cannot apply to the base "a\nb",
// so only replay catches it.
TEST_F(JournalTest, IntactRecordsThatDoNotFitTheTextMakeTheJournalUnreadable) {
    const std::string base = "a\nb";
    Header h;
    h.baseSize = base.size();
    h.baseHash = contentHash(base);
    struct Row {
        const char* name;
        std::string group;
    };
    std::vector<Row> rows;
    // Each row is one record followed by a state record that closes its group.
    auto add = [&rows](const char* name, auto write) {
        std::string g;
        write(g);
        appendState(g, {true, 1, "t"});
        rows.push_back({name, g});
    };
    add("erase past a line", [](std::string& g) {
        appendPrimitive(g, RecordType::DocumentPrimitive, {LinePrimitiveKind::EraseBytes, 0, 0, 5, false, {}});
    });
    add("edit before any load", [](std::string& g) {
        appendPrimitive(g, RecordType::EditPrimitive, {LinePrimitiveKind::InsertBytes, 0, 0, 0, false, "x"});
    });
    add("load of lines past the end", [](std::string& g) { appendEditLoad(g, {0, 9, -1, -1, {}}); });
    add("link renumbering of a line that is no link", [](std::string& g) {
        std::string packed(20, '\0');
        appendLinkRenumber(g, packed);
    });
    add("primitive of an unknown kind", [](std::string& g) {
        appendPrimitive(g, RecordType::DocumentPrimitive, {static_cast<LinePrimitiveKind>(42), 0, 0, 0, false, {}});
    });
    for (const Row& row : rows) {
        std::string log;
        appendHeader(log, h);
        log += row.group;
        EXPECT_EQ(scanJournal(log).status, ReadStatus::Ok) << row.name;
        EXPECT_EQ(replayJournal(log, base).summary.status, ReadStatus::Unreadable) << row.name;
    }
}

TEST_F(JournalTest, RecordsOfAPausedBufferAndOfAnOpenGroupAreNotHandedOn) {
    LineBuffer doc, edit;
    doc.readBytes("abc");
    JournalRecorder recorder;
    recorder.attach(doc, edit);
    {
        JournalRecorder::Pause pause(recorder, RecordType::DocumentPrimitive);
        // Inserted while the pause is active, so nothing is recorded.
        doc.insertText(0, 0, "zz");
    }
    EXPECT_FALSE(recorder.hasOpenRecords());
    doc.insertText(0, 0, "y");
    EXPECT_TRUE(recorder.hasOpenRecords());
    // Records of an open group are not handed on until endGroup closes the group.
    EXPECT_EQ(recorder.takeClosedGroups(), "");
    recorder.endGroup({true, 5, "t"});
    EXPECT_NE(recorder.takeClosedGroups(), "");
    recorder.detach();
    // detach clears the observer on both buffers.
    EXPECT_EQ(doc.observer(), nullptr);
    EXPECT_EQ(edit.observer(), nullptr);
}

}  // namespace
}  // namespace pleko::journal
