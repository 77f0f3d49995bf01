#pragma once
// Helpers for the line buffer tests: whole-buffer dumps that print readably, and loading from bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "storage/line_buffer.h"

namespace pleko::testing {

using Lines = std::vector<std::string>;

// Every line's bytes, newline included.
inline Lines linesOf(const LineBuffer& b) {
    Lines out;
    for (int i = 0; i < b.lineCount(); ++i) out.emplace_back(b.lineView(i));
    return out;
}

// Loads bytes as a file would be read (LF, CR, CR LF and 26 end lines).
inline void load(LineBuffer& b, std::string_view bytes) {
    b.reset(false);
    ASSERT_TRUE(b.readBytes(bytes));
}

inline ::testing::AssertionResult invariantsHold(const LineBuffer& b) {
    std::string why;
    if (b.checkInvariants(&why)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

// Printable bytes: control and non-ASCII bytes as \xNN.
inline std::string printable(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

inline std::string printable(const Lines& lines) {
    std::string out = "{";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? ", \"" : "\"") + printable(lines[i]) + "\"";
    return out + "}";
}

}  // namespace pleko::testing
