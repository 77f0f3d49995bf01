#pragma once
// The program's version, fixed at build time from the project version (PLEKO_VERSION, "major.minor"
// or up to four dot-separated parts), and the texts built from it.
#include <QString>
#include <array>

namespace pleko {

struct ProgramVersion {
    std::array<int, 4> parts{};  // missing parts are 0

    // "%d.%d.%d.%d" (the About box) and "%d.%d" (major and minor).
    QString full() const;
    QString shortForm() const;
};

// Parses "1.54" or "1.54.2.7"; anything that is not a digit run ends a part; missing parts are 0.
ProgramVersion parseProgramVersion(const QString& text);

// The version this program was built as.
const ProgramVersion& programVersion();

// The main window's caption without a document: "Pleko  ver <major.minor>" (two blanks before "ver").
QString programTitle();

// The caption with the read-only suffix " - 変更禁止 " when the active document is read-only, then
// " - 読み取り専用 " when its file cannot be written.
QString captionFor(bool activeDocumentReadOnly, bool activeFileReadOnly = false);

// The About box's version line: " " followed by the four-part version.
QString aboutVersionText();

}  // namespace pleko
