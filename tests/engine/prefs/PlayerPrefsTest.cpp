/*
 * Exercises the preference store against real files: typed values are set in memory, written by
 * Save through a temporary file that is renamed into place, and read back after a simulated
 * restart. The store is static and loads its file on first use, so tests prepare the file and
 * start capturing the log before the first read. Further tests cover damaged and unreadable files,
 * crashes and kills during a save, a second process holding the lock, the choice of file path, and
 * the observers that hear each write.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsLock.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, which the comparisons with damaged and saved files depend on.
// A file that cannot be opened reads as an empty string, so a test that cares about the difference
// has to check existence as well.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the previous content. The stream is flushed and closed on return, so the store can read
// the file straight afterwards. The parent folder has to exist; otherwise nothing is written and
// no error is raised.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

using testing_env::ScopedEnv;

// Each test gets its own folder and file, so tests never see each other's values.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The reset comes first so that nothing left in memory is carried over to the new path. The
    // file itself is not created here: a test starts with a path at which nothing exists yet.
    void SetUp() override {
        _dir = _temp.Path();
        _file = _dir / "prefs";
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(_file.string());
    }
    // Runs before the fixture's members are destroyed, so the store has let go of the file while
    // the folder object still exists.
    void TearDown() override { PlayerPrefs::ResetForTests(); }

    // What a new process would see: nothing in memory, the same file.
    void Restart() {
        // Resetting before setting the path matters: switching paths with unsaved changes logs a
        // warning, which would upset the tests that count log lines.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(_file.string());
    }

    // Finds the files that the store moved aside, by the start of their names. Directory order is
    // unspecified, so a caller that expects several copies has to sort or search them.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            if (entry.path().filename().string().rfind("prefs.damaged-", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

    // Temporary files that saves left beside the file.
    std::vector<fs::path> TempFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            if (entry.path().filename().string().rfind("prefs.tmp-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    // Counts lines, not occurrences: a line that contains the text twice adds one.
    static int LinesContaining(const LogCapture& log, const std::string& part) {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    testsupport::TempFolder _temp{"prefs-test"};
    fs::path _dir;
    fs::path _file;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::SetInt("LaunchCountValue", 3);
    PlayerPrefs::SetString("LaunchCountType", "Int");
    PlayerPrefs::SetFloat("Volume", 0.7f);
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountValue"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LaunchCountType"), "Int");
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", -5), -5);
    // A successful save renames its temporary file over the real one, so none may remain.
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(PlayerPrefsTest, ChangesNotSavedAreNotInTheFile) {
    PlayerPrefs::SetInt("Saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Saved", 2);
    PlayerPrefs::SetInt("Unsaved", 1);

    // Dropping the memory leaves the file as the only source, so the saved 1 comes back and not
    // the later 2.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
}

TEST_F(PlayerPrefsTest, LoadsLazilyOnFirstUseAndLoadDropsUnsavedChanges) {
    // The fixture has already set the path, so this content is seen only because loading waits for
    // the first read. The format is a header with a version, one line per entry holding type tag,
    // key and value separated by tabs, and a trailer with the number of entries, here 1.
    WriteFile(_file, "shapes-game-prefs 1\ni\tRewardsCountValue\t4\nend\t1\n");
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 4);

    PlayerPrefs::SetInt("RewardsCountValue", 9);
    // An explicit load reads the file again even though the store is already loaded, so the
    // unsaved 9 gives way to the 4 on disk.
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 4);
}

TEST_F(PlayerPrefsTest, ReadingWithAnotherTypesGetterGivesTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");

    // A key holds one value of one type. Writing a string replaces the integer instead of standing
    // beside it, and the restart below shows that no old integer entry comes back from the file.
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteKeyHasKeyAndDeleteAllPersist) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that does not exist is harmless and must not stop the save that follows.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetFloat("b", -1.0f), -1.0f);
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    // Deleting everything does not remove the file. An empty store is written as a header and a
    // trailer counting 0 entries, which still reads as a whole file.
    EXPECT_EQ(ReadFile(_file), "shapes-game-prefs 1\nend\t0\n");
}

TEST_F(PlayerPrefsTest, AwkwardKeysAndValuesSurviveARestart) {
    // The keys and values contain the characters the format itself uses: tabs, line ends and
    // backslashes, plus texts that look like its header and trailer. Without escaping, the value
    // "end\t0" or a key named "end" could be taken for the end of the file. The last pair is built
    // with explicit lengths because its value contains a NUL, at which a plain literal would be
    // cut.
    const std::pair<std::string, std::string> cases[] = {
        {"newline\nkey", "first line\nsecond line\n"},
        {"quotes\"'`", "\"double\" and 'single'"},
        {"equals=sign", "a=b=c"},
        {"tab\tkey", "tab\tvalue"},
        {"back\\slash", "C:\\path\\n"},
        {"unicode \xE2\x98\x85", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\x81"},
        {"", "empty key"},
        {"empty value", ""},
        {"  spaces  ", "  padded  "},
        {"end", "end\t0"},
        {"shapes-game-prefs 1", "header lookalike\nend\t0\n"},
        {std::string("control\x01\x1f\x7f", 10), std::string("nul\0inside", 10)},
    };
    for (const auto& [key, value] : cases) PlayerPrefs::SetString(key, value);
    ASSERT_TRUE(PlayerPrefs::Save());

    // Capturing starts before the restart so that a complaint made while loading is seen; the
    // empty log at the end shows that the file was read as undamaged.
    LogCapture log;
    Restart();
    for (const auto& [key, value] : cases) {
        // Keys are escaped here because a raw line end or control character would garble the
        // failure message.
        SCOPED_TRACE(PrefsFile::Escape(key));
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetString(key, "<missing>"), value);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, NumbersSurviveARestartExactly) {
    // These values expose a lossy text form. For example, 123456789 has no exact float and is held
    // as 123456792, and that same float has to come back. The negative zero, the smallest denormal
    // and the infinity cover the ends of the range.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            123456789.0f};
    // The minimum has no positive counterpart in int, so reading the digits first and negating
    // afterwards would overflow.
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());

    Restart();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        // Bits are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i)), ints[i]);
    }
    // NaN is unequal even to itself, so only its being NaN is checked, not its bits.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

// Each case writes a damaged file and then checks the whole recovery: which entries survive, the
// single error line, the untouched copy set aside, the rewritten file, and a quiet next start.
TEST_F(PlayerPrefsTest, DamagedFileKeepsWhatCanBeReadSaysSoOnceAndIsKeptAside) {
    static constexpr char Garbage[] =
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0garbage\xff\xfe";
    // The parts are joined so that a case can break one of them and leave the others intact. In
    // the whole file, music comes first, then count and type, so a cut near the end leaves the
    // music entry readable.
    const std::string header = "shapes-game-prefs 1\n";
    const std::string count = "i\tRewardsCountValue\t12\n";
    const std::string type = "s\tRewardsCountType\tInt\n";
    const std::string music = "i\tPlayBackgroundSoundValue\t0\n";
    const std::string good = header + music + count + type + "end\t3\n";
    struct Case {
        const char* what;
        std::string bytes;
        int rewards;  // -1: the entry is lost
        bool music;   // the music switch's value is kept
    };
    // An entry is kept only if its own line is complete and valid. Cutting "12" after its first
    // digit leaves "1", a plausible number, yet the entry is dropped because its line never ended.
    // An integer too large for int is dropped, not clamped. With a duplicate key the first value
    // wins, so 12 stays and 3 is ignored. A misspelt header still lets entries through, but a
    // different version number does not, since its lines may mean something else.
    const Case cases[] = {
        {"cut in the middle of a line", good.substr(0, good.find("Int") + 1), 12, true},
        {"cut inside the count's digits", header + music + count.substr(0, count.size() - 2), -1, true},
        {"cut at a line end, trailer lost", good.substr(0, good.find("end")), 12, true},
        {"cut to nothing", "", -1, false},
        {"garbage", std::string(Garbage, sizeof Garbage - 1), -1, false},
        {"wrong header", "RewardsCountValue=12\n", -1, false},
        {"damaged header", "shapes-game-prefz 1\n" + music + count + type + "end\t3\n", 12, true},
        {"newer version", "shapes-game-prefs 2\n" + music + count + type + "end\t3\n", -1, false},
        {"bad escape", header + music + count + "s\tRewardsCountType\tIn\\t\\z\nend\t3\n", 12, true},
        {"duplicate key", header + music + count + "i\tRewardsCountValue\t3\n" + type + "end\t4\n", 12, true},
        {"unknown type tag", header + "q\tPlayBackgroundSoundValue\t0\n" + count + type + "end\t3\n", 12,
         false},
        {"windows line ends",
         "shapes-game-prefs 1\r\ni\tPlayBackgroundSoundValue\t0\r\ni\tRewardsCountValue\t12\r\n"
         "s\tRewardsCountType\tInt\r\nend\t3\r\n",
         12, true},
        {"byte-order mark", "\xEF\xBB\xBF" + good, 12, true},
        {"no final line end", good.substr(0, good.size() - 1), 12, true},
        {"value out of range", header + music + "i\tRewardsCountValue\t99999999999\n" + type + "end\t3\n", -1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WriteFile(_file, c.bytes);
        Restart();

        LogCapture log;
        // This first read triggers the load, and with it the recovery and its log line, so the
        // capture has to exist already.
        EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue", -1), c.rewards);
        EXPECT_EQ(PlayerPrefs::HasKey("PlayBackgroundSoundValue"), c.music);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(LinesContaining(log, "\"" + _file.string() + "\" is damaged"), 1);

        // The original is kept aside untouched; what could be read is in the file again.
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), c.bytes);
        EXPECT_EQ(LinesContaining(log, copies[0].string()), 1);
        // When nothing could be recovered, no new file is written: the damaged one has been moved
        // aside and its old path stays empty.
        const bool anyKept = c.rewards >= 0 || c.music;
        EXPECT_EQ(fs::exists(_file), anyKept);
        if (anyKept) {
            PrefsEntries onDisk;
            std::string error;
            // The rewritten file has to pass the decoder without an error, so its trailer must
            // count the entries that were kept, not those of the damaged original.
            EXPECT_TRUE(PrefsFile::Decode(ReadFile(_file), onDisk, error)) << error;
        }

        // A new start finds the recovered values and nothing to report.
        log.Clear();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue", -1), c.rewards);
        EXPECT_EQ(PlayerPrefs::HasKey("PlayBackgroundSoundValue"), c.music);
        EXPECT_TRUE(log.Lines().empty());

        // The store works normally afterwards, and the kept copy is not touched by it.
        PlayerPrefs::SetInt("LaunchCountValue", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountValue"), 1);
        EXPECT_EQ(ReadFile(copies[0]), c.bytes);
    }
}

TEST_F(PlayerPrefsTest, SecondDamagedFileIsKeptBesideTheFirst) {
    LogCapture log;
    WriteFile(_file, "first damage");
    // The first load moves the damaged file away, which frees the path for the second one. The
    // second copy then needs a name of its own, or it would overwrite the first.
    PlayerPrefs::Load();
    WriteFile(_file, "second damage");
    PlayerPrefs::Load();

    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents{ReadFile(copies[0]), ReadFile(copies[1])};
    // Sorting makes the comparison independent of the order in which the folder lists the copies.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
    EXPECT_EQ(LinesContaining(log, "is damaged"), 2);
}

TEST_F(PlayerPrefsTest, FileThatCannotBeReadIsLeftAloneAndTheGameRunsOnDefaults) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* says;
    };
    // Each function puts something unreadable at the file's path. Opening a pipe for reading
    // normally blocks until a writer appears, so the store has to recognise it without waiting, or
    // the test would hang. The link names itself, so following it can never reach a file.
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inner"); }, "is not a regular file"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is not a regular file"},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "cannot be read"},
        {"no permission",
         [](const fs::path& f) {
             // The content is valid and holds x, so a later HasKey that returns false shows the
             // file really was not read.
             WriteFile(f, "shapes-game-prefs 1\ni\tx\t5\nend\t1\n");
             fs::permissions(f, fs::perms::none);
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Permissions do not stop the superuser.
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue;
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.make(_file);
        // The type of the entry itself is recorded without following links; following the link to
        // itself would only give an error.
        const auto before = fs::symlink_status(_file).type();
        Restart();

        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(LinesContaining(log, "\"" + _file.string() + "\" " + c.says), 1) << log.Lines()[0].text;
        EXPECT_EQ(LinesContaining(log, "runs on defaults"), 1);

        PlayerPrefs::SetInt("x", 1);
        // Saving is refused because it would replace something the store could not read. The value
        // set above stays usable in memory for the rest of the run.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Lines().size(), 1u) << "said once, at the start";
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 1) << "changes last in memory";
        EXPECT_TRUE(DamagedCopies().empty());
        EXPECT_EQ(fs::symlink_status(_file).type(), before);
        EXPECT_TRUE(TempFiles().empty());
        std::error_code ec;  // lets the folder be removed; fails harmlessly for the link
        fs::permissions(_file, fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

TEST_F(PlayerPrefsTest, CrashBeforeTheRenameLeavesTheOldValues) {
    PlayerPrefs::SetInt("RewardsCountValue", 2);
    PlayerPrefs::SetString("RewardsCountType", "Int");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string oldFile = ReadFile(_file);

    // What a save that died after writing its temporary file leaves behind: a complete new file, or
    // one cut short while it was being written; and a fixed-name one from an older version.
    const std::string complete =
        "shapes-game-prefs 1\ni\tRewardsCountValue\t3\ns\tRewardsCountType\tInt\nend\t2\n";
    // The first 30 characters are the 20 of the header line and 10 of the next, so the second
    // leftover ends inside the key, after "RewardsC".
    const std::string stray[] = {complete, complete.substr(0, 30)};
    for (const std::string& tempBytes : stray) {
        SCOPED_TRACE(tempBytes);
        // The suffix has the form process id, dash, number, as temporary names do, but with a
        // number that stands for another process.
        WriteFile(PrefsFile::TempPrefix(_file.string()) + "4242-1", tempBytes);
        WriteFile(_dir / "prefs.tmp", tempBytes);

        LogCapture log;
        Restart();
        // This read loads the file and clears the leftovers. It has to give 2: even the complete
        // temporary file holding 3 was never renamed, so it does not count as saved.
        EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("RewardsCountType"), "Int");
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(ReadFile(_file), oldFile);
        EXPECT_TRUE(DamagedCopies().empty());
        EXPECT_TRUE(TempFiles().empty()) << "the one copy holding the file clears crash leftovers";
    }

    PlayerPrefs::SetInt("RewardsCountValue", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 4);
}

TEST_F(PlayerPrefsTest, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
    const fs::path target = _dir / "victim";
    WriteFile(target, "keep me");
    // Links at the old fixed name and at every name this process's next saves could pick.
    fs::create_symlink(target, _dir / "prefs.tmp");
    // Names are built from this process's id and a running number, the same pattern the store
    // uses, so a save here meets these links and has to refuse or avoid them.
    for (int n = 1; n <= 200; ++n) {
        fs::create_symlink(target, PrefsFile::TempPrefix(_file.string()) + std::to_string(::getpid()) + "-" +
                                       std::to_string(n));
    }
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();  // may fail once every guessed name is taken; it must not write through a link
    PlayerPrefs::SetInt("x", 2);
    PlayerPrefs::Save();
    // Writing through a link would have replaced this text, whatever the two saves returned.
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_TRUE(fs::is_symlink(_dir / "prefs.tmp"));
}

// The death test runs its block in a child process, so values set there never reach this process's
// memory. The hook ends the child with 42 after the temporary file is written and before the
// rename. Had the hook not run, the child would have ended with 0 and the test would fail.
TEST_F(PlayerPrefsTest, ProcessDyingJustBeforeTheRenameLeavesTheOldValues) {
    PlayerPrefs::SetInt("LaunchCountValue", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string oldFile = ReadFile(_file);

    // The child process writes new values and dies where a crash would hurt most.
    EXPECT_EXIT(
        {
            Log::SetStandardError(false);
            PrefsFile::SetBeforeRenameHookForTests([] { _exit(42); });
            PlayerPrefs::SetInt("LaunchCountValue", 2);
            PlayerPrefs::SetString("Extra", "new");
            PlayerPrefs::Save();
            _exit(0);
        },
        ::testing::ExitedWithCode(42), "");

    // The new data reached the disk only as the temporary file; the file itself is the old one.
    EXPECT_EQ(ReadFile(_file), oldFile);
    // This has to be checked before the restart, because the next load clears leftover temporary
    // files.
    ASSERT_EQ(TempFiles().size(), 1u);
    EXPECT_NE(ReadFile(TempFiles()[0]).find("LaunchCountValue\t2"), std::string::npos);
    LogCapture log;
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountValue"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Extra"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, SecondCopyOnTheSameFileReadsItButNeverWritesIt) {
    PlayerPrefs::SetInt("RewardsCountValue", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadFile(_file);
    // The reset makes the store give up the file, so that the lock below can be taken as if by
    // another process. The store tries for it again at its next use.
    Restart();

    PrefsLock first;  // the copy of the game that started first
    std::string error;
    ASSERT_EQ(first.TryLock(_file.string(), error), PrefsLock::Result::Held) << error;
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 5);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(LinesContaining(log, "another copy of the game is using the preference file \"" +
                                       _file.string() + "\"; this one reads it but never writes it"),
              1);
    PlayerPrefs::SetInt("RewardsCountValue", 6);
    // Refusing to save adds no log line: the warning given at loading already covers it, as the
    // unchanged count below confirms.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 6);
    EXPECT_EQ(ReadFile(_file), before);
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_EQ(log.Lines().size(), 1u);

    // Once the first copy has ended, a new start is the only one and writes again.
    first.Unlock();
    log.Clear();
    Restart();
    PlayerPrefs::SetInt("RewardsCountValue", 7);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Lines().empty());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue"), 7);
}

// Two processes on one file, both saving as fast as they can and killed at random moments: the file
// is always whole, and only the first of them ever writes it.
TEST_F(PlayerPrefsTest, TwoGamesKilledAtRandomNeverLeaveATornFile) {
    // A fixed seed repeats the same delays in each run, though the scheduler still varies where
    // exactly the kills land.
    std::mt19937 random(21);
    // Forks a child that saves in an endless loop and never returns from here; only the parent
    // gets back the process id. A failed fork returns -1, which the callers' assertions catch.
    const auto game = [&](int id) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        Log::SetStandardError(false);
        // The child starts with a copy of the parent's memory, so it resets the store to begin
        // like a freshly started game.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(_file.string());
        for (int i = 0;; ++i) {
            PlayerPrefs::SetInt("RewardsCountValue", i);
            PlayerPrefs::SetString("Writer", std::to_string(id));
            PlayerPrefs::Save();
        }
    };
    int rounds = 0;
    for (; rounds < 12; ++rounds) {
        SCOPED_TRACE(rounds);
        const pid_t a = game(1);
        ASSERT_GT(a, 0);
        // A head start of up to 2 ms for the first game, so the second may arrive before, during
        // or after its first save. The later wait of 0.5 to 8 ms lets both run before they are
        // killed.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
        const pid_t b = game(2);
        ASSERT_GT(b, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(500, 8000)(random)));
        // SIGKILL cannot be caught, so neither game can tidy up. Waiting for each one ensures it
        // has really ended before the file is examined; otherwise a save could still be under way.
        for (const pid_t pid : {a, b}) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (!fs::exists(_file)) continue;  // the first game was killed before its first save
        PrefsEntries entries;
        std::string error;
        // The decoder reports an error for a file that is cut short, so success here means the
        // last completed rename left a whole file.
        EXPECT_TRUE(PrefsFile::Decode(ReadFile(_file), entries, error)) << error;
        EXPECT_TRUE(DamagedCopies().empty());
    }
    // The survivors' leftovers are cleared by the next game to hold the file.
    LogCapture log;
    Restart();
    // The result does not matter. The call forces the load, which takes the file and clears the
    // temporary files checked next.
    PlayerPrefs::HasKey("x");
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_EQ(LinesContaining(log, "is damaged"), 0);
    std::cout << "[ info ] " << rounds << " rounds of two games killed at random\n";
}

TEST_F(PlayerPrefsTest, SaveCreatesMissingFolders) {
    // Neither "a" nor "b" exists yet, so the save has to create both levels before it can write.
    const fs::path deep = _dir / "a" / "b" / "prefs";
    PlayerPrefs::SetFilePath(deep.string());
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(deep));
    EXPECT_EQ(PlayerPrefs::FilePath(), deep.string());
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheValuesForTheNextTry) {
    // A regular file where the folder should be makes the folder impossible to create.
    WriteFile(_dir / "blocker", "not a folder");
    const fs::path blocked = _dir / "blocker" / "prefs";
    LogCapture log;
    PlayerPrefs::SetFilePath(blocked.string());
    PlayerPrefs::SetInt("k", 7);

    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(LinesContaining(log, "could not save the preferences to \"" + blocked.string() + "\""), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);

    // Removing the blocker frees its name for the folder that the next save creates. That save
    // succeeds without the value being set again, so a failed save must leave the changes marked
    // as unsaved.
    fs::remove(_dir / "blocker");
    EXPECT_TRUE(PlayerPrefs::Save());
    // The restart is spelled out here because Restart would go back to the fixture's own file
    // instead of the blocked path.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetFilePath(blocked.string());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
}

TEST_F(PlayerPrefsTest, SaveWithoutChangesWritesNothing) {
    // This read loads the store first, so the save finds it loaded but unchanged. It still reports
    // success, and no empty file appears.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(PlayerPrefsTest, SwitchingFilesWarnsAboutUnsavedChanges) {
    PlayerPrefs::SetInt("k", 1);
    LogCapture log;
    PlayerPrefs::SetFilePath((_dir / "other").string());
    EXPECT_EQ(LinesContaining(log, "unsaved changes to \"" + _file.string() + "\" were dropped"), 1);
    // The new path starts from its own file, which does not exist, so the value set for the old
    // one must not follow.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, FileIsChosenByCallThenEnvironmentThenDataHome) {
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        std::optional<std::string> shapesPrefs;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // Each row drops or spoils the source that won before it, so the next one in line has to
    // supply the path. An empty SHAPES_PREFS and a relative XDG_DATA_HOME are passed over as if
    // unset. Only the resulting path is compared; nothing is saved there.
    const Case cases[] = {
        {"call wins", "/tmp/p/cli", "/tmp/p/env", "/tmp/p/xdg", "/tmp/p/home", "/tmp/p/cli"},
        {"environment next", std::nullopt, "/tmp/p/env", "/tmp/p/xdg", "/tmp/p/home", "/tmp/p/env"},
        {"empty variable ignored", std::nullopt, "", "/tmp/p/xdg", "/tmp/p/home",
         "/tmp/p/xdg/shapes-game/prefs"},
        {"data home", std::nullopt, std::nullopt, "/tmp/p/xdg", "/tmp/p/home",
         "/tmp/p/xdg/shapes-game/prefs"},
        {"relative data home ignored", std::nullopt, std::nullopt, "rel/xdg", "/tmp/p/home",
         "/tmp/p/home/.local/share/shapes-game/prefs"},
        {"home fallback", std::nullopt, std::nullopt, std::nullopt, "/tmp/p/home",
         "/tmp/p/home/.local/share/shapes-game/prefs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv prefs("SHAPES_PREFS", c.shapesPrefs);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        // The fixture has already chosen a path by call, and that would win in every row if it
        // were not reset.
        PlayerPrefs::ResetForTests();
        if (c.chosen) PlayerPrefs::SetFilePath(*c.chosen);
        EXPECT_EQ(PlayerPrefs::FilePath(), c.expected);
    }
}

TEST_F(PlayerPrefsTest, EnvironmentVariableRedirectsTheStore) {
    const fs::path viaEnv = _dir / "from-env";
    ScopedEnv prefs("SHAPES_PREFS", viaEnv.string());
    // Forgets the path the fixture set by call, which would otherwise outrank the variable.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetInt("k", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(viaEnv));
    EXPECT_FALSE(fs::exists(_file));
}

TEST_F(PlayerPrefsTest, ObserversHearEveryWriteAsText) {
    std::vector<std::string> heard;
    PlayerPrefs::AddWriteObserver([&](const PrefsWrite& w) {
        heard.push_back(std::string(PrefsWriteKindName(w.kind)) + " " + w.key + "=" + w.value);
    });
    // Writes are reported even when they change nothing: the same value set twice is heard twice,
    // and so is deleting an absent key. The final read and the save are not writes, so nine calls
    // give seven entries.
    PlayerPrefs::SetInt("i", -3);
    PlayerPrefs::SetInt("i", -3);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", "a b\nc");
    PlayerPrefs::DeleteKey("i");
    PlayerPrefs::DeleteKey("absent");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::GetInt("f");
    PlayerPrefs::Save();

    // Floats appear in short form, 0.1 and not the longer decimal expansion of the stored value.
    // Text is passed on raw, with its line end unescaped, and deletions carry an empty value.
    EXPECT_EQ(heard, (std::vector<std::string>{"Int i=-3", "Int i=-3", "Float f=0.1", "String s=a b\nc",
                                               "DeleteKey i=", "DeleteKey absent=", "DeleteAll ="}));
}

TEST_F(PlayerPrefsTest, ObserversMayUnsubscribeAndSubscribeWhileHearing) {
    std::vector<std::string> heard;
    int self = 0;
    // The callback captures self by reference because the id is known only once the registration
    // returns. It is first called by a later write, when self already holds that id.
    self = PlayerPrefs::AddWriteObserver([&](const PrefsWrite& w) {
        heard.push_back("once:" + w.key);
        PlayerPrefs::RemoveWriteObserver(self);
        PlayerPrefs::AddWriteObserver(
            [&](const PrefsWrite& later) { heard.push_back("later:" + later.key); });
    });
    const int steady =
        PlayerPrefs::AddWriteObserver([&](const PrefsWrite& w) { heard.push_back("steady:" + w.key); });

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::RemoveWriteObserver(steady);
    PlayerPrefs::SetInt("c", 3);

    // Writing "a" reaches the first two observers; the one added during that call is not told of
    // it. Writing "b" reaches steady and then later, since the first has removed itself. After
    // steady is removed, "c" reaches only later.
    EXPECT_EQ(heard, (std::vector<std::string>{"once:a", "steady:a", "steady:b", "later:b", "later:c"}));
}

}  // namespace
}  // namespace engine
