#pragma once
// The page with the list of the maker's other applications, made from the entry point's more-games
// template on its first frame. Escape goes back behind the loading overlay.

#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::MoreGames {
class UIMoreGames;
}

namespace game {

class MoreGamesPage : public QuillfernLib::Pages::PageBase {
  public:
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;

    QuillfernLib::MoreGames::UIMoreGames* List() const { return _uiMoreGames.Get(); }

  protected:
    void Start() override;
    void OnEscape() override;

  private:
    engine::Handle<QuillfernLib::MoreGames::UIMoreGames> _uiMoreGames;
};

}  // namespace game
