// The rate request and the news items on a real page: their pop-ups, their buttons, and the child
// lock in front of every way out of the game.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../../support/SourceTree.h"
#include "../ChildLock/ChildLockFixture.h"
#include "../NativePlugins/RecordingNativePlugin.h"
#include "PopUpTestKit.h"
#include "QuillfernLib/Popup/Notifications/ImageNotification.h"
#include "QuillfernLib/Popup/Notifications/NewsHelper.h"
#include "QuillfernLib/Popup/Notifications/NotificationBase.h"
#include "QuillfernLib/Popup/Notifications/NotifyManager.h"
#include "QuillfernLib/Popup/Notifications/RateThisAppHelper.h"
#include "QuillfernLib/Popup/Notifications/TextNotification.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace navtest;
using namespace popuptest;
using QuillfernLib::ChildLock::UIButtonLockableBase;

namespace {

// Reads a whole fixture file, found from the source tree and not from the working directory. A
// file that cannot be opened leaves the text empty, and parsing empty text throws, so a missing
// fixture fails the test instead of giving an item without fields.
nlohmann::json Fixture(const char* name) {
    std::ifstream in(testsupport::SourceDir() / "tests/lib/Popup/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// A running game set up for notifications: templates and the stored launch count go in while the
// game starts, and pop-ups open and close without animation. What leaves the game is caught in two
// places, web addresses in opened and calls to the native side in bridge, so a test can tell
// "nothing happened yet" from "the wrong thing was opened".
struct NotifyGame : Game {
    explicit NotifyGame(int launchesBefore = 0)
        : Game([launchesBefore](TestEntryPoint& e) {
              AddUi(e);
              e.PopUpTemplate = TextTemplate();
              e.ImagePopUpTemplate = ImageTemplate();
              e.RateUsTemplate = SimpleImageTemplate();
              e.ChildLockTemplate = locktest::BalloonTemplate();
              // The stored value is the count before this start, and the start itself adds one.
              // With launchesBefore = 3 the test runs in the fourth launch.
              engine::PlayerPrefs::SetInt("LaunchCountValue", launchesBefore);
              engine::PlayerPrefs::SetString("LaunchCountType", "Int");
          }) {
        // With the switch off, Close calls its completion at once, so the tests need to step only
        // a frame or two after a button instead of waiting for the fall.
        PopUpBase::AnimateOpenClose = false;
        // Takes the place of the real browser call. The address is the second element of the
        // command, and returning true reports the opening as done.
        engine::Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.at(1));
            return true;
        });
        // The items keep their own static pointer to the options. It can be set only here, after
        // the base class has started the game that provides them.
        QuillfernLib::Popup::NotificationBase::Options = EntryPointBase::Options;
        Seconds(1.2f);
    }
    // Both values are static and would outlive this game. Clearing them keeps the next test from
    // meeting options of a finished game or a queue that believes a pop-up is still open.
    ~NotifyGame() {
        QuillfernLib::Popup::NotificationBase::Options = nullptr;
        QuillfernLib::Popup::NotifyManager::PopUpIsShowing = false;
    }

    // A tap too short for the lock, and a hold past it (after which the button may be gone).
    void Tap(UIButtonLockableBase& button) { Press(button, 3); }
    // The game steps 60 frames a second, so 126 frames are 2.1 s of holding, against 0.05 s for
    // the 3 frames of a tap.
    void Hold(UIButtonLockableBase& button) { Press(button, 126); }
    // Presses, waits and releases as a finger would, then gives the result two more frames to
    // settle. The button is followed through a handle because its action can close the pop-up and
    // destroy it in the middle of the hold.
    void Press(UIButtonLockableBase& button, int frames) {
        engine::Handle<UIButtonLockableBase> held(button);
        held->Press();
        Frames(frames);
        // After a successful hold the button may no longer exist. The handle then tests false and
        // the release is left out.
        if (held) held->Unpress();
        Frames(2);
    }
    // Counts what is on the start page's own list. Pop-ups on another page would not show up here.
    int OpenPopUps() { return static_cast<int>(Page("Start").PopUps().size()); }

