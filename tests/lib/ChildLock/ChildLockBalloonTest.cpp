// The balloon's placement, size and look, the one-balloon bookkeeping of the locked buttons, and the
// ways a hold is cancelled.

#include <glm/gtc/quaternion.hpp>

#include "ChildLockFixture.h"

using namespace locktest;

namespace {

// World length of one UI unit: the UI root fits the screen height into 2 world units, so a screen
// 1200 pixels high gives 2 / 1200, about 0.00167. It reads the current height, so a value kept
// across a resize would be stale.
float Units() {
    return 2.0f / static_cast<float>(engine::Screen::height());
}

// A quaternion and its negative describe the same turn, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.9999 lets through
// a difference of about 1.6 degrees.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// One button position and the pose expected of the balloon there. A button right of the centre
// mirrors the x axis and one below the centre mirrors the y axis, and both mirrorings are made
// with half turns instead of negative scales.
struct Placement {
    const char* name;
    engine::Vector2 at;
    engine::Vector3 balloon;  // local Euler angles of the balloon
    // Equal to the balloon's own angles in every row: the same half turn applied twice is a full
    // turn, which leaves the text unrotated in the world.
    engine::Vector3 text;     // local Euler angles of the text group
    bool hangsBelow;          // from the button's bottom edge (else stands on its top edge)
    float xAxis;              // where the balloon's own x axis points in the world: +1 or -1
    float yAxis;
};

// The angles follow from the axes to flip. A half turn about y flips x alone (RightTop), one about
// x flips y alone (LeftBottom), and one about z flips both (RightBottom). The last row pins the
// boundary: a coordinate of exactly 0 counts as right and as top.
const Placement kPlacements[] = {
    {"RightTop", {600.0f, 400.0f}, {0, 180, 0}, {0, 180, 0}, true, -1.0f, 1.0f},
    {"RightBottom", {600.0f, -400.0f}, {0, 0, 180}, {0, 0, 180}, false, -1.0f, -1.0f},
    {"LeftTop", {-600.0f, 400.0f}, {0, 0, 0}, {0, 0, 0}, true, 1.0f, 1.0f},
    {"LeftBottom", {-600.0f, -400.0f}, {180, 0, 0}, {180, 0, 0}, false, 1.0f, -1.0f},
    {"CentreCountsAsRightTop", {0.0f, 0.0f}, {0, 180, 0}, {0, 180, 0}, true, -1.0f, 1.0f},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placement. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

// Adds GetParam() to the ordinary fixture, so the parameterised cases run in the same scene as the
// plain tests.
class BalloonPlacement : public ChildLockTest, public ::testing::WithParamInterface<Placement> {};

}  // namespace

TEST_P(BalloonPlacement, TurnsTowardsTheCentreAndKeepsTheTextReadable) {
    const Placement& p = GetParam();
    UIButtonLockable& button = Button("Button", p.at);
    // Fractions of the button's size, not units: 0.25 of 200 is 50 units and 0.1 of 100 is 10
    // units. The two values differ so that swapped axes would show.
    button.ChildLockBannerShift = {0.25f, 0.1f};
    Frame();
    button.OnPress(true);
    UIChildLockBannerBalloon* balloon = Balloon();
    ASSERT_NE(balloon, nullptr);
    const engine::Transform& t = balloon->GetTransform();

    EXPECT_TRUE(SameRotation(t.LocalRotation(), engine::QuaternionFromEuler(p.balloon)));
    EXPECT_TRUE(SameRotation(balloon->Text->LocalRotation(), engine::QuaternionFromEuler(p.text)));
    EXPECT_TRUE(SameRotation(balloon->Background->LocalRotation(), engine::QuaternionIdentity()));
    // World rotation this time, where the local one was compared above: the parent's half turn and
    // the text's own must cancel out.
    EXPECT_TRUE(SameRotation(balloon->Text->Rotation(), engine::QuaternionIdentity()))
        << "the text reads normally";
    EXPECT_NEAR(t.TransformDirection({1, 0, 0}).x, p.xAxis, 1e-4f);
    EXPECT_NEAR(t.TransformDirection({0, 1, 0}).y, p.yAxis, 1e-4f);

    // Button of 200 x 100 units: the balloon sits at the centre plus a quarter of the width, a tenth of
    // the height away from the edge it starts from.
    const float u = Units();
    // The vertical shift is added upwards from either edge. RightTop at y 400 starts from the
    // bottom edge 350 and expects 360; RightBottom at y -400 starts from the top edge -350 and
    // expects -340.
    const float edge = p.hangsBelow ? p.at.y - 50.0f : p.at.y + 50.0f;
    EXPECT_NEAR(t.Position().x, (p.at.x + 50.0f) * u, 1e-5f);
    EXPECT_NEAR(t.Position().y, (edge + 10.0f) * u, 1e-5f);
    EXPECT_NEAR(t.Position().z, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, BalloonPlacement, ::testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) {
                             // The names become part of the test names, so they have to be unique
                             // and hold nothing but letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The balloon's scale is screen width / 960 * 0.7 in UI units. Being a child of the button, it
// must divide the button's scale out of its local scale: at width 1920 that is 1.4 under a button
// of scale 1 and 2.8 under one of scale 0.5.
TEST_F(ChildLockTest, BalloonHasTheSameSizeRelativeToTheScreenWidthWhateverTheButtonsScale) {
    struct Case {
        int width, height;
        float buttonScale;
        float localScale;  // of the balloon under the button
    };
    const Case cases[] = {
        {1920, 1200, 1.0f, 1.4f},
        {1920, 1200, 0.5f, 2.8f},
        {960, 540, 1.0f, 0.7f},
        {1296, 776, 2.0f, 1296.0f / 960.0f * 0.7f / 2.0f},
    };
    UIButtonLockable& button = Button("Button", {-300.0f, 200.0f});
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << ", button scale " << c.buttonScale);
        engine::Screen::SetSize(c.width, c.height);
        // The expected world scale contains 2 / height, so the root has to take up the new screen
        // size before the press places the balloon.
        engine::UIRoot::UpdateAllScales();
        button.GetTransform().SetLocalScale({c.buttonScale, c.buttonScale, c.buttonScale});
        button.OnPress(true);
        UIChildLockBannerBalloon* balloon = Balloon();
        ASSERT_NE(balloon, nullptr);
        EXPECT_NEAR(balloon->GetTransform().LocalScale().x, c.localScale, 1e-4f);
        // World scale is local scale times button scale times root scale, so the button's scale
        // drops out: the first two cases both expect 1.4 * 2 / 1200, about 0.00233.
        EXPECT_NEAR(balloon->GetTransform().LossyScale().x,
                    static_cast<float>(c.width) / 960.0f * 0.7f * 2.0f / static_cast<float>(c.height), 1e-6f);
        button.OnPress(false);
        // A release alone leaves the balloon waiting to fade. Removing it makes the next case
        // build its balloon from the template, and the frame after it lets the destruction finish.
        UIButtonLockableBase::DestroyBanners();
        Frame();
    }
}

TEST_F(ChildLockTest, BalloonPanelGoesOnTopOfEveryPanel) {
    // Depth 9 beats the page panel's 5 from SetUp, so the expected 10 shows that the highest panel
    // in the scene counts, not the one the button sits on.
    engine::SceneObject::Create("Popup", root).AddComponent<engine::UIPanel>().SetDepth(9);
    UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
    Frame();
    button.OnPress(true);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->Panel()->Depth(), 10);
    EXPECT_FLOAT_EQ(Balloon()->Panel()->Alpha(), 1.0f);
}

