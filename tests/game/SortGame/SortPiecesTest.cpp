// The sort activity's pieces: the cabins' shapes and looks over many seeds, the wheel's turn, and an
// object's dragging limits, shadow, hit area and flight back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Destroy.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Pages/SortGame/FerrisWheel.h"
#include "game/Pages/SortGame/ItemAnswer.h"
#include "game/Pages/SortGame/SortGamePage.h"
#include "game/Scenes/SortGameScene.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace {

using game::Cabin;
using game::FerrisWheel;
using game::ItemAnswer;
using game::SortGamePage;

// The names must stay distinct: the tests take prefixes of this list and count different shapes in
// it.
const std::vector<std::string> kEightShapes{"circle", "square",     "triangle", "rectangle",
                                            "oval",   "semicircle", "star",     "heart"};

// n has to stay within 0 to 8, as the iterator is moved without a bounds check.
std::vector<std::string> FirstShapes(int n) {
    return {kEightShapes.begin(), kEightShapes.begin() + n};
}

// A running game with a wheel of the scene's cabins on the stage.
struct WheelGame : memorytest::Game {
    // The number of looks is captured by value for the builder passed to the base class. The wheel
    // is then found by name, which works because the base is constructed before the member.
    explicit WheelGame(int looks = 5)
        : memorytest::Game(
              {},
              [looks](engine::SceneObject& stage) {
                  auto& w = engine::SceneObject::Create("Wheel", &stage).AddComponent<FerrisWheel>();
                  w.CabinTemplate = engine::ComponentTemplate<Cabin>{game::Scenes::SortCabinTemplate()};
                  w.MaxCabinType = looks;
              }),
          wheel(stage->Find("Wheel")->GetComponent<FerrisWheel>()) {}
    engine::Handle<FerrisWheel> wheel;
};

// A running game with one object of the scene's template standing at `slot`.
struct ItemGame : memorytest::Game {
    explicit ItemGame(engine::Vector2 slot = {0.0f, 0.0f}) {
        engine::ComponentTemplate<ItemAnswer> t{game::Scenes::SortItemAnswerTemplate()};
        ItemAnswer* piece =
            QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::AddChildByComponent(
                stage.Get(), t);
        piece->GetTransform().SetLocalPosition({slot.x, slot.y, 0.0f});
        piece->MoveToStartCurve = game::Scenes::SortMoveToStartCurve();
        piece->Init("circle", "ball");
        item = engine::Handle<ItemAnswer>(*piece);
        // This member is static, so pieces share it and each fixture sets it again; MoveTo's
        // limits derive from it.
        ItemAnswer::ScaledScreenSize = {1000.0f, 800.0f};
    }
    engine::Handle<ItemAnswer> item;
};

}  // namespace

// With 2 shapes and 7 cabins the sequence can only alternate. Counts above the number of shapes,
// such as 15 or 30 of 8, make shapes come round again, and the join between rounds must not repeat
// one either.
TEST(SortCabinShapes, NeighboursNeverShareAShapeForEverySeed) {
    struct Case {
        int shapes;
        int count;
    };
    for (const Case c : {Case{8, 15}, Case{8, 8}, Case{8, 5}, Case{3, 15}, Case{2, 7}, Case{8, 30}}) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << c.shapes << " shapes, " << c.count << " cabins, seed " << seed);
            engine::Random::InitState(seed);
            const auto all = FirstShapes(c.shapes);
            const auto sequence = SortGamePage::ChooseCabinShapes(all, c.count);
            ASSERT_EQ(static_cast<int>(sequence.size()), c.count);
            for (std::size_t i = 0; i < sequence.size(); ++i) {
                ASSERT_NE(std::find(all.begin(), all.end(), sequence[i]), all.end()) << sequence[i];
                if (i > 0) {
                    ASSERT_NE(sequence[i], sequence[i - 1]) << "cabins " << i - 1 << " and " << i;
                }
            }
        }
        // The generator is global, so the fixed seed is dropped before other code draws from it.
        engine::Random::Unseed();
    }
}

TEST(SortCabinShapes, FifteenCabinsOfEightShapesShowEveryShapeInTheFirstEight) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const auto sequence = SortGamePage::ChooseCabinShapes(kEightShapes, 15);
        // A set keeps one copy of each name, so a size of 8 means the first eight cabins hold no
        // repeat.
        const std::set<std::string> firstRound(sequence.begin(), sequence.begin() + 8);
        EXPECT_EQ(firstRound.size(), 8u);
    }
    engine::Random::Unseed();
}

// With a single shape the rule about neighbours cannot hold, and the chooser must still return 15
// entries.
TEST(SortCabinShapes, ACatalogueOfOneShapeFillsEveryCabinWithIt) {
    const auto sequence = SortGamePage::ChooseCabinShapes({"circle"}, 15);
    EXPECT_EQ(sequence, std::vector<std::string>(15, "circle"));
}

