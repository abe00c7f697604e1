/*
 * Checks a loader component that puts a texture on a widget when its object becomes active and
 * takes it back when the object is deactivated. The fixture builds an inactive object, each test
 * then sets the loader's paths, and switching the object on or calling UpdatePathForLoad does the
 * work under test. What goes wrong is reported through the engine log, so the tests gather error
 * lines with a temporary sink and compare them in full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillfernLib/ResourcesHelpers/ResourcesWrapper.h"
#include "QuillfernLib/ResourcesHelpers/Widgets/ResourcesLoaderDeprecated.h"
#include "TempResources.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/support/StubEntryPoint.h"

using QuillfernLib::ResourcesHelpers::PathStatus;
using QuillfernLib::ResourcesHelpers::ResourceKind;
using QuillfernLib::ResourcesHelpers::ResourcesLoaderDeprecated;

namespace {

// The sink captures this, so it has to be removed before the object goes away; the destructor does
// that with the token AddSink gave out.
struct Errors {
    Errors() {
        token = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) lines.push_back(text);
        });
    }
    ~Errors() { engine::Log::RemoveSink(token); }
    std::vector<std::string> lines;
    int token;
};

class Deprecated : public ::testing::Test {
  protected:
    // A widget object, inactive until the test has set the loader up.
    ResourcesLoaderDeprecated& Loader(bool withTexture) {
        engine::SceneObject& object = runner.GetScene().CreateRoot("Picture");
        object.SetActive(false);
        auto& loader = object.AddComponent<ResourcesLoaderDeprecated>();
        // With false the loader gets no target, which the first case of the error test depends on.
        if (withTexture)
            loader.TargetTexture =
                engine::Handle<engine::UITexture>(object.AddComponent<engine::UITexture>());
        return loader;
    }
    engine::Runner runner;
    resourcestest::TempResources folder;
    testsupport::CurrentStubEntryPoint entry;
};

}  // namespace

TEST_F(Deprecated, ATextureIsShownWhileEnabledAndGivenBackWhenDisabled) {
    folder.Write("Art/sky.png", engine::Texture2D::Create(3, 2)->EncodeToPNG());
    auto& loader = Loader(true);
    loader.PathForLoading = "Art/sky";
    loader.GetSceneObject().SetActive(true);
    EXPECT_EQ(loader.TypeOfResource, ResourceKind::Texture);
    // shown keeps hold of the texture, so its state can still be asked after the widget has
    // dropped it.
    const auto shown = loader.TargetTexture->MainTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), 3);
    loader.GetSceneObject().SetActive(false);
    EXPECT_EQ(loader.TargetTexture->MainTexture(), nullptr);
    EXPECT_FALSE(shown->IsLoaded()) << "released through the wrapper";
}

TEST_F(Deprecated, WhatIsMissingIsLoggedWithTheObjectsName) {
    struct Case {
        bool target;
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {false, "Art/sky", "ResourcesLoaderDeprecated on Picture: set TargetTexture or TargetSprite."},
        {true, "", "ResourcesLoaderDeprecated on Picture: get correct PathForLoading."},
        {true, "Art/none",
         "ResourcesLoaderDeprecated on Picture: Can not load Texture. Get correct PathForLoading."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto& loader = Loader(c.target);
        loader.PathForLoading = c.path;
        // Listening starts after the setup and before the activation, so the list must hold
        // exactly the one line that activation causes.
        Errors errors;
        loader.GetSceneObject().SetActive(true);
        EXPECT_EQ(errors.lines, std::vector<std::string>{c.error});
    }
}

TEST_F(Deprecated, ThePathForLoadingIsThePartBelowTheResourcesFolder) {
    struct Case {
        const char* full;
        const char* path;
        PathStatus status;
    };
    // The part after the first Resources/ counts, without the extension:
    // Assets/Art/Resources/Resources/x.png gives Resources/x.
    const Case cases[] = {
        {"Assets/Resources/Art/Pages/sky.png", "Art/Pages/sky", PathStatus::CorrectPath},
        {"Assets/Resources/sky.png", "sky", PathStatus::CorrectPath},
        {"Assets/Art/Resources/Resources/x.png", "Resources/x", PathStatus::CorrectPath},
        {"Assets/Art/sky.png", "", PathStatus::OutsideOfResources},
        {"", "", PathStatus::EmptyPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        auto& loader = Loader(true);
        // The old value must be replaced even when the full path is unusable: both failing cases
        // end with an empty path.
        loader.PathForLoading = "old";
        Errors errors;
        loader.FullPath = c.full;
        loader.UpdatePathForLoad();
        EXPECT_EQ(loader.PathForLoading, c.path);
        EXPECT_EQ(loader.CurrentPathStatus, c.status);
        if (c.status == PathStatus::OutsideOfResources) {
            EXPECT_EQ(errors.lines,
                      std::vector<std::string>{"ResourcesLoaderDeprecated on Picture Please place the file "
                                               "sky.png inside the 'Resources' folder"});
        }
    }
}