TEST_F(ChildLockTest, DigitAndWordTakeTheirSpritesOwnSize) {
    UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
    Frame();
    button.OnPress(true);
    auto size = [](const engine::Handle<engine::UISprite>& s) {
        return std::make_pair(s->Width(), s->Height());
    };
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(size(Balloon()->Seconds), std::make_pair(14, 32));  // "3"
    EXPECT_EQ(size(Balloon()->Suffix), std::make_pair(60, 21));   // "plural_suffix"
    // Two countdown steps of 700 ms fit into 1.5 s, which takes the digit from "3" to "1" and
    // switches the word to the singular. Both sprites change size here, so a size left over from
    // the earlier sprite would fail.
    Seconds(1.5f);
    EXPECT_EQ(SecondsShown(), "1");
    EXPECT_EQ(size(Balloon()->Seconds), std::make_pair(10, 30));
    EXPECT_EQ(size(Balloon()->Suffix), std::make_pair(50, 20));  // "singular_suffix"
}

TEST_F(ChildLockTest, UnlockGivesTheButtonBackItsScaleFromBeforeThePress) {
    UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
    button.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    Frame();
    button.OnPress(true);
    Seconds(1.0f);
    // 1.15 is a fixed target, not a factor: a factor would give 0.8 * 1.15 = 0.92.
    EXPECT_NEAR(Scale(button), 1.15f, 1e-5f) << "the hold grows the button to 1.15";
    // Brings the hold to 2.1 s, past the 2 s unlock. The scale must return to 0.8, not to a plain
    // 1.
    Seconds(1.1f);
    EXPECT_EQ(clicks["Button"], 1);
    EXPECT_NEAR(Scale(button), 0.8f, 1e-6f);
}

