// LineBuffer: reading a file (or bytes) into lines, writing lines out with CR LF.
//
// Reading takes the whole file into one block and finds the line ends with memchr; each line's record
// points into the block, whose line-end byte is rewritten in place to a newline. The rules are those of
// a byte-by-byte reader: CR LF, CR, LF and byte 26 each end a line (CR LF once), every other byte is
// kept, and the text after the last line end is the last line.
#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/busy_tick.h"
#include "platform/core/safe_writer.h"
#include "storage/buffer_messages.h"
#include "storage/line_buffer.h"
#include "storage/line_text.h"

namespace pleko {

namespace {

constexpr char END_OF_FILE_BYTE = 26;
constexpr int64_t PROGRESS_STEP = 1 << 20;  // report every MB
constexpr size_t READ_CHUNK = size_t{8} << 20;

// A file block of several megabytes is aligned to 2 MB and offered to the kernel for transparent huge
// pages: filling 100 MB then costs a few dozen page faults instead of 25,000 (most of the time of opening
// a big document). Freed with std::free like any other block; a refused hint changes nothing.
constexpr size_t HUGE_PAGE = size_t{2} << 20;

char* allocateFileBlock(size_t capacity) {
    if (capacity < 2 * HUGE_PAGE) return static_cast<char*>(std::malloc(capacity));
    void* p = nullptr;
    if (posix_memalign(&p, HUGE_PAGE, capacity) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(p, capacity, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(p);
}
constexpr size_t WRITE_CHUNK = size_t{1} << 20;
constexpr size_t FIRST_WRITE_CHUNK = size_t{64} << 10;

// Finds the bytes BYTES... of a block in one pass, 64 bytes at a time, instead of a memchr per line and
// kind of byte (2.5 million lines make the calls cost more than the bytes).
template <char... BYTES>
class ByteScanner {
public:
    ByteScanner(const char* begin, const char* end) : window_(begin), end_(end) { load(); }

    // The first of the bytes at or after from (from never goes back), or end.
    const char* next(const char* from) {
        if (from >= window_ + 64) {
            window_ += (from - window_) / 64 * 64;
            load();
        }
        if (from > window_) mask_ &= ~uint64_t{0} << (from - window_);
        while (mask_ == 0) {
            window_ += 64;
            if (window_ >= end_) return end_;
            load();
        }
        return window_ + __builtin_ctzll(mask_);
    }

private:
    static bool matches(char c) { return ((c == BYTES) || ...); }

    void load() {
        mask_ = 0;
        if (window_ >= end_) return;
        if (end_ - window_ < 64) {
            for (ptrdiff_t i = 0, n = end_ - window_; i < n; ++i)
                if (matches(window_[i])) mask_ |= uint64_t{1} << i;
            return;
        }
#ifdef __SSE2__
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window_ + 16 * k));
            __m128i hit = _mm_setzero_si128();
            ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(BYTES)))), ...);
            mask_ |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * k);
        }
#else
        for (int i = 0; i < 64; ++i)
            if (matches(window_[i])) mask_ |= uint64_t{1} << i;
#endif
    }

    const char* window_;  // the 64 bytes whose matches mask_ holds (those before the last from cleared)
    const char* end_;
    uint64_t mask_ = 0;
};

using LineEndScanner = ByteScanner<'\n', '\r', END_OF_FILE_BYTE>;
using TabScanner = ByteScanner<'\t'>;

// Records are handed to the line array this many at a time.
constexpr size_t RECORD_BATCH = 1024;

}  // namespace

