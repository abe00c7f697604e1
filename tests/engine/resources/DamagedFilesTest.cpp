// Damaged data never crashes: every case is logged with the file's path and gives nothing.

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/BundleWriter.h"
#include "engine/resources/Crc32.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

using namespace engine;
using resourcestest::Bytes;
using resourcestest::LogHas;
using resourcestest::MakeMeta;
using resourcestest::MakePng;
using resourcestest::MakeWav;
using resourcestest::TempFolder;
using resourcestest::ToBytes;

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;

// The minimum keeps this from growing the data: a plain resize past the end would pad it with
// zeros.
Bytes Cut(Bytes b, std::size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

// The bytes are the same on every run, starting 7, 138, 13, so a failure can be repeated. As 131
// is odd, the pattern goes through all 256 values before it repeats.
Bytes Garbage(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 131 + 7) & 0xFF);
    return b;
}

// A WAV header that promises more than it holds, and a RIFF file that is no WAVE.
Bytes LyingWav() {
    Bytes b = MakeWav(1000);
    // The header is left as it was written for 1000 samples, so its sizes no longer agree with the
    // 60 bytes kept.
    b.resize(60);
    return b;
}

Bytes RiffNotWave() {
    Bytes b = MakeWav(10);
    // In a RIFF file the form type follows the 4-byte tag and the 4-byte size, so byte 8 is the
    // "W" of "WAVE".
    b[8] = 'X';
    return b;
}

// Picks the load call for a case. The asset type is a template argument, so it can't be stored in
// the table of cases itself.
enum class Kind { Texture, Sprite, SpriteSheet, Audio };

// The path asked for leaves out the ending that the written file has.
struct FolderCase {
    const char* what;
    const char* file;  // written under the root
    Bytes bytes;
    Kind kind;
    const char* path;  // what is asked for
};

class DamagedFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::ResetForTests();
        Resources::SetRoot(root.Str());
    }
    // Both kinds of shared state are cleared: what Resources holds and any bundle a test left
    // loaded.
    void TearDown() override {
        Resources::ResetForTests();
        AssetBundle::UnloadAllAssetBundles(false);
    }
    TempFolder root;
};

}  // namespace

