#pragma once
// A counter that goes up whenever a widget or panel is marked changed; part of every collected draw
// list, so that a marked frame never compares equal to the one before.

#include <cstdint>

namespace engine::detail {

std::uint64_t UIRevision();
void BumpUIRevision();
// Creation order shared by widgets and panels.
std::uint64_t NextUIOrder();

}  // namespace engine::detail
