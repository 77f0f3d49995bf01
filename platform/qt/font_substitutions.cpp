/*
 * Registers installed Japanese fonts as substitutes for two stored Windows face names, once per
 * process, under both the full-width and the ASCII spelling of each name.
 */
#include "platform/qt/font_substitutions.h"

#include <QFont>
#include <QStringList>

namespace plat {

void installFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    // Each list is tried in order, so the first installed face wins.
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                             QStringLiteral("VL Gothic")};
    const QStringList pgothic{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    QFont::insertSubstitutions(QStringLiteral(u"ＭＳＰ ゴシック"), pgothic);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), pgothic);
}

}  // namespace plat
