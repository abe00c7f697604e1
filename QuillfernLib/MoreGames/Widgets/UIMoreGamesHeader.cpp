/*
 * Writes a header row's text to its label; without a label nothing happens.
 */
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesHeader.h"

#include "engine/ui/UILabel.h"

namespace QuillfernLib::MoreGames {

void UIMoreGamesHeader::SetLable(const std::string& text) {
    if (auto* label = Label.Get()) label->SetText(text);
}

}  // namespace QuillfernLib::MoreGames
