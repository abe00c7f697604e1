/*
 * Checks how ScenePattern picks objects out of a scene by slash-separated names, with "*" inside a
 * name and "**" for any depth. The fixture builds one small tree with repeated names, and Paths
 * turns the matches into full paths, so each table row can compare the objects found and their
 * order at once. The last two tests need no scene: they check which patterns count as valid and
 * how a single name is matched.
 */
#include "engine/driver/ScenePattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

namespace {

using engine::SceneObject;
using engine::ScenePattern;

class ScenePatternTest : public ::testing::Test {
  protected:
    // Builds 12 objects under two roots, a total that the "**" check relies on. Buttons occurs
    // under both games and Card twice under one parent, so a pattern can have several matches,
    // even with equal paths.
    void SetUp() override {
        auto root = SceneObject::CreateDetached("Root");
        SceneObject& select = SceneObject::Create("SelectGame", root.get());
        SceneObject& buttons = SceneObject::Create("Buttons", &select);
        SceneObject::Create("MemoryButton", &buttons);
        SceneObject::Create("LearnButton", &buttons);
        SceneObject& memory = SceneObject::Create("MemoryGame", root.get());
        SceneObject& cards = SceneObject::Create("Cards", &memory);
        SceneObject::Create("Card", &cards);
        SceneObject::Create("Card", &cards);
        SceneObject::Create("CardBack", &cards);
        SceneObject::Create("Buttons", &memory);
        runner.GetScene().AddRoot(std::move(root));
        runner.GetScene().CreateRoot("Camera");
    }

    std::vector<std::string> Paths(const char* pattern) {
        std::vector<std::string> out;
        for (SceneObject* o : ScenePattern(pattern).FindAll(runner.GetScene())) out.push_back(o->Path());
        return out;
    }

    engine::Runner runner;
};

TEST_F(ScenePatternTest, LastSegmentIsTheNameAndEarlierOnesAreAncestorsInOrder) {
    struct Case {
        const char* pattern;
        std::vector<std::string> paths;
    };
    const std::string memoryButton = "Root/SelectGame/Buttons/MemoryButton";
    // A path may leave out levels: "Root/MemoryButton" matches although SelectGame and Buttons lie
    // between. Empty segments from extra slashes are dropped. Names are compared whole and by
    // case, so neither "Memory" nor "memorybutton" finds MemoryButton.
    const std::vector<Case> cases = {
        {"MemoryButton", {memoryButton}},
        {"SelectGame/MemoryButton", {memoryButton}},
        {"Buttons/MemoryButton", {memoryButton}},
        {"Root/SelectGame/Buttons/MemoryButton", {memoryButton}},
        {"Root/MemoryButton", {memoryButton}},
        {"/SelectGame//MemoryButton/", {memoryButton}},
        // Order matters, and the name must be the object's own.
        {"Buttons/SelectGame/MemoryButton", {}},
        {"MemoryButton/Buttons", {}},
        {"MemoryGame/MemoryButton", {}},
        {"Memory", {}},
        {"memorybutton", {}},
        // Several matches, in scene order.
        {"Buttons", {"Root/SelectGame/Buttons", "Root/MemoryGame/Buttons"}},
        {"MemoryGame/Buttons", {"Root/MemoryGame/Buttons"}},
        {"Card", {"Root/MemoryGame/Cards/Card", "Root/MemoryGame/Cards/Card"}},
        {"Camera", {"Camera"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Paths(c.pattern), c.paths);
    }
}

TEST_F(ScenePatternTest, StarsMatchInsideANameAndDoubleStarsAnyDepth) {
    struct Case {
        const char* pattern;
        std::vector<std::string> paths;
    };
    const std::vector<Case> cases = {
        {"Card*",
         {"Root/MemoryGame/Cards", "Root/MemoryGame/Cards/Card", "Root/MemoryGame/Cards/Card",
          "Root/MemoryGame/Cards/CardBack"}},
        {"*Button", {"Root/SelectGame/Buttons/MemoryButton", "Root/SelectGame/Buttons/LearnButton"}},
        {"M*y*Button", {"Root/SelectGame/Buttons/MemoryButton"}},
        {"Select*/*Button", {"Root/SelectGame/Buttons/MemoryButton", "Root/SelectGame/Buttons/LearnButton"}},
        {"MemoryGame/**",
         {"Root/MemoryGame/Cards", "Root/MemoryGame/Cards/Card", "Root/MemoryGame/Cards/Card",
          "Root/MemoryGame/Cards/CardBack", "Root/MemoryGame/Buttons"}},
        {"Cards/**",
         {"Root/MemoryGame/Cards/Card", "Root/MemoryGame/Cards/Card", "Root/MemoryGame/Cards/CardBack"}},
        {"Root/**/MemoryButton", {"Root/SelectGame/Buttons/MemoryButton"}},
        {"**/Camera", {"Camera"}},
        {"Card/**", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Paths(c.pattern), c.paths);
    }
    EXPECT_EQ(Paths("**").size(), 12u) << "every object, roots included";
}

TEST(ScenePattern, PatternsWithoutSegmentsMatchNothing) {
    // Slashes alone leave no segment once the empty ones are dropped, so all three are as invalid
    // as the empty string.
    for (const char* p : {"", "/", "//"}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(ScenePattern(p).IsValid());
    }
    EXPECT_TRUE(ScenePattern("**").IsValid());
}

TEST(ScenePattern, GlobMatchesStarsAnywhere) {
    struct Case {
        const char* glob;
        const char* name;
        bool match;
    };
    // The whole name has to match, so "a*c" refuses "abcd". In "*c" against "ccc" the star must
    // take the first two letters; a matcher that settled for the first c would wrongly fail. A
    // star may also stand for nothing, as "a*" against "a" shows.
    const Case cases[] = {
        {"*", "", true},          {"*", "abc", true},
        {"a*", "a", true},        {"a*c", "abbbc", true},
        {"a*c", "abcd", false},   {"*c", "ccc", true},
        {"a**b", "ab", true},     {"*a*a*", "banana", true},
        {"*x*", "banana", false}, {"abc", "abc", true},
        {"abc", "ab", false},     {"", "", true},
        {"", "a", false},         {"Loading *", "Loading Page", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.glob) + " ~ " + c.name);
        EXPECT_EQ(ScenePattern::GlobMatch(c.glob, c.name), c.match);
    }
}

}  // namespace
