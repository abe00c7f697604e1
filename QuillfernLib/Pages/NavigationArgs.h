#pragma once

#include <any>

namespace QuillfernLib::Pages {

// Navigation arguments: any value, handed to the arriving page untouched. Pages that need identity
// pass a shared pointer inside.
using NavigationArgs = std::any;

}  // namespace QuillfernLib::Pages
