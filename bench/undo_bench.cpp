// Undo ring: undo and redo of a 10,000-line paste into an item of 200 lines, and the cost of recording one
// typed character as its own step once the ring has wrapped. Targets:
//   undo + redo of the 10,000-line paste (about 680 KB) <= 20 ms
//   one typed character (marker + record, ring full) <= 1 us
#include <benchmark/benchmark.h>

#include <string>

#include "storage/line_buffer.h"
#include "storage/undo_replay.h"
#include "storage/undo_ring.h"

namespace {

std::string lines(int count, const char* stem) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += stem;
        text += std::to_string(i);
        text += " \x82\xa0\x82\xa2\x82\xa4 some ordinary words of an outline item body\n";
    }
    return text;
}

void BM_UndoRedoPaste10000Lines(benchmark::State& state) {
    pleko::LineBuffer buffer;
    buffer.readBytes(lines(200, "item line "));
    const std::string paste = lines(10000, "pasted line ");
    buffer.undoRing().setGroup(0, 100, 0);
    buffer.insertText(5, 100, paste, pleko::UNDO_INSERT);
    for (auto _ : state) {
        pleko::UndoOutcome u = pleko::undo(buffer);
        pleko::UndoOutcome r = pleko::redo(buffer);
        benchmark::DoNotOptimize(u.applied + r.applied);
    }
    if (buffer.lineCount() != 10200 + 1) state.SkipWithError("wrong line count after undo and redo");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(paste.size()) * 2);
}
BENCHMARK(BM_UndoRedoPaste10000Lines)->Unit(benchmark::kMillisecond);

void BM_RecordTypedCharacterInFullRing(benchmark::State& state) {
    pleko::UndoRing ring;
    for (int i = 0; i < pleko::UndoRing::CAPACITY; ++i) {
        ring.setGroup(i, 0, 0);
        ring.recordChar(pleko::UNDO_INSERT, i, 0, 'a', 0);
    }
    int x = 0;
    for (auto _ : state) {
        ring.setGroup(x, 0, 0);
        benchmark::DoNotOptimize(ring.recordChar(pleko::UNDO_INSERT, x, 0, 'a', 0));
        ++x;
    }
}
BENCHMARK(BM_RecordTypedCharacterInFullRing);

}  // namespace
