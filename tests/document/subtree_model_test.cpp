// Model check: random copies and pastes, deletes, moves, exchanges of a source with its link and text
// edits on a generated document, compared after every step with a plain model of the outline (items in
// order with depth, title, text and, for link items, the item they show). Every step is one undo step;
// some are undone and redone on the spot, and at the end undoing everything must give back the original
// bytes. Item titles carry unique numbers ("I12"), so every link can be checked to show the same item.
// The document also carries bookmark groups and, after a copy or a cut, the transfer buffer's absolute
// links: after every step each group and each live link must still name the item it named.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "document/line_shift_propagate.h"
#include "document/links/link_source_move.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_delete.h"
#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_move.h"
#include "document/subtree/subtree_paste.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "platform/testing/test_services.h"
#include "subtree_test_util.h"

namespace pleko {
namespace {

using testing::Lines;

struct ModelItem {
    int uid = 0;     // title "I<uid>"; for a link item, the uid of the item it shows
    int depth = 0;
    bool link = false;
    std::vector<std::string> body;
    friend bool operator==(const ModelItem&, const ModelItem&) = default;
};
using Model = std::vector<ModelItem>;

std::ostream& operator<<(std::ostream& out, const ModelItem& m) {
    out << std::string(static_cast<size_t>(m.depth), '.') << (m.link ? "->" : "I") << m.uid;
    for (const std::string& b : m.body) out << " | " << b;
    return out << '\n';
}

// Index one past the subtree of item k.
size_t subtreeEndIndex(const Model& m, size_t k) {
    size_t e = k + 1;
    while (e < m.size() && m[e].depth > m[k].depth) ++e;
    return e;
}

Lines render(const Model& m) {
    std::vector<int> start(m.size());
    int line = 0;
    for (size_t k = 0; k < m.size(); ++k) {
        if (k > 0) ++line;
        start[k] = line;
        line += m[k].link ? 1 : 1 + static_cast<int>(m[k].body.size());
    }
    std::map<int, size_t> byUid;
    for (size_t k = 0; k < m.size(); ++k)
        if (!m[k].link) byUid[m[k].uid] = k;
    Lines out;
    for (size_t k = 0; k < m.size(); ++k) {
        if (k > 0) {
            std::string info = nodeInfoLineText(m[k].depth);
            out.push_back(info.substr(0, info.size() - 1));
        }
        if (m[k].link) {
            size_t t = byUid.at(m[k].uid);
            size_t e = subtreeEndIndex(m, t);
            int end = e < m.size() ? start[e] - 2 : line - 1;
            std::string text = linkLineText(start[t], end);
            out.push_back(text.substr(0, text.size() - 1));
        } else {
            out.push_back("I" + std::to_string(m[k].uid));
            out.insert(out.end(), m[k].body.begin(), m[k].body.end());
        }
    }
    out.push_back("");
    return out;
}

// Reads the document back into model form; problems (a bad structure, a link that shows no titled
// item) are reported through why.
Model parse(const LineBuffer& doc, std::string& why) {
    ItemScan scan = scanItems(doc.lineCount(), [&](int i) { return doc.lineView(i); });
    for (const std::string& p : scan.problems) why += p + "; ";
    std::map<int, int> uidAt;
    for (const RecognisedItem& item : scan.items) {
        std::string_view title = doc.lineContent(item.first);
        if (!item.link && title.size() > 1 && title[0] == 'I') uidAt[item.first] = std::stoi(std::string(title.substr(1)));
    }
    Model m;
    for (const RecognisedItem& item : scan.items) {
        ModelItem mi;
        mi.depth = item.depth;
        if (item.link) {
            LinkNumbers n;
            parseLinkLine(doc.lineView(item.first), n);
            mi.link = true;
            auto it = uidAt.find(n.first);
            if (it == uidAt.end()) why += "link at " + std::to_string(item.first) + " shows no item; ";
            mi.uid = it == uidAt.end() ? -1 : it->second;
        } else {
            mi.uid = uidAt.count(item.first) ? uidAt[item.first] : -1;
            int last = item.last;
            if (last == doc.lineCount() - 1 && last > item.first && doc.lineContent(last).empty()) --last;
            for (int k = item.first + 1; k <= last; ++k) mi.body.emplace_back(doc.lineContent(k));
        }
        m.push_back(std::move(mi));
    }
    return m;
}

std::string firstDifference(const Lines& a, const Lines& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    auto at = [&](const Lines& v, size_t k) { return k < v.size() ? "\"" + v[k] + "\"" : std::string("(none)"); };
    return " first difference at line " + std::to_string(i) + ": " + at(a, i) + " / " + at(b, i) + ", next " +
           at(a, i + 1) + " / " + at(b, i + 1) + ", sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

class SubtreeModel : public plat::testing::ServicesFixture {
protected:
    std::vector<std::string> randomBody() {
        static const char* pool[] = {"alpha", "beta gamma", "12 15 ", "text end ", "x\tin", "", "\x82\xa0\x82\xa2",
                                     "3 4 5 "};
        std::vector<std::string> body;
        int n = static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) body.emplace_back(pool[rng() % 8]);
        return body;
    }
    Model generate(int items) {
        Model m;
        for (int k = 0; k < items; ++k) {
            ModelItem mi;
            mi.depth = k == 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(std::min(m.back().depth + 1, 3) + 1));
            mi.uid = nextUid++;
            mi.body = randomBody();
            m.push_back(mi);
        }
        // A fifth of the leaves become links to random real items.
        for (size_t k = 1; k < m.size(); ++k) {
            bool leaf = k + 1 == m.size() || m[k + 1].depth <= m[k].depth;
            if (leaf && rng() % 5 == 0) m[k].link = true;
        }
        std::vector<int> real;
        for (const ModelItem& mi : m)
            if (!mi.link) real.push_back(mi.uid);
        for (ModelItem& mi : m) {
            if (!mi.link) continue;
            mi.uid = real[rng() % real.size()];
            mi.body.clear();
        }
        return m;
    }
    // The document's line where model item k starts.
    int lineOf(const Model& m, size_t k) {
        int line = 0;
        for (size_t i = 0; i < k; ++i) line += (m[i].link ? 1 : 1 + static_cast<int>(m[i].body.size())) + 1;
        return line;
    }
    int lastLineOf(const Model& m, size_t k) {
        size_t e = subtreeEndIndex(m, k);
        return e < m.size() ? lineOf(m, e) - 2 : lastTextLine(doc.doc);
    }
    void check(const Model& expected, const char* what) {
        std::string why;
        Model got = parse(doc.doc, why);
        EXPECT_EQ(why, "") << what;
        EXPECT_EQ(got, expected) << what;
        LinkLineIndex fresh;
        fresh.rebuild(doc.doc);
        if (doc.state.linkLines.isCurrent(doc.doc)) {
            EXPECT_EQ(doc.state.linkLines.lines(), fresh.lines()) << what;
            for (int i = 0; i < fresh.count() && i < doc.state.linkLines.count(); ++i)
                EXPECT_EQ(doc.state.linkLines.numbers(i), fresh.numbers(i)) << what << " link " << i;
        }
    }