bool LineBuffer::adoptBlock(char* block, size_t size, const ProgressCallback& progress) {
    releaseAll();
    block_ = block;
    blockSize_ = size;
    lineEndStyle_ = LineEndStyle::NotLoaded;
    char* p = block;
    char* end = block + size;
    auto fail = [this]() {
        releaseAll();
        buffer_messages::outOfMemory();
        return false;
    };
    // The widest line is measured on the way: a line without a tab is as wide as its content.
    int widest = 0;
    LineRecord pending[RECORD_BATCH];
    size_t pendingCount = 0;
    auto flush = [&]() {
        bool ok = lines_.append(pending, pendingCount);
        pendingCount = 0;
        return ok;
    };
    auto add = [&](const char* text, size_t length, size_t content, bool tab) {
        if (length > INT32_MAX) return false;
        const size_t offset = static_cast<size_t>(text - block_);
        const int w = tab ? measureWidth({text, content}) : static_cast<int>(std::min<size_t>(content, INT_MAX));
        if (w > 0 && w < INT_MAX && w + 1 > widest) widest = w + 1;
        if (offset + length <= blockOffsetLimit_) {
            pending[pendingCount++] = LineRecord{static_cast<uint32_t>(offset), static_cast<uint32_t>(length)};
        } else {
            if (!slots_.reserve(1)) return false;
            pending[pendingCount++] = blockRecord(text, length);
        }
        return pendingCount < RECORD_BATCH || flush();
    };
    TabScanner tabs(block, end);
    const char* nextTab = tabs.next(p);
    if (size > 0) {
        LineEndScanner scanner(block, end);
        int64_t nextReport = PROGRESS_STEP;
        for (;;) {
            char* brk = const_cast<char*>(scanner.next(p));
            if (brk == end) break;
            char* next = brk + 1;
            if (*brk == '\n') {
                lineEndStyle_ = LineEndStyle::Lf;
            } else if (*brk == '\r') {
                *brk = '\n';
                if (next < end && *next == '\n') {
                    lineEndStyle_ = LineEndStyle::CrLf;
                    ++next;
                } else {
                    lineEndStyle_ = LineEndStyle::Cr;
                }
            } else {
                *brk = '\n';
            }
            const bool tab = nextTab < brk;
            if (!add(p, static_cast<size_t>(brk - p) + 1, static_cast<size_t>(brk - p), tab)) return fail();
            if (tab) nextTab = tabs.next(next);
            p = next;
            if (progress && p - block >= nextReport) {
                progress(p - block, static_cast<int64_t>(size));
                nextReport = (p - block) + PROGRESS_STEP;
            }
        }
    }
    if (!add(p, static_cast<size_t>(end - p), static_cast<size_t>(end - p), nextTab < end) || !flush()) return fail();
    lines_.shrinkToFit();
    if (progress && size > 0) progress(static_cast<int64_t>(size), static_cast<int64_t>(size));
    widest_ = widest;
    lastInsertedLine_ = lineCount() - 1;
    lastChanged_ = {0, lineCount() - 1};
    return true;
}

bool LineBuffer::readBytes(std::string_view bytes, const ProgressCallback& progress) {
    return noteLoad(readBytesRaw(bytes, progress));
}

bool LineBuffer::readFile(const QString& path, const ProgressCallback& progress) {
    return noteLoad(readFileRaw(path, progress));
}

bool LineBuffer::noteLoad(bool loaded) {
    if (observer_) loaded ? observer_->loaded(*this) : observer_->wasReset(false);
    return loaded;
}

bool LineBuffer::readBytesRaw(std::string_view bytes, const ProgressCallback& progress) {
    releaseAll();
    lineEndStyle_ = LineEndStyle::NotLoaded;
    char* block = static_cast<char*>(std::malloc(std::max<size_t>(bytes.size(), 1)));
    if (!block) {
        buffer_messages::outOfMemory();
        return false;
    }
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return adoptBlock(block, bytes.size(), progress);
}

