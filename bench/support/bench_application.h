#pragma once
// The one QApplication of a widget benchmark, created on first use on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise).
#include <QApplication>

namespace bench {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "pleko_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

}  // namespace bench
