#pragma once
// The memory activity: a series of grids of face-down cards (the page's memory task manager decides
// the grids and the pairs). The child turns cards one at a time; a matching pair vanishes, a pair that
// does not match stays face up until the next tap turns it back while the tapped card turns over.
// Every cleared grid adds a star to the progress bar and the next grid pops in; after the last one
// the manager's finishing step runs and the rewards room follows.
//
// Taps are ignored while any card moves and on cards already face up or solved; every tap restarts
// the hint timer. The hint hand taps a random face-down card.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"
#include "game/Pages/ShapesGamesPageBase.h"

namespace engine {
class Transform;
}
namespace QuillfernLib::HandHint {
class TapHandHint;
}
namespace QuillfernLib::ProgressTools {
class ProgressBar;
}

namespace game {

class Card;
class MemoryTasksManager;

class MemoryGamePage : public ShapesGamesPageBase {
  public:
    MemoryGamePage();

    // Index of the grid now shown; also the number of grids cleared in this visit.
    int CurrentTaskIndex = 0;
    // The cards of the grid in their shuffled order: card i stands at grid position i.
    std::vector<engine::Handle<Card>> Cards;

    // --- scene values
    engine::Handle<engine::Transform> CardsContainer;
    engine::ComponentTemplate<Card> CardTemplate;
    // The point the grid is centred on, in the container's space, in fractions of the screen size.
    engine::Vector2 ContainerLeftTopOffset{0.0f, 0.0f};
    // The room the grid may take, in fractions of the screen size.
    engine::Vector2 ContainerSize{1.0f, 1.0f};
    engine::Handle<QuillfernLib::ProgressTools::ProgressBar> ProgressBar;
    engine::Handle<QuillfernLib::HandHint::TapHandHint> TapHandHint;

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedToCompleted() override;
    void ShowHint() override;
    void StopHint() override;
    std::string GetGameName() const override { return "memory"; }

    // Lays out grid CurrentTaskIndex (popping its cards in when asked), or, after the last grid, hands
    // the score step to the task manager. Throws std::invalid_argument("Incorrect cardCount = N") for a
    // grid with an odd number of cards.
    void ShowTask(bool animateOnInit);
    // A tap on a card.
    void CheckAnswer(Card& card);

    // Grid position `index` of a Columns x Rows grid of cells `cell` big, scaled by `scale`, centred on
    // `centre` (all in the container's units). Column by column, row 0 at the bottom.
    static engine::Vector3 GridPosition(int index, int columns, int rows, engine::Vector2 cell, float scale,
                                        engine::Vector2 centre);

    const engine::FieldTable& Fields() const override;

  private:
    void CorrectAnswer(Card& card, Card& otherCard);
    void ClearCards();

    std::shared_ptr<MemoryTasksManager> _memoryTasksManager;
};

}  // namespace game
