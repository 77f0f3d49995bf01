// A document's view state in a large "Pleko.ini": 10,000 document sections, every key, 100 bookmark
// groups each (about 10 MB).
//   - one view state read from the already parsed profile (what opening a document costs): <= 1 ms;
//   - closing a window: the view state with its bookmarks written and the profile saved once, plus the
//     recent list saved (no fsync, as the other save benchmarks): <= 50 ms.
// The file is written once into $PLEKO_BENCH_DATA (else /tmp/pleko-bench); the closing run works on a copy.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/document.h"
#include "document/view_state.h"
#include "platform/core/file_system_ops.h"
#include "platform/core/profile.h"
#include "shell/recent_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int DOCUMENTS = 10000;
constexpr int GROUPS = 100;
constexpr int LINES = 5000;

std::string sectionName(int n) { return "/home/user/documents/project " + std::to_string(n % 97) + "/notes " + std::to_string(n) + ".plk"; }

std::string bookmarks(int n) {
    std::string out;
    for (int g = 0; g < GROUPS; ++g) {
        const int line = (n + g * 37) % (LINES - 10);
        out += std::to_string(line) + "," + std::to_string(line) + "," + std::to_string(line + 3) + ",0,-1,-3,";
    }
    return out;
}

void appendSection(std::string& out, int n) {
    out += "[" + sectionName(n) + "]\r\nbookmark=" + bookmarks(n) + "\r\n";
    int i = 0;
    for (const char* k : pleko::VIEW_STATE_KEYS) {
        const std::string key(k);
        std::string value = std::to_string((n * 7 + i++) % 20 + 1);
        if (key == "Empss name") value = "set" + std::to_string(n % 5);
        if (key == "FontName" || key == "tree_FontName") value = "IPAGothic";
        if (key == "chld_Ln") value = "-1";
        out += key + "=" + value + "\r\n";
    }
    out += "\r\n";
}

fs::path dataFolder() {
    const char* dir = std::getenv("PLEKO_BENCH_DATA");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "pleko-bench";
}

QString profileFile() {
    const fs::path path = dataFolder() / "Pleko-view-states.ini";
    if (!fs::exists(path)) {
        fs::create_directories(path.parent_path());
        std::string text = "[Setting]\r\nTab pos=0\r\n\r\n";
        for (int n = 0; n < DOCUMENTS; ++n) appendSection(text, n);
        std::ofstream(path, std::ios::binary) << text;
    }
    return QString::fromStdString(path.string());
}

void fill(pleko::Document& doc) {
    std::string text;
    for (int i = 0; i < LINES; ++i) text += "a line of the document text\n";
    doc.documentBuffer().readBytes(text);
    doc.documentBuffer().undoRing().markSaved();
}

class NoSync : public plat::FileSystemOps {
public:
    int fsync(int) override { return 0; }
};

void BM_ViewState_ReadFromParsedProfile(benchmark::State& state) {
    plat::Profile profile(profileFile());
    const QString section = QString::fromStdString(sectionName(DOCUMENTS / 2));
    pleko::Document doc;
    fill(doc);
    pleko::ViewOptions options;
    pleko::readViewState(profile, section, doc, options);  // parses the file
    for (auto _ : state) {
        const pleko::ViewStateRead r = pleko::readViewState(profile, section, doc, options);
        if (doc.outline().bookmarks.count() != GROUPS) state.SkipWithError("bookmarks not read");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ViewState_ReadFromParsedProfile)->Unit(benchmark::kMicrosecond);

void BM_ViewState_CloseWindow(benchmark::State& state) {
    const fs::path copy = dataFolder() / "Pleko-view-states-close.ini";
    fs::copy_file(profileFile().toStdString(), copy, fs::copy_options::overwrite_existing);
    const QString recentPath = QString::fromStdString((dataFolder() / "file_hstry-bench.dat").string());
    NoSync ops;
    plat::ScopedFileSystemOps guard(ops);
    plat::Profile profile(QString::fromStdString(copy.string()));
    const QString section = QString::fromStdString(sectionName(DOCUMENTS / 3));
    pleko::Document doc;
    fill(doc);
    pleko::ViewOptions options;
    pleko::readViewState(profile, section, doc, options);
    pleko::RecentFiles recent;
    for (int i = 0; i < pleko::RecentFiles::MAX_ENTRIES; ++i) recent.add(QString::fromStdString(sectionName(i)));
    int step = 0;
    for (auto _ : state) {
        // A changed value each time, so every save really writes the file.
        doc.documentBuffer().setLastEditPosition({0, ++step % LINES});
        if (!pleko::writeViewState(profile, section, doc, options)) state.SkipWithError("profile not saved");
        recent.addInResumeOrder(section, -1, 3);
        if (!recent.save(recentPath)) state.SkipWithError("recent list not saved");
    }
    state.counters["file MB"] = static_cast<double>(fs::file_size(copy)) / 1e6;
}
BENCHMARK(BM_ViewState_CloseWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
