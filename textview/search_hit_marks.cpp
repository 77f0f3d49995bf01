/*
 * Answers the paint's questions about hit marks from the shared SearchCommands. The length is zero
 * while marking is off, regular expressions are on or no buffer exists, and collect then adds
 * nothing.
 */
#include "textview/search_hit_marks.h"

#include "textview/search/text_search.h"

namespace pleko {

int SearchHitMarks::patternLength() const {
    const SearchCommands::Options& o = commands_.options;
    if (!o.highlightHits || o.regularExpression || !model_.buffer()) return 0;
    return static_cast<int>(commands_.pattern.size());
}

void SearchHitMarks::collect(int firstLine, int lastLine, std::vector<TextPosition>& hits) const {
    if (patternLength() == 0) return;
    search::collectHits(*model_.buffer(), commands_.query(), firstLine, lastLine, hits);
}

}  // namespace pleko
