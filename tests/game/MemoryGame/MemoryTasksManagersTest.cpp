/*
 * Checks how the memory game's task managers choose a grid's answers, put pictures on a pair of
 * cards, give out grid sizes and report that the last grid is solved. Tests that deal cards or
 * play sounds build a CardGame first, which supplies the running application with its catalogue
 * and media player. InitGame comes before answers or cards are asked for, because it sets up the
 * object lists and the index that InitCards moves along. AllTasksSolved closes the sequence by
 * handing a duration to a callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/LettersMemoryTasksManager.h"
#include "game/TasksManagers/MemoryTasksManager.h"
#include "game/TasksManagers/ShapesMemoryTasksManager.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace {

using game::Card;
using game::LettersMemoryTasksManager;
using game::MemoryGameTask;
using game::MemoryTasksManager;
using game::ShapesMemoryTasksManager;
using memorytest::CardGame;

// Takes the list by value, so sorting leaves the caller's order alone. Comparing two sorted lists
// shows that a shuffle kept the same objects, whatever order it chose.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The pictures that one InitCards gives to a pair, and their answers.
struct Pair {
    std::string first, second, answer1, answer2;
};
// Makes two new cards on each call, so the result depends on the manager's state and not on
// earlier cards. The first card receives the shape and the second the object.
Pair InitPair(MemoryTasksManager& manager, CardGame& g, const std::string& answer) {
    Card& a = g.AddCard();
    Card& b = g.AddCard();
    manager.InitCards(a, b, answer, false);
    return {a.ImagePath(), b.ImagePath(), a.Answer, b.Answer};
}

}  // namespace

TEST(MemoryTasksManager, InitGameShufflesEveryShapesObjectsOnceForTheWholeRun) {
    CardGame g;
    MemoryTasksManager manager;
    manager.InitGame();
    const auto* catalogue = game::Application::Game()->ShapesTasks.get();
    ASSERT_EQ(manager.Items().size(), 3u);
    for (const std::string& shape : catalogue->GetAllShapes()) {
        SCOPED_TRACE(shape);
        EXPECT_EQ(Sorted(manager.Items().at(shape)), Sorted(catalogue->GetObjectsLikeShape(shape)));
        // -1 means that no object of the shape has been dealt yet; the first pair moves the index
        // to 0.
        EXPECT_EQ(manager.ItemsIndex().at(shape), -1);
    }
    // Dealing one pair puts the circle index at 0, so a second InitGame that reset it to -1 would
    // be noticed.
    InitPair(manager, g, "circle");
    // This is a copy, so the comparison below is with the order as it stood before the second
    // call.
    const auto items = manager.Items();
    manager.InitGame();
    EXPECT_EQ(manager.Items(), items);
    EXPECT_EQ(manager.ItemsIndex().at("circle"), 0) << "a later InitGame keeps the walk where it is";
}

TEST(MemoryTasksManager, EachShapeWalksThroughItsObjectsInOneOrderAndStartsOver) {
    CardGame g;
    MemoryTasksManager manager;
    manager.InitGame();
    const std::vector<std::string> order = manager.Items().at("circle");
    ASSERT_EQ(order.size(), 3u);
    // Seven draws from three objects go round twice and begin a third round: i = 4 expects
    // order[1], and i = 6 expects order[0] again.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Pair pair = InitPair(manager, g, "circle");
        const std::string object = order[static_cast<std::size_t>(i) % order.size()];
        EXPECT_EQ(pair.second, "Art/Shapes/66_percents/" + object);
        // coin is the catalogue's thin object: its shape card shows the narrow circle.
        EXPECT_EQ(pair.first,
                  object == "coin" ? "Art/Shapes/66_percents/circle_thin" : "Art/Shapes/66_percents/circle");
        // Both cards carry the shape's name although their pictures differ; the equal answer is
        // what makes them a pair.
        EXPECT_EQ(pair.answer1, "circle");
        EXPECT_EQ(pair.answer2, "circle");
        // The stored index keeps counting past the end of the list and only the lookup wraps.
        // After the seventh draw it is 6, while the object shown is order[6 % 3], the first one.
        EXPECT_EQ(manager.ItemsIndex().at("circle"), i);
    }
    // The other shapes have not moved.
    EXPECT_EQ(manager.ItemsIndex().at("square"), -1);
    // The same object comes twice in a row, as a list of one gives: 0 % 1 and 1 % 1 are both 0.
    EXPECT_EQ(InitPair(manager, g, "triangle").second, "Art/Shapes/66_percents/tent");
    EXPECT_EQ(InitPair(manager, g, "triangle").second, "Art/Shapes/66_percents/tent");
}

TEST(MemoryTasksManager, AnswersAreDifferentShapesAndNoMoreThanTheCatalogueHas) {
    struct Case {
        int asked;
        std::size_t given;
    };
    CardGame g;
    MemoryTasksManager manager;
    manager.InitGame();
    const std::set<std::string> shapes{"circle", "square", "triangle"};
    // Requests for 4 and 10 are cut to the three shapes there are, without repeats to fill the
    // gap; a request for 0 gives an empty list.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{10, 3}}) {
        SCOPED_TRACE(c.asked);
        const auto answers = manager.GetAnswers(c.asked);
        EXPECT_EQ(answers.size(), c.given);
        // A set drops duplicates, so equal sizes mean that no shape was given twice.
        const std::set<std::string> distinct(answers.begin(), answers.end());
        EXPECT_EQ(distinct.size(), answers.size());
        for (const auto& a : answers) EXPECT_TRUE(shapes.count(a)) << a;
    }
    // Random order: over many grids of two, every shape turns up first at least once.
    std::set<std::string> firsts;
    // With an even draw, a given shape stays out of first place in all 60 tries with a chance of
    // (2/3)^60, about 3 in 100 billion, so a failure here points at the shuffle and not at bad
    // luck.
    for (int i = 0; i < 60; ++i) firsts.insert(manager.GetAnswers(2).front());
    EXPECT_EQ(firsts, shapes);
}

TEST(MemoryTasksManager, GridsComeFromGameTasksInOrder) {
    MemoryTasksManager manager;
    manager.GameTasks = {{2, 2}, {3, 2}, {4, 2}};
    // The count follows the list, so the valid indices are 0 to 2 and GetTask(3) must throw
    // instead of returning a made-up grid.
    EXPECT_EQ(manager.GetTasksCount(), 3);
    EXPECT_EQ(manager.GetTask(0), (MemoryGameTask{2, 2}));
    EXPECT_EQ(manager.GetTask(2), (MemoryGameTask{4, 2}));
    EXPECT_THROW(manager.GetTask(3), std::out_of_range);
}

TEST(MemoryTasksManager, AllTasksSolvedPlaysTheFinishAloneAndPassesItsDuration) {
    memorytest::GameSetup setup;
    setup.clipLengths = {{"memory_finish", 2.5f}, {"memory_intro", 3.0f}};
    CardGame g(setup);
    auto* player = game::Application::Game()->AppMediaPlayer;
    // The intro lasts 3 s and is only two frames old when the finish starts, so it can be silent
    // afterwards only if it was stopped.
    player->PlaySound("memory_intro");
    g.Frames(2);
    MemoryTasksManager manager;
    std::vector<std::chrono::milliseconds> durations;
    manager.AllTasksSolved([&](std::chrono::milliseconds d) { durations.push_back(d); });
    g.Frames(2);
    // The callback receives the clip's length, 2.5 s as 2500 ms, within two frames; it does not
    // wait for the voice to end.
    EXPECT_EQ(durations, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2500)});
    EXPECT_EQ(g.CountStarted("memory_finish"), 1);
    ASSERT_TRUE(player->NameSoundMap().at("memory_intro"));
    EXPECT_FALSE(player->NameSoundMap().at("memory_intro")->IsPlaying()) << "the finish plays alone";
}

TEST(MemoryTasksManagers, OperationsOfTheGameAndAllInOneManagers) {
    struct Case {
        const char* name;
        // A factory and not a finished manager, so that each manager is created after its own
        // row's CardGame.
        std::function<std::shared_ptr<MemoryTasksManager>()> make;
        int tasks;
        MemoryGameTask firstTask;
        std::vector<std::string> threeAnswers;  // empty: random shapes
        std::string intro;
        bool finishVoice;
        bool hidesButtons;
    };
    const Case cases[] = {
        {"game",
         [] {
             auto m = std::make_shared<MemoryTasksManager>();
             m->GameTasks = {{2, 2}, {4, 2}};
             return m;
         },
         2,
         {2, 2},
         {},
         "memory_intro",
         true,
         false},
        {"shapes, all-in-one",
         [] {
             auto m = std::make_shared<ShapesMemoryTasksManager>();
             m->Width = 3;
             m->Height = 2;
             // Two shapes against the three answers asked for below: both come back, in the order
             // given here.
             m->Shapes = {"square", "circle"};
             return m;
         },
         1,
         {3, 2},
         {"square", "circle"},
         "memory_intro",
         false,
         true},
        {"letters, all-in-one",
         [] {
             auto m = std::make_shared<LettersMemoryTasksManager>();
             m->Width = 4;
             m->Height = 2;
             // Four letters against three asked for: the first three are expected in this order,
             // neither shuffled nor sorted.
             m->Letters = {"b", "a", "q", "d"};
             return m;
         },
         1,
         {4, 2},
         {"b", "a", "q"},
         "memoryLetter_intro",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memorytest::GameSetup setup;
        setup.clipLengths = {{"memory_finish", 1.5f}};
        CardGame g(setup);
        auto manager = c.make();
        manager->InitGame();
        EXPECT_EQ(manager->GetTasksCount(), c.tasks);
        EXPECT_EQ(manager->GetTask(0), c.firstTask);
        const auto answers = manager->GetAnswers(3);
        // Random shapes can't be compared with a fixed list, so for them only the number of
        // answers is checked.
        if (!c.threeAnswers.empty()) {
            EXPECT_EQ(answers, c.threeAnswers);
        } else {
            EXPECT_EQ(answers.size(), 3u);
        }
        EXPECT_EQ(manager->GetIntroSoundName(), c.intro);

        std::vector<std::chrono::milliseconds> durations;
        manager->AllTasksSolved([&](std::chrono::milliseconds d) { durations.push_back(d); });
        g.Frames(2);
        ASSERT_EQ(durations.size(), 1u);
        // The 1.5 s clip gives 1500 ms. A manager without a finish voice passes 0 but still calls
        // back once, so a caller may hang its next step on the callback in both cases.
        EXPECT_EQ(durations[0], std::chrono::milliseconds(c.finishVoice ? 1500 : 0));
        EXPECT_EQ(g.CountStarted("memory_finish"), c.finishVoice ? 1 : 0);

        engine::SceneObject& home = engine::SceneObject::Create("Home", g.stage.Get());
        // The all-in-one managers switch the home button off here, while the game's own manager
        // leaves it active.
        manager->SetNavigationButtons({&home}, nullptr, QuillfernLib::Layout::Position::LeftTop);
        EXPECT_EQ(home.ActiveSelf(), !c.hidesButtons);
    }
}

TEST(LettersMemoryTasksManager, PairsALowerCaseWithAnUpperCaseLetter) {
    CardGame g;
    LettersMemoryTasksManager manager;
    manager.Letters = {"a", "b"};
    manager.InitGame();
    EXPECT_TRUE(manager.Items().empty()) << "the letters need no catalogue";
    Card& a = g.AddCard();
    Card& b = g.AddCard();
    manager.InitCards(a, b, "b", true);
    // The letter is the same in both paths and in both answers; only the folder decides its case.
    EXPECT_EQ(a.ImagePath(), "Art/Letters/Lowercase/b");
    EXPECT_EQ(b.ImagePath(), "Art/Letters/Uppercase/b");
    EXPECT_EQ(a.Answer, "b");
    EXPECT_EQ(b.Answer, "b");
    // animateOnInit reached the cards: they pop in.
    a.ShowInitAnimation();
    EXPECT_TRUE(a.IsAnimated);
}
