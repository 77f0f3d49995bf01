/*
 * Keeps the link source records and the deletion source list in line with edits to the document
 * text: both map their stored ranges through each reported line replacement or move. LinkSources
 * also finds a record by its first line, or finds the innermost record holding a line. It refuses
 * new link copies once MAX_LINK_COPY_RECORDS records exist.
 */
#include "document/links/link_sources.h"

#include "platform/core/message_box.h"

namespace pleko {

int LinkSources::add(const LinkSource& record, int index) {
    // An index outside the records appends and returns the new last index; an index inside
    // overwrites that record.
    if (index < 0 || index >= count()) {
        records_.push_back(record);
        return count() - 1;
    }
    records_[static_cast<size_t>(index)] = record;
    return index;
}

LineRange LinkSources::range(int i) const {
    if (i < 0 || i >= count()) return {};
    return records_[static_cast<size_t>(i)].range();
}

int LinkSources::find(int first) const {
    if (first < 0) return -1;
    for (int i = 0; i < count(); ++i)
        if (records_[static_cast<size_t>(i)].first == first) return i;
    return -1;
}

int LinkSources::innermostContaining(int line) const {
    int best = -1;
    // The smallest span wins; when spans are equal, the earlier record stays.
    long long bestSize = 0;
    for (int i = 0; i < count(); ++i) {
        const LinkSource& r = records_[static_cast<size_t>(i)];
        if (line < r.first || line > r.last) continue;
        long long size = static_cast<long long>(r.last) - r.first;
        if (best < 0 || size < bestSize) {
            best = i;
            bestSize = size;
        }
    }
    return best;
}

bool LinkSources::reserveForLinkCopy() const {
    if (count() < MAX_LINK_COPY_RECORDS) return true;
    plat::messageBox(QStringLiteral("Link copy data over ! Can't new Link copy !"));
    return false;
}

void LinkSources::linesReplaced(const LineReplace& change) {
    for (LinkSource& r : records_) {
        // A record with a negative first line is skipped and keeps its values.
        if (r.first < 0) continue;
        LineRange moved = change.mapRange(r.range());
        r.first = moved.first;
        r.last = moved.last;
    }
}

void LinkSources::linesMoved(const LineMove& move) {
    for (LinkSource& r : records_) {
        if (r.first < 0) continue;
        LineRange moved = move.mapRange(r.range());
        r.first = moved.first;
        r.last = moved.last;
    }
}

void DeletionSources::linesReplaced(const LineReplace& change) {
    for (LineRange& s : sources) s = change.mapRange(s);
    // range is mapped only when set (first >= 0); every listed source is always mapped.
    if (range.first >= 0) range = change.mapRange(range);
}

void DeletionSources::linesMoved(const LineMove& move) {
    for (LineRange& s : sources) s = move.mapRange(s);
    if (range.first >= 0) range = move.mapRange(range);
}

}  // namespace pleko
