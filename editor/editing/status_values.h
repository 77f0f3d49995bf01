#pragma once
// StatusValues: what the status bar shows about the caret, as data: the code of the character at the
// caret (pane 32813), the number of lines (pane 130) and the caret's line and column (pane 129).
#include <QString>

#include "editor/layout/row_rules.h"
#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

struct StatusValues {
    bool hasCode = false;  // the code pane is written only when the text has lines
    // The byte at the caret as two upper-case hexadecimal digits; a lead byte followed by a valid trail
    // byte adds the trail byte's two digits ("82A0"). A newline shows "0A", the end of the text "1A".
    QString code;
    QString lineCount;  // "%6d 行"
    QString position;   // "%6d行%6d桁": caret line + 1 and its display column (within its row) + 1
    int line = 0;       // caret line + 1
    int column = 0;     // display column + 1
};

// The values for a caret at p (clamped into the text) with the layout's row rules.
StatusValues statusValues(const LineBuffer& buffer, TextPosition p, const RowRules& rules);

}  // namespace pleko
