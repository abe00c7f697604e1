/*
 * Draws a progress bar of stars joined by segments in a small scene and checks its layout, its
 * fills and its redraws. The Bar fixture builds the scene from two prefabs; a test then calls
 * Draw, starts a fill with FillProgress and lets time pass. In an animated fill the segments grow
 * for about half a second, and only then do the new stars light, pop and sound. The fixture
 * listens to the stars' animators to count pops, and turns stars and segments into short strings
 * such as "111000" and "FF~EE". A fill made before the first Draw has no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressSegment.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressStar.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/GameFrames.h"

using QuillfernLib::ProgressTools::ProgressBar;
using QuillfernLib::ProgressTools::ProgressBarLayout;
using QuillfernLib::ProgressTools::ProgressItemBase;
using QuillfernLib::ProgressTools::ProgressSegment;
using QuillfernLib::ProgressTools::ProgressSegmentBase;
using QuillfernLib::ProgressTools::ProgressStar;

namespace {

constexpr int kStarWidth = 100;
constexpr int kStarHeight = 80;
// 2 * 0.32 * 100
constexpr int kSegmentWidth = 64;

// The controller and clip are captured by the prefab's builder, so all stars made from one
// template share them. The transition back to Idle lets a star enter the zoom state again later,
// which is what the pop counter listens for. The clip holds 4000 samples at 8000 a second, half a
// second of sound, so it is still playing shortly after a pop.
std::shared_ptr<engine::Prefab> StarTemplate() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("ZoomInOutAnimation");
    controller->AddTransition("ZoomInOutAnimation", "Idle").AfterExitTime(1.0f);
    auto clip = engine::AudioClip::Create("star_appear", std::vector<float>(4000, 0.1f), 1, 8000);
    return engine::Prefab::Make("Star", [controller, clip](engine::SceneObject& o) {
        auto& star = o.AddComponent<ProgressStar>();
        auto& background = engine::SceneObject::Create("Background", &o).AddComponent<engine::UISprite>();
        background.SetDimensions(kStarWidth, kStarHeight);
        auto& foreground = engine::SceneObject::Create("Foreground", &o).AddComponent<engine::UISprite>();
        foreground.SetDimensions(kStarWidth, kStarHeight);
        star.Background = engine::Handle<engine::UISprite>(background);
        star.Foreground = engine::Handle<engine::UISprite>(foreground);
        o.AddComponent<engine::Animator>().SetController(controller);
        o.AddComponent<engine::AudioSource>().SetClip(clip);
    });
}

// Both sprites start 120 wide, unlike the 64 the tests expect, so a width of 64 shows that the bar
// sized them itself. The left pivot makes the fill grow rightwards from the track's left end.
std::shared_ptr<engine::Prefab> SegmentTemplate() {
    return engine::Prefab::Make("Segment", [](engine::SceneObject& o) {
        auto& segment = o.AddComponent<ProgressSegment>();
        auto& track = engine::SceneObject::Create("Unmarked", &o).AddComponent<engine::UISprite>();
        track.SetDimensions(120, 30);
        auto& fill = engine::SceneObject::Create("Marked", &o).AddComponent<engine::UISprite>();
        fill.SetDimensions(120, 30);
        fill.SetPivot(engine::UIWidget::Pivot::Left);
        segment.Unmarked = engine::Handle<engine::UISprite>(track);
        segment.Marked = engine::Handle<engine::UISprite>(fill);
    });
}

// Member order matters: the device is built from the mixer and the frames from the runner and
// device. Subscriptions come last so that they are destroyed first, while the maps their callbacks
// write to still exist. Those callbacks hold this, so a Bar must stay at its address once drawn.
struct Bar {
    engine::Mixer mixer;
    engine::VirtualAudioDevice device{mixer};
    engine::Runner runner;
    testsupport::GameFrames frames{runner, &device};
    engine::Handle<engine::SceneObject> uiRoot;
    engine::Handle<ProgressBar> bar;
    // Pops per star index, for the stars of the last draw: frames in which the star entered
    // "ZoomInOutAnimation" (several segments may finish in one frame and start the pop again; on
    // screen that is one pop).
    std::map<int, int> pops;
    std::map<int, long> lastPopFrame;

    explicit Bar(int itemsCount, ProgressBarLayout layout = ProgressBarLayout::TopOfScreen) {
        // The screen is global, so any size left by an earlier test is cleared before the one
        // these numbers rely on is set.
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(1920, 1200);
        auto root = engine::SceneObject::CreateDetached("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine::SceneObject& page = engine::SceneObject::Create("Page", root.get());
        auto& b = engine::SceneObject::Create("ProgressBar", &page).AddComponent<ProgressBar>();
        b.ItemsCount = itemsCount;
        b.Layout = layout;
        b.ProgressItemTemplate.prefab = StarTemplate();
        b.ProgressSegmentTemplate.prefab = SegmentTemplate();
        bar = engine::Handle<ProgressBar>(b);
        // Handles are taken before the root is moved into the scene, since root is empty
        // afterwards. The bar's settings are also complete by then, so its first frame already
        // sees them.
        uiRoot = engine::Handle<engine::SceneObject>(*root);
        runner.GetScene().AddRoot(std::move(root));
        Frames(1);
    }

    void Draw() {
        bar->DrawProgressItems();
        // Counting starts afresh because indexes now refer to new stars. The subscriptions are
        // made before the frame below, so a pop in that very frame would be counted.
        pops.clear();
        lastPopFrame.clear();
        for (std::size_t i = 0; i < bar->ProgressItems.size(); ++i) {
            auto* animator = bar->ProgressItems[i]->GetComponent<engine::Animator>();
            const int index = static_cast<int>(i);
            subscriptions += animator->StateEntered.Subscribe([this, index](const std::string& state) {
                if (state != "ZoomInOutAnimation") return;
                const long frame = engine::Time::frameCount();
                // emplace leaves an existing entry alone, so it->second is the frame of the star's
                // previous pop. Entering the state twice in frame 10 counts once; entering it
                // again in frame 40 makes two.
                auto [it, fresh] = lastPopFrame.emplace(index, frame);
                if (fresh || it->second != frame) ++pops[index];
                it->second = frame;
            });
        }
        Frames(1);
    }
    void Frames(int n) { frames.Frames(n); }
    void Seconds(float s) { frames.Seconds(s); }

    // The unchecked casts here and in Segment hold because the constructor supplies the templates
    // that create exactly these types.
    ProgressStar& Star(int i) const {
        return static_cast<ProgressStar&>(*bar->ProgressItems[static_cast<std::size_t>(i)]);
    }
    ProgressSegment& Segment(int k) const {
        return static_cast<ProgressSegment&>(*bar->ProgressSegments[static_cast<std::size_t>(k)]);
    }
    // Both halves must agree: a star that shows its foreground and background together, or
    // neither, reads as unlit.
    bool Lit(int i) const {
        const ProgressStar& s = Star(i);
        return s.Foreground->GetSceneObject().ActiveSelf() && !s.Background->GetSceneObject().ActiveSelf();
    }
    // "1" for a lit star, "0" for an unlit one, left to right.
    std::string LitPattern() const {
        std::string out;
        for (std::size_t i = 0; i < bar->ProgressItems.size(); ++i)
            out += Lit(static_cast<int>(i)) ? '1' : '0';
        return out;
    }
    int Filled(int k) const { return Segment(k).Marked->Width(); }
    // "F" full, "E" empty (the toolkit's minimum width), "~" in between.
    std::string SegmentPattern() const {
        std::string out;
        for (std::size_t k = 0; k < bar->ProgressSegments.size(); ++k) {
            const int w = Filled(static_cast<int>(k));
            // An empty fill is up to 2 pixels wide rather than 0, so anything up to 2 counts as
            // empty. A fill of 32 gives "~".
            out += w >= kSegmentWidth ? 'F' : (w <= 2 ? 'E' : '~');
        }
        return out;
    }
    int TotalPops() const {
        int n = 0;
        for (const auto& [_, count] : pops) n += count;
        return n;
    }
    bool SoundPlaying(int i) const { return Star(i).GetComponent<engine::AudioSource>()->IsPlaying(); }
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST(ProgressBar, DrawBuildsOneStarMoreThanStepsCentredWithOnlyTheFirstLitAndTheLastMarked) {
    // ItemsCount is the number of steps, not stars: 5 steps need 6 stars, the first standing for
    // the start and lit from the beginning.
    Bar b(5);
    b.Draw();
    ASSERT_EQ(b.bar->ProgressItems.size(), 6u);
    ASSERT_EQ(b.bar->ProgressSegments.size(), 5u);
    EXPECT_EQ(b.LitPattern(), "100000");
    EXPECT_EQ(b.SegmentPattern(), "EEEEE");
    EXPECT_EQ(b.bar->ItemsAlreadyMarked, 0);
    // Starts at 1 because star 0 is already lit and its unlit sprite is not on show.
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Star(i).Background->SpriteName(), i == 5 ? "unmarkedStar_last" : "unmarkedStar");
    }
    // Stars 1.4 star widths apart, the row centred on the bar's origin.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 p = b.Star(i).GetTransform().LocalPosition();
        // Six stars 140 apart span 700, so the first sits at -350 and the last at 350. The mirror
        // check below confirms the centring without relying on these numbers.
        EXPECT_NEAR(p.x, -350.0f + 140.0f * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(p.y, -kStarHeight / 2.0f, 1e-3) << "stars hang below a bar at the top";
        EXPECT_NEAR(p.x, -b.Star(5 - i).GetTransform().LocalPosition().x, 1e-3);
    }
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const ProgressSegment& s = b.Segment(k);
        // Each segment is centred between two stars: halfway from -350 to -210 is -280. It is 64
        // wide in a gap of 40 (140 - 100), so 12 pixels reach under the star at each end.
        EXPECT_NEAR(s.GetTransform().LocalPosition().x, -280.0f + 140.0f * static_cast<float>(k), 1e-3);
        EXPECT_EQ(s.Unmarked->Width(), kSegmentWidth);
        EXPECT_NEAR(s.Marked->GetTransform().LocalPosition().x, -kSegmentWidth / 2.0f, 1e-3)
            << "the fill starts at the track's left end";
        EXPECT_EQ(s.CountMarketStarsBefore, static_cast<float>(k));
    }
}

TEST(ProgressBar, BarStandsItsOffsetFromTheChosenScreenEdge) {
    struct Case {
        ProgressBarLayout layout;
        float screenY;
        float starY;
    };
    // Both bars stand 24 pixels from their edge: 1200 - 1176 at the top, 24 at the bottom. The
    // stars' centres lie half a star height, 40, towards the middle of the screen.
    for (const Case& c : {Case{ProgressBarLayout::TopOfScreen, 1176.0f, -40.0f},
                          Case{ProgressBarLayout::BottomOfScreen, 24.0f, 40.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        Bar b(3, c.layout);
        // A sideways shift put in on purpose: drawing has to bring x back to 0.
        b.bar->GetTransform().SetLocalPosition({55.0f, 0.0f, 0.0f});
        b.Draw();
        EXPECT_NEAR(b.bar->GetYPosition(), c.screenY, 1e-3);
        const engine::Vector3 p = b.bar->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, 0.0f, 1e-4);
        // The page sits at the centre of a 1200-pixel-high screen, in pixel units.
        EXPECT_NEAR(p.y, c.screenY - 600.0f, 0.01f);
        EXPECT_NEAR(b.Star(0).GetTransform().LocalPosition().y, c.starY, 1e-3);
    }
}

TEST(ProgressBar, FillsLightStarsAndFillSegmentsByTheStepsDone) {
    struct Case {
        const char* name;
        std::vector<float> fills;  // animated fills, each followed by a second
        std::string stars, segments;
        int itemsAlreadyMarked;
        int pops;
    };
    // Steps done are the fraction times 5, rounded down: 0.5 gives 2.5, so two steps are marked
    // and the third segment is left half full. Only newly lit stars pop, so repeating 0.4 adds
    // none, and going from 0.8 back to 0.4 keeps the four pops of the first fill.
    const Case cases[] = {
        {"two of five", {0.4f}, "111000", "FFEEE", 2, 2},
        {"all", {1.0f}, "111111", "FFFFF", 5, 5},
        {"nothing done", {0.0f}, "100000", "EEEEE", 0, 0},
        {"between two steps", {0.5f}, "111000", "FF~EE", 2, 2},
        {"same progress twice", {0.4f, 0.4f}, "111000", "FFEEE", 2, 2},
        {"back to less", {0.8f, 0.4f}, "111000", "FFEEE", 2, 4},
        {"one step at a time", {0.2f, 0.4f, 0.6f}, "111100", "FFFEE", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(5);
        b.Draw();
        for (float f : c.fills) {
            b.bar->FillProgress(f, true);
            // A full second is longer than a fill takes, so each one ends before the next begins.
            b.Seconds(1.0f);
        }
        EXPECT_EQ(b.LitPattern(), c.stars);
        EXPECT_EQ(b.SegmentPattern(), c.segments);
        EXPECT_EQ(b.bar->ItemsAlreadyMarked, c.itemsAlreadyMarked);
        EXPECT_EQ(b.TotalPops(), c.pops);
    }
}

TEST(ProgressBar, NewStarsPopWithTheirSoundWhenTheSegmentsHaveFilled) {
    Bar b(5);
    b.Draw();
    b.bar->FillProgress(0.4f, true);
    EXPECT_EQ(b.LitPattern(), "100000") << "new stars wait for their segments";
    // The checks bracket the half-second fill: half way at 0.25 s, no pop yet at 0.45 s, popped
    // and sounding at 0.55 s.
    b.Seconds(0.25f);
    const int halfWay = b.Filled(0);
    EXPECT_GT(halfWay, 10);
    EXPECT_LT(halfWay, kSegmentWidth - 10);
    EXPECT_EQ(b.Filled(0), b.Filled(1)) << "segments fill together";
    b.Seconds(0.2f);
    EXPECT_EQ(b.TotalPops(), 0);
    b.Seconds(0.1f);
    EXPECT_EQ(b.LitPattern(), "111000");
    EXPECT_EQ(b.pops[1], 1);
    EXPECT_EQ(b.pops[2], 1);
    EXPECT_TRUE(b.SoundPlaying(1));
    EXPECT_TRUE(b.SoundPlaying(2));
    EXPECT_FALSE(b.SoundPlaying(3));
}

TEST(ProgressBar, ShrinkingUnlightsAtOnceAndShrinksTheSegmentsOverHalfASecond) {
    Bar b(5);
    b.Draw();
    b.bar->FillProgress(0.8f, true);
    b.Seconds(1.0f);
    const int popsBefore = b.TotalPops();
    b.bar->FillProgress(0.4f, true);
    // Checked before any frame runs: stars go out inside the FillProgress call itself, while
    // segments 2 and 3 still have to shrink.
    EXPECT_EQ(b.LitPattern(), "111000");
    b.Seconds(0.25f);
    EXPECT_GT(b.Filled(2), 2);
    EXPECT_LT(b.Filled(2), kSegmentWidth);
    b.Seconds(0.5f);
    EXPECT_EQ(b.SegmentPattern(), "FFEEE");
    EXPECT_EQ(b.TotalPops(), popsBefore);
}

TEST(ProgressBar, WithoutAnimationSegmentsJumpAndStarsLightSilently) {
    Bar b(4);
    b.Draw();
    // An int argument is a number of steps and a float is a fraction, so 2 means two of the four
    // steps. The type decides: 1 marks one step, 1.0f marks them all.
    b.bar->FillProgress(2, false);
    b.Frames(3);
    EXPECT_EQ(b.LitPattern(), "11100");
    EXPECT_EQ(b.Filled(0), kSegmentWidth);
    EXPECT_EQ(b.Filled(1), kSegmentWidth);
    EXPECT_EQ(b.TotalPops(), 0);
    EXPECT_FALSE(b.SoundPlaying(1));
    EXPECT_FALSE(b.SoundPlaying(2));
}

// Runs through every step of every bar from 1 to 12 steps. Parts such as 7 of 12 have no exact
// binary fraction, so a count that passed through a fraction and was rounded down could land one
// step short, and that would show here.
TEST(ProgressBar, CountOfStepsFillsLikeItsFraction) {
    for (int count = 1; count <= 12; ++count) {
        for (int marked = 0; marked <= count; ++marked) {
            SCOPED_TRACE(std::to_string(marked) + " of " + std::to_string(count));
            Bar b(count);
            b.Draw();
            b.bar->FillProgress(marked, false);
            b.Frames(3);
            EXPECT_EQ(b.bar->ItemsAlreadyMarked, marked);
            EXPECT_EQ(b.LitPattern(), std::string(static_cast<std::size_t>(marked) + 1, '1') +
                                          std::string(static_cast<std::size_t>(count - marked), '0'));
        }
    }
}

TEST(ProgressBar, ANewFillTakesOverARunningOneFromTheWidthReached) {
    Bar b(5);
    b.Draw();
    b.bar->FillProgress(0.2f, true);
    b.Seconds(0.25f);
    const int reached = b.Filled(0);
    ASSERT_GT(reached, 2);
    ASSERT_LT(reached, kSegmentWidth);
    // The first fill is cut off half way. Its replacement must start at the width on screen, and
    // the star it was about to light must never pop.
    b.bar->FillProgress(0.0f, true);
    b.Frames(1);
    EXPECT_LE(b.Filled(0), reached) << "shrinks from where it was, without jumping to full first";
    EXPECT_GT(b.Filled(0), 2);
    b.Seconds(1.0f);
    EXPECT_EQ(b.SegmentPattern(), "EEEEE");
    EXPECT_EQ(b.LitPattern(), "100000");
    EXPECT_EQ(b.TotalPops(), 0) << "the first fill's completion went with its storyboard";
    int storyboards = 0;
    for (auto* sb : b.Segment(0).GetSceneObject().GetComponents<QuillfernLib::Animations::Storyboard>()) {
        // Destruction is first requested and carried out later, so a storyboard already marked for
        // it does not count as live.
        storyboards += sb->IsDestroyRequested() ? 0 : 1;
    }
    EXPECT_EQ(storyboards, 0);
}

TEST(ProgressBar, FillIsIgnoredBeforeTheFirstDrawAndWhileInactive) {
    {
        // Each half has its own scope, so the first scene is gone before the second Bar sets up
        // the shared screen again.
        Bar b(5);
        b.bar->FillProgress(0.6f, true);
        b.Seconds(1.0f);
        EXPECT_EQ(b.bar->ItemsAlreadyMarked, 0);
        EXPECT_TRUE(b.bar->ProgressItems.empty());
    }
    {
        Bar b(5);
        b.Draw();
        // The parent is switched off, not the bar, so being inactive through the hierarchy is
        // enough. The fill is dropped, not postponed: a second after reactivation nothing has
        // moved.
        b.bar->GetSceneObject().Parent()->SetActive(false);
        b.bar->FillProgress(0.6f, true);
        b.bar->GetSceneObject().Parent()->SetActive(true);
        b.Seconds(1.0f);
        EXPECT_EQ(b.bar->ItemsAlreadyMarked, 0);
        EXPECT_EQ(b.LitPattern(), "100000");
        EXPECT_EQ(b.SegmentPattern(), "EEEEE");
    }
}

TEST(ProgressBar, IncorrectItemsCountIsLoggedAndLeavesNoStars) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        Bar b(3);
        // A valid, filled row comes first, so the bad count also has to remove existing pieces and
        // not merely avoid making new ones.
        b.Draw();
        b.bar->FillProgress(1.0f, false);
        b.Frames(2);
        b.bar->ItemsCount = count;
        // Capturing starts just before the faulty draw, so the count of 1 belongs to that call.
        engine::LogCapture log;
        b.bar->DrawProgressItems();
        EXPECT_EQ(log.Count("ProgressBar: incorrect ItemsCount"), 1);
        b.Frames(1);
        EXPECT_EQ(b.bar->GetSceneObject().ChildCount(), 0);
        // A later fill must not bring stars back or fail on the empty row.
        b.bar->FillProgress(0.5f, true);
        b.Seconds(1.0f);
        EXPECT_EQ(b.bar->GetSceneObject().ChildCount(), 0);
    }
}

TEST(ProgressBar, RedrawDiscardsEveryPieceAndStartsOver) {
    Bar b(5);
    b.Draw();
    b.bar->FillProgress(0.6f, true);
    // Redraws 0.2 s into a fill, while segments are still growing. The second that follows gives
    // anything left of the old fill time to light a star or widen a segment in the new row.
    b.Seconds(0.2f);
    b.bar->ItemsCount = 3;
    b.Draw();
    b.Seconds(1.0f);
    // Three steps make 4 stars and 3 segments, 7 children; any of the 11 pieces from the first row
    // still present would raise the count.
    EXPECT_EQ(b.bar->GetSceneObject().ChildCount(), 7);
    EXPECT_EQ(b.LitPattern(), "1000");
    EXPECT_EQ(b.SegmentPattern(), "EEE");
    EXPECT_EQ(b.bar->ItemsAlreadyMarked, 0);
}

// Everything is placed relative to ItemDepth: track at -2, fill at -1, unlit star at 0 and lit
// star at +3. Segments have to stay below the stars because their ends overlap them.
TEST(ProgressBar, DepthsPutSegmentsBehindStarsAndTheLitStarInFront) {
    Bar b(2);
    b.bar->ItemDepth = 40;
    b.Draw();
    EXPECT_EQ(b.Segment(0).Unmarked->Depth(), 38);
    EXPECT_EQ(b.Segment(0).Marked->Depth(), 39);
    EXPECT_EQ(b.Star(1).Background->Depth(), 40);
    EXPECT_EQ(b.Star(1).Foreground->Depth(), 43);
}
