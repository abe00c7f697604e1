/*
 * Dresses a wagon for its place in the train: position, object picture, shadow and body. Pictures
 * come from the shared resources loader and are handed back to it by UnloadPictures(), which runs
 * both before Init() loads new ones and when the wagon is disabled. Awake() has to run before
 * Init(), as it fetches the catalogue that the shadow is looked up in.
 */
#include "game/Pages/IdentifyGame/Wagon.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/IdentifyGame/IdentifyTasks.h"
#include "game/Pages/IdentifyGame/TrainWheel.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

namespace {

QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}

// Overwrites the widget's texture without unloading the old one, so GiveBack() must come first.
// Without a loader the widget is left blank.
void ShowPicture(engine::UITexture* widget, const std::string& path) {
    if (!widget) return;
    auto* loader = Loader();
    widget->SetMainTexture(loader ? loader->Load<engine::Texture2D>(path) : nullptr);
}

// The format with its "{0}" replaced by `value`.
std::string Formatted(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

// Clearing the texture after the unload makes a second call do nothing, so a picture is given back
// once even when Init() and OnDisable() both come by.
void GiveBack(engine::UITexture* widget) {
    if (!widget || !widget->MainTexture()) return;
    if (auto* loader = Loader()) loader->Unload(widget->MainTexture());
    widget->SetMainTexture(nullptr);
}

}  // namespace

void Wagon::Awake() {
    if (Application* app = Application::Game()) _shapesTasks = app->ShapesTasks.get();
}

void Wagon::OnDisable() {
    UnloadPictures();
}

void Wagon::UnloadPictures() {
    GiveBack(View.Get());
    GiveBack(Shadow.Get());
    GiveBack(Background.Get());
}

void Wagon::Init(const std::string& objectName, int index) {
    GetSceneObject().SetName("Wagon:" + std::to_string(index));
    // Half a width is added because the position is the wagon's centre: index 0 stands at 735,
    // index 1 at 2205.
    GetTransform().SetLocalPosition({Width * (static_cast<float>(index) + 0.5f), 0.0f, 0.0f});
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Also clears the shadow, so an object without a shape does not keep the one shown before.
    UnloadPictures();

    ShowPicture(View.Get(), _itemsFolderPath + objectName);
    ObjectName = objectName;
    const std::string shape =
        _shapesTasks ? IdentifyTasks::FirstShapeOf(*_shapesTasks, objectName) : std::string();
    // An object of no shape has no shadow to show (the folder itself is no picture).
    if (!shape.empty()) ShowPicture(Shadow.Get(), _shadowFolderPath + shape);
    ShowPicture(Background.Get(), Formatted(_backgroundPathFormat, index % 2 != 0 ? "2" : "1"));
}

const engine::FieldTable& Wagon::Fields() const {
    static const auto table = engine::FieldTable::Of<Wagon>(&Component::Fields())
                                  .Add("ObjectName", &Wagon::ObjectName)
                                  .Add("Shadow", &Wagon::Shadow)
                                  .Add("View", &Wagon::View)
                                  .Add("Background", &Wagon::Background)
                                  .Add("Wheels", &Wagon::Wheels);
    return table;
}

}  // namespace game
