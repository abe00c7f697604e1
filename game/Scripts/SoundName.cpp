/*
 * Builds a compile-time table that pairs each listed constant's name with its value, and exposes
 * it through All so that code can walk the sound names.
 */
#include "game/Scripts/SoundName.h"

#include <array>

namespace game {

namespace {

// #name turns the identifier into text, so GiftTouch yields {"GiftTouch",
// "SoundEffects/Rewards/gift_touch"} and the two halves cannot drift apart.
#define SOUND_NAME_ENTRY(name) \
    SoundName::Entry {         \
#name, SoundName::name \
    }

// The array's size is deduced from the entries. Nothing links it to the class, so a new constant
// must be added here by hand, at its place in declaration order.
constexpr std::array Entries = {
    SOUND_NAME_ENTRY(GiftTouch),
    SOUND_NAME_ENTRY(RewardsDone),
    SOUND_NAME_ENTRY(MemoryFinish),
    SOUND_NAME_ENTRY(MemoryIntro),
    SOUND_NAME_ENTRY(MemoryLetterIntro),
    SOUND_NAME_ENTRY(RobotVoiceOvers),
    SOUND_NAME_ENTRY(RobotObject),
    SOUND_NAME_ENTRY(RobotLearningObjectPrefix),
    SOUND_NAME_ENTRY(Transformation),
    SOUND_NAME_ENTRY(TopConveyor),
    SOUND_NAME_ENTRY(BottomConveyor),
    SOUND_NAME_ENTRY(LearningIntro),
    SOUND_NAME_ENTRY(TrainFinish),
    SOUND_NAME_ENTRY(CorrectAnswerClick),
    SOUND_NAME_ENTRY(FindIntro),
    SOUND_NAME_ENTRY(ItemInsertion),
    SOUND_NAME_ENTRY(FindFinish),
    SOUND_NAME_ENTRY(ClickShape),
    SOUND_NAME_ENTRY(TrainIntro),
    SOUND_NAME_ENTRY(ItemDropOntoTheGround),
    SOUND_NAME_ENTRY(Carousel),
    SOUND_NAME_ENTRY(ShapePlacedOnConveyor),
    SOUND_NAME_ENTRY(ToySoundEffectFolder),
    SOUND_NAME_ENTRY(GiftAppear),
    SOUND_NAME_ENTRY(CardTurn),
    SOUND_NAME_ENTRY(CardsDisappear),
    SOUND_NAME_ENTRY(RobotLever),
    SOUND_NAME_ENTRY(LearningObjectPrefix),
    SOUND_NAME_ENTRY(TrainMoving),
    SOUND_NAME_ENTRY(BackroundMusicFullFileName),
    SOUND_NAME_ENTRY(Object),
    SOUND_NAME_ENTRY(Shape),
};

#undef SOUND_NAME_ENTRY

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SoundName::Entry> SoundName::All() {
    return Entries;
}

}  // namespace game
