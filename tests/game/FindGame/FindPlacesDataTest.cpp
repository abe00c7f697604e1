// The find activity's place list as data from a file: whatever it holds, reading it says what is wrong
// and keeps only places a picture can have.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "game/Scenes/FindGameScene.h"
#include "tests/game/Scripts/AssetSources.h"
#include "tests/support/Mutator.h"

namespace game {
namespace {

using Scenes::FindSceneLayout;
using Scenes::FindSceneLayoutFromJson;

// True when the picture size, the target slots and the item and toy positions are all finite.
// Empty lists pass, so a layout that dropped its bad entries is still accepted.
bool AllFinite(const FindSceneLayout& layout) {
    bool finite = std::isfinite(layout.pictureSize.x) && std::isfinite(layout.pictureSize.y);
    for (const auto& p : layout.targetSlots) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    for (const auto* list : {&layout.itemPlaces, &layout.toyPlaces}) {
        for (const auto& p : *list)
            finite = finite && std::isfinite(p.position.x) && std::isfinite(p.position.y);
    }
    return finite;
}

// Each damaged text must be answered by its own complaint in the log and still give a layout
// without infinities. The real file, read last, must not cause a single log line.
TEST(FindPlacesData, DamageIsLoggedNamingTheFileAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The huge numbers are valid JSON and fit a double but not a float, whose largest value is
    // about 3.4e38: 1e300 and -1e39 would turn into infinities if they were merely narrowed.
    const Case cases[] = {
        {"not JSON", "{\"size\": [1920, ", "not a JSON object"},
        {"an array", "[]", "not a JSON object"},
        {"size too large for a float",
         R"({"size": [1e300, 1200], "targetSlots": [[0, 0]], "itemPlaces": [], "toyPlaces": []})",
         "\"size\" that is not [width, height]"},
        {"size of text", R"({"size": "big", "targetSlots": [[0, 0]], "itemPlaces": [], "toyPlaces": []})",
         "\"size\" that is not [width, height]"},
        {"size of nothing",
         R"({"size": [0, -5], "targetSlots": [[0, 0]], "itemPlaces": [], "toyPlaces": []})",
         "\"size\" that is not [width, height]"},
        {"bad slot", R"({"targetSlots": [[0, 0], [1e300, 2]], "itemPlaces": [], "toyPlaces": []})",
         "a target slot of FindPlaces is not [x, y]"},
        {"no slots", R"({"itemPlaces": [], "toyPlaces": []})", "FindPlaces has no target slots"},
        {"no places", R"({"targetSlots": [[0, 0]], "toyPlaces": []})",
         "FindPlaces has no list \"itemPlaces\""},
        {"place far away",
         R"({"targetSlots": [[0, 0]], "itemPlaces": [{"group": "a", "x": -1e39, "y": 0}], "toyPlaces": []})",
         "a place of \"itemPlaces\" in FindPlaces is not {group, x, y}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case, so a line logged for one text cannot satisfy the next.
        engine::LogCapture log;
        const FindSceneLayout layout = FindSceneLayoutFromJson(c.text);
        bool says = false;
        // One text may cause several lines, so the expected words may stand in any of them.
        for (const auto& line : log.Lines()) says = says || line.text.find(c.says) != std::string::npos;
        EXPECT_TRUE(says) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.text.find("FindPlaces"), std::string::npos) << line.text;
        EXPECT_TRUE(AllFinite(layout));
    }
    engine::LogCapture log;
    FindSceneLayoutFromJson(test::ReadAssetText("data/FindPlaces.json"));
    EXPECT_TRUE(log.Lines().empty()) << "the real file reads without a word";
}

TEST(FindPlacesData, DamagedTextNeverGivesAPlaceAPictureCannotHave) {
    const std::string good = test::ReadAssetText("data/FindPlaces.json");
    engine::testing_fuzz::Mutator mutator(66);
    engine::LogCapture quiet;
    constexpr int Inputs = 1500;
    for (int i = 0; i < Inputs; ++i) {
        // Damage starts from the good text in each round, so it does not pile up from one input to
        // the next.
        const std::string text = mutator.Mutate(good);
        const FindSceneLayout layout = FindSceneLayoutFromJson(text);
        EXPECT_TRUE(AllFinite(layout)) << text;
        // A size that cannot be read must still come back positive on both axes; a zero left in
        // its place would fail here.
        EXPECT_GT(layout.pictureSize.x, 0.0f);
        EXPECT_GT(layout.pictureSize.y, 0.0f);
        // Stops at the first bad input instead of repeating failures for up to 1500 texts.
        if (HasFailure()) break;
    }
    std::cout << "[ info ] " << Inputs << " damaged FindPlaces texts\n";
}

}  // namespace
}  // namespace game
