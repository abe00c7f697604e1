// The find activity's task managers: the order of shapes over visits, and the all-in-one variant.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/FindTasksManager.h"
#include "game/TasksManagers/VantorraFindTasksManager.h"

namespace {

const char* kCatalogue = R"({"shapes": {"circle": ["ball"], "square": ["dice"], "triangle": ["tent"],
  "star": ["starfish"], "heart": ["heart_box"]}, "blackList": [], "invalidPositions": {}, "thinObjects": []})";

// Moves before it reads, so the first entry is the task after the first move, not whatever Init
// left.
std::vector<std::string> Visits(game::FindTasksManager& manager, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        manager.MoveNextTask();
        out.push_back(manager.GetCurrentTask());
    }
    return out;
}

TEST(FindTasksManager, VisitsGoThroughEveryShapeInOneOrderAndThenRepeatIt) {
    const game::ShapesTasks catalogue(kCatalogue);
    const auto all = catalogue.GetAllShapes();
    std::set<std::vector<std::string>> orders;
    // Five shapes can stand in 120 orders, so eight seeds giving one and the same order would mean
    // there is no shuffle.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        game::FindTasksManager manager;
        manager.Init(catalogue);
        // With five shapes this is 11 visits: two whole rounds and the first visit of a third, so
        // the return to the beginning is seen twice.
        const auto visits = Visits(manager, 2 * static_cast<int>(all.size()) + 1);
        const std::vector<std::string> first(visits.begin(), visits.begin() + static_cast<long>(all.size()));
        // Five visits that make the same set as the five shapes contain each shape exactly once.
        EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
                  std::set<std::string>(all.begin(), all.end()));
        for (std::size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], first[i % all.size()]) << i;
        orders.insert(first);
    }
    // The generator is shared by the process, so the fixed seed is given up before other tests
    // draw from it.
    engine::Random::Unseed();
    EXPECT_GT(orders.size(), 1u) << "the order is shuffled";
}

TEST(FindTasksManager, WithoutShapesThereIsNoTask) {
    game::FindTasksManager manager;
    // Init was not called, so the move must cope with an empty list of shapes.
    manager.MoveNextTask();
    EXPECT_EQ(manager.GetCurrentTask(), "");
}

TEST(VantorraFindTasksManager, EveryVisitAsksForTheHostsShapeAndTheHostKeepsTheButtons) {
    const game::ShapesTasks catalogue(kCatalogue);
    game::VantorraFindTasksManager manager;
    manager.Shape = "star";
    manager.Init(catalogue);
    EXPECT_EQ(Visits(manager, 4), (std::vector<std::string>{"star", "star", "star", "star"}));
    EXPECT_TRUE(manager.AllShapes().empty());

    auto home = engine::SceneObject::CreateDetached("HomeButton");
    // The null entries must be tolerated, and the one real button is switched off.
    manager.SetNavigationButtons({home.get(), nullptr}, nullptr, QuillfernLib::Layout::Position::LeftTop);
    EXPECT_FALSE(home->ActiveSelf());
}

}  // namespace
