/*
 * Checks the order in which a resource folder is picked from an explicit path, an environment
 * value and the program's own folder, with temporary folders laid out like an installation. A
 * table runs Find over hand-built Search values, and one log capture around the table shows what
 * was reported on the way. The second test checks the Search that ForThisProcess fills from the
 * real process.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/resources/ResourceRoot.h"

using engine::ResourceRoot;
using resourcestest::TempFolder;

TEST(ResourceRoot, TakesTheFirstCandidateInOrder) {
    TempFolder t;
    // <prefix>/bin/program with <prefix>/bin/Resources and <prefix>/share/shapes-game/Resources
    const std::string bin = (t.Path() / "prefix/bin").string();
    t.Write("prefix/bin/Resources/marker", "beside");
    t.Write("prefix/share/shapes-game/Resources/marker", "installed");
    // This file only makes the folder exist. There is no Resources folder in other/bin, so the
    // program folder other/bin can only lead to other/share/shapes-game/Resources.
    t.Write("other/bin/keep", "");
    t.Write("other/share/shapes-game/Resources/marker", "installed only");
    t.Write("env/marker", "");
    const std::string env = (t.Path() / "env").string();
    const std::string missing = (t.Path() / "missing").string();
    const std::string otherBin = (t.Path() / "other/bin").string();

    struct Case {
        const char* what;
        ResourceRoot::Search search;
        std::string expected;
    };
    const Case cases[] = {
        {"explicit wins", {"/explicit/root", env, bin}, "/explicit/root"},
        {"environment next", {"", env, bin}, env},
        {"an environment that is no folder is skipped", {"", missing, bin}, bin + "/Resources"},
        {"beside the program", {"", "", bin}, bin + "/Resources"},
        {"installed data folder",
         {"", "", otherBin},
         (t.Path() / "other/share/shapes-game/Resources").string()},
        {"nothing", {"", "", (t.Path() / "env").string()}, ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResourceRoot::Find(c.search), c.expected);
    }
    // The skipped environment value must be named together with its variable. The explicit root is
    // returned although it does not exist, so the log is the only sign of it.
    EXPECT_TRUE(resourcestest::LogHas(log, {"SHAPES_RESOURCES", missing}));
    EXPECT_TRUE(resourcestest::LogHas(log, {"/explicit/root", "does not exist"}));
}

TEST(ResourceRoot, ThisProcessReadsTheEnvironmentAndItsOwnFolder) {
    const ResourceRoot::Search search = ResourceRoot::ForThisProcess("x");
    EXPECT_EQ(search.explicitRoot, "x");
    EXPECT_FALSE(search.executableDir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(search.executableDir));
    const char* env = std::getenv("SHAPES_RESOURCES");
    EXPECT_EQ(search.environment, env ? env : "");
}
