// Navigation buttons in a small game: which move each one asks for, with which load type, through
// the child lock, and how Escape follows a page's back button.

#include <gtest/gtest.h>

#include "../ChildLock/ChildLockFixture.h"
#include "NavigationFixture.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBackCanvas.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoHome.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/FieldTable.h"

using namespace navtest;
using QuillfernLib::Pages::UIButtonGoBack;
using QuillfernLib::Pages::UIButtonGoBackCanvas;
using QuillfernLib::Pages::UIButtonGoHome;
using QuillfernLib::Pages::UIButtonNavigateTo;
using QuillfernLib::Pages::UIButtonNavigationBase;

namespace {

// Start-up ends with the start page's loaded event, about one second in, so 1.2 s is enough to
// reach a state in which a new move is accepted. Clearing the record afterwards leaves Joined()
// with just the calls of the move under test.
void Settle(Game& g) {
    g.Seconds(1.2f);
    Calls().clear();
}

// Start -> A -> B, settled on B.
void GoToB(Game& g) {
    // Both moves need time to finish, because a request made while another move runs is dropped
    // and the stack would then lack a page.
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(1.2f);
    g.Nav().NavitageTo(&g.Page("B"));
    g.Seconds(1.2f);
    Calls().clear();
}

// Loading is shared by the whole process and may be empty, as in a game built without an overlay,
// so it is tested before it is used.
bool OverlayUp() {
    return EntryPointBase::Loading && EntryPointBase::Loading->ActiveSelf();
}

// The sprite is added before the button, so the widget and its 120 x 80 size already exist when
// the button component arrives. The button's own fields keep their defaults, and a test has to set
// them before it runs the first frame or clicks.
template <class B>
B& AddButton(Game& g, const char* page, const char* name = "Button") {
    engine::SceneObject& o = engine::SceneObject::Create(name, g.root->Find(page));
    o.AddComponent<engine::UISprite>().SetDimensions(120, 80);
    return o.AddComponent<B>();
}

enum class Kind { NavigateTo, GoBack, GoHome };

// One row of the load type table. With loadTypyDefault true the move takes entryDefault and
// loadTypy is ignored; with false it takes loadTypy. throughOverlay is the expected outcome, not
// an input.
struct LoadCase {
    const char* name;
    Kind kind;
    LoadPage entryDefault;
    bool loadTypyDefault;
    LoadPage loadTypy;
    bool throughOverlay;
};

// In every row entryDefault and loadTypy differ, so a button that read the wrong one would fail.
// The first row, for example, has Scrolling as the default and LoadingPage on the button; because
// loadTypyDefault is true, the overlay must stay down.
const LoadCase kLoadCases[] = {
    {"ForwardWithTheEntryPointsDefault", Kind::NavigateTo, LoadPage::Scrolling, true, LoadPage::LoadingPage,
     false},
    {"ForwardWithItsOwnLoadingPage", Kind::NavigateTo, LoadPage::Scrolling, false, LoadPage::LoadingPage,
     true},
    {"ForwardWithTheEntryPointsLoadingPage", Kind::NavigateTo, LoadPage::LoadingPage, true,
     LoadPage::Scrolling, true},
    {"ForwardWithItsOwnScrolling", Kind::NavigateTo, LoadPage::LoadingPage, false, LoadPage::Scrolling,
     false},
    {"BackWithItsOwnLoadingPageOverAScrollingDefault", Kind::GoBack, LoadPage::Scrolling, false,
     LoadPage::LoadingPage, true},
    {"BackWithTheEntryPointsDefault", Kind::GoBack, LoadPage::Scrolling, true, LoadPage::LoadingPage, false},
    {"HomeWithItsOwnLoadingPage", Kind::GoHome, LoadPage::Scrolling, false, LoadPage::LoadingPage, true},
    {"HomeWithTheEntryPointsLoadingPage", Kind::GoHome, LoadPage::LoadingPage, true, LoadPage::Scrolling,
     true},
    {"HomeWithItsOwnScrolling", Kind::GoHome, LoadPage::LoadingPage, false, LoadPage::Scrolling, false},
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationButtonLoadType : public ::testing::TestWithParam<LoadCase> {};

}  // namespace

// Runs each row through one real click. The button sits on the page being left, so forward starts
// on Start, while back and home start on B with three pages on the stack.
TEST_P(NavigationButtonLoadType, MovesWithTheEffectiveLoadType) {
    const LoadCase& c = GetParam();
    Game g([&](TestEntryPoint& e) { e.LoadTypeBase = c.entryDefault; });
    const char* from = c.kind == Kind::NavigateTo ? "Start" : "B";
    // From B, back leads to A, the page before it, while home skips A and goes to Start.
    const char* to = c.kind == Kind::NavigateTo ? "A" : c.kind == Kind::GoBack ? "A" : "Start";
    if (c.kind == Kind::NavigateTo) {
        Settle(g);
    } else {
        GoToB(g);
    }
    UIButtonNavigationBase* button = nullptr;
    switch (c.kind) {
        case Kind::NavigateTo: {
            auto& b = AddButton<UIButtonNavigateTo>(g, from);
            b.TargetPanel = g.root->Find("A");
            button = &b;
            break;
        }
        case Kind::GoBack:
            button = &AddButton<UIButtonGoBack>(g, from);
            break;
        case Kind::GoHome:
            button = &AddButton<UIButtonGoHome>(g, from);
            break;
    }
    // The load type fields belong to the common base class, so a single pair of assignments serves
    // all three kinds of button.
    button->LoadTypyDefault = c.loadTypyDefault;
    button->LoadTypy = c.loadTypy;
    EXPECT_EQ(button->EffectiveLoadType(), c.throughOverlay ? LoadPage::LoadingPage : LoadPage::Scrolling);
    // Gives the new button its first frame before the click. The record is cleared again so that
    // nothing from this frame gets into the comparison.
    g.Frames(1);
    Calls().clear();

    button->OnClick();
    // Checked before any further frame runs: OnClick itself either raises the overlay or starts
    // the slide. A slide has therefore already recorded From and To, while an overlay move has
    // recorded nothing yet.
    EXPECT_EQ(OverlayUp(), c.throughOverlay);
    if (c.throughOverlay) {
        EXPECT_EQ(g.Joined(), "") << "pages are swapped once the overlay has been drawn";
    } else {
        EXPECT_EQ(g.Joined(), std::string(from) + ".From " + to + ".To");
    }
    // Long enough for both ways: the slide takes 0.3 s, and the overlay stays up for about one
    // second while the page loads.
    g.Seconds(1.5f);
    EXPECT_TRUE(g.root->Find(to)->ActiveSelf());
    EXPECT_FALSE(g.root->Find(from)->ActiveSelf());
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(NavigationControllerBase::Pages.back().Get(), &g.Page(to));
    // Back would leave Start and A on the stack, whereas home must cut it from three pages to one.
    // The target page alone would not show that.
    if (c.kind == Kind::GoHome) {
        EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
    }
}

// The row names become part of the test names, so they have to be unique and consist of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, NavigationButtonLoadType, ::testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             return std::string(info.param.name);
                         });

