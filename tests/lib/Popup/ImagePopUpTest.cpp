/*
 * Opens image and input pop-ups on the start page of the small navigation game and checks their
 * layout, opening and buttons. An image pop-up is created by the page, then adjusted through its
 * fields, and Init turns the picture and the button count into sizes; some work, such as fitting
 * the colliders and starting the drop, waits for the first frame. The order of adjust, Init, frame
 * therefore matters in these cases. Expected sizes are computed from the layout's screen size, so
 * the tests do not depend on one fixed resolution.
 */
#include <gtest/gtest.h>

#include "PopUpTestKit.h"
#include "QuillfernLib/Layout/Stretch.h"
#include "engine/core/Log.h"

using namespace navtest;
using namespace popuptest;

namespace {

// The templates are set in the configure step, before the entry point wakes. withPanel false gives
// an image template without a UIPanel, for the case that has to do without one.
struct ImageGame : Game {
    explicit ImageGame(bool withPanel = true)
        : Game([withPanel](TestEntryPoint& e) {
              AddUi(e);
              e.ImagePopUpTemplate = ImageTemplate(withPanel);
              e.InputPopUpTemplate = InputTemplate(true);
          }) {
        // The layout's screen size is taken once per process; run on that screen.
        const engine::Vector2 screen = QuillfernLib::Layout::Stretch::ScreenSize();
        engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Lets the start page finish loading, so a pop-up opens on a settled page.
        Seconds(1.2f);
    }
    // The screen size is process-wide and would otherwise carry over to later tests.
    ~ImageGame() { engine::Screen::ResetForTests(); }
    // The cast is unchecked and relies on the template set above being an ImagePopUp.
    ImagePopUp& Open() { return *static_cast<ImagePopUp*>(Page("Start").CreateImagePopUp()); }
};

// The fitted size: the picture scaled uniformly into the screen less a margin of 5 % of its width.
engine::Vector2 Fitted(engine::Vector2 picture, int marginPercent) {
    // The smaller of the two scales wins, so the picture fits in both directions. On 1920 x 1200
    // with 10 percent the margin is 192, leaving 1536 x 816; a 100 x 100 picture could grow 15.36
    // times in width but just 8.16 times in height, so the height decides. The margin comes from
    // the width for all four sides, and the results are cut to whole pixels.
    const engine::Vector2 screen = QuillfernLib::Layout::Stretch::ScreenSize();
    const float margin = screen.x / 100.0f * static_cast<float>(marginPercent);
    const float scale = std::min((screen.y - 2 * margin) / picture.y, (screen.x - 2 * margin) / picture.x);
    return {static_cast<float>(static_cast<int>(picture.x * scale)),
            static_cast<float>(static_cast<int>(picture.y * scale))};
}

}  // namespace

