// Shell settings: reading every key of section "Setting" the way start-up does (a fresh profile, so the
// file is read and parsed, then the lookups and range checks), from
//   - a realistic "Pleko.ini": the settings plus the view state of 300 documents (about 100 KB),
//   - a 50 MB one: the same with 150,000 document sections, "Setting" last.
// Targets: realistic <= 5 ms; 50 MB <= 1 s (start-up stays usable with a grown or damaged file).
// The files are written once into $PLEKO_BENCH_DATA (else /tmp/pleko-bench).
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/profile.h"
#include "shell/app_settings.h"

namespace {

namespace fs = std::filesystem;

// One document's view state, keys as the document writes them.
void appendDocumentSection(std::string& out, int n) {
    out += "[/home/user/documents/project " + std::to_string(n % 97) + "/notes " + std::to_string(n) + ".plk]\r\n";
    static const char* keys[] = {"Empss name", "Scale disp", "Line disp", "Tab flg", "Rtn flg", "Tab size",
                                 "Wrap mode", "Wrap col", "FontName", "FontSize", "tree_FontName", "tree_FontSize",
                                 "chld_Ln", "Sel item", "Top item", "Caret x", "Caret y", "Read only"};
    int i = 0;
    for (const char* k : keys) out += std::string(k) + "=" + std::to_string((n * 7 + i++) % 400) + "\r\n";
    out += "bookmark=" + std::to_string(n % 50) + ",12,340,5678\r\n\r\n";
}

std::string settingSection() {
    std::string s = "[Setting]\r\nTab pos=1\r\nTreeWidth=180\r\nTreeHeight=600\r\nPos x=40\r\nPos y=30\r\n"
                    "Pos wx=1200\r\nPos wy=800\r\nBackUp=1\r\nHBackUp=0\r\nsearch tango=1\r\nsearch LS=0\r\n"
                    "search RE=0\r\n";
    for (int i = 1; i <= 16; ++i) s += "custom " + std::to_string(i) + "=" + std::to_string(i * 10) + ",020,255\r\n";
    s += "custom default=255,000,000\r\nsearch LnkSkip=1\r\nFileRsm=1\r\nFileRsmN=3\r\ntreetype=2\r\n\r\n";
    return s;
}

// Writes the file when missing; returns its path.
QString settingsFile(const char* name, int documents) {
    const char* dir = std::getenv("PLEKO_BENCH_DATA");
    fs::path folder = dir ? fs::path(dir) : fs::temp_directory_path() / "pleko-bench";
    fs::path path = folder / name;
    if (!fs::exists(path)) {
        fs::create_directories(folder);
        std::string text;
        for (int n = 0; n < documents; ++n) appendDocumentSection(text, n);
        text += settingSection();
        std::ofstream(path, std::ios::binary) << text;
    }
    return QString::fromStdString(path.string());
}

void readAll(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        plat::Profile profile(path);
        pleko::AppSettings s = pleko::readAppSettings(profile, {1920, 1080});
        benchmark::DoNotOptimize(s);
        if (s.treeWidth != 180) state.SkipWithError("settings not read");
    }
    state.counters["file MB"] = static_cast<double>(fs::file_size(path.toStdString())) / 1e6;
}

void BM_ReadSettingsRealistic(benchmark::State& state) { readAll(state, settingsFile("Pleko-realistic.ini", 300)); }
BENCHMARK(BM_ReadSettingsRealistic)->Unit(benchmark::kMillisecond);

void BM_ReadSettings50MB(benchmark::State& state) { readAll(state, settingsFile("Pleko-50MB.ini", 150000)); }
BENCHMARK(BM_ReadSettings50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// A warm profile (already parsed): what a second read at run time costs.
void BM_ReadSettingsWarm(benchmark::State& state) {
    plat::Profile profile(settingsFile("Pleko-50MB.ini", 150000));
    pleko::readAppSettings(profile, {1920, 1080});
    for (auto _ : state) benchmark::DoNotOptimize(pleko::readAppSettings(profile, {1920, 1080}));
}
BENCHMARK(BM_ReadSettingsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