bool LineBuffer::readFileRaw(const QString& path, const ProgressCallback& progress) {
    releaseAll();
    lineEndStyle_ = LineEndStyle::NotLoaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    int64_t total = file.size();
    size_t capacity = total > 0 ? static_cast<size_t>(total) : size_t{1} << 16;
    char* block = allocateFileBlock(capacity);
    if (!block) {
        buffer_messages::outOfMemory();
        return false;
    }
    size_t done = 0;
    for (;;) {
        if (done == capacity) {
            // Full: either the end, or a file that grew (or reports no size): look one byte further.
            char probe;
            qint64 got = file.read(&probe, 1);
            if (got == 0) break;
            char* bigger = got < 0 ? nullptr : static_cast<char*>(std::realloc(block, capacity * 2));
            if (!bigger) {
                std::free(block);
                if (got > 0) buffer_messages::outOfMemory();
                return false;
            }
            block = bigger;
            capacity *= 2;
            block[done++] = probe;
        }
        qint64 got = file.read(block + done, static_cast<qint64>(std::min(capacity - done, READ_CHUNK)));
        if (got < 0) {
            std::free(block);
            return false;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
        if (progress && total > 0) progress(std::min<int64_t>(static_cast<int64_t>(done), total), total);
    }
    return adoptBlock(block, done, {});
}

bool LineBuffer::writeTo(const ByteSink& sink, int first, int last) const {
    int n = lineCount();
    if (n == 0) return true;
    if (first < 0) first = 0;
    if (last < 0 || last > n - 1) last = n - 1;
    if (first > last) return true;
    // The copy chunk is allocated by the first line that needs it, small at first and full size once it
    // has filled: a buffer written straight from its loaded block, or a few lines, never pay for 1 MB.
    std::unique_ptr<char[]> chunk;
    std::vector<char*> patched;
    bool ok = true;

    // Lines of a CR LF file that are still where the file put them are written straight from the
    // loaded block: there each such line is its content, the newline that replaced the CR, and the
    // file's LF. The newline is turned back into CR for the write and restored right after, a window
    // of at most WRITE_CHUNK bytes at a time so the bytes are still in cache for both passes.
    char* blockEnd = block_ + blockSize_;
    char* runStart = nullptr;
    char* runEnd = nullptr;
    auto flushRun = [&]() {
        if (runStart && ok) ok = sink(std::string_view(runStart, static_cast<size_t>(runEnd - runStart)));
        for (char* q : patched) *q = '\n';
        patched.clear();
        runStart = runEnd = nullptr;
    };

    // Every other line is copied into a chunk, which the sink then takes whole.
    char* out = nullptr;
    size_t capacity = 0;
    size_t used = 0;
    auto flushChunk = [&]() {
        if (used && ok) ok = sink(std::string_view(out, used));
        used = 0;
    };
    auto haveChunk = [&](size_t need) {
        if (out && (used + need <= capacity || capacity == WRITE_CHUNK)) return true;
        flushChunk();
        size_t size = out ? WRITE_CHUNK : FIRST_WRITE_CHUNK;
        chunk.reset(new (std::nothrow) char[size]);
        out = chunk.get();
        capacity = out ? size : 0;
        if (!out) {
            buffer_messages::outOfMemory();
            ok = false;
        }
        return out != nullptr;
    };
    auto put = [&](const char* text, size_t length) {
        if (used + length > capacity) flushChunk();
        if (length >= capacity) {  // whole (or nothing to join it to yet)
            if (ok) ok = sink(std::string_view(text, length));
            return;
        }
        std::memcpy(out + used, text, length);
        used += length;
    };

    // Every line but the buffer's last: its content, then CR LF.
    size_t end = static_cast<size_t>(std::min(last + 1, n - 1));
    lines_.forEach(static_cast<size_t>(first), end, [&](const LineRecord& r) {
        const size_t length = r.length();
        if (length == 0 || !ok) return;
        const char* line = textOf(r);
        size_t content = length - 1;  // every line but the last ends with its newline
        if (block_ && line >= block_ && line + length < blockEnd && line[length] == '\n') {
            char* text = const_cast<char*>(line);  // a line of the loaded block, which we own
            if (text != runEnd || static_cast<size_t>(runEnd - runStart) + length + 1 > WRITE_CHUNK) {
                flushRun();
                flushChunk();
                runStart = text;
            }
            try {
                patched.push_back(text + content);
            } catch (const std::bad_alloc&) {
                ok = false;  // before the flush, so the unfinished run is only restored, not written
                flushRun();
                buffer_messages::outOfMemory();
                return;
            }
            text[content] = '\r';
            runEnd = text + length + 1;
            return;
        }
        flushRun();
        if (!haveChunk(content + 2)) return;
        if (used + content + 2 <= capacity) {
            std::memcpy(out + used, line, content);
            out[used + content] = '\r';
            out[used + content + 1] = '\n';
            used += content + 2;
        } else {
            put(line, content);
            put("\r\n", 2);
        }
    });
    flushRun();
    // The buffer's last line as it stands.
    if (last == n - 1) {
        const LineRecord r = lines_[static_cast<size_t>(n - 1)];
        if (r.length()) put(textOf(r), r.length());
    }
    flushChunk();
    return ok;
}

std::string LineBuffer::toBytes(int first, int last) const {
    std::string out;
    size_t total = 0;
    for (int i = std::max(first, 0), n = lineCount(); i < n && (last < 0 || i <= last); ++i)
        total += lines_[static_cast<size_t>(i)].length() + 1;
    out.reserve(total);
    writeTo(
        [&out](std::string_view bytes) {
            out.append(bytes);
            return true;
        },
        first, last);
    return out;
}

bool LineBuffer::writeFile(const QString& path, int first, int last) const {
    plat::SafeFileWriter writer;
    if (!writer.open(path)) return false;
    // Each chunk lets a watcher of long work see the save running (the wait cursor after 0.2 s).
    const auto sink = [&writer](std::string_view bytes) {
        plat::busyTick();
        return writer.write(bytes);
    };
    if (!writeTo(sink, first, last)) {
        writer.rollback();
        return false;
    }
    return writer.commit();
}

}  // namespace pleko
