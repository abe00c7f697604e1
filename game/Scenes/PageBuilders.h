#pragma once
// One builder per page and one for the shared templates. Each page object arrives with its panel;
// the builder adds the page's component and everything on it.

namespace engine {
class SceneObject;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {
class Application;
}

namespace game::Scenes {

void BuildStartMenuPage(engine::SceneObject& page, Application& app);
void BuildSelectGamePage(engine::SceneObject& page, Application& app);
void BuildLearnGamePage(engine::SceneObject& page, Application& app);
void BuildSortGamePage(engine::SceneObject& page, Application& app);
void BuildIdentifyGamePage(engine::SceneObject& page, Application& app);
void BuildFindGamePage(engine::SceneObject& page, Application& app);
void BuildMemoryGamePage(engine::SceneObject& page, Application& app);
void BuildRewardsPage(engine::SceneObject& page, Application& app);

// A page that shows only its background and home button, for an activity still to come.
void BuildPlainActivityPage(engine::SceneObject& page, const char* background);

// Splash screen, loading overlay, child-lock balloon and pop-ups, set on the entry point.
void BuildTemplates(Application& app);

// The game's title where the start menu shows it, on `content` (scaled to fit 1920 x 1200) and
// anchored to the page's panel (the screen when none); the splash screen shows it at the same place.
engine::UISprite& AddStartMenuTitle(engine::SceneObject& content, engine::UIPanel* page = nullptr);

// The start menu's way on to the game selection.
void ConnectStartMenu(engine::SceneObject& root);

// Wires what one page needs of another (next games, the rewards page) once every page exists.
void ConnectPages(engine::SceneObject& root, Application& app);

}  // namespace game::Scenes
