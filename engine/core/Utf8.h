#pragma once
// Text that leaves the program as JSON must be UTF-8. Names, paths and driver input may hold any
// bytes, so they pass through here first.

#include <string>
#include <string_view>

namespace engine {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The text with every byte that does not start or continue a well-formed sequence replaced by
// U+FFFD; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
