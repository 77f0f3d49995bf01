// The code page 932 codec both ways. As CP932 bytes, the input decodes to one UTF-16 unit per character
// with a byte map that walks the character boundaries, and encoding what was decoded decodes to the same
// text; lower-casing keeps the boundaries and is done after once; the boundary searches agree with the
// walk. As UTF-16 units, the input encodes to one character per code point, and encoding is stable under
// a decode in between.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/core/cp932.h"

namespace {

using fuzzing::check;

std::vector<size_t> boundaries(std::string_view s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); i += static_cast<size_t>(plat::charLength(s, i))) starts.push_back(i);
    return starts;
}

void asCp932(std::string_view bytes) {
    const QString text = plat::toQString(bytes);
    const plat::DecodedText decoded = plat::decodeWithMap(bytes);
    check(decoded.text == text, "both decoders give the same text");
    const std::vector<size_t> starts = boundaries(bytes);
    check(static_cast<size_t>(text.size()) == starts.size(), "one unit per character");
    check(decoded.unitToByte.size() == starts.size() + 1, "the map has one entry per unit and the end");
    for (size_t i = 0; i < starts.size(); ++i) {
        check(decoded.unitToByte[i] == static_cast<int>(starts[i]), "the map holds the character starts");
        const auto lead = static_cast<uint8_t>(bytes[starts[i]]);
        const bool pair = plat::charLength(bytes, starts[i]) == 2;
        const char16_t unit = pair ? plat::decodeChar(lead, static_cast<uint8_t>(bytes[starts[i] + 1]))
                                   : plat::decodeChar(lead);
        check(text[static_cast<qsizetype>(i)].unicode() == unit, "the text is the characters decoded one by one");
    }
    check(decoded.unitToByte.back() == static_cast<int>(bytes.size()), "the map ends at the byte length");
    check(plat::toQString(plat::fromQString(text)) == text, "encoding what was decoded decodes to the same text");

    std::string lowered(bytes);
    plat::toLowerCp932(lowered);
    check(lowered.size() == bytes.size() && boundaries(lowered) == starts, "lower-casing keeps the characters");
    std::string twice = lowered;
    plat::toLowerCp932(twice);
    check(twice == lowered, "lower-casing twice changes nothing more");

    // A few offsets against the walk (the searches are linear, so not all of them).
    for (size_t k = 0; k <= 8; ++k) {
        const size_t offset = bytes.size() * k / 8;
        size_t at = bytes.size();
        size_t before = 0;
        for (size_t start : starts) {
            if (start <= offset && offset < bytes.size()) at = start;
            if (offset > 0 && start <= offset - 1) before = start;
        }
        check(plat::charStartAt(bytes, offset) == at, "charStartAt finds the character holding the offset");
        check(plat::charStartBefore(bytes, offset) == before, "charStartBefore finds the one before");
    }
}

void asUtf16(const uint8_t* data, size_t size) {
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2) text.append(QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8)));
    const std::string encoded = plat::fromQString(text);
    int codePoints = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++codePoints)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    check(plat::toQString(encoded).size() == codePoints, "one character per code point");
    check(plat::fromQString(plat::toQString(encoded)) == encoded, "encoding is stable under a decode in between");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (text[i].isSurrogate()) continue;
        const int code = plat::encodeChar(unit);
        const std::string alone = plat::fromQString(QString(QChar(unit)));
        const std::string expected = code < 0      ? std::string("?")
                                     : code < 0x100 ? std::string(1, static_cast<char>(code))
                                                    : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        check(alone == expected, "encodeChar and fromQString agree");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    asCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    asUtf16(data, size);
    return 0;
}
