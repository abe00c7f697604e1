#pragma once
// The letters memory exercise of the all-in-one product: its pairs are a lower-case and an upper-case
// letter ("Art/Letters/Lowercase/x", "Art/Letters/Uppercase/x"), the first letters of Letters.

#include "game/TasksManagers/SingleGridMemoryTasksManager.h"

namespace game {

class LettersMemoryTasksManager : public SingleGridMemoryTasksManager {
  public:
    std::vector<std::string> Letters;

    // card1 shows the lower-case letter, card2 the upper-case one.
    void InitCards(Card& card1, Card& card2, const std::string& letter, bool animateOnInit) override;
    // The letters need no catalogue.
    void InitGame() override {}
    // "memoryLetter_intro".
    std::string GetIntroSoundName() const override;

    static std::string LowercasePath(const std::string& letter) { return "Art/Letters/Lowercase/" + letter; }
    static std::string UppercasePath(const std::string& letter) { return "Art/Letters/Uppercase/" + letter; }

  protected:
    const std::vector<std::string>& PairNames() const override { return Letters; }
};

}  // namespace game
