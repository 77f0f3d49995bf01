/*
 * Keeps the transfer block's absolute link lines in step with the document they were copied from.
 * Each ExternalLink names one link line of the buffer. When the source document replaces or moves
 * lines, the link's numbers are read back from that buffer line. A link whose first source line
 * was lost is marked dead and stays dead. A shifted range is written both into the buffer line and
 * into sourceLine.
 */
#include "document/subtree/transfer_buffer.h"

#include "document/item_recogniser.h"
#include "document/links/link_renumber_record.h"

namespace pleko {

TransferBuffer::TransferBuffer() : buffer_(std::make_unique<LineBuffer>()) {}

TransferBuffer::~TransferBuffer() = default;

std::vector<int> TransferBuffer::externalSourceLines() const {
    std::vector<int> out;
    out.reserve(external_.size());
    for (const ExternalLink& link : external_)
        if (!link.dead) out.push_back(link.sourceLine);
    return out;
}

int TransferBuffer::clearExternalLinks(bool keep) {
    // The size is taken before clearing, so with keep the call only reports the count.
    int size = static_cast<int>(external_.size());
    if (!keep) external_.clear();
    return size;
}

bool TransferBuffer::isDeadLink(int line) const {
    // The first entry for the line decides; a line with no entry counts as live.
    for (const ExternalLink& link : external_)
        if (link.line == line) return link.dead;
    return false;
}

void TransferBuffer::rewrite(ExternalLink& link, int first, int last) {
    link.sourceLine = first;
    writeLinkNumbers(*buffer_, link.line, {first, last});
}

void TransferBuffer::sourceLinesReplaced(const LineReplace& change) {
    for (ExternalLink& link : external_) {
        LinkNumbers numbers;
        // Dead links and lines that no longer parse as link lines are skipped; a dead link is
        // never revived.
        if (link.dead || !parseLinkLine(buffer_->lineView(link.line), numbers)) continue;
        if (change.lost(numbers.first)) {
            link.dead = true;
            continue;
        }
        LineRange moved = change.mapRange({numbers.first, numbers.last});
        // The buffer line is rewritten only when a number actually changes.
        if (moved.first != numbers.first || moved.last != numbers.last) rewrite(link, moved.first, moved.last);
    }
}

void TransferBuffer::sourceLinesMoved(const LineMove& move) {
    for (ExternalLink& link : external_) {
        LinkNumbers numbers;
        if (link.dead || !parseLinkLine(buffer_->lineView(link.line), numbers)) continue;
        if (move.lost(numbers.first)) {
            link.dead = true;
            continue;
        }
        LineRange moved = move.mapRange({numbers.first, numbers.last});
        if (moved.first != numbers.first || moved.last != numbers.last) rewrite(link, moved.first, moved.last);
    }
}

}  // namespace pleko
