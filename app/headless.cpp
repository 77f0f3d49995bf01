#include "app/headless.h"

#include <cstdio>

namespace pleko {

namespace {

void printHelp() {
    std::fputs(
        "Usage: pleko [FILE]\n"
        "       pleko --version | --help\n"
        "\n"
        "Pleko is an outline text editor: a document is a tree of items, stored as a .plk file\n"
        "in code page 932 (Shift-JIS).\n"
        "\n"
        "Options:\n"
        "  --version    print the version and exit\n"
        "  --help       print this help and exit\n",
        stdout);
}

}  // namespace

std::optional<int> runHeadlessCommand(const QStringList& args) {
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
    return std::nullopt;
}

}  // namespace pleko
