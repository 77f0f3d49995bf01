#include "document/subtree/subtree_delete.h"

#include <algorithm>
#include <climits>
#include <map>

#include "document/line_shift_propagate.h"
#include "document/links/link_source_move.h"
#include "document/subtree/subtree_copy.h"
#include "document/subtree/subtree_lines.h"
#include "document/subtree/subtree_move.h"
#include "platform/core/message_box.h"
#include "platform/core/wait_cursor.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// A link source inside the deleted range that goes to one of its link items instead: its subtree
// source..end takes the place of the link line `link`, its depths shifted by `shift`. parent: the moved
// subtree whose text holds the link line (-1: the link lies outside the range).
struct Placement {
    int source = 0;
    int end = 0;
    int link = 0;
    int shift = 0;
    int parent = -1;
};

// A run of old lines in a moved text, node info lines shifted by shift.
struct Run {
    int first = 0;
    int last = 0;
    int shift = 0;
};

// All the moves a deletion of n1..n2 makes, worked out on the text as it is, with the result the
// one-by-one exchanges would give: each source, outermost first, goes to its nearest link outside the
// range and that link line takes its place; sources named by links that moved out with a source follow.
// The buffer is then edited once per link line and once for the range, however many sources move.
class DeletionPlan {
public:
    DeletionPlan(SubtreeContext& c, int n1, int n2) : doc_(c.document), index_(c.state.linkLines), n1_(n1), n2_(n2) {
        choose();
        for (size_t i = 0; i < chosen_.size(); ++i) {
            bySource_[chosen_[i].source] = i;
            byLink_[chosen_[i].link] = i;
        }
    }

    const std::vector<Placement>& placements() const { return chosen_; }
    // The runs of old lines that make placement i's text, in order.
    void expand(size_t i, std::vector<Run>& runs) const;
    std::string text(size_t i) const;
    // How every old line maps to the text after the deletion.
    LineMove lineMove() const;
    // Placement i lies inside another moved subtree (its link line then takes its place there).
    bool excised(size_t i) const {
        for (size_t j = 0; j < chosen_.size(); ++j)
            if (j != i && chosen_[j].source < chosen_[i].source && chosen_[i].source <= chosen_[j].end) return true;
        return false;
    }

private:
    // The innermost moved subtree holding line, -1 when none.
    int holder(int line) const {
        int best = -1;
        for (size_t i = 0; i < chosen_.size(); ++i) {
            const Placement& p = chosen_[i];
            if (line < p.source || line > p.end) continue;
            if (best < 0 || p.source > chosen_[static_cast<size_t>(best)].source) best = static_cast<int>(i);
        }
        return best;
    }
    bool survives(int line) const { return line < n1_ || line > n2_ || holder(line) >= 0; }
    void choose();

    const LineBuffer& doc_;
    const LinkLineIndex& index_;
    int n1_;
    int n2_;
    std::vector<Placement> chosen_;
    std::map<int, size_t> bySource_;
    std::map<int, size_t> byLink_;
};

void DeletionPlan::choose() {
    for (bool more = true; more;) {
        more = false;
        // (source line, link line) for every surviving link that names a line of the range not yet moving.
        std::vector<std::pair<int, int>> named;
        for (int i = 0; i < index_.count(); ++i) {
            int line = index_.lines()[static_cast<size_t>(i)];
            int a = index_.numbers(i).first;
            if (a < n1_ || a > n2_ || !survives(line) || holder(a) >= 0) continue;
            named.emplace_back(a, line);
        }
        std::sort(named.begin(), named.end());
        for (size_t k = 0; k < named.size();) {
            const int a = named[k].first;
            size_t next = k;
            while (next < named.size() && named[next].first == a) ++next;
            if (holder(a) < 0 && isItemStart(doc_, a)) {
                const int end = subtreeEnd(doc_, a);
                // The nearest link outside the range; else one inside a subtree that moves out.
                int best = -1;
                long long bestDistance = LLONG_MAX;
                int carried = -1;
                for (size_t j = k; j < next; ++j) {
                    int line = named[j].second;
                    if (line >= a && line <= end) continue;
                    if (line < n1_ || line > n2_) {
                        long long d = line < n1_ ? static_cast<long long>(a) - line : static_cast<long long>(line) - end;
                        if (d < bestDistance) {
                            best = line;
                            bestDistance = d;
                        }
                    } else if (carried < 0) {
                        carried = line;
                    }
                }
                int link = best >= 0 ? best : carried;
                if (link >= 0) {
                    int parent = holder(link);
                    int linkDepth = itemDepth(doc_, link) + (parent >= 0 ? chosen_[static_cast<size_t>(parent)].shift : 0);
                    chosen_.push_back({a, end, link, linkDepth - itemDepth(doc_, a), parent});
                    more = true;
                }
            }
            k = next;
        }
    }
}

