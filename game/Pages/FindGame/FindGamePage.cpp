/*
 * Runs a game in which the player taps hidden pictures of the asked shape until the target slots
 * are filled. Each visit hides the places, takes the next shape from the tasks manager, fills
 * places with answers, distractors and toys, and gives the slots the outline of the shape. A press
 * goes through CheckAnswer, which sends a right picture flying to the slot at
 * CurrentTargetPositionIndex, or animates a wrong one and voices a correction. Callbacks given to
 * timers, places and animations hold a Handle to the page and test it, because they may be called
 * after the page is gone.
 */
#include "game/Pages/FindGame/FindGamePage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidgetSort.h"
#include "game/Pages/FindGame/HidenAnswerItem.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/Scripts/SoundName.h"
#include "game/TasksManagers/FindTasksManager.h"

namespace game {

namespace {

using QuillfernLib::StandardClassesExtended::ListExtendedMethods;
using QuillfernLib::Timer::DispatcherTimer;

// A factor on the target's position and not a time; ShowHint starts the hand at nine tenths of it.
constexpr float kHintStart = 0.9f;
constexpr float kHintMoveSeconds = 0.5f;
constexpr const char* kOutlinesFolder = "Art/FindGame/";
constexpr const char* kToyPrefix = "toy-";
// Sparkles sit a little in front of the flying picture, twice its size.
const engine::Vector3 kSparklesOffset{0.0f, 0.0f, -20.0f};
const engine::Vector3 kSparklesScale{2.0f, 2.0f, 2.0f};
constexpr std::chrono::milliseconds kRepeatLockGap{500};

// lowest() is the most negative float, whereas min() is a tiny positive one; with it the first
// wrong tap is voiced at any clock reading.
constexpr float Earliest() {
    return std::numeric_limits<float>::lowest();
}

QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool Contains(const std::vector<FindGamePage::Place>& list, const HidenAnswerItem* place) {
    return std::any_of(list.begin(), list.end(),
                       [place](const FindGamePage::Place& p) { return p.Get() == place; });
}

void RemoveAll(std::vector<std::string>& list, const std::vector<std::string>& names) {
    std::erase_if(list, [&names](const std::string& name) { return Contains(names, name); });
}

// Places are switched off by HideItems at the start of a task, so the object is activated before
// Init. Init gets the name with the suffix, while IsOfCurrentShape compares ObjectName with plain
// catalogue names.
void PlaceObject(HidenAnswerItem& place, const std::string& objectName) {
    place.GetSceneObject().SetActive(true);
    place.Init(objectName + HidenAnswerItem::SmallSuffix);
}

}  // namespace

FindGamePage::FindGamePage() : _nextIncorrectTapTime(Earliest()) {
    HintEverySecs = 3.0f;
}

void FindGamePage::Awake() {
    ShapesGamesPageBase::Awake();
    engine::Handle<FindGamePage> self(this);
    // Only PosisibleItems report presses to the page; the places in PossibleToys get no handler
    // here.
    for (const Place& place : PosisibleItems) {
        if (!place) continue;
        place->OnPress = [self](HidenAnswerItem& pressed) {
            if (self) self->CheckAnswer(pressed);
        };
    }
    if (auto* layer = ParitcleSystemLayer.Get()) {
        _particleSystem = engine::Handle<engine::ParticleSystem>(
            layer->GetSceneObject().GetComponent<engine::ParticleSystem>());
    }
}

void FindGamePage::OnDisable() {
    Unload();
    ShapesGamesPageBase::OnDisable();
}

void FindGamePage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    ShapesGamesPageBase::OnNavigatedTo(arg);
    if (ShapesGameTasksManager) {
        engine::Handle<FindGamePage> self(this);
        ShapesGameTasksManager->SetRepeatAssignmentButton(
            nullptr,
            [self] {
                if (self) self->RepeatTask();
            },
            engine::Scene::Current(), QuillfernLib::Layout::Position::LeftBottom);
    }
    if (_isFirstRun) {
        _isFirstRun = false;
        // The cast is tried on the first visit only. If it gives null, this and later visits end
        // at the error below.
        _findTasksManager = std::dynamic_pointer_cast<FindTasksManager>(ShapesGameTasksManager);
        if (_findTasksManager && ShapesTasks) _findTasksManager->Init(*ShapesTasks);
    }
    // A visit left during a repeat or a correction line starts without them: their timers died with
    // the page, and the next visit must neither cut its intro short nor keep wrong taps silent.
    _isRepeatingTask = false;
    _nextIncorrectTapTime = Earliest();