TEST(SortReplacementShape, KeepsTheNextCabinsShapeOnTheGroundWithoutTwins) {
    struct Case {
        std::vector<std::string> remaining;
        std::string next;
        std::set<std::string> allowed;
    };
    // In the first and last cases the next cabin's shape is missing from the remaining objects, so
    // it is the one allowed answer. In the second, heart is already there, and the answer comes
    // from the five shapes not yet present: eight minus circle, square and heart.
    const std::vector<Case> cases{
        {{"circle", "square", "star"}, "heart", {"heart"}},
        {{"circle", "square", "heart"}, "heart", {"triangle", "rectangle", "oval", "semicircle", "star"}},
        {{}, "oval", {"oval"}},
    };
    for (const auto& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << c.next << " seed " << seed);
            engine::Random::InitState(seed);
            const std::string shape = SortGamePage::ReplacementShape(kEightShapes, c.remaining, c.next);
            EXPECT_TRUE(c.allowed.contains(shape)) << shape;
        }
    }
    engine::Random::Unseed();
}

// The centre of the screen is (960, 600), so the point lies 500 to the right and 500 below.
// Dividing by 0.5 doubles both, to 1000 and -1000.
TEST(SortGamePosition, ScreenPixelsFromTheCentreDividedByTheScale) {
    const auto p = SortGamePage::ToGamePosition({1460.0f, 100.0f, 0.0f}, {1920.0f, 1200.0f}, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 1000.0f);
    EXPECT_FLOAT_EQ(p.y, -1000.0f);
}

TEST(FerrisWheel, NeighbouringCabinsNeverLookAlikeTheLastAndTheFirstIncluded) {
    // Fifteen cabins in a ring cannot alternate between two looks, since 15 is odd. Three is
    // therefore the smallest number that can satisfy the rule.
    for (int looks : {5, 4, 3}) {
        WheelGame g(looks);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << looks << " looks, seed " << seed);
            engine::Random::InitState(seed);
            // Init runs again on the same wheel for each seed and must replace the former cabins,
            // or the count of 15 would grow.
            g.wheel->Init(SortGamePage::ChooseCabinShapes(kEightShapes, 15));
            const auto& cabins = g.wheel->Cabins;
            ASSERT_EQ(cabins.size(), 15u);
            for (std::size_t i = 0; i < cabins.size(); ++i) {
                const Cabin& cabin = *cabins[i];
                const Cabin& next = *cabins[(i + 1) % cabins.size()];
                ASSERT_GE(cabin.Type, 1);
                ASSERT_LE(cabin.Type, looks);
                ASSERT_NE(cabin.Type, next.Type) << "cabins " << i << " and " << (i + 1) % cabins.size();
                EXPECT_EQ(cabin.Box->SpriteName(), "cabin_" + std::to_string(cabin.Type));
                EXPECT_EQ(cabin.Line->SpriteName(), "line_" + std::to_string(cabin.Type));
                EXPECT_EQ(cabin.ShapeView->SpriteName(), cabin.ShapeName);
                // The cabins stand 360 / 15 = 24 degrees apart, and the angle is not wrapped:
                // cabin 14 has 270 + 336 = 606.
                EXPECT_NEAR(cabin.Angle, 270.0f + 24.0f * static_cast<float>(i), 1e-3f);
            }
            g.Frames(1);
        }
        engine::Random::Unseed();
    }
}