TEST_F(DamagedFiles, InTheResourcesFolderGiveNothingAndNameTheFile) {
    const Bytes png = MakePng(8, 8, kRed);
    // The cuts end at different depths of a PNG. 12 bytes keep the 8-byte signature and the length
    // of the first chunk; 40 bytes pass the header chunk, which ends at byte 33, and stop early in
    // the next one. Each case has its own file name, because the files stay in the root for the
    // whole loop.
    const FolderCase cases[] = {
        {"truncated PNG", "Art/cut.png", Cut(png, png.size() / 2), Kind::Texture, "Art/cut"},
        {"PNG cut inside its header", "Art/head.png", Cut(png, 12), Kind::Texture, "Art/head"},
        {"empty PNG", "Art/empty.png", {}, Kind::Texture, "Art/empty"},
        {"garbage PNG", "Art/noise.png", Garbage(300), Kind::Texture, "Art/noise"},
        {"text named .jpg", "Art/text.jpg", ToBytes("hello"), Kind::Texture, "Art/text"},
        {"truncated PNG as a sprite", "Art/cut2.png", Cut(png, 40), Kind::Sprite, "Art/cut2"},
        {"truncated PNG as a sheet", "Art/cut3.png", Cut(png, 40), Kind::SpriteSheet, "Art/cut3"},
        {"garbage WAV", "Sounds/noise.wav", Garbage(200), Kind::Audio, "Sounds/noise"},
        {"empty WAV", "Sounds/empty.wav", {}, Kind::Audio, "Sounds/empty"},
        {"WAV cut in its data", "Sounds/cut.wav", LyingWav(), Kind::Audio, "Sounds/cut"},
        {"RIFF that is no WAVE", "Sounds/riff.wav", RiffNotWave(), Kind::Audio, "Sounds/riff"},
        {"garbage OGG", "Sounds/noise2.ogg", Garbage(500), Kind::Audio, "Sounds/noise2"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto written = root.Write(c.file, c.bytes);
        engine::LogCapture log;
        switch (c.kind) {
            case Kind::Texture:
                EXPECT_FALSE(Resources::Load<Texture2D>(c.path));
                break;
            case Kind::Sprite:
                EXPECT_FALSE(Resources::Load<Sprite>(c.path));
                break;
            case Kind::SpriteSheet:
                // A load of many reports failure with an empty list, where a single load gives a
                // null pointer.
                EXPECT_TRUE(Resources::LoadAll<Sprite>(c.path).empty());
                break;
            case Kind::Audio:
                EXPECT_FALSE(Resources::Load<AudioClip>(c.path));
                break;
        }
        // The full path with its ending must be logged, although the caller gave a name without
        // either root or ending.
        EXPECT_TRUE(LogHas(log, {written.string()})) << "the log names " << written.string();
        // The count is taken after every case and nothing is reset in between, so one failed load
        // that left an entry would also fail the cases after it.
        EXPECT_EQ(Resources::CachedCount(), 0u) << "nothing damaged is cached";
    }
}

TEST_F(DamagedFiles, TextThatIsNotUtf8StillLoadsItsBytes) {
    // 0xE9 opens a three-byte sequence in UTF-8, but a line break follows it; 0xFF and 0xFE can't
    // occur in UTF-8 at all.
    const Bytes latin1{'c', 'a', 'f', 0xE9, '\n', 0xFF, 0xFE};
    root.Write("Data/old.txt", latin1);
    root.Write("Data/empty.json", Bytes{});
    auto text = Resources::Load<TextAsset>("Data/old");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Bytes(), latin1);
    // The capture opens after the load, so the warning it finds comes from Text and not from
    // loading.
    engine::LogCapture log;
    // Each of the three bad bytes becomes one U+FFFD, written EF BF BD, and the line break after
    // the first is kept. Bytes still gives the data as it was in the file.
    EXPECT_EQ(text->Text(), "caf\xEF\xBF\xBD\n\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(LogHas(log, {"old", "not valid UTF-8"}));
    auto empty = Resources::Load<TextAsset>("Data/empty");
    ASSERT_TRUE(empty) << "an empty text is a text";
    EXPECT_TRUE(empty->Bytes().empty());
}

TEST_F(DamagedFiles, ADamagedImportDescriptionSpoilsOnlyTheSprites) {
    std::string cutMeta = MakeMeta({{"a", 0, 0, 2, 2}});
    // The text ends just before the sprite's height, so the rectangle lacks a field.
    cutMeta.resize(cutMeta.find("height"));
    struct Case {
        const char* what;
        std::string meta;
        const char* fault;
    };
    // MakeMeta is called twice for the fractional x, once for the text to change and once to find
    // the position; both give the same text, so the position fits. The binary case passes its
    // length of 6, since a plain literal would end at the first zero byte. In the last case "out"
    // spans x = 2 to 6 in a picture 4 wide, while "in" fits exactly.
    const Case cases[] = {
        {"cut inside a sprite", cutMeta, "incomplete"},
        {"a rectangle that is not whole pixels",
         MakeMeta({{"a", 0, 0, 2, 2}}).replace(MakeMeta({{"a", 0, 0, 2, 2}}).find("x: 0"), 4, "x: 0.5"),
         "whole number"},
        {"binary data", std::string("\x89PNG\0\0", 6), "binary"},
        {"a sprite outside the picture", MakeMeta({{"in", 0, 0, 4, 4}, {"out", 2, 0, 4, 4}}),
         "outside the picture"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own name, because the picture does load at the end and a cached
        // texture would otherwise serve the next case.
        const std::string path = "Art/atlas" + std::to_string(n++);
        const auto picture = root.Write(path + ".png", MakePng(4, 4, kRed));
        root.Write(path + ".png.meta", c.meta);
        engine::LogCapture log;
        // One bad sprite discards the whole description: in the last case even the sprite that
        // fits is not given.
        EXPECT_TRUE(Resources::LoadAll<Sprite>(path).empty());
        EXPECT_FALSE(Resources::Load<Sprite>(path));
        EXPECT_TRUE(LogHas(log, {picture.string(), c.fault}));
        // The texture is asked for after the sprites have failed, so that failure must not keep
        // the picture from loading.
        auto texture = Resources::Load<Texture2D>(path);
        ASSERT_TRUE(texture) << "the picture itself is fine";
        EXPECT_EQ(texture->Width(), 4);
    }
}

TEST_F(DamagedFiles, InBundlesGiveNothingAndNameTheBundle) {
    BundleWriter writer;
    writer.Add("assets/resources/art/good.png", MakePng(2, 2, kRed));
    writer.Add("assets/resources/art/cut.png", Cut(MakePng(8, 8, kRed), 50));
    writer.Add("assets/resources/sounds/noise.wav", Garbage(100));
    // The picture is sound, but its description has a number where the sprites should be listed.
    writer.Add("assets/resources/art/sheet.png", MakePng(2, 2, kRed), ToBytes("sprites: 3"));
    writer.Add("assets/resources/data.txt", ToBytes("fine"));
    Bytes bytes = writer.Build();
    // Spoil the last byte of "fine": its checksum no longer matches.
    bytes.back() ^= 0x40;
    const auto file = root.Write("content.bundle", bytes);

    auto bundle = AssetBundle::LoadFromFile(file.string());
    ASSERT_TRUE(bundle);
    // The load is wrapped in a function because the asset type and the test for an empty answer
    // differ from case to case.
    struct Case {
        const char* what;
        std::function<bool()> gaveNothing;
        const char* entry;
    };
    const Case cases[] = {
        {"truncated PNG", [&] { return !bundle->LoadAsset<Texture2D>("cut"); }, "art/cut.png"},
        {"truncated PNG sprites", [&] { return bundle->LoadAssetWithSubAssets<Sprite>("cut").empty(); },
         "art/cut.png"},
        {"garbage WAV", [&] { return !bundle->LoadAsset<AudioClip>("noise"); }, "sounds/noise.wav"},
        {"damaged description", [&] { return bundle->LoadAssetWithSubAssets<Sprite>("sheet").empty(); },
         "art/sheet.png"},
        {"wrong checksum", [&] { return !bundle->LoadAsset<TextAsset>("data"); }, "data.txt"},
    };
    // "cut" is asked for twice, as a texture and then as sprites, each time with a new capture, so
    // a repeated failure has to be logged again and not just remembered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_TRUE(c.gaveNothing());
        EXPECT_TRUE(LogHas(log, {file.string(), c.entry}));
    }
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("good")) << "intact entries still load";
    // The same entry gave no sprites in the loop above.
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("sheet")) << "a damaged description leaves the picture";
}

