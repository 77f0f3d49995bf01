#pragma once
// TransferBuffer: the application's one buffer for copied and cut subtrees, shared by all documents,
// with its marker and the bookkeeping of the links it carries.
//
// Content: transfer blocks (see subtree_copy.h): node info lines relative to the block's first item,
// relative link lines "+A B " for links whose source was copied with them, absolute link lines "A B "
// for links whose source stayed in the document the block came from.
//
// Marker: EMPTY (-1) nothing to paste; a document's identity (>= 0) while the content comes from that
// open document; FROM_CLOSED (2147483647) after that document closed (paste still allowed, but its
// absolute links no longer mean anything). Identities are stable for the life of the process and never
// reused, so a marker never names another document by accident.
//
// Absolute links follow their source document: while the marker names it, every line change of that
// document is passed here (sourceLinesReplaced/Moved) and the absolute link lines are renumbered. A link
// whose source lines were deleted is remembered as dead and is blanked when pasted.
#include <cstdint>
#include <memory>
#include <vector>

#include "document/line_shift_events.h"
#include "storage/line_buffer.h"

namespace pleko {

using DocumentId = uint64_t;

class TransferBuffer {
public:
    static constexpr int64_t EMPTY = -1;
    static constexpr int64_t FROM_CLOSED = 2147483647;

    TransferBuffer();
    ~TransferBuffer();
    TransferBuffer(const TransferBuffer&) = delete;
    TransferBuffer& operator=(const TransferBuffer&) = delete;

    LineBuffer& buffer() noexcept { return *buffer_; }
    const LineBuffer& buffer() const noexcept { return *buffer_; }

    int64_t marker() const noexcept { return marker_; }
    // The tree pane's own values (-1 after delete, undo, a new window).
    void setMarker(int64_t value) noexcept { marker_ = value; }
    void markFrom(DocumentId id) noexcept { marker_ = static_cast<int64_t>(id); }
    bool canPaste() const noexcept { return marker_ >= 0; }
    // IsTransferFromHere.
    bool isFrom(DocumentId id) const noexcept {
        return marker_ >= 0 && marker_ != FROM_CLOSED && static_cast<uint64_t>(marker_) == id;
    }
    // A document window closes: a marker naming it becomes FROM_CLOSED.
    void documentClosed(DocumentId id) noexcept {
        if (isFrom(id)) marker_ = FROM_CLOSED;
    }

    // An absolute link line of the content, by its line in this buffer.
    struct ExternalLink {
        int line = 0;        // line in the transfer buffer
        int sourceLine = 0;  // its first number: a line of the source document
        bool dead = false;   // the source's lines were deleted since the copy
    };
    const std::vector<ExternalLink>& externalLinks() const noexcept { return external_; }
    // The external-link list: the first line of every live absolute link, in buffer order.
    std::vector<int> externalSourceLines() const;
    void addExternalLink(int line, int sourceLine) { external_.push_back({line, sourceLine, false}); }
    // ClearExternalLinks: empties the list unless keep; returns its size before.
    int clearExternalLinks(bool keep = false);
    bool isDeadLink(int line) const;

    // The source document changed its lines (only meaningful while isFrom(that document)).
    void sourceLinesReplaced(const LineReplace& change);
    void sourceLinesMoved(const LineMove& move);

private:
    void rewrite(ExternalLink& link, int first, int last);

    std::unique_ptr<LineBuffer> buffer_;
    int64_t marker_ = EMPTY;
    std::vector<ExternalLink> external_;
};

}  // namespace pleko
