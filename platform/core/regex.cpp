#include "platform/core/regex.h"

#include "platform/core/cp932.h"

namespace plat {
namespace {

RegexMatch toMatch(std::string_view text, const DecodedText& d, qsizetype startUnit, qsizetype endUnit) {
    RegexMatch m;
    m.firstIndex = static_cast<int>(startUnit);
    m.length = static_cast<int>(endUnit - startUnit);
    m.byteStart = static_cast<size_t>(d.unitToByte[static_cast<size_t>(startUnit)]);
    m.byteLength = static_cast<size_t>(d.unitToByte[static_cast<size_t>(endUnit)]) - m.byteStart;
    m.value.assign(text.substr(m.byteStart, m.byteLength));
    return m;
}

// The bytes of capture group n of a match, or empty when it did not take part.
std::string_view groupBytes(std::string_view text, const DecodedText& d, const QRegularExpressionMatch& m, int n) {
    qsizetype s = m.capturedStart(n), e = m.capturedEnd(n);
    if (s < 0 || e < s) return {};
    size_t bs = static_cast<size_t>(d.unitToByte[static_cast<size_t>(s)]);
    size_t be = static_cast<size_t>(d.unitToByte[static_cast<size_t>(e)]);
    return text.substr(bs, be - bs);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// '$' and digits are below 0x40, so they never occur as trail bytes: a byte scan is safe in CP932.
void expand(std::string& out, std::string_view replacement, std::string_view text, const DecodedText& d,
            const QRegularExpressionMatch& m, int groups) {
    size_t matchStart = static_cast<size_t>(d.unitToByte[static_cast<size_t>(m.capturedStart(0))]);
    size_t matchEnd = static_cast<size_t>(d.unitToByte[static_cast<size_t>(m.capturedEnd(0))]);
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        char n = replacement[i + 1];
        if (n == '$') {
            out += '$';
            ++i;
        } else if (n == '&') {
            out.append(text.substr(matchStart, matchEnd - matchStart));
            ++i;
        } else if (n == '`') {
            out.append(text.substr(0, matchStart));
            ++i;
        } else if (n == '\'') {
            out.append(text.substr(matchEnd));
            ++i;
        } else if (isDigit(n)) {
            int one = n - '0';
            bool hasTwo = i + 2 < replacement.size() && isDigit(replacement[i + 2]);
            int two = hasTwo ? one * 10 + (replacement[i + 2] - '0') : 0;
            if (hasTwo && two >= 1 && two <= groups) {
                out.append(groupBytes(text, d, m, two));
                i += 2;
            } else if (one >= 1 && one <= groups) {
                out.append(groupBytes(text, d, m, one));
                i += 1;
            } else {
                out += '$';
            }
        } else {
            out += '$';
        }
    }
}

}  // namespace

RegExp::RegExp(std::string_view pattern, bool ignoreCase) : pattern_(pattern), ignoreCase_(ignoreCase) {}

void RegExp::setPattern(std::string_view cp932Pattern) {
    pattern_.assign(cp932Pattern);
    compiledValid_ = false;
}

void RegExp::setIgnoreCase(bool ignoreCase) {
    ignoreCase_ = ignoreCase;
    compiledValid_ = false;
}

const QRegularExpression& RegExp::compiled() const {
    if (!compiledValid_) {
        re_ = QRegularExpression(toQString(pattern_), ignoreCase_ ? QRegularExpression::CaseInsensitiveOption
                                                                  : QRegularExpression::NoPatternOption);
        compiledValid_ = true;
    }
    return re_;
}

bool RegExp::isValid() const { return compiled().isValid(); }

bool RegExp::test(std::string_view text) const {
    const QRegularExpression& re = compiled();
    return re.isValid() && re.match(toQString(text)).hasMatch();
}

std::vector<RegexMatch> RegExp::execute(std::string_view text) const {
    std::vector<RegexMatch> out;
    const QRegularExpression& re = compiled();
    if (!re.isValid()) return out;
    DecodedText d = decodeWithMap(text);
    auto it = re.globalMatch(d.text);
    while (it.hasNext()) {
        QRegularExpressionMatch m = it.next();
        out.push_back(toMatch(text, d, m.capturedStart(0), m.capturedEnd(0)));
        if (!global_) break;
    }
    return out;
}

std::string RegExp::replace(std::string_view text, std::string_view replacement) const {
    const QRegularExpression& re = compiled();
    if (!re.isValid()) return std::string(text);
    DecodedText d = decodeWithMap(text);
    const int groups = re.captureCount();
    std::string out;
    size_t copied = 0;  // bytes of text already copied or replaced
    auto it = re.globalMatch(d.text);
    while (it.hasNext()) {
        QRegularExpressionMatch m = it.next();
        size_t start = static_cast<size_t>(d.unitToByte[static_cast<size_t>(m.capturedStart(0))]);
        out.append(text.substr(copied, start - copied));
        expand(out, replacement, text, d, m, groups);
        copied = static_cast<size_t>(d.unitToByte[static_cast<size_t>(m.capturedEnd(0))]);
        if (!global_) break;
    }
    out.append(text.substr(copied));
    return out;
}

std::optional<RegexMatch> RegExp::narrowToTail(std::string_view text, const RegexMatch& m,
                                               const std::function<bool(size_t)>& allowStart) const {
    const size_t end = m.byteStart + m.byteLength;
    if (end > text.size() || m.byteLength == 0) return std::nullopt;
    std::vector<size_t> starts;  // character starts inside the match, walking forward from its start
    for (size_t pos = m.byteStart; pos < end; pos += static_cast<size_t>(charLength(text, pos))) starts.push_back(pos);
    for (size_t k = starts.size(); k-- > 0;) {
        size_t start = starts[k];
        if (allowStart && !allowStart(start)) continue;
        std::string_view tail = text.substr(start, end - start);
        if (!test(tail)) continue;
        RegexMatch r;
        r.firstIndex = m.firstIndex + static_cast<int>(k);
        r.length = m.length - static_cast<int>(k);
        r.byteStart = start;
        r.byteLength = end - start;
        r.value.assign(tail);
        return r;
    }
    return std::nullopt;
}

}  // namespace plat
