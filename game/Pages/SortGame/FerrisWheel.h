#pragma once
// The Ferris wheel: CountCar cabins around the rim, cabin 0 hanging at the bottom at the start and
// the others following counter-clockwise. Each turn moves every cabin clockwise by one place, so the
// next cabin comes down; IndexCurrentCabin counts the turns and names the bottom cabin.
//
// Neighbouring cabins never share a look, the last and the first included (so MaxCabinType must be
// at least 3). The wheel's own object holds nothing but the cabins: Init empties it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace QuillfernLib::Animations {
class Storyboard;
}

namespace game {

class Cabin;
class MediaPlayer;

class FerrisWheel : public engine::Component {
  public:
    static constexpr int TurnMilliseconds = 1500;
    static constexpr float CarouselVolume = 0.2f;

    engine::ComponentTemplate<Cabin> CabinTemplate;
    std::vector<engine::Handle<Cabin>> Cabins;
    int IndexCurrentCabin = 0;
    // Set from the moment a turn is asked for until it has ended.
    bool IsAnimationStarted = false;
    int MaxCabinType = 5;
    int CountCar = 15;
    std::function<void(Cabin&)> OnCabinTap;

    // A fresh wheel with one cabin per shape, the first at the bottom.
    void Init(const std::vector<std::string>& shapes);
    Cabin* GetCurrentCabin() const;
    Cabin* GetNextCabin() const;
    bool IsLastCabin() const;
    // Turns the wheel one cabin clockwise in 1.5 s, starting after `delay`, to the carousel tune.
    // Ignored while a turn is on its way.
    void ShowNextCabin(std::chrono::milliseconds delay);
    void StopAnimations();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    void RefreshCabinTypes();
    Cabin* CabinAt(int index) const;
    void TurnCompleted();

    std::vector<int> _cabinTypes;
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
