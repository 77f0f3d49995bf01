#pragma once
// A TextSource over a list of lines, for layout tests: "a\nb" is the two lines "a" and "b".
#include <string>
#include <string_view>
#include <vector>

#include "editor/layout/text_source.h"

namespace pleko::test {

class LinesText : public TextSource {
public:
    explicit LinesText(std::string_view text = {}) { setText(text); }

    void setText(std::string_view text) {
        lines_.clear();
        size_t start = 0;
        for (;;) {
            const size_t nl = text.find('\n', start);
            if (nl == std::string_view::npos) break;
            lines_.emplace_back(text.substr(start, nl - start));
            start = nl + 1;
        }
        lines_.emplace_back(text.substr(start));
    }
    // Replaces oldCount lines from first by the given ones.
    void replace(int first, int oldCount, const std::vector<std::string>& lines) {
        lines_.erase(lines_.begin() + first, lines_.begin() + first + oldCount);
        lines_.insert(lines_.begin() + first, lines.begin(), lines.end());
    }
    std::string& line(int i) { return lines_[i]; }

    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view lineText(int line) const override { return lines_[line]; }

private:
    std::vector<std::string> lines_;
};

}  // namespace pleko::test
