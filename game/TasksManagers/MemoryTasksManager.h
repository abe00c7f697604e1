#pragma once
// The memory activity's task manager in this game: the grids of a visit (GameTasks), the pairs of
// each grid (a shape and an everyday object of that shape) and the finishing voice.
//
// Each shape walks through its objects in one shuffled order, made once per run of the application
// by the first InitGame and continued over every grid and visit, starting over after the last one.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/TasksManagers/MemoryGameTask.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game {

class Card;
class ShapesTasks;

class MemoryTasksManager : public ShapesGameTasksManager {
  public:
    // Gets the finishing sound's duration; the page's ShowScoreScreen.
    using ShowScoreScreenCallback = std::function<void(std::chrono::milliseconds)>;

    // The grids of one visit, in order.
    std::vector<MemoryGameTask> GameTasks;

    virtual int GetTasksCount() const;
    // Throws std::out_of_range for an index outside GameTasks.
    virtual MemoryGameTask GetTask(int index) const;
    // The pair keys of one grid: answersCount different shapes in random order, or every shape when
    // the catalogue has fewer.
    virtual std::vector<std::string> GetAnswers(int answersCount);
    // card1 shows the shape (its "_thin" picture for a thin object), card2 the shape's next object.
    virtual void InitCards(Card& card1, Card& card2, const std::string& answer, bool animateOnInit);
    // Takes the catalogue from the running application and, the first time only, shuffles every
    // shape's objects.
    virtual void InitGame();
    // Plays "memory_finish" alone and hands its duration to `showScoreScreen`.
    virtual void AllTasksSolved(const ShowScoreScreenCallback& showScoreScreen);
    virtual std::string GetIntroSoundName() const;

    // The shuffled objects of each shape, and the index of the one used last (-1 before the first).
    const std::map<std::string, std::vector<std::string>>& Items() const { return _items; }
    const std::map<std::string, int>& ItemsIndex() const { return _itemsIndex; }

  protected:
    // The catalogue given by the last InitGame (or the running application's when there was none).
    const ShapesTasks* Catalogue();

  private:
    std::string GetNextItemLikeShape(const std::string& shape);
    std::string GetShapeView(const std::string& objectName, const std::string& shape);

    std::map<std::string, std::vector<std::string>> _items;
    std::map<std::string, int> _itemsIndex;
    const ShapesTasks* _shapesTasks = nullptr;
};

}  // namespace game
