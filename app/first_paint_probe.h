#pragma once
// First-paint probe, for start-up benchmarks. When $PLEKO_PROBE_FIRST_PAINT names a file, the program
// waits until the main window, the active document's tree pane (its viewport) and its text pane have all
// received their first paint, lets that paint (and the flush after it) finish, writes the timings to the
// file and quits with exit code 0.
//
// The file holds "key=value" lines:
//   since_start_ms  from the process start (kernel start time, 10 ms ticks) to the end of that paint
//   since_main_ms   from main() entry to the end of that paint (exact)
//   exec_to_main_ms from the process start to main() entry (same 10 ms ticks)
//   monotonic_ns    CLOCK_MONOTONIC at the end of that paint, for a parent that noted the clock at spawn
//   peak_rss_kb     VmHWM at that moment
//   tree_rows       rows the tree pane's model shows at the top level
//   text_lines      lines of the buffer the text pane shows (0 when none)
//
// Without the variable the cost is one getenv in main(); no filter is installed.
namespace pleko {

class Application;

// Called first in main(): notes the time of main() entry when the variable is set. True when active.
bool startFirstPaintProbe();

// Installs the probe's event filter on the QApplication (which must exist). The probe finds the main
// window and the active document's panes through app at each paint; app must outlive the event loop.
void installFirstPaintProbe(Application& app);

}  // namespace pleko
