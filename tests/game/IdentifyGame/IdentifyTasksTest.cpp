/*
 * Exercises how IdentifyTasks picks the objects for a train's wagons from a ShapesTasks catalogue,
 * and how it names the shape of one object. Each test builds its catalogue from JSON text, asks
 * for a number of objects and checks the list against the rules: no object twice, no shape twice
 * in a row. The tests that depend on chance seed engine::Random before every draw, so a failing
 * seed can be repeated, and call Unseed after their loop because the generator is shared.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Pages/IdentifyGame/IdentifyTasks.h"
#include "game/Scripts/ShapesTasks.h"
#include "tests/game/Scripts/AssetSources.h"

namespace {

using game::IdentifyTasks;
using game::ShapesTasks;

// The shape each object is listed under (catalogues where every object has one shape).
std::map<std::string, std::string> ShapeOfEachObject(const ShapesTasks& tasks) {
    std::map<std::string, std::string> out;
    for (const std::string& shape : tasks.GetAllShapes()) {
        // Assignment overwrites, so an object listed under two shapes would keep the later one,
        // the reverse of FirstShapeOf. Use this map only with catalogues where each object has a
        // single shape.
        for (const std::string& object : tasks.GetObjectsLikeShape(shape)) out[object] = shape;
    }
    return out;
}

struct ChoiceCase {
    const char* name;
    std::string catalogue;
    // The number of objects to ask for. The catalogue must be able to supply them all, since the
    // test requires a list of exactly this length.
    int count;
};

class ObjectChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ObjectChoice, NeverTheSameShapeTwiceInARowNorAnObjectTwiceOverManySeeds) {
    const ChoiceCase& c = GetParam();
    const ShapesTasks tasks(c.catalogue);
    const auto shapeOf = ShapeOfEachObject(tasks);
    std::set<std::string> firstShapes;
    std::set<std::string> objectsSeen;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const auto objects = IdentifyTasks::ChooseObjects(tasks, c.count);
        ASSERT_EQ(objects.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(std::set<std::string>(objects.begin(), objects.end()).size(), objects.size())
            << "an object twice";
        // Compares each object with the one before it, so a list of one object skips the loop.
        for (std::size_t i = 1; i < objects.size(); ++i) {
            EXPECT_NE(shapeOf.at(objects[i]), shapeOf.at(objects[i - 1]))
                << objects[i - 1] << " then " << objects[i];
        }
        firstShapes.insert(shapeOf.at(objects.front()));
        objectsSeen.insert(objects.begin(), objects.end());
    }
    engine::Random::Unseed();
    // Every shape can lead and every object can come.
    EXPECT_EQ(firstShapes.size(), tasks.GetAllShapes().size());
    EXPECT_EQ(objectsSeen.size(), shapeOf.size());
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, ObjectChoice,
    ::testing::Values(
        ChoiceCase{"TheGamesCatalogue", game::test::ReadAssetText("data/Shapes.json"), 8},
        ChoiceCase{
            "OneWagon",
            R"({"shapes": {"a": ["a1"], "b": ["b1"], "c": ["c1"]}, "blackList": [], "invalidPositions": {},
                       "thinObjects": []})",
            1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectChoice, TwoShapesAlternateFromWhicheverLeads) {
    const ShapesTasks tasks(
        R"({"shapes": {"a": ["a1", "a2", "a3"], "b": ["b1", "b2", "b3"]}, "blackList": [], "invalidPositions": {},
            "thinObjects": []})");
    for (unsigned seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        const auto objects = IdentifyTasks::ChooseObjects(tasks, 6);
        ASSERT_EQ(objects.size(), 6u);
        // Objects are named after their shape's letter, so the first character tells the shape.
        // With two shapes the ban on repeats forces a, b, a, b, a, b or the reverse, hence
        // position i matches i - 2. Six wagons also use up all six objects.
        for (std::size_t i = 2; i < objects.size(); ++i) EXPECT_EQ(objects[i][0], objects[i - 2][0]) << seed;
    }
    engine::Random::Unseed();
}

TEST(ObjectChoice, ACatalogueTooSmallForTheWagonsEndsTheListEarlyAndSaysSo) {
    struct Case {
        const char* catalogue;
        int count;
        std::size_t expected;
    };
    const Case cases[] = {
        // One shape: the second wagon would need another shape.
        {R"({"shapes": {"a": ["a1", "a2"]}, "blackList": [], "invalidPositions": {}, "thinObjects": []})", 3,
         1},
        // Both shapes' objects are used up after two wagons.
        {R"({"shapes": {"a": ["a1"], "b": ["b1"]}, "blackList": [], "invalidPositions": {}, "thinObjects": []})",
         3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalogue);
        // A new capture for each case, opened before the choice is made, so the first case's
        // message cannot satisfy the check in the second.
        engine::LogCapture log;
        const ShapesTasks tasks(c.catalogue);
        EXPECT_EQ(IdentifyTasks::ChooseObjects(tasks, c.count).size(), c.expected);
        EXPECT_TRUE(log.Contains("IdentifyTasks.ChooseObjects: the catalogue has too few objects"));
    }
}

TEST(ObjectChoice, AnObjectOfTwoShapesIsNamedByTheFirstInCatalogueOrder) {
    const ShapesTasks tasks(
        R"({"shapes": {"circle": ["ball"], "square": ["dice", "clock"], "oval": ["clock", "egg"]}, "blackList": [],
            "invalidPositions": {}, "thinObjects": []})");
    // The clock is listed under both square and oval; square stands earlier in the catalogue and
    // wins.
    EXPECT_EQ(IdentifyTasks::FirstShapeOf(tasks, "clock"), "square");
    EXPECT_EQ(IdentifyTasks::FirstShapeOf(tasks, "egg"), "oval");
    EXPECT_EQ(IdentifyTasks::FirstShapeOf(tasks, "ball"), "circle");
    EXPECT_EQ(IdentifyTasks::FirstShapeOf(tasks, "kite"), "");
}

}  // namespace
