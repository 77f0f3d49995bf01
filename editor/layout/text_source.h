#pragma once
// TextSource: read access to the lines the text pane shows. The layout reads text only through this
// interface, so it works the same over the edit buffer and over a plain list of lines in tests.
#include <string_view>

namespace pleko {

class TextSource {
public:
    virtual ~TextSource() = default;

    // Number of lines; 0 for a buffer without lines.
    virtual int lineCount() const = 0;

    // The bytes of line `line` (0 <= line < lineCount()) without its newline. Offset size() is the
    // line's newline, or the end of the text on the last line.
    // The view stays valid until the text changes.
    virtual std::string_view lineText(int line) const = 0;

    // Whether the line ends with a newline (normally every line but the last).
    virtual bool hasNewline(int line) const { return line + 1 < lineCount(); }
};

}  // namespace pleko
