#pragma once
// The game's sound names. Each is a path below the media player's sound folder "Sounds/", without
// extension, except BackroundMusicFullFileName, which is a full resource path.
//
// Composed names: LearningObjectPrefix and RobotLearningObjectPrefix are followed by a number from 1
// to 4 (four alternative clips); RobotVoiceOvers is followed by a shape or object name. A bare shape
// or object name is a sound name of its own (that word spoken by the narrator).

#include <span>
#include <string_view>

namespace game {

class SoundName {
  public:
    // rewards room, touching a gift
    static constexpr const char* GiftTouch = "SoundEffects/Rewards/gift_touch";
    // rewards room, on arrival
    static constexpr const char* RewardsDone = "rewards_done";
    // memory activity, end
    static constexpr const char* MemoryFinish = "memory_finish";
    // memory activity with shapes, intro
    static constexpr const char* MemoryIntro = "memory_intro";
    // memory activity with letters, intro
    static constexpr const char* MemoryLetterIntro = "memoryLetter_intro";
    // folder of the robot's voice; followed by a shape or object name
    static constexpr const char* RobotVoiceOvers = "RobotVoiceOver/";
    // learn activity, the robot says "object"
    static constexpr const char* RobotObject = "RobotVoiceOver/object";
    // the robot names an object; followed by 1 to 4
    static constexpr const char* RobotLearningObjectPrefix = "RobotVoiceOver/learning_object_";
    // learn activity, object turns into a shape
    static constexpr const char* Transformation = "SoundEffects/Learn/transformation";
    // learn activity, upper conveyor runs
    static constexpr const char* TopConveyor = "SoundEffects/Learn/top_conveyor";
    // learn activity, lower conveyor runs
    static constexpr const char* BottomConveyor = "SoundEffects/Learn/bottom_conveyor";
    // learn activity, intro
    static constexpr const char* LearningIntro = "RobotVoiceOver/learning_intro";
    // identify activity, end
    static constexpr const char* TrainFinish = "train_finish";
    // identify activity, right answer
    static constexpr const char* CorrectAnswerClick = "SoundEffects/Identify/correct_answer_click";
    // find activity, intro and repeated task
    static constexpr const char* FindIntro = "find_intro";
    // find activity, item put in place
    static constexpr const char* ItemInsertion = "SoundEffects/FindActivity/item_insertion";
    // find activity, end
    static constexpr const char* FindFinish = "find_finish";
    // identify and find activities, wrong answer
    static constexpr const char* ClickShape = "SoundEffects/Identify/click_shape";
    // identify activity, intro
    static constexpr const char* TrainIntro = "train_intro";
    // sort activity, item falls back
    static constexpr const char* ItemDropOntoTheGround =
        "SoundEffects/SortActivity/item_drop_onto_the_ground";
    // sort activity, the wheel turns
    static constexpr const char* Carousel = "carousel";
    // learn: shape dropped on the conveyor; rewards: toy placed
    static constexpr const char* ShapePlacedOnConveyor = "SoundEffects/Learn/shape_placed_on_conveyor";
    // folder of the toys' own sounds
    static constexpr const char* ToySoundEffectFolder = "SoundEffects/Toys";
    // rewards room, gift box comes into view
    static constexpr const char* GiftAppear = "SoundEffects/Rewards/gift_appear";
    // memory activity, card turns
    static constexpr const char* CardTurn = "SoundEffects/Memory/card_turn";
    // memory activity, pair removed
    static constexpr const char* CardsDisappear = "SoundEffects/Memory/cards_disappear";
    // learn activity, lever pulled
    static constexpr const char* RobotLever = "SoundEffects/Learn/robot_lever";
    // names an object; followed by 1 to 4
    static constexpr const char* LearningObjectPrefix = "learning_object_";
    // identify activity, train runs
    static constexpr const char* TrainMoving = "trainMoving";
    // background music; a full resource path, not below "Sounds/"
    static constexpr const char* BackroundMusicFullFileName = "Sounds/BackgroundMusic";
    // the word "object" (identify and sort activities)
    static constexpr const char* Object = "object";
    // the word "shape" (identify activity)
    static constexpr const char* Shape = "shape";

    struct Entry {
        std::string_view Name;   // the constant's name
        std::string_view Value;  // the sound name
    };
    // Every constant above, in declaration order.
    static std::span<const Entry> All();

    SoundName() = delete;
};

}  // namespace game
