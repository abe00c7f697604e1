#pragma once
// The identify activity: the train brings CountWagons wagons one at a time, each with an object, and
// the child taps the button of the object's shape in the row below.
//
//   right   a click, praise, a star more and the train drives on to the next wagon; after the last
//           wagon "train_finish" and the rewards room
//   wrong   a click and a correction phrase, at most one every 1.5 s (a wrong tap within that time
//           leaves the last correction playing)
//   wagon   a tap names the object and its shape ("object", name, "shape", shape), at most once
//           every 3 s
//
// Clicks are ignored while the train moves (the hint timer still restarts). An object listed under
// two shapes is right for both buttons; the hint and the spoken shape use the first of them in
// catalogue order. The hint hand taps the right button.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/Pages/ShapesGamesPageBase.h"

namespace QuillfernLib::HandHint {
class TapHandHint;
}
namespace QuillfernLib::Pages {
class UIButtonSimpleBase;
}
namespace QuillfernLib::ProgressTools {
class ProgressBar;
}

namespace game {

class ShapeButton;
class Train;

class IdentifyGamePage : public ShapesGamesPageBase {
  public:
    static constexpr double WagonTapThrottleSecs = 3.0;
    static constexpr double IncorrectTapThrottleSecs = 1.5;

    IdentifyGamePage();

    // --- scene values
    engine::Handle<game::Train> Train;
    std::vector<engine::Handle<ShapeButton>> ShapeButtons;
    // Wagons per visit, at least 1.
    int CountWagons = 8;
    engine::Handle<QuillfernLib::ProgressTools::ProgressBar> ProgressBar;
    engine::Handle<QuillfernLib::HandHint::TapHandHint> TapHandHint;

    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void OnNavigatedFromCompleted() override;
    void ShowHint() override;
    void StopHint() override;
    std::string GetGameName() const override { return "identify"; }

    // A click of a shape button. Throws std::invalid_argument("IdentifyGamePage.CheckAnswer: object is
    // not ShapeButton") for a sender without a ShapeButton (a scene error).
    void CheckAnswer(QuillfernLib::Pages::UIButtonSimpleBase& sender);
    // A tap on the wagon in the middle.
    void OnWagonTap();

    bool IsGameFinished() const { return _isGameFinished; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    void CorrectAnswer();
    void IncorrectAnswer();
    // The shape the current wagon's object is named and hinted by; empty without a wagon.
    std::string CurrentShape() const;

    bool _isGameFinished = false;
    // Times (engine::Time::realtimeSinceStartup) of the last accepted wagon tap and wrong answer.
    double _wagonTapTimer = -1.0e9;
    double _incorrectTapTimer = -1.0e9;
};

}  // namespace game
