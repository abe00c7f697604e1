// The real catalogue "Shapes" against the needs of the activities, with the scene values that the
// activities are made for (assets/data/ActivityValues.json) and the find picture's hiding places
// (assets/data/FindPlaces.json).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetSources.h"

namespace assets_tests {
namespace {

using nlohmann::json;

json LoadData(const std::string& name) {
    return json::parse(ReadFile(AssetsDir() / "data" / name), nullptr, false);
}

class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        shapes = LoadData("Shapes.json");
        values = LoadData("ActivityValues.json");
        places = LoadData("FindPlaces.json");
        ASSERT_FALSE(shapes.is_discarded()) << "Shapes.json is not JSON";
        ASSERT_FALSE(values.is_discarded()) << "ActivityValues.json is not JSON";
        ASSERT_FALSE(places.is_discarded()) << "FindPlaces.json is not JSON";
        for (const auto& [shape, objects] : shapes["shapes"].items()) {
            shapeNames.push_back(shape);
            for (const auto& o : objects) allObjects.insert(o.get<std::string>());
        }
        for (const auto& o : shapes["blackList"]) blackList.insert(o.get<std::string>());
    }

    std::vector<std::string> ObjectsOf(const std::string& shape) const {
        return shapes["shapes"][shape].get<std::vector<std::string>>();
    }

    // The item places of the find picture that accept an object (its group does not forbid it).
    int AcceptingPlaces(const std::string& object) const {
        int n = 0;
        for (const auto& p : places["itemPlaces"]) {
            const auto forbidden = shapes["invalidPositions"][p["group"].get<std::string>()];
            if (std::find(forbidden.begin(), forbidden.end(), object) == forbidden.end()) ++n;
        }
        return n;
    }

    json shapes, values, places;
    std::vector<std::string> shapeNames;
    std::set<std::string> allObjects;
    std::set<std::string> blackList;
};

TEST_F(Catalogue, HasExactlyTheFourMembersWithTheirTypes) {
    ASSERT_TRUE(shapes.is_object());
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_TRUE(shapes["shapes"].is_object());
    EXPECT_TRUE(shapes["blackList"].is_array());
    EXPECT_TRUE(shapes["invalidPositions"].is_object());
    EXPECT_TRUE(shapes["thinObjects"].is_array());
    for (const auto& [shape, objects] : shapes["shapes"].items()) {
        SCOPED_TRACE(shape);
        ASSERT_TRUE(objects.is_array());
        for (const auto& o : objects) EXPECT_TRUE(o.is_string());
    }
    for (const auto& [group, objects] : shapes["invalidPositions"].items()) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(objects.is_array());
    }
}

TEST_F(Catalogue, EveryNamedObjectIsAnObjectOfSomeShape) {
    std::vector<std::pair<std::string, json>> lists = {{"blackList", shapes["blackList"]},
                                                       {"thinObjects", shapes["thinObjects"]}};
    for (const auto& [group, objects] : shapes["invalidPositions"].items())
        lists.emplace_back(group, objects);
    for (const auto& [list, objects] : lists) {
        for (const auto& o : objects) {
            SCOPED_TRACE(list + ": " + o.get<std::string>());
            EXPECT_TRUE(allObjects.count(o.get<std::string>()));
        }
    }
}

TEST_F(Catalogue, ShapesAreAboutEightWithSixDifferentObjectsOrMore) {
    EXPECT_GE(shapeNames.size(), 6u);
    EXPECT_LE(shapeNames.size(), 10u);
    std::set<std::string> seen;
    for (const auto& shape : shapeNames) {
        SCOPED_TRACE(shape);
        const auto objects = ObjectsOf(shape);
        const std::set<std::string> distinct(objects.begin(), objects.end());
        EXPECT_EQ(distinct.size(), objects.size()) << "an object is listed twice under one shape";
        EXPECT_GE(distinct.size(), 6u);
        for (const auto& o : objects) {
            EXPECT_FALSE(seen.count(o)) << o << " is listed under two shapes";
            seen.insert(o);
        }
    }
}

