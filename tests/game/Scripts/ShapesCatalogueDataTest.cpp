// The game's real catalogue, read from the asset sources, against what the activities ask of it with
// the scene values they are built with (assets/data/ActivityValues.json) and the hiding places of the
// find picture (assets/data/FindPlaces.json). Every check holds for every shuffle the activities make.

#include "game/Scripts/ShapesTasks.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/Scripts/AssetSources.h"

namespace game {
namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

struct FindPlace {
    std::string PositionGroup;
};

class ShapesCatalogueData : public ::testing::Test {
protected:
    ShapesCatalogueData()
        : tasks(test::ReadAssetText("data/Shapes.json")),
          values(Json::parse(test::ReadAssetText("data/ActivityValues.json"))),
          findScene(Json::parse(test::ReadAssetText("data/FindPlaces.json"))) {}

    std::vector<FindPlace> Places(const char* member) const {
        std::vector<FindPlace> places;
        for (const Json& place : findScene.at(member)) places.push_back({place.at("group").get<std::string>()});
        return places;
    }

    static std::set<std::string> Distinct(const Names& names) { return {names.begin(), names.end()}; }

    static bool Contains(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    ShapesTasks tasks;
    Json values;
    Json findScene;
};

TEST_F(ShapesCatalogueData, NamesAreUsableAsPictureAndSoundFileNames) {
    Names all = tasks.GetAllShapes();
    for (const std::string& object : tasks.GetAllObjects()) all.push_back(object);
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("/\\ \t.:*?\"<>|"), std::string::npos) << "not a plain file name";
    }
    // A shape name that is also an object name would make one voice clip and one picture serve two words.
    for (const std::string& shape : tasks.GetAllShapes()) {
        SCOPED_TRACE(shape);
        EXPECT_FALSE(Contains(tasks.GetAllObjects(), shape));
    }
}

TEST_F(ShapesCatalogueData, SideListsNameObjectsOfTheCatalogue) {
    const std::set<std::string> objects = Distinct(tasks.GetAllObjects());
    for (const std::string& name : tasks.GetBlackList()) {
        SCOPED_TRACE("blackList: " + name);
        EXPECT_TRUE(objects.contains(name));
    }
    for (const std::string& name : tasks.GetThinObjects()) {
        SCOPED_TRACE("thinObjects: " + name);
        EXPECT_TRUE(objects.contains(name));
    }
    for (const std::string& shape : tasks.GetAllShapes()) {
        SCOPED_TRACE(shape);
        const Names list = tasks.GetObjectsLikeShape(shape);
        EXPECT_EQ(Distinct(list).size(), list.size()) << "an object is listed twice under one shape";
    }
}

TEST_F(ShapesCatalogueData, ForbiddenItemsOfEveryGroupAreCatalogueObjects) {
    const std::set<std::string> objects = Distinct(tasks.GetAllObjects());
    const Json catalogue = Json::parse(test::ReadAssetText("data/Shapes.json"));
    for (const auto& [group, forbidden] : catalogue.at("invalidPositions").items())
        for (const Json& item : forbidden) {
            SCOPED_TRACE(group + ": " + item.get<std::string>());
            EXPECT_TRUE(objects.contains(item.get<std::string>()));
        }
}

TEST_F(ShapesCatalogueData, EveryHidingPlaceOfTheFindSceneHasItsGroupInTheCatalogue) {
    for (const char* member : {"itemPlaces", "toyPlaces"})
        for (const FindPlace& place : Places(member)) {
            SCOPED_TRACE(std::string(member) + ": " + place.PositionGroup);
            EXPECT_NO_THROW((void)tasks.IsAllowedAt(place.PositionGroup, "ball"));
        }
}

TEST_F(ShapesCatalogueData, LearnVisitBringsAtLeastTwoShapes) {
    // The second shape's arrival unlocks the robot's lever.
    const int eachShapeCount = values.at("learn").at("EachShapeCount").get<int>();
    EXPECT_GE(eachShapeCount * static_cast<int>(tasks.GetAllShapes().size()), 2);
}

