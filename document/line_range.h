#pragma once
// LineRange: a pair of document lines (first, last). The pair (-1, -2) means "none".

namespace pleko {

struct LineRange {
    int first = -1;
    int last = -2;
    bool valid() const noexcept { return first >= 0; }
    friend bool operator==(const LineRange&, const LineRange&) = default;
};

// Printable form for test failures: "(first, last)".
template <class Stream>
Stream& operator<<(Stream& out, const LineRange& r) {
    out << '(' << r.first << ", " << r.last << ')';
    return out;
}

}  // namespace pleko
