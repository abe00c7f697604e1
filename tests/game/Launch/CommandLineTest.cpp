// The command line of shapes-game: every option, and exit status 2 for everything it refuses.
#include "game/Launch/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using game::Launch::CommandLine;

// Gives each test a temporary folder and a script file that really exists, because Parse looks at
// the file system: it refuses a script it cannot read and a resources path that is not a folder.
class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override { script = temp.Write("script.txt", "wait 1\n"); }
    // An existing folder of the test's own.
    std::string Folder() const { return temp.Path().string(); }

    // A member of the fixture, which googletest builds anew for each test, so tests do not share
    // files through it.
    testsupport::TempFolder temp{"command-line"};
    // Path of the script written in SetUp; it is empty until SetUp has run.
    std::string script;
};

TEST_F(CommandLineTest, NoArgumentsRunTheWindowedGameWithDefaults) {
    // Parse takes the arguments without the program's name, so an empty list stands for a bare
    // start.
    const CommandLine c = CommandLine::Parse({});
    EXPECT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_EQ(c.ExitStatus(), 0);
    EXPECT_FALSE(c.options.headless);
    EXPECT_EQ(c.options.screenWidth, 1920);
    EXPECT_EQ(c.options.screenHeight, 1200);
    // The seed is optional rather than zero by default, because 0 is itself a seed the user may
    // give.
    EXPECT_FALSE(c.options.seed.has_value());
    EXPECT_TRUE(c.options.splash);
    EXPECT_TRUE(c.options.tracePath.empty());
}

TEST_F(CommandLineTest, EveryOptionIsRead) {
    // Mixes both ways of giving a value, as the next argument and after "=". The --script here is
    // also what makes --headless acceptable, since a run without a window needs something that can
    // end it.
    const CommandLine c = CommandLine::Parse({"--headless", "--screen", "800x600", "--prefs", "/tmp/p",
                                              "--seed=42", "--trace", "-", "--script", script, "--platform",
                                              "ios", "--no-splash", "--resources", Folder()});
    // Stops at a refused line and prints the parser's message, as the option checks below would
    // only add noise.
    ASSERT_EQ(c.action, CommandLine::Action::Run) << c.error;
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.screenWidth, 800);
    EXPECT_EQ(c.options.screenHeight, 600);
    EXPECT_EQ(c.options.prefsPath, "/tmp/p");
    EXPECT_EQ(c.options.seed, 42u);
    EXPECT_EQ(c.options.tracePath, "-");
    EXPECT_EQ(c.options.scriptPath, script);
    EXPECT_EQ(c.options.platform, engine::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(c.options.splash);
    EXPECT_EQ(c.options.resourcesPath, Folder());

    // A second line is needed because --driver cannot stand with --script, nor --fullscreen with
    // --headless.
    const CommandLine window =
        CommandLine::Parse({"--fullscreen", "--driver", "--platform=android", "--seed", "4294967295"});
    ASSERT_EQ(window.action, CommandLine::Action::Run) << window.error;
    EXPECT_TRUE(window.options.fullscreen);
    EXPECT_TRUE(window.options.driver);
    EXPECT_EQ(window.options.platform, engine::RuntimePlatform::Android);
    // The largest 32-bit value, 2^32 - 1, has to come through unchanged; one more is refused in
    // the table of bad values.
    EXPECT_EQ(window.options.seed, 4294967295u);
    // The option was not given on this line, so this checks the default.
    EXPECT_EQ(window.options.loadType, QuillfernLib::Application::ResourcesLoadType::Default);

    using QuillfernLib::Application::ResourcesLoadType;
    // The names are matched in lower case exactly; "Bytes" is among the refused values further
    // down.
    const std::pair<const char*, ResourcesLoadType> loadTypes[] = {
        {"default", ResourcesLoadType::Default},
        {"bytes", ResourcesLoadType::Bytes},
        {"streaming", ResourcesLoadType::StreamingAssets}};
    for (const auto& [name, type] : loadTypes) {
        EXPECT_EQ(CommandLine::Parse({"--load-type", name}).options.loadType, type) << name;
    }

    // A value that looks like an option is given after "=".
    const CommandLine odd = CommandLine::Parse({"--prefs=--odd-name"});
    ASSERT_EQ(odd.action, CommandLine::Action::Run) << odd.error;
    EXPECT_EQ(odd.options.prefsPath, "--odd-name");
}

