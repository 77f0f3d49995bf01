/*
 * Answers the command-line modes that need no window. runHeadlessCommand looks only at the first
 * word after the program name and dispatches to a runner, or returns nothing so that main goes on
 * to start the editor. The --check, --items and --save-copy runners each open the file through
 * checkDocumentFile, report its messages as "problem:" lines capped at MAX_REPORTED_PROBLEMS, and
 * return the check's exit code. --find and --print-pdf receive the remaining words, and print
 * takes exactly one file.
 */
#include "app/headless.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/document_check.h"
#include "app/editor_start.h"
#include "app/find_command.h"
#include "app/print_pdf_command.h"

namespace pleko {

namespace {

// Help goes to stdout with exit 0, while argument errors go to stderr with exit 2.
void printHelp() {
    std::fputs(usageText(), stdout);
    std::fputs(
        "\n"
        "Pleko is an outline text editor: a document is a tree of items, stored as a .plk file\n"
        "in code page 932 (Shift-JIS).\n"
        "\n"
        "Each FILE opens in its own tab of one window; a FILE already open only brings its tab forward.\n"
        "\n"
        "Options:\n"
        "  --version            print the version and exit\n"
        "  --help               print this help and exit\n"
        "  --check FILE         open FILE as the editor does and report lines, items, max depth\n"
        "                       (the deepest item as the tree places it),\n"
        "                       links, unresolved links and every message the editor would show\n"
        "                       (exit 0: none, 1: messages, 2: FILE cannot be opened or read)\n"
        "  --items FILE         one line per item: index, depth, first line, line count, title\n"
        "                       (UTF-8; tab and backslash as \\t and \\\\), tab-separated\n"
        "  --save-copy FILE OUT open FILE and write its text to OUT exactly as Save writes it\n"
        "  --find [--title] [--string] [--ignore-case] [--regex] [--links] [--up] [--max N] PATTERN FILE\n"
        "                       every hit that search-down (--up: search-up) pressed again and again\n"
        "                       selects from the first item's start (the last item's end): tree index,\n"
        "                       line in the item, byte column, byte length, tab-separated; by default a\n"
        "                       case-sensitive word search passing over link items (--string: any text,\n"
        "                       --links: link items too, --title: item titles only, --regex: PATTERN is\n"
        "                       a regular expression)\n"
        "                       (exit 0: hits, 1: none, 2: bad arguments, an invalid or too complex\n"
        "                       pattern, or FILE cannot be read)\n"
        "  -p FILE, --print FILE\n"
        "                       print the item the editor would show on the default printer, no window\n"
        "                       (exit 0: printed, 1: no printer or the job failed, 2: FILE cannot be read)\n"
        "  --print-pdf FILE OUT [--item N] [--wrap edge|COLUMN]\n"
        "                       print the item the editor would show (--item N: item N of --items) into\n"
        "                       the PDF OUT as the text pane prints it, A4 portrait, without a display;\n"
        "                       prints pages: N and the problem: lines of --check (exit codes as --check,\n"
        "                       2 also for bad arguments or an OUT that cannot be written)\n",
        stdout);
}

// fwrite with an explicit length writes the whole string, including any zero bytes inside it.
void writeOut(const std::string& text, FILE* to) { std::fwrite(text.data(), 1, text.size(), to); }

void printProblems(const DocumentCheck& check, FILE* to, int limit) {
    std::string out;
    int shown = 0;
    for (const QString& message : check.messages) {
        // shown is compared before it is incremented, so with a limit of 20 the 21st message stops
        // the loop; a negative limit prints every message.
        if (shown++ == limit) break;
        QString oneLine = message;
        // A message's paragraphs become one line, one space between them.
        oneLine.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += "problem: ";
        out += oneLine.toUtf8().toStdString();
        out += '\n';
    }
    writeOut(out, to);
}

// Exit 2 for a command given without its file arguments.
int usage() {
    std::fputs("pleko: missing file name (see pleko --help)\n", stderr);
    return 2;
}

int runCheck(const QString& path) {
    DocumentCheck check = checkDocumentFile(path);
    // The counts are printed only after a successful open; a failed open prints only its problems.
    if (check.opened) {
        std::string out;
        out += "lines: " + std::to_string(check.lines) + '\n';
        out += "items: " + std::to_string(check.items) + '\n';
        out += "max depth: " + std::to_string(check.maxDepth) + '\n';
        out += "links: " + std::to_string(check.links) + '\n';
        out += "unresolved links: " + std::to_string(check.unresolvedLinks) + '\n';
        writeOut(out, stdout);
    }
    printProblems(check, stdout, MAX_REPORTED_PROBLEMS);
    return check.exitCode();
}

int runItems(const QString& path) {
    DocumentCheck check = checkDocumentFile(path);
    // The listing goes to stdout and the problems to stderr, so the listing can be piped on its
    // own.
    if (check.opened) writeOut(itemListing(check), stdout);
    printProblems(check, stderr, MAX_REPORTED_PROBLEMS);
    return check.exitCode();
}

int runSaveCopy(const QString& path, const QString& out) {
    DocumentCheck check = checkDocumentFile(path);
    // Problems are printed before anything is written, so they appear even when the open or the
    // write fails.
    printProblems(check, stderr, MAX_REPORTED_PROBLEMS);
    if (!check.opened) return check.exitCode();
    if (!writeCheckedCopy(check, out)) {
        std::fprintf(stderr, "pleko: cannot write %s\n", out.toLocal8Bit().constData());
        return 2;
    }
    // A successful write still returns 1 when the file produced messages.
    return check.exitCode();
}

}  // namespace

std::optional<int> runHeadlessCommand(const QStringList& args) {
    // With nothing beyond the program name, the editor starts with a new document.
    if (args.size() < 2) return std::nullopt;
    const QString& cmd = args.at(1);
    if (cmd == QLatin1String("--version")) {
        std::printf("pleko %s\n", PLEKO_VERSION);
        return 0;
    }
    if (cmd == QLatin1String("--help") || cmd == QLatin1String("-h")) {
        printHelp();
        return 0;
    }
    // A missing file name gives usage()'s message and exit 2; any words after the file are
    // ignored.
    if (cmd == QLatin1String("--check")) return args.size() < 3 ? usage() : runCheck(args.at(2));
    if (cmd == QLatin1String("--items")) return args.size() < 3 ? usage() : runItems(args.at(2));
    if (cmd == QLatin1String("--find")) return runFindCommand(args.mid(2));
    if (cmd == QLatin1String("--print-pdf")) return runPrintPdfCommand(args.mid(2));
    // -p and --print apply only with exactly one file; with any other count nothing is returned
    // here, and the words go on to the editor's argument check.
    if ((cmd == QLatin1String("-p") || cmd == QLatin1String("--print")) && args.size() == 3) return runPrintCommand(args.at(2));
    if (cmd == QLatin1String("--save-copy")) return args.size() < 4 ? usage() : runSaveCopy(args.at(2), args.at(3));
    // Anything else, including plain file names, starts the editor.
    return std::nullopt;
}

}  // namespace pleko
