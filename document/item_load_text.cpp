/*
 * Builds the text of an item load from a line range of a LineBuffer, wrapped in optional item-info
 * lines, and refills a buffer with such text.
 */
#include "document/item_load_text.h"

#include "document/item_recogniser.h"

namespace pleko {

std::string itemLoadText(const LineBuffer& doc, int first, int last, int headDepth, int tailDepth) {
    std::string text;
    if (first < 0 || last < first || last >= doc.lineCount()) return text;
    size_t size = 0;
    for (int k = first; k <= last; ++k) size += doc.lineView(k).size();
    text.reserve(size + 24);
    if (headDepth >= 0) text += nodeInfoLineText(headDepth);
    for (int k = first; k <= last; ++k) text += doc.lineView(k);
    if (tailDepth >= 0) {
        // A last line without a newline would merge with the tail info line, so one is added
        // first.
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += nodeInfoLineText(tailDepth);
    }
    return text;
}

void fillWithLoadText(LineBuffer& target, std::string_view text) {
    target.reset(false);
    if (!text.empty()) target.insertText(0, 0, text);
    if (target.lineCount() == 0) target.insertLine(0, "");
}

}  // namespace pleko
