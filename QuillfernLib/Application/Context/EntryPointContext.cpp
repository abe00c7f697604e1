/*
 * Defines the process-wide service pointers and the default hooks for logging and background image
 * loading.
 */
#include "QuillfernLib/Application/Context/EntryPointContext.h"

#include "engine/core/Log.h"

namespace QuillfernLib::Application {

// These pointers are constant-initialised, so code running during static initialisation reads null
// rather than an indeterminate value.
EntryPointContext* EntryPointContext::Current = nullptr;
LocalStorage::OptionsProviderBase* EntryPointContext::Options = nullptr;
::QuillfernLib::ResourcesLoader::ResourcesLoaderBase* EntryPointContext::ResourcesLoader = nullptr;
Media::MediaPlayerBase* EntryPointContext::MediaPlayer = nullptr;
Pages::NavigationControllerBase* EntryPointContext::NavigationController = nullptr;
engine::Handle<engine::SceneObject> EntryPointContext::Loading;

EntryPointContext::EntryPointContext() = default;
EntryPointContext::~EntryPointContext() = default;

void EntryPointContext::Log(const std::string& text) {
    engine::Log::Info(text);
}

// Suspends once, resumes on the next frame and finishes without a result.
engine::Coroutine EntryPointContext::WaitOneFrame() {
    co_await engine::WaitForNextFrame{};
}

// Returns at once while the one-frame wait runs as a coroutine on this component; both arguments
// are ignored.
void EntryPointContext::BackgroundLoadImage(
    const std::string& /*imageUrl*/, std::function<void(std::shared_ptr<engine::Texture2D>)> /*callback*/) {
    StartCoroutine(WaitOneFrame());
}

}  // namespace QuillfernLib::Application