TEST(FerrisWheel, TheFirstCabinHangsAtTheBottomAndTheOthersFollowCounterClockwise) {
    WheelGame g;
    g.wheel->Init(FirstShapes(8));
    // At 270 degrees the cosine is 0 and the sine -1, so the first cabin hangs straight down at a
    // radius of 1554. A larger angle moves the next one to the right, hence its positive x.
    const engine::Vector3 bottom = g.wheel->Cabins[0]->GetTransform().LocalPosition();
    EXPECT_NEAR(bottom.x, 0.0f, 1e-2f);
    EXPECT_NEAR(bottom.y, -1554.0f, 1e-2f);
    EXPECT_GT(g.wheel->Cabins[1]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(g.wheel->GetCurrentCabin(), g.wheel->Cabins[0].Get());
    EXPECT_EQ(g.wheel->GetNextCabin(), g.wheel->Cabins[1].Get());
    EXPECT_FALSE(g.wheel->IsLastCabin());
}

TEST(FerrisWheel, ATurnBringsTheNextCabinDownAndAnotherRequestMeanwhileIsIgnored) {
    WheelGame g;
    g.wheel->Init(SortGamePage::ChooseCabinShapes(kEightShapes, 15));
    g.wheel->ShowNextCabin(std::chrono::milliseconds(500));
    EXPECT_TRUE(g.wheel->IsAnimationStarted);
    g.Seconds(1.0f);
    // This request comes at 1.0 s, during the turn. By 2.2 s the turn is over, and the two further
    // seconds would reveal a request that had been queued instead of dropped.
    g.wheel->ShowNextCabin(std::chrono::milliseconds(0));
    g.Seconds(1.2f);
    EXPECT_EQ(g.wheel->IndexCurrentCabin, 1);
    EXPECT_FALSE(g.wheel->IsAnimationStarted);
    g.Seconds(2.0f);
    EXPECT_EQ(g.wheel->IndexCurrentCabin, 1) << "the request during the turn did nothing";
    // One step takes 24 degrees off both angles: 294 becomes 270, and 270 becomes 246.
    EXPECT_NEAR(g.wheel->Cabins[1]->Angle, 270.0f, 1e-3f);
    EXPECT_NEAR(g.wheel->Cabins[0]->Angle, 246.0f, 1e-3f);
    EXPECT_EQ(g.wheel->GetCurrentCabin(), g.wheel->Cabins[1].Get());
    EXPECT_EQ(g.CountStarted("carousel"), 1);
}

TEST(FerrisWheel, StoppingATurnLeavesTheBottomCabinWhereItWas) {
    WheelGame g;
    g.wheel->Init(FirstShapes(8));
    g.wheel->ShowNextCabin(std::chrono::milliseconds(0));
    g.Seconds(0.5f);
    g.wheel->StopAnimations();
    // The wait shows that no leftover step completes the stopped turn later and selects cabin 1.
    g.Seconds(2.0f);
    EXPECT_FALSE(g.wheel->IsAnimationStarted);
    EXPECT_EQ(g.wheel->IndexCurrentCabin, 0);
}

TEST(ItemAnswer, DraggingStopsAtFortyNinePercentOfTheScreenFromTheCentre) {
    // Screen 1000 x 800 game units, slot (100, -300), picture 190 x 190 with its pivot at the bottom.
    ItemGame g({100.0f, -300.0f});
    struct Case {
        engine::Vector2 asked;
        engine::Vector2 limited;
    };
    const float half = 95.0f;
    // Positions are relative to the slot while the limits, 490 across and 392 up and down, are
    // measured from the centre. Asked for 2000 to the right, the picture stops at 490 - 95 - 100 =
    // 295. The pivot is at the bottom, so the upper limit subtracts the full height: 392 - 190 +
    // 300 = 502. The last case lies on the right limit and stays unchanged.
    const std::vector<Case> cases{
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{-2000.0f, 0.0f}, {half - 490.0f - 100.0f, 0.0f}},
        {{2000.0f, 0.0f}, {490.0f - half - 100.0f, 0.0f}},
        {{0.0f, -500.0f}, {0.0f, -392.0f + 300.0f}},
        {{0.0f, 2000.0f}, {0.0f, 392.0f - 190.0f + 300.0f}},
        {{295.0f, 397.0f}, {295.0f, 397.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x << ", " << c.asked.y);
        g.item->MoveTo(c.asked);
        const engine::Vector3 p = g.item->Item->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, c.limited.x, 1e-3f);
        EXPECT_NEAR(p.y, c.limited.y, 1e-3f);
    }
}

