// Every picture, sprite and sound that the code can ask for exists in the generated Resources/ folder.
// The names are derived from the catalogue and the asset tables (the same sources the pipeline reads),
// plus the composed names the code builds from counters (praise numbers, cabin looks, countdown digits).

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetSources.h"

namespace assets_tests {
namespace {

using nlohmann::json;

// The fixture builds the lists of expected names from source tables, and each test compares one
// list with what lies on disk. The tests only read, so they may run in any order. A name added to
// a table is expected in Resources/ at once, without a change here.
class GeneratedResources : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef SHAPES_ASSETS_GENERATED
        // The macro returns from SetUp and marks the test as skipped, so no test body runs against
        // a folder that was never built.
        GTEST_SKIP() << "Resources/ is generated only when the build is configured with SHAPES_ASSETS=ON";
#endif
        root = ResourcesDir();
        // A fatal failure in SetUp also keeps the test body from running, so the bodies can rely
        // on root being an existing folder.
        ASSERT_FALSE(root.empty()) << "SHAPES_RESOURCES is not set";
        ASSERT_TRUE(fs::is_directory(root)) << root;
        catalogue = json::parse(ReadFile(AssetsDir() / "data" / "Shapes.json"));
        values = json::parse(ReadFile(AssetsDir() / "data" / "ActivityValues.json"));
        // The catalogue maps a shape to a list of object names. Both levels are flattened into two
        // plain lists, because sounds and pictures are named by shape or by object and not by the
        // pair.
        for (const auto& [shape, objects] : catalogue["shapes"].items()) {
            shapes.push_back(shape);
            for (const auto& o : objects) objectsInOrder.push_back(o.get<std::string>());
        }
    }

    // Sound name -> whether it is a voice clip (which must have a length).
    std::map<std::string, bool> ExpectedSounds() const {
        // Later tables win when a name comes twice: an effect with the name of a voice line would
        // be stored as false and get the shorter minimum length.
        std::map<std::string, bool> sounds;
        for (const auto& r : ReadTable(AssetsDir() / "voice" / "lines.tsv")) sounds[r.at("name")] = true;
        // One chained assignment adds two clips for a name, the plain one and the one under
        // RobotVoiceOver/, both as voices.
        for (const auto& name : shapes) sounds[name] = sounds["RobotVoiceOver/" + name] = true;
        for (const auto& name : objectsInOrder) sounds[name] = sounds["RobotVoiceOver/" + name] = true;
        for (const auto& r : ReadTable(AssetsDir() / "sound" / "effects.tsv")) sounds[r.at("name")] = false;
        for (const auto& r : ReadTable(AssetsDir() / "art" / "toys.tsv")) {
            sounds["SoundEffects/Toys/" + r.at("sound")] = false;
        }
        return sounds;
    }

    std::vector<std::string> ExpectedTextures() const {
        std::vector<std::string> out;
        // Both size folders must hold the same set. A shape needs five pictures in each: itself,
        // its silhouette, the thin one, the thin silhouette and the shadow. An object needs one.
        for (const std::string size : {"66", "100"}) {
            const std::string dir = "Art/Shapes/" + size + "_percents/";
            for (const auto& s : shapes) {
                for (const std::string& variant : {s, s + "_thin"}) {
                    out.push_back(dir + variant);
                    out.push_back(dir + variant + "_silhouette");
                }
                out.push_back(dir + "Shadow/" + s);
            }
            for (const auto& o : objectsInOrder) out.push_back(dir + o);
        }
        for (const auto& s : shapes) out.push_back("Art/FindGame/" + s);
        // The letters add 52 names, 26 in each case. The files in the Uppercase folder are named
        // with the lowercase letter too, so "Uppercase/a" is expected and not "Uppercase/A".
        for (char c = 'a'; c <= 'z'; ++c) {
            out.push_back(std::string("Art/Letters/Lowercase/") + c);
            out.push_back(std::string("Art/Letters/Uppercase/") + c);
        }
        for (const auto& r : ReadTable(AssetsDir() / "art" / "pictures.tsv")) {
            // A resource with a '#' is a sprite inside an atlas and has no picture file of its
            // own; ExpectedSprites collects those rows.
            if (r.at("resource").find('#') == std::string::npos) out.push_back(r.at("resource"));
        }
        return out;
    }