TEST(ImagePopUp, ThePictureFitsTheScreenLessItsMargin) {
    ImageGame g;
    struct Case {
        int width, height, margin;
    };
    // A wide picture, a tall one and a small square that has to be enlarged, the last with a
    // different margin.
    for (const Case c : {Case{2000, 1000, 5}, Case{300, 900, 5}, Case{100, 100, 10}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ImagePopUp& p = g.Open();
        // Has to be set before Init, which computes the size from it.
        p.MarginPercent = c.margin;
        auto picture = Picture(c.width, c.height);
        p.Init(picture, 2);
        const engine::Vector2 expected = Fitted({float(c.width), float(c.height)}, c.margin);
        EXPECT_EQ(p.Message->Width(), static_cast<int>(expected.x));
        EXPECT_EQ(p.Message->Height(), static_cast<int>(expected.y));
        EXPECT_EQ(p.Message->MainTexture(), picture);
        ASSERT_NE(p.Message->GetMaterial(), nullptr);
        EXPECT_EQ(p.Message->GetMaterial()->MainTexture(), picture);
        EXPECT_EQ(p.Message->GetMaterial()->GetShader()->Name(), "Unlit/Transparent Colored");
        EXPECT_EQ(p.Message->Color(), engine::Color(1, 1, 1, 1));
    }
    if (QuillfernLib::Layout::Stretch::ScreenSize() == engine::Vector2(1920, 1200)) {
        // 96 px margins leave 1728 x 1008; a 2000 x 1000 picture is held by its width.
        EXPECT_EQ(Fitted({2000, 1000}, 5), engine::Vector2(1728, 864));
    }
}

// The width is divided by the requested count, even when that exceeds the three buttons there are:
// with 5, three buttons show at a fifth of the width each. On 1920 x 1200 the picture becomes 1728
// x 864, so three buttons are 576 wide and, at the default 20 percent, 172 high.
TEST(ImagePopUp, ButtonsShareThePictureWidthInPriorityOrder) {
    struct Case {
        int count;
        bool yes, cancel, later;
        int widthDivisor;  // of the picture's width
    };
    for (const Case c : {Case{3, true, true, true, 3}, Case{2, true, true, false, 2},
                         Case{5, true, true, true, 5}, Case{0, false, false, false, 1}}) {
        SCOPED_TRACE(c.count);
        ImageGame g;
        ImagePopUp& p = g.Open();
        p.Init(Picture(1000, 500), c.count);
        const int w = p.Message->Width(), h = p.Message->Height();
        EXPECT_EQ(p.YesButton->ActiveSelf(), c.yes);
        EXPECT_EQ(p.CancelButton->ActiveSelf(), c.cancel);
        EXPECT_EQ(p.LaterButton->ActiveSelf(), c.later);
        for (engine::SceneObject* b : {p.YesButton.Get(), p.CancelButton.Get(), p.LaterButton.Get()}) {
            // Hidden buttons have no expected size. With a count of 0 this skips all three, so the
            // divisor in that row is not used.
            if (!b->ActiveSelf()) continue;
            auto* sprite = b->GetComponent<engine::UISprite>();
            EXPECT_EQ(sprite->Width(),
                      static_cast<int>(static_cast<float>(w) / static_cast<float>(c.widthDivisor)));
            EXPECT_EQ(sprite->Height(), static_cast<int>(static_cast<float>(h) / 100.0f * 20.0f))
                << b->Name();
        }
    }
}

// A single button is the exception to the equal shares: it takes half the width, not all of it. On
// 1920 x 1200 that is 864 of 1728, and 10 percent of 864 gives a height of 86 after cutting.
TEST(ImagePopUp, OneButtonIsYesAtHalfWidthAnchoredAtTheBottom) {
    ImageGame g;
    ImagePopUp& p = g.Open();
    p.ButtonsHeightInPercents = 10;
    p.Init(Picture(1000, 500), 1);
    EXPECT_TRUE(p.YesButton->ActiveSelf());
    EXPECT_FALSE(p.CancelButton->ActiveSelf());
    EXPECT_FALSE(p.LaterButton->ActiveSelf());
    auto* sprite = p.YesButton->GetComponent<engine::UISprite>();
    EXPECT_EQ(sprite->Width(), p.Message->Width() / 2);
    EXPECT_EQ(sprite->Height(), static_cast<int>(p.Message->Height() / 100.0f * 10.0f));
    EXPECT_EQ(sprite->GetPivot(), engine::UIWidget::Pivot::Bottom);
    EXPECT_EQ(p.YesButton->GetComponent<engine::UIAnchor>()->AnchorSide, engine::UIAnchor::Side::Bottom);
}

TEST(ImagePopUp, InitPutsThePopUpAboveEveryPanel) {
    ImageGame g;
    ImagePopUp& p = g.Open();
    engine::SceneObject& other = engine::SceneObject::Create("Other", g.root.Get());
    // A deep panel outside the page, so the pop-up has to look through the whole scene. Its depth
    // becomes the highest one found plus one, here 401.
    other.AddComponent<engine::UIPanel>().SetDepth(400);
    p.Init(Picture(100, 100));
    EXPECT_EQ(p.GetComponent<engine::UIPanel>()->Depth(), 401);
    EXPECT_TRUE(p.LaterButton->ActiveSelf()) << "Init with a picture only shows three buttons";
}

TEST(ImagePopUp, FirstFrameFitsTheButtonCollidersAndShowsTheCloseButtonOnlyWhenAsked) {
    for (bool showClose : {false, true}) {
        SCOPED_TRACE(showClose);
        ImageGame g;
        ImagePopUp& p = g.Open();
        p.ShowCloseButton = showClose;
        auto* sprite = p.YesButton->GetComponent<engine::UISprite>();
        // Size and pivot change after creation but before the first frame, so the colliders must
        // be fitted in that frame and not when the pop-up is made.
        sprite->SetDimensions(300, 120);
        sprite->SetPivot(engine::UIWidget::Pivot::Bottom);
        g.Frames(1);
        auto* collider = p.YesButton->GetComponent<engine::BoxCollider>();
        EXPECT_FLOAT_EQ(collider->Size().x, 300.0f);
        EXPECT_FLOAT_EQ(collider->Size().y, 120.0f);
        // With the pivot at the bottom edge the widget reaches from 0 to 120 above its origin, so
        // its middle lies at 60.
        EXPECT_FLOAT_EQ(collider->Center().y, 60.0f)
            << "the collider covers the widget above its bottom pivot";
        EXPECT_EQ(p.CloseButton->ActiveSelf(), showClose);
    }
}

TEST(ImagePopUp, WithoutAPanelItLogsAndNeitherMovesNorFades) {
    ImageGame g(false);
    // Must exist before Open(), because the missing panel is reported while the pop-up is being
    // created.
    engine::LogCapture log;
    ImagePopUp& p = g.Open();
    EXPECT_EQ(log.Count("ImagePopUp: can`t find UIPanel on 'ImagePopUp'."), 1);
    g.Frames(1);
    EXPECT_FLOAT_EQ(p.Message->GetTransform().LocalPosition().y, 0.0f);
    // A full second is longer than a normal drop takes, so still standing at zero with a clear
    // background means that no animation ran, not that it was slow.
    g.Seconds(1.0f);
    EXPECT_FLOAT_EQ(p.Message->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(p.Background->Alpha(), 0.0f);
}

TEST(ImagePopUp, ThePictureIsWhatDropsIn) {
    ImageGame g;
    ImagePopUp& p = g.Open();
    p.Init(Picture(400, 300));
    // Hidden until the first frame, so the picture does not flash at its final place before it is
    // moved one screen height up to start the drop.
    EXPECT_FALSE(p.Message->GetSceneObject().ActiveSelf());
    g.Frames(1);
    EXPECT_FLOAT_EQ(p.Message->GetTransform().LocalPosition().y,
                    static_cast<float>(engine::Screen::height()));
    g.Seconds(0.7f);
    EXPECT_FLOAT_EQ(p.Message->GetTransform().LocalPosition().y, 0.0f);
}

TEST(InputPopUp, OkReactsOnlyWhileSomethingIsTyped) {
    ImageGame g;
    auto& p = *static_cast<InputPopUp*>(g.Page("Start").CreateInputPopUp());
    // Gives the opening time to finish, so the disabled collider below is due to the empty field
    // and not to a pop-up that is still moving.
    g.Seconds(0.8f);
    EXPECT_FALSE(ColliderOn(p.OkButton.Get()));
    p.Input->SetValue("Mia");
    g.Frames(1);
    EXPECT_EQ(p.InputText(), "Mia");
    EXPECT_TRUE(ColliderOn(p.OkButton.Get()));
    p.Input->SetValue("");
    // The button follows the text in the next frame, not inside SetValue, and it must also switch
    // off again once the field is emptied.
    g.Frames(1);
    EXPECT_FALSE(ColliderOn(p.OkButton.Get()));
}

TEST(InputPopUp, TheFieldFollowsTheMessageFontAndTakesAPlaceholder) {
    ImageGame g;
    auto& p = *static_cast<InputPopUp*>(g.Page("Start").CreateInputPopUp());
    p.SetPlaceholder("Your name");
    EXPECT_EQ(p.Input->DefaultText, "Your name");
    g.Frames(2);
    EXPECT_EQ(p.Input->Label->FontSize(), 33);
    // Changed after the field has already taken the first size, to show that the pop-up keeps
    // following the message and does not copy its font size just once.
    p.Message->SetFontSize(41);
    g.Frames(1);
    EXPECT_EQ(p.Input->Label->FontSize(), 41);
}
