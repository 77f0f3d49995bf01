/*
 * Measures start-up up to the first paint. startFirstPaintProbe takes the output file from the
 * environment and notes main() entry on the boot-time clock. installFirstPaintProbe then adds an
 * application-wide event filter, but only if that file was named, so the calls must come in this
 * order. The filter watches paint events until the main window, the active document's tree
 * contents and its text pane have each painted. It then queues finish, which reads the clocks, the
 * process start from /proc, peak memory and the panes' sizes, writes them to the file and quits
 * the event loop.
 */
#include "app/first_paint_probe.h"

#include <QAbstractScrollArea>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "editor/ui/editor_view.h"
#include "shell/ui/application.h"
#include "shell/ui/document_window.h"
#include "shell/ui/main_window.h"
#include "storage/line_buffer.h"

namespace pleko {
namespace {

// Both are set by startFirstPaintProbe and read by finish; probeFile points into the environment
// block returned by getenv.
const char* probeFile = nullptr;
double mainEntryBootMs = 0;

double clockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    // Milliseconds with a fraction: 2 s and 500000 ns give 2000.5.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The process start on the boot-time clock, from field 22 of /proc/self/stat (clock ticks); 0 when unread.
double processStartBootMs() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return 0;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // n is at most 1023, so the terminator always lands inside buf.
    buf[n] = 0;
    // The command name (field 2) may hold spaces: count fields from its closing parenthesis (field 3 on).
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0;
    unsigned long long start = 0;
    // The count starts at 2 for the ")" itself, and each following space opens the next field, so
    // the 20th space begins field 22.
    int field = 2;
    for (const char* s = p + 1; *s; ++s) {
        if (*s != ' ') continue;
        if (++field == 22) {
            start = std::strtoull(s + 1, nullptr, 10);
            break;
        }
    }
    // Ticks become milliseconds: at 100 ticks per second, 12345 ticks give 123450 ms. If field 22
    // is never reached, start stays 0 and so does the result.
    return static_cast<double>(start) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long peakRssKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

// A scroll area paints its contents in its viewport.
QWidget* contentsOf(QWidget* pane) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(pane)) return area->viewport();
    return pane;
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(Application& app) : QObject(qApp), app_(app) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false, so every paint still reaches its widget; once done_ is set, events
        // are only passed on until finish removes the filter.
        if (event->type() != QEvent::Paint || done_ || !watched->isWidgetType()) return false;
        MainWindow* window = app_.mainWindow();
        if (!window) return false;
        // The window and panes are looked up again at each paint, so the panes measured are those
        // of whichever document window is active at that moment.
        if (watched == window) mainPainted_ = true;
        if (DocumentWindow* doc = window->activeDocumentWindow()) {
            // The QPointer fields become null if a pane is deleted before finish reads it, and the
            // casts in finish then yield null.
            if (watched == contentsOf(doc->treePane())) treePainted_ = doc->treePane();
            if (watched == doc->textPane()) textPainted_ = doc->textPane();
        }
        if (mainPainted_ && treePainted_ && textPainted_) {
            done_ = true;
            // Runs after this paint and the flush of its window.
            QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void finish() {
        // The clocks are read first, so the file and model work below is not counted.
        const double bootMs = clockMs(CLOCK_BOOTTIME);
        const double monoMs = clockMs(CLOCK_MONOTONIC);
        const double startMs = processStartBootMs();
        // The filter is removed before the file work, so no later paint reaches it.
        qApp->removeEventFilter(this);
        int treeRows = 0;
        // Only top-level rows are counted: rowCount() with no parent index.
        if (auto* view = qobject_cast<QAbstractItemView*>(treePainted_.data()); view && view->model())
            treeRows = view->model()->rowCount();
        int textLines = 0;
        if (auto* view = qobject_cast<EditorView*>(textPainted_.data()); view && view->model().buffer())
            textLines = view->model().buffer()->lineCount();
        char text[512];
        std::snprintf(text, sizeof text,
                      "since_start_ms=%.1f\nsince_main_ms=%.2f\nexec_to_main_ms=%.1f\nmonotonic_ns=%lld\n"
                      "peak_rss_kb=%ld\ntree_rows=%d\ntext_lines=%d\n",
                      startMs > 0 ? bootMs - startMs : -1.0, bootMs - mainEntryBootMs,
                      startMs > 0 ? mainEntryBootMs - startMs : -1.0, static_cast<long long>(monoMs * 1e6),
                      peakRssKb(), treeRows, textLines);
        QFile out(QString::fromLocal8Bit(probeFile));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(text);
        QCoreApplication::exit(0);
    }

    Application& app_;
    bool done_ = false;
    bool mainPainted_ = false;
    QPointer<QWidget> treePainted_;
    QPointer<QWidget> textPainted_;
};

}  // namespace

bool startFirstPaintProbe() {
    probeFile = std::getenv("PLEKO_PROBE_FIRST_PAINT");
    // An empty variable counts as unset.
    if (!probeFile || !*probeFile) {
        probeFile = nullptr;
        return false;
    }
    mainEntryBootMs = clockMs(CLOCK_BOOTTIME);
    return true;
}

void installFirstPaintProbe(Application& app) {
    if (!probeFile || !qApp) return;
    // The probe's QObject parent is qApp, so it is deleted along with the application.
    qApp->installEventFilter(new FirstPaintProbe(app));
}

}  // namespace pleko
