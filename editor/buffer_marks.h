#pragma once
// The bookmarks the gutter draws: the marked lines of the buffer shown (Ctrl+B marks a line).
#include "editor/display/render_hooks.h"
#include "storage/line_buffer.h"

namespace pleko {

class BufferMarks : public BookmarkQuery {
public:
    void setBuffer(const LineBuffer* buffer) noexcept { buffer_ = buffer; }
    bool isBookmarked(int line) const override { return buffer_ && line >= 0 && buffer_->isMarked(line); }

private:
    const LineBuffer* buffer_ = nullptr;
};

}  // namespace pleko