// Covers a target with no page on it and a target that is null. Decor hangs below the Start page,
// so the message also shows that a page above the target does not count.
TEST(NavigationButtons, NavigateToWithoutAPageUnderItsTargetLogsAndDoesNothing) {
    Game g;
    Settle(g);
    engine::SceneObject& decor = engine::SceneObject::Create("Decor", g.root->Find("Start"));
    auto& toDecor = AddButton<UIButtonNavigateTo>(g, "Start", "ToDecor");
    toDecor.TargetPanel = &decor;
    auto& toNothing = AddButton<UIButtonNavigateTo>(g, "Start", "ToNothing");
    // Capture has to start before the first frame, because that is when the buttons look for their
    // pages and log the failure.
    engine::LogCapture log;
    g.Frames(1);
    EXPECT_TRUE(log.Contains("UIButtonNavigateTo: can not find a page under the target 'Decor'"));
    EXPECT_TRUE(log.Contains("UIButtonNavigateTo: can not find a page under the target null"));
    toDecor.OnClick();
    toNothing.OnClick();
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "");
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
}

// The first frame finds no target and logs it, but that failure is not final. The click comes
// straight after the assignment with no frame between, so the page must be looked up again by the
// click itself.
TEST(NavigationButtons, NavigateToTakesATargetGivenAfterItsFirstFrame) {
    Game g;
    Settle(g);
    auto& button = AddButton<UIButtonNavigateTo>(g, "Start");
    {
        engine::LogCapture log;
        g.Frames(1);
        EXPECT_EQ(log.Lines().size(), 1u) << "no page yet";
    }
    button.TargetPanel = g.root->Find("B");
    button.OnClick();
    EXPECT_EQ(g.Joined(), "Start.From B.To");
}

