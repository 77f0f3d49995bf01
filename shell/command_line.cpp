#include "shell/command_line.h"

namespace pleko {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine c;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == u"--") {
            options = false;
        } else if (options && (a == u"-p" || a == u"--print")) {
            if (i + 1 >= arguments.size()) {
                c.error = QStringLiteral("%1 の後に印刷するファイルを指定してください。").arg(a);
                return c;
            }
            c.action = CommandLine::Action::Print;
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
