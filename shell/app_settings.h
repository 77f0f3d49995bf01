#pragma once
// The application's settings: the keys of section "Setting" of "Pleko.ini", their defaults, the range
// check each value passes when read, and the writes made when the main window closes and at exit.
//
// Reading never writes. A value outside its range (or a malformed colour) gives that key's default and is
// reported as a SettingIssue; every other key keeps what the file says. Writing happens in one batch per
// moment (close, exit), through the profile's safe save, which merges what another instance saved since.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "shell/colour_setting.h"

namespace plat {
class Profile;
}

namespace pleko {

// The section of the application's keys.
inline constexpr char16_t SETTINGS_SECTION[] = u"Setting";

struct ScreenSize {
    int width = 800;
    int height = 800;
};

// Main window left, top, width and height.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// (W/10, H/10) and size (W - W/5, H - H/5).
WindowPlacement defaultPlacement(ScreenSize screen);

// The search options the application holds for every document.
struct SearchOptions {
    bool word = true;           // "search tango"
    bool caseSensitive = true;  // "search LS"
    bool regex = false;         // "search RE": written at close, never read: every run starts with it off
    bool skipLinks = true;      // "search LnkSkip"
    bool operator==(const SearchOptions&) const = default;
};

inline constexpr int CUSTOM_COLOUR_COUNT = 16;
inline constexpr uint32_t DEFAULT_CUSTOM_COLOUR = colourFromRgb(255, 255, 255);
inline constexpr uint32_t DEFAULT_RULE_COLOUR = colourFromRgb(255, 0, 0);

// The colour chooser's 16 custom colours ("custom 1".."custom 16") and the colour offered for a new
// emphasis rule ("custom default"), as 0xBBGGRR.
struct ColourSettings {
    ColourSettings() { custom.fill(DEFAULT_CUSTOM_COLOUR); }
    std::array<uint32_t, CUSTOM_COLOUR_COUNT> custom;
    uint32_t ruleDefault = DEFAULT_RULE_COLOUR;
    bool operator==(const ColourSettings&) const = default;
};

inline constexpr int TREE_TYPE_COUNT = 4;  // icon sets 0..3

struct AppSettings {
    WindowPlacement window;       // "Pos x", "Pos y", "Pos wx", "Pos wy"
    bool backup = false;          // "BackUp": ".BAK" copy before saving
    bool historyBackup = false;   // "HBackUp": time-stamped copy after saving
    int treeWidth = 100;          // "TreeWidth": tree pane size of new document windows
    int treeHeight = 200;         // "TreeHeight"
    SearchOptions search;
    bool accessibility = false;   // "Accessibility": read only, never written
    bool recovery = true;         // "Recovery": journal unsaved work for recovery; read only, never written
    bool resume = false;          // "FileRsm"
    int resumeCount = 0;          // "FileRsmN": documents to reopen
    int tabPos = -1;              // "Tab pos": tab to select after resume, -1 none
    ColourSettings colours;
    bool operator==(const AppSettings&) const = default;
};

// A value found in the file that was replaced by the default.
struct SettingIssue {
    QString key;
    QString value;  // as stored
    bool operator==(const SettingIssue&) const = default;
};

// The largest "FileRsmN" accepted: the recent list holds at most 30 paths.
inline constexpr int MAX_RESUME_COUNT = 30;

// Reads every key of the table (not "treetype", which the tree pane reads). Missing keys and keys out of
// range give their defaults; the latter are appended to issues when given. Cost: one profile lookup per key.
AppSettings readAppSettings(plat::Profile& profile, ScreenSize screen, std::vector<SettingIssue>* issues = nullptr);

// "treetype": the tree pane's icon set, 0..3; anything else is 0.
int readTreeType(plat::Profile& profile);
// Written alone (one safe save) when icons are switched on. False when the save failed.
bool writeTreeType(plat::Profile& profile, int treeType);

// The keys written when the main window closes, in this order (a new file lists them so): "Tab pos",
// "TreeWidth", "TreeHeight", "Pos x", "Pos y", "Pos wx", "Pos wy", "BackUp", "HBackUp", "search tango",
// "search LS", "search RE", "custom 1".."custom 16", "custom default", "search LnkSkip". One save.
// False when the save failed (the writes are kept by the profile and retried with its next save).
bool writeCloseSettings(plat::Profile& profile, const AppSettings& settings);

// At exit: "FileRsm" and "FileRsmN" (the open-document count when resume is on, at most MAX_RESUME_COUNT,
// else 0). One save.
bool writeExitSettings(plat::Profile& profile, bool resume, int openDocumentCount);

}  // namespace pleko
