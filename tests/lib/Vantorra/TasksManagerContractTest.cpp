/*
 * Pins down what the module starter and tasks manager bases do by themselves, through subclasses
 * that add almost nothing. One test passes an application entry through PrepareApp and compares
 * its start-up fields; the others give a manager a page or buttons and check what it keeps and
 * what it leaves untouched.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QuillfernLib/Application/Widgets/ApplicationBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Vantorra/ModuleStarterBase.h"
#include "QuillfernLib/Vantorra/TasksManagerBase.h"
#include "engine/core/Destroy.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

namespace {

class Starter : public QuillfernLib::Vantorra::ModuleStarterBase {
  public:
    // Ignores its arguments and names the same single bundle for whatever module is started.
    std::optional<std::vector<std::string>> GetModuleAssetBundles(const std::string&, const std::string&,
                                                                  const nlohmann::json&) override {
        return std::vector<std::string>{"shapes"};
    }
};

// These three stay empty so that the behaviour seen in the tests is that of their bases.
class Entry : public QuillfernLib::Application::ApplicationBase {};
class Page : public QuillfernLib::Pages::PageBase {};
class Manager : public QuillfernLib::Vantorra::TasksManagerBase {};

}  // namespace

TEST(ModuleStarterBase, PrepareAppSwitchesOffEveryStartUpScreen) {
    auto root = engine::SceneObject::CreateDetached("Root");
    auto& entry = root->AddComponent<Entry>();
    // Each field is given a value first, so a false or null found afterwards must come from the
    // starter and not from a default. The child lock template is the control: it has to survive.
    entry.ShowSplashScreen = true;
    entry.SplashScreenTemplate = engine::Prefab::Make("Splash", [](engine::SceneObject&) {});
    entry.LoadingSplashScreenTemplate = engine::Prefab::Make("Loading", [](engine::SceneObject&) {});
    entry.ChildLockTemplate = engine::Prefab::Make("Lock", [](engine::SceneObject&) {});

    Starter starter;
    starter.StartModule("shapes", "sort", nlohmann::json::object());
    starter.PrepareApp(entry);

    EXPECT_FALSE(entry.ShowSplashScreen);
    EXPECT_EQ(entry.SplashScreenTemplate, nullptr);
    EXPECT_EQ(entry.LoadingSplashScreenTemplate, nullptr);
    EXPECT_NE(entry.ChildLockTemplate, nullptr) << "only the start-up screens go";
}

TEST(TasksManagerBase, RemembersItsPageOnlyWhileThePageLives) {
    engine::Runner runner;
    engine::SceneObject& pageObject = runner.GetScene().CreateRoot("Page");
    auto& page = pageObject.AddComponent<Page>();
    // The manager is a plain local, not a component on the page's object, so it outlives the page
    // and can be asked about it afterwards.
    Manager manager;
    EXPECT_EQ(manager.GetPageBase(), nullptr);
    manager.SetPageBase(&page);
    EXPECT_EQ(manager.GetPageBase(), &page);
    engine::Destroy(&pageObject);
    // The pointer is read again only after a whole frame has followed Destroy. From then on `page`
    // must not be dereferenced, so the check compares the manager's answer with null only.
    runner.Step(1.0f / 60.0f);
    EXPECT_EQ(manager.GetPageBase(), nullptr);
}

TEST(TasksManagerBase, BaseOperationsLeaveThePageAndItsButtonsAlone) {
    engine::Runner runner;
    engine::SceneObject& pageObject = runner.GetScene().CreateRoot("Page");
    engine::SceneObject& home = engine::SceneObject::Create("HomeButton", &pageObject);
    Manager manager;
    bool repeated = false;
    manager.SetNavigationButtons({&home}, &runner.GetScene(), QuillfernLib::Layout::Position::LeftTop);
    // No button is passed, only a callback that would set `repeated`; the flag staying false shows
    // that none of the calls below runs it.
    manager.SetRepeatAssignmentButton(
        nullptr, [&] { repeated = true; }, &runner.GetScene(), QuillfernLib::Layout::Position::LeftBottom);
    manager.SetRepeatAssignmentInteractable(false);
    manager.OnGameFinish();
    EXPECT_TRUE(home.ActiveSelf());
    // The one child is HomeButton itself, so the calls neither removed it nor added a button under
    // the page.
    EXPECT_EQ(pageObject.ChildCount(), 1);
    EXPECT_FALSE(repeated);
}
