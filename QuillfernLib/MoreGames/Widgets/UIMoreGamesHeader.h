#pragma once
// A header row of a more-games list.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UILabel;
}

namespace QuillfernLib::MoreGames {

class UIMoreGamesHeader : public engine::Component {
  public:
    engine::Handle<engine::UILabel> Label;

    void SetLable(const std::string& text);
};

}  // namespace QuillfernLib::MoreGames