TEST_F(ChildLockTest, BalloonWithoutAPanelLogsAndDoesNothing) {
    engine::LogCapture log;
    UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
    // Replaces the fixture's template before the press, which is when the balloon is built from
    // it.
    button.ChildLockTemplate = BalloonTemplate(/*withPanel=*/false);
    Frame();
    button.OnPress(true);
    EXPECT_EQ(log.Count("UIChildLockBannerBalloon: there is no UIPanel attached to the balloon."), 1);
    auto* balloon = dynamic_cast<UIChildLockBannerBalloon*>(UIButtonLockableBase::CurrentBanner());
    ASSERT_NE(balloon, nullptr);
    // The template gives the digit an atlas but no sprite name, so an empty name proves that the
    // countdown did not write to it.
    EXPECT_EQ(balloon->Seconds->SpriteName(), "") << "no countdown";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "no growing";
    // Together with the 0.5 s above this makes 2.2 s. The unlock runs on the button's own timer
    // and does not depend on the balloon being able to show itself.
    Seconds(1.7f);
    EXPECT_EQ(clicks["Button"], 1) << "the hold itself still unlocks";
}

namespace {
// Adds nothing but a distinct dynamic type, which is what decides whether an existing balloon is
// moved or replaced.
class RoundBalloon : public UIChildLockBannerBalloon {};
}  // namespace

