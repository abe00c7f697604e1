// The sort page in a small running game: what a finger can do while the objects are still growing in.
#include <gtest/gtest.h>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Input/Pointer.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "game/Pages/SortGame/ItemAnswer.h"
#include "game/Pages/SortGame/SortGamePage.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scripts/Application.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace {

using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;

// Four objects on the ground need at least four shapes.
memorytest::GameSetup SortSetup() {
    memorytest::GameSetup setup;
    setup.catalogue = R"({
      "shapes": {"circle": ["ball", "clock"], "square": ["dice", "gift"], "triangle": ["tent"],
                 "star": ["starfish"], "heart": ["cushion"]},
      "blackList": [], "invalidPositions": {}, "thinObjects": []
    })";
    return setup;
}

struct SortGame : memorytest::Game {
    engine::Handle<game::SortGamePage> page;

    SortGame()
        : memorytest::Game(SortSetup(), [](engine::SceneObject& stage) {
              engine::SceneObject& root = *stage.Parent();
              engine::SceneObject& sort = engine::SceneObject::Create("SortGame", &root);
              sort.AddComponent<engine::UIPanel>().SetDepth(3);
              game::Scenes::BuildSortGamePage(sort, *root.GetComponent<game::Application>());
              game::Scenes::ConnectPages(root, *root.GetComponent<game::Application>());
          }) {
        page = engine::Handle<game::SortGamePage>(root->Find("SortGame")->GetComponent<game::SortGamePage>());
        Seconds(1.5f);
    }

    // The screen point (pixels) of a game position.
    engine::Vector3 Screen(const engine::Vector3& gamePosition) const {
        const float scale = page->GameScaler ? page->GameScaler->ScaledSize().x : 1.0f;
        return {gamePosition.x * scale + static_cast<float>(engine::Screen::width()) / 2.0f,
                gamePosition.y * scale + static_cast<float>(engine::Screen::height()) / 2.0f, 0.0f};
    }
    // A point inside the first object as it stands in its slot.
    engine::Vector3 OnFirstObject() const {
        const engine::Vector3 slot = page->ItemAnswers.front()->GetTransform().LocalPosition();
        return Screen(slot + engine::Vector3(0.0f, 20.0f, 0.0f));
    }
    void Report(PointerActionEnum action, const engine::Vector3& screen) {
        page->OnManipulated({Pointer(0, action, screen, {0, 0})});
    }
};

TEST(SortPage, AnObjectStillGrowingInCannotBeTakenAndEndsAtFullSize) {
    SortGame game;
    auto& navigation = *QuillfernLib::Application::EntryPointBase::NavigationController;
    // A first visit sets the game area's scale that the page reads the fingers with.
    navigation.NavitageTo(game.page->GetLink());
    game.Seconds(3.0f);
    navigation.GoToStartPage();
    game.Seconds(2.0f);
    game.page->ItemAnswers.clear();
    navigation.NavitageTo(game.page->GetLink());
    for (int i = 0; i < 120 && game.page->ItemAnswers.empty(); ++i) game.Frame();
    ASSERT_EQ(game.page->ItemAnswers.size(), 4u);
    game::ItemAnswer& first = *game.page->ItemAnswers.front();
    ASSERT_LT(first.GetTransform().LocalScale().x, 1.0f) << "the objects should still be growing in";

    // A finger that touches and lets go while the object grows neither takes it nor stops its growth.
    game.Report(PointerActionEnum::Down, game.OnFirstObject());
    EXPECT_FALSE(game.page->ActivAnswer);
    game.Frame();
    game.page->OnManipulated({});
    game.Seconds(1.5f);
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().y, 1.0f);

    // Grown, it can be taken.
    game.Report(PointerActionEnum::Down, game.OnFirstObject());
    EXPECT_EQ(game.page->ActivAnswer.Get(), &first);
}

}  // namespace
