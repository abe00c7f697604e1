/*
 * Runs a pair-matching card game as a series of tasks. Arrival resets the task index and shows the
 * first grid; each tap goes to CheckAnswer, which opens the card and, when it matches the one
 * already open, lets CorrectAnswer finish the pair. The last pair of a grid advances
 * CurrentTaskIndex and calls ShowTask again, until the index reaches the task count and the score
 * screen follows. Tap checks, the count of unsolved cards and the hint all read the shared Cards
 * list.
 */
#include "game/Pages/MemoryGame/MemoryGamePage.h"

#include <algorithm>
#include <stdexcept>

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/TasksManagers/MemoryTasksManager.h"

namespace game {

using QuillfernLib::StandardClassesExtended::ListExtendedMethods;
using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;

namespace {
constexpr float kHintStart = 0.9f;
constexpr float kHintMoveSeconds = 0.5f;
}  // namespace

MemoryGamePage::MemoryGamePage() {
    HintEverySecs = 3.0f;
}

void MemoryGamePage::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    ShapesGamesPageBase::OnNavigatedTo(arg);
    // A manager of another type leaves this null; ShowTask and the arrival's completion then
    // return early, so no grid is built.
    _memoryTasksManager = std::dynamic_pointer_cast<MemoryTasksManager>(ShapesGameTasksManager);
    if (!_memoryTasksManager) {
        engine::Log::Error("MemoryGamePage: the tasks manager is not a memory tasks manager");
        return;
    }
    if (auto* bar = ProgressBar.Get()) bar->ItemsCount = _memoryTasksManager->GetTasksCount();
    CurrentTaskIndex = 0;
    _memoryTasksManager->InitGame();
    ShowTask(false);
    // The empty bar slides in with the page; the arrival's completion draws it afresh.
    if (auto* bar = ProgressBar.Get()) bar->DrawProgressItems();
}

void MemoryGamePage::OnNavigatedToCompleted() {
    ShapesGamesPageBase::OnNavigatedToCompleted();
    if (!_memoryTasksManager) return;
    std::chrono::milliseconds intro{0};
    if (MediaPlayer) {
        const std::string sound = _memoryTasksManager->GetIntroSoundName();
        MediaPlayer->StopAllSounds();
        MediaPlayer->PlaySound(sound);
        intro = MediaPlayer->GetSoundDuration(sound);
    }
    RestartHintTimer(FirstHintDelay(intro));
    if (auto* bar = ProgressBar.Get()) bar->DrawProgressItems();
}

void MemoryGamePage::ClearCards() {
    Cards.clear();
    engine::Transform* container = CardsContainer.Get();
    if (!container) return;
    engine::SceneObject& containerObject = container->GetSceneObject();
    // The old cards give their pictures back now, not at the end of the frame: the new grid may show
    // the same pictures, and would otherwise lose them.
    for (engine::SceneObject* child : containerObject.Children()) child->SetActive(false);
    SceneObjectExtendetMethods::RemoveAllChild(&containerObject);
}

void MemoryGamePage::ShowTask(bool animateOnInit) {
    if (!_memoryTasksManager) return;
    // With 3 tasks, indexes 0 to 2 build grids and 3 ends the game. The return comes before
    // ClearCards, so the last grid stays in place while the manager finishes.
    if (CurrentTaskIndex >= _memoryTasksManager->GetTasksCount()) {
        engine::Handle<MemoryGamePage> self(this);
        _memoryTasksManager->AllTasksSolved([self](std::chrono::milliseconds duration) {
            if (self) self->ShowScoreScreen(duration);
        });
        return;
    }

    ClearCards();

    const MemoryGameTask task = _memoryTasksManager->GetTask(CurrentTaskIndex);
    const int cardCount = task.Width * task.Height;
    // Cards come in pairs, so the count must be even: 4 x 3 gives 12 cards and 6 answers, while 3
    // x 3 gives 9 and throws. By then the old cards are already gone.
    if (cardCount % 2 != 0) throw std::invalid_argument("Incorrect cardCount = " + std::to_string(cardCount));

    engine::SceneObject* containerObject = CardsContainer ? &CardsContainer->GetSceneObject() : nullptr;
    engine::Handle<MemoryGamePage> self(this);
    for (const std::string& answer : _memoryTasksManager->GetAnswers(cardCount / 2)) {
        Card* card1 = SceneObjectExtendetMethods::AddChildByComponent(containerObject, CardTemplate);
        Card* card2 = SceneObjectExtendetMethods::AddChildByComponent(containerObject, CardTemplate);
        if (!card1 || !card2) {
            engine::Log::Error("MemoryGamePage: the card template has no Card");
            return;
        }
        _memoryTasksManager->InitCards(*card1, *card2, answer, animateOnInit);
        for (Card* card : {card1, card2}) {
            Cards.emplace_back(card);
            if (auto* button = card->ButtonSimple.Get()) {
                engine::Handle<Card> tapped(card);
                button->Click
                    .Subscribe([self, tapped](QuillfernLib::Pages::UIButtonSimpleBase&) {
                        if (self && tapped) self->CheckAnswer(*tapped);
                    })
                    .Forever();
            }
        }
    }

    // The cards were added pair by pair, and the index in this list decides the place on the grid,
    // so without the shuffle equal cards would take consecutive places.
    ListExtendedMethods::Shuffle(Cards);

    const Card* specimen = CardTemplate.Specimen();
    const engine::UISprite* background = specimen ? specimen->Background.Get() : nullptr;
    const engine::Vector2 cell =
        background ? engine::Vector2(float(background->Width()), float(background->Height()))
                   : engine::Vector2(1.0f, 1.0f);
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // The smaller ratio wins so that the grid fits both ways: in a 1000 x 600 area, 4 x 3 cells of
    // 100 x 100 allow 2.5 across and 2 down, so the scale is 2.
    const float scale =
        std::min((ContainerSize.x * screenWidth) / (cell.x * static_cast<float>(task.Width)),
                 (ContainerSize.y * screenHeight) / (cell.y * static_cast<float>(task.Height)));
    // Despite the field's name, GridPosition treats this point as the middle of the grid, not as
    // its corner.
    const engine::Vector2 centre{ContainerLeftTopOffset.x * screenWidth,
                                 ContainerLeftTopOffset.y * screenHeight};

    for (std::size_t i = 0; i < Cards.size(); ++i) {
        Card& card = *Cards[i];
        // Named by grid position, so that the driver and the tests can find each place.
        card.GetSceneObject().SetName("Card" + std::to_string(i));
        card.GetTransform().SetLocalPosition(
            GridPosition(static_cast<int>(i), task.Width, task.Height, cell, scale, centre));
        card.GetTransform().SetLocalScale({scale, scale, 0.0f});
        card.ShowInitAnimation();
    }
}

