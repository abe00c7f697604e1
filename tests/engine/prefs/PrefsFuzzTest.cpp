// Seeded damage to preference files: whatever a file holds, reading it never crashes, keeps only what
// the file really says, and leaves a whole file behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"
#include "tests/support/Mutator.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_fuzz::Mutator;

// What the game keeps, as it writes it.
PrefsEntries GameEntries() {
    // Strings, ints and a float are all present, and the last entry has a tab, a newline, a
    // backslash and non-ASCII bytes, so damage can also fall inside an escape.
    return {
        {"FirstLaunchType", std::string("DateTime")},
        {"FirstLaunchValue", std::string("12/24/2026 18:03:11")},
        {"LaunchCountType", std::string("Int")},
        {"LaunchCountValue", 41},
        {"NeedShowToyHintType", std::string("Boolean")},
        {"NeedShowToyHintValue", 0},
        {"PlayBackgroundSoundType", std::string("Boolean")},
        {"PlayBackgroundSoundValue", 0},
        {"RewardsCountType", std::string("Int")},
        {"RewardsCountValue", 17},
        {"Volume", 0.35f},
        {"Odd\tkey", std::string("line\nbreak \\ and \xC3\xA9")},
    };
}

// Holds whatever Recover salvaged to the strict reader's standard. A failing ASSERT leaves only
// this helper, so callers look at HasFailure to stop.
void ExpectRoundTrip(const PrefsEntries& entries) {
    PrefsEntries again;
    std::string error;
    ASSERT_TRUE(PrefsFile::Decode(PrefsFile::Encode(entries), again, error)) << error;
    EXPECT_EQ(again, entries);
}

TEST(PrefsFileFuzz, DamagedTextsNeverBreakTheReaderAndWhatIsRecoveredWritesBackWhole) {
    const std::string good = PrefsFile::Encode(GameEntries());
    // A fixed seed, so that a failing input comes up again on the next run.
    Mutator mutator(20261225);
    constexpr int Inputs = 4000;
    int strict = 0;
    for (int i = 0; i < Inputs; ++i) {
        const std::string text = mutator.Mutate(good);
        SCOPED_TRACE(PrefsFile::Escape(text));
        PrefsEntries decoded;
        std::string error;
        const bool whole = PrefsFile::Decode(text, decoded, error);
        // Both readers get the same text: Decode takes all or nothing, Recover takes the lines it
        // can read. They must agree on whether there was a problem.
        const PrefsFile::Recovery recovered = PrefsFile::Recover(text);
        if (whole) {
            ++strict;
            EXPECT_EQ(recovered.problems, 0);
            // Compared with what Decode read, not with the game's entries: a changed digit inside
            // a value leaves a whole file that says something else.
            EXPECT_EQ(recovered.entries, decoded);
        } else {
            EXPECT_TRUE(decoded.empty());
            EXPECT_GT(recovered.problems, 0);
            EXPECT_FALSE(recovered.firstProblem.empty());
        }
        // Damage may repeat or split lines, so more than the original 12 entries can appear; 24 is
        // the bound.
        EXPECT_LE(recovered.entries.size(), GameEntries().size() * 2);
        ExpectRoundTrip(recovered.entries);
        // HasFailure stays true once set, so stopping here keeps the trace to the first bad input.
        if (HasFailure()) break;
    }
    std::cout << "[ info ] " << Inputs << " damaged preference texts, " << strict << " still whole\n";
}

TEST(PrefsFileFuzz, AFileCutAtAnyByteKeepsExactlyTheEntriesWhoseLinesAreWhole) {
    const PrefsEntries all = GameEntries();
    const std::string good = PrefsFile::Encode(all);
    // The last cut equals the size and leaves the text whole, hence size + 1 cut points.
    for (std::size_t cut = 0; cut <= good.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string text = good.substr(0, cut);
        // The entries on lines that end (with their line end) before the cut.
        PrefsEntries expected;
        // Starts behind the header. The walk relies on the map's order being the order of the
        // written lines, and on escaped newlines keeping an entry to one line.
        std::size_t lineStart = good.find('\n') + 1;
        for (const auto& [key, value] : all) {
            const std::size_t lineEnd = good.find('\n', lineStart);
            // A text cut at n holds bytes 0 to n - 1. With a line end at byte 40, a cut at 40
            // loses it and the entry with it, a cut at 41 keeps both.
            if (lineEnd < cut) expected.emplace(key, value);
            lineStart = lineEnd + 1;
        }
        const PrefsFile::Recovery recovered = PrefsFile::Recover(text);
        EXPECT_EQ(recovered.entries, expected);
        if (HasFailure()) break;
    }
    std::cout << "[ info ] " << good.size() + 1 << " cut points\n";
}

