/*
 * Opens a text pop-up in a running test game and checks what its setters do to fonts, buttons,
 * box, alignment, colours, depth and touch areas. Each test builds a TextGame, gets the pop-up
 * from Open, calls setters and reads the widgets back. Values written by a setter are read at
 * once; positions, stretches and touch areas that the engine works out are read only after some
 * frames have run. The screen size is global state, so tests that change it hold a ScreenGuard.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PopUpTestKit.h"

using namespace navtest;
using namespace popuptest;

namespace {

struct TextGame : Game {
    // The entry point needs both the UI and the pop-up template before the first frame, so they
    // are set in the callback handed to Game. The 1.2 seconds run in the constructor body, after
    // that setup, so a test starts with a game already under way.
    TextGame()
        : Game([](TestEntryPoint& e) {
              AddUi(e);
              e.PopUpTemplate = TextTemplate();
          }) {
        Seconds(1.2f);
    }
    // The cast is unchecked. It holds because the constructor installs TextTemplate as the pop-up
    // template; with another template the returned reference would be invalid.
    TextPopUp& Open() { return *static_cast<TextPopUp*>(Page("Start").CreatePopUp()); }
};

// Declare it before the game: locals are destroyed in reverse order, so the game goes first and
// the screen is reset after it. As a destructor, it also runs when a test leaves early.
struct ScreenGuard {
    ~ScreenGuard() { engine::Screen::ResetForTests(); }
};

engine::Vector2 AnchorOffset(engine::SceneObject* button) {
    return button->GetComponent<engine::UIAnchor>()->RelativeOffset;
}

// Also called for buttons that are switched off, such as Later in the two-button layout, so the
// lookup has to reach labels under inactive objects. The button must have a label with a
// UIStretch, as the pointers are used without a check.
engine::Vector2 LabelStretch(engine::SceneObject* button) {
    return button->GetComponentInChildren<engine::UILabel>(true)
        ->GetComponent<engine::UIStretch>()
        ->RelativeSize;
}

// Both axes are checked even if the first fails, and the text in what tells apart the many calls
// made within one table row.
void ExpectVector(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

}  // namespace

TEST(TextPopUp, FontSizesFollowTheScreenHeightAndOrientation) {
    struct Case {
        int width, height;
        int title, message, cancel, later, ok;
    };
    // The first and third rows share a width, so the growth from 59 to 66 comes from the height:
    // 59.4 x 1200 / 1080 = 66. Height alone would take the portrait title to about 105 (59.4 x
    // 1920 / 1080), but 76 is expected, so portrait has a smaller factor of its own.
    for (const Case c : {Case{1920, 1080, 59, 56, 53, 59, 59}, Case{1080, 1920, 76, 72, 69, 76, 76},
                         Case{1920, 1200, 66, 62, 59, 66, 66}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ScreenGuard screen;
        engine::Screen::SetSize(c.width, c.height);
        TextGame g;
        TextPopUp& p = g.Open();
        EXPECT_EQ(p.Title->FontSize(), c.title);
        EXPECT_EQ(p.Message->FontSize(), c.message);
        EXPECT_EQ(p.CancelButtonLable->FontSize(), c.cancel);
        EXPECT_EQ(p.LaterButtonLabel->FontSize(), c.later);
        EXPECT_EQ(p.OkButtonLable->FontSize(), c.ok);
    }
}

// The title setter stores its value without touching the label; the next setter for another size
// then applies the stored title size along with its own.
TEST(TextPopUp, SettingTheTitleSizeWaitsForAnotherSizeToBeSet) {
    ScreenGuard screen;
    engine::Screen::SetSize(1920, 1080);
    TextGame g;
    TextPopUp& p = g.Open();
    p.SetTitleFontSize(30.0f);
    EXPECT_EQ(p.Title->FontSize(), 59) << "only stored";
    p.SetOkFontSize(10.0f);
    EXPECT_EQ(p.Title->FontSize(), 89);  // 2.97 x 30
    // Sizes are cut to whole numbers, not rounded: 2.97 x 10 = 29.7 gives 29, and further down
    // 2.97 x 1 gives 2.
    EXPECT_EQ(p.OkButtonLable->FontSize(), 29);
    p.SetMessageFontSize(19.0f);
    p.SetCancelFontSize(10.0f);
    p.SetLaterFontSize(1.0f);
    EXPECT_EQ(p.CancelButtonLable->FontSize(), 29);
    EXPECT_EQ(p.LaterButtonLabel->FontSize(), 2);
}

TEST(TextPopUp, ButtonLayoutsForOneTwoAndThreeButtons) {
    struct Case {
        int count;
        bool okLeft;
        bool cancelActive, laterActive;
        engine::Vector2 ok, cancel, later;                 // anchor offsets
        engine::Vector2 okLabel, cancelLabel, laterLabel;  // label stretches
    };
    // What a fresh pop-up holds before any layout is applied. A row that expects these values says
    // that the layout leaves that offset or stretch alone.
    const engine::Vector2 untouched{0.0f, 0.0f};
    const engine::Vector2 unstretched{1.0f, 1.0f};
    // With okLeft true, OK has the positive x offset and Cancel the negative one; false swaps the
    // signs and changes nothing else. Later stays at x = 0 in a row of three. Counts 0 and 4 have
    // no layout, so all three buttons stay active and nothing moves.
    const Case cases[] = {
        {3,
         true,
         true,
         true,
         {0.32f, -0.3f},
         {-0.32f, -0.3f},
         {0.0f, -0.3f},
         {0.24f, 0.18f},
         {0.225f, 0.17f},
         {0.225f, 0.17f}},
        {3,
         false,
         true,
         true,
         {-0.32f, -0.3f},
         {0.32f, -0.3f},
         {0.0f, -0.3f},
         {0.24f, 0.18f},
         {0.225f, 0.17f},
         {0.225f, 0.17f}},
        {2,
         true,
         true,
         false,
         {0.24f, -0.3f},
         {-0.24f, -0.3f},
         untouched,
         {0.34f, 0.17f},
         {0.34f, 0.17f},
         unstretched},
        {2,
         false,
         true,
         false,
         {-0.24f, -0.3f},
         {0.24f, -0.3f},
         untouched,
         {0.34f, 0.17f},
         {0.34f, 0.17f},
         unstretched},
        {1, true, false, false, untouched, untouched, untouched, unstretched, unstretched, unstretched},
        {0, true, true, true, untouched, untouched, untouched, unstretched, unstretched, unstretched},
        {4, false, true, true, untouched, untouched, untouched, unstretched, unstretched, unstretched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + (c.okLeft ? " ok left" : " ok right"));
        // A new game per row, because a layout writes only some of the values and leftovers from
        // the previous row would hide that.
        TextGame g;
        TextPopUp& p = g.Open();
        p.SetButtonsCount(c.count, c.okLeft);
        EXPECT_TRUE(p.OkButton->ActiveSelf());
        EXPECT_EQ(p.CancelButton->ActiveSelf(), c.cancelActive);
        EXPECT_EQ(p.LaterButton->ActiveSelf(), c.laterActive);
        ExpectVector(AnchorOffset(p.OkButton.Get()), c.ok, "OK offset");
        ExpectVector(AnchorOffset(p.CancelButton.Get()), c.cancel, "Cancel offset");
        ExpectVector(AnchorOffset(p.LaterButton.Get()), c.later, "Later offset");
        ExpectVector(LabelStretch(p.OkButton.Get()), c.okLabel, "OK label");
        ExpectVector(LabelStretch(p.CancelButton.Get()), c.cancelLabel, "Cancel label");
        ExpectVector(LabelStretch(p.LaterButton.Get()), c.laterLabel, "Later label");
    }
}

TEST(TextPopUp, OneButtonCentresOkAndKeepsItsHeight) {
    TextGame g;
    TextPopUp& p = g.Open();
    // Three buttons first, so OK starts at (-0.32, -0.3). Going to one button sets only x to 0; y
    // stays at -0.3, which a fresh pop-up with y = 0 could not show.
    p.SetButtonsCount(3, false);
    p.SetButtonsCount(1, false);
    ExpectVector(AnchorOffset(p.OkButton.Get()), {0.0f, -0.3f}, "OK offset");
    EXPECT_FALSE(p.CancelButton->ActiveSelf());
    EXPECT_FALSE(p.LaterButton->ActiveSelf());
    // The new offset reaches the button's world position only when its anchor updates, hence the
    // frames before reading it.
    g.Frames(2);
    // Centred horizontally: the anchor puts the button over the box's centre line.
    const float okX = p.OkButton->GetTransform().Position().x;
    const float boxX = p.PopUpWidget->GetTransform().Position().x;
    EXPECT_NEAR(okX, boxX, 1e-3f);
}

// A size type sets the message alignment too: left for full screen, centre for the centred box.
TEST(TextPopUp, SizeTypeSetsTheBoxSizeAndTheMessageAlignment) {
    TextGame g;
    TextPopUp& p = g.Open();
    p.SetSizeType(TextPopupType::FullScreenPopup);
    ExpectVector(p.PopupRelativeSize, {0.94f, 0.94f}, "full screen");
    EXPECT_EQ(p.MessageAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(p.Message->GetPivot(), engine::UIWidget::Pivot::Left);
    g.Frames(1);
    ExpectVector(p.PopUpWidget->GetComponent<engine::UIStretch>()->RelativeSize, {0.94f, 0.94f},
                 "the box's stretch follows every frame");
    p.SetSizeType(TextPopupType::CenteredPopup);
    ExpectVector(p.PopupRelativeSize, {0.75f, 0.65f}, "centred");
    EXPECT_EQ(p.MessageAlignment(), engine::TextAlignment::Center);

    // The new type is stored before its size is looked up, so after the throw SizeType returns 7
    // while the box keeps the size of the last valid type.
    EXPECT_THROW(p.SetSizeType(static_cast<TextPopupType>(7)), std::out_of_range);
    EXPECT_EQ(static_cast<int>(p.SizeType()), 7) << "stored before the error";
    ExpectVector(p.PopupRelativeSize, {0.75f, 0.65f}, "unchanged");
}

TEST(TextPopUp, AlignmentPlacesTheLabelByPivotAndAnchor) {
    struct Case {
        engine::TextAlignment alignment;
        engine::UIWidget::Pivot pivot;
        engine::UIAnchor::Side side;
        float offsetX;
    };
    const Case cases[] = {
        {engine::TextAlignment::Right, engine::UIWidget::Pivot::Right, engine::UIAnchor::Side::Right, -0.1f},
        {engine::TextAlignment::Center, engine::UIWidget::Pivot::Center, engine::UIAnchor::Side::Center,
         0.0f},
        {engine::TextAlignment::Left, engine::UIWidget::Pivot::Left, engine::UIAnchor::Side::Left, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextGame g;
        TextPopUp& p = g.Open();
        // Starting from (0.3, 0.2), a value no row expects, shows which parts get overwritten:
        // Right gives (-0.1, 0.2), Center gives (0, 0).
        p.Message->GetComponent<engine::UIAnchor>()->RelativeOffset = {0.3f, 0.2f};
        p.Title->GetComponent<engine::UIAnchor>()->RelativeOffset = {0.3f, 0.2f};
        p.SetMessageAlignment(c.alignment);
        p.SetTitleAlignment(c.alignment);
        for (engine::UILabel* label : {p.Message.Get(), p.Title.Get()}) {
            EXPECT_EQ(label->GetPivot(), c.pivot) << label->Name();
            auto* anchor = label->GetComponent<engine::UIAnchor>();
            EXPECT_EQ(anchor->AnchorSide, c.side) << label->Name();
            EXPECT_FLOAT_EQ(anchor->RelativeOffset.x, c.offsetX) << label->Name();
            // Only the centre row resets the height of the offset.
            EXPECT_FLOAT_EQ(anchor->RelativeOffset.y,
                            c.alignment == engine::TextAlignment::Center ? 0.0f : 0.2f);
        }
        EXPECT_EQ(p.MessageAlignment(), c.alignment);
        EXPECT_EQ(p.TitleAlignment(), c.alignment);
    }
}

TEST(TextPopUp, AnAlignmentOutsideTheRowsIsAnError) {
    TextGame g;
    TextPopUp& p = g.Open();
    // Right first, so that the Left pivot found after the failed call must come from that call and
    // not from the earlier state.
    p.SetTitleAlignment(engine::TextAlignment::Right);
    EXPECT_THROW(p.SetMessageAlignment(static_cast<engine::TextAlignment>(5)), std::out_of_range);
    EXPECT_THROW(p.SetTitleAlignment(static_cast<engine::TextAlignment>(-1)), std::out_of_range);
    EXPECT_EQ(p.Title->GetPivot(), engine::UIWidget::Pivot::Left) << "the title's pivot goes left first";
}

TEST(TextPopUp, TextsColourAndDepth) {
    TextGame g;
    TextPopUp& p = g.Open();
    p.SetTitle("Parents only");
    p.SetMessage("Do you want to leave the game?");
    p.SetOkButtonLable("Yes");
    p.SetCancelButtonLable("No");
    EXPECT_EQ(p.Title->Text(), "Parents only");
    EXPECT_EQ(p.Message->Text(), "Do you want to leave the game?");
    EXPECT_EQ(p.OkButtonLable->Text(), "Yes");
    EXPECT_EQ(p.CancelButtonLable->Text(), "No");

    p.SetMessageColorBlack(false);
    EXPECT_EQ(p.Message->Color(), engine::Color(1, 1, 1, 1));
    p.SetMessageColorBlack(true);
    EXPECT_EQ(p.Message->Color(), engine::Color(0, 0, 0, 1));

    // One call moves two panels: the header is kept one above the pop-up's own depth, here 71 over
    // 70.
    p.SetDepth(70);
    EXPECT_EQ(p.GetComponent<engine::UIPanel>()->Depth(), 70);
    EXPECT_EQ(p.HeaderPanel->Depth(), 71) << "the header draws above the pop-up";
    EXPECT_EQ(p.Depth(), 70);
}

TEST(TextPopUp, TheCrossStartsHiddenAndGetsALargerTouchArea) {
    TextGame g;
    TextPopUp& p = g.Open();
    EXPECT_FALSE(p.CrossCancel->ActiveSelf());
    p.SetCrossCancelVisible(true);
    // The collider is read after the cross has been visible for two frames, not straight after it
    // is switched on.
    g.Frames(2);
    const engine::Vector3 size = p.CrossCancel->GetComponent<engine::BoxCollider>()->Size();
    EXPECT_FLOAT_EQ(size.x, 64.0f);  // 40 x 1.6
    EXPECT_FLOAT_EQ(size.y, 45.0f);  // 30 x 1.5
    EXPECT_FLOAT_EQ(size.z, 0.0f);
}

TEST(TextPopUp, ButtonsWrappedThroughTheEntryPointClick) {
    TextGame g;
    TextPopUp& p = g.Open();
    p.SetButtonsCount(1, true);
    auto* ok = EntryPointBase::Current->CreateUiButtonSimple(*p.OkButton);
    // The handler captures clicks by reference, so the counter is declared before the subscription
    // and outlives it.
    int clicks = 0;
    auto heard = ok->Click.Subscribe([&](QuillfernLib::Pages::UIButtonSimpleBase&) { ++clicks; });
    g.Seconds(1.0f);  // opened and settled
    const engine::Vector2 at = engine::UICamera::WorldToScreenPoint(p.OkButton->GetTransform().Position());
    // Down and up go into separate frames at the same point, so the button sees a press and then a
    // release on itself.
    engine::Input::QueueTouchDown(1, at);
    g.Frames(1);
    engine::Input::QueueTouchUp(1, at);
    g.Frames(1);
    EXPECT_EQ(clicks, 1);
}
