#pragma once
// The print dialogs as requests, run through the Prompt (a scripted responder answers them in tests):
// the print dialog, the page setup and the print preview, each on the session's one printer.
#include <QString>
#include <functional>

#include "platform/core/prompt.h"
#include "resources/command_ids.h"

class QPrinter;

namespace plat {
class QtPrompt;
}

namespace pleko {

// Kinds of the page setup and preview requests (the commands that open them).
constexpr int DIALOG_PAGE_SETUP = cmd::FILE_PRINT_SETUP;
constexpr int DIALOG_PRINT_PREVIEW = cmd::FILE_PRINT_PREVIEW;

// The print dialog: the printer, the copies and the pages, chosen on `printer` itself. With no printer
// installed it offers printing to a PDF file, proposing the printer's output file name.
struct PrintRequest : plat::DialogRequest {
    PrintRequest() : DialogRequest(plat::DIALOG_PRINT) {}
    QPrinter* printer = nullptr;
    int pageCount = 0;   // the last page that can be chosen
};

// The page setup dialog: paper, orientation and margins of `printer`.
struct PageSetupRequest : plat::DialogRequest {
    PageSetupRequest() : DialogRequest(DIALOG_PAGE_SETUP) {}
    QPrinter* printer = nullptr;
};

// The print preview: asks `paint` for the pages whenever it shows them (its page setup may change the
// paper, so the job is paginated anew every time).
struct PrintPreviewRequest : plat::DialogRequest {
    PrintPreviewRequest() : DialogRequest(DIALOG_PRINT_PREVIEW) {}
    QPrinter* printer = nullptr;
    std::function<void(QPrinter&)> paint;
};

// Installs the Qt dialogs for the three requests.
void registerPrintDialogs(plat::QtPrompt& prompt);

}  // namespace pleko
