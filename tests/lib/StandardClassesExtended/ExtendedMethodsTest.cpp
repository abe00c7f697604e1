/*
 * These tests check small helpers for lists, scene objects and strings. The list tests depend on
 * the global random generator: they seed it first, so results repeat from run to run, and finish
 * with Unseed. The scene tests build a small tree under their own runner and look at it after each
 * call, while the string tests are tables of input, width and expected result.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "QuillfernLib/StandardClassesExtended/StringExtendetMethods.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"

using namespace QuillfernLib::StandardClassesExtended;

TEST(ListExtendedMethods, ShuffleOfTwoSwapsAboutHalfTheTime) {
    engine::Random::InitState(1);
    int swapped = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> v{1, 2};
        ListExtendedMethods::Shuffle(v);
        swapped += v[0] == 2;
    }
    // A fair shuffle swaps half the pairs with a standard deviation of about 0.008 over 4000
    // tries, so a margin of 0.04 is some five deviations wide.
    EXPECT_NEAR(swapped / 4000.0, 0.5, 0.04);
    engine::Random::Unseed();
}

TEST(ListExtendedMethods, ShuffleIsAPermutationAndReproducibleWhenSeeded) {
    std::vector<int> base{1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::InitState(99);
    auto a = base;
    ListExtendedMethods::Shuffle(a);
    // Seeding again with the same number is what makes the second shuffle repeat the first.
    // Sorting the result afterwards shows that no element was lost or doubled.
    engine::Random::InitState(99);
    auto b = base;
    ListExtendedMethods::Shuffle(b);
    EXPECT_EQ(a, b);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);
    // Lists with nothing to swap must pass through without touching an element outside them.
    std::vector<int> empty, one{7};
    ListExtendedMethods::Shuffle(empty);
    ListExtendedMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    engine::Random::Unseed();
}

TEST(ListExtendedMethods, GetRandomItemReachesEveryElement) {
    engine::Random::InitState(3);
    const std::vector<char> v{'a', 'b', 'c'};
    std::map<char, int> seen;
    // With three letters and 300 draws, missing one by chance is practically impossible, so a
    // missing key means an index that cannot be reached, such as the first or last.
    for (int i = 0; i < 300; ++i) ++seen[ListExtendedMethods::GetRandomItem(v)];
    EXPECT_EQ(seen.size(), 3u);
    engine::Random::Unseed();
}

TEST(SceneObjectExtendetMethods, AddChildResetsPlacementAndTakesTheParentsLayer) {
    engine::Runner runner;
    // The prefab is moved, turned and scaled on purpose, so each reset is visible. The parent has
    // an offset as well, which would show up if world placement were kept.
    auto prefab = engine::Prefab::Make("Piece", [](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({5, 5, 5});
        root.GetTransform().SetLocalEulerAngles({0, 0, 30});
        root.GetTransform().SetLocalScale({3, 3, 3});
    });
    engine::SceneObject& parent = runner.GetScene().CreateRoot("Parent");
    parent.SetLayer(8);
    parent.GetTransform().SetLocalPosition({1, 2, 0});
    // Both values of the flag must lead to the same local placement: zero position, no rotation
    // and scale one.
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        engine::SceneObject* child = SceneObjectExtendetMethods::AddChild(&parent, *prefab, stays);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->Parent(), &parent);
        EXPECT_EQ(child->GetTransform().LocalPosition(), engine::Vector3(0));
        EXPECT_EQ(child->GetTransform().LocalScale(), engine::Vector3(1));
        EXPECT_NEAR(child->GetTransform().LocalEulerAngles().z, 0.0f, 1e-4f);
        EXPECT_EQ(child->Layer(), 8);
    }
}

TEST(SceneObjectExtendetMethods, RemoveAllChildLeavesTheObjectChildlessAtOnce) {
    engine::Runner runner;
    engine::SceneObject& parent = runner.GetScene().CreateRoot("P");
    for (const char* n : {"a", "b", "c"}) engine::SceneObject::Create(n, &parent);
    engine::Handle<engine::SceneObject> first(parent.GetChild(0));
    SceneObjectExtendetMethods::RemoveAllChild(&parent);
    // The children are detached before any step runs, while the handle to the first one is checked
    // only after a step.
    EXPECT_EQ(parent.ChildCount(), 0);
    runner.Step(0.01f);
    EXPECT_FALSE(first);
}

TEST(SceneObjectExtendetMethods, RemoveTouchesOnlyDirectChildren) {
    engine::Runner runner;
    engine::SceneObject& root = runner.GetScene().CreateRoot("R");
    engine::SceneObject& a = engine::SceneObject::Create("a", &root);
    engine::SceneObject& grand = engine::SceneObject::Create("g", &a);
    // `grand` hangs under `a` and not under `root`, so the call changes nothing and `a` keeps its
    // child.
    SceneObjectExtendetMethods::Remove(&root, &grand);
    EXPECT_EQ(a.ChildCount(), 1);
    SceneObjectExtendetMethods::Remove(&root, &a);
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(StringExtendetMethods, WordWrapTable) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    // The space at a break is dropped, as in "aaa bbb", which fills width 7 exactly. Words longer
    // than the width are cut hard, blank lines stay, and a width of zero or less returns the text
    // unchanged. "  lead  " at width 3 loses its outer spaces and becomes "lea" and "d".
    const Case cases[] = {
        {"aaa bbb ccc", 7, "aaa bbb\nccc"}, {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"aaa bbb ccc", 0, "aaa bbb ccc"},  {"aaa bbb ccc", -3, "aaa bbb ccc"},
        {"one\n\ntwo", 10, "one\n\ntwo"},   {"  lead  ", 3, "lea\nd"},
        {"aaaa bbb", 4, "aaaa\nbbb"},       {"short", 20, "short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtendetMethods::WordWrap(c.text, c.width), c.expected);
    }
}

TEST(StringExtendetMethods, BreakLineStepsBackOverTheSpaceRun) {
    // The limit 7 falls inside "bbb", so the line ends before the three spaces, with length 3. A
    // space exactly at the limit gives the full 7, a text without spaces is cut at 5, and a line
    // of leading spaces shrinks to 0.
    EXPECT_EQ(StringExtendetMethods::BreakLine("aaa   bbb", 0, 7), 3);
    EXPECT_EQ(StringExtendetMethods::BreakLine("aaa bbb ccc", 0, 7), 7);
    EXPECT_EQ(StringExtendetMethods::BreakLine("aaaaaaaa", 0, 5), 5);
    EXPECT_EQ(StringExtendetMethods::BreakLine("   bbb", 0, 3), 0);
}
