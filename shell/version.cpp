/*
 * Parses the build-time version string once into four numbers and builds the window caption and
 * the About line from it. A build without PLEKO_VERSION reports "0.0", so the version reads
 * 0.0.0.0.
 */
#include "shell/version.h"

#include <QStringList>

#ifndef PLEKO_VERSION
#define PLEKO_VERSION "0.0"
#endif

namespace pleko {

QString ProgramVersion::full() const {
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

QString ProgramVersion::shortForm() const { return QStringLiteral("%1.%2").arg(parts[0]).arg(parts[1]); }

ProgramVersion parseProgramVersion(const QString& text) {
    ProgramVersion v;
    const QStringList pieces = text.split(u'.');
    // Pieces beyond the fourth are ignored. "1.54" fills only parts 0 and 1, and parts 2 and 3
    // stay 0.
    for (int i = 0; i < 4 && i < pieces.size(); ++i) {
        int n = 0;
        // A non-digit ends the piece's number, so "12rc3" gives 12 and an empty piece gives 0.
        for (QChar c : pieces[i]) {
            if (c < u'0' || c > u'9' || n > 6553) break;  // parts are 16-bit; stop before overflowing
            n = n * 10 + (c.unicode() - u'0');
        }
        v.parts[static_cast<size_t>(i)] = n;
    }
    return v;
}

const ProgramVersion& programVersion() {
    // Parsed on the first call only; later calls return the same object.
    static const ProgramVersion v = parseProgramVersion(QStringLiteral(PLEKO_VERSION));
    return v;
}

QString programTitle() { return QStringLiteral("Pleko  ver ") + programVersion().shortForm(); }

QString captionFor(bool activeDocumentReadOnly, bool activeFileReadOnly) {
    QString caption = programTitle();
    if (activeDocumentReadOnly) caption += QStringLiteral(" - 変更禁止 ");
    if (activeFileReadOnly) caption += QStringLiteral(" - 読み取り専用 ");
    return caption;
}

QString aboutVersionText() { return QStringLiteral(" ") + programVersion().full(); }

}  // namespace pleko