    // The key is the atlas path without an extension and the value is the set of sprite names in
    // it. A set lets the table and the loops below name the same sprite twice without harm.
    std::map<std::string, std::set<std::string>> ExpectedSprites() const {
        std::map<std::string, std::set<std::string>> out;
        for (const auto& r : ReadTable(AssetsDir() / "art" / "pictures.tsv")) {
            const auto& res = r.at("resource");
            if (const auto hash = res.find('#'); hash != std::string::npos) {
                // The text is split at the first '#': "Art/A#b" puts sprite "b" into atlas
                // "Art/A".
                out[res.substr(0, hash)].insert(res.substr(hash + 1));
            }
        }
        std::set<std::string> black;
        for (const auto& o : catalogue["blackList"]) black.insert(o.get<std::string>());
        for (const auto& o : objectsInOrder) {
            // An object on the blackList gets no "_small" sprite here, though its full pictures
            // and sounds are still expected by the other lists.
            if (!black.count(o)) out["Art/FindGame/HidingPlaces"].insert(o + "_small");
        }
        for (const auto& t : values["find"]["ToyNames"])
            out["Art/FindGame/HidingPlaces"].insert(t.get<std::string>());
        for (const auto& s : shapes) {
            out["Art/SortGame/FerrisWheel"].insert(s);
            out["Art/IdentifyGame/ShapeButtons"].insert(s);
            out["Art/StartMenu/StartMenu"].insert(s);
        }
        const int looks = values["sort"]["MaxCabinType"].get<int>();
        // The looks are numbered from 1 and the last one is included: a MaxCabinType of 3 asks for
        // line_1 to line_3 and cabin_1 to cabin_3.
        for (int i = 1; i <= looks; ++i) {
            out["Art/SortGame/FerrisWheel"].insert("line_" + std::to_string(i));
            out["Art/SortGame/FerrisWheel"].insert("cabin_" + std::to_string(i));
        }
        for (const std::string state : {"on", "off"}) {
            for (const std::string look : {"normal", "pressed"}) {
                // The two loops give four names, from sound_on_normal to sound_off_pressed.
                out["Art/StartMenu/StartMenu"].insert("sound_" + state + "_" + look);
            }
        }
        for (const std::string name : {"1", "2", "3", "singular_suffix", "plural_suffix"}) {
            out["Art/Common/ChildLock"].insert(name);
        }
        for (const std::string name : {"unmarkedStar", "unmarkedStar_last"})
            out["Art/Common/Progress"].insert(name);
        for (const std::string name : {"card_back", "card_face"}) out["Art/MemoryGame/Cards"].insert(name);
        for (const auto& r : ReadTable(AssetsDir() / "art" / "toys.tsv"))
            out["Art/Rewards/Toys"].insert(r.at("sprite"));
        return out;
    }

    fs::path root;
    json catalogue, values;
    std::vector<std::string> shapes;
    std::vector<std::string> objectsInOrder;
};

bool IsPng(const fs::path& path) {
    // A PNG file begins with a fixed signature of eight bytes. An empty or shorter file compares
    // as unequal, so it fails without a separate length check.
    return ReadFile(path).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST_F(GeneratedResources, DataFilesAreTheHandWrittenOnes) {
    for (const std::string name : {"Shapes", "AppsData", "ScalingRules"}) {
        SCOPED_TRACE(name);
        const fs::path file = root / (name + ".json");
        ASSERT_TRUE(fs::exists(file));
        // The texts are compared byte for byte, so even a change of spacing or line ends counts as
        // a difference.
        EXPECT_EQ(ReadFile(file), ReadFile(AssetsDir() / "data" / (name + ".json")));
        // With exceptions switched off, a broken file gives a discarded value, and the test
        // reports a failure under the file's name instead of ending in a throw.
        EXPECT_FALSE(json::parse(ReadFile(file), nullptr, false).is_discarded());
    }
}

TEST_F(GeneratedResources, EveryPictureExistsAsPng) {
    const auto textures = ExpectedTextures();
    for (const auto& name : textures) {
        SCOPED_TRACE(name);
        const fs::path file = root / (name + ".png");
        // A missing file ends the whole test at the first such name; a file of the wrong format is
        // only recorded and the loop goes on.
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(IsPng(file));
    }
}

TEST_F(GeneratedResources, EveryPictureInTheArtFolderIsOneTheCodeAsksFor) {
    const auto textures = ExpectedTextures();
    std::set<std::string> expected(textures.begin(), textures.end());
    // An atlas is a PNG in the same folder tree, so its sheet must be added or it would be
    // reported as a stray picture.
    for (const auto& [atlas, names] : ExpectedSprites()) expected.insert(atlas);
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Art")) {
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SCOPED_TRACE(rel);
        // The last four characters are the ".png" that the extension check above has already
        // confirmed.
        EXPECT_TRUE(expected.count(rel.substr(0, rel.size() - 4)));
        ++pictures;
    }
    // Every picture found has been looked up in the set, so an equal count also means that no
    // expected picture is absent.
    EXPECT_EQ(pictures, static_cast<int>(expected.size()));
}