TEST_F(ChildLockTest, AnotherButtonWithAnotherKindOfBalloonGetsANewOneOnItsOwnLayer) {
    UIButtonLockable& a = Button("A", {-300.0f, 200.0f});
    UIButtonLockable& b = Button("B", {300.0f, 200.0f});
    UIButtonLockable& c = Button("C", {300.0f, -200.0f});
    for (auto* button : {&a, &b, &c}) button->GetSceneObject().SetLayer(3);
    // Three different template layers against the buttons' layer 3, so the layer of a balloon
    // tells where it came from: 5, 6 or 7 from a template, 3 from the button.
    a.ChildLockTemplate = BalloonTemplate(true, /*layer=*/5, "Plain");
    b.ChildLockTemplate = BalloonTemplate<RoundBalloon>(true, /*layer=*/6, "Round");
    c.ChildLockTemplate = BalloonTemplate<RoundBalloon>(true, /*layer=*/7, "RoundToo");
    Frame();

    a.OnPress(true);
    // A handle turns false once its object is destroyed, so it can be tested safely later on,
    // where a raw pointer would dangle.
    engine::Handle<UIChildLockBannerBalloon> first(Balloon());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSceneObject().Layer(), 5) << "a first balloon takes its template's layer";
    // A must be let go first, because a press on B is ignored while A is held.
    a.OnPress(false);
    Frame();

    b.OnPress(true);
    UIChildLockBannerBalloon* second = Balloon();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    EXPECT_NE(dynamic_cast<RoundBalloon*>(second), nullptr);
    EXPECT_EQ(second->GetSceneObject().Layer(), 3) << "a replacement keeps the button's layer";
    // Checked before a frame has run: the old balloon leaves its button during the press itself,
    // while its destruction is looked at after the next frame.
    EXPECT_EQ(a.GetSceneObject().ChildCount(), 0) << "the old balloon went at once";
    b.OnPress(false);
    Frame();
    EXPECT_FALSE(first) << "and is destroyed";

    c.OnPress(true);
    // C uses another template than B, yet the balloon is reused because both templates carry the
    // same component type. It keeps layer 3 and ignores the template's 7.
    EXPECT_EQ(Balloon(), second) << "the same kind of balloon moves";
    EXPECT_EQ(second->GetSceneObject().Layer(), 3);
    EXPECT_EQ(second->GetSceneObject().Parent(), &c.GetSceneObject());
}

TEST_F(ChildLockTest, WithoutShowBannerTheHoldUnlocksWithoutABalloon) {
    UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
    button.ShowBanner = false;
    Frame();
    button.OnPress(true);
    EXPECT_EQ(Balloon(), nullptr);
    // The owner record is kept even when there is no balloon to own.
    EXPECT_EQ(UIButtonLockableBase::OwnerOfBanner(), &button.GetSceneObject());
    Seconds(2.1f);
    EXPECT_EQ(clicks["Button"], 1);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(ChildLockTest, LeavingThePageOrLosingFocusWhileHoldingCancelsTheHoldAndRemovesTheBalloon) {
    enum class How { DisablePage, LoseFocus };
    for (How how : {How::DisablePage, How::LoseFocus}) {
        SCOPED_TRACE(how == How::DisablePage ? "page left" : "focus lost");
        page->SetActive(true);
        // Has to come before Button(), which hands the click handler a pointer to this map's
        // entry. Clearing afterwards would leave that pointer dangling.
        clicks.clear();
        UIButtonLockable& button = Button("Button", {100.0f, 100.0f});
        Frame();
        button.OnPress(true);
        Seconds(1.0f);
        ASSERT_NE(Balloon(), nullptr);
        if (how == How::DisablePage) {
            page->SetActive(false);
        } else {
            runner.SendFocus(false);
        }
        // These four checks run before a frame has passed, so the cancel must clean up within the
        // disable or focus call itself. No OnPress(false) has been sent.
        EXPECT_EQ(Balloon(), nullptr);
        EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
        EXPECT_EQ(UIButtonLockableBase::OwnerOfBanner(), nullptr);
        EXPECT_EQ(button.GetSceneObject().ChildCount(), 0);
        Frame();
        EXPECT_FLOAT_EQ(Scale(button), 1.0f);
        // Now 3 s after the press, well past the 2 s hold, so a timer left running would have
        // clicked.
        Seconds(2.0f);
        EXPECT_EQ(clicks["Button"], 0);

        // The next hold starts afresh.
        page->SetActive(true);
        runner.SendFocus(true);
        button.OnPress(true);
        ASSERT_NE(Balloon(), nullptr);
        EXPECT_EQ(SecondsShown(), "3");
        button.OnPress(false);
        // The next round makes its own button under the same name, so this one and its click
        // handler have to be gone.
        engine::Destroy(&button.GetSceneObject());
        Frame();
    }
}

TEST_F(ChildLockTest, DisablingALockedButtonThatIsNotHeldLeavesTheHoldAlone) {
    UIButtonLockable& a = Button("A", {-300.0f, 200.0f});
    UIButtonLockable& b = Button("B", {300.0f, 200.0f});
    Frame();
    a.OnPress(true);
    Seconds(0.5f);
    // The pressed button and the banner are shared static state. Disabling B must not clear them
    // while they belong to A, whose hold then completes at 0.5 + 1.6 = 2.1 s.
    b.GetSceneObject().SetActive(false);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), &a.GetSceneObject());
    Seconds(1.6f);
    EXPECT_EQ(clicks["A"], 1);
}