    _isGameFinished = false;
    // Comes before the early returns, so a visit that fails shows nothing of the previous task.
    HideItems();
    if (!_findTasksManager) {
        engine::Log::Error("FindGamePage: the tasks manager is not a find tasks manager");
        return;
    }
    _findTasksManager->MoveNextTask();
    const std::string shape = _findTasksManager->GetCurrentTask();
    if (shape.empty()) {
        engine::Log::Error("FindGamePage: the tasks manager has no shape to find");
        return;
    }
    CurrentShape = shape;
    InitGame(CurrentShape);
}

void FindGamePage::HideItems() {
    for (const auto* list : {&PosisibleItems, &PossibleToys}) {
        for (const Place& place : *list) {
            if (place) place->GetSceneObject().SetActive(false);
        }
    }
}

// The order matters: the toys get places the answers have left free.
void FindGamePage::InitGame(const std::string& shape) {
    CurrentTargetPositionIndex = 0;
    const std::vector<Place> answers = InitAnswers(PosisibleItems, shape);
    InitToys(SelectToyObjects(answers));
    InitTargetSlots(shape);
}

// Fills places in two rounds and returns the ones it used: first objects of the shape, at most one
// per target slot, then distractors until CountAnswers places are taken. It shuffles the caller's
// list itself, so PosisibleItems changes its order with each task. Without a catalogue or with an
// unknown shape it returns an empty list, and the places are then free for toys.
std::vector<FindGamePage::Place> FindGamePage::InitAnswers(std::vector<Place>& places,
                                                           const std::string& shape) {
    std::vector<Place> used;
    if (!ShapesTasks) return used;
    std::vector<std::string> candidates;
    try {
        candidates = ShapesTasks->GetObjectsLikeShape(shape);
    } catch (const std::out_of_range&) {
        engine::Log::Error("FindGamePage: the catalogue has no shape " + shape);
        return used;
    }
    const std::vector<std::string> blackList = ShapesTasks->GetBlackList();
    RemoveAll(candidates, blackList);
    ListExtendedMethods::Shuffle(candidates);
    ListExtendedMethods::Shuffle(places);

    // The places that accept `name` and are still free. A place whose group the catalogue does not
    // list accepts nothing (and is reported once per task).
    std::vector<std::string> unlistedGroups;
    // Sees the places filled so far through the reference to used; freeOnly = false ignores that
    // and counts the places that would accept the name at all.
    auto acceptingFree = [&](const std::vector<Place>& all, const std::string& name, bool freeOnly) {
        std::vector<HidenAnswerItem*> out;
        for (const Place& place : all) {
            if (!place || (freeOnly && Contains(used, place.Get()))) continue;
            try {
                if (ShapesTasks->IsAllowedAt(place->PositionGroup, name)) out.push_back(place.Get());
            } catch (const std::out_of_range&) {
                if (!Contains(unlistedGroups, place->PositionGroup)) {
                    unlistedGroups.push_back(place->PositionGroup);
                    engine::Log::Error("FindGamePage: the position group " + place->PositionGroup +
                                       " is not in the catalogue's invalidPositions");
                }
            }
        }
        return out;
    };
    auto placeAtRandom = [&](const std::vector<HidenAnswerItem*>& accepting, const std::string& name) {
        HidenAnswerItem* place = ListExtendedMethods::GetRandomItem(accepting);
        PlaceObject(*place, name);
        used.emplace_back(place);
    };

    const std::size_t wanted = TargetPositions.size();
    if (candidates.size() < wanted) {
        engine::Log::Warning("FindGamePage: only " + std::to_string(candidates.size()) + " objects of " +
                             shape + " can be hidden for " + std::to_string(wanted) + " target slots");
    }
    std::vector<std::string> toFind(
        candidates.begin(),
        candidates.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, candidates.size())));
    // Objects with the fewest possible places go first. If A fits only place 1 and B fits places 1
    // and 2, B could take place 1 and leave A without one; with the counts 1 and 2, A is placed
    // first and B still has place 2.
    std::vector<std::pair<std::size_t, std::string>> byPlaces;
    for (const std::string& name : toFind)
        byPlaces.emplace_back(acceptingFree(places, name, false).size(), name);
    // A stable sort keeps the shuffled order among equal counts.
    std::stable_sort(byPlaces.begin(), byPlaces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [count, name] : byPlaces) {
        const auto accepting = acceptingFree(places, name, true);
        if (accepting.empty()) {
            engine::Log::Warning("FindGamePage: no free hiding place accepts " + name);
            continue;
        }
        placeAtRandom(accepting, name);
    }

    std::vector<std::string> distractors = ShapesTasks->GetAllObjects();
    // candidates still holds the objects of the shape that were not chosen, so none of them turns
    // up as a distractor and no more right pictures are hidden than there are slots. Blacklisted
    // ones were already taken out of candidates and need the second removal.
    RemoveAll(distractors, candidates);
    RemoveAll(distractors, blackList);
    ListExtendedMethods::Shuffle(distractors);
    // Each pass drops one name whether it fits or not, so the loop ends. If the answers alone
    // reach CountAnswers, no distractor is placed.
    while (static_cast<int>(used.size()) < CountAnswers && !distractors.empty()) {
        const std::string name = distractors.front();
        distractors.erase(distractors.begin());
        const auto accepting = acceptingFree(places, name, true);
        if (!accepting.empty()) placeAtRandom(accepting, name);
    }
    if (static_cast<int>(used.size()) < CountAnswers) {
        engine::Log::Warning("FindGamePage: " + std::to_string(used.size()) + " of " +
                             std::to_string(CountAnswers) + " hiding places filled: no more distractors fit");
    }
    return used;
}

