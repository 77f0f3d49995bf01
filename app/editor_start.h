#pragma once
// What is checked before the editor starts its window system, so a mistake gets a plain answer on the
// terminal instead of a window or an abort inside the toolkit:
//  - the arguments: an unknown option (pleko --bogus) prints a message and the usage, exit 2;
//  - the display: without one the editor says so in one line, exit 1 (also when the toolkit finds the
//    display named but cannot reach it).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pleko {

// The short usage (also the start of --help).
const char* usageText();

// args with the program name first. Nothing when the editor may start; else the exit code, after the
// message and the usage went to stderr.
std::optional<int> rejectEditorArguments(const QStringList& args);

// The one line to print when no display can be reached, or empty when the editor may try. env reads an
// environment variable; args are the program's (a -platform option counts like QT_QPA_PLATFORM).
using EnvReader = std::function<QByteArray(const char* name)>;
QString missingDisplayMessage(const QStringList& args, const EnvReader& env);

// While alive, the toolkit's complaints at start-up are held back; a fatal one (no display it can
// reach) becomes one line on stderr and exit 1. At the end the held complaints are passed on.
class DisplayStartGuard {
public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

}  // namespace pleko
