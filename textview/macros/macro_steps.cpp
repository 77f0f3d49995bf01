// Step lines of keyboard macros: kinds, key names and the file form.
#include "textview/macros/macro_steps.h"

#include <array>

#include "platform/core/virtual_keys.h"

namespace pleko {

namespace {

struct KeyName {
    int vk;
    const char* name;  // two bytes of code page 932
};

// The arrows are written as their code page 932 bytes: the file format fixes them.
constexpr std::array<KeyName, 10> KEY_NAMES{{
    {plat::VK_BACK, "bk"},
    {plat::VK_DELETE, "dl"},
    {plat::VK_PRIOR, "pu"},
    {plat::VK_NEXT, "pd"},
    {plat::VK_HOME, "hm"},
    {plat::VK_END, "ed"},
    {plat::VK_LEFT, "\x81\xa9"},
    {plat::VK_RIGHT, "\x81\xa8"},
    {plat::VK_UP, "\x81\xaa"},
    {plat::VK_DOWN, "\x81\xab"},
}};

constexpr std::array<std::string_view, 5> COMMAND_WORDS{"CUT", "COPY", "PASTE", "INDENT_P", "INDENT_M"};

}  // namespace

StepKind stepKindOf(std::string_view line) {
    if (line.empty()) return StepKind::Key;
    switch (line.front()) {
    case '\'': return StepKind::Character;
    case '"': return StepKind::Text;
    case '+': return StepKind::Command;
    default: return StepKind::Key;
    }
}

std::string_view macroKeyName(int vk) {
    for (const KeyName& k : KEY_NAMES)
        if (k.vk == vk) return k.name;
    return {};
}

int macroKeyOfName(std::string_view name) {
    for (const KeyName& k : KEY_NAMES)
        if (name == k.name) return k.vk;
    return 0;
}

std::string macroKeyItem(int vk, bool shift, bool ctrl) {
    const std::string_view name = macroKeyName(vk);
    if (name.empty()) return {};
    std::string item(name);
    item += shift ? '1' : '0';
    item += ctrl ? '1' : '0';
    return item;
}

bool isMacroCommandWord(std::string_view word) {
    for (std::string_view w : COMMAND_WORDS)
        if (w == word) return true;
    return false;
}

std::vector<std::string> macroFileLines(std::string_view name, const std::vector<std::string>& steps) {
    std::vector<std::string> out;
    out.reserve(steps.size() + 1);
    out.emplace_back(name);
    for (const std::string& step : steps) {
        // A text line with a line break (none is recorded today) is kept as typed characters, so its
        // break cannot end the file line.
        const bool split = step.find('\n') != std::string::npos &&
                           (stepKindOf(step) == StepKind::Character || stepKindOf(step) == StepKind::Text);
        if (!split) {
            out.push_back(step);
            continue;
        }
        std::string_view rest = std::string_view(step).substr(1);
        for (;;) {
            const size_t nl = rest.find('\n');
            out.push_back('\'' + std::string(rest.substr(0, nl)));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    }
    return out;
}

std::vector<std::string> stepLinesOfFile(const std::vector<std::string>& fileLines) {
    // Empty lines count for nothing, also inside a run of ' lines.
    std::vector<const std::string*> lines;
    lines.reserve(fileLines.size());
    for (const std::string& l : fileLines)
        if (!l.empty()) lines.push_back(&l);
    std::vector<std::string> steps;
    size_t i = 0;
    while (i < lines.size()) {
        const std::string& line = *lines[i];
        if (stepKindOf(line) != StepKind::Character) {
            steps.push_back(line);
            ++i;
            continue;
        }
        std::string joined = line;
        size_t j = i + 1;
        for (; j < lines.size() && lines[j]->front() == '\''; ++j) {
            joined += '\n';
            joined.append(*lines[j], 1);
        }
        // A run of one lone ' is the Enter that a split line ending in byte 10 leaves behind.
        if (j == i + 1 && joined.size() == 1) joined += '\n';
        steps.push_back(std::move(joined));
        i = j;
    }
    return steps;
}

}  // namespace pleko