TEST(PrefsFileFuzz, OneDamagedLineLosesOnlyItsOwnEntry) {
    const PrefsEntries all = GameEntries();
    const std::string good = PrefsFile::Encode(all);
    std::vector<std::string> lines;
    std::istringstream in(good);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Mutator mutator(21);
    int inputs = 0;
    // Line 0 is the header and the last one the trailer: each entry line in turn is damaged.
    for (std::size_t damaged = 1; damaged + 1 < lines.size(); ++damaged) {
        const std::string lostKey = std::next(all.begin(), static_cast<long>(damaged - 1))->first;
        for (int variant = 0; variant < 60; ++variant, ++inputs) {
            std::string bad = mutator.Mutate(lines[damaged]);
            // Without a tab the line can never read as some other entry.
            std::erase_if(bad, [](char c) { return c == '\t' || c == '\n'; });
            std::string text;
            // The line end is put back after the damage, so the neighbouring lines keep their
            // places even if the bad line is now empty.
            for (std::size_t i = 0; i < lines.size(); ++i) text += (i == damaged ? bad : lines[i]) + "\n";
            SCOPED_TRACE(PrefsFile::Escape(text));
            PrefsEntries expected = all;
            // Even a mutation that changes nothing loses its tabs above, so the key is missing in
            // all 60 variants. The trailer then counts one entry too many, and Recover must still
            // keep the other 11.
            expected.erase(lostKey);
            EXPECT_EQ(PrefsFile::Recover(text).entries, expected);
            if (HasFailure()) return;
        }
    }
    std::cout << "[ info ] " << inputs << " files with one damaged line\n";
}

// The same damage through the store and the disk: one report at most, the damaged bytes kept aside,
// a whole file left in place, and a store that goes on working.
TEST(PlayerPrefsFuzz, DamagedFilesOnDiskLeaveAWholeFileAndAWorkingStore) {
    const testsupport::TempFolder temp("prefs-fuzz");
    const fs::path dir = temp.Path();
    const fs::path file = dir / "prefs";
    const std::string good = PrefsFile::Encode(GameEntries());
    Mutator mutator(1225);
    constexpr int Inputs = 400;
    for (int i = 0; i < Inputs; ++i) {
        const std::string bytes = mutator.Mutate(good);
        SCOPED_TRACE(PrefsFile::Escape(bytes));
        // Emptied every round, or copies set aside by an earlier round would be counted below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the store looks at it.
        std::ofstream(file, std::ios::binary) << bytes;

        LogCapture log;
        // The store is static: without the reset, the values of the previous round could answer
        // instead of the new file.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(file.string());
        // The answer is ignored, as the damage may have hit this very key. The lookup is here so
        // that the store has read the file before the checks.
        PlayerPrefs::HasKey("LaunchCountValue");
        PrefsEntries entries;
        std::string error;
        // Decoding the original bytes tells which outcome to expect: no report for a whole text,
        // exactly one for a damaged one.
        const bool whole = PrefsFile::Decode(bytes, entries, error);
        EXPECT_EQ(log.Lines().size(), whole ? 0u : 1u);
        // Whatever stands under the original name after loading must pass the strict reader.
        if (fs::exists(file)) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream now;
            now << in.rdbuf();
            EXPECT_TRUE(PrefsFile::Decode(now.str(), entries, error)) << error;
        }
        // The copy set aside has to match the damaged input byte for byte, and a whole file must
        // leave none.
        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.path().filename().string().starts_with("prefs.damaged-")) continue;
            ++aside;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), bytes);
        }
        EXPECT_EQ(aside, whole ? 0 : 1);

        PlayerPrefs::SetInt("RewardsCountValue", i);
        EXPECT_TRUE(PlayerPrefs::Save());
        // Forgetting the loaded values forces the next read to come from disk. The default of -1
        // can not be mistaken for a round's number, which starts at 0.
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetFilePath(file.string());
        EXPECT_EQ(PlayerPrefs::GetInt("RewardsCountValue", -1), i);
        if (HasFailure()) break;
    }
    // Leaves later tests without a store that points into the temporary folder, which is about to
    // go.
    PlayerPrefs::ResetForTests();
    std::cout << "[ info ] " << Inputs << " damaged preference files on disk\n";
}

}  // namespace
}  // namespace engine
