/*
 * parse keeps the file bytes in original_ and splits them into string views: one vector of lines
 * for the preamble and one per section, with a lowercase index to the first section of each name.
 * find and set go through findSection, then indexKeys builds that section's key index on first
 * use. set never edits original_: rewritten or inserted lines are strings kept in owned_, so every
 * stored view stays valid, and serialize joins the views with CR LF.
 */
#include "platform/core/profile_text.h"

#include "platform/core/text_data_file.h"

namespace plat {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

// The name of a section line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size() || line[i] != '[') return std::nullopt;
    // rfind takes the last ']', so "[a]b]" names "a]b"; a ']' at or before the '[' means the line
    // is no section.
    size_t close = line.rfind(']');
    if (close == std::string_view::npos || close <= i) return std::nullopt;
    return trim(line.substr(i + 1, close - i - 1));
}

struct KeyLine {
    std::string_view key, value;
};

// The key and raw value of a key line, or nullopt for comments, blank and other lines.
std::optional<KeyLine> keyLine(std::string_view line) {
    std::string_view t = trim(line);
    // A line starting with '[' is never a key line, even when sectionName rejected it for lacking
    // a ']'; it then stays as a plain line of the current section.
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    // The first '=' splits, so "a=b=c" has key "a" and value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = trim(t.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, trim(t.substr(eq + 1))};
}

std::string_view unquoted(std::string_view v) {
    // Only a matching pair is removed; a value like 'x" keeps both quotes.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool isBlankLine(std::string_view line) { return trim(line).empty(); }

}  // namespace

std::string escapeSectionName(const QString& name) {
    QByteArray utf8 = name.toUtf8();
    std::string_view s(utf8.constData(), static_cast<size_t>(utf8.size()));
    // lead and tail bound the part between the end blanks, and only blanks outside it are written
    // as %20 or %09, since the trim on read would drop them: " a" becomes "%20a".
    size_t lead = 0, tail = s.size();
    while (lead < tail && isBlank(s[lead])) ++lead;
    while (tail > lead && isBlank(s[tail - 1])) --tail;
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i < lead || i >= tail) {
            out += c == ' ' ? "%20" : "%09";
            continue;
        }
        switch (c) {
            // Escaping '%' keeps a name that literally holds "%20a" ("%2520a") apart from one with
            // an escaped blank.
            case '%': out += "%25"; break;
            case '[': out += "%5B"; break;
            case ']': out += "%5D"; break;
            case '=': out += "%3D"; break;
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

std::string valueTextFor(std::string_view value) {
    std::string v(value);
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    // Reading trims the value and then removes one quote pair, so " a" is written as "\" a\"" and
    // reads back as " a"; 'x' is wrapped too, else its own quotes would be removed on read.
    bool endBlanks = !v.empty() && (isBlank(v.front()) || isBlank(v.back()));
    bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return endBlanks || quoted ? '"' + v + '"' : v;
}

bool isValidProfileKey(std::string_view key) {
    if (key.empty() || isBlank(key.front()) || isBlank(key.back())) return false;
    if (key.front() == '[' || key.front() == ';') return false;
    return key.find_first_of("=\r\n") == std::string_view::npos;
}

void ProfileText::parse(std::string bytes) {
    original_ = std::move(bytes);
    owned_.clear();
    preamble_.clear();
    sections_.clear();
    sectionIndex_.clear();
    std::string_view rest(original_);
    bom_ = rest.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom_) rest.remove_prefix(3);

    std::vector<std::string_view>* target = &preamble_;
    forEachDataLine(rest, [this, &target](std::string_view line) {
        if (auto name = sectionName(line)) {
            sections_.push_back(Section{*name, {line}, false, {}, -1});
            // try_emplace keeps the first section of a name; a later duplicate still collects its
            // lines for serialize but is never found by name.
            sectionIndex_.try_emplace(lowered(*name), sections_.size() - 1);
            target = &sections_.back().lines;
        } else {
            target->push_back(line);
        }
    });
}