std::vector<FindGamePage::Place> FindGamePage::SelectToyObjects(const std::vector<Place>& answers) {
    std::vector<Place> free;
    for (const auto* list : {&PosisibleItems, &PossibleToys}) {
        for (const Place& place : *list) {
            if (place && !Contains(answers, place.Get())) free.push_back(place);
        }
    }
    ListExtendedMethods::Shuffle(free);
    // The comparison is signed so that a negative CountToys cuts the list to nothing: -1 becomes 0
    // and not a huge size_t.
    if (static_cast<int>(free.size()) > CountToys)
        free.resize(static_cast<std::size_t>(std::max(CountToys, 0)));
    return free;
}

// Each name is used for one place, so no toy appears twice. Both ends of the index range belong to
// it: 1 to 3 would give toy-1, toy-2 and toy-3. Where there are more places than names, the rest
// stay hidden.
void FindGamePage::InitToys(const std::vector<Place>& toys) {
    std::vector<std::string> names;
    for (int i = _minToysIndex; i <= _maxToysIndex; ++i) names.push_back(kToyPrefix + std::to_string(i));
    ListExtendedMethods::Shuffle(names);
    if (toys.size() > names.size()) {
        engine::Log::Warning("FindGamePage: " + std::to_string(toys.size()) + " toy places but only " +
                             std::to_string(names.size()) + " toys");
    }
    for (std::size_t i = 0; i < toys.size() && i < names.size(); ++i) {
        HidenAnswerItem* place = toys[i].Get();
        if (!place) continue;
        place->GetSceneObject().SetActive(true);
        place->InitToy(names[i]);
    }
}

void FindGamePage::InitTargetSlots(const std::string& shape) {
    Unload();
    auto* loader = Loader();
    auto outline = loader ? loader->Load<engine::Texture2D>(kOutlinesFolder + shape) : nullptr;
    for (const auto& slot : TargetPositions) {
        if (auto* texture = slot.Get()) texture->SetMainTexture(outline);
    }
}

// Runs both when the page is disabled and before new outlines are set; a slot is cleared once its
// picture is handed back, so a repeated call skips it.
void FindGamePage::Unload() {
    auto* loader = Loader();
    for (const auto& slot : TargetPositions) {
        engine::UITexture* texture = slot.Get();
        if (!texture || !texture->MainTexture()) continue;
        if (loader) loader->Unload(texture->MainTexture());
        texture->SetMainTexture(nullptr);
    }
}

// The shape's name doubles as a sound name here and as the outline's file name in InitTargetSlots.
std::vector<std::string> FindGamePage::TaskSoundLine() const {
    return {SoundName::FindIntro, CurrentShape};
}

void FindGamePage::OnNavigatedToCompleted() {
    ShapesGamesPageBase::OnNavigatedToCompleted();
    if (!_findTasksManager || !MediaPlayer) return;
    const std::vector<std::string> line = TaskSoundLine();
    MediaPlayer->PlaySoundsLine(line);
    LockAndUnlockRepeatButton(line);
    RestartHintTimer(FirstHintDelay(MediaPlayer->GetSoundLineDuration(line)));
}

void FindGamePage::DestroyVoiceEndTimer() {
    if (DispatcherTimer* timer = _voiceEndDispatcherTimer.Get()) {
        timer->Stop();
        engine::Destroy(timer);
    }
    _voiceEndDispatcherTimer = {};
}

