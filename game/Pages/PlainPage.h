#pragma once
// A page that only shows what its scene gives it (background, buttons) and adds no behaviour.

#include "QuillfernLib/Pages/PageBase.h"

namespace game {

class PlainPage : public QuillfernLib::Pages::PageBase {};

}  // namespace game