    // ---- bookmark groups and transfer links, checked after every step ----
    // The title uid of the item starting at line, -1 when no titled item starts there.
    int uidAt(int line) {
        if (line < 0 || line >= doc.doc.lineCount() || !isItemStart(doc.doc, line)) return -1;
        std::string_view title = doc.doc.lineContent(line);
        if (title.size() < 2 || title[0] != 'I') return -1;
        return std::stoi(std::string(title.substr(1)));
    }
    // Groups for a few real items, up to four. A group's occurrence (which mapping never touches) keeps
    // the uid of its item, so the check knows which item it must still name.
    void addBookmarks(const Model& m) {
        for (int tries = 0; tries < 8 && doc.state.bookmarks.count() < 4; ++tries) {
            size_t k = markRng() % m.size();
            if (m[k].link) continue;
            int line = lineOf(m, k);
            doc.state.bookmarks.store({line, {}, line, itemEnd(doc.doc, line), m[k].uid, {}}, {0});
        }
    }
    void checkBookmarks(const char* what) {
        for (const BookmarkGroup& g : doc.state.bookmarks.groups()) {
            EXPECT_EQ(uidAt(g.itemLine), g.occurrence) << what << ": group at " << g.itemLine;
            EXPECT_EQ(g.first, g.itemLine) << what;
            EXPECT_EQ(g.last, itemEnd(doc.doc, g.itemLine)) << what << ": group at " << g.itemLine;
        }
    }
    // After a copy or a cut: which item each absolute link of the transfer buffer names.
    void noteTransferLinks() {
        transferLinks.clear();
        if (!doc.transfer.isFrom(doc.id)) return;
        for (const TransferBuffer::ExternalLink& link : doc.transfer.externalLinks()) {
            if (link.dead) continue;
            LinkNumbers n;
            ASSERT_TRUE(parseLinkLine(doc.transfer.buffer().lineView(link.line), n));
            ASSERT_GE(uidAt(n.first), 0) << "transfer link at " << link.line;
            transferLinks.emplace_back(link.line, uidAt(n.first));
        }
    }
    void checkTransferLinks(const char* what) {
        for (auto [line, uid] : transferLinks) {
            if (doc.transfer.isDeadLink(line)) continue;
            LinkNumbers n;
            ASSERT_TRUE(parseLinkLine(doc.transfer.buffer().lineView(line), n)) << what;
            EXPECT_EQ(uidAt(n.first), uid) << what << ": transfer link at " << line;
            EXPECT_EQ(n.last, subtreeEnd(doc.doc, n.first)) << what << ": transfer link at " << line;
        }
    }
    bool undoOnce() {
        SubtreeUndoHooks hooks(doc.context());
        UndoOutcome out = undo(doc.doc, {}, &hooks);
        EXPECT_FALSE(out.failed);
        return out.moved;
    }
    void redoOnce() {
        SubtreeUndoHooks hooks(doc.context());
        UndoOutcome out = redo(doc.doc, {}, &hooks);
        EXPECT_FALSE(out.failed);
    }