// Fills the grid column by column: with 4 columns and 3 rows, index 5 lands in column 1, row 2.
// For cells 100 wide at scale 2 around x = 0, the four columns stand at -300, -100, 100 and 300.
// Without rows, each index falls into column 0, row 0 instead of dividing by zero.
engine::Vector3 MemoryGamePage::GridPosition(int index, int columns, int rows, engine::Vector2 cell,
                                             float scale, engine::Vector2 centre) {
    const int column = rows > 0 ? index / rows : 0;
    const int row = rows > 0 ? index % rows : 0;
    const float w = cell.x, h = cell.y;
    const float x =
        (w - w * static_cast<float>(columns)) * 0.5f * scale + centre.x + scale * w * float(column);
    const float y = (h - h * static_cast<float>(rows)) * 0.5f * scale + centre.y + scale * h * float(row);
    return {x, y, 0.0f};
}

void MemoryGamePage::CheckAnswer(Card& card) {
    engine::Log::Info(card.Answer);
    RestartHintTimer();
    // Past this check the tapped card is not among the open ones collected below, so it cannot be
    // matched with itself.
    if (!card.IsClosed) return;
    for (const auto& c : Cards) {
        if (c && c->IsAnimated) return;
    }

    std::vector<Card*> open;
    for (const auto& c : Cards) {
        if (c && !c->IsClosed && !c->IsSolved) open.push_back(c.Get());
    }
    // Two unequal cards stay open until the next accepted tap, which closes them. Clearing the
    // list then makes the tapped card the first of a new pair rather than a match for either.
    if (open.size() > 1) {
        for (Card* c : open) c->StartCloseAnimation();
        open.clear();
    }

    std::function<void()> completion;
    if (open.size() == 1 && open.front()->Answer == card.Answer) {
        engine::Handle<MemoryGamePage> self(this);
        engine::Handle<Card> tapped(card);
        engine::Handle<Card> other(open.front());
        completion = [self, tapped, other] {
            if (self && tapped && other) self->CorrectAnswer(*tapped, *other);
        };
    }
    card.StartOpenAnimation(std::move(completion));
}

void MemoryGamePage::CorrectAnswer(Card& card, Card& otherCard) {
    // Counted before the final animations start, while this pair is still unsolved, so 2 means it
    // is the last pair of the grid.
    const auto unsolved = std::count_if(Cards.begin(), Cards.end(),
                                        [](const engine::Handle<Card>& c) { return c && !c->IsSolved; });
    std::function<void()> completion;
    if (unsolved == 2) {
        engine::Handle<MemoryGamePage> self(this);
        completion = [self] {
            if (!self) return;
            ++self->CurrentTaskIndex;
            self->ShowTask(true);
        };
        // CurrentTaskIndex has not advanced yet, hence the + 1: solving task 0 fills one item.
        if (auto* bar = ProgressBar.Get())
            bar->FillProgress(std::min(CurrentTaskIndex + 1, bar->ItemsCount), true);
    }
    // Just one of the two cards carries the completion; if both did, the index would advance twice
    // and a task would be skipped.
    card.StartFinalAnimation(std::move(completion));
    otherCard.StartFinalAnimation(nullptr);
}

// Points at a random closed card, without looking for the partner of an open one.
void MemoryGamePage::ShowHint() {
    std::vector<Card*> closed;
    for (const auto& c : Cards) {
        if (c && c->IsClosed) closed.push_back(c.Get());
    }
    auto* hint = TapHandHint.Get();
    if (closed.empty() || !hint) return;
    const Card* target = ListExtendedMethods::GetRandomItem(closed);
    const engine::Vector3 p = target->GetTransform().Position();
    // The hand starts a tenth of the way nearer the origin: for a card at (0.5, -0.4) it sets out
    // from (0.45, -0.36).
    hint->Init({kHintStart * p.x, kHintStart * p.y}, {p.x, p.y}, kHintMoveSeconds, false);
    hint->Play();
}

void MemoryGamePage::StopHint() {
    if (auto* hint = TapHandHint.Get()) hint->Stop();
}

const engine::FieldTable& MemoryGamePage::Fields() const {
    static const auto table = engine::FieldTable::Of<MemoryGamePage>(&ShapesGamesPageBase::Fields())
                                  .Add("CurrentTaskIndex", &MemoryGamePage::CurrentTaskIndex)
                                  .Add("ContainerLeftTopOffset", &MemoryGamePage::ContainerLeftTopOffset)
                                  .Add("ContainerSize", &MemoryGamePage::ContainerSize);
    return table;
}

}  // namespace game
