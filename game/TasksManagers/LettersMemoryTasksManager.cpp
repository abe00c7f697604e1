/*
 * Gives the two cards of a pair different pictures but the same letter as their second argument,
 * which is what they have in common, and supplies the letters' own intro sound.
 */
#include "game/TasksManagers/LettersMemoryTasksManager.h"

#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Scripts/SoundName.h"

namespace game {

void LettersMemoryTasksManager::InitCards(Card& card1, Card& card2, const std::string& letter,
                                          bool animateOnInit) {
    card1.Init(LowercasePath(letter), letter, animateOnInit);
    card2.Init(UppercasePath(letter), letter, animateOnInit);
}

std::string LettersMemoryTasksManager::GetIntroSoundName() const {
    return SoundName::MemoryLetterIntro;
}

}  // namespace game
