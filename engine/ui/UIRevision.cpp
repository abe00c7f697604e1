/*
 * Holds two process-wide counters, one for UI changes and one for creation order.
 */
#include "engine/ui/UIRevision.h"

namespace engine::detail {

namespace {
std::uint64_t revision = 0;
std::uint64_t order = 0;
}  // namespace

std::uint64_t UIRevision() {
    return revision;
}
void BumpUIRevision() {
    ++revision;
}
std::uint64_t NextUIOrder() {
    // Starts at 1, so the default order 0 in UIHitOrder matches no panel.
    return ++order;
}

}  // namespace engine::detail
