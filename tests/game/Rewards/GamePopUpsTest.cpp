// The game's pop-up templates on the real scene, and the rewards room's debugging panel.
#include <gtest/gtest.h>

#include "QuillfernLib/Popup/Widgets/ImagePopUp.h"
#include "QuillfernLib/Popup/Widgets/InputPopUp.h"
#include "QuillfernLib/Popup/Widgets/TextPopUp.h"
#include "RewardsRoomFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/Rewards/DebugRewards.h"

namespace rewardstest {
namespace {

using QuillfernLib::Popup::ImagePopUp;
using QuillfernLib::Popup::InputPopUp;
using QuillfernLib::Popup::TextPopUp;

// Adds two helpers to the rewards room's fixture, so the pop-ups are opened on the start menu of
// the real scene.
class GamePopUps : public RewardsRoomTest {
  protected:
    QuillfernLib::Pages::PageBase& Menu() { return *PageNamed("StartMenu"); }
    // Gives screen pixels, which makes objects under different parents comparable. y grows
    // upwards, so a smaller y is lower on the screen.
    engine::Vector2 ScreenOf(engine::SceneObject& o) {
        return engine::UICamera::WorldToScreenPoint(o.GetTransform().Position());
    }
};

TEST_F(GamePopUps, AnOpenTextPopUpKeepsTouchesAwayFromThePageUntilBackClosesIt) {
    auto* popUp = static_cast<TextPopUp*>(Menu().CreatePopUp());
    ASSERT_NE(popUp, nullptr);
    popUp->SetTitle("Grown-ups");
    popUp->SetMessage("Hello");
    popUp->SetButtonsCount(2, true);
    Wait(1.0);
    Screenshot("popup_text.png");
    // The pop-up's panel has to lie above the page's, or the page would be drawn over it.
    EXPECT_GT(popUp->GetComponent<engine::UIPanel>()->Depth(),
              Menu().GetComponent<engine::UIPanel>()->Depth());
    // Aims at the play button's place on the page while the pop-up covers it.
    Tap("StartMenu/PlayButton");
    Wait(0.6);
    EXPECT_TRUE(Active("StartMenu")) << "the dim background took the tap";
    EXPECT_FALSE(Active("SelectGame"));
    // Back is spent on the pop-up; the start menu itself stays where it is.
    Command("key escape");
    Wait(0.8);
    EXPECT_TRUE(Menu().PopUps().empty());
    EXPECT_EQ(Object("StartMenu/PopUp"), nullptr);
    // The same tap now opens the next page, which shows that the pop-up had blocked it before and
    // not a dead button.
    Tap("StartMenu/PlayButton");
    Wait(0.6);
    EXPECT_TRUE(Active("SelectGame"));
}

TEST_F(GamePopUps, TheTextPopUpsButtonsSitWhereTheirCountPutsThem) {
    struct Case {
        int count;
        bool okLeft;
        int okSide;  // sign of OK's offset from the box centre
    };
    for (const Case c : {Case{2, true, 1}, Case{2, false, -1}, Case{3, true, 1}, Case{1, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.okLeft ? " left" : " right"));
        auto* popUp = static_cast<TextPopUp*>(Menu().CreatePopUp());
        popUp->SetButtonsCount(c.count, c.okLeft);
        Wait(1.0);
        const float centre = ScreenOf(popUp->PopUpWidget->GetSceneObject()).x;
        const float ok = ScreenOf(*popUp->OkButton).x - centre;
        // The pop-up's size is a fraction of the screen, so the box width in pixels is the screen
        // width times that fraction.
        const float box = static_cast<float>(engine::Screen::width()) * popUp->PopupRelativeSize.x;
        // A single button stands in the middle of the box and Cancel is hidden, so there is no
        // mirrored position to check.
        if (c.okSide == 0) {
            EXPECT_NEAR(ok, 0.0f, 1.0f);
            EXPECT_FALSE(popUp->CancelButton->ActiveSelf());
        } else {
            // OK lies 0.24 of the box width from the centre with two buttons and 0.32 with three,
            // where Later needs room too. On a box 500 pixels wide, {2, false, -1} expects -120
            // and {3, true, 1} expects 160.
            EXPECT_NEAR(ok, c.okSide * (c.count == 3 ? 0.32f : 0.24f) * box, 2.0f);
            const float cancel = ScreenOf(*popUp->CancelButton).x - centre;
            // Cancel mirrors OK about the centre, whichever side OK is on.
            EXPECT_NEAR(cancel, -ok, 2.0f);
        }
        EXPECT_EQ(popUp->LaterButton->ActiveSelf(), c.count == 3);
        // Every shown button lies on the box, below its middle.
        for (engine::SceneObject* b :
             {popUp->OkButton.Get(), popUp->CancelButton.Get(), popUp->LaterButton.Get()}) {
            // Hidden buttons are skipped, since their position says nothing about the layout the
            // player sees.
            if (!b->ActiveSelf()) continue;
            EXPECT_LT(ScreenOf(*b).y, ScreenOf(popUp->PopUpWidget->GetSceneObject()).y) << b->Name();
        }
        // Closes this case's pop-up before the next one is created, so two of them never overlap.
        Command("key escape");
        Wait(0.8);
    }
}

TEST_F(GamePopUps, TheImagePopUpFitsItsPictureAndLinesTheButtonsUpUnderIt) {
    auto* popUp = static_cast<ImagePopUp*>(Menu().CreateImagePopUp());
    ASSERT_NE(popUp, nullptr);
    popUp->Init(engine::Texture2D::Create(1000, 800, engine::Color32{90, 160, 220, 255}), 3);
    Wait(1.0);
    Screenshot("popup_image.png");
    EXPECT_LE(popUp->Message->Width(), engine::Screen::width());
    EXPECT_LE(popUp->Message->Height(), engine::Screen::height());
    // Corner 0 is the bottom left and corner 2 the top right, so low and high span the picture on
    // the screen.
    const auto corners = popUp->Message->WorldCorners();
    const engine::Vector2 low = engine::UICamera::WorldToScreenPoint(corners[0]);
    const engine::Vector2 high = engine::UICamera::WorldToScreenPoint(corners[2]);
    const float yes = ScreenOf(*popUp->YesButton).x, cancel = ScreenOf(*popUp->CancelButton).x,
                later = ScreenOf(*popUp->LaterButton).x;
    // From left to right the order is Yes, Later, Cancel.
    EXPECT_LT(yes, later);
    EXPECT_LT(later, cancel);
    for (engine::SceneObject* b :
         {popUp->YesButton.Get(), popUp->CancelButton.Get(), popUp->LaterButton.Get()}) {
        const engine::Vector2 p = ScreenOf(*b);
        EXPECT_GE(p.x, low.x - 1.0f) << b->Name();
        EXPECT_LE(p.x, high.x + 1.0f) << b->Name();
        // The buttons' centres lie on the picture's lower edge, so half of each button may reach
        // below it.
        EXPECT_NEAR(p.y, low.y, 1.0f) << b->Name() << " stands on the picture's bottom edge";
    }
    EXPECT_FALSE(popUp->CloseButton->ActiveSelf());
}

TEST_F(GamePopUps, TheInputPopUpsOkWaitsForText) {
    auto* popUp = static_cast<InputPopUp*>(Menu().CreateInputPopUp());
    ASSERT_NE(popUp, nullptr);
    popUp->Message->SetText("What is your name?");
    Wait(1.0);
    Screenshot("popup_input.png");
    // With its collider off the button can't be hit by a tap, so an empty answer can't be
    // confirmed.
    EXPECT_FALSE(popUp->OkButton->GetComponent<engine::BoxCollider>()->Enabled());
    popUp->Input->SetValue("Sam");
    // Lets some frames run, so the button can follow the new value.
    Wait(0.1);
    EXPECT_TRUE(popUp->OkButton->GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(GamePopUps, TheDebugPanelChangesTheCountAndOpensTheRoomAsAnActivityWould) {
    engine::SceneObject& panel = engine::SceneObject::Create("DebugRewards", Object("StartMenu"));
    auto& debug = panel.AddComponent<game::DebugRewards>();
    // Builds a real button under the panel and returns it as a handle to the base type.
    auto button = [&](const char* name) {
        return engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(
            engine::SceneObject::Create(name, &panel).AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    };
    debug.Plus = button("Plus");
    debug.Minus = button("Minus");
    debug.Show = button("Show");
    debug.Label = engine::Handle<engine::UILabel>(
        engine::SceneObject::Create("Label", &panel).AddComponent<engine::UILabel>());
    debug.RewardsPage = engine::Handle<QuillfernLib::Pages::PageBase>(&Page());
    debug.NextGame = engine::Handle<QuillfernLib::Pages::PageBase>(PageNamed("SortGame"));
    // Frames run only from here on, after all of the panel's fields have been filled.
    Wait(0.1);
    // The actions are called directly, so the buttons need no place on the screen. Three pluses
    // and one minus bring the count from 0 to 2.
    debug.Plus->HandleUsersAction();
    debug.Plus->HandleUsersAction();
    debug.Plus->HandleUsersAction();
    debug.Minus->HandleUsersAction();
    EXPECT_EQ(Store().RewardsCount(), 2);
    EXPECT_EQ(debug.Label->Text(), "2");
    debug.Show->HandleUsersAction();
    Wait(0.1);
    // Stops the test if the page was not reached, because the lines below dereference the
    // arguments.
    ASSERT_TRUE(Page().NavigationArguments());
    // The panel's NextGame arrives as the room's next page, and the arrival counts as a forward
    // one.
    EXPECT_EQ(Page().NavigationArguments()->NextPage.Get(), PageNamed("SortGame"));
    EXPECT_FALSE(Page().NavigationArguments()->IsBackNavigation);
    EXPECT_TRUE(Page().IsRewardAnimationStarted()) << "toy 1 comes in the box";
}

}  // namespace
}  // namespace rewardstest
