/*
 * Deals the pairs of the memory activity: InitGame gives each catalogue shape a shuffled object
 * list and a cursor, GetAnswers picks a grid's shapes, and InitCards turns one shape into two
 * cards. InitGame must fill the lists before InitCards runs, because they are read with at(),
 * which throws std::out_of_range for an unknown shape.
 */
#include "game/TasksManagers/MemoryTasksManager.h"

#include <algorithm>
#include <stdexcept>

#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/Scripts/SoundName.h"

namespace game {

using QuillfernLib::StandardClassesExtended::ListExtendedMethods;

namespace {
constexpr const char* kPictureSize = "66";
}

const ShapesTasks* MemoryTasksManager::Catalogue() {
    // A null result is not final: while no application is running, each call looks again.
    if (!_shapesTasks) {
        if (Application* app = Application::Game()) _shapesTasks = app->ShapesTasks.get();
    }
    return _shapesTasks;
}

void MemoryTasksManager::InitGame() {
    if (Application* app = Application::Game()) _shapesTasks = app->ShapesTasks.get();
    // A filled index marks an earlier run, so a repeated call renews only the catalogue pointer
    // and keeps orders and cursors.
    if (!_itemsIndex.empty() || !_shapesTasks) return;
    for (const std::string& shape : _shapesTasks->GetAllShapes()) {
        std::vector<std::string> objects = _shapesTasks->GetObjectsLikeShape(shape);
        ListExtendedMethods::Shuffle(objects);
        _items[shape] = std::move(objects);
        // GetNextItemLikeShape increments before it reads, so -1 makes index 0 the first one used.
        _itemsIndex[shape] = -1;
    }
}

int MemoryTasksManager::GetTasksCount() const {
    return static_cast<int>(GameTasks.size());
}

MemoryGameTask MemoryTasksManager::GetTask(int index) const {
    if (index < 0 || index >= GetTasksCount()) {
        throw std::out_of_range("MemoryTasksManager.GetTask: no task " + std::to_string(index));
    }
    return GameTasks[static_cast<std::size_t>(index)];
}

std::vector<std::string> MemoryTasksManager::GetAnswers(int answersCount) {
    const ShapesTasks* catalogue = Catalogue();
    if (!catalogue) return {};
    std::vector<std::string> shapes = catalogue->GetAllShapes();
    ListExtendedMethods::Shuffle(shapes);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With 8 shapes, 6 keeps 6, 20 keeps 8 and -1 keeps none.
    shapes.resize(std::min(shapes.size(), static_cast<std::size_t>(std::max(answersCount, 0))));
    return shapes;
}

void MemoryTasksManager::InitCards(Card& card1, Card& card2, const std::string& answer, bool animateOnInit) {
    const std::string object = GetNextItemLikeShape(answer);
    // Both cards get the same answer, which ties them together although their pictures differ.
    card1.Init(ShapesTasks::ShapePathByName(kPictureSize, GetShapeView(object, answer)), answer,
               animateOnInit);
    card2.Init(ShapesTasks::ShapePathByName(kPictureSize, object), answer, animateOnInit);
}

std::string MemoryTasksManager::GetNextItemLikeShape(const std::string& shape) {
    const std::vector<std::string>& objects = _items.at(shape);
    const int index = ++_itemsIndex.at(shape);
    // Only the lookup wraps, not the stored cursor: with 6 objects, cursor 6 reads object 0 again.
    return objects.at(static_cast<std::size_t>(index) % objects.size());
}

std::string MemoryTasksManager::GetShapeView(const std::string& objectName, const std::string& shape) {
    const ShapesTasks* catalogue = Catalogue();
    return catalogue && catalogue->IsThinObject(objectName) ? shape + "_thin" : shape;
}

void MemoryTasksManager::AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen) {
    Application* app = Application::Game();
    MediaPlayer* player = app ? app->AppMediaPlayer : nullptr;
    std::chrono::milliseconds duration{0};
    if (player) {
        // Stopping comes first, since afterwards it would cut off the finishing sound too.
        player->StopAllSounds();
        player->PlaySound(SoundName::MemoryFinish);
        duration = player->GetSoundDuration(SoundName::MemoryFinish);
    }
    // Without a player the callback still runs, with a zero duration, so the score screen does not
    // depend on sound.
    if (showScoreScreen) showScoreScreen(duration);
}

std::string MemoryTasksManager::GetIntroSoundName() const {
    return SoundName::MemoryIntro;
}

}  // namespace game