void DeletionPlan::expand(size_t i, std::vector<Run>& runs) const {
    const Placement& p = chosen_[i];
    int from = p.source;
    auto flush = [&](int upTo) {
        if (upTo >= from) runs.push_back({from, upTo, p.shift});
    };
    for (int k = p.source; k <= p.end;) {
        auto s = bySource_.find(k);
        if (k > p.source && s != bySource_.end()) {
            // A subtree that moved out first: its link line took its place.
            flush(k - 1);
            const Placement& inner = chosen_[s->second];
            runs.push_back({inner.link, inner.link, 0});
            k = inner.end + 1;
            from = k;
            continue;
        }
        auto l = byLink_.find(k);
        if (l != byLink_.end() && chosen_[l->second].parent == static_cast<int>(i)) {
            flush(k - 1);
            expand(l->second, runs);
            from = ++k;
            continue;
        }
        ++k;
    }
    flush(p.end);
}

std::string DeletionPlan::text(size_t i) const {
    std::vector<Run> runs;
    expand(i, runs);
    std::string out;
    for (const Run& r : runs) {
        for (int k = r.first; k <= r.last; ++k) {
            int depth = r.shift != 0 ? separatorDepth(doc_, k) : -1;
            if (depth >= 0) {
                out += nodeInfoLineText(std::max(0, depth + r.shift));
                continue;
            }
            appendWholeLine(out, doc_, k);
        }
    }
    return out;
}

LineMove DeletionPlan::lineMove() const {
    // The text after the deletion as runs of old lines, in order.
    std::vector<size_t> top;
    for (size_t i = 0; i < chosen_.size(); ++i)
        if (chosen_[i].parent < 0) top.push_back(i);
    std::sort(top.begin(), top.end(), [&](size_t a, size_t b) { return chosen_[a].link < chosen_[b].link; });
    std::vector<Run> runs;
    int from = 0;
    size_t t = 0;
    auto emitUpTo = [&](int last) {
        if (last >= from) runs.push_back({from, last, 0});
    };
    auto placeLinksBefore = [&](int limit) {
        for (; t < top.size() && chosen_[top[t]].link < limit; ++t) {
            emitUpTo(chosen_[top[t]].link - 1);
            expand(top[t], runs);
            from = chosen_[top[t]].link + 1;
        }
    };
    placeLinksBefore(n1_);
    emitUpTo(n1_ - 1);
    from = n2_ + 1;
    placeLinksBefore(INT_MAX);
    emitUpTo(doc_.lineCount() - 1);

    LineMove move;
    int at = 0;
    for (const Run& r : runs) {
        move.add(r.first, r.last, at - r.first);
        at += r.last - r.first + 1;
    }
    // Lines that go: a link line that took a subtree maps to where the subtree now starts, the rest of
    // the range to the line that follows the deletion.
    for (size_t i = 0; i < chosen_.size(); ++i)
        if (!excised(i)) move.add(chosen_[i].link, chosen_[i].link, move.mapLine(chosen_[i].source) - chosen_[i].link, true);
    const int rangeTarget = n2_ + 1 < doc_.lineCount() ? move.mapLine(n2_ + 1) : at;
    int gap = n1_;
    for (const auto& [source, i] : bySource_) {
        if (source < gap) continue;  // inside a moved subtree already passed
        if (source > gap) move.add(gap, source - 1, rangeTarget - gap, true);
        gap = chosen_[i].end + 1;
    }
    if (gap <= n2_) move.add(gap, n2_, rangeTarget - gap, true);
    return move;
}

// The cut block: the range's lines as a transfer block, each moved subtree replaced by an absolute link
// to where it now is (coordinates after the deletion).
std::string cutBlock(const LineBuffer& doc, const LinkLineIndex& index, const std::vector<Placement>& moved,
                     const LineMove& move, int from, int to, std::vector<std::pair<int, int>>& external) {
    std::vector<std::pair<int, int>> all;
    for (const Placement& p : moved)
        if (p.source >= from && p.end <= to) all.emplace_back(p.source, p.end);
    std::sort(all.begin(), all.end());
    std::vector<std::pair<int, int>> blocks;  // the outermost ones: each became one link line
    for (auto b : all)
        if (blocks.empty() || b.first > blocks.back().second) blocks.push_back(b);
    auto inBlock = [&](int line) {
        for (auto [f, l] : blocks)
            if (line >= f && line <= l) return true;
        return false;
    };
    // Line of the block for an old line of the range (each moved subtree became one line).
    auto blockLine = [&](int line) {
        int r = line - from;
        for (auto [f, l] : blocks)
            if (l < line) r -= l - f;
        return r;
    };
    const int base = itemDepth(doc, from);
    std::string text;
    int out = 0;
    for (int k = from; k <= to; ++k, ++out) {
        auto b = std::find_if(blocks.begin(), blocks.end(), [&](const auto& x) { return x.first == k; });
        if (b != blocks.end()) {
            LineRange now = move.mapRange({b->first, b->second});
            text += linkLineText(now.first, now.last);
            external.emplace_back(out, now.first);
            k = b->second;
            continue;
        }
        auto [lo, hi] = index.within(k, k);
        if (lo < hi) {
            LineRange n = index.numbers(lo);
            if (n.first >= from && n.first <= to && !inBlock(n.first)) {
                int end = std::clamp(n.last, n.first, to);
                text += linkLineText(blockLine(n.first), blockLine(end), true);
            } else {
                LineRange now = move.lost(n.first) ? LineRange{INT_MAX, 0} : move.mapRange(n);
                text += linkLineText(now.first, std::max(now.last, 0));
                external.emplace_back(out, now.first);
            }
            continue;
        }
        int depth = k > from ? separatorDepth(doc, k) : -1;
        if (depth >= 0) {
            text += nodeInfoLineText(depth - base);
            continue;
        }
        appendWholeLine(text, doc, k);
    }
    return text;
}

}  // namespace