// Help and version take precedence over errors, so Parse cannot simply return at the first bad
// argument: a later --help must still be found.
TEST_F(CommandLineTest, HelpAndVersionEndAtOnce) {
    EXPECT_EQ(CommandLine::Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--version"}).action, CommandLine::Action::Version);
    // Wherever they stand, and whatever else the line holds.
    EXPECT_EQ(CommandLine::Parse({"--seed", "1", "--help", "--bogus"}).action, CommandLine::Action::Help);
    // The unknown option comes first here and last in the line above, so both orders are covered.
    EXPECT_EQ(CommandLine::Parse({"--bogus", "--help"}).action, CommandLine::Action::Help);
    // A size of 0x0 would be refused on its own, yet --version still wins.
    EXPECT_EQ(CommandLine::Parse({"--screen", "0x0", "--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::Parse({"--help"}).ExitStatus(), 0);
    const std::string usage = CommandLine::Usage();
    // Kept by hand: a new option has to be added here for the test to demand that the usage text
    // mentions it.
    for (const char* option :
         {"--headless", "--screen", "--prefs", "--seed", "--trace", "--script", "--driver", "--platform",
          "--fullscreen", "--no-splash", "--help", "--version", "--resources", "--load-type"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string::npos);
    }
}

// One refused command line and the complete message it must produce. Messages are compared in
// full, so rewording one in the parser means changing it here too.
struct Refused {
    std::vector<std::string> arguments;
    std::string error;
};

TEST_F(CommandLineTest, UnknownOptionsAndBadValuesAreRefusedWithStatusTwo) {
    // A path inside the test's own folder that is never created. It serves as the unreadable
    // script, the absent resources folder and, with a slash added, a preference path that names a
    // folder.
    const std::string missing = (temp / "no-such-script.txt").string();
    // Built inside the test because several rows need the fixture's paths. The rows show where the
    // parser draws its lines. A value starting with one dash, such as -1 or -800x600, is taken as
    // a value and judged by its format, while one that is itself an option, such as --headless
    // after --prefs, counts as a missing value. A size can fail by form (800x) or by range (0x600,
    // 800x99999), each with its own message. The last rows hold options that are valid alone but
    // clash together, such as --driver and --trace -, which would both write to standard output.
    const std::vector<Refused> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--screen"}, "--screen needs a value"},
        {{"--screen="}, "--screen needs a value"},
        {{"--screen", "800"}, "--screen wants WIDTHxHEIGHT, e.g. 1920x1200, not '800'"},
        {{"--screen", "800x"}, "--screen wants WIDTHxHEIGHT, e.g. 1920x1200, not '800x'"},
        {{"--screen", "axb"}, "--screen wants WIDTHxHEIGHT, e.g. 1920x1200, not 'axb'"},
        {{"--screen", "-800x600"}, "--screen wants WIDTHxHEIGHT, e.g. 1920x1200, not '-800x600'"},
        {{"--screen", "0x600"}, "--screen: each side must be 1 to 8192 pixels, not '0x600'"},
        {{"--screen", "800x99999"}, "--screen: each side must be 1 to 8192 pixels, not '800x99999'"},
        {{"--seed", "x"}, "--seed wants a whole number from 0 to 4294967295, not 'x'"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed wants a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "1.5"}, "--seed wants a whole number from 0 to 4294967295, not '1.5'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--prefs", ""}, "--prefs needs a value"},
        {{"--trace"}, "--trace needs a value"},
        {{"--platform", "amiga"}, "--platform wants android, ios or linux, not 'amiga'"},
        {{"--load-type", "Bytes"}, "--load-type wants default, bytes or streaming, not 'Bytes'"},
        {{"--load-type"}, "--load-type needs a value"},
        {{"--platform", "windows"}, "--platform wants android, ios or linux, not 'windows'"},
        {{"--platform", "macos"}, "--platform wants android, ios or linux, not 'macos'"},
        {{"--platform", "web"}, "--platform wants android, ios or linux, not 'web'"},
        {{"--platform", "Linux"}, "--platform wants android, ios or linux, not 'Linux'"},
        {{"--prefs", "--headless"}, "--prefs needs a value, not the option '--headless'"},
        {{"--trace", "--driver"}, "--trace needs a value, not the option '--driver'"},
        {{"--prefs", Folder()},
         "--prefs: '" + Folder() +
             "' is not a regular file (name the preference file itself, e.g. DIR/prefs)"},
        {{"--prefs", "/dev/null"},
         "--prefs: '/dev/null' is not a regular file (name the preference file itself, e.g. DIR/prefs)"},
        {{"--prefs", missing + "/"},
         "--prefs: '" + missing +
             "/' is not a regular file (name the preference file itself, e.g. DIR/prefs)"},
        {{"--script", Folder()}, "--script: '" + Folder() + "' is a folder, not a file of driver commands"},
        {{"--script", missing}, "--script: cannot read '" + std::string(missing) + "'"},
        {{"--resources", missing}, "--resources: '" + std::string(missing) + "' is not a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"}, "--headless needs --script FILE or --driver: nothing else could end the run"},
        {{"--driver", "--script", script}, "--script and --driver cannot be used together"},
        {{"--driver", "--trace", "-"},
         "--driver answers on standard output: give --trace a file (or use the trace command)"},
        {{"--headless", "--driver", "--fullscreen"}, "--fullscreen needs a window, not --headless"},
    };
    for (const Refused& c : cases) {
        // Joins the arguments into one line, so a failure names the command line it came from.
        std::string all;
        for (const auto& a : c.arguments) all += a + " ";
        SCOPED_TRACE(all);
        const CommandLine parsed = CommandLine::Parse(c.arguments);
        EXPECT_EQ(parsed.action, CommandLine::Action::Fail);
        // Every refusal ends with status 2, which a calling script can tell from the 0 of a normal
        // run or of --help.
        EXPECT_EQ(parsed.ExitStatus(), 2);
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