TEST(ItemAnswer, TheShadowStaysOnTheGroundAndShrinksAsTheObjectIsLifted) {
    ItemGame g;
    const float groundY = g.item->Shadow->GetTransform().LocalPosition().y;
    struct Case {
        engine::Vector2 picture;
        float x, y, scale;
    };
    // The scale loses 1 per 400 units of height, so 100 gives 0.75 and 400 gives 0. At -50 it
    // stays at 1 instead of growing to 1.125, and the shadow takes the picture's own y.
    const std::vector<Case> cases{
        {{30.0f, 200.0f}, 30.0f, groundY, 0.5f},
        {{-40.0f, 400.0f}, -40.0f, groundY, 0.0f},
        {{10.0f, 100.0f}, 10.0f, groundY, 0.75f},
        {{0.0f, -50.0f}, 0.0f, -50.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.x << ", " << c.picture.y);
        g.item->MoveShadow(c.picture);
        const auto& t = g.item->Shadow->GetTransform();
        EXPECT_NEAR(t.LocalPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(t.LocalPosition().y, c.y, 1e-4f);
        EXPECT_NEAR(t.LocalScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(t.LocalScale().z, c.scale, 1e-4f);
    }
}

TEST(ItemAnswer, IsTouchedOnlyWhereItStandsInItsSlot) {
    ItemGame g({100.0f, -300.0f});
    struct Case {
        engine::Vector2 p;
        bool hit;
    };
    // The picture covers x from 5 to 195 and y from -300 to -110. Points on those borders miss;
    // points one unit inside hit.
    const std::vector<Case> cases{{{100.0f, -200.0f}, true},  {{6.0f, -299.0f}, true},
                                  {{5.0f, -200.0f}, false},   {{195.0f, -200.0f}, false},
                                  {{100.0f, -300.0f}, false}, {{100.0f, -110.0f}, false},
                                  {{100.0f, -111.0f}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(g.item->IsNearly(c.p), c.hit);
    }
}

TEST(ItemAnswer, FliesBackWithAThudOnlyFromFartherThanAHundredUnits) {
    struct Case {
        engine::Vector2 from;
        int thuds;
    };
    // The first start is exactly 100 away, sqrt(60^2 + 80^2), and stays silent, while 101 makes
    // the sound. With the slot at the centre the limits are 395 across and 202 upwards, so MoveTo
    // shortens none of these starts.
    for (const Case c : {Case{{60.0f, 80.0f}, 0}, Case{{0.0f, 101.0f}, 1}, Case{{300.0f, 200.0f}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y);
        ItemGame g;
        g.item->MoveTo(c.from);
        g.item->UpDepth();
        g.item->AnimateToStart();
        EXPECT_TRUE(g.item->IsAnimationRun);
        g.Seconds(1.2f);
        EXPECT_FALSE(g.item->IsAnimationRun);
        const engine::Vector3 p = g.item->Item->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        EXPECT_EQ(g.item->Item->Depth(), 6);
        EXPECT_EQ(g.CountStarted("SoundEffects/SortActivity/item_drop_onto_the_ground"), c.thuds);
    }
}

TEST(ItemAnswer, DroppingIntoACabinLoadsItAndLeavesThePictureInTheGondola) {
    WheelGame g;
    g.wheel->Init(FirstShapes(8));
    Cabin& cabin = *g.wheel->Cabins[0];
    engine::ComponentTemplate<ItemAnswer> t{game::Scenes::SortItemAnswerTemplate()};
    ItemAnswer* piece =
        QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::AddChildByComponent(g.stage.Get(),
                                                                                               t);
    piece->Init("circle", "ball");
    bool landed = false;
    // The cabin is filled, the shadow hidden and the picture moved under the cabin's box within
    // the call itself. The depth drops later, between 0.15 and 0.3 s, and the callback comes
    // between 0.3 and 0.65 s.
    piece->DropToBox(cabin, [&landed] { landed = true; });
    EXPECT_TRUE(cabin.IsFull);
    EXPECT_TRUE(piece->IsSnapped);
    EXPECT_FALSE(piece->Shadow->GetSceneObject().ActiveSelf());
    EXPECT_EQ(piece->Item->GetSceneObject().Parent(), &cabin.Box->GetSceneObject());
    g.Seconds(0.15f);
    EXPECT_EQ(piece->Item->Depth(), 6);
    g.Seconds(0.15f);
    EXPECT_EQ(piece->Item->Depth(), 3) << "sunk behind the gondola's front";
    EXPECT_FALSE(landed);
    g.Seconds(0.35f);
    EXPECT_TRUE(landed);
    EXPECT_FALSE(piece->IsAnimationRun);
    const engine::Vector3 p = piece->Item->GetTransform().LocalPosition();
    // Zero is relative to the new parent, so the picture ends at the origin of the cabin's box.
    EXPECT_EQ(p, engine::Vector3(0.0f));
}

TEST(Cabin, ItsTapsEndWithItEvenWhenItsButtonLivesOn) {
    memorytest::Game g;
    // The button hangs on the stage beside the cabin, not under it, so it survives the cabin's
    // destruction.
    auto& button = engine::SceneObject::Create("Button", g.stage.Get())
                       .AddComponent<QuillfernLib::Pages::UIButtonSimple>();
    engine::SceneObject& cabinObject = engine::SceneObject::Create("Cabin", g.stage.Get());
    Cabin& cabin = cabinObject.AddComponent<Cabin>();
    cabin.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(button);
    int taps = 0;
    cabin.OnTap = [&taps] { ++taps; };
    g.Frames(1);

    cabin.Init("circle", 1, 270.0f);
    button.OnClick();
    EXPECT_EQ(taps, 1);
    cabin.Init("square", 2, 270.0f);  // a new round replaces the cabin's handler, it does not add one
    button.OnClick();
    EXPECT_EQ(taps, 2);

    engine::DestroyImmediate(&cabinObject);
    button.OnClick();  // would run the destroyed cabin's handler if the subscription outlived it
    g.Frames(1);
    EXPECT_EQ(taps, 2);
    // An empty event proves the handler was removed, not merely that it did nothing.
    EXPECT_TRUE(button.Click.Empty());
}