ProfileText::Section* ProfileText::findSection(std::string_view section) {
    auto it = sectionIndex_.find(lowered(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

void ProfileText::indexKeys(Section& s) {
    if (s.indexed) return;
    for (size_t i = 1; i < s.lines.size(); ++i) {  // line 0 is the section line
        if (auto kl = keyLine(s.lines[i])) {
            // The first key of a name wins, while lastKey ends at the last key line of any name,
            // duplicates included.
            s.keys.try_emplace(lowered(kl->key), i);
            s.lastKey = static_cast<std::ptrdiff_t>(i);
        }
    }
    s.indexed = true;
}

std::string_view ProfileText::own(std::string text) { return owned_.emplace_back(std::move(text)); }

std::optional<std::string_view> ProfileText::find(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    if (!s) return std::nullopt;
    indexKeys(*s);
    auto it = s->keys.find(lowered(key));
    if (it == s->keys.end()) return std::nullopt;
    return unquoted(keyLine(s->lines[it->second])->value);
}

bool ProfileText::set(std::string_view section, std::string_view key, std::string_view valueText) {
    Section* s = findSection(section);
    if (!s) {
        // A new section follows the last existing lines (the preamble when there is no section),
        // with a blank line added unless that list is empty or already ends blank.
        std::vector<std::string_view>& last = sections_.empty() ? preamble_ : sections_.back().lines;
        if (!last.empty() && !isBlankLine(last.back())) last.push_back(std::string_view());
        std::string_view header = own('[' + std::string(section) + ']');
        // name views the owned header text between the brackets, so it lives as long as owned_.
        sections_.push_back(Section{header.substr(1, section.size()), {header}, false, {}, -1});
        sectionIndex_.try_emplace(lowered(section), sections_.size() - 1);
        s = &sections_.back();
    }
    indexKeys(*s);
    auto it = s->keys.find(lowered(key));
    if (it != s->keys.end()) {
        std::string_view& line = s->lines[it->second];
        // The key keeps its spelling from the file and only the value is replaced; an identical
        // line returns false, so nothing is marked changed.
        std::string text = std::string(keyLine(line)->key) + '=' + std::string(valueText);
        if (line == text) return false;
        line = own(std::move(text));
        return true;
    }
    // Every key line sits at or before lastKey, so inserting after it moves no indexed key.
    size_t at = static_cast<size_t>(s->lastKey < 0 ? 1 : s->lastKey + 1);
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                    own(std::string(key) + '=' + std::string(valueText)));
    s->keys.emplace(lowered(key), at);
    s->lastKey = static_cast<std::ptrdiff_t>(at);
    return true;
}

std::string ProfileText::serialize() const {
    size_t total = bom_ ? 3 : 0;
    // Each line costs its length plus two bytes for CR LF, so the reserve is exact.
    auto count = [&total](const std::vector<std::string_view>& lines) {
        for (auto l : lines) total += l.size() + 2;
    };
    count(preamble_);
    for (const auto& s : sections_) count(s.lines);
    std::string out;
    out.reserve(total);
    if (bom_) out += "\xEF\xBB\xBF";
    auto put = [&out](const std::vector<std::string_view>& lines) {
        for (auto l : lines) {
            out += l;
            out += "\r\n";
        }
    };
    put(preamble_);
    for (const auto& s : sections_) put(s.lines);
    return out;
}

std::string ProfileText::dump() const {
    std::string out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        auto it = sectionIndex_.find(lowered(s.name));
        if (it == sectionIndex_.end() || it->second != i) continue;  // a later duplicate
        std::unordered_map<std::string, bool> seen;
        for (size_t l = 1; l < s.lines.size(); ++l) {
            auto kl = keyLine(s.lines[l]);
            // Only the first key of a name in a section is printed, the same one find returns.
            if (!kl || !seen.try_emplace(lowered(kl->key), true).second) continue;
            std::string_view v = unquoted(kl->value);
            out.append(s.name).append("\t").append(kl->key).append("\t").append(v).append("\n");
        }
    }
    return out;
}

}  // namespace plat

