// The exit promotion with the promotions switched on (the game keeps them off): offered at Escape on
// the start page, once, only when neither edition of the promoted application is installed.

#include <gtest/gtest.h>

#include "../ChildLock/ChildLockFixture.h"
#include "../MoreGames/CatalogueFixture.h"
#include "../NativePlugins/RecordingNativePlugin.h"
#include "../Popup/PopUpTestKit.h"
#include "QuillfernLib/Promotions/PromotionsHelper.h"
#include "engine/render/Texture2D.h"

using namespace navtest;
using namespace popuptest;
using QuillfernLib::ChildLock::UIButtonLockableBase;

namespace {

// promos is captured by value, so the setup lambda handed to Game keeps its own copy of the list
// however late Game runs it. The guard member animate is constructed after the Game base but
// before this constructor's body, so it already exists when the static AnimateOpenClose flag is
// changed.
struct PromoGame : Game {
    explicit PromoGame(std::vector<std::string> promos = {"colors", "numbers"})
        : Game([promos](TestEntryPoint& e) {
              AddUi(e);
              e.ImagePopUpTemplate = ImageTemplate();
              e.ChildLockTemplate = locktest::BalloonTemplate();
              e.ShowPromotion = true;
              e.Promos = promos;
              e.ShortName = "shapes";
              e.BuildName = "googlePlayFree";
          }) {
        PopUpBase::AnimateOpenClose = false;
        Seconds(1.2f);
    }
    int OpenPopUps() { return static_cast<int>(Page("Start").PopUps().size()); }
    ImagePopUp* PopUp() { return root->GetComponentInChildren<ImagePopUp>(); }

    AnimateOpenCloseGuard animate;
};

class PromotionsTest : public ::testing::Test {
  protected:
    // The application data is reached through static calls, so it is reset both here and in the
    // destructor to keep one test's catalogue from reaching the next. The members resources and
    // bridge are constructed before this body, which is why files can already be written here.
    PromotionsTest() {
        QuillfernLib::MoreGames::AppData::Reset();
        resources.Write("AppsData.json", cataloguetest::Fixture("AppsData.json"));
        std::filesystem::create_directories(resources.Root() / "Promotion");
        // A picture is written for colors and none for numbers; the test that offers numbers alone
        // relies on that gap.
        engine::Texture2D::Create(64, 32, {10, 200, 30, 255})
            ->SavePNG((resources.Root() / "Promotion/colors.png").string());
    }
    ~PromotionsTest() override { QuillfernLib::MoreGames::AppData::Reset(); }

    resourcestest::TempResources resources;
    nativetest::RecordingBridge bridge;
};

}  // namespace

// colors comes first in the default list and passes, so the bridge sees one question naming both
// of its editions and numbers is not asked about.
TEST_F(PromotionsTest, EscapeOnTheStartPageOffersTheFirstPromotionNotInstalled) {
    PromoGame g;
    g.Escape();
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_FALSE(g.entry->BackNavigationByEscape);
    EXPECT_EQ(
        bridge.Calls(),
        (std::vector<std::string>{"CountInstalledApps(com.quillfern.colors.free,com.quillfern.colors.hd)"}));
    ASSERT_EQ(g.OpenPopUps(), 1);
    ASSERT_NE(g.PopUp(), nullptr);
    EXPECT_EQ(g.PopUp()->MarginPercent, 5);
}

TEST_F(PromotionsTest, APromotionWithAnEditionInstalledIsNeverOffered) {
    bridge.SetInstalled(1);
    PromoGame g;
    g.Escape();
    EXPECT_EQ(g.OpenPopUps(), 0);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(PromotionsTest, APromotionWithoutItsPictureLeavesAsEscapeWould) {
    PromoGame g({"numbers"});
    g.Escape();
    EXPECT_EQ(g.OpenPopUps(), 0);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(PromotionsTest, YesOpensTheStoreOnlyAfterTheHoldAndQuitsOnTheWayBack) {
    PromoGame g;
    g.Escape();
    ASSERT_NE(g.PopUp(), nullptr);
    // A Handle is used because the button may be gone once the hold has done its work; the test
    // asks it again before the last Unpress.
    engine::Handle<UIButtonLockableBase> yes(g.PopUp()->YesButton->GetComponent<UIButtonLockableBase>());
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->UseChildLock);
    bridge.Calls().clear();
    yes->Press();
    // Three frames are too short for the child lock's hold, whereas the 2.1 seconds further down
    // are long enough.
    g.Frames(3);
    yes->Unpress();
    g.Frames(2);
    EXPECT_TRUE(bridge.Calls().empty());
    yes->Press();
    g.Seconds(2.1f);
    if (yes) yes->Unpress();
    EXPECT_EQ(bridge.Calls(), (std::vector<std::string>{"ShowOtherApp(com.quillfern.colors.free)"}));
    EXPECT_TRUE(EntryPointBase::Options->IsPromoShown("colors"));
    EXPECT_FALSE(engine::Application::isQuitRequested());
    // Losing and regaining focus stands for the trip to the store and back; the quit is requested
    // after that return, not when the store opens.
    g.runner.GetScene().SendFocus(false);
    g.runner.GetScene().SendFocus(true);
    g.Frames(1);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(PromotionsTest, LaterQuitsAndOffersItAgainCancelQuitsForGood) {
    struct Case {
        bool later;
        bool shown;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.later ? "Later" : "Cancel");
        bridge.Calls().clear();
        PromoGame g;
        g.Escape();
        ASSERT_NE(g.PopUp(), nullptr);
        engine::SceneObject& button = *(c.later ? g.PopUp()->LaterButton : g.PopUp()->CancelButton);
        engine::LogCapture log;
        button.GetComponent<QuillfernLib::Pages::UIButtonSimpleBase>()->HandleUsersAction();
        EXPECT_TRUE(log.Contains("quit"));
        EXPECT_TRUE(engine::Application::isQuitRequested());
        EXPECT_EQ(EntryPointBase::Options->IsPromoShown("colors"), c.shown);
        EXPECT_EQ(bridge.Calls().size(), 1u) << "only the installed count was asked";
    }
}

TEST_F(PromotionsTest, APromotionAlreadyAnsweredIsSkippedForTheNext) {
    // The list holds colors alone, so once it is marked as shown nothing is left to offer and
    // Escape goes on to quit.
    PromoGame g({"colors"});
    EntryPointBase::Options->MarkPromoAsShown("colors");
    g.Escape();
    EXPECT_EQ(g.OpenPopUps(), 0);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}
