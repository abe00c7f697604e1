#pragma once
// The train: a locomotive with its wheels and a row of wagons behind it (WagonContainer), which it
// drives from the right to the middle of the screen one wagon at a time.
//
//   Init(objects)    a fresh train at StartPosition, one wagon per object; no wagon shown yet
//                    (IndexCurrentWagon -1)
//   ShowNextWagon()  the first call brings wagon 0 to the middle (after a 1 s pause), each later call
//                    the next wagon; a ride takes 2 s, shaped by MovieCurve. While it runs the wheels
//                    roll, the motion lines fade in and out and "trainMoving" plays; at its end
//                    IndexCurrentWagon counts the wagon in. A ride asked for during a ride is dropped.
//
// Taps on a wagon run OnWagonTap, except while the train moves.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
namespace QuillfernLib::Animations {
class Storyboard;
}

namespace game {

class MediaPlayer;
class TrainWheel;
class Wagon;

class Train : public engine::Component {
  public:
    static constexpr int FirstRideDelayMs = 1000;
    static constexpr int RideMs = 2000;
    static constexpr int SpeedlineFadeMs = 1000;
    static constexpr int MovingSoundDelayMs = 400;
    static constexpr float MovingSoundVolume = 0.3f;

    // --- scene values
    // Where the train waits off screen, in its parent's space.
    engine::Vector3 StartPosition{0.0f};
    engine::ComponentTemplate<Wagon> WagonTemplate;
    engine::Handle<engine::Transform> WagonContainer;
    // The locomotive's wheels.
    std::vector<engine::Handle<TrainWheel>> TrainWhells;
    // The easing of a ride: progress 0..1 in, progress out.
    engine::AnimationCurve MovieCurve;

    // The wagon in the middle of the screen; -1 until the first one has arrived.
    int IndexCurrentWagon = -1;
    bool IsAnimationStarted = false;
    std::function<void()> OnWagonTap;

    void Init(const std::vector<std::string>& objects);
    void MoveToStartPosition();
    void ShowNextWagon();
    // Halts a ride where it is (no completion) and stops the wheels.
    void StopAnimations();
    bool IsLastWagon() const;
    // The wagon at IndexCurrentWagon, wagon 0 before the first has arrived; null without wagons.
    Wagon* GetCurrentWagon() const;

    int WagonCount() const { return static_cast<int>(_wagons.size()); }
    const std::vector<engine::Handle<Wagon>>& Wagons() const { return _wagons; }
    // The locomotive's wheels and every wagon's.
    const std::vector<engine::Handle<TrainWheel>>& AllWheels() const { return _allWheels; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    void CreateWagon(const std::string& objectName);
    void DriveBy(float dx);
    void OnRideCompleted();
    void SetSpeedlinesAlpha(float alpha);
    void SetWheelsTrigger(bool go);

    std::vector<engine::Handle<Wagon>> _wagons;
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    bool _isFirstAnimation = true;
    std::vector<engine::Handle<TrainWheel>> _allWheels;
    MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
