#pragma once
// ViewOptions: how a document is viewed (emphasis set, display marks, tab width, the fonts of both
// panes, the caret and the shown item), kept in memory with the document. The profile reads and writes
// them under the keys named beside each field; the defaults are those of a document never opened before.
#include <QString>

#include "storage/text_position.h"

namespace pleko {

// A pane's font as the document keeps it. `created` is false until the pane has made the font from it
// (after reading the options, and for a new document).
struct FontChoice {
    QString face;
    int height = 18;
    bool created = false;
};

struct ViewOptions {
    static constexpr int DEFAULT_TAB_WIDTH = 4;
    static constexpr int MAX_TAB_WIDTH = 20;  // tab widths are 1 ... 20 everywhere
    static constexpr int DEFAULT_FONT_HEIGHT = 18;
    static constexpr int NEW_TREE_FONT_HEIGHT = 16;  // a new document's tree pane; the profile's default is 18

    QString emphasisSetName;             // "Empss name"; empty = no emphasis set
    bool suppressEmphasisInQuotes = false;  // "引用符内強調抑止" (only with an emphasis set)
    bool cLanguageComments = false;      // "C言語強調表示" (only with an emphasis set)
    bool ruler = true;                   // "Scale disp"
    bool lineNumbers = true;             // "Line num disp"
    bool foldDisplay = true;             // "Fold disp"
    bool newlineMarks = true;            // "Rtn flg"
    bool tabMarks = true;                // "Tab flg"
    int tabWidth = DEFAULT_TAB_WIDTH;    // "Tab n"
    TextPosition caret;                  // "cursor x", "cursor y": the document buffer's last edit position
    int horizontalPosition = 0;          // "HORZ_dsp_pos"
    int topLine = 0;                     // "top_Ln": first line of the item selected in the tree
    int childLine = -1;                  // "chld_Ln": an item shown below a link item: its own first line
    int occurrence = 0;                  // "ord_n": its occurrence below the link item
    FontChoice textFont{defaultFontFace(), DEFAULT_FONT_HEIGHT};      // "FontName", "FontHeight"
    FontChoice treeFont{defaultFontFace(), NEW_TREE_FONT_HEIGHT};     // "tree_FontName", "tree_FontHeight"

    // "ＭＳ ゴシック".
    static QString defaultFontFace();
    // A tab width read from the profile: values outside 1 ... 20 become 4.
    static int clampTabWidth(int value);
    // The text pane's top margin: 14 pixels with the ruler, 4 without.
    int topMargin() const { return ruler ? 14 : 4; }
    // Without an emphasis set, the comment colouring and the quote suppression are off.
    void dropEmphasisSwitchesWithoutSet();
};

}  // namespace pleko