TEST(NavigationButtons, TwoQuickClicksStartOneMove) {
    Game g;
    Settle(g);
    auto& button = AddButton<UIButtonNavigateTo>(g, "Start");
    button.TargetPanel = g.root->Find("A");
    g.Frames(1);
    button.OnClick();
    // Six frames are about 0.1 s, well inside the 0.3 s slide, so the second click arrives while
    // the move is running and is dropped, not queued.
    g.Frames(6);
    button.OnClick();
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted A.ToCompleted");
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 2u);
}

// The hold is measured on both sides of its limit of 2000 ms: nothing at 1.9 s, a started move at
// 2.1 s.
TEST(NavigationButtons, LockedNavigationButtonMovesOnlyAfterTheHold) {
    Game g;
    Settle(g);
    auto& button = AddButton<UIButtonNavigateTo>(g, "Start");
    button.TargetPanel = g.root->Find("A");
    button.UseChildLock = true;
    button.ChildLockTemplate = locktest::BalloonTemplate();
    g.Frames(1);
    // Neither value was set above, so these are the defaults that the timings below rely on.
    EXPECT_TRUE(button.ShowBanner);
    EXPECT_EQ(button.UnlockHoldMilliseconds, 2000);

    // A tap as the input system would deliver it: press, release, then click. With the lock on,
    // the click must not start the move.
    button.OnPress(true);
    button.OnPress(false);
    button.OnClick();
    g.Seconds(1.0f);
    EXPECT_EQ(g.Joined(), "") << "a tap does not navigate";

    button.OnPress(true);
    g.Seconds(1.9f);
    EXPECT_EQ(g.Joined(), "");
    g.Seconds(0.2f);
    // The move starts while the button is still held down. At this point the slide is at most 0.1
    // s old, so the completed callbacks are still to come.
    EXPECT_EQ(g.Joined(), "Start.From A.To");
    button.OnPress(false);
    g.Seconds(0.5f);
    EXPECT_TRUE(g.root->Find("A")->ActiveSelf());
    // Banner and pressed button are held by the class, not by one button, so a leftover would
    // reach the next locked button and the next test.
    EXPECT_EQ(QuillfernLib::ChildLock::UIButtonLockableBase::CurrentBanner(), nullptr);
    EXPECT_EQ(QuillfernLib::ChildLock::UIButtonLockableBase::PressedButton(), nullptr);
}

// No load type is set here, yet the overlay comes up, unlike with UIButtonGoBack on the default
// settings. The child lock is switched on to show that it has no effect on this button, and the
// Click subscription shows that its event is not raised.
TEST(NavigationButtons, CanvasBackButtonGoesBackThroughTheOverlayAtOnceWithoutClickOrLock) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(1.2f);
    Calls().clear();
    auto& button = AddButton<UIButtonGoBackCanvas>(g, "A");
    button.UseChildLock = true;
    int clicked = 0;
    auto heard = button.Click.Subscribe([&](QuillfernLib::Pages::UIButtonSimpleBase&) { ++clicked; });
    g.Frames(1);
    button.OnPointerClick();
    EXPECT_TRUE(OverlayUp());
    g.Seconds(1.5f);
    EXPECT_TRUE(g.root->Find("Start")->ActiveSelf());
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
    EXPECT_EQ(clicked, 0);
}