// Blocks the repeat button for as long as the line is being spoken and leaves the unlocking to a
// timer. The earlier timer has to go first, or its tick would unlock the button in the middle of
// the new line.
void FindGamePage::LockAndUnlockRepeatButton(const std::vector<std::string>& soundNames) {
    if (_findTasksManager) _findTasksManager->SetRepeatAssignmentInteractable(false);
    DestroyVoiceEndTimer();
    std::chrono::milliseconds interval{0};
    if (MediaPlayer) {
        for (const std::string& name : soundNames) interval += MediaPlayer->GetSoundDuration(name);
    }
    // Half a second is added per pause between sounds: 1200 ms and 800 ms give 2000 + 500 = 2500
    // ms. The guard keeps size() - 1 from wrapping round on an empty list.
    if (soundNames.size() > 1) interval += kRepeatLockGap * static_cast<long>(soundNames.size() - 1);
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = interval;
    timer.IsLooped = false;
    timer.DestroyOnDisable = true;
    engine::Handle<FindGamePage> self(this);
    timer.Tick
        .Subscribe([self](DispatcherTimer&) {
            if (!self) return;
            if (self->_findTasksManager) self->_findTasksManager->SetRepeatAssignmentInteractable(true);
            self->_isRepeatingTask = false;
        })
        .Forever();
    _voiceEndDispatcherTimer = engine::Handle<DispatcherTimer>(timer);
    timer.Begin();
}

// The flag is set here and not for the intro in OnNavigatedToCompleted, so BreakRepeatingTask cuts
// a repeat short but leaves the intro alone.
void FindGamePage::RepeatTask() {
    _isRepeatingTask = true;
    const std::vector<std::string> line = TaskSoundLine();
    if (MediaPlayer) MediaPlayer->PlaySoundsLine(line);
    LockAndUnlockRepeatButton(line);
}

void FindGamePage::BreakRepeatingTask() {
    if (!_isRepeatingTask) return;
    if (MediaPlayer) MediaPlayer->StopAllSounds();
    DestroyVoiceEndTimer();
    if (_findTasksManager) _findTasksManager->SetRepeatAssignmentInteractable(true);
    _isRepeatingTask = false;
}

// Asks the catalogue each time. Without a catalogue, or if it does not know the shape, the answer
// is false and a tap counts as wrong.
bool FindGamePage::IsOfCurrentShape(const std::string& objectName) const {
    if (!ShapesTasks) return false;
    try {
        return Contains(ShapesTasks->GetObjectsLikeShape(CurrentShape), objectName);
    } catch (const std::out_of_range&) {
        return false;
    }
}

void FindGamePage::CheckAnswer(HidenAnswerItem& place) {
    if (_isGameFinished) return;
    RestartHintTimer();
    // While a visible place is still moving, presses are dropped. There is one set of sparkles and
    // one current slot, so flights must not overlap.
    for (const Place& p : PosisibleItems) {
        if (p && p->GetSceneObject().ActiveInHierarchy() && p->IsAnimationRun) return;
    }
    BreakRepeatingTask();
    if (IsOfCurrentShape(place.ObjectName)) {
        CorrectAnswer(place);
    } else {
        IncorrectAnswer(place);
    }
}

// Sends the picture to the current slot. What follows the landing is packed into completion, which
// AnimateTo receives; the index already moves on when the flight starts.
void FindGamePage::CorrectAnswer(HidenAnswerItem& place) {
    engine::Log::Info("CorrectAnswer");
    const int slots = static_cast<int>(TargetPositions.size());
    engine::UITexture* slot =
        CurrentTargetPositionIndex < slots
            ? TargetPositions[static_cast<std::size_t>(CurrentTargetPositionIndex)].Get()
            : nullptr;
    if (!slot) {
        engine::Log::Error("FindGamePage: no target slot " + std::to_string(CurrentTargetPositionIndex));
        return;
    }
    if (MediaPlayer) {
        MediaPlayer->SetVolume(SoundName::ItemInsertion, 0.5f);
        MediaPlayer->PlaySound(SoundName::ItemInsertion, false);
    }

    engine::Handle<FindGamePage> self(this);
    std::function<void()> completion;
    // With 5 slots the index 4 is the last. The flag is set at take-off, so CheckAnswer ignores
    // presses during the final flight too.
    if (CurrentTargetPositionIndex >= slots - 1) {
        _isGameFinished = true;
        if (_findTasksManager) _findTasksManager->SetRepeatAssignmentInteractable(false);
        completion = [self] {
            if (!self || !self->MediaPlayer) return;
            self->MediaPlayer->StopAllSounds();
            self->MediaPlayer->PlaySound(SoundName::FindFinish);
            self->ShowScoreScreen(self->MediaPlayer->GetSoundDuration(SoundName::FindFinish));
            self->DisableParticlesEmission();
        };
    } else {
        completion = [self] {
            if (!self) return;
            self->DisableParticlesEmission();
            if (!self->MediaPlayer) return;
            self->MediaPlayer->StopAllSounds();
            self->MediaPlayer->PlaySound(self->MediaPlayer->GetCorrectSoundFileName());
        };
    }
    // Attached before the flight starts so that the sparkles move with the picture.
    if (auto* view = place.View.Get()) AttachParticleSystem(*view);
    place.AnimateTo(slot->GetTransform().Position(), std::move(completion));
    ++CurrentTargetPositionIndex;
}