// A train visit never gives two neighbouring wagons one shape, so one shape carries at most every other
// wagon, and no object comes twice in a visit.
TEST_F(Catalogue, EveryShapeFillsItsShareOfATrainVisit) {
    const int wagons = values["identify"]["CountWagons"].get<int>();
    ASSERT_GE(wagons, 1);
    const int mostOfOneShape = (wagons + 1) / 2;
    for (const auto& shape : shapeNames) {
        SCOPED_TRACE(shape);
        EXPECT_GE(static_cast<int>(ObjectsOf(shape).size()), mostOfOneShape);
    }
    EXPECT_GE(shapeNames.size(), 2u) << "consecutive wagons need another shape to choose";
}

TEST_F(Catalogue, LearnAndSortActivitiesHaveEnoughShapes) {
    EXPECT_GE(values["learn"]["EachShapeCount"].get<int>() * static_cast<int>(shapeNames.size()), 2);
    // Four objects of four different shapes stand on the ground of the sort activity.
    EXPECT_GE(shapeNames.size(), 4u);
    EXPECT_GE(values["sort"]["MaxCabinType"].get<int>(), 3);
}

TEST_F(Catalogue, EveryPositionGroupOfTheFindPictureIsListedAndNoOther) {
    std::set<std::string> groups;
    for (const char* list : {"itemPlaces", "toyPlaces"}) {
        for (const auto& p : places[list]) groups.insert(p["group"].get<std::string>());
    }
    std::set<std::string> listed;
    for (const auto& [group, objects] : shapes["invalidPositions"].items()) listed.insert(group);
    EXPECT_EQ(groups, listed);
}

TEST_F(Catalogue, FindPictureHasRoomForTheObjectsDistractorsAndToys) {
    const auto& find = values["find"];
    const int answers = find["CountAnswers"].get<int>();
    const int toys = find["CountToys"].get<int>();
    const int targets = find["TargetSlots"].get<int>();
    EXPECT_EQ(static_cast<int>(places["targetSlots"].size()), targets);
    EXPECT_GE(static_cast<int>(places["itemPlaces"].size()), answers);
    EXPECT_GE(static_cast<int>(places["itemPlaces"].size() + places["toyPlaces"].size()), answers + toys);
    EXPECT_GE(static_cast<int>(find["ToyNames"].size()), toys);
}

// The objects to find are placed fewest-accepting-places first, so each finds a free place when every one
// is accepted by at least as many places as there are objects to find. A distractor is always placed when
// it is accepted by more places than can be taken before it (CountAnswers - 1); enough of those fill the
// picture whatever the shuffles.
TEST_F(Catalogue, EveryShapeCanBeFoundWhateverTheShuffles) {
    const int answers = values["find"]["CountAnswers"].get<int>();
    const int targets = values["find"]["TargetSlots"].get<int>();
    for (const auto& shape : shapeNames) {
        SCOPED_TRACE(shape);
        const auto objects = ObjectsOf(shape);
        int candidates = 0;
        for (const auto& o : objects) {
            if (blackList.count(o)) continue;
            ++candidates;
            EXPECT_GE(AcceptingPlaces(o), targets) << o << " has too few places that accept it";
        }
        EXPECT_GE(candidates, targets);
        int sureDistractors = 0;
        for (const auto& o : allObjects) {
            const bool ofShape = std::find(objects.begin(), objects.end(), o) != objects.end();
            if (!ofShape && !blackList.count(o) && AcceptingPlaces(o) > answers - 1) ++sureDistractors;
        }
        EXPECT_GE(sureDistractors, answers - targets);
    }
}

TEST_F(Catalogue, MemoryGridsHoldEvenCardsWithDifferentShapes) {
    const auto& grids = values["memory"]["GameTasks"];
    ASSERT_FALSE(grids.empty());
    for (const auto& g : grids) {
        const int cards = g["Width"].get<int>() * g["Height"].get<int>();
        SCOPED_TRACE(std::to_string(cards) + " cards");
        EXPECT_EQ(cards % 2, 0);
        EXPECT_LE(cards / 2, static_cast<int>(shapeNames.size()));
    }
}

TEST_F(Catalogue, RewardsRoomsHoldEveryToyOfTheToysTable) {
    const auto toys = ReadTable(AssetsDir() / "art" / "toys.tsv");
    int room1 = 0, room2 = 0;
    for (const auto& t : toys) (t.at("room") == "1" ? room1 : room2)++;
    EXPECT_EQ(room1, values["rewards"]["Room1Toys"].get<int>());
    EXPECT_EQ(room2, values["rewards"]["Room2Toys"].get<int>());
    EXPECT_EQ(room1 + room2, 20);
}

}  // namespace
}  // namespace assets_tests
