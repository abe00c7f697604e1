#pragma once
// The smallest scene that draws and takes touches like the game's: a camera that also casts UI rays,
// and a UI root with its panel. Tests of a few widgets build on the root it gives.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace testsupport {

inline engine::SceneObject& AddUiScene(engine::Scene& scene) {
    engine::SceneObject& camera = scene.CreateRoot("Camera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::UICamera>();
    engine::SceneObject& root = scene.CreateRoot("Root");
    root.AddComponent<engine::UIRoot>();
    root.AddComponent<engine::UIPanel>();
    return root;
}

}  // namespace testsupport
