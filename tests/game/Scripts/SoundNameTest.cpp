// The game's sound names against the clips the asset pipeline makes: its tables of voice lines,
// effects, spoken shape and object names and toys (assets/voice, assets/sound, assets/art), and, when
// the pipeline has run, the generated Resources/ folder.

#include "game/Scripts/SoundName.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Scripts/ShapesTasks.h"
#include "tests/game/Scripts/AssetSources.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Constants that are not clips themselves: prefixes and folders that other names are built on, and
// the music, which is a full resource path rather than a name below "Sounds/".
const std::set<std::string_view> ComposedOrFullPath = {"RobotVoiceOvers", "RobotLearningObjectPrefix",
                                                       "LearningObjectPrefix", "ToySoundEffectFolder",
                                                       "BackroundMusicFullFileName"};

// The pipeline's folder of the robot's voice; every shape and object is spoken there too.
constexpr const char* PipelineRobotFolder = "RobotVoiceOver/";

class SoundNames : public ::testing::Test {
  protected:
    SoundNames() : tasks(test::ReadAssetText("data/Shapes.json")) {
        for (const auto& row : test::ReadAssetTable("voice/lines.tsv")) produced.insert(row.at("name"));
        for (const auto& row : test::ReadAssetTable("sound/effects.tsv")) produced.insert(row.at("name"));
        for (const char* table : {"voice/shapes.tsv", "art/objects.tsv"})
            for (const auto& row : test::ReadAssetTable(table))
                if (!row.at("words").empty()) {
                    produced.insert(row.at("name"));
                    produced.insert(PipelineRobotFolder + row.at("name"));
                }
    }

    bool Produced(const std::string& name) const { return produced.contains(name); }

    ShapesTasks tasks;
    std::set<std::string> produced;
};

TEST_F(SoundNames, EveryPlainSoundNameIsAClipThePipelineMakes) {
    int checked = 0;
    for (const SoundName::Entry& entry : SoundName::All()) {
        if (ComposedOrFullPath.contains(entry.Name)) continue;
        SCOPED_TRACE(std::string(entry.Name) + " = " + std::string(entry.Value));
        EXPECT_TRUE(Produced(std::string(entry.Value)));
        ++checked;
    }
    EXPECT_EQ(checked + ComposedOrFullPath.size(), SoundName::All().size())
        << "a composed name is not a constant";
}

TEST_F(SoundNames, ComposedNamesReachTheirFourAlternativeClips) {
    for (const char* prefix : {SoundName::LearningObjectPrefix, SoundName::RobotLearningObjectPrefix})
        for (int n = 1; n <= 4; ++n) {
            const std::string name = prefix + std::to_string(n);
            SCOPED_TRACE(name);
            EXPECT_TRUE(Produced(name));
        }
}

TEST_F(SoundNames, EveryShapeAndObjectIsSpokenByTheNarratorAndTheRobot) {
    EXPECT_EQ(std::string(SoundName::RobotVoiceOvers), PipelineRobotFolder);
    Names words = tasks.GetAllShapes();
    for (const std::string& object : tasks.GetAllObjects()) words.push_back(object);
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(Produced(word));
        EXPECT_TRUE(Produced(SoundName::RobotVoiceOvers + word));
    }
}

TEST_F(SoundNames, AllListsEveryConstantOnceUnderItsOwnName) {
    std::set<std::string_view> names;
    for (const SoundName::Entry& entry : SoundName::All()) {
        SCOPED_TRACE(entry.Name);
        EXPECT_TRUE(names.insert(entry.Name).second);
        EXPECT_FALSE(entry.Value.empty());
        EXPECT_FALSE(entry.Value.starts_with("Sounds/") && entry.Name != "BackroundMusicFullFileName")
            << "names below the sound folder do not repeat it";
    }
}

// Whether the generated folder holds a resource of this path, with any file ending.
bool ResourceExists(const std::filesystem::path& root, const std::string& path) {
    const std::filesystem::path full = root / path;
    std::error_code error;
    if (!std::filesystem::is_directory(full.parent_path(), error)) return false;
    for (const auto& file : std::filesystem::directory_iterator(full.parent_path(), error))
        if (file.path().stem() == full.filename() && file.is_regular_file()) return true;
    return false;
}

TEST_F(SoundNames, GeneratedResourcesHoldEverySoundTheCodeNames) {
    const char* resources = std::getenv("SHAPES_RESOURCES");
    if (!resources || !std::filesystem::is_directory(std::filesystem::path(resources) / "Sounds"))
        GTEST_SKIP() << "Resources/ has not been generated in this build";
    const std::filesystem::path root(resources);
    const std::filesystem::path sounds = root / "Sounds";

    EXPECT_TRUE(ResourceExists(root, SoundName::BackroundMusicFullFileName));
    for (const SoundName::Entry& entry : SoundName::All()) {
        if (ComposedOrFullPath.contains(entry.Name)) continue;
        SCOPED_TRACE(entry.Name);
        EXPECT_TRUE(ResourceExists(sounds, std::string(entry.Value)));
    }
    for (const auto& toy : test::ReadAssetTable("art/toys.tsv")) {
        SCOPED_TRACE(toy.at("sound"));
        EXPECT_TRUE(
            ResourceExists(sounds, std::string(SoundName::ToySoundEffectFolder) + "/" + toy.at("sound")));
    }
    for (const std::string& shape : tasks.GetAllShapes()) {
        SCOPED_TRACE(shape);
        EXPECT_TRUE(ResourceExists(sounds, shape));
        EXPECT_TRUE(ResourceExists(sounds, SoundName::RobotVoiceOvers + shape));
    }
}

}  // namespace
}  // namespace game
