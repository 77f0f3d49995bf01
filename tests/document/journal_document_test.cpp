// The journal over a real document: item loads, typing, stores that renumber later link lines, and undo
// of the document buffer, one group per user action. Base plus the log cut at any group's end replays to
// the document and edit buffers after that group; a cut inside a group gives the group before it.
#include <gtest/gtest.h>

#include <random>

#include "document/journal/journal_reader.h"
#include "document/journal/journal_recorder.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "document_fixture.h"
#include "storage/undo_record.h"
#include "storage/undo_replay.h"

namespace pleko::journal {
namespace {

using pleko::testing::bufferDump;
using pleko::testing::joinLines;

// Items with link lines naming later and earlier items, so storing a changed line count renumbers them.
const std::vector<std::string> OUTLINE = {"Src", "a", "\t", "Mid", "\t", "0 1 ", "\t", "3 3 ", "\t", "Tail",
                                          "t", "\t", "9 10 ", "1\t", "Child", "\t", "Last", ""};

class JournalDocumentTest : public pleko::testing::DocumentTest {
protected:
    std::string dump() { return bufferDump(doc.documentBuffer()) + " || " + bufferDump(doc.editBuffer()); }
};

TEST_F(JournalDocumentTest, TheLogCutAnywhereReplaysTheDocumentAfterTheLastWholeGroup) {
    // Odd seeds record item loads as the lines they copy (the document knows its journal), even ones as
    // the primitives the load made: both replay the same.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        load(OUTLINE);
        const std::string base = doc.documentBuffer().toBytes();
        SubtreeUndoHooks hooks = doc.undoHooks();
        JournalRecorder recorder;
        std::string log;
        Header h;
        h.baseSize = base.size();
        h.baseHash = contentHash(base);
        appendHeader(log, h);
        const size_t headerEnd = log.size();
        recorder.attach(doc.documentBuffer(), doc.editBuffer());
        doc.setJournal(seed % 2 ? &recorder : nullptr);
        std::vector<size_t> ends;
        std::vector<std::string> after;
        std::mt19937 rng(seed);
        int current = 0;
        doc.loadItemText(current, true, false);
        for (int action = 0; action < 40; ++action) {
            LineBuffer& edit = doc.editBuffer();
            switch (rng() % 5) {
            case 0:
            case 1: {  // typing, sometimes a line break
                const int y = static_cast<int>(rng() % static_cast<uint32_t>(edit.lineCount()));
                const std::string text = rng() % 3 == 0 ? "x\ny" : "ab";
                edit.insertText(static_cast<int>(edit.lineContent(y).size()), y, text);
                break;
            }
            case 2:  // another item: the typed text is stored first
                doc.storeItemText(current, StoreKind::Text, nullptr, true);
                current = static_cast<int>(rng() % static_cast<uint32_t>(doc.itemCount()));
                if (!doc.items().record(current).live()) current = 0;
                doc.loadItemText(current, true, false);
                break;
            case 3:  // deleting the edit buffer's last line
                if (edit.lineCount() > 1) edit.deleteLine(edit.lineCount() - 1);
                break;
            default:  // store, then undo that step of the document buffer
                doc.storeItemText(current, StoreKind::Text, nullptr, true);
                undo(doc.documentBuffer(), {}, &hooks);
                doc.loadItemText(current, true, false);
                break;
            }
            recorder.endGroup({true, action, "t"});
            log += recorder.takeClosedGroups();
            ends.push_back(log.size());
            after.push_back(dump());
        }
        recorder.detach();
        doc.setJournal(nullptr);
        for (size_t cut = headerEnd; cut <= log.size(); ++cut) {
            const bool atEnd = std::find(ends.begin(), ends.end(), cut) != ends.end();
            if (!atEnd && cut % 17 != 0) continue;  // every group end, and a spread of cuts inside groups
            size_t k = 0;
            while (k < ends.size() && ends[k] <= cut) ++k;
            Replay r = replayJournal(std::string_view(log).substr(0, cut), base);
            ASSERT_EQ(r.summary.status, ReadStatus::Ok) << "seed " << seed << " cut " << cut;
            ASSERT_EQ(r.summary.groups, static_cast<int>(k)) << "seed " << seed << " cut " << cut;
            if (k == 0) continue;
            EXPECT_EQ(bufferDump(*r.document) + " || " + bufferDump(*r.edit), after[k - 1])
                << "seed " << seed << " cut " << cut;
        }
    }
}

}  // namespace
}  // namespace pleko::journal
