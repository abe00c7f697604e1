/*
 * Runs a real card, built from the scene's template on the fixture's stage, through initialising,
 * turning, vanishing and popping in, and reads its scale, sprite, alpha and flags between frames.
 * Each test makes its own CardGame, whose constructor resets the shared loader log, so unloads
 * counted in one test do not leak into the next. Time moves only when a test asks for frames,
 * counted at sixty to the second. Windows of a few frames are left around the moments when a
 * sprite changes or an animation ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace {

using game::Card;
using memorytest::CardGame;

constexpr const char* kTurnSound = "SoundEffects/Memory/card_turn";
constexpr const char* kVanishSound = "SoundEffects/Memory/cards_disappear";

// What one frame left visible, held by value so that a whole run can be judged after the card has
// moved on.
struct Sample {
    float t;
    engine::Vector3 scale;
    bool itemActive;
    std::string sprite;
    float backgroundAlpha;
    bool animated;
};

// Runs `seconds` of frames and records the card after each one; t counts from the call.
std::vector<Sample> Record(CardGame& g, Card& card, float seconds) {
    std::vector<Sample> out;
    // Adding a half rounds to the nearest frame, so a product a hair below a whole number does not
    // lose one: 0.6 s gives 36 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 1; i <= frames; ++i) {
        g.Frame();
        out.push_back({i / 60.0f, card.GetTransform().LocalScale(), card.Item->GetSceneObject().ActiveSelf(),
                       card.Background->SpriteName(), card.Background->Alpha(), card.IsAnimated});
    }
    return out;
}

// Counts the storyboards on the card's own object. Zero after an animation means its component has
// gone; one during a turn means no second animation was stacked on it.
int Storyboards(const Card& card) {
    return static_cast<int>(
        card.GetSceneObject().GetComponents<QuillfernLib::Animations::Storyboard>().size());
}

}  // namespace

TEST(Card, InitShowsThePictureFaceDownAndGivesBackThePreviousOne) {
    CardGame g;
    Card& card = g.AddCard();
    card.Init("Art/Shapes/66_percents/circle", "circle", false);
    EXPECT_EQ(card.Answer, "circle");
    ASSERT_TRUE(card.Item->MainTexture());
    EXPECT_EQ(card.Item->MainTexture()->Name(), "Art/Shapes/66_percents/circle");
    EXPECT_FALSE(card.Item->GetSceneObject().ActiveSelf());
    EXPECT_EQ(card.Background->SpriteName(), "card_back");
    EXPECT_TRUE(card.IsClosed);
    EXPECT_FALSE(card.IsSolved);
    EXPECT_TRUE(g.loads.unloadedPictures.empty());

    // Both flags are turned the wrong way by hand, so the checks below can pass only if the second
    // Init resets them.
    card.IsClosed = false;
    card.IsSolved = true;
    card.Init("Art/Shapes/66_percents/ball", "circle", false);
    // The picture is given back by its path, and the answer plays no part: both pictures here
    // belong to the answer "circle".
    EXPECT_EQ(g.loads.unloadedPictures, std::vector<std::string>{"Art/Shapes/66_percents/circle"});
    EXPECT_EQ(card.Item->MainTexture()->Name(), "Art/Shapes/66_percents/ball");
    EXPECT_TRUE(card.IsClosed);
    EXPECT_FALSE(card.IsSolved);
}

TEST(Card, DisablingGivesBackThePictureOnce) {
    CardGame g;
    Card& card = g.AddCard();
    card.Init("Art/Shapes/66_percents/dice", "square", false);
    card.GetSceneObject().SetActive(false);
    EXPECT_EQ(g.loads.unloadedPictures, std::vector<std::string>{"Art/Shapes/66_percents/dice"});
    EXPECT_FALSE(card.Item->MainTexture());
    // The second round of enabling and disabling finds no picture on the card, so the unload log
    // has to stay at one entry.
    card.GetSceneObject().SetActive(true);
    card.GetSceneObject().SetActive(false);
    EXPECT_EQ(g.loads.unloadedPictures.size(), 1u);
}

TEST(Card, OpeningNarrowsToAnEdgeAndWidensAgainShowingTheFaceFromTheEdgeOn) {
    CardGame g;
    Card& card = g.AddCard(1.5f);
    card.Init("Art/Shapes/66_percents/circle", "circle", false);
    int calls = 0;
    // A negative start makes the lower bound below fail if the callback never runs.
    float calledAt = -1.0f;
    float now = 0.0f;
    card.StartOpenAnimation([&] {
        ++calls;
        calledAt = now;
    });
    // The flag changes inside the call, before a frame has run, while the sprite stays "card_back"
    // until the card is edge on.
    EXPECT_FALSE(card.IsClosed);
    EXPECT_TRUE(card.IsAnimated);

    std::vector<Sample> samples;
    for (int i = 1; i <= 60; ++i) {
        // Set before the frame because the callback runs inside it and copies this value. That is
        // also why the loop is written out here and does not use Record.
        now = i / 60.0f;
        g.Frame();
        samples.push_back({now, card.GetTransform().LocalScale(), card.Item->GetSceneObject().ActiveSelf(),
                           card.Background->SpriteName(), card.Background->Alpha(), card.IsAnimated});
    }

    float narrowest = 10.0f, narrowestAt = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.t);
        // A turn changes x alone: y keeps the 1.5 given to AddCard, and z keeps the 0 set there.
        EXPECT_FLOAT_EQ(s.scale.y, 1.5f);
        EXPECT_EQ(s.scale.z, 0.0f);
        if (s.scale.x < narrowest) {
            narrowest = s.scale.x;
            narrowestAt = s.t;
        }
        // The swap is due at 0.3 s. Frames up to 16 (0.267 s) must show the back and frames from
        // 21 (0.35 s) the face; frames 17 to 20 are not judged, as the swap may fall a frame or so
        // to either side.
        if (s.t < 0.28f) {
            EXPECT_FALSE(s.itemActive);
            EXPECT_EQ(s.sprite, "card_back");
        }
        if (s.t > 0.34f) {
            EXPECT_TRUE(s.itemActive);
            EXPECT_EQ(s.sprite, "card_face");
        }
    }
    // A float comparison with zero leaves practically no tolerance, so one sampled frame has to
    // show the card exactly edge on.
    EXPECT_FLOAT_EQ(narrowest, 0.0f);
    EXPECT_NEAR(narrowestAt, 0.3f, 0.02f);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 1.5f);
    EXPECT_EQ(calls, 1);
    // Two halves of 0.3 s end at 0.6 s; the bounds let the callback come on frames 36 to 39.
    EXPECT_GE(calledAt, 0.6f);
    EXPECT_LE(calledAt, 0.65f);
    EXPECT_FALSE(card.IsAnimated);
    EXPECT_EQ(Storyboards(card), 0);
    EXPECT_EQ(g.CountStarted(kTurnSound), 1);
}

TEST(Card, ClosingTurnsBackSilently) {
    CardGame g;
    Card& card = g.AddCard();
    card.Init("Art/Shapes/66_percents/circle", "circle", false);
    card.StartOpenAnimation(nullptr);
    // One second outlasts the 0.6 s turn. A close asked for earlier would change IsClosed and
    // leave the card face up.
    g.Seconds(1.0f);
    card.StartCloseAnimation();
    EXPECT_TRUE(card.IsClosed);
    const auto samples = Record(g, card, 1.0f);
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.t);
        if (s.t < 0.28f) {
            EXPECT_EQ(s.sprite, "card_face");
        }
        if (s.t > 0.34f) {
            EXPECT_EQ(s.sprite, "card_back");
            EXPECT_FALSE(s.itemActive);
        }
    }
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(card.IsAnimated);
    // The single start counted here belongs to the opening turn.
    EXPECT_EQ(g.CountStarted(kTurnSound), 1);
}

TEST(Card, ATurnAskedForWhileTheCardMovesOnlyChangesIsClosed) {
    CardGame g;
    Card& card = g.AddCard();
    card.Init("Art/Shapes/66_percents/circle", "circle", false);
    int first = 0;
    card.StartOpenAnimation([&] { ++first; });
    g.Seconds(0.1f);
    card.StartCloseAnimation();
    // From here the flag and the picture disagree: IsClosed says closed while the opening turn
    // runs on to the face, and that turn's callback still comes once.
    EXPECT_TRUE(card.IsClosed);
    EXPECT_EQ(Storyboards(card), 1);
    g.Seconds(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(card.IsClosed);
    // The running turn was not replaced: it still ended face up.
    EXPECT_EQ(card.Background->SpriteName(), "card_face");
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 1.0f);
}

TEST(Card, VanishShrinksAndFadesThenCallsBack500MillisecondsLater) {
    CardGame g;
    Card& card = g.AddCard(1.25f);
    card.Init("Art/Shapes/66_percents/circle", "circle", false);
    card.StartOpenAnimation(nullptr);
    g.Seconds(1.0f);

    // Empty until the callback runs, which tells "never called" from a time of zero and lets a
    // second call be noticed.
    std::optional<float> calledAt;
    float now = 0.0f;
    card.StartFinalAnimation([&] {
        EXPECT_FALSE(calledAt) << "called twice";
        calledAt = now;
    });
    EXPECT_TRUE(card.IsSolved);
    EXPECT_TRUE(card.IsAnimated);
    std::optional<float> settledAt;
    for (int i = 1; i <= 90; ++i) {
        now = i / 60.0f;
        g.Frame();
        // Keeps the first frame at which the card is at rest; the 500 ms pause is measured from
        // there, not from the call.
        if (!card.IsAnimated && !settledAt) settledAt = now;
        if (now < 0.1f) {
            EXPECT_FLOAT_EQ(card.Background->Alpha(), 1.0f) << now;
        }
    }
    ASSERT_TRUE(settledAt);
    // Shrinking and fading take about 0.4 s, and the tolerance accepts frames 24 to 26.
    EXPECT_NEAR(*settledAt, 0.42f, 0.02f);
    ASSERT_TRUE(calledAt);
    EXPECT_GE(*calledAt - *settledAt, 0.5f);
    EXPECT_LE(*calledAt - *settledAt, 0.54f);
    EXPECT_GE(*calledAt, 0.9f);
    // The end scale is an absolute 0.5, not half of the card's own: half of 1.25 would be 0.625.
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(card.Background->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(card.Item->Alpha(), 0.0f);
    EXPECT_TRUE(card.IsSolved);
    EXPECT_EQ(g.CountStarted(kVanishSound), 1);
}

TEST(Card, PopInGrowsFromFortyPercentAndFadesInAfterATenthOfASecond) {
    struct Case {
        bool animateOnInit;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.animateOnInit);
        CardGame g;
        Card& card = g.AddCard(1.2f);
        card.Init("Art/Shapes/66_percents/circle", "circle", c.animateOnInit);
        // Does nothing unless Init was given true, so the page can call it either way; the false
        // case checks that scale and alpha never move.
        card.ShowInitAnimation();
        EXPECT_EQ(card.IsAnimated, c.animateOnInit);
        // The card must be clear as soon as the call returns, or it would show at full strength
        // before its first animated frame.
        if (c.animateOnInit) {
            EXPECT_FLOAT_EQ(card.Background->Alpha(), 0.0f);
        }
        const auto samples = Record(g, card, 0.6f);
        if (!c.animateOnInit) {
            for (const Sample& s : samples) {
                EXPECT_FLOAT_EQ(s.scale.x, 1.2f);
                EXPECT_FLOAT_EQ(s.backgroundAlpha, 1.0f);
            }
            EXPECT_EQ(Storyboards(card), 0);
            continue;
        }
        // Forty percent of 1.2 is 0.48, so after one frame the card must be just above that and
        // still far from full size.
        EXPECT_GT(samples.front().scale.x, 0.48f);
        EXPECT_LT(samples.front().scale.x, 0.7f);
        float previous = 0.0f;
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.t);
            // Equal values are allowed because the card rests once it is grown. Never shrinking
            // and ending at 1.2 together rule out an overshoot.
            EXPECT_GE(s.scale.x, previous);
            EXPECT_FLOAT_EQ(s.scale.x, s.scale.y);
            previous = s.scale.x;
            // Stops at frame 5 (0.083 s); frame 6 falls on 0.1 s itself, where the fade may begin.
            if (s.t < 0.099f) {
                EXPECT_FLOAT_EQ(s.backgroundAlpha, 0.0f);
            }
            if (s.t > 0.45f) {
                EXPECT_FALSE(s.animated);
            }
        }
        EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().x, 1.2f);
        EXPECT_FLOAT_EQ(card.Background->Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(card.Item->Alpha(), 1.0f);
    }
}

TEST(Card, FieldsGiveTheDriverAnswerPictureAndState) {
    CardGame g;
    Card& card = g.AddCard();
    card.Init("Art/Shapes/66_percents/tent", "triangle", false);
    // The fields come as JSON text, so strings carry their quotation marks and booleans do not.
    EXPECT_EQ(engine::FieldJsonText(card, "Answer"), "\"triangle\"");
    EXPECT_EQ(engine::FieldJsonText(card, "ImagePath"), "\"Art/Shapes/66_percents/tent\"");
    EXPECT_EQ(engine::FieldJsonText(card, "IsClosed"), "true");
    EXPECT_EQ(engine::FieldJsonText(card, "IsSolved"), "false");
    EXPECT_EQ(engine::FieldJsonText(card, "IsAnimated"), "false");
}
