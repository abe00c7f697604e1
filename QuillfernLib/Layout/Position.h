#pragma once
// Places on the screen's edge: the four corners and the middles of the left and right sides.

namespace QuillfernLib::Layout {

enum class Position {
    LeftTop = 0,
    RightTop = 1,
    LeftBottom = 2,
    RightBottom = 3,
    LeftMiddle = 4,
    RightMiddle = 5
};

}  // namespace QuillfernLib::Layout
