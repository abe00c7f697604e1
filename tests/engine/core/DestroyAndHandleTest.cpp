/*
 * Checks how objects and components are destroyed, what handles to them read afterwards, and how
 * the object tree is searched and reordered. Destroy only files a request and the removal follows
 * at the end of a Step, so a test has to step the runner before it can see the target gone;
 * DestroyImmediate needs no step. Recorder components write their callbacks to a CallLog, which is
 * declared before the Runner because locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using enginetest::CallLog;
using enginetest::Recorder;

TEST(Destroy, HandlesReadEmptyAfterTheEndOfTheFrame) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& obj = runner.GetScene().CreateRoot("A");
    Handle<SceneObject> objHandle(obj);
    Handle<Recorder> compHandle(obj.AddComponent<Recorder>(log, "a"));

    Destroy(&obj);
    EXPECT_TRUE(objHandle) << "destruction waits for the end of the frame";
    EXPECT_TRUE(objHandle->IsDestroyRequested());
    runner.Step(1.0f / 60);
    EXPECT_FALSE(objHandle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(objHandle.Get(), nullptr);
}

TEST(Destroy, DestroyingAParentDestroysItsChildren) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& parent = runner.GetScene().CreateRoot("P");
    SceneObject& child = SceneObject::Create("C", &parent);
    SceneObject& grandChild = SceneObject::Create("G", &child);
    grandChild.AddComponent<Recorder>(log, "g");
    // These handles are the way to ask about the children later, since the references child and
    // grandChild dangle once the step has run.
    Handle<SceneObject> c(child), g(grandChild);

    Destroy(&parent);
    runner.Step(1.0f / 60);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    // From the request on the subtree gets no more calls; it goes at the end of the frame.
    EXPECT_EQ(log.Joined(), "g.Awake g.OnEnable g.OnDisable g.OnDestroy");
}

TEST(Destroy, AChildLeavesItsParentAtOnce) {
    Runner runner;
    SceneObject& parent = runner.GetScene().CreateRoot("P");
    for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, &parent);
    while (parent.ChildCount() > 0) Destroy(parent.GetChild(0));
    // The loop above ends only because Destroy detaches the child right away. If the child stayed
    // until the end of the frame, GetChild(0) would return the same object for ever.
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_EQ(parent.Find("a"), nullptr);
}

TEST(Destroy, AComponentIsRemovedAtTheEndOfTheFrame) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& obj = runner.GetScene().CreateRoot("A");
    auto& rec = obj.AddComponent<Recorder>(log, "a");
    Destroy(&rec);
    // Unlike a child object, which leaves its parent on request, a component can still be found
    // until the frame ends.
    EXPECT_EQ(obj.GetComponent<Recorder>(), &rec);
    runner.Step(1.0f / 60);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.Joined(), "a.Awake a.OnEnable a.OnDisable a.OnDestroy") << "no Update after the request";
}

TEST(Destroy, TransformCannotBeDestroyed) {
    Runner runner;
    LogCapture capture;
    SceneObject& obj = runner.GetScene().CreateRoot("A");
    // The request is refused with one log line, and the transform is still there after the step
    // that would have removed it.
    Destroy(&obj.GetTransform());
    runner.Step(1.0f / 60);
    EXPECT_NE(obj.GetComponent<Transform>(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Destroy, OnDestroyMayDestroyMoreInTheSameFlush) {
    // Requests the destruction of another object from inside its own OnDestroy, while the runner
    // is already working through the requests.
    struct Chain : Component {
        Handle<SceneObject> next;
        void OnDestroy() override { Destroy(next.Get()); }
    };
    Runner runner;
    SceneObject& a = runner.GetScene().CreateRoot("A");
    SceneObject& b = runner.GetScene().CreateRoot("B");
    a.AddComponent<Chain>().next = Handle<SceneObject>(b);
    Handle<SceneObject> hb(b);
    Destroy(&a);
    // One step must remove both: A's request is carried out, its OnDestroy adds B, and B goes in
    // the same flush instead of a frame later.
    runner.Step(1.0f / 60);
    EXPECT_FALSE(hb);
}

TEST(Destroy, DestroyImmediateTakesEffectAtOnce) {
    Runner runner;
    SceneObject& obj = runner.GetScene().CreateRoot("A");
    Handle<SceneObject> h(obj);
    // When this returns, the handle is empty and the scene's root list no longer holds the object;
    // obj itself must not be used from here on.
    DestroyImmediate(&obj);
    EXPECT_FALSE(h);
    EXPECT_TRUE(runner.GetScene().Roots().empty());
}

TEST(Handle, ConvertsToBaseAndCastsBack) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& obj = runner.GetScene().CreateRoot("A");
    Handle<Recorder> rec(obj.AddComponent<Recorder>(log, "a"));
    Handle<Component> base = rec;
    // Casting back to the real type gives a handle equal to the original, while a cast to an
    // unrelated type gives an empty handle.
    EXPECT_EQ(HandleCast<Recorder>(base), rec);
    EXPECT_FALSE(HandleCast<Transform>(base));
}

TEST(Hierarchy, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& root = runner.GetScene().CreateRoot("R");
    SceneObject& hidden = SceneObject::Create("H", &root);
    hidden.AddComponent<Recorder>(log, "h");
    hidden.SetActive(false);
    // The root is active but H is not, so the plain search passes over H's component; passing true
    // includes it.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The search upwards begins at the object itself, so H's own transform is returned and not the
    // root's.
    EXPECT_EQ(hidden.GetComponentInParent<Transform>(), &hidden.GetTransform());
}

TEST(Hierarchy, FindByPathAndFullPath) {
    Runner runner;
    SceneObject& root = runner.GetScene().CreateRoot("Root");
    SceneObject& page = SceneObject::Create("SelectGame", &root);
    SceneObject& buttons = SceneObject::Create("Buttons", &page);
    SceneObject& memory = SceneObject::Create("MemoryButton", &buttons);
    // Find takes a path that starts below the object it is called on, while FindByPath on the
    // scene starts with the root's own name.
    EXPECT_EQ(root.Find("SelectGame/Buttons/MemoryButton"), &memory);
    EXPECT_EQ(runner.GetScene().FindByPath("Root/SelectGame/Buttons"), &buttons);
    EXPECT_EQ(root.FindInDescendants("MemoryButton"), &memory);
    EXPECT_EQ(memory.Path(), "Root/SelectGame/Buttons/MemoryButton");
    // A path that fails at its last part gives null, not the deepest object that matched.
    EXPECT_EQ(root.Find("SelectGame/Nothing"), nullptr);
}

TEST(Hierarchy, SetParentRefusesCycles) {
    Runner runner;
    LogCapture capture;
    SceneObject& a = runner.GetScene().CreateRoot("A");
    SceneObject& b = SceneObject::Create("B", &a);
    // B is already a child of A, so this would close a loop. The call is refused with one log
    // line, and both parents stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(Hierarchy, SiblingOrderCanBeChanged) {
    Runner runner;
    SceneObject& root = runner.GetScene().CreateRoot("R");
    SceneObject& a = SceneObject::Create("a", &root);
    SceneObject::Create("b", &root);
    SceneObject& c = SceneObject::Create("c", &root);
    // From a b c, moving c to the front gives c a b, and then moving a to the end gives c b a.
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->Name(), "c");
    EXPECT_EQ(root.GetChild(1)->Name(), "b");
    EXPECT_EQ(root.GetChild(2)->Name(), "a");
    EXPECT_EQ(a.GetSiblingIndex(), 2);
}
