#pragma once
// QtClipboard: the system clipboard (CLIPBOARD, never the selection). A put writes the decoded text and,
// in the private format application/x-pleko-cp932, the exact bytes; a get prefers the private format
// (byte-exact: 0xED40 stays 0xED40 instead of becoming its twin 0xFA5C), else encodes the text ('?' for
// what CP932 cannot hold). Both are cut at the first NUL.
#include <QImage>

#include "platform/core/clipboard.h"

namespace plat {

inline constexpr char CP932_MIME_TYPE[] = "application/x-pleko-cp932";

class QtClipboard : public Clipboard {
public:
    bool setText(std::string_view cp932) override;
    std::string text() override;
    bool hasText() override;
};

// Puts a picture on the clipboard (the tree print).
void copyImageToClipboard(const QImage& image);

}  // namespace plat
