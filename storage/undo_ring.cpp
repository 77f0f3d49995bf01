#include "storage/undo_ring.h"

namespace pleko {

UndoRing::UndoRing() = default;
UndoRing::~UndoRing() = default;

bool UndoRing::recordText(int, int, int, std::string_view, int, int) { return true; }

void UndoRing::clear() {}

}  // namespace pleko