bool deleteItemLines(SubtreeContext& c, int n1, int n2, int undoKind, DeleteMode mode, const LineRange* keep) {
    plat::WaitCursor wait;
    LineBuffer& doc = c.document;
    c.state.deletion.range = keep ? *keep : LineRange{};
    const int n = doc.lineCount();
    if (n1 < 0 || n2 < n1 || n2 >= n) {
        plat::messageBoxCp932(formatText("delete error n1 = %d, n2 = %d (DeleteItemLine)", n1, n2));
        return false;
    }
    prepareLineChange(c);
    const int copyFrom = n1 < 1 ? 0 : n1 + 1;
    const int copyTo = n1 < 1 && n2 > 0 && isSeparatorLine(doc, n2) ? n2 - 1 : n2;

    std::vector<Placement> moved;
    std::vector<std::string> texts;
    LineMove move;
    if (mode != DeleteMode::Plain) {
        DeletionPlan plan(c, n1, n2);
        moved = plan.placements();
        for (size_t i = 0; i < moved.size(); ++i) texts.push_back(moved[i].parent < 0 ? plan.text(i) : std::string());
        if (!moved.empty()) move = plan.lineMove();
    }
    if (moved.empty()) {
        // Nothing moves out: a plain deletion.
        if (mode == DeleteMode::Cut) copyTreeLines(c, copyFrom, copyTo, false, true);
        prepareLineChange(c);
        const int removed = n2 == n - 1 ? n2 - n1 : n2 - n1 + 1;
        if (!deleteWholeLines(doc, n1, n2, undoKind)) {
            c.state.linkLines.invalidate();
            plat::messageBoxCp932(formatText("delete error n1 = %d, n2 = %d (DeleteItemLine)", n1, n2));
            return false;
        }
        passOnLineReplace(c, {n1, removed, 0}, {-2, undoKind >= 0});
        return true;
    }

    std::vector<std::pair<int, int>> external;
    std::string cut;
    if (mode == DeleteMode::Cut) cut = cutBlock(doc, c.state.linkLines, moved, move, copyFrom, copyTo, external);

    // One edit per link line taking a subtree and one for the range, from the end of the text backwards
    // so that the positions still to come do not move.
    struct Edit {
        int line;
        size_t placement;  // SIZE_MAX: the range
    };
    std::vector<Edit> edits;
    for (size_t i = 0; i < moved.size(); ++i)
        if (moved[i].parent < 0) edits.push_back({moved[i].link, i});
    edits.push_back({n1, SIZE_MAX});
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
    const int lineKind = undoKind >= 0 ? UNDO_TREE_DELETE_LINES : -1;
    const int insertKind = undoKind >= 0 ? UNDO_INSERT : -1;
    bool ok = true;
    doc.beginEdit();
    for (const Edit& e : edits) {
        if (!ok) break;
        if (e.placement == SIZE_MAX) {
            ok = deleteWholeLines(doc, n1, n2, undoKind);
        } else {
            ok = deleteWholeLines(doc, e.line, e.line, lineKind) &&
                 insertWholeLines(doc, e.line, texts[e.placement], insertKind) >= 0;
        }
    }
    doc.endEdit();
    if (!ok) {
        c.state.linkLines.invalidate();
        plat::messageBoxCp932(formatText("delete error n1 = %d, n2 = %d (DeleteItemLine)", n1, n2));
        return false;
    }
    passOnLineMove(c, move, undoKind >= 0);
    if (mode == DeleteMode::Cut) setTransferBlock(c, cut, external);
    return true;
}

bool deleteSelectedItems(SubtreeContext& c, bool cut) {
    LineBuffer& doc = c.document;
    int end = mergeSelectedRanges(c);
    if (end < 0) return false;
    const int first = c.state.selectedRanges.ranges.front().first;
    c.state.selectedRanges.ranges.clear();
    int n1 = first - 1;
    int n2 = end;
    if (first == 0) {
        n1 = 0;
        // The node info line after the block goes, so the next item becomes the first.
        if (isSeparatorLine(doc, end + 1)) n2 = end + 1;
    }
    c.state.deletion.sources.clear();
    collectLinkSources(c, n1, n2);
    bool ok = deleteItemLines(c, n1, n2, UNDO_DELETE_FORWARD, cut ? DeleteMode::Cut : DeleteMode::Delete);
    c.state.deletion.sources.clear();
    return ok;
}

}  // namespace pleko