TEST_F(DamagedFiles, BundlesDamagedInTheirTableDoNotLoad) {
    BundleWriter writer;
    writer.Add("assets/a.txt", ToBytes("a"));
    const Bytes good = writer.Build();
    Bytes badOffset = good;
    // Entry 0's data offset sits after the header (24), the bundle name (2), the entry name (2 + 12).
    for (int i = 0; i < 8; ++i) badOffset[40 + i] = 0xEE;
    // The checksum covers the table alone: the whole size less the 24-byte header and the single
    // data byte "a" at the end. It is computed again so that the reader gets past it and meets the
    // bad offset.
    const std::uint32_t crc = engine::Crc32::Of(badOffset.data() + 24, badOffset.size() - 24 - 1);
    for (int i = 0; i < 4; ++i) badOffset[20 + i] = static_cast<unsigned char>((crc >> (8 * i)) & 0xFF);
    Bytes wrongTableCrc = good;
    // Here the table is sound and the stored checksum at byte 20 is what differs.
    wrongTableCrc[20] ^= 1;

    struct Case {
        const char* what;
        Bytes bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"bad offset", badOffset, "outside the file"},
        {"wrong table checksum", wrongTableCrc, "checksum mismatch"},
        {"truncated in the table", Cut(good, 30), "truncated in its table"},
        {"empty file", {}, "truncated in its header"},
        {"garbage", Garbage(64), "not an asset bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One file name serves all cases; a load that fails must not leave the file marked as
        // loaded, or the next case would log another fault.
        const auto file = root.Write("broken.bundle", c.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(AssetBundle::LoadFromFile(file.string()));
        // The asynchronous load has to fail in the same way as the direct one, with a line of its
        // own in the log.
        EXPECT_FALSE(AssetBundle::LoadFromFileAsync(file.string()).assetBundle());
        EXPECT_EQ(static_cast<int>(log.Lines().size()), 2) << "one line for each load";
        EXPECT_TRUE(LogHas(log, {file.string(), c.fault}));
    }
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile((root.Path() / "missing.bundle").string()));
    EXPECT_TRUE(LogHas(log, {"missing.bundle"}));
}
