// LineBuffer against a trivial model: seeded random edits (with awkward bytes: NUL, 26, CR, lead bytes)
// applied to the buffer and to one std::string holding the whole text; after every step the lines must
// match and the invariants hold. Steps are grouped into undo steps, and undoing them must give back the
// earlier texts. A failure prints the seed and the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/undo_record.h"
#include "tests/storage/line_buffer_test_support.h"

namespace pleko {
namespace {

using testing::Lines;
using testing::linesOf;
using testing::printable;

// The whole text as one string: every line but the last ends with '\n', the last never does.
struct Model {
    std::string text;

    Lines lines() const {
        Lines out;
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
            out.push_back(text.substr(start, nl - start + 1));
            start = nl + 1;
        }
        out.push_back(text.substr(start));
        return out;
    }
    int lineCount() const { return static_cast<int>(lines().size()); }
    size_t lineStart(int y) const {
        size_t pos = 0;
        for (int i = 0; i < y; ++i) pos = text.find('\n', pos) + 1;
        return pos;
    }
    size_t contentLength(int y) const {
        size_t s = lineStart(y), nl = text.find('\n', s);
        return (nl == std::string::npos ? text.size() : nl) - s;
    }
    size_t offset(int x, int y) const { return lineStart(y) + std::min<size_t>(x, contentLength(y)); }
    TextPosition position(size_t off) const {
        int y = 0;
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos && nl < off; nl = text.find('\n', start)) {
            ++y;
            start = nl + 1;
        }
        return {static_cast<int>(off - start), y};
    }
};

class Random {
public:
    explicit Random(uint32_t seed) : rng_(seed) {}
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // Short texts built from a small alphabet with every awkward byte in it.
    std::string text(int maxLength, bool breaks) {
        static const char bytes[] = {'a', 'b', ' ', '\t', '\0', '\x1A', '\x81', '\x83', '\x5C', '\xA0', '\xFC', 'z'};
        std::string out;
        for (int i = 0, n = below(maxLength + 1); i < n; ++i) {
            int k = below(breaks ? 16 : 12);
            if (k < 12) {
                out += bytes[k];
            } else {
                out += k == 12 ? "\n" : k == 13 ? "\r" : k == 14 ? "\r\n" : "\n\n";
            }
        }
        return out;
    }

private:
    std::mt19937 rng_;
};

