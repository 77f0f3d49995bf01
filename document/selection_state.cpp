/*
 * Maps the four line fields of a SelectionState through a line replace or a line move, as start
 * lines; the mirror flag and occurrence stay unchanged.
 */
#include "document/selection_state.h"

namespace pleko {

namespace {

template <class Map>
void mapEach(SelectionState& s, Map map) {
    for (int* line : {&s.linkTopLine, &s.itemLine, &s.mirrorTopLine, &s.mirrorItemLine}) *line = map(*line);
}

}  // namespace

void mapLines(SelectionState& state, const LineReplace& change) {
    mapEach(state, [&change](int line) { return change.mapStart(line); });
}

void mapLines(SelectionState& state, const LineMove& move) {
    mapEach(state, [&move](int line) { return move.mapLine(line); });
}

}  // namespace pleko
