// The one place that knows both backends.

#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> Backend::Create(const BackendOptions& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>(options);
    return SdlBackend::Create(options);
}

}  // namespace engine