TEST_F(ChildLockTest, WithTheLockOffAClickClicksAndPressesDoNothing) {
    UIButtonLockable& open = Button("Open", {-300.0f, 200.0f}, /*locked=*/false);
    UIButtonLockable& locked = Button("Locked", {300.0f, 200.0f});
    Frame();
    // The lock swaps the two inputs: without it OnClick() raises the click and a press starts
    // nothing, with it a completed hold raises the click and OnClick() is ignored.
    open.OnPress(true);
    EXPECT_EQ(Balloon(), nullptr);
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
    open.OnPress(false);
    open.OnClick();
    EXPECT_EQ(clicks["Open"], 1);
    EXPECT_EQ(open.GetComponent<QuillfernLib::Timer::DispatcherTimer>(), nullptr)
        << "no hold timer without the lock";
    locked.OnClick();
    EXPECT_EQ(clicks["Locked"], 0) << "a locked button's click does nothing";
}

TEST_F(ChildLockTest, HoldTimerIsTheButtonsOwnTimerSetToTheHoldTime) {
    engine::SceneObject& o = engine::SceneObject::Create("Quick", page);
    // Added before the button, so that the button finds a timer already there and must adopt it
    // instead of adding a second one.
    auto& existing = o.AddComponent<QuillfernLib::Timer::DispatcherTimer>();
    o.AddComponent<engine::UISprite>().SetDimensions(200, 100);
    auto& button = o.AddComponent<UIButtonLockable>();
    button.UseChildLock = true;
    button.UnlockHoldMilliseconds = 500;
    button.ChildLockTemplate = balloonTemplate;
    int clicked = 0;
    auto heard = button.Click.Subscribe([&](QuillfernLib::Pages::UIButtonSimpleBase&) { ++clicked; });
    Frame();
    EXPECT_EQ(o.GetComponents<QuillfernLib::Timer::DispatcherTimer>().size(), 1u);
    EXPECT_EQ(existing.Interval, std::chrono::milliseconds(500));
    EXPECT_FALSE(existing.IsLooped);
    button.OnPress(true);
    // Checks on both sides of the 500 ms hold, at 0.45 s and 0.55 s. The usual 2 s hold would not
    // have clicked by then.
    Seconds(0.45f);
    EXPECT_EQ(clicked, 0);
    Seconds(0.1f);
    EXPECT_EQ(clicked, 1);
}

TEST_F(ChildLockTest, ReleaseAfterTheUnlockEndsTheHoldSoAnotherButtonCanBeHeld) {
    UIButtonLockable& a = Button("A", {-300.0f, 200.0f});
    UIButtonLockable& b = Button("B", {300.0f, 200.0f});
    Frame();
    a.OnPress(true);
    Seconds(2.1f);
    ASSERT_EQ(clicks["A"], 1);
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), &a.GetSceneObject()) << "held until the release arrives";
    b.OnPress(true);
    EXPECT_EQ(Balloon(), nullptr) << "still one button at a time";
    // A release from B, whose press was ignored, comes before A's own release, which is the one
    // that frees the lock for the next press.
    b.OnPress(false);
    a.OnPress(false);
    EXPECT_EQ(UIButtonLockableBase::PressedButton(), nullptr);
    b.OnPress(true);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->CurrentButton(), &b);
}
