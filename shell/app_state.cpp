/*
 * Constructs AppState; the emphasis store gets the member dataDir_, because the parameter has
 * already been moved from.
 */
#include "shell/app_state.h"

namespace pleko {

AppState::AppState(QString settingsPath, QString dataDir)
    : profile_(std::move(settingsPath)), dataDir_(std::move(dataDir)), transfer_(std::make_unique<TransferBuffer>()),
      emphasis_(std::make_unique<EmphasisStore>(dataDir_)) {}

}  // namespace pleko
