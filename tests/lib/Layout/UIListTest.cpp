/*
 * Runs a list component inside a small headless scene and compares the local positions it gives
 * its children after one or more frames. Each test describes its rows as data, builds a scene from
 * them, steps the runner and reads the positions back in creation order. Settings are applied
 * while the scene is being built, before the first frame, because that frame already does a
 * layout. Expected coordinates are exact, so the collider sizes are chosen to give whole numbers
 * when halved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuillfernLib/Layout/Widgets/UIList.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"

using QuillfernLib::Layout::UIList;

namespace {

struct Row {
    std::string name;
    engine::Vector2 collider;  // (0, 0): no collider
    bool active = true;
};

struct ListScene {
    engine::Runner runner;
    engine::Handle<UIList> list;
    std::vector<engine::Handle<engine::SceneObject>> rows;

    // Configures the list before it has children or a scene, then adds the rows, and attaches the
    // finished tree last, so the first Step lays out the complete content with the wanted
    // settings.
    ListScene(const std::vector<Row>& content, const std::function<void(UIList&)>& configure = nullptr) {
        auto object = engine::SceneObject::CreateDetached("Rows");
        auto& l = object->AddComponent<UIList>();
        if (configure) configure(l);
        list = engine::Handle<UIList>(l);
        for (const Row& r : content) {
            auto row = engine::SceneObject::CreateDetached(r.name);
            // Starts each row at a z the layout has no reason to produce, so a test can tell a
            // kept z from one reset to zero.
            row->GetTransform().SetLocalPosition({0.0f, 0.0f, 4.0f});
            if (r.collider != engine::Vector2(0.0f)) {
                row->AddComponent<engine::BoxCollider>().SetSize({r.collider.x, r.collider.y, 0.0f});
            }
            row->SetActive(r.active);
            rows.emplace_back(object->AddChild(std::move(row)));
        }
        runner.GetScene().AddRoot(std::move(object));
    }
    void Step() { runner.Step(1.0f / 60.0f); }
    // The index follows the order in which the rows were given, not the order in which a sorted
    // list places them.
    engine::Vector3 At(std::size_t i) const { return rows[i]->GetTransform().LocalPosition(); }
};

}  // namespace

// Neighbours touch, so their centres are half of both sizes apart. In the column, b lies at -(40 +
// 60) / 2 = -50 and c at -50 - (60 + 20) / 2 = -90. Across the stacking direction a child is moved
// by half its own size, which aligns the edges: x is 50 for width 100 and 40 for width 80.
TEST(UIList, StacksChildrenByTheirCollidersWithTheFirstCentredOnTheOrigin) {
    struct Case {
        std::string name;
        UIList::Arrangement arrangement;
        std::vector<Row> rows;
        std::vector<engine::Vector2> positions;
    };
    const Case cases[] = {
        {"column",
         UIList::Arrangement::Vertical,
         {{"a", {100, 40}}, {"b", {100, 60}}, {"c", {80, 20}}},
         {{50, 0}, {50, -50}, {40, -90}}},
        {"row",
         UIList::Arrangement::Horizontal,
         {{"a", {100, 40}}, {"b", {60, 40}}, {"c", {20, 10}}},
         {{0, -20}, {80, -20}, {120, -5}}},
        {"first child without collider: no half-size correction",
         UIList::Arrangement::Vertical,
         {{"a", {0, 0}}, {"b", {100, 60}}, {"c", {80, 20}}},
         {{0, 0}, {50, -30}, {40, -70}}},
        {"inactive children are skipped",
         UIList::Arrangement::Vertical,
         {{"a", {100, 40}}, {"b", {100, 60}, false}, {"c", {80, 20}}},
         {{50, 0}, {0, 0}, {40, -30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene scene(c.rows, [&](UIList& l) { l.arrangement = c.arrangement; });
        scene.Step();
        EXPECT_TRUE(scene.list->mStarted);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            SCOPED_TRACE(c.rows[i].name);
            EXPECT_EQ(scene.At(i), engine::Vector3(c.positions[i].x, c.positions[i].y, 4.0f)) << "z is kept";
        }
    }
}

// Names decide the placing while the expectations stay in child order: a gets 0, b gets -20, and c
// gets -40 if inactive rows count. When they are left out, c keeps its starting position.
TEST(UIList, SortedListsGoByNameAndInactiveChildrenCanStay) {
    struct Case {
        bool hideInactive;
        std::vector<engine::Vector2> positions;  // for "b", "c", "a" in child order
    };
    const Case cases[] = {
        {true, {{50, -20}, {0, 0}, {50, 0}}},      // "c" is left out: a, then b
        {false, {{50, -20}, {50, -40}, {50, 0}}},  // a, b, c
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hideInactive);
        ListScene scene({{"b", {100, 20}}, {"c", {100, 20}, false}, {"a", {100, 20}}}, [&](UIList& l) {
            l.sorted = true;
            l.hideInactive = c.hideInactive;
        });
        scene.Step();
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(scene.At(i), engine::Vector3(c.positions[i].x, c.positions[i].y, 4.0f)) << i;
        }
    }
}

// The second row starts at -(40 + 40) / 2 = -40. Once the first is 100 high it belongs at -(100 +
// 40) / 2 = -70, which the every-frame list reaches on the next step and the other one only after
// Reposition is set again. The flag is cleared in both modes.
TEST(UIList, RepositionsOnRequestOrEveryFrame) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "on request" : "every frame");
        ListScene scene({{"a", {100, 40}}, {"b", {100, 40}}}, [&](UIList& l) { l.RunOnlyOnce = once; });
        scene.list->OnReposition();
        EXPECT_TRUE(scene.list->Reposition) << "before the first frame it only asks";
        EXPECT_EQ(scene.At(1), engine::Vector3(0.0f, 0.0f, 4.0f));
        scene.Step();
        EXPECT_FALSE(scene.list->Reposition);
        EXPECT_EQ(scene.At(1), engine::Vector3(50.0f, -40.0f, 4.0f));

        scene.rows[0]->GetComponent<engine::BoxCollider>()->SetSize({100.0f, 100.0f, 0.0f});
        scene.Step();
        EXPECT_EQ(scene.At(1).y, once ? -40.0f : -70.0f);
        scene.list->Reposition = true;
        scene.Step();
        EXPECT_EQ(scene.At(1).y, -70.0f);
        EXPECT_FALSE(scene.list->Reposition);
    }
}

// Names compare character by character, so "Item10" precedes "Item2" because '1' is less than '2',
// whatever the numbers say. Equal names give false both ways, as std::sort requires of a
// comparison.
TEST(UIList, NameOrderIsOrdinary) {
    engine::Runner runner;
    engine::SceneObject& a = runner.GetScene().CreateRoot("Item10");
    engine::SceneObject& b = runner.GetScene().CreateRoot("Item2");
    engine::SceneObject& c = runner.GetScene().CreateRoot("item1");
    EXPECT_TRUE(UIList::SortByName(&a, &b));
    EXPECT_FALSE(UIList::SortByName(&b, &a));
    EXPECT_TRUE(UIList::SortByName(&b, &c)) << "capitals first";
    EXPECT_FALSE(UIList::SortByName(&a, &a));
}