    // Switches the animation back on when the game goes, since the constructor turns it off for
    // the whole process.
    AnimateOpenCloseGuard animate;
    // Notes each native call as text, with its argument in brackets if it has one, as in
    // "ShowOtherApp(com.quillfern.colors.free)".
    nativetest::RecordingBridge bridge;
    std::vector<std::string> opened;
};

}  // namespace

// Stored counts 0, 1 and 2 make launches 1 to 3, where the request is not due. Counts 3 and 4 make
// launches 4 and 5, where it is.
TEST(RateThisAppHelper, IsDueFromTheFourthLaunchUntilAnswered) {
    for (const int before : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(before + 1);
        NotifyGame g(before);
        QuillfernLib::Popup::RateThisAppHelper rate;
        EXPECT_EQ(rate.NeedShowPopUp(), before + 1 > 3);
    }
    // This is the sixth launch, so the count alone would make the request due. Only the stored
    // answer can turn it off.
    NotifyGame g(5);
    EntryPointBase::Options->SetMbRateWasShowed(true);
    QuillfernLib::Popup::RateThisAppHelper rate;
    EXPECT_FALSE(rate.NeedShowPopUp());
}

TEST(RateThisAppHelper, YesOpensTheRatingPageOnlyAfterTheHold) {
    NotifyGame g(3);
    QuillfernLib::Popup::RateThisAppHelper rate;
    rate.Init();
    int closed = 0;
    auto heard = rate.PopUpClosedEvent.Subscribe([&] { ++closed; });
    ASSERT_TRUE(rate.ShowPopUp());
    // The request is marked as shown when it opens, not when it is answered. That is why Later has
    // to take the mark back, while Cancel can leave it.
    EXPECT_TRUE(EntryPointBase::Options->MbRateWasShowed());
    g.Frames(1);
    auto* popUp = g.root->GetComponentInChildren<SimpleImagePopUp>();
    ASSERT_NE(popUp, nullptr);
    UIButtonLockableBase& yes = *popUp->YesButton;
    EXPECT_TRUE(yes.UseChildLock);
    // Three frames are too short for the lock: no native call is made and the pop-up stays open
    // for another try.
    g.Tap(yes);
    EXPECT_TRUE(g.bridge.Calls().empty());
    EXPECT_EQ(g.OpenPopUps(), 1);
    g.Hold(yes);
    EXPECT_EQ(g.bridge.Calls(), (std::vector<std::string>{"RateThisApp"}));
    EXPECT_EQ(g.OpenPopUps(), 0);
    // The close is reported to listeners by the time these frames have passed, and the exact count
    // guards against a second report that would move the queue on twice.
    g.Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(g.entry->RateUsTemplate, nullptr) << "the template is let go once the pop-up is closed";
}

TEST(RateThisAppHelper, LaterAsksAgainNextStartAndCancelNever) {
    struct Case {
        bool later;
        bool storedAfter;
    };
    // Both cases begin with the mark already set by ShowPopUp. Later must end with it cleared,
    // Cancel with it still set.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.later ? "Later" : "Cancel");
        NotifyGame g(3);
        QuillfernLib::Popup::RateThisAppHelper rate;
        rate.Init();
        ASSERT_TRUE(rate.ShowPopUp());
        g.Frames(1);
        auto* popUp = g.root->GetComponentInChildren<SimpleImagePopUp>();
        ASSERT_NE(popUp, nullptr);
        (c.later ? *popUp->LaterButton : *popUp->CancelButton).HandleUsersAction();
        g.Frames(2);
        EXPECT_EQ(EntryPointBase::Options->MbRateWasShowed(), c.storedAfter);
        EXPECT_EQ(g.OpenPopUps(), 0);
        EXPECT_TRUE(g.bridge.Calls().empty());
        // The launch count is 4 in both cases, so the difference comes from the stored mark alone.
        EXPECT_EQ(rate.NeedShowPopUp(), c.later);
    }
}

