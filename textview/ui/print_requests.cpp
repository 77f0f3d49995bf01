/*
 * Installs the Qt handlers for the three print requests. Each handler returns false without
 * showing a dialog when its printer is missing, or, for the preview, when its paint callback is
 * missing. Otherwise it reports whether the dialog was accepted. Choices are made on the request's
 * printer itself, so nothing is read back.
 */
#include "textview/ui/print_requests.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/qt_prompt.h"

namespace pleko {

void registerPrintDialogs(plat::QtPrompt& prompt) {
    prompt.registerDialog(plat::DIALOG_PRINT, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<PrintRequest&>(r);
        if (!request.printer) return false;
        QPrintDialog dialog(request.printer, parent);
        // Pages from 1 to pageCount are offered, with at least 1 even when pageCount is 0 or
        // negative.
        dialog.setMinMax(1, std::max(1, request.pageCount));
        return dialog.exec() == QDialog::Accepted;
    });
    prompt.registerDialog(DIALOG_PAGE_SETUP, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<PageSetupRequest&>(r);
        if (!request.printer) return false;
        QPageSetupDialog dialog(request.printer, parent);
        return dialog.exec() == QDialog::Accepted;
    });
    prompt.registerDialog(DIALOG_PRINT_PREVIEW, [](plat::DialogRequest& r, QWidget* parent) {
        auto& request = static_cast<PrintPreviewRequest&>(r);
        if (!request.printer || !request.paint) return false;
        QPrintPreviewDialog dialog(request.printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&request](QPrinter* printer) { request.paint(*printer); });
        return dialog.exec() == QDialog::Accepted;
    });
}

}  // namespace pleko
