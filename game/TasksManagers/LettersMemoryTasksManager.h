#pragma once
// The letters memory exercise of the all-in-one product: a single grid of Width x Height cards whose
// pairs are a lower-case and an upper-case letter ("Art/Letters/Lowercase/x", "Art/Letters/Uppercase/x"),
// the first letters of Letters in list order; no finishing voice, and the host's own buttons and
// completion report instead of the rewards room.

#include "game/TasksManagers/MemoryTasksManager.h"

namespace game {

class LettersMemoryTasksManager : public MemoryTasksManager {
  public:
    int Height = 0;
    int Width = 0;
    std::vector<std::string> Letters;

    int GetTasksCount() const override { return 1; }
    MemoryGameTask GetTask(int index) const override;
    // The first answersCount of Letters (all of them when there are fewer).
    std::vector<std::string> GetAnswers(int answersCount) override;
    // card1 shows the lower-case letter, card2 the upper-case one.
    void InitCards(Card& card1, Card& card2, const std::string& letter, bool animateOnInit) override;
    // The letters need no catalogue.
    void InitGame() override {}
    // Counts the reward at once: `showScoreScreen` gets a zero duration.
    void AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) override;
    // "memoryLetter_intro".
    std::string GetIntroSoundName() const override;

    void OnGameFinish() override;
    void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                              engine::Scene* scene,
                              QuillfernLib::Layout::Position homeButtonPosition) override;
    void SetRepeatAssignmentButton(engine::SceneObject* existingButton, RepeatAssignmentAction repeatAction,
                                   engine::Scene* scene, QuillfernLib::Layout::Position position) override;

    static std::string LowercasePath(const std::string& letter) { return "Art/Letters/Lowercase/" + letter; }
    static std::string UppercasePath(const std::string& letter) { return "Art/Letters/Uppercase/" + letter; }
};

}  // namespace game