TEST_F(GeneratedResources, EverySpriteIsDescribedInBothSheetDescriptions) {
    for (const auto& [atlas, names] : ExpectedSprites()) {
        SCOPED_TRACE(atlas);
        ASSERT_TRUE(IsPng(root / (atlas + ".png")));
        const json sheet = json::parse(ReadFile(root / (atlas + ".sheet.json")), nullptr, false);
        ASSERT_FALSE(sheet.is_discarded());
        // Names are gathered first and looked up afterwards. Sprites in the sheet that nobody
        // expects are allowed; only a missing one fails.
        std::set<std::string> described;
        for (const auto& s : sheet["sprites"]) {
            described.insert(s["name"].get<std::string>());
            const auto& r = s["rect"];
            // The third and fourth numbers of the rect must be above zero for every sprite in the
            // sheet, including those that are not in the expected list.
            EXPECT_GT(r[2].get<int>(), 0);
            EXPECT_GT(r[3].get<int>(), 0);
        }
        const std::string meta = ReadFile(root / (atlas + ".png.meta"));
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(described.count(name));
            // The line break at the end of the search text makes the name match whole: without it
            // "line_1" would also be found in "line_10".
            EXPECT_NE(meta.find("    - name: " + name + "\n"), std::string::npos);
        }
    }
}

TEST_F(GeneratedResources, EverySoundExistsInTheOneClipFormatAndVoicesHaveLength) {
    auto sounds = ExpectedSounds();
    // Composed names: praise numbers up to the sort wheel's cabins, corrections, the four object phrases.
    const int praises = std::max(10, values["sort"]["CountCar"].get<int>() - 1);
    // These loops look only at the list of names; the loop over sounds below then checks the
    // files. A CountCar of 8 gives 7, so 10 praises are still required, while 14 would require 13.
    // Using count rather than the index operator matters, since the latter would add the missing
    // name to the map.
    for (int i = 1; i <= praises; ++i) ASSERT_TRUE(sounds.count("correct" + std::to_string(i))) << i;
    for (int i = 1; i <= 7; ++i) ASSERT_TRUE(sounds.count("incorrect" + std::to_string(i))) << i;
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(sounds.count("learning_object_" + std::to_string(i)));
        ASSERT_TRUE(sounds.count("RobotVoiceOver/learning_object_" + std::to_string(i)));
    }
    for (const auto& [name, voice] : sounds) {
        SCOPED_TRACE(name);
        const fs::path file = root / "Sounds" / (name + ".wav");
        ASSERT_TRUE(fs::exists(file));
        const auto wav = ReadWav(file);
        // The reader returns an empty optional for a file it cannot take as WAVE, so this has to
        // stand before the first use of wav.
        ASSERT_TRUE(wav.has_value()) << "not a WAVE file";
        // Format 1 is plain PCM. With the next three checks it pins every clip to mono, 16 bits
        // and 44100 Hz.
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->rate, 44100u);
        EXPECT_EQ(wav->bits, 16);
        // Voices must last longer than 0.2 s, which catches a clip that came out almost empty,
        // while an effect may be a click of just over 0.03 s.
        EXPECT_GT(wav->Seconds(), voice ? 0.2 : 0.03);
        EXPECT_LT(wav->Seconds(), 10.0);
    }
}

TEST_F(GeneratedResources, BackgroundMusicIsALoopOfAMinuteOrMore) {
    const fs::path ogg = root / "Sounds" / "BackgroundMusic.ogg";
    ASSERT_TRUE(fs::exists(ogg));
    const auto seconds = OggVorbisSeconds(ogg);
    ASSERT_TRUE(seconds.has_value());
    // A length of exactly 60 seconds passes.
    EXPECT_GE(*seconds, 60.0);
}

TEST_F(GeneratedResources, NothingElseLiesInTheSoundsFolder) {
    auto sounds = ExpectedSounds();
    for (const auto& entry : fs::recursive_directory_iterator(root / "Sounds")) {
        if (!entry.is_regular_file()) continue;
        // The path is taken relative to Sounds and written with forward slashes, so that it has
        // the form of the keys in the map, such as "RobotVoiceOver/" plus a name.
        std::string rel = fs::relative(entry.path(), root / "Sounds").generic_string();
        const std::string stem = rel.substr(0, rel.rfind('.'));
        SCOPED_TRACE(rel);
        // The music is not in the expected list, whose names are all looked up as .wav files, so
        // it is let through by its own name.
        EXPECT_TRUE(sounds.count(stem) || stem == "BackgroundMusic");
    }
}

}  // namespace
}  // namespace assets_tests
