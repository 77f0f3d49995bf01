/*
 * Runs the headless find. The switches adjust a search query and the hit-list options from their
 * defaults, and the two remaining words are the pattern and the file, which is opened as --check
 * opens it. A regular expression is validated before searching, while a plain pattern is turned
 * into code page 932 bytes. listSearchHits then walks the opened document and tree, and each hit
 * goes to stdout as one line. A pattern reported as too complex still prints the hits found, then
 * exits 2.
 */
#include "app/find_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/core/cp932.h"
#include "textview/search/regex_matcher.h"
#include "textview/search/search_messages.h"
#include "tree/document_open.h"
#include "tree/search_hit_list.h"

namespace pleko {

namespace {

struct FindArguments {
    search::SearchQuery query;
    HitListOptions options;
    QString pattern;
    QString path;
};

// Returns 2 so a caller can write "return fail(...)" in one step.
int fail(const char* message) {
    std::fprintf(stderr, "pleko: %s (see pleko --help)\n", message);
    return 2;
}

// The pattern's code page 932 bytes; nothing when a character has no code there (it cannot occur in
// the text, so a plain search for it finds nothing).
std::optional<std::string> encodePattern(const QString& pattern) {
    std::string out;
    for (QChar ch : pattern) {
        const int code = plat::encodeChar(ch.unicode());
        if (code < 0) return std::nullopt;
        // A two-byte code goes out lead byte first: 0x82A0 gives the bytes 0x82 then 0xA0, while a
        // code below 0x100 gives one byte.
        if (code >= 0x100) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
    return out;
}

}  // namespace

int runFindCommand(const QStringList& args) {
    FindArguments a;
    QStringList words;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--title")) a.options.titleMode = true;
        else if (arg == QLatin1String("--string")) a.query.wordSearch = false;
        else if (arg == QLatin1String("--ignore-case")) a.query.caseSensitive = false;
        else if (arg == QLatin1String("--links")) a.options.skipLinks = false;
        else if (arg == QLatin1String("--up")) a.options.down = false;
        else if (arg == QLatin1String("--regex")) a.query.regularExpression = true;
        else if (arg == QLatin1String("--max")) {
            bool ok = false;
            // When no value follows, ok stays false and the command fails; "--max 0" is accepted.
            a.options.maxHits = i + 1 < args.size() ? args.at(i + 1).toInt(&ok) : -1;
            if (!ok || a.options.maxHits < 0) return fail("--find: --max needs a number");
            ++i;
        } else if (arg.startsWith(QLatin1String("--")) && words.isEmpty()) {
            return fail("--find: unknown switch");
        } else {
            words.append(arg);
        }
    }
    // Exactly one pattern and one file; a third plain word is an error.
    if (words.size() != 2) return fail("--find needs PATTERN and FILE");
    // The file is opened before the pattern is checked, so an unreadable file is reported even
    // when the pattern is also bad.
    OpenedDocument opened = openDocumentForCheck(words.at(1));
    if (!opened.opened || !opened.document || !opened.tree) {
        std::fprintf(stderr, "pleko: cannot read %s\n", words.at(1).toLocal8Bit().constData());
        return 2;
    }
    if (a.query.regularExpression) {
        a.query.pattern = search::regexPatternFromText(words.at(0));
        const std::string error = search::regexError(a.query);
        if (!error.empty()) {
            std::fprintf(stderr, "pleko: %s\n", search::invalidRegexMessage(error).toLocal8Bit().constData());
            return 2;
        }
    } else {
        const std::optional<std::string> pattern = encodePattern(words.at(0));
        // A pattern that cannot be encoded, or an empty one, cannot match, so the command exits 1
        // (no hits) without searching.
        if (!pattern || pattern->empty()) return 1;
        a.query.pattern = *pattern;
    }
    bool tooComplex = false;
    const std::vector<ListedHit> hits = listSearchHits(*opened.document, *opened.tree, a.query, a.options, &tooComplex);
    std::string out;
    for (const ListedHit& h : hits) {
        out += std::to_string(h.treeIndex) + '\t' + std::to_string(h.line) + '\t' + std::to_string(h.column) + '\t' +
               std::to_string(h.length) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Hits are written before the too-complex report, so a partial list still reaches stdout.
    if (tooComplex) {
        std::fprintf(stderr, "pleko: %s\n", search::tooComplexMessage().toLocal8Bit().constData());
        return 2;
    }
    return hits.empty() ? 1 : 0;
}

}  // namespace pleko