    // ---- operations: each changes the document and returns the model it should now match ----
    Model copyPaste(const Model& m) {
        size_t x = rng() % m.size();
        size_t y = rng() % m.size();
        size_t xe = subtreeEndIndex(m, x);
        auto c = doc.context();
        if (!copyTreeLines(c, lineOf(m, x), lastLineOf(m, x), false, true)) return {};
        // A new empty item in front of y, at y's depth, then the block over it.
        int at = y == 0 ? 0 : lineOf(m, y) - 1;
        prepareLineChange(c);
        insertWholeLines(doc.doc, at, y == 0 ? "\n\t\n" : nodeInfoLineText(m[y].depth) + "\n", UNDO_INSERT);
        passOnLineReplace(c, {at, 0, 2}, {-1, true});
        int target = y == 0 ? 0 : at + 1;
        PasteResult r = pasteTreeLines(c, target, target, doc.transfer.buffer(), true, 0);
        EXPECT_TRUE(r.ok);
        Model block(m.begin() + static_cast<long>(x), m.begin() + static_cast<long>(xe));
        std::map<int, int> renamed;
        for (ModelItem& b : block) {
            b.depth = b.depth - m[x].depth + m[y].depth;
            if (!b.link) {
                renamed[b.uid] = nextUid;
                b.uid = nextUid++;
            }
        }
        for (ModelItem& b : block)
            if (b.link && renamed.count(b.uid)) b.uid = renamed[b.uid];
        // The pasted titles get their new numbers.
        ItemScan scan = scanItems(doc.doc.lineCount(), [&](int i) { return doc.doc.lineView(i); });
        size_t next = 0;
        for (const RecognisedItem& item : scan.items) {
            if (item.first < target || next >= block.size()) continue;
            if (!block[next].link) rewriteLine(doc.doc, item.first, "I" + std::to_string(block[next].uid), true);
            ++next;
        }
        Model out = m;
        out.insert(out.begin() + static_cast<long>(y), block.begin(), block.end());
        return out;
    }
    Model removeSubtree(const Model& m, bool& exact, bool cut = false) {
        size_t x = rng() % m.size();
        size_t xe = subtreeEndIndex(m, x);
        if (x == 0 && xe == m.size()) return {};
        doc.state.selectedRanges.ranges = {{lineOf(m, x), lastLineOf(m, x)}};
        auto c = doc.context();
        EXPECT_TRUE(deleteSelectedItems(c, cut));
        // Where a source linked from outside ends up is the nearest link's place: only what is left
        // is predicted, not where.
        exact = false;
        std::vector<bool> kept(m.size(), false);
        std::vector<std::pair<size_t, size_t>> moved;  // subtrees that went to a link, in the order chosen
        std::map<int, int> linksTo;
        auto outside = [&](size_t k) { return k < x || k >= xe || kept[k]; };
        for (bool more = true; more;) {
            more = false;
            linksTo.clear();
            for (size_t k = 0; k < m.size(); ++k)
                if (m[k].link && outside(k)) ++linksTo[m[k].uid];
            for (size_t k = x; k < xe; ++k) {
                if (kept[k] || m[k].link || !linksTo.count(m[k].uid)) continue;
                for (size_t j = k; j < subtreeEndIndex(m, k); ++j) kept[j] = true;
                moved.emplace_back(k, subtreeEndIndex(m, k));
                more = true;
            }
        }
        // A subtree that moved out inside another one that moved later left its link line in its place;
        // every other one used up its link.
        for (auto [k, e] : moved) {
            bool inside = false;
            for (auto [k2, e2] : moved) inside |= k2 < k && k < e2;
            if (!inside) consumed.push_back(m[k].uid);
        }
        Model out;
        for (size_t k = 0; k < m.size(); ++k)
            if (outside(k)) out.push_back(m[k]);
        return out;
    }
    // Cut a subtree and paste it back elsewhere: every item and every link comes back (a source that
    // moved out to a link is named by a link in the cut block instead).
    Model cutAndPaste(const Model& m, bool& exact) {
        Model gone = removeSubtree(m, exact, true);
        if (gone.empty()) return {};
        std::string why;
        Model now = parse(doc.doc, why);
        size_t y = rng() % now.size();
        auto c = doc.context();
        int at = y == 0 ? 0 : lineOf(now, y) - 1;
        prepareLineChange(c);
        insertWholeLines(doc.doc, at, y == 0 ? "\n\t\n" : nodeInfoLineText(now[y].depth) + "\n", UNDO_INSERT);
        passOnLineReplace(c, {at, 0, 2}, {-1, true});
        int target = y == 0 ? 0 : at + 1;
        EXPECT_TRUE(pasteTreeLines(c, target, target, doc.transfer.buffer(), true, 0).ok);
        consumed.clear();
        return m;
    }
    Model move(const Model& m) {
        size_t x = rng() % m.size();
        size_t xe = subtreeEndIndex(m, x);
        std::vector<size_t> places;
        for (size_t y = 0; y < m.size(); ++y)
            if ((y < x || y > xe) && m[y].depth == m[x].depth) places.push_back(y);
        bool toEnd = m[x].depth == 0 && xe < m.size();
        if (places.empty() && !toEnd) return {};
        size_t pick = rng() % (places.size() + (toEnd ? 1 : 0));
        size_t y = pick < places.size() ? places[pick] : m.size();
        int to = y == m.size() ? lastTextLine(doc.doc) + 1 : (y == 0 ? 0 : lineOf(m, y) - 1);
        auto c = doc.context();
        EXPECT_TRUE(moveTreeLines(c, to, lineOf(m, x), lastLineOf(m, x), true));
        Model block(m.begin() + static_cast<long>(x), m.begin() + static_cast<long>(xe));
        Model out;
        for (size_t k = 0; k <= m.size(); ++k) {
            if (k == y) out.insert(out.end(), block.begin(), block.end());
            if (k < m.size() && (k < x || k >= xe)) out.push_back(m[k]);
        }
        return out;
    }
    Model exchange(const Model& m) {
        std::vector<std::pair<size_t, size_t>> candidates;  // (link, source)
        for (size_t k = 0; k < m.size(); ++k) {
            if (!m[k].link) continue;
            for (size_t t = 0; t < m.size(); ++t)
                if (!m[t].link && m[t].uid == m[k].uid && (k < t || k >= subtreeEndIndex(m, t)))
                    candidates.emplace_back(k, t);
        }
        if (candidates.empty()) return {};
        auto [l, s] = candidates[rng() % candidates.size()];
        auto c = doc.context();
        ExchangeResult r = moveSourceToLink(c, lineOf(m, l), lineOf(m, s), lastLineOf(m, s), true);
        EXPECT_TRUE(r.ok);
        size_t se = subtreeEndIndex(m, s);
        Model block(m.begin() + static_cast<long>(s), m.begin() + static_cast<long>(se));
        for (ModelItem& b : block) b.depth += m[l].depth - m[s].depth;
        ModelItem link = m[l];
        link.depth = m[s].depth;
        Model out;
        for (size_t k = 0; k < m.size(); ++k) {
            if (k == s) out.push_back(link);
            else if (k == l) out.insert(out.end(), block.begin(), block.end());
            else if (k < s || k >= se) out.push_back(m[k]);
        }
        return out;
    }
    Model editText(const Model& m) {
        size_t k = rng() % m.size();
        if (m[k].link) return {};
        Model out = m;
        out[k].body = randomBody();
        int first = lineOf(m, k);
        int last = first + static_cast<int>(m[k].body.size());
        std::string text = "I" + std::to_string(m[k].uid) + "\n";
        for (const std::string& b : out[k].body) text += b + "\n";
        auto c = doc.context();
        prepareLineChange(c);
        doc.doc.beginEdit();
        deleteWholeLines(doc.doc, first, last, UNDO_TREE_DELETE_LINES);
        insertWholeLines(doc.doc, first, text, UNDO_INSERT);
        doc.doc.endEdit();
        passOnLineReplace(c, {first, last - first + 1, 1 + static_cast<int>(out[k].body.size())}, {-1, true});
        return out;
    }

