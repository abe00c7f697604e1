/*
 * Checks that a factory picks a template by the exact type of its hint, copies it under its own
 * object with a neutral transform, and returns a hint that can play. FactoryScene fills the
 * template list so that order and inheritance both matter, and puts the factory into a running
 * scene. CreateHint returns the hint on the inner hand object, so the tests reach the copied outer
 * object through Parent().
 */
#include <gtest/gtest.h>

#include <string>

#include "HandTemplates.h"
#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/HandHint/HandHintFactory.h"
#include "QuillfernLib/HandHint/SwipeHandHint.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "engine/core/Prefab.h"

using namespace QuillfernLib::HandHint;

namespace {

// A tap hint of its own kind: the factory does not take it for a TapHandHint.
class BouncyTapHandHint : public TapHandHint {};

// An outer template object placed and scaled oddly, with the hand inside.
template <class T>
engine::ComponentTemplate<HandHintBase> HintTemplate(const std::string& name,
                                                     std::shared_ptr<engine::AnimatorController> controller) {
    // The lambda captures the controller by value and so shares its ownership: the controller
    // lives as long as the prefab keeps the lambda.
    return engine::ComponentTemplate<HandHintBase>{
        engine::Prefab::Make(name, [controller](engine::SceneObject& root) {
            // Position and scale differ from (0, 0, 0) and (1, 1, 1), so a copy that kept the
            // template's transform would fail the checks.
            root.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
            root.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
            root.AddChild(handtest::BuildHand<T>(controller));
        })};
}

struct FactoryScene {
    engine::Runner runner;
    engine::Handle<HandHintFactory> factory;

    FactoryScene() {
        auto object = engine::SceneObject::CreateDetached("Hints");
        auto& f = object->AddComponent<HandHintFactory>();
        // The derived tap kind comes before the plain one, so a match that accepted subclasses
        // would return "BouncyTap" for TapHandHint. Two drag templates show that the first match
        // wins.
        f.HintsTemplates = {
            HintTemplate<BouncyTapHandHint>("BouncyTap", handtest::TapController()),
            HintTemplate<DragHandHint>("DragHint", handtest::DragController()),
            HintTemplate<TapHandHint>("TapHint", handtest::TapController()),
            HintTemplate<DragHandHint>("SecondDragHint", handtest::DragController()),
        };
        // Taken before the object is moved into the scene. Moving the unique_ptr hands over
        // ownership but leaves the object at its address, so the reference still holds.
        factory = engine::Handle<HandHintFactory>(f);
        runner.GetScene().AddRoot(std::move(object));
    }
};

}  // namespace

TEST(HandHintFactory, CopiesTheFirstTemplateOfExactlyThatKindUnderItself) {
    struct Case {
        std::string name;
        // Returns the base pointer, so cases that ask for different hint types fit into one table.
        std::function<HandHintBase*(HandHintFactory&)> create;
        std::string templateName;
    };
    const Case cases[] = {
        {"tap", [](HandHintFactory& f) { return f.CreateHint<TapHandHint>(); }, "TapHint"},
        {"drag", [](HandHintFactory& f) { return f.CreateHint<DragHandHint>(); }, "DragHint"},
        {"the tap's own kind", [](HandHintFactory& f) { return f.CreateHint<BouncyTapHandHint>(); },
         "BouncyTap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactoryScene scene;
        HandHintBase* hint = c.create(*scene.factory);
        ASSERT_NE(hint, nullptr);
        engine::SceneObject* outer = hint->GetSceneObject().Parent();
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->Parent(), &scene.factory->GetSceneObject());
        // Origin leads back to the template the copy was made from; its name tells which entry of
        // the list was used.
        ASSERT_NE(outer->Origin(), nullptr);
        EXPECT_EQ(outer->Origin()->Name(), c.templateName);
        EXPECT_EQ(outer->GetTransform().LocalPosition(), engine::Vector3(0.0f));
        EXPECT_EQ(outer->GetTransform().LocalScale(), engine::Vector3(1.0f));
        EXPECT_TRUE(hint->IsActiveAndEnabled()) << "the copy is live in the scene";
    }
}

TEST(HandHintFactory, NoTemplateOfTheKindGivesNothing) {
    FactoryScene scene;
    EXPECT_EQ(scene.factory->CreateHint<SwipeHandHint>(), nullptr);
    // A failed request must leave no half-made child under the factory.
    EXPECT_EQ(scene.factory->GetSceneObject().ChildCount(), 0);
}

TEST(HandHintFactory, EveryCallMakesAFreshHintThatPlays) {
    FactoryScene scene;
    TapHandHint* first = scene.factory->CreateHint<TapHandHint>();
    TapHandHint* second = scene.factory->CreateHint<TapHandHint>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(scene.factory->GetSceneObject().ChildCount(), 2);
    // Only the second copy is played. If the clip events went to the template or to the first
    // copy, this one would never finish.
    second->Init({0.0f, 0.0f}, {0.2f, 0.0f}, 0.1f, true);
    second->Play();
    // Appearing, gliding and tapping take 0.2 + 0.1 + 0.3 = 0.6 s, about 36 frames, so the cap of
    // 120 is reached only if the hint hangs.
    for (int i = 0; i < 120 && second->IsAnimating(); ++i) scene.runner.Step(1.0f / 60.0f);
    EXPECT_FALSE(second->IsAnimating()) << "the copy's animator calls the copy back";
    EXPECT_FLOAT_EQ(second->GetSceneObject().Parent()->GetTransform().LocalPosition().x, 0.2f);
}
