#pragma once
// The About box (dialog 100) as a request: the version line it shows. Run through plat::runDialog, so
// tests answer it like any dialog.
#include "platform/core/prompt.h"
#include "shell/version.h"

namespace pleko {

inline constexpr int DIALOG_ABOUT = 100;

struct AboutRequest : plat::DialogRequest {
    AboutRequest() : DialogRequest(DIALOG_ABOUT) {}
    QString caption = QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報");
    QString versionText = aboutVersionText();  // control 1032
};

}  // namespace pleko
