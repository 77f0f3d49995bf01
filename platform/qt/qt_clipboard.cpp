/*
 * Moves CP932 text to and from the system clipboard. setText stores both the decoded text and the
 * raw bytes. text() reads the raw bytes back when present and otherwise re-encodes the decoded
 * text. Both sides stop at the first NUL.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/core/cp932.h"

namespace plat {
namespace {

// With no NUL, find gives npos and the whole view is kept.
std::string_view cutAtNul(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

bool QtClipboard::setText(std::string_view cp932) {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) return false;
    const std::string_view bytes = cutAtNul(cp932);
    auto* data = new QMimeData;
    data->setText(toQString(bytes));
    data->setData(QString::fromLatin1(CP932_MIME_TYPE), QByteArray(bytes.data(), qsizetype(bytes.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    board->setMimeData(data, QClipboard::Clipboard);
    return true;
}

std::string QtClipboard::text() {
    QClipboard* board = QGuiApplication::clipboard();
    const QMimeData* data = board ? board->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data) return {};
    const QString privateType = QString::fromLatin1(CP932_MIME_TYPE);
    if (data->hasFormat(privateType)) {
        const QByteArray bytes = data->data(privateType);
        return std::string(cutAtNul(std::string_view(bytes.constData(), size_t(bytes.size()))));
    }
    if (!data->hasText()) return {};
    std::string encoded = fromQString(data->text());
    encoded.resize(cutAtNul(encoded).size());
    return encoded;
}

// A clipboard that holds an empty string, or a string starting with NUL, reports no text.
bool QtClipboard::hasText() { return !text().empty(); }

void copyImageToClipboard(const QImage& image) {
    if (QClipboard* board = QGuiApplication::clipboard()) board->setImage(image, QClipboard::Clipboard);
}

}  // namespace plat
