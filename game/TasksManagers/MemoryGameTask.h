#pragma once
// One grid of the memory activity: Width columns by Height rows. Width x Height must be even, since
// every card has a partner.

namespace game {

struct MemoryGameTask {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const MemoryGameTask&, const MemoryGameTask&) = default;
};

}  // namespace game
