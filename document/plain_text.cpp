/*
 * Strips trailing blanks from each line of a buffer inside one edit group, counting the lines it
 * shortens.
 */
#include "document/plain_text.h"

#include "document/item_recogniser.h"

namespace pleko {

int convertPlainText(LineBuffer& buffer) {
    int changed = 0;
    buffer.beginEdit();
    for (int i = 0; i < buffer.lineCount(); ++i) {
        std::string_view content = buffer.lineContent(i);
        if (content.empty() || content == "\t") continue;
        const size_t keep = trimmedBody(content).size();
        if (keep == content.size()) continue;
        // Only the bytes after keep are deleted, so "ab  " keeps 2 bytes and loses 2.
        buffer.deleteString(static_cast<int>(keep), i, static_cast<int>(content.size() - keep));
        ++changed;
    }
    buffer.endEdit();
    return changed;
}

}  // namespace pleko
