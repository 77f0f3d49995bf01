#pragma once
// SearchHitMarks: the text pane's marking of the current pattern's hits in the visible lines (command
// 32813), as the paint asks for them. Literal patterns only: nothing is marked while regular expressions
// are on, nor while marking is off.
#include "editor/display/render_hooks.h"
#include "editor/text_view_model.h"
#include "textview/search_commands.h"

namespace pleko {

class SearchHitMarks : public SearchHits {
public:
    SearchHitMarks(const SearchCommands& commands, const TextViewModel& model) : commands_(commands), model_(model) {}
    int patternLength() const override;
    void collect(int firstLine, int lastLine, std::vector<TextPosition>& hits) const override;

private:
    const SearchCommands& commands_;
    const TextViewModel& model_;
};

}  // namespace pleko