// ShowPopUp answers false when it has nothing to open. The queue reads that as leave to try the
// next notifier at once, where true would make it wait for a close that never comes.
TEST(RateThisAppHelper, WithoutItsTemplateItOpensNothingAndTheQueueGoesOn) {
    NotifyGame g(3);
    g.entry->RateUsTemplate.reset();
    QuillfernLib::Popup::RateThisAppHelper rate;
    rate.Init();
    engine::LogCapture log;
    EXPECT_FALSE(rate.ShowPopUp());
    EXPECT_EQ(g.OpenPopUps(), 0);
}

// No game is started here: building an item needs only its JSON. Showing one does need a page.
TEST(NewsItems, TextItemsAreBuiltFromTheirJson) {
    QuillfernLib::Popup::TextNotification item(Fixture("news_text.json"));
    EXPECT_EQ(item.Id(), "42");
    EXPECT_EQ(item.Type(), "text");
    EXPECT_EQ(item.Title(), "A new game");
    EXPECT_EQ(item.Text(), "Colours is out now.");
    EXPECT_EQ(item.OkText(), "Show me");
    EXPECT_EQ(item.OkAction(), "https://apps.quillfern.example/colors");
    EXPECT_EQ(item.CancelText(), "Not now");
}

// In the first fixture the prefix comes out as the id, "77". In the second the given prefix
// "colors" wins, and the absent background address becomes an empty string, not an error.
TEST(NewsItems, ImageItemsAreBuiltFromTheirJsonWithThePrefixFallingBackToTheId) {
    engine::LogCapture log;
    QuillfernLib::Popup::ImageNotification item(Fixture("news_image.json"));
    EXPECT_TRUE(log.Contains("News: Creating image notification id = 77"));
    EXPECT_EQ(item.Prefix, "77");
    EXPECT_EQ(item.FreePackage, "com.quillfern.colors.free");
    EXPECT_EQ(item.PaidPackage, "com.quillfern.colors");
    EXPECT_EQ(item.BackgroundUrl, "https://news.quillfern.example/img/colors.png");
    QuillfernLib::Popup::ImageNotification named(Fixture("news_image_prefix.json"));
    EXPECT_EQ(named.Prefix, "colors");
    EXPECT_EQ(named.BackgroundUrl, "");
}

// Damaged data must not throw, because items are built from whatever was delivered. Each
// unreadable field checked here comes out empty, and a type that is not known gives a null pointer
// and a log line.
TEST(NewsItems, DamagedItemsGiveEmptyFieldsAndUnknownTypesNoItem) {
    QuillfernLib::Popup::TextNotification item(Fixture("news_damaged.json"));
    EXPECT_EQ(item.Id(), "");
    EXPECT_EQ(item.Title(), "");
    EXPECT_EQ(item.OkAction(), "");
    EXPECT_EQ(item.CancelText(), "");
    // FromJson picks the class by the item's type, so the casts check the class that was really
    // built and not just that something came back.
    EXPECT_NE(std::dynamic_pointer_cast<QuillfernLib::Popup::TextNotification>(
                  QuillfernLib::Popup::NotificationBase::FromJson(Fixture("news_text.json"))),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<QuillfernLib::Popup::ImageNotification>(
                  QuillfernLib::Popup::NotificationBase::FromJson(Fixture("news_image.json"))),
              nullptr);
    engine::LogCapture log;
    EXPECT_EQ(QuillfernLib::Popup::NotificationBase::FromJson(
                  nlohmann::json::parse(R"({"id":"1","type":"video"})")),
              nullptr);
    EXPECT_TRUE(log.Contains("News: unknown notification type 'video'."));
}

