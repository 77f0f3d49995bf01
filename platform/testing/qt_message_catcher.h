#pragma once
// Catches Qt's warnings, criticals and fatal messages for its lifetime (debug and info messages are let
// through to the handler before it). That handler is back in place on every way out of the scope, a
// failed ASSERT included. Nested catchers each see what is issued while they are the innermost.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plat::testing {

class QtMessageCatcher {
public:
    QtMessageCatcher();
    ~QtMessageCatcher();
    QtMessageCatcher(const QtMessageCatcher&) = delete;
    QtMessageCatcher& operator=(const QtMessageCatcher&) = delete;

    int count() const { return static_cast<int>(messages_.size()); }
    const QStringList& messages() const { return messages_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler previous_;
    QtMessageCatcher* outer_;
    QStringList messages_;
};

}  // namespace plat::testing
