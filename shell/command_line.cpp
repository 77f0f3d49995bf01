/*
 * Reads the editor's arguments in two passes. withoutToolkitOptions first removes the options the
 * toolkit consumes, along with their values. parseCommandLine then turns what is left into an
 * action, its paths and, when the input is bad, an error message. The first pass keeps "--" and
 * any option it does not recognise, so the second pass still sees the end of options and can
 * report unknown ones.
 */
#include "shell/command_line.h"

namespace pleko {

namespace {

// The toolkit's options that take a value, and those that stand alone.
constexpr const char16_t* TOOLKIT_VALUE_OPTIONS[] = {
    u"platform", u"platformpluginpath", u"platformtheme", u"plugin",  u"qwindowgeometry", u"qwindowicon",
    u"qwindowtitle", u"session", u"display", u"geometry", u"style", u"stylesheet", u"name", u"title", u"visual"};
constexpr const char16_t* TOOLKIT_FLAG_OPTIONS[] = {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync",
                                                    u"qmljsdebugger"};

bool isOneOf(const QString& name, const auto& names) {
    for (const char16_t* n : names)
        if (name == QStringView(n)) return true;
    return false;
}

}  // namespace

QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Arguments after "--", arguments that do not start with '-', and a lone "-" pass through
        // unchanged.
        if (!options || !a.startsWith(u'-') || a.size() < 2) {
            kept.append(a);
            continue;
        }
        if (a == u"--") {
            options = false;
            // "--" is kept so that parseCommandLine also stops reading options there.
            kept.append(a);
            continue;
        }
        // "-style=x" and "--style=x" both give the name "style" once the "=x" part is cut off.
        QString name = a.mid(a.startsWith(u"--") ? 2 : 1);
        const qsizetype eq = name.indexOf(u'=');
        const bool inlineValue = eq >= 0;
        if (inlineValue) name.truncate(eq);
        if (isOneOf(name, TOOLKIT_FLAG_OPTIONS)) continue;
        if (isOneOf(name, TOOLKIT_VALUE_OPTIONS)) {
            // When a value option is the last argument, this steps past the end and the loop
            // simply stops.
            if (!inlineValue) ++i;  // the value
            continue;
        }
        // Unknown options stay, so parseCommandLine can report them as errors.
        kept.append(a);
    }
    return kept;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine c;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == u"--") {
            options = false;
        } else if (options && (a == u"-p" || a == u"--print")) {
            // A trailing "-p" with no path after it is an error rather than a request to print
            // nothing.
            if (i + 1 >= arguments.size()) {
                c.error = QStringLiteral("%1 の後に印刷するファイルを指定してください。").arg(a);
                return c;
            }
            c.action = CommandLine::Action::Print;
            // The argument after -p is taken as the path even if it starts with '-'; everything
            // after it is ignored.
            c.paths = QStringList{arguments[++i]};
            return c;
        } else if (options && a.size() > 1 && a.startsWith(u'-')) {
            c.error = QStringLiteral("不明なオプションです: %1").arg(a);
            return c;
        } else if (!a.isEmpty()) {
            c.action = CommandLine::Action::Open;
            c.paths.append(a);
        }
    }
    return c;
}

}  // namespace pleko
