#pragma once
// Rewriting a file in place: the safe writer's last resort when the file's folder refuses new files, so
// no temporary can be made beside it. Nothing of the old file is overwritten before
//   1. a copy of its bytes is made in the per-user folder ("in-place-copy.<name>.XXXXXX", fsync'ed), and
//   2. the room for the new size is reserved (posix_fallocate), so a full disk shows before the first
//      byte is touched.
// Any failure after that writes the old bytes back (and the old length); the copy is removed after
// success, and kept only when putting the old bytes back failed too: it is then the one whole copy of
// the old file. A file that cannot be read whole, or whose copy cannot be made, is not touched at all.
#include <string>
#include <string_view>

namespace plat {

// The per-user folder's name prefix of the copies kept while a file is rewritten in place.
inline constexpr char IN_PLACE_COPY_PREFIX[] = "in-place-copy.";

// True when the file holds exactly bytes afterwards; false when it holds its old bytes (or, only if
// restoring failed too, whatever is left, with the copy kept).
bool rewriteInPlace(const std::string& nativePath, std::string_view bytes);

}  // namespace plat
