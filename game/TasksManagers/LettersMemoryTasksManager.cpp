#include "game/TasksManagers/LettersMemoryTasksManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/Pages/MemoryGame/Card.h"
#include "game/Scripts/SoundName.h"

namespace game {

MemoryGameTask LettersMemoryTasksManager::GetTask(int) const {
    return MemoryGameTask{Width, Height};
}

std::vector<std::string> LettersMemoryTasksManager::GetAnswers(int answersCount) {
    const auto count = std::min(Letters.size(), static_cast<std::size_t>(std::max(answersCount, 0)));
    return {Letters.begin(), Letters.begin() + static_cast<std::ptrdiff_t>(count)};
}

void LettersMemoryTasksManager::InitCards(Card& card1, Card& card2, const std::string& letter,
                                          bool animateOnInit) {
    card1.Init(LowercasePath(letter), letter, animateOnInit);
    card2.Init(UppercasePath(letter), letter, animateOnInit);
}

void LettersMemoryTasksManager::AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) {
    if (showScoreScreen) showScoreScreen(std::chrono::milliseconds(0));
}

std::string LettersMemoryTasksManager::GetIntroSoundName() const {
    return SoundName::MemoryLetterIntro;
}

void LettersMemoryTasksManager::OnGameFinish() {
    CompleteExercise();
}

void LettersMemoryTasksManager::SetNavigationButtons(
    const std::vector<engine::SceneObject*>& navigationButtons, engine::Scene* scene,
    QuillfernLib::Layout::Position homeButtonPosition) {
    for (engine::SceneObject* button : navigationButtons) {
        if (button) button->SetActive(false);
    }
    InitHomeButton(scene, homeButtonPosition);
}

void LettersMemoryTasksManager::SetRepeatAssignmentButton(engine::SceneObject*,
                                                          RepeatAssignmentAction repeatAction,
                                                          engine::Scene* scene,
                                                          QuillfernLib::Layout::Position position) {
    InitRepeatAssignmentButton(repeatAction, scene, position);
}

}  // namespace game