namespace {

// States of the back button on page A when Escape is pressed. The last three carry the same load
// type and differ in whether the button may be used.
enum class BackButton { None, Default, OwnLoadingPage, InactiveOwnLoadingPage, DisabledOwnLoadingPage };

struct EscapeCase {
    const char* name;
    BackButton button;
    bool throughOverlay;
};

// Just one row expects the overlay: a usable button with its own load type. An inactive or
// disabled button must count as no button, which leaves the default slide.
const EscapeCase kEscapeCases[] = {
    {"WithoutABackButtonGoesTheDefaultWay", BackButton::None, false},
    {"WithABackButtonOnTheDefaultGoesTheDefaultWay", BackButton::Default, false},
    {"FollowsTheBackButtonsOwnLoadType", BackButton::OwnLoadingPage, true},
    {"IgnoresABackButtonOnAnInactiveObject", BackButton::InactiveOwnLoadingPage, false},
    {"IgnoresADisabledBackButton", BackButton::DisabledOwnLoadingPage, false},
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeByChildButton : public ::testing::TestWithParam<EscapeCase> {};

}  // namespace

TEST_P(EscapeByChildButton, GoesBackTheWayThePagesBackButtonWould) {
    const EscapeCase& c = GetParam();
    // With this setting Escape takes its load type from the back button found on the current page.
    Game g([](TestEntryPoint& e) {
        e.GoBackLoadType = QuillfernLib::Application::GoBackType::ChildrenButtonBackType;
    });
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(1.2f);
    if (c.button != BackButton::None) {
        // The button sits two levels below the page, so a search through direct children would
        // miss it.
        engine::SceneObject& bar = engine::SceneObject::Create("Bar", g.root->Find("A"));
        engine::SceneObject& o = engine::SceneObject::Create("Back", &bar);
        auto& button = o.AddComponent<UIButtonGoBack>();
        button.LoadTypyDefault = c.button == BackButton::Default;
        button.LoadTypy = LoadPage::LoadingPage;
        // Switches off the parent and leaves the button's own object set active, so the search has
        // to respect the state of the whole branch and not just the object's own flag.
        if (c.button == BackButton::InactiveOwnLoadingPage) bar.SetActive(false);
        if (c.button == BackButton::DisabledOwnLoadingPage) button.SetEnabled(false);
    }
    g.Frames(1);
    Calls().clear();
    // Escape() runs one frame, which is enough to raise the overlay but not to finish the move, so
    // the next line can tell the two ways apart.
    g.Escape();
    EXPECT_EQ(OverlayUp(), c.throughOverlay);
    g.Seconds(1.5f);
    EXPECT_TRUE(g.root->Find("Start")->ActiveSelf());
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeByChildButton, ::testing::ValuesIn(kEscapeCases),
                         [](const testing::TestParamInfo<EscapeCase>& info) {
                             return std::string(info.param.name);
                         });

// Reads fields back as JSON text by their names, so renaming a field breaks this lookup. An enum
// is written as its number, which is why LoadingPage reads as 1, and the hold time shows its
// default.
TEST(NavigationButtons, EditorValuesAreReadableByName) {
    Game g;
    auto& button = AddButton<UIButtonNavigateTo>(g, "Start");
    button.TargetPanel = g.root->Find("A");
    button.LoadTypyDefault = false;
    button.LoadTypy = LoadPage::LoadingPage;
    button.UseChildLock = true;
    EXPECT_EQ(engine::FieldJsonText(button, "LoadTypyDefault"), "false");
    EXPECT_EQ(engine::FieldJsonText(button, "LoadTypy"), "1");
    EXPECT_EQ(engine::FieldJsonText(button, "UseChildLock"), "true");
    EXPECT_EQ(engine::FieldJsonText(button, "UnlockHoldMilliseconds"), "2000");
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_TRUE(engine::FieldJsonText(button, "TargetPanel"));
    EXPECT_NE(engine::FieldJsonText(button, "TargetPanel")->find("A"), std::string::npos);
}