// Follows a text item from its JSON to the browser: Show fills the pop-up, the lock holds back a
// tap, and the full hold opens the link, ends the item's wish to be shown later and closes the
// pop-up.
TEST(NewsItems, TheTextItemsLinkOpensOnlyAfterTheHoldAndIsNotOfferedAgain) {
    NotifyGame g;
    QuillfernLib::Popup::TextNotification item(Fixture("news_text.json"));
    int closed = 0;
    auto heard = item.PopUpClosed.Subscribe([&] { ++closed; });
    EXPECT_TRUE(item.NeedShowLater());
    ASSERT_TRUE(item.Show(g.Page("Start")));
    g.Frames(1);
    auto* popUp = g.root->GetComponentInChildren<TextPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Title->Text(), "A new game");
    EXPECT_EQ(popUp->OkButtonLable->Text(), "Show me");
    EXPECT_EQ(popUp->CancelButtonLable->Text(), "Not now");
    // The template's OK button has only a sprite, collider and label. The lockable script found
    // here was added while the item was being shown.
    auto* ok = popUp->OkButton->GetComponent<UIButtonLockableBase>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->UseChildLock);
    g.Tap(*ok);
    EXPECT_TRUE(g.opened.empty());
    g.Hold(*ok);
    EXPECT_EQ(g.opened, (std::vector<std::string>{"https://apps.quillfern.example/colors"}));
    EXPECT_FALSE(item.NeedShowLater());
    // The default of 1 matters: a missing key would read as 1, so 0 proves that the refusal was
    // stored. The key carries the item's id, 42, which keeps items apart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationLaternotification_42Value", 1), 0);
    g.Frames(2);
    EXPECT_EQ(closed, 1);
}

// Cancel carries a plain button without the lock, since closing does not lead out of the game. The
// item stays on offer for later.
TEST(NewsItems, TheTextItemsCancelOnlyCloses) {
    NotifyGame g;
    QuillfernLib::Popup::TextNotification item(Fixture("news_text.json"));
    ASSERT_TRUE(item.Show(g.Page("Start")));
    g.Frames(1);
    auto* popUp = g.root->GetComponentInChildren<TextPopUp>();
    ASSERT_NE(popUp, nullptr);
    popUp->CancelButton->GetComponent<QuillfernLib::Pages::UIButtonSimpleBase>()->HandleUsersAction();
    g.Frames(2);
    EXPECT_EQ(g.OpenPopUps(), 0);
    EXPECT_TRUE(g.opened.empty());
    EXPECT_TRUE(item.NeedShowLater());
}

// Background is still empty because only its address came with the JSON. Show notes the attempt in
// the log and then returns false, leaving the page's list untouched.
TEST(NewsItems, AnImageItemWithoutItsPictureOpensNothing) {
    NotifyGame g;
    QuillfernLib::Popup::ImageNotification item(Fixture("news_image.json"));
    engine::LogCapture log;
    EXPECT_FALSE(item.Show(g.Page("Start")));
    EXPECT_TRUE(log.Contains("News: Is showing"));
    EXPECT_EQ(g.OpenPopUps(), 0);
}

TEST(NewsItems, TheImageItemsYesOpensTheStorePageOnlyAfterTheHold) {
    NotifyGame g;
    QuillfernLib::Popup::ImageNotification item(Fixture("news_image.json"));
    // Set by hand in place of a download. Without it Show would refuse to open.
    item.Background = Picture(400, 300);
    ASSERT_TRUE(item.Show(g.Page("Start")));
    g.Frames(1);
    auto* popUp = g.root->GetComponentInChildren<ImagePopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->MarginPercent, 5);
    EXPECT_TRUE(popUp->CloseButton->ActiveSelf());
    auto* yes = popUp->YesButton->GetComponent<UIButtonLockableBase>();
    ASSERT_NE(yes, nullptr);
    g.Tap(*yes);
    EXPECT_TRUE(g.bridge.Calls().empty());
    g.Hold(*yes);
    // The item names a free and a paid package, and here it is the free one that is opened.
    EXPECT_EQ(g.bridge.Calls(), (std::vector<std::string>{"ShowOtherApp(com.quillfern.colors.free)"}));
    EXPECT_FALSE(item.NeedShowLater());
    EXPECT_EQ(g.OpenPopUps(), 0);
}

