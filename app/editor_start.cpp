/*
 * Checks the arguments and the display, and quiets the toolkit, before the editor starts.
 * rejectEditorArguments parses the arguments with the toolkit's own options removed, and
 * missingDisplayMessage decides from the platform choice and the display variables whether to try
 * at all. DisplayStartGuard covers the QApplication constructor: while it lives, a process-wide
 * handler stores every toolkit message in a heap vector and turns a fatal one into a single stderr
 * line and an immediate exit. Its destructor puts the earlier handler back and replays the stored
 * messages. The handler and the vector are file-level globals, so a second live guard would
 * replace the first one's vector.
 */
#include "app/editor_start.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/command_line.h"

namespace pleko {

namespace {

// Writes the UTF-8 text plus a line end straight to stderr with fwrite, bypassing the toolkit's
// message handler.
void printLine(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// The platform the toolkit will use: a -platform option, else QT_QPA_PLATFORM; empty = the default.
QString platformOf(const QStringList& args, const EnvReader& env) {
    // Starts at 1 to skip the program name, and "--" ends the scan; both forms count, e.g.
    // "--platform xcb" and "--platform=xcb" both give "xcb".
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--") break;
        if ((a == u"-platform" || a == u"--platform") && i + 1 < args.size()) return args[i + 1];
        if (a.startsWith(u"-platform=") || a.startsWith(u"--platform=")) return a.mid(a.indexOf(u'=') + 1);
    }
    return QString::fromLocal8Bit(env("QT_QPA_PLATFORM"));
}

// Holds owned copies of the context strings, so a message can be replayed after the handler call
// that received it has returned.
struct HeldMessage {
    QtMsgType type;
    int line;
    QByteArray category, file, function;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit cannot go on (it found no display it can use): say so in one line.
        QString line = QStringLiteral(u"pleko: ディスプレイに接続できないため、エディタを起動できません");
        const QByteArray display = qgetenv("DISPLAY");
        if (!display.isEmpty()) line += QStringLiteral(u"（DISPLAY=%1）").arg(QString::fromLocal8Bit(display));
        printLine(line + QStringLiteral(u"。"));
        // _Exit ends the process at once, without destructors or atexit handlers, so none of the
        // half-started toolkit runs after the line is printed.
        std::_Exit(1);
    }
    // Non-fatal messages are only stored; held points at the guard's vector for as long as this
    // handler is installed.
    held->push_back({type, context.line, QByteArray(context.category), QByteArray(context.file),
                     QByteArray(context.function), text});
}

}  // namespace

const char* usageText() {
    return "Usage: pleko [FILE...]     open each FILE in its own tab (none: a new document)\n"
           "       pleko --version | --help\n"
           "       pleko --check FILE | --items FILE | --save-copy FILE OUT | --find [SWITCHES] PATTERN FILE\n"
           "       pleko --print-pdf FILE OUT [--item N] [--wrap edge|COLUMN]\n";
}

std::optional<int> rejectEditorArguments(const QStringList& args) {
    // mid(1) drops the program name before the toolkit options are removed.
    const CommandLine c = parseCommandLine(withoutToolkitOptions(args.mid(1)));
    if (c.error.isEmpty()) return std::nullopt;
    printLine(QStringLiteral("pleko: ") + c.error);
    std::fputs(usageText(), stderr);
    return 2;
}

QString missingDisplayMessage(const QStringList& args, const EnvReader& env) {
    const QString platform = platformOf(args, env);
    // Another platform (offscreen, a wayland session named on purpose...) is the toolkit's to judge.
    if (!platform.isEmpty() && !platform.startsWith(u"xcb")) return {};
    // Either display variable is enough to let the toolkit try; a variable naming an unreachable
    // display is then caught by the guard's fatal-message path.
    if (!env("DISPLAY").isEmpty() || !env("WAYLAND_DISPLAY").isEmpty()) return {};
    return QStringLiteral(u"pleko: ディスプレイがありません（DISPLAY が設定されていません）。"
                          u"画面なしで使えるコマンドは pleko --help を見てください。");
}

DisplayStartGuard::DisplayStartGuard() {
    held = new std::vector<HeldMessage>;
    // qInstallMessageHandler returns the handler it replaces, which is kept so the destructor can
    // restore it.
    previousHandler = qInstallMessageHandler(holdStartMessage);
}

DisplayStartGuard::~DisplayStartGuard() {
    // The earlier handler goes back before the replay, so the stored messages reach it instead of
    // coming back into the store.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage>* messages = held;
    held = nullptr;
    for (HeldMessage& m : *messages) {
        // Empty byte arrays are passed on as null pointers, like a context that had no file,
        // function or category.
        QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                   m.function.isEmpty() ? nullptr : m.function.constData(),
                                   m.category.isEmpty() ? nullptr : m.category.constData());
        // Each message goes through whichever handler is now installed, in the order it arrived.
        qt_message_output(m.type, context, m.text);
    }
    delete messages;
}

}  // namespace pleko