    std::mt19937 rng;
    std::mt19937 markRng;  // the groups' own, so the steps are those of rng alone
    int nextUid = 1;
    testing::TestDocument doc;
    std::vector<int> consumed;
    std::vector<std::pair<int, int>> transferLinks;  // (line in the transfer buffer, uid of its source)
};

TEST_F(SubtreeModel, RandomEditsKeepTheOutlineAndItsLinks) {
    int done[6] = {};
    int undone = 0;
    int linksSeen = 0;
    int groupsSeen = 0;
    int transferLinksSeen = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        rng.seed(seed);
        markRng.seed(seed);
        nextUid = 1;
        Model model = generate(18);
        doc.load(render(model));
        doc.doc.undoRing().clear();
        doc.state.bookmarks.clear();
        doc.transfer.setMarker(TransferBuffer::EMPTY);
        transferLinks.clear();
        const Lines original = doc.lines();
        int steps = 0;
        for (int i = 0; i < 150; ++i) {
            int op = static_cast<int>(rng() % 6);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(i) + " op " + std::to_string(op));
            const Lines before = doc.lines();
            addBookmarks(model);
            const int groupsBefore = doc.state.bookmarks.count();
            doc.doc.undoRing().setGroup(0, 0, 1);
            bool exact = true;
            bool cut = false;
            consumed.clear();
            Model next;
            switch (op) {
            case 0: next = copyPaste(model); break;
            case 1:
                if (model.size() > 3) {
                    cut = rng() % 3 == 0;
                    next = removeSubtree(model, exact, cut);
                }
                break;
            case 5: next = model.size() > 3 ? cutAndPaste(model, exact) : Model{}; break;
            case 2: next = move(model); break;
            case 3: next = exchange(model); break;
            default: next = editText(model); break;
            }
            doc.doc.undoRing().setGroup(0, 0, 3);
            if (next.empty()) {
                EXPECT_EQ(doc.lines(), before);
                continue;
            }
            ++steps;
            ++done[op];
            for (const ModelItem& mi : next) linksSeen += mi.link ? 1 : 0;
            if (exact) {
                check(next, "after the step");
            } else {
                std::string why;
                Model got = parse(doc.doc, why);
                EXPECT_EQ(why, "");
                // The same items and links, wherever the moved sources went; each moved source took
                // the place of one link to it.
                auto key = [](Model v) {
                    for (ModelItem& mi : v) mi.depth = 0;
                    std::sort(v.begin(), v.end(), [](const ModelItem& a, const ModelItem& b) {
                        return std::tie(a.link, a.uid, a.body) < std::tie(b.link, b.uid, b.body);
                    });
                    return v;
                };
                Model want = next;
                for (int uid : consumed) {
                    auto it = std::find_if(want.begin(), want.end(), [&](const ModelItem& mi) { return mi.link && mi.uid == uid; });
                    if (it != want.end()) want.erase(it);
                }
                EXPECT_EQ(key(got), key(want));
                next = got;
            }
            // A copy or a cut fills the transfer buffer; every other step only moves its links.
            if (op == 0 || op == 5 || cut) noteTransferLinks();
            checkBookmarks("after the step");
            checkTransferLinks("after the step");
            // Steps that delete nothing keep every group.
            if (op == 0 || op == 2 || op == 3 || op == 4) {
                EXPECT_EQ(doc.state.bookmarks.count(), groupsBefore);
            }
            groupsSeen += doc.state.bookmarks.count();
            transferLinksSeen += static_cast<int>(transferLinks.size());
            if (HasFailure()) return;
            const Lines after = doc.lines();
            if (rng() % 4 == 0) {
                ++undone;
                EXPECT_TRUE(undoOnce());
                EXPECT_EQ(doc.lines(), before) << "undo" << firstDifference(doc.lines(), before);
                checkBookmarks("after the undo");
                checkTransferLinks("after the undo");
                redoOnce();
                EXPECT_EQ(doc.lines(), after) << "redo";
                checkBookmarks("after the redo");
                checkTransferLinks("after the redo");
                if (HasFailure()) return;
            }
            model = next;
        }
        while (undoOnce()) {
        }
        EXPECT_EQ(doc.lines(), original) << "seed " << seed << " after undoing " << steps << " steps";
        if (HasFailure()) return;
    }
    // Every kind of step ran often, on documents with links.
    for (int op = 0; op < 6; ++op) EXPECT_GT(done[op], 150) << "op " << op;
    EXPECT_GT(undone, 200);
    EXPECT_GT(linksSeen, 1000);
    EXPECT_GT(groupsSeen, 1000);
    EXPECT_GT(transferLinksSeen, 100);
}

}  // namespace
}  // namespace pleko
