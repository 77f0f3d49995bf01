#pragma once
// AppState: what the application owns for the whole run and shares between documents: the settings file
// and the settings read from it, the transfer buffer for copied subtrees, the selected tab (the value a
// copy stores in the transfer marker), the open-document count kept for resume, the data folder and the
// emphasis-set store.
// Created before the main window and destroyed after the last document. Single-threaded.
#include <QString>
#include <memory>

#include "document/subtree/transfer_buffer.h"
#include "editor/emphasis/emphasis_store.h"
#include "platform/core/profile.h"
#include "shell/app_settings.h"

namespace pleko {

class AppState {
public:
    // settingsPath: the profile file; dataDir: the folder of the data files.
    AppState(QString settingsPath, QString dataDir);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    plat::Profile& profile() noexcept { return profile_; }
    TransferBuffer& transfer() noexcept { return *transfer_; }
    // Every emphasis set of the installation ("kych.dat" in the data folder), read at start-up.
    EmphasisStore& emphasisStore() noexcept { return *emphasis_; }
    const QString& dataDir() const noexcept { return dataDir_; }

    AppSettings settings;
    int currentTab = 0;  // index of the selected document tab

    // -1 while running; 0 once the main window starts closing; then one more for every document window
    // closed with a path and text, so those paths go to the top of the recent list in closing order.
    int openDocumentCount() const noexcept { return openDocumentCount_; }
    void beginClosing() noexcept { openDocumentCount_ = 0; }
    // Returns the count before the increment (the recent-list position for the closing document), or the
    // negative count while not closing.
    int countClosedDocument() noexcept { return openDocumentCount_ < 0 ? openDocumentCount_ : openDocumentCount_++; }

    // Set once a failed settings save was reported, so the user is told once per run.
    bool saveFailureReported = false;

private:
    plat::Profile profile_;
    QString dataDir_;
    std::unique_ptr<TransferBuffer> transfer_;
    std::unique_ptr<EmphasisStore> emphasis_;
    int openDocumentCount_ = -1;
};

}  // namespace pleko
