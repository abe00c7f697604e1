#pragma once
// The rewards room: two rooms side by side on one strip, each furnished with toys; the earned ones
// are shown. From an activity the newest toy comes in a gift box that the child taps; it flies home
// and the next-game button appears. The child moves between the rooms with two buttons or by
// swiping; once every toy is earned a reset button offers to start the collection again.
//
// Everything but the stored count (RewardsCount) and NeedShowToyHint is rebuilt on every visit:
// with C the count and N1, N2 the toys of each room, toys 0 .. min(C, N1 + N2) - 1 are shown and toy
// C - 1 is the newest; room 2 opens only once C > N1.
//
// The hint hand points at the box while it can be tapped (at once on the page's first hint, 6 s
// later after that), and at the newest toy every 6 s until the child first taps a toy.

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"

namespace engine {
class Transform;
class UIAtlas;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::HandHint {
class TapHandHint;
}
namespace QuillfernLib::Input {
class Pointer;
class PointerManipulationReporter;
class PointerManipulationReporterBase;
}  // namespace QuillfernLib::Input
namespace QuillfernLib::Pages {
class UIButtonSimple;
class UIButtonSimpleBase;
}  // namespace QuillfernLib::Pages
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class BoxAnimation;
class LightAnimation;
class MediaPlayer;
class OptionsProvider;
class ResetAllPopup;
class Reward;

enum class Room { Room1 = 0, Room2 = 1 };

class RewardsPage : public QuillfernLib::Pages::PageBase {
  public:
    // Hint period, and the share of the screen height a swipe must cover.
    static constexpr std::chrono::milliseconds HintPeriod{6000};
    static constexpr float SwipeScreenShare = 0.2f;

    // --- scene values
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> ButtonNextGame;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> GoToRoom1Button;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> GoToRoom2Button;
    // Its animator has the trigger "animate".
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> ResetAllButton;
    engine::ComponentTemplate<ResetAllPopup> ResetAllPopupTemplate;
    // The strip with both rooms: local x 0 shows room 1, -1370 room 2.
    engine::Handle<engine::SceneObject> PageLayout;
    std::vector<engine::Handle<Reward>> Room1Toys;
    std::vector<engine::Handle<Reward>> Room2Toys;
    // Optional groups holding each room's toys: the room not shown keeps its toys hidden, and both
    // show while the view moves between them.
    engine::Handle<engine::SceneObject> Room1Content;
    engine::Handle<engine::SceneObject> Room2Content;
    engine::Handle<BoxAnimation> Box;
    engine::Handle<LightAnimation> Light;
    // Parent of box and light: local x 0 in room 1, 1450 in room 2.
    engine::Handle<engine::Transform> BoxContainer;
    Room RoomStatus = Room::Room1;
    engine::Handle<QuillfernLib::HandHint::TapHandHint> TapHandHint;
    std::shared_ptr<engine::UIAtlas> GreenBox;
    std::shared_ptr<engine::UIAtlas> YellowBox;
    engine::Handle<QuillfernLib::Input::PointerManipulationReporter> ManipulationReporter;
    // The curve of a toy's flight home, handed to every toy.
    engine::AnimationCurve MoveToTargetPositionCurve;
    // The next hint timer starts without delay.
    bool IsFirstHint = true;
    std::chrono::milliseconds RoomNavigationDuration{1000};

    // --- page callbacks
    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;

    // --- for inspection
    bool IsRewardAnimationStarted() const { return _isRewardAnimationStarted; }
    bool IsRoomNavigationRun() const { return _isRoomNavigationRun; }
    const std::optional<RewardsPageNavigationArgs>& NavigationArguments() const {
        return _rewardsPageNavigationArgs;
    }
    const std::vector<engine::Handle<Reward>>& AllRewards() const { return _allRewards; }
    QuillfernLib::Timer::DispatcherTimer* HintTimer() const { return _hintTimer.Get(); }
    // The touch followed for a swipe, if any.
    std::optional<int> FollowedPointer() const { return _activPointerId; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    int Count() const;
    int RoomOneSize() const { return static_cast<int>(Room1Toys.size()); }
    int TotalToys() const { return static_cast<int>(_allRewards.size()); }
    Reward* Toy(int index) const;
    Reward* NewestToy() const { return Toy(Count() - 1); }
    bool IsBoxShown() const;
    // The gift sequence runs, or is planned to follow the move to room 2 that the page makes itself.
    bool IsGiftAhead() const;
    void UpdateRoomButtons();
    void ShowRoomContents(bool room1, bool room2);
    bool NeedToyHint() const;

    void ShowRoom(bool animate);
    void ShowToys(int count);
    void ShowRoom1AtOnce();
    void ShowRoom2AtOnce();
    void StartGiftSequence();
    void OnBoxTapped();
    void OnBoxAnimationFinish();
    void OnShowRewardItem();

    void MoveToRoom(Room room, std::chrono::milliseconds duration, bool giftAfterwards);
    void StopRoomMove();
    void OnManipulated(QuillfernLib::Input::PointerManipulationReporterBase& sender,
                       const std::vector<QuillfernLib::Input::Pointer>& pointers);
    void ListenToSwipes(bool listen);

    void RestartHintTimer();
    void StartHintTimer(const engine::Vector3& target, std::chrono::milliseconds firstDelay);
    void StopHintTimer();
    void ShowHint(const engine::Vector3& target);

    void OpenResetPopup();
    void OnResetConfirmed();

    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    float _roomWidth = 1370.0f;
    bool _isRoomNavigationRun = false;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _delayAnimationStart;
    // Waits before the view moves on to room 2 for room 2's first toy.
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _delayRoomMove;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _hintTimer;
    bool _isRewardAnimationStarted = false;
    std::optional<int> _activPointerId;
    engine::Vector3 _startManipulationPosition{0.0f};
    game::MediaPlayer* _mediaPlayer = nullptr;
    game::OptionsProvider* _optionsProvider = nullptr;
    std::vector<engine::Handle<Reward>> _allRewards;
    std::optional<RewardsPageNavigationArgs> _rewardsPageNavigationArgs;
    bool _listeningToSwipes = false;
    bool _giftAwaited = false;
    // From the arrival's completion until the page is left.
    bool _isVisitRunning = false;
    engine::Subscriptions _subscriptions;
    engine::Subscription _swipes;
};

}  // namespace game