std::string normalized(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// One seeded run of `steps` random operations. Loaded lines ending past blockOffsetLimit go through the
// text table, as those of a file over 2 GB do.
void runSeed(uint32_t seed, int steps, uint32_t blockOffsetLimit = LineRecord::LENGTH) {
    Random r(seed);
    LineBuffer b;
    Model m;
    b.setBlockOffsetLimitForTesting(blockOffsetLimit);
    b.reset(false);
    std::string start = r.text(40, true);
    ASSERT_TRUE(b.readBytes(start));
    m.text = normalized(start);
    std::replace(m.text.begin(), m.text.end(), '\x1A', '\n');  // reading ends a line at 26 too
    // Undo bookkeeping: the model text before each recorded step.
    std::vector<std::string> before;
    UndoRing& ring = b.undoRing();
    ring.clear();

    for (int step = 0; step < steps; ++step) {
        std::string what;
        int n = m.lineCount();
        int y = r.below(n);
        int x = r.below(static_cast<int>(m.contentLength(y)) + 2);
        int kind = r.below(11);
        bool recorded = false;
        auto openStep = [&]() {
            ring.setGroup(0, 0, 0);
            before.push_back(m.text);
            recorded = true;
        };
        switch (kind) {
        case 0:
        case 1: {  // insertText, sometimes at the line count
            int yy = r.chance(10) ? n : y;
            std::string t = r.text(12, true);
            what = "insertText(" + std::to_string(x) + "," + std::to_string(yy) + ",\"" + printable(t) + "\")";
            if (r.chance(80)) openStep();
            size_t off;
            if (yy == n) {
                m.text += '\n';
                off = m.text.size();
            } else {
                off = m.offset(x, yy);
            }
            TextPosition end = b.insertText(x, yy, t, recorded ? UNDO_INSERT : -1);
            std::string nt = normalized(t);
            m.text.insert(off, nt);
            ASSERT_EQ(end, m.position(off + nt.size())) << "seed " << seed << " step " << step << " " << what;
            break;
        }
        case 2: {  // deleteText
            int y2 = y + r.below(std::min(3, n - y));
            int x2 = r.below(static_cast<int>(m.contentLength(y2)) + 2);
            what = "deleteText(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x2) + "," +
                   std::to_string(y2) + ")";
            size_t a = m.offset(x, y), e = m.offset(x2, y2);
            if (e < a) std::swap(a, e);
            if (r.chance(80)) openStep();
            ASSERT_TRUE(b.deleteText(x, y, x2, y2, recorded ? UNDO_DELETE_FORWARD : -1));
            m.text.erase(a, e - a);
            break;
        }
        case 3: {  // insertLine in the middle or appended (no final newline on the last line)
            int before_ = r.below(n + 1);
            std::string t = r.text(8, false);
            what = "insertLine(" + std::to_string(before_) + ",\"" + printable(t) + "\")";
            if (r.chance(80)) openStep();
            int got = b.insertLine(before_, before_ < n ? t + "\n" : t, false, recorded ? UNDO_INSERT : -1);
            if (before_ < n) {
                m.text.insert(m.lineStart(before_), t + "\n");
                ASSERT_EQ(got, static_cast<int>(t.size()) + 1) << "seed " << seed << " step " << step;
            } else {
                m.text += "\n" + t;
            }
            break;
        }
        case 4: {  // deleteLine (keeps at least one line)
            if (n < 2) continue;
            what = "deleteLine(" + std::to_string(y) + ")";
            b.deleteLine(y);
            if (y < n - 1) {
                m.text.erase(m.lineStart(y), m.lineStart(y + 1) - m.lineStart(y));
            } else {
                m.text.erase(m.lineStart(y) - 1);
            }
            break;
        }
        case 5: {  // deleteLines
            if (n < 2) continue;
            int last = y + r.below(n - y);
            what = "deleteLines(" + std::to_string(y) + "," + std::to_string(last) + ")";
            b.deleteLines(y, last);
            if (last < n - 1) {
                m.text.erase(m.lineStart(y), m.lineStart(last + 1) - m.lineStart(y));
            } else if (y == 0) {
                m.text.clear();
            } else {
                m.text.erase(m.lineStart(y) - 1);
            }
            break;
        }
        case 6: {  // insertString
            std::string t = r.text(6, false);
            int off = r.chance(30) ? -1 : r.below(static_cast<int>(m.contentLength(y)) + 1);
            what = "insertString(" + std::to_string(y) + ",\"" + printable(t) + "\"," + std::to_string(off) + ")";
            int got = b.insertString(y, t, off);
            size_t at = off < 0 ? m.contentLength(y) : static_cast<size_t>(off);
            m.text.insert(m.lineStart(y) + at, t);
            ASSERT_EQ(got, static_cast<int>(at + t.size())) << "seed " << seed << " step " << step;
            break;
        }
        case 7: {  // deleteString within the content or over the newline
            int len = static_cast<int>(m.contentLength(y));
            int off = r.below(len + 1);
            int count = r.below(len - off + 2);
            if (off == 0) ++off;  // offset 0 may delete the whole line: covered by deleteLine
            if (off > len) continue;
            count = std::min(count, len - off + (y < n - 1 ? 1 : 0));
            what = "deleteString(" + std::to_string(off) + "," + std::to_string(y) + "," + std::to_string(count) + ")";
            ASSERT_EQ(b.deleteString(off, y, count), count) << "seed " << seed << " step " << step << " " << what;
            m.text.erase(m.lineStart(y) + static_cast<size_t>(off), static_cast<size_t>(count));
            break;
        }
        case 8: {  // joinLines with the next
            if (y >= n - 1) continue;
            what = "joinLines(" + std::to_string(y) + ")";
            b.joinLines(y, y + 1);
            m.text.erase(m.lineStart(y) + m.contentLength(y), 1);
            break;
        }
        case 9: {  // deleteChars: whole characters, newlines count one
            int count = r.below(6) + 1;
            what = "deleteChars(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(count) + ")";
            size_t a = m.offset(x, y), e = a;
            int left = count;
            while (left > 0 && e < m.text.size()) {
                bool pair = plat::isLeadByte(static_cast<uint8_t>(m.text[e])) && e + 1 < m.text.size() &&
                            m.text[e + 1] != '\n' && m.text[e] != '\n';
                e += pair ? 2 : 1;
                left -= pair ? 2 : 1;
            }
            b.deleteChars(x, y, count);
            m.text.erase(a, e - a);
            break;
        }
        case 10: {  // undo one recorded step
            if (before.empty() || !ring.canUndo()) continue;
            what = "undo";
            auto apply = [&b](const UndoRecord& rec) {
                if (isInsertKind(rec.kind)) return b.deleteText(rec.x1, rec.y1, rec.x2, rec.y2);
                b.insertText(rec.x1, rec.y1, rec.text);
                return true;
            };
            ASSERT_TRUE(ring.undoStep(apply).moved) << "seed " << seed << " step " << step;
            m.text = before.back();
            before.pop_back();
            break;
        }
        }
        if (!recorded && kind != 10) {
            // An edit without a record: the history no longer fits the text.
            ring.clear();
            before.clear();
        }
        if (step % 10 == 0) {
            // Writing formats every line but the last with CR LF and leaves the lines as they were.
            Lines lines = m.lines();
            std::string expected;
            for (size_t i = 0; i + 1 < lines.size(); ++i) expected += lines[i].substr(0, lines[i].size() - 1) + "\r\n";
            expected += lines.back();
            ASSERT_EQ(printable(b.toBytes()), printable(expected)) << "seed " << seed << " step " << step;
        }
        if (std::getenv("PLEKO_TRACE")) std::fprintf(stderr, "%d %s rec=%d %s\n", step, what.c_str(), recorded, printable(m.lines()).c_str());
        std::string why;
        ASSERT_TRUE(b.checkInvariants(&why)) << "seed " << seed << " step " << step << " " << what << ": " << why;
        ASSERT_EQ(linesOf(b), m.lines()) << "seed " << seed << " step " << step << " " << what << "\nbuffer "
                                         << printable(linesOf(b)) << "\nmodel  " << printable(m.lines());
    }
}

class LineBufferRandom : public plat::testing::ServicesFixture {};

TEST_F(LineBufferRandom, MatchesAStringModel) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        runSeed(seed, 300);
        if (HasFatalFailure()) return;
    }
}

TEST_F(LineBufferRandom, ManyLinesInOneRun) {
    runSeed(20261213, 3000);
}

// The same runs with most loaded lines beyond the offsets a line record holds: the text table path
// must give the same text.
TEST_F(LineBufferRandom, LoadedLinesBeyondTheRecordOffsetsMatchTheModel) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        runSeed(seed, 300, seed % 2 ? 0 : 9);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace pleko
