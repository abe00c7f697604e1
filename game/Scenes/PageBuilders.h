#pragma once
// One builder per page and one for the shared templates. Each page object arrives with its panel;
// the builder adds the page's component and everything on it.

namespace engine {
class SceneObject;
class UIPanel;
class UISprite;
}  // namespace engine

#include <memory>

namespace engine {
class Prefab;
}

namespace game {
class Application;
class StartMenuPage;
}  // namespace game

namespace game::Scenes {

void BuildStartMenuPage(engine::SceneObject& page, Application& app);
void BuildSelectGamePage(engine::SceneObject& page, Application& app);
void BuildLearnGamePage(engine::SceneObject& page, Application& app);
void BuildSortGamePage(engine::SceneObject& page, Application& app);
void BuildIdentifyGamePage(engine::SceneObject& page, Application& app);
void BuildFindGamePage(engine::SceneObject& page, Application& app);
void BuildMemoryGamePage(engine::SceneObject& page, Application& app);
void BuildRewardsPage(engine::SceneObject& page, Application& app);
void BuildNextStepPage(engine::SceneObject& page, Application& app);
void BuildMoreGamesPage(engine::SceneObject& page, Application& app);

// A page that shows only its background and home button, for an activity still to come.
void BuildPlainActivityPage(engine::SceneObject& page, const char* background);

// Splash screen, loading overlay, child-lock balloon and pop-ups, set on the entry point.
void BuildTemplates(Application& app);

// The start menu's meadow, filling the page on every screen shape, and a "Content" object above it
// scaled uniformly from the 1920 x 1200 design; the pages behind the start menu's links share them.
engine::SceneObject& AddStartMenuBackdrop(engine::SceneObject& page);

// The game's title where the start menu shows it, on `content` (scaled to fit 1920 x 1200) and
// anchored to the page's panel (the screen when none); the splash screen shows it at the same place.
engine::UISprite& AddStartMenuTitle(engine::SceneObject& content, engine::UIPanel* page = nullptr);

// The start menu's way on to the game selection.
void ConnectStartMenu(engine::SceneObject& root);

// The start menu's row of buttons that lead out of the game (more games, rate, next step), in the
// bottom-left corner of `content`, anchored to the page's panel.
void AddStartMenuLinks(engine::SceneObject& content, engine::UIPanel* page, StartMenuPage& menu);
// Their targets: the next-step and more-games pages.
void ConnectStartMenuLinks(engine::SceneObject& root);
// The more-games list that the more-games page shows (the entry point's MoreGamesTemplate).
std::shared_ptr<engine::Prefab> MoreGamesListTemplate();

// Wires what one page needs of another (next games, the rewards page) once every page exists.
void ConnectPages(engine::SceneObject& root, Application& app);

}  // namespace game::Scenes
