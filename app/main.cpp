#include "app/headless.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QStringList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (auto rc = pleko::runHeadlessCommand(args)) return *rc;
    // Until the windows exist, starting the editor prints the help.
    return pleko::runHeadlessCommand({args.value(0), QStringLiteral("--help")}).value_or(0);
}
