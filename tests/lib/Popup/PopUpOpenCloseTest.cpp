/*
 * Checks the life of a pop-up on a real page: creation from a template, the animated opening, the
 * closing with its completion callback, and removal by back navigation or by switching the object
 * off. Time moves only when a test steps frames, 60 to the second, so positions and alphas can be
 * compared with exact moments of the 0.6 s animations. AnimateOpenClose is shared by the whole
 * process and is read once at creation and again at closing, so tests that change it hold a guard.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PopUpTestKit.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"

using namespace navtest;
using namespace popuptest;

namespace {

// A game with text, image and input templates in place. The simple image pop-up has no entry here,
// since its template is handed over at each creation.
struct PopUpGame : Game {
    PopUpGame()
        : Game([](TestEntryPoint& e) {
              AddUi(e);
              e.PopUpTemplate = TextTemplate();
              e.ImagePopUpTemplate = ImageTemplate();
              e.InputPopUpTemplate = InputTemplate(false);
          }) {
        Seconds(1.2f);
        // Forgets what was recorded during the start, so a test sees only its own calls.
        Calls().clear();
    }
    // Opens page A so that going back has somewhere to go.
    void ToPageA() {
        Nav().NavitageTo(&Page("A"), LoadPage::Scrolling);
        Seconds(0.5f);
    }
    // Height of the moving part relative to its resting place: 0 is at rest, plus one screen
    // height is above the screen and minus one is below it.
    float LayoutY(TextPopUpBase& p) { return p.PopUpLayout->GetTransform().LocalPosition().y; }
};

}  // namespace

// The copy must sit directly under the page with scale one and no offset, or the template's layout
// would come out shifted or resized.
TEST(PopUp, CreationPutsTheTemplateUnderThePageAndOnItsList) {
    PopUpGame g;
    TextPopUpBase* popUp = g.Page("Start").CreatePopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetSceneObject().Parent(), g.root->Find("Start"));
    EXPECT_EQ(popUp->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(popUp->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    ASSERT_EQ(g.Page("Start").PopUps().size(), 1u);
    EXPECT_EQ(g.Page("Start").PopUps().back().Get(), popUp);

    EXPECT_NE(g.Page("Start").CreateImagePopUp(), nullptr);
    EXPECT_NE(g.Page("Start").CreateInputPopUp(), nullptr);
    auto simple = SimpleImageTemplate();
    EXPECT_NE(g.Page("Start").CreateSimpleImagePopUp(simple.get()), nullptr);
    EXPECT_EQ(g.Page("Start").PopUps().size(), 4u) << "oldest first, newest last";
}

// This game is started without templates. Creation then logs, returns null and adds nothing to the
// page's list.
TEST(PopUp, CreationWithoutATemplateLogsAndGivesNothing) {
    Game g;
    g.Seconds(1.2f);
    engine::LogCapture log;
    EXPECT_EQ(g.Page("Start").CreatePopUp(), nullptr);
    EXPECT_EQ(g.Page("Start").CreateSimpleImagePopUp(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("CreatePopUp: the pop-up template is missing."));
    EXPECT_TRUE(log.Contains("CreateSimpleImagePopUp: the pop-up template is missing."));
    // A template of another kind is no text pop-up.
    g.entry->PopUpTemplate = ImageTemplate();
    EXPECT_EQ(g.Page("Start").CreatePopUp(), nullptr);
    // Gives the unsuitable copy a frame to be destroyed. After that neither the list nor the page
    // may hold a trace of it.
    g.Frames(1);
    EXPECT_TRUE(g.Page("Start").PopUps().empty());
    EXPECT_EQ(g.root->Find("Start/ImagePopUp"), nullptr);
}

// The layout is inactive in the frame of creation, then starts one screen above and drops. The
// back easing carries its progress beyond 1 before it settles, which pushes both the height below
// 0 and the dimming above its limit.
TEST(PopUp, OpensHiddenForTheCreatingFrameThenDropsInWithAnOvershoot) {
    PopUpGame g;
    auto* popUp = static_cast<TextPopUp*>(g.Page("Start").CreatePopUp());
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->PopUpLayout->ActiveSelf()) << "hidden while the caller fills it";
    g.Frames(1);
    ASSERT_TRUE(popUp->PopUpLayout->ActiveSelf());
    const float h = static_cast<float>(engine::Screen::height());
    EXPECT_FLOAT_EQ(g.LayoutY(*popUp), h) << "starts one screen above";
    float lowest = h, highestAlpha = 0.0f;
    // 40 frames are about 0.67 s, enough to see the whole 0.6 s opening. The extremes are
    // collected on the way because the end values alone would not show the overshoot.
    for (int i = 0; i < 40; ++i) {
        g.Frames(1);
        lowest = std::min(lowest, g.LayoutY(*popUp));
        highestAlpha = std::max(highestAlpha, popUp->Background->Alpha());
    }
    EXPECT_LT(lowest, -1.0f) << "the back easing overshoots past its place";
    EXPECT_GT(highestAlpha, 0.5f) << "and the dim background past its full opacity";
    EXPECT_FLOAT_EQ(g.LayoutY(*popUp), 0.0f);
    EXPECT_FLOAT_EQ(popUp->Background->Alpha(), 0.5f);
}

// After 30 frames, 0.5 s, the layout is still off its place. Seven more make 37 frames or about
// 0.62 s, just past the end, so a clearly longer or much shorter opening fails.
TEST(PopUp, OpeningTakesSixTenthsOfASecond) {
    PopUpGame g;
    auto* popUp = static_cast<TextPopUp*>(g.Page("Start").CreatePopUp());
    g.Frames(1);
    g.Frames(30);  // 0.5 s into the drop
    EXPECT_GT(std::abs(g.LayoutY(*popUp)), 0.5f);
    g.Frames(7);
    EXPECT_FLOAT_EQ(g.LayoutY(*popUp), 0.0f);
}

TEST(PopUp, CloseKillsTheButtonsFallsOffTheBottomAndThenCallsBack) {
    PopUpGame g;
    auto* popUp = static_cast<TextPopUp*>(g.Page("Start").CreatePopUp());
    // All three buttons and the cross are switched on first, so that closing has every collider to
    // disable.
    popUp->SetButtonsCount(3, true);
    popUp->SetCrossCancelVisible(true);
    g.Seconds(1.0f);
    int completions = 0;
    popUp->Close([&] { ++completions; });
    // Checked before any frame is stepped: the buttons must be dead from the moment of closing, or
    // a second tap during the fall could act again.
    for (auto* button : {popUp->OkButton.Get(), popUp->CancelButton.Get(), popUp->LaterButton.Get(),
                         popUp->CrossCancel.Get()}) {
        EXPECT_FALSE(ColliderOn(button)) << button->Name();
    }
    const float h = static_cast<float>(engine::Screen::height());
    float highest = 0.0f;
    // 36 frames are exactly the 0.6 s of the closing. The loop ends on the last value, one frame
    // before the completion.
    for (int i = 0; i < 36; ++i) {
        g.Frames(1);
        highest = std::max(highest, g.LayoutY(*popUp));
    }
    EXPECT_GT(highest, 1.0f) << "the ease-in backs up before it falls";
    EXPECT_FLOAT_EQ(g.LayoutY(*popUp), -h);
    EXPECT_FLOAT_EQ(popUp->Background->Alpha(), 0.0f);
    EXPECT_EQ(completions, 0) << "the storyboard completes in the frame after its last value";
    g.Frames(1);
    EXPECT_EQ(completions, 1);
}

// A still opening does not bind the closing. The switch is off only around the creation, so the
// pop-up appears in place, and the later Close finds the switch on and falls as usual.
TEST(PopUp, ClearingAnimateOpenCloseAroundCreationGivesAStillPopUpThatStillClosesAnimated) {
    PopUpGame g;
    AnimateOpenCloseGuard guard;
    PopUpBase::AnimateOpenClose = false;
    auto* popUp = static_cast<TextPopUp*>(g.Page("Start").CreatePopUp());
    // Turned back on before any frame runs, so that only this creation was without animation.
    PopUpBase::AnimateOpenClose = true;
    EXPECT_TRUE(popUp->PopUpLayout->ActiveSelf());
    auto* ownPanel = popUp->GetComponent<engine::UIPanel>();
    // The object is already active, because layout does not settle on an inactive one. Its own
    // panel and the header's panel are both held at zero alpha until the timer reveals them
    // together.
    EXPECT_FLOAT_EQ(ownPanel->Alpha(), 0.0f) << "invisible until its layout has settled";
    EXPECT_FLOAT_EQ(popUp->HeaderPanel->Alpha(), 0.0f);
    g.Frames(2);  // 33 ms
    EXPECT_FLOAT_EQ(ownPanel->Alpha(), 0.0f);
    g.Frames(2);  // 67 ms
    EXPECT_FLOAT_EQ(ownPanel->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popUp->HeaderPanel->Alpha(), 1.0f);
    EXPECT_EQ(popUp->GetComponent<QuillfernLib::Timer::DispatcherTimer>(), nullptr)
        << "the reveal timer is gone";
    EXPECT_FLOAT_EQ(g.LayoutY(*popUp), 0.0f) << "nothing moved";

    bool done = false;
    popUp->Close([&] { done = true; });
    EXPECT_FALSE(done) << "the switch is read again at close";
    // 25 frames are about 0.42 s, by which time the layout is on its way down. With the 0.3 s that
    // follow, the 0.6 s closing is over.
    g.Frames(25);  // past the back-up of the ease-in
    EXPECT_LT(g.LayoutY(*popUp), -1.0f);
    g.Seconds(0.3f);
    EXPECT_TRUE(done);
}

// The completion runs inside Close itself, before any frame. Callers must be ready for that when
// the switch is off.
TEST(PopUp, WithoutAnimationsCloseCallsBackAtOnce) {
    PopUpGame g;
    AnimateOpenCloseGuard guard;
    PopUpBase::AnimateOpenClose = false;
    ImagePopUpBase* popUp = g.Page("Start").CreateImagePopUp();
    bool done = false;
    popUp->Close([&] { done = true; });
    EXPECT_TRUE(done);
    popUp->Close(nullptr);  // an empty completion is allowed
}

// Back takes one thing at a time: the second pop-up, then the first, then the page. Page A has
// index 1 and the start page 0, so the index shows when the page is left.
TEST(PopUp, BackNavigationClosesTheNewestPopUpFirstThenLeavesThePage) {
    PopUpGame g;
    g.ToPageA();
    TextPopUpBase* first = g.Page("A").CreatePopUp();
    TextPopUpBase* second = g.Page("A").CreatePopUp();
    // Handles, because the objects are destroyed during the test. They turn false then, where a
    // plain pointer would dangle.
    engine::Handle<engine::SceneObject> firstObject(first->GetSceneObject()),
        secondObject(second->GetSceneObject());
    int firstClosed = 0, secondClosed = 0;
    auto heardFirst = first->ClosedEvent.Subscribe([&] { ++firstClosed; });
    auto heardSecond = second->ClosedEvent.Subscribe([&] { ++secondClosed; });
    g.Seconds(1.0f);

    g.Escape();
    EXPECT_EQ(g.Page("A").PopUps().size(), 1u) << "taken off the list at once";
    // 0.8 s covers the 0.6 s fall, the completion in the frame after it and the destruction that
    // follows.
    g.Seconds(0.8f);
    EXPECT_FALSE(secondObject) << "the newest one closed and was destroyed";
    EXPECT_EQ(secondClosed, 1);
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1) << "the page stays";

    g.Escape();
    g.Seconds(0.8f);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);

    g.Escape();
    g.Seconds(0.5f);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0) << "with no pop-up left, back leaves the page";
}

// A caller waiting for a close must hear of it even if the pop-up is switched off halfway, when
// its animation can no longer finish. Switching it on and off again must not deliver the same
// completion twice.
TEST(PopUp, DisablingAPopUpDeliversTheCompletionOfItsLastClose) {
    PopUpGame g;
    ImagePopUpBase* popUp = g.Page("Start").CreateImagePopUp();
    g.Seconds(1.0f);
    int completions = 0;
    popUp->Close([&] { ++completions; });
    // Five frames are about 0.08 s of the 0.6 s, so the completion is surely still pending.
    g.Frames(5);  // closing, not done
    popUp->GetSceneObject().SetActive(false);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popUp->HasPendingCompletion()) << "forgotten once delivered";
    popUp->GetSceneObject().SetActive(true);
    popUp->GetSceneObject().SetActive(false);
    EXPECT_EQ(completions, 1);
}

// Close calls the completion at once, which switches the object off. Switching off delivers the
// pending completion, so the same function is entered a second time before the first call has
// ended. The object is already inactive by then, which stops the chain at two. Completions must
// therefore bear being run twice.
TEST(PopUp, ACompletionThatSwitchesThePopUpOffIsEnteredOnceMoreFromWithinItself) {
    PopUpGame g;
    ImagePopUpBase* popUp = g.Page("Start").CreateImagePopUp();
    engine::Handle<engine::SceneObject> object(popUp->GetSceneObject());
    int closed = 0, completions = 0;
    auto heard = popUp->ClosedEvent.Subscribe([&] { ++closed; });
    AnimateOpenCloseGuard guard;
    PopUpBase::AnimateOpenClose = false;
    // What back navigation gives: deactivate and destroy, which tolerates being done twice.
    popUp->Close([object, &completions] {
        // Counted before anything else, so that the inner call is counted as well.
        ++completions;
        if (auto* o = object.Get()) {
            o->SetActive(false);
            engine::Destroy(o);
        }
    });
    EXPECT_EQ(completions, 2);
    g.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(closed, 1) << "ClosedEvent comes once, at destruction";
}

// Here Close is not called at all: switching the object off is enough for it to be destroyed
// within the next frame and to raise ClosedEvent.
TEST(PopUp, ATextPopUpThatIsSwitchedOffDestroysItself) {
    PopUpGame g;
    TextPopUpBase* popUp = g.Page("Start").CreatePopUp();
    engine::Handle<engine::SceneObject> object(popUp->GetSceneObject());
    bool closed = false;
    auto heard = popUp->ClosedEvent.Subscribe([&] { closed = true; });
    g.Frames(2);
    object->SetActive(false);
    g.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(closed);
}

TEST(PopUp, DimBackgroundFadesByKind) {
    // The progress reaches exactly 1 when the open animation ends.
    PopUpGame g;
    auto* text = static_cast<TextPopUp*>(g.Page("Start").CreatePopUp());
    auto* image = static_cast<ImagePopUp*>(g.Page("Start").CreateImagePopUp());
    auto* input = static_cast<InputPopUp*>(g.Page("Start").CreateInputPopUp());
    auto simpleTemplate = SimpleImageTemplate();
    auto* simple =
        static_cast<SimpleImagePopUp*>(g.Page("Start").CreateSimpleImagePopUp(simpleTemplate.get()));
    for (PopUpBase* p : std::initializer_list<PopUpBase*>{text, image, input, simple}) {
        // Differs from the 0.5 that a text pop-up ends with otherwise, so the results show that
        // the field is really used. It is set before the first frame, ahead of the opening.
        p->MaxAlphaForGrayBackground = 0.6f;
    }
    g.Seconds(1.0f);
    EXPECT_FLOAT_EQ(text->Background->Alpha(), 0.6f);
    EXPECT_FLOAT_EQ(image->Background->Alpha(), 0.6f);
    EXPECT_FLOAT_EQ(input->Background->Alpha(), 1.0f) << "the input pop-up's background is not scaled";
    const engine::Color c = simple->Background->Color();
    EXPECT_FLOAT_EQ(c.a, 0.6f);
    EXPECT_FLOAT_EQ(c.r, 0.2f) << "the simple image pop-up keeps its tint";
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
}

// Both closings pass no completion and no frame is stepped afterwards, so the colliders must be
// off as soon as Close returns.
TEST(PopUp, ClosingDisablesTheButtonsOfEachKind) {
    PopUpGame g;
    auto* image = static_cast<ImagePopUp*>(g.Page("Start").CreateImagePopUp());
    auto simpleTemplate = SimpleImageTemplate();
    auto* simple =
        static_cast<SimpleImagePopUp*>(g.Page("Start").CreateSimpleImagePopUp(simpleTemplate.get()));
    g.Seconds(1.0f);
    image->Init(Picture(400, 300), 3);
    image->Close(nullptr);
    simple->Close(nullptr);
    for (auto* button : {image->YesButton.Get(), image->LaterButton.Get(), image->CancelButton.Get()}) {
        EXPECT_FALSE(ColliderOn(button)) << button->Name();
    }
    // This kind keeps handles to button scripts of two classes, not to scene objects. The casts to
    // their common base let one list hold them.
    for (engine::Component* button : {static_cast<engine::Component*>(simple->YesButton.Get()),
                                      static_cast<engine::Component*>(simple->LaterButton.Get()),
                                      static_cast<engine::Component*>(simple->CancelButton.Get()),
                                      static_cast<engine::Component*>(simple->CancelCrossButton.Get())}) {
        EXPECT_FALSE(ColliderOn(&button->GetSceneObject())) << button->Name();
    }
}