TEST_F(ShapesCatalogueData, IdentifyVisitFindsADifferentObjectForEveryWagon) {
    const int wagons = values.at("identify").at("CountWagons").get<int>();
    ASSERT_GE(wagons, 1);
    const Names shapes = tasks.GetAllShapes();
    // Consecutive wagons never share a shape, so a second wagon needs a second shape.
    if (wagons > 1) {
        ASSERT_GE(shapes.size(), 2u);
    }

    // A shape comes back at most every other wagon. Its objects must outlast its own visits plus the
    // wagons of other shapes that may take an object it shares with them.
    const int mostVisitsOfOneShape = (wagons + 1) / 2;
    const int otherWagons = wagons - mostVisitsOfOneShape;
    for (const std::string& shape : shapes) {
        SCOPED_TRACE(shape);
        const std::set<std::string> own = Distinct(tasks.GetObjectsLikeShape(shape));
        int shared = 0;
        for (const std::string& object : own)
            for (const std::string& other : shapes)
                if (other != shape && Contains(tasks.GetObjectsLikeShape(other), object)) {
                    ++shared;
                    break;
                }
        EXPECT_GE(static_cast<int>(own.size()), mostVisitsOfOneShape + std::min(shared, otherWagons));
    }
}

TEST_F(ShapesCatalogueData, FindTaskPlacesItsObjectsAndDistractorsWhateverTheShuffle) {
    const Json& find = values.at("find");
    const int slots = find.at("TargetSlots").get<int>();
    const int countAnswers = find.at("CountAnswers").get<int>();
    const int countToys = find.at("CountToys").get<int>();
    const std::vector<FindPlace> itemPlaces = Places("itemPlaces");
    const std::vector<FindPlace> toyPlaces = Places("toyPlaces");

    ASSERT_EQ(static_cast<int>(findScene.at("targetSlots").size()), slots) << "the picture's slots and the scene value differ";
    ASSERT_GE(slots, 1);
    ASSERT_LE(slots, countAnswers);
    EXPECT_GE(static_cast<int>(itemPlaces.size()), countAnswers);
    EXPECT_GE(static_cast<int>(itemPlaces.size() + toyPlaces.size()) - countAnswers, countToys) << "no room for the toys";
    EXPECT_LE(countToys, static_cast<int>(find.at("ToyNames").size())) << "a toy would be needed twice";

    const Names blackList = tasks.GetBlackList();
    auto accepting = [&](const std::string& object) {
        return static_cast<int>(tasks.GetPossiblePossitions(itemPlaces, object).size());
    };

    for (const std::string& shape : tasks.GetAllShapes()) {
        SCOPED_TRACE(shape);
        std::set<std::string> candidates;
        for (const std::string& object : tasks.GetObjectsLikeShape(shape))
            if (!Contains(blackList, object)) candidates.insert(object);
        ASSERT_GE(static_cast<int>(candidates.size()), slots) << "not enough objects to find";

        // The objects to find are placed with the fewest accepting places first; the k-th of them
        // finds a free place whenever it is accepted by at least k places. The worst draw is the
        // candidates with the fewest accepting places.
        std::vector<int> acceptance;
        for (const std::string& object : candidates) acceptance.push_back(accepting(object));
        std::sort(acceptance.begin(), acceptance.end());
        for (int k = 1; k <= slots; ++k) EXPECT_GE(acceptance[k - 1], k) << "object to find number " << k;

        // A distractor accepted by at least CountAnswers places always finds a free one; there must be
        // enough of those to fill every place the objects to find leave.
        std::set<std::string> alwaysPlaceable;
        for (const std::string& object : tasks.GetAllObjects())
            if (!candidates.contains(object) && !Contains(blackList, object) && accepting(object) >= countAnswers)
                alwaysPlaceable.insert(object);
        EXPECT_GE(static_cast<int>(alwaysPlaceable.size()), countAnswers - slots) << "not enough distractors";
    }
}

TEST_F(ShapesCatalogueData, MemoryGridsHaveAPairOfDifferentShapesForEveryTwoCards) {
    const std::size_t shapes = tasks.GetAllShapes().size();
    const Json& grids = values.at("memory").at("GameTasks");
    ASSERT_FALSE(grids.empty());
    for (const Json& grid : grids) {
        const int cards = grid.at("Width").get<int>() * grid.at("Height").get<int>();
        SCOPED_TRACE(grid.dump());
        EXPECT_GT(cards, 0);
        EXPECT_EQ(cards % 2, 0) << "odd number of cards";
        EXPECT_LE(static_cast<std::size_t>(cards / 2), shapes) << "more pairs than shapes";
    }
}

}  // namespace
}  // namespace game
