// A page's pictures are in memory only while the page is shown: its resource settings load them when
// it is navigated to and give them back at the end of the move away.
#include <gtest/gtest.h>

#include "QuillfernLib/ResourcesHelpers/ResourcesLoaderSettingsBase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITexture.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

class PageResources : public GameRunTest {
  protected:
    engine::SceneObject* Find(const std::string& path) {
        for (engine::SceneObject* root : engine::Scene::Current()->Roots()) {
            if (root->Name() == "Root") return root->Find(path);
        }
        return nullptr;
    }
    engine::UITexture* Background(const std::string& page) {
        engine::SceneObject* object = Find(page + "/Background");
        return object ? object->GetComponent<engine::UITexture>() : nullptr;
    }
};

TEST_F(PageResources, APagesPicturesAreLoadedWhileItIsShownAndGivenBackWhenItIsLeft) {
    // The game selection and the sort activity: pages whose backgrounds no other page shows (a
    // picture that two pages show keeps its own loading and is not listed).
    Start(OptionsWithoutSplash());
    Run("wait 1.5");
    Run("tap @PlayButton");
    Run("wait 1.5");
    for (const char* page : {"SelectGame", "SortGame"}) {
        auto* settings =
            Find(page)->GetComponent<QuillfernLib::ResourcesHelpers::ResourcesLoaderSettingsBase>();
        ASSERT_TRUE(settings) << page;
        EXPECT_FALSE(settings->ImagesToLoad.empty()) << page;
        EXPECT_FALSE(settings->LoadOnEnable);
        EXPECT_TRUE(settings->UnloadOnNavigateFromCompleted);
    }
    ASSERT_TRUE(Background("SelectGame"));
    const std::shared_ptr<engine::Texture> selection = Background("SelectGame")->MainTexture();
    ASSERT_TRUE(selection && selection->IsLoaded());
    EXPECT_EQ(Background("SortGame")->MainTexture(), nullptr) << "a page not shown holds no picture";

    Run("tap @SortButton");
    Run("frames 2");
    EXPECT_EQ(Background("SelectGame")->MainTexture(), selection)
        << "the page leaving still shows it while it slides";
    ASSERT_TRUE(Background("SortGame")->MainTexture()) << "loaded on arrival";
    Run("wait 1.5");
    EXPECT_EQ(Background("SelectGame")->MainTexture(), nullptr);
    EXPECT_FALSE(selection->IsLoaded()) << "given back to the loader, which released it";
    EXPECT_TRUE(Background("SortGame")->MainTexture()->IsLoaded());

    Run("key escape");
    Run("wait 1.5");
    ASSERT_TRUE(Background("SelectGame")->MainTexture());
    EXPECT_TRUE(Background("SelectGame")->MainTexture()->IsLoaded()) << "loaded again on the way back";
    EXPECT_EQ(Background("SortGame")->MainTexture(), nullptr);
}

}  // namespace
}  // namespace e2e
