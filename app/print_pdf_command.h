#pragma once
// pleko --print-pdf FILE OUT [--item N] [--wrap edge|COLUMN]: prints one item of FILE into the PDF OUT
// as the text pane prints it, with no display (Qt's offscreen platform), A4 portrait with Qt's default
// margins. The item is the one the editor would show, or --item N (an index of --items). Prints
// "pages: N" and the "problem:" lines of --check. Exit codes as --check; 2 also for bad arguments, an
// item out of range or an OUT that cannot be written (an existing OUT is then left as it was).
#include <QStringList>

namespace pleko {

// words: the arguments after --print-pdf.
int runPrintPdfCommand(const QStringList& words);

// pleko -p FILE (or --print FILE): prints the item the editor would show on the default printer, no
// window. 0 when printed; 1 and the message on stderr without a printer or when the job failed; 2 when
// FILE cannot be opened.
int runPrintCommand(const QString& path);

}  // namespace pleko
