/*
 * Adapts a LineBuffer to the TextSource the layout reads by forwarding count and content; a line
 * counts as newline-terminated only when endsWithNewline returns 10.
 */
#pragma once
// LineBufferText: the layout's view of a line buffer.
#include "editor/layout/text_source.h"
#include "storage/line_buffer.h"

namespace pleko {

class LineBufferText : public TextSource {
public:
    explicit LineBufferText(const LineBuffer& buffer) : buffer_(buffer) {}
    int lineCount() const override { return buffer_.lineCount(); }
    std::string_view lineText(int line) const override { return buffer_.lineContent(line); }
    bool hasNewline(int line) const override { return buffer_.endsWithNewline(line) == 10; }

private:
    const LineBuffer& buffer_;
};

}  // namespace pleko
