#pragma once
// Requests of the common dialogs (file, colour, font), run through Prompt::run. The program's own dialogs
// define their requests beside their logic, deriving from DialogRequest with their resource id as kind.
#include <QString>
#include <array>
#include <cstdint>

#include "platform/core/prompt.h"

namespace plat {

// A file dialog. startFolder is where it opens (the working directory never moves); chosenPath is the
// answer on OK. filter is one Qt name filter ("name (patterns)"); its patterns are not shown.
struct FileDialogRequest : DialogRequest {
    using DialogRequest::DialogRequest;
    QString caption;
    QString startFolder;
    QString fileName;       // proposed name (save) or selection (open)
    QString filter;
    QString defaultSuffix;  // appended when the typed name has none (save)
    QString chosenPath;     // out
};

struct OpenFileRequest : FileDialogRequest {
    OpenFileRequest() : FileDialogRequest(DIALOG_OPEN_FILE) { filter = QStringLiteral(u"すべて (*.*) (*)"); }
};

// Save: asks before overwriting, never asks to create.
struct SaveFileRequest : FileDialogRequest {
    SaveFileRequest() : FileDialogRequest(DIALOG_SAVE_FILE) {
        filter = QStringLiteral(u"すべて (*.*) (*.plk)");
        defaultSuffix = QStringLiteral("plk");
    }
};

// Colours are COLORREF values 0x00BBGGRR.
struct ColourRequest : DialogRequest {
    ColourRequest() : DialogRequest(DIALOG_COLOUR) { customColours.fill(0xFFFFFF); }
    uint32_t colour = 0;                      // in: initial, out: chosen
    std::array<uint32_t, 16> customColours;   // in and out
};

// The font chooser (face and size, with caption, label and sample text).
struct FontRequest : DialogRequest {
    FontRequest() : DialogRequest(DIALOG_FONT) {}
    QString caption;
    QString label;
    QString sample;
    QString face;          // in: current, out: chosen
    int pixelHeight = 0;   // in: current, out: chosen (absolute)
    int points = 0;        // out: pixelHeight * 72 / logical dpi
    int weight = 400;
};

// The one-line name dialog (142): a caption, a prompt, a label and the edit field 1001 (focused). It
// names a keyboard macro and renames an emphasis set.
constexpr int DIALOG_NAME = 142;

struct NameRequest : DialogRequest {
    NameRequest() : DialogRequest(DIALOG_NAME) {}
    QString caption;
    QString prompt;
    QString label;
    QString name;  // in: proposed; out: entered
};

}  // namespace plat
