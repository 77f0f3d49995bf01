#pragma once
// The messages a line buffer shows when it cannot do what was asked.
#include <QString>

#include "platform/core/message_box.h"

namespace pleko::buffer_messages {

inline void outOfMemory() { plat::messageBox(QStringLiteral("バッファの確保に失敗しました。")); }
inline void insertTooLarge() { plat::messageBox(QStringLiteral("data size over (Ins_dt)")); }
inline void insertNoMemory() { plat::messageBox(QStringLiteral("memory error (Ins_dt)")); }
inline void copyNoMemory() { plat::messageBox(QStringLiteral("undo buffer create error (Set_ClipBoardData)")); }

}  // namespace pleko::buffer_messages