// The picture always reacts, but the spoken correction waits until the last one is over. A line of
// 2500 ms started at 10.0 s sets the limit to 12.5, so a tap at 12.0 is only animated.
void FindGamePage::IncorrectAnswer(HidenAnswerItem& place) {
    engine::Log::Info("IncorrectAnswer");
    place.AnimateIncorrectAnswer();
    const float now = engine::Time::time();
    if (now < _nextIncorrectTapTime || !MediaPlayer) return;
    const std::vector<std::string> line{SoundName::ClickShape, MediaPlayer->GetIncorrectSoundFileName()};
    MediaPlayer->PlaySoundsLine(line);
    _nextIncorrectTapTime =
        now + static_cast<float>(MediaPlayer->GetSoundLineDuration(line).count()) / 1000.0f;
}

void FindGamePage::AttachParticleSystem(engine::UIWidget& widget) {
    engine::ParticleSystem* particles = _particleSystem.Get();
    if (!particles) return;
    engine::Transform& transform = particles->GetTransform();
    transform.SetParent(&widget.GetTransform(), false);
    transform.SetLocalPosition(kSparklesOffset);
    transform.SetLocalScale(kSparklesScale);
    if (auto* layer = ParitcleSystemLayer.Get())
        layer->WidgetInFront = engine::Handle<engine::UIWidget>(widget);
    // After DisableParticlesEmission the system may still be playing; then turning emission on
    // again is enough.
    if (!particles->IsPlaying()) particles->Play();
    particles->EmissionEnabled = true;
}

void FindGamePage::DisableParticlesEmission() {
    if (auto* particles = _particleSystem.Get()) particles->EmissionEnabled = false;
}

void FindGamePage::ShowHint() {
    std::vector<HidenAnswerItem*> visible;
    for (const Place& place : PosisibleItems) {
        if (place && place->GetSceneObject().ActiveInHierarchy() && !place->IsSnapped &&
            IsOfCurrentShape(place->ObjectName)) {
            visible.push_back(place.Get());
        }
    }
    auto* hint = TapHandHint.Get();
    if (visible.empty() || !hint) return;
    const engine::Vector3 p = ListExtendedMethods::GetRandomItem(visible)->GetTransform().Position();
    // For a picture at (500, -200) the hand starts at (450, -180) and moves from there to the
    // picture.
    hint->Init({kHintStart * p.x, kHintStart * p.y}, {p.x, p.y}, kHintMoveSeconds, false);
    hint->Play();
}

void FindGamePage::StopHint() {
    if (auto* hint = TapHandHint.Get()) hint->Stop();
}

void FindGamePage::OnNavigatedFrom() {
    for (const Place& place : PosisibleItems) {
        if (place && place->IsAnimationRun) place->StopAnimation();
    }
    if (auto* particles = _particleSystem.Get()) particles->Stop();
    ShapesGamesPageBase::OnNavigatedFrom();
}

const engine::FieldTable& FindGamePage::Fields() const {
    // Built on the first call and shared by all pages of this class. The two private flags are
    // listed by name without their underscore.
    static const auto table =
        engine::FieldTable::Of<FindGamePage>(&ShapesGamesPageBase::Fields())
            .Add("CountAnswers", &FindGamePage::CountAnswers)
            .Add("CountToys", &FindGamePage::CountToys)
            .Add("CurrentTargetPositionIndex", &FindGamePage::CurrentTargetPositionIndex)
            .Add("CurrentShape", &FindGamePage::CurrentShape)
            .Add("PosisibleItems", &FindGamePage::PosisibleItems)
            .Add("PossibleToys", &FindGamePage::PossibleToys)
            .Add("TargetPositions", &FindGamePage::TargetPositions)
            .Add("IsGameFinished", &FindGamePage::_isGameFinished)
            .Add("IsRepeatingTask", &FindGamePage::_isRepeatingTask);
    return table;
}

}  // namespace game