// The close button works without a hold. It opens no store page and, unlike Yes, leaves the item
// to be offered again.
TEST(NewsItems, TheImageItemsCloseButtonOnlyCloses) {
    NotifyGame g;
    QuillfernLib::Popup::ImageNotification item(Fixture("news_image.json"));
    item.Background = Picture(400, 300);
    ASSERT_TRUE(item.Show(g.Page("Start")));
    g.Frames(1);
    auto* popUp = g.root->GetComponentInChildren<ImagePopUp>();
    ASSERT_NE(popUp, nullptr);
    engine::LogCapture log;
    popUp->CloseButton->GetComponent<QuillfernLib::Pages::UIButtonSimpleBase>()->HandleUsersAction();
    g.Frames(2);
    EXPECT_TRUE(log.Contains(" click on CloseButton"));
    EXPECT_EQ(g.OpenPopUps(), 0);
    EXPECT_TRUE(g.bridge.Calls().empty());
    EXPECT_TRUE(item.NeedShowLater());
}

TEST(NewsHelper, NothingIsFetchedAndTheNewsIsNeverDue) {
    NotifyGame g;
    auto& news = QuillfernLib::Popup::NewsHelper::Instance();
    // The helper is one object shared by the whole process, so whatever an earlier test left in it
    // has to go first.
    news.Reset();
    // The fetch is a coroutine, and the frames after it give it time to run. It ends without an
    // item, so ShowNotification has nothing to show and returns false.
    g.entry->StartCoroutine(news.FetchNotification(
        "https://news.quillfern.example/notify/linux/shapes/notification.json", *g.entry));
    g.Frames(3);
    EXPECT_FALSE(news.IsFetched);
    EXPECT_FALSE(news.NeedShowPopUp());
    EXPECT_FALSE(news.ShowNotification(g.Page("Start")));
    EXPECT_TRUE(g.opened.empty());
}

// Plays the fetch by hand: the item is put into the helper and the background's arrival is
// reported, first without a picture and then with one. Only the second try may open a pop-up.
TEST(NewsHelper, AFetchedItemIsShownOnceOnTheActivePageAndReportsItsClose) {
    NotifyGame g;
    auto& news = QuillfernLib::Popup::NewsHelper::Instance();
    news.Reset();
    auto item = std::make_shared<QuillfernLib::Popup::ImageNotification>(Fixture("news_image.json"));
    news.Notification = item;
    engine::LogCapture log;
    // A null picture still counts as the end of the fetch, so IsFetched turns true even though
    // there is nothing to draw.
    news.OnBackgroundFetched(*item, nullptr);
    EXPECT_TRUE(log.Contains("News: Background is fetched. Image = "));
    EXPECT_TRUE(news.IsFetched);
    EXPECT_FALSE(news.ShowPopUp()) << "no picture, no pop-up: the queue must not wait";
    // An item that was shown is no longer due, so the mark is cleared before the second try.
    news.IsShowed = false;
    news.OnBackgroundFetched(*item, Picture(200, 100));
    ASSERT_NE(item->Background, nullptr);
    ASSERT_TRUE(news.NeedShowPopUp());
    int closed = 0;
    auto heard = news.PopUpClosedEvent.Subscribe([&] { ++closed; });
    EXPECT_TRUE(news.ShowPopUp());
    EXPECT_FALSE(news.NeedShowPopUp());
    g.Frames(1);
    // Back closes the newest pop-up of the page. The close must reach the helper's listeners this
    // way too, not only through the item's own buttons.
    g.Escape();
    g.Frames(2);
    EXPECT_EQ(closed, 1);
    // Leaves the shared helper empty, so that this item does not turn up in a later test.
    news.Reset();
}
