/*
 * Runs the rewards room from one stored number, the count of earned toys, which decides the room,
 * the visible toys and whether the newest toy arrives as a gift. A gift passes from OnNavigatedTo
 * through ShowRoom, sometimes a slide to room 2, then StartGiftSequence, the box's callbacks and
 * the toy's flight, whose end unlocks the page. Flags for an awaited gift, a running gift and a
 * running room move hold back arrows and swipes meanwhile. The hint timer points at the box or the
 * newest toy, and leaving the page stops the timers and the slide.
 */
#include "game/Pages/Rewards/RewardsPage.h"

#include <algorithm>
#include <cmath>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/QuadraticEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/Rewards/BoxAnimation.h"
#include "game/Pages/Rewards/LightAnimation.h"
#include "game/Pages/Rewards/ResetAllPopup.h"
#include "game/Pages/Rewards/Reward.h"
#include "game/Pages/SelectGame/SelectGamePage.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;
using QuillfernLib::Pages::NavigationControllerBase;
using QuillfernLib::Timer::DispatcherTimer;

namespace {

// Where the box stands in each room, in the strip's units.
constexpr float kBoxXRoom1 = 0.0f;
constexpr float kBoxXRoom2 = 1450.0f;
constexpr std::chrono::milliseconds kBoxEntranceDelay{500};
constexpr std::chrono::milliseconds kRoomTwoMoveDelay{500};
constexpr std::chrono::milliseconds kRoomTwoMoveDuration{2000};
constexpr int kCollectionDoneDelayMs = 300;
constexpr float kHintStartShare = 0.9f;
constexpr float kHintMoveSeconds = 0.5f;

void SetActive(const engine::Component* component, bool active) {
    if (component) component->GetSceneObject().SetActive(active);
}

void SetColliderEnabled(const engine::Component* button, bool enabled) {
    if (!button) return;
    if (auto* collider = button->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

// A new timer on `owner`, replacing the one in `slot`.
DispatcherTimer& ReplaceTimer(engine::SceneObject& owner, engine::Handle<DispatcherTimer>& slot,
                              std::chrono::milliseconds interval, bool looped) {
    // Without this the earlier timer would keep ticking beside the new one, with no slot left
    // through which to stop it.
    if (auto* old = slot.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    auto& timer = owner.AddComponent<DispatcherTimer>();
    timer.Interval = interval;
    timer.IsLooped = looped;
    slot = engine::Handle<DispatcherTimer>(timer);
    return timer;
}

void DestroyTimer(engine::Handle<DispatcherTimer>& slot) {
    if (auto* timer = slot.Get()) {
        timer->Stop();
        engine::Destroy(timer);
    }
    slot.Reset();
}

}  // namespace

// --- creation and first frame

void RewardsPage::Awake() {
    PageBase::Awake();
    if (auto* app = Application::Game()) {
        _mediaPlayer = app->AppMediaPlayer;
        _optionsProvider = app->AppOptions;
    }
    // The order matters: a toy's index is its place in the order of earning, so room 1 comes
    // first. If room 1 has 6 toys, index 6 is the first toy of room 2. Empty handles stay in the
    // list, since dropping them would shift the indexes behind them.
    _allRewards = Room1Toys;
    _allRewards.insert(_allRewards.end(), Room2Toys.begin(), Room2Toys.end());
    for (const auto& handle : _allRewards) {
        Reward* toy = handle.Get();
        if (!toy) continue;
        toy->MoveToTargetPositionCurve = MoveToTargetPositionCurve;
        toy->OnItemAnimationStart = [this] {
            // Once a toy has been tapped the child knows what to do. With the flag off, the
            // restart below stops the hint unless the box is waiting for a tap.
            if (_optionsProvider) _optionsProvider->SetNeedShowToyHint(false);
            RestartHintTimer();
        };
    }
}

void RewardsPage::Start() {
    PageBase::Start();
    IsFirstHint = true;
    using Button = QuillfernLib::Pages::UIButtonSimpleBase;
    if (auto* next = ButtonNextGame.Get()) {
        _subscriptions += next->Click.Subscribe([this](Button&) {
            // Without arguments there is no next page to go to, and the tap does nothing.
            if (!_rewardsPageNavigationArgs) return;
            auto* page = _rewardsPageNavigationArgs->NextPage.Get();
            auto* navigation = EntryPointBase::NavigationController;
            if (!page || !navigation) {
                engine::Log::Error("RewardsPage: the next game is missing.");
                return;
            }
            navigation->NavitageTo(page);
        });
    }
    if (auto* room1 = GoToRoom1Button.Get()) {
        _subscriptions += room1->Click.Subscribe([this](Button&) {
            // A move now would change RoomStatus, from which StartGiftSequence chooses the box's
            // place and colour.
            if (!IsGiftAhead()) MoveToRoom(Room::Room1, RoomNavigationDuration, false);
        });
    }
    if (auto* room2 = GoToRoom2Button.Get()) {
        _subscriptions += room2->Click.Subscribe([this](Button&) {
            if (!IsGiftAhead() && Count() > RoomOneSize()) {
                MoveToRoom(Room::Room2, RoomNavigationDuration, false);
            }
        });
    }
    if (auto* reset = ResetAllButton.Get())
        _subscriptions += reset->Click.Subscribe([this](Button&) { OpenResetPopup(); });
    if (auto* box = Box.Get()) {
        if (auto* button = box->ButtonSimple.Get())
            _subscriptions += button->Click.Subscribe([this](Button&) { OnBoxTapped(); });
        box->BoxAnimationFinish = [this] { OnBoxAnimationFinish(); };
        box->ShowRewardItem = [this] { OnShowRewardItem(); };
        box->BoxShown = [this] { RestartHintTimer(); };
    }
}

// --- counting

int RewardsPage::Count() const {
    return _optionsProvider ? _optionsProvider->RewardsCount() : 0;
}

Reward* RewardsPage::Toy(int index) const {
    // Callers may pass count - 1 unchecked: a count of 0 asks for index -1 and gets null, as does
    // an index past the last toy.
    if (index < 0 || index >= TotalToys()) return nullptr;
    return _allRewards[static_cast<std::size_t>(index)].Get();
}

// --- arriving

void RewardsPage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    PageBase::OnNavigatedTo(arg);
    if (_mediaPlayer) _mediaPlayer->MakeBackgroundMusicLoud();

    // A previous visit may have been left in the middle of a gift, so the box, the light and the
    // flags go back to their starting state before ShowRoom, which reads the flags through
    // UpdateRoomButtons.
    SetActive(Box.Get(), false);
    SetActive(Light.Get(), false);
    _isRewardAnimationStarted = false;
    _isRoomNavigationRun = false;
    _giftAwaited = false;
    SetActive(ResetAllButton.Get(), false);

    // The pointer form of any_cast gives null when the page is opened with another kind of
    // argument or none; the page then appears without a gift.
    if (const auto* args = std::any_cast<RewardsPageNavigationArgs>(&arg)) {
        _rewardsPageNavigationArgs = *args;
    } else {
        _rewardsPageNavigationArgs.reset();
    }
    // Coming back, the button is there at once. On a forward arrival with a gift it appears when
    // the toy has landed.
    SetActive(ButtonNextGame.Get(),
              _rewardsPageNavigationArgs && _rewardsPageNavigationArgs->IsBackNavigation);
    ShowRoom(_rewardsPageNavigationArgs && !_rewardsPageNavigationArgs->IsBackNavigation);
}

void RewardsPage::ShowRoom(bool animate) {
    // Suppose room 1 holds 6 toys of 12. A count of 13 shows room 2 full with the reset button; 7
    // on a forward arrival starts in room 1 and slides to room 2 for the gift; 4 stays in room 1,
    // with three toys standing and the fourth in the box. Without animation the counted toys
    // simply stand in the room of the newest one.
    const int c = Count();
    const int n1 = RoomOneSize();
    const int n = TotalToys();
    if (c > n) {
        ShowRoom2AtOnce();
        ShowToys(n);
        SetActive(ResetAllButton.Get(), true);
        // One past the last toy marks the collection as just completed; with higher counts the
        // button appears without its animation.
        if (c == n + 1 && animate) {
            if (auto* button = ResetAllButton.Get()) {
                if (auto* animator = button->GetComponent<engine::Animator>())
                    animator->SetTrigger("animate");
            }
        }
        return;
    }
    if (c == n1 + 1 && animate) {
        // The newest toy stays hidden, because the gift sequence is going to bring it.
        ShowToys(c - 1);
        // Until the gift sequence begins, no other room move may take the place of the planned one.
        _giftAwaited = true;
        // Must follow the flag: this ends in UpdateRoomButtons, and the count already exceeds room
        // 1's size, so the arrow to room 2 would otherwise appear during the pause.
        ShowRoom1AtOnce();
        auto& wait = ReplaceTimer(GetSceneObject(), _delayRoomMove, kRoomTwoMoveDelay, false);
        _subscriptions += wait.Tick.Subscribe([this](DispatcherTimer& t) {
            engine::Destroy(&t);
            MoveToRoom(Room::Room2, kRoomTwoMoveDuration, true);
        });
        wait.Begin();
        return;
    }
    // A count equal to room 1's size still belongs to room 1; its last toy is the newest.
    if (c > n1) {
        ShowRoom2AtOnce();
    } else {
        ShowRoom1AtOnce();
    }
    if (animate && c > 0) {
        ShowToys(c - 1);
        StartGiftSequence();
    } else {
        ShowToys(c);
    }
}

void RewardsPage::ShowToys(int count) {
    // The count can exceed the number of toys, and a negative one hides them all.
    const int shown = std::min(count, TotalToys());
    for (int i = 0; i < TotalToys(); ++i) {
        if (Reward* toy = Toy(i)) toy->UpdatedActiv(i < shown);
    }
}

void RewardsPage::ShowRoom1AtOnce() {
    // Set first, because UpdateRoomButtons below chooses the arrow by it.
    RoomStatus = Room::Room1;
    if (auto* layout = PageLayout.Get()) layout->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SetColliderEnabled(GoToRoom1Button.Get(), false);
    SetColliderEnabled(GoToRoom2Button.Get(), true);
    ShowRoomContents(true, false);
    UpdateRoomButtons();
}

void RewardsPage::ShowRoom2AtOnce() {
    RoomStatus = Room::Room2;
    // Room 2 lies one room width to the right on the strip, so the strip is moved left by that
    // width to bring it into view.
    if (auto* layout = PageLayout.Get()) layout->GetTransform().SetLocalPosition({-_roomWidth, 0.0f, 0.0f});
    SetColliderEnabled(GoToRoom1Button.Get(), true);
    SetColliderEnabled(GoToRoom2Button.Get(), false);
    ShowRoomContents(false, true);
    UpdateRoomButtons();
}

void RewardsPage::ShowRoomContents(bool room1, bool room2) {
    if (auto* group = Room1Content.Get()) group->SetActive(room1);
    if (auto* group = Room2Content.Get()) group->SetActive(room2);
}

bool RewardsPage::IsGiftAhead() const {
    // The two flags follow each other: the awaited one covers the pause and the slide to room 2,
    // the started one runs from StartGiftSequence to the landing.
    return _isRewardAnimationStarted || _giftAwaited;
}

// Only an arrow that would move now is shown: towards the other room, room 2 only once it is
// reachable, and neither while the gift comes or a move runs.
void RewardsPage::UpdateRoomButtons() {
    const bool idle = !IsGiftAhead() && !_isRoomNavigationRun;
    SetActive(GoToRoom1Button.Get(), idle && RoomStatus == Room::Room2);
    SetActive(GoToRoom2Button.Get(), idle && RoomStatus == Room::Room1 && Count() > RoomOneSize());
}

// --- the gift

void RewardsPage::StartGiftSequence() {
    BoxAnimation* box = Box.Get();
    Reward* newest = NewestToy();
    // Cleared before the check, so that without a box or a toy the arrows come back instead of
    // waiting for a gift that cannot start.
    _giftAwaited = false;
    if (!box || !newest) {
        UpdateRoomButtons();
        return;
    }
    _isRewardAnimationStarted = true;
    UpdateRoomButtons();
    const bool room1 = RoomStatus == Room::Room1;
    if (auto* container = BoxContainer.Get()) {
        // Only x differs between the rooms; the container keeps its own height and depth.
        const engine::Vector3 p = container->LocalPosition();
        container->SetLocalPosition({room1 ? kBoxXRoom1 : kBoxXRoom2, p.y, p.z});
    }
    box->SetAtlas(room1 ? GreenBox : YellowBox);

    auto& delay = ReplaceTimer(GetSceneObject(), _delayAnimationStart, kBoxEntranceDelay, false);
    _subscriptions += delay.Tick.Subscribe([this](DispatcherTimer& t) {
        engine::Destroy(&t);
        if (auto* b = Box.Get()) {
            b->GetSceneObject().SetActive(true);
            b->ShowBoxAnimation();
        }
        if (auto* l = Light.Get()) {
            // Activation comes first: the light's OnEnable disables its animator, and
            // ShowLightAnimation has to enable it after that.
            l->GetSceneObject().SetActive(true);
            l->ShowLightAnimation();
        }
    });
    delay.Begin();

    // The box holds a picture of the toy: a copy of it, still and untouchable.
    engine::UISprite* view = box->RewardView.Get();
    // The entrance timer is already running, so a missing view costs the picture but not the gift.
    if (!view) return;
    engine::SceneObject& holder = view->GetSceneObject();
    // Removes the picture left by an earlier gift, which would otherwise show together with the
    // new one.
    QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::RemoveAllChild(&holder);
    engine::SceneObject* copy = engine::Instantiate(newest->GetSceneObject(), &holder);
    if (!copy) return;
    for (auto* reward : copy->GetComponentsInChildren<Reward>(true)) reward->SetEnabled(false);
    for (auto* collider : copy->GetComponentsInChildren<engine::BoxCollider>(true))
        collider->SetEnabled(false);
    // The copy's depths belong to the room, not the box. They are all replaced by one value just
    // above the view's own sprite: with the view at 40, each becomes 41.
    for (auto* sprite : copy->GetComponentsInChildren<engine::UISprite>(true))
        sprite->SetDepth(view->Depth() + 1);
    // The toy was hidden by ShowToys before it was copied, so the copy has to be switched on
    // explicitly.
    copy->SetActive(true);
    copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

bool RewardsPage::IsBoxShown() const {
    const BoxAnimation* box = Box.Get();
    return box && box->IsTappable();
}

void RewardsPage::OnBoxTapped() {
    if (auto* box = Box.Get()) box->OpenBoxAnimation();
    // The hint was pointing at the box, which has now been tapped.
    StopHintTimer();
}

void RewardsPage::OnShowRewardItem() {
    Reward* newest = NewestToy();
    BoxAnimation* box = Box.Get();
    if (!newest || !box || !box->RewardView) return;
    // The real toy takes the place of its picture, raised first so that it is not drawn behind the
    // box for a moment. OnBoxAnimationFinish later starts its flight from the same spot.
    newest->MoveUp();
    newest->Show(box->RewardView->GetTransform().Position());
}

void RewardsPage::OnBoxAnimationFinish() {
    if (auto* light = Light.Get()) light->HideLightAnimation();
    BoxAnimation* box = Box.Get();
    if (!box) return;
    box->GetSceneObject().SetActive(false);
    Reward* newest = NewestToy();
    if (!newest || !box->RewardView) return;
    newest->Animate(box->RewardView->GetTransform(), [this] {
        SetActive(ButtonNextGame.Get(), true);
        // Cleared before the next two calls, since both read it: the arrows stay hidden and the
        // toy hint stays off while it is set.
        _isRewardAnimationStarted = false;
        UpdateRoomButtons();
        RestartHintTimer();
    });
}

// --- arrival complete, leaving

void RewardsPage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    _activPointerId.reset();
    // Tells the reset pop-up's closing handler that it may turn swipes on again.
    _isVisitRunning = true;
    ListenToSwipes(true);

    auto& pages = NavigationControllerBase::Pages;
    const int index = NavigationControllerBase::CurrentPageIndex;
    // Drops the entry just before this page unless it is a SelectGamePage, and moves the current
    // index down with it. With five entries and index 4, entry 3 is erased, this page slides to 3
    // and the index becomes 3. The bounds keep the erased position inside the list and leave its
    // first entries alone.
    if (index > 2 && index <= static_cast<int>(pages.size())) {
        const auto previous = static_cast<std::size_t>(index - 1);
        if (!dynamic_cast<SelectGamePage*>(pages[previous].Get())) {
            pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(previous));
            NavigationControllerBase::CurrentPageIndex = index - 1;
        }
    }

    const bool fromActivity = _rewardsPageNavigationArgs && !_rewardsPageNavigationArgs->IsBackNavigation;
    // The same condition under which ShowRoom animates the reset button, so sound and animation go
    // together.
    if (Count() == TotalToys() + 1 && fromActivity && _mediaPlayer) {
        _mediaPlayer->DeferredSoundPlay("rewards_done", kCollectionDoneDelayMs);
    }
    RestartHintTimer();
}

void RewardsPage::OnNavigatedFrom() {
    // Cleared before anything else, so that a pop-up closing from here on does not subscribe to
    // swipes again.
    _isVisitRunning = false;
    _giftAwaited = false;
    ListenToSwipes(false);
    StopHintTimer();
    for (const auto& handle : _allRewards) {
        if (Reward* toy = handle.Get()) toy->StopAnimation();
    }
    if (_mediaPlayer) _mediaPlayer->StopAllSounds();
    StopRoomMove();
    // Nothing that was waiting to start may start while the page slides out.
    DestroyTimer(_delayAnimationStart);
    // Its tick would start the slide to room 2 and, after that, the gift.
    DestroyTimer(_delayRoomMove);
    PageBase::OnNavigatedFrom();
}

// --- moving between the rooms

void RewardsPage::MoveToRoom(Room room, std::chrono::milliseconds duration, bool giftAfterwards) {
    // One move at a time: a request during a slide is dropped, not queued.
    if (_isRoomNavigationRun) return;
    engine::SceneObject* layout = PageLayout.Get();
    if (!layout) return;
    _isRoomNavigationRun = true;
    // Both rooms cross the screen during the slide, so both have to be visible until it ends; the
    // ShowRoom methods then hide the one left behind.
    ShowRoomContents(true, true);
    UpdateRoomButtons();
    StopHintTimer();
    if (auto* old = _storyboard.Get()) old->Stop();
    auto& board = GetSceneObject().AddComponent<QuillfernLib::Animations::Storyboard>();
    _storyboard = engine::Handle<QuillfernLib::Animations::Storyboard>(board);
    auto& move = board.Add<QuillfernLib::Animations::DoubleAnimation>();
    // Starts from where the strip is now, so a strip left between the rooms does not jump.
    move.From = layout->GetTransform().LocalPosition().x;
    move.To = room == Room::Room1 ? 0.0f : -_roomWidth;
    move.Duration = duration;
    move.SetEasingFunction(std::make_shared<QuillfernLib::Animations::QuadraticEase>(
        QuillfernLib::Animations::EasingMode::EaseInOut));
    engine::Handle<engine::SceneObject> strip(layout);
    // This handler holds just the strip's handle and not the page, so it can live as long as the
    // animation. The Completed handler uses the page and is therefore kept in _subscriptions.
    move.Tick
        .Subscribe([strip](float x) {
            if (auto* s = strip.Get()) s->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        })
        .Forever();
    _subscriptions +=
        board.Completed.Subscribe([this, room, giftAfterwards](QuillfernLib::Animations::Storyboard&) {
            _storyboard.Reset();
            // Cleared before the room is settled, because the arrows are refreshed there and stay
            // hidden while a move runs.
            _isRoomNavigationRun = false;
            if (room == Room::Room1) {
                ShowRoom1AtOnce();
            } else {
                ShowRoom2AtOnce();
            }
            // Comes after the room is settled, since the gift reads RoomStatus to place the box.
            // The hint restart that follows then finds the gift running and leaves the toy hint
            // off.
            if (giftAfterwards) StartGiftSequence();
            RestartHintTimer();
        });
    board.Begin();
}

void RewardsPage::StopRoomMove() {
    if (auto* board = _storyboard.Get()) board->Stop();
    _storyboard.Reset();
    // Reset by hand because the completion handler is not relied on here. The strip stays where it
    // stopped until the next arrival puts it in one of the rooms.
    _isRoomNavigationRun = false;
}

void RewardsPage::ListenToSwipes(bool listen) {
    auto* reporter = ManipulationReporter.Get();
    // Asking for the current state again changes nothing, so OnResetConfirmed and the pop-up's
    // closing can both turn swipes on without a second subscription.
    if (!reporter || listen == _listeningToSwipes) return;
    _listeningToSwipes = listen;
    // A touch followed before the pause (the tap that opened the reset question) is long gone.
    _activPointerId.reset();
    if (listen) {
        _swipes = reporter->Manipulated.Subscribe(this, &RewardsPage::OnManipulated);
    } else {
        _swipes.Reset();
    }
}

void RewardsPage::OnManipulated(QuillfernLib::Input::PointerManipulationReporterBase&,
                                const std::vector<QuillfernLib::Input::Pointer>& pointers) {
    using QuillfernLib::Input::PointerActionEnum;
    // Swiping needs an open second room, which takes at least one toy more than room 1 holds.
    if (IsGiftAhead() || Count() <= RoomOneSize()) return;
    // One finger is followed at a time: the first that is not just lifting gives the id and the
    // start point, and other fingers are ignored until it is gone.
    if (!_activPointerId) {
        for (const auto& p : pointers) {
            if (p.Action() == PointerActionEnum::Up) continue;
            _activPointerId = p.Id();
            _startManipulationPosition = p.Position();
            break;
        }
        return;
    }
    const auto it =
        std::find_if(pointers.begin(), pointers.end(),
                     [this](const QuillfernLib::Input::Pointer& p) { return p.Id() == *_activPointerId; });
    // The swipe is judged once, at the lift. A followed finger that vanishes from the list without
    // an Up ends the gesture with no move.
    if (it != pointers.end() && it->Action() != PointerActionEnum::Up) return;
    if (it != pointers.end()) {
        const engine::Vector3 d = it->Position() - _startManipulationPosition;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // The drag must be long enough and more sideways than upright. With a share of 0.1 and a
        // screen 800 high the limit is 80: a drag of (-90, 30) is about 95 long and leads to room
        // 2, while (-30, 90) does nothing.
        if (length > SwipeScreenShare * static_cast<float>(engine::Screen::height()) &&
            std::abs(d.x) > std::abs(d.y)) {
            RestartHintTimer();
            // The strip follows the finger's direction: a drag to the right brings in room 1, one
            // to the left room 2. Towards a side with no further room, nothing moves.
            if (d.x >= 0.0f && RoomStatus == Room::Room2) {
                MoveToRoom(Room::Room1, RoomNavigationDuration, false);
            } else if (d.x < 0.0f && RoomStatus == Room::Room1) {
                MoveToRoom(Room::Room2, RoomNavigationDuration, false);
            }
        }
    }
    _activPointerId.reset();
}

// --- the hint

bool RewardsPage::NeedToyHint() const {
    if (!_optionsProvider || !_optionsProvider->NeedShowToyHint()) return false;
    if (_isRewardAnimationStarted || IsBoxShown()) return false;
    // If room 1 holds 6 toys, a count of 4 hints in room 1 and a count of 9 in room 2. Looking
    // back at room 1 with 9 gives no hint, as the newest toy is next door.
    const int c = Count();
    // With exactly N1 toys the page shows room 1, which has nothing new to point at.
    return (RoomStatus == Room::Room1 && c < RoomOneSize()) ||
           (RoomStatus == Room::Room2 && c >= RoomOneSize());
}

void RewardsPage::RestartHintTimer() {
    // A waiting box comes before the toys. The very first hint appears without delay; later ones
    // let a full period pass.
    if (IsBoxShown()) {
        StartHintTimer(Box->GetTransform().Position(),
                       IsFirstHint ? std::chrono::milliseconds(0) : HintPeriod);
        return;
    }
    if (!NeedToyHint()) {
        StopHintTimer();
        return;
    }
    // The stored count comes from a file: it may be as low as an int goes.
    const int i = engine::SaturatingAdd(std::min(Count(), TotalToys()), -1);
    Reward* toy = Toy(i);
    // A toy that is switched off, or whose room is, gives no place to point at.
    if (toy && toy->GetSceneObject().ActiveInHierarchy()) {
        StartHintTimer(toy->GetTransform().Position(), std::chrono::milliseconds(0));
    }
}

void RewardsPage::StartHintTimer(const engine::Vector3& target, std::chrono::milliseconds firstDelay) {
    auto& timer = ReplaceTimer(GetSceneObject(), _hintTimer, firstDelay, true);
    // The target is copied when the timer starts, so the hand keeps pointing at that spot even if
    // the object moves; a new place needs a new RestartHintTimer.
    _subscriptions += timer.Tick.Subscribe([this, target](DispatcherTimer& t) {
        ShowHint(target);
        // The first delay may be zero; from the first tick on, hints come one HintPeriod apart.
        t.Interval = HintPeriod;
        // The timer had already rearmed itself with the old interval; start the period afresh.
        t.Begin();
    });
    timer.Begin();
    IsFirstHint = false;
}

void RewardsPage::StopHintTimer() {
    DestroyTimer(_hintTimer);
    // A hand already moving is stopped too, not just the hints still to come.
    if (auto* hint = TapHandHint.Get()) hint->Stop();
}

void RewardsPage::ShowHint(const engine::Vector3& target) {
    auto* hint = TapHandHint.Get();
    if (!hint) return;
    // The hand comes in from a point slightly nearer the origin: for a target at (200, 100) it
    // starts at (180, 90).
    hint->Init({kHintStartShare * target.x, kHintStartShare * target.y}, {target.x, target.y},
               kHintMoveSeconds, false);
    hint->Play();
}

// --- reset

void RewardsPage::OpenResetPopup() {
    if (!ResetAllPopupTemplate) {
        engine::Log::Error("RewardsPage: the reset pop-up template is missing.");
        return;
    }
    ListenToSwipes(false);
    engine::SceneObject* copy = QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::AddChild(
        &GetSceneObject(), ResetAllPopupTemplate.prefab.get());
    if (!copy) return;
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    ResetAllPopup* popUp = ResetAllPopupTemplate.Find(*copy);
    if (!popUp) return;
    PopUps().emplace_back(popUp);
    // However the question closes (yes, no, the back key), the child can swipe again afterwards.
    _subscriptions += popUp->ClosedEvent.Subscribe([this] {
        // A pop-up can also close because the page is being left, and then swipes must stay off.
        if (_isVisitRunning) ListenToSwipes(true);
    });
    if (auto* yes = popUp->YesButton.Get()) {
        _subscriptions +=
            yes->Click.Subscribe([this](QuillfernLib::Pages::UIButtonSimpleBase&) { OnResetConfirmed(); });
    }
}

void RewardsPage::OnResetConfirmed() {
    if (_optionsProvider) _optionsProvider->SetNeedShowToyHint(true);
    ListenToSwipes(true);
    // The stored count has to be zero before UpdateRoomButtons, which reads it to decide whether
    // the arrow to room 2 may show.
    if (_optionsProvider) _optionsProvider->SetRewardsCount(0);
    // With the arguments gone, the next-game button no longer leads anywhere.
    _rewardsPageNavigationArgs.reset();
    ShowToys(0);
    UpdateRoomButtons();
    if (auto* navigation = EntryPointBase::NavigationController) navigation->GoBack();
    SetActive(ResetAllButton.Get(), false);
    StopHintTimer();
}

const engine::FieldTable& RewardsPage::Fields() const {
    // Built once, on the first call, on top of the base page's table. The names are plain strings,
    // so renaming a member does not rename its entry.
    static const auto table = engine::FieldTable::Of<RewardsPage>(&PageBase::Fields())
                                  .Add("ButtonNextGame", &RewardsPage::ButtonNextGame)
                                  .Add("GoToRoom1Button", &RewardsPage::GoToRoom1Button)
                                  .Add("GoToRoom2Button", &RewardsPage::GoToRoom2Button)
                                  .Add("ResetAllButton", &RewardsPage::ResetAllButton)
                                  .Add("PageLayout", &RewardsPage::PageLayout)
                                  .Add("Room1Toys", &RewardsPage::Room1Toys)
                                  .Add("Room2Toys", &RewardsPage::Room2Toys)
                                  .Add("Room1Content", &RewardsPage::Room1Content)
                                  .Add("Room2Content", &RewardsPage::Room2Content)
                                  .Add("Box", &RewardsPage::Box)
                                  .Add("Light", &RewardsPage::Light)
                                  .Add("RoomStatus", &RewardsPage::RoomStatus)
                                  .Add("TapHandHint", &RewardsPage::TapHandHint)
                                  .Add("IsFirstHint", &RewardsPage::IsFirstHint)
                                  .Add("_roomWidth", &RewardsPage::_roomWidth)
                                  .Add("_isRoomNavigationRun", &RewardsPage::_isRoomNavigationRun)
                                  .Add("_isRewardAnimationStarted", &RewardsPage::_isRewardAnimationStarted)
                                  .Add("_hintTimer", &RewardsPage::_hintTimer);
    return table;
}

}  // namespace game
