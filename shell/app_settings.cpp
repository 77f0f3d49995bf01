/*
 * Reads the "Setting" section into AppSettings through a small Reader that range-checks each value
 * and falls back to the key's default, optionally recording what was replaced. The default window
 * placement is derived from the screen size and doubles as the fallback for the "Pos" keys. The
 * write functions group their writes inside a profile batch and then ask the profile whether
 * everything reached the file. The tree icon set is read and written on its own, apart from the
 * other settings.
 */
#include "shell/app_settings.h"

#include <algorithm>
#include <string>

#include "platform/core/profile.h"

namespace pleko {
namespace {

const QString& section() {
    // Built once on first use and then shared by every read and write.
    static const QString s = QString::fromUtf16(SETTINGS_SECTION);
    return s;
}

// Numbered from 1 by the callers: customKey(1) gives "custom 1" and customKey(16) gives "custom
// 16".
QString customKey(int n) { return QStringLiteral("custom %1").arg(n); }

class Reader {
public:
    // issues may be null; report then records nothing.
    Reader(plat::Profile& profile, std::vector<SettingIssue>* issues) : profile_(profile), issues_(issues) {}

    // The value when lo <= value <= hi, else def (and an issue).
    int intIn(const QString& key, int def, int lo, int hi) {
        // A missing key yields def itself, which is then checked against lo and hi like any stored
        // value.
        int v = profile_.getInt(section(), key, def);
        if (v >= lo && v <= hi) return v;
        report(key);
        return def;
    }
    // Only 0 and 1 are accepted; a stored 2 or -1 gives def and is reported.
    bool flag(const QString& key, bool def) { return intIn(key, def ? 1 : 0, 0, 1) == 1; }
    uint32_t colour(const QString& key, uint32_t def) {
        QString text = profile_.getString(section(), key);
        // A missing or empty value falls back silently and is never reported as an issue.
        if (text.isEmpty()) return def;  // missing (or empty: nothing to read)
        if (auto c = parseColourSetting(text.toStdString())) return *c;
        report(key);
        return def;
    }

private:
    void report(const QString& key) {
        // The value is read again as a string, so the issue shows exactly what the file holds, not
        // the number getInt produced.
        if (issues_) issues_->push_back({key, profile_.getString(section(), key)});
    }

    plat::Profile& profile_;
    std::vector<SettingIssue>* issues_;
};

}  // namespace

// Example: an 800 by 800 screen gives x = 80, y = 80, width = 800 - 160 = 640, height = 640.
WindowPlacement defaultPlacement(ScreenSize s) {
    return {s.width / 10, s.height / 10, s.width - s.width / 5, s.height - s.height / 5};
}

AppSettings readAppSettings(plat::Profile& profile, ScreenSize screen, std::vector<SettingIssue>* issues) {
    Reader r(profile, issues);
    AppSettings s;
    const WindowPlacement d = defaultPlacement(screen);
    // A window never starts off-screen or too small after the screen changed.
    s.window.x = r.intIn(QStringLiteral("Pos x"), d.x, 0, screen.width);
    s.window.y = r.intIn(QStringLiteral("Pos y"), d.y, 0, screen.height);
    // The lower bound of 500 rejects stored widths and heights too small to use.
    s.window.width = r.intIn(QStringLiteral("Pos wx"), d.width, 500, screen.width);
    s.window.height = r.intIn(QStringLiteral("Pos wy"), d.height, 500, screen.height);
    s.backup = r.flag(QStringLiteral("BackUp"), false);
    s.historyBackup = r.flag(QStringLiteral("HBackUp"), false);
    // A pane of negative size, or larger than any window could be, is not a size the user chose.
    constexpr int LARGE = 100000;
    s.treeWidth = r.intIn(QStringLiteral("TreeWidth"), 100, 0, LARGE);
    s.treeHeight = r.intIn(QStringLiteral("TreeHeight"), 200, 0, LARGE);
    s.search.word = r.flag(QStringLiteral("search tango"), true);
    s.search.caseSensitive = r.flag(QStringLiteral("search LS"), true);
    s.search.regex = false;
    s.search.skipLinks = r.flag(QStringLiteral("search LnkSkip"), true);
    s.accessibility = r.flag(QStringLiteral("Accessibility"), false);
    s.recovery = r.flag(QStringLiteral("Recovery"), true);
    s.resume = r.flag(QStringLiteral("FileRsm"), false);
    // A count above MAX_RESUME_COUNT is reported and replaced by 0, not clamped.
    s.resumeCount = r.intIn(QStringLiteral("FileRsmN"), 0, 0, MAX_RESUME_COUNT);
    // -1 is the lower bound so that "no tab" passes the check.
    s.tabPos = r.intIn(QStringLiteral("Tab pos"), -1, -1, LARGE);
    // Slot i of the array holds key "custom i+1".
    for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
        s.colours.custom[static_cast<size_t>(i)] = r.colour(customKey(i + 1), DEFAULT_CUSTOM_COLOUR);
    s.colours.ruleDefault = r.colour(QStringLiteral("custom default"), DEFAULT_RULE_COLOUR);
    return s;
}

int readTreeType(plat::Profile& profile) {
    int v = profile.getInt(section(), QStringLiteral("treetype"), 0);
    // An out-of-range value falls back to 0 without being reported.
    return v >= 0 && v < TREE_TYPE_COUNT ? v : 0;
}

bool writeTreeType(plat::Profile& profile, int treeType) {
    return profile.writeInt(section(), QStringLiteral("treetype"), treeType);
}

bool writeCloseSettings(plat::Profile& profile, const AppSettings& s) {
    {
        // The inner braces end the batch before save() is called below.
        plat::Profile::Batch batch(profile);
        // The boolean fields reach put as ints, so they are stored as 0 or 1, the form flag
        // accepts on the next read.
        auto put = [&](const char* key, int v) { profile.writeInt(section(), QString::fromLatin1(key), v); };
        put("Tab pos", s.tabPos);
        put("TreeWidth", s.treeWidth);
        put("TreeHeight", s.treeHeight);
        put("Pos x", s.window.x);
        put("Pos y", s.window.y);
        put("Pos wx", s.window.width);
        put("Pos wy", s.window.height);
        put("BackUp", s.backup);
        put("HBackUp", s.historyBackup);
        put("search tango", s.search.word);
        put("search LS", s.search.caseSensitive);
        put("search RE", s.search.regex);
        // Each colour is written in the padded text form, for example "255,255,255" for the
        // default white.
        for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i)
            profile.writeString(section(), customKey(i + 1),
                                QString::fromStdString(formatColourSetting(s.colours.custom[static_cast<size_t>(i)])));
        profile.writeString(section(), QStringLiteral("custom default"),
                            QString::fromStdString(formatColourSetting(s.colours.ruleDefault)));
        put("search LnkSkip", s.search.skipLinks);
    }
    return profile.save();  // the batch saved; this only reports whether anything is still unsaved
}

bool writeExitSettings(plat::Profile& profile, bool resume, int openDocumentCount) {
    {
        plat::Profile::Batch batch(profile);
        profile.writeInt(section(), QStringLiteral("FileRsm"), resume ? 1 : 0);
        // Example: with resume on and 35 documents open, 30 is stored; with resume off, 0 is
        // stored whatever the count.
        profile.writeInt(section(), QStringLiteral("FileRsmN"), resume ? std::clamp(openDocumentCount, 0, MAX_RESUME_COUNT) : 0);
    }
    return profile.save();
}

}  // namespace pleko
