// The game's real catalogue read through the game's own loader. What the activities ask of its
// content (objects per shape, places and distractors of the find picture, pairs of the memory grids)
// is checked on the raw data by the asset tests; here: that the loader accepts it as it is, keeps its
// order, and that its names can serve as picture and sound file names.

#include "game/Scripts/ShapesTasks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/Scripts/AssetSources.h"

namespace game {
namespace {

class ShapesCatalogueData : public ::testing::Test {
  protected:
    ShapesCatalogueData() : text(test::ReadAssetText("data/Shapes.json")) {}

    std::string text;
};

TEST_F(ShapesCatalogueData, TheRealCatalogueLoadsThroughTheResourceReader) {
    std::vector<std::string> asked;
    const ShapesTasks tasks =
        ShapesTasks::FromResource([&](std::string_view name) -> std::optional<std::string> {
            asked.emplace_back(name);
            return text;
        });
    EXPECT_EQ(asked, std::vector<std::string>{"Shapes"});

    // The shapes come in the order in which the file lists them, not sorted.
    const std::vector<std::string> shapes = tasks.GetAllShapes();
    ASSERT_GE(shapes.size(), 2u);
    std::size_t previous = 0;
    for (const std::string& shape : shapes) {
        SCOPED_TRACE(shape);
        const std::size_t at = text.find('"' + shape + '"');
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, previous);
        previous = at;
        EXPECT_FALSE(tasks.GetObjectsLikeShape(shape).empty());
    }
}

TEST_F(ShapesCatalogueData, NamesAreUsableAsPictureAndSoundFileNames) {
    const ShapesTasks tasks(text);
    std::vector<std::string> names = tasks.GetAllShapes();
    const std::vector<std::string> objects = tasks.GetAllObjects();
    names.insert(names.end(), objects.begin(), objects.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(name.find_first_of("/\\ \t.:*?\"<>|"), std::string::npos) << "not a plain file name";
        // The narrow and silhouette pictures are made by adding these endings to shape names.
        EXPECT_FALSE(name.ends_with("_thin") || name.ends_with("_silhouette") || name.ends_with("_small"));
    }
    // A shape that is also an object would have one picture and one voice clip for two meanings.
    for (const std::string& shape : tasks.GetAllShapes()) {
        SCOPED_TRACE(shape);
        for (const std::string& object : objects) EXPECT_NE(object, shape);
    }
}

}  // namespace
}  // namespace game
