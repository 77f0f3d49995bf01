/*
 * Supplies the default face for both panes, maps an out-of-range tab width to 4, and turns the
 * emphasis switches off when no set is named.
 */
#include "document/view_options.h"

namespace pleko {

QString ViewOptions::defaultFontFace() { return QStringLiteral("ＭＳ ゴシック"); }

int ViewOptions::clampTabWidth(int value) { return value < 1 || value > MAX_TAB_WIDTH ? DEFAULT_TAB_WIDTH : value; }

void ViewOptions::dropEmphasisSwitchesWithoutSet() {
    if (!emphasisSetName.isEmpty()) return;
    suppressEmphasisInQuotes = false;
    cLanguageComments = false;
}

}  // namespace pleko
