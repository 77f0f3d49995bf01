#pragma once
// Code page 932 literals written in UTF-8 in the source: sj(u8"←") gives the CP932 bytes, converted once
// and cached for the life of the process (the returned reference stays valid).
#include <string>

namespace plat {

// Converts a UTF-8 text to CP932 ('?' for unmappable characters). Cost: a hash lookup after the first call.
const std::string& sj(const char8_t* utf8);

}  // namespace plat
