/*
 * Decodes the small reference picture from PNG, BMP, TGA and JPEG and compares the result with the
 * expected colours, then feeds the loaders damaged, oversized and missing input. Refused input has
 * to give a null texture and a logged error that names its source, while a texture that already
 * holds pixels keeps them. The later tests follow one texture through loading, releasing, dropping
 * and decoding again, using the version number to tell a real change from a mere decode.
 * LogCapture objects are created before the call whose messages they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestImages.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

using engine::Color32;
using engine::LogCapture;
using engine::Texture2D;

namespace {

// One row of the format table. The name does triple duty: texture name, file name on disk, and,
// after its dot, the suffix of the test's name.
struct FormatCase {
    const char* name;
    std::vector<unsigned char> (*encode)();
    int scale;      // pixels per reference pixel
    int tolerance;  // JPEG is lossy
};

class TextureFormat : public ::testing::TestWithParam<FormatCase> {};

// Largest difference of a single channel, not a sum. For example {250, 10, 0, 255} against {255,
// 0, 0, 255} gives 10, so a tolerance of 24 bounds each channel separately.
int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace

TEST_P(TextureFormat, DecodesSizeAndPixelsFromBytes) {
    const FormatCase& c = GetParam();
    const auto bytes = c.encode();
    ASSERT_FALSE(bytes.empty());
    auto t = Texture2D::LoadFromMemory(bytes, c.name);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Name(), c.name);
    ASSERT_EQ(t->Width(), 4 * c.scale);
    ASSERT_EQ(t->Height(), 2 * c.scale);
    // Row 0 is the bottom row here, so a decoder that leaves rows in top-down order fails: the
    // coloured row and the black row would change places.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
            // Reads the middle of each block, away from edges where JPEG blends neighbours. At
            // scale 16, m is 8 and reference pixel (2, 1) is read at (40, 24); at scale 1, m is 0.
            const int m = c.scale / 2;
            EXPECT_LE(Distance(t->GetPixel(x * c.scale + m, y * c.scale + m), rendertest::Expected(x, y)),
                      c.tolerance);
        }
    }
}

TEST_P(TextureFormat, DecodesFromAFile) {
    const FormatCase& c = GetParam();
    const testsupport::TempFolder folder("texture");
    const auto path = folder.Write(c.name, c.encode());
    auto t = Texture2D::LoadFromFile(path.string());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 4 * c.scale);
    const int m = c.scale / 2;
    // Reference pixel (2, 0) is blue and the one above it is black, so this single sample also
    // notices a picture loaded upside down.
    EXPECT_LE(Distance(t->GetPixel(2 * c.scale + m, m), rendertest::Expected(2, 0)), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureFormat,
                         ::testing::Values(FormatCase{"picture.png", rendertest::EncodePNG, 1, 0},
                                           FormatCase{"picture.bmp", rendertest::EncodeBMP, 1, 0},
                                           FormatCase{"picture.tga", rendertest::EncodeTGA, 1, 0},
                                           FormatCase{"picture.jpg", rendertest::EncodeJPG,
                                                      rendertest::JpegScale, 24}),
                         [](const auto& info) {
                             // GoogleTest accepts no dot in a parameter name, so "picture.png"
                             // becomes "png". Extensions must stay unique within the table,
                             // because duplicate names are rejected too.
                             std::string n = info.param.name;
                             return n.substr(n.find('.') + 1);
                         });

// The inputs fail at different depths: no bytes, half a file, the 8-byte PNG signature alone, a
// constant byte that fits no signature, and 4 of the 18 bytes of a TGA header.
TEST(Texture2D, DamagedBytesGiveNothingAndALogLineNamingThem) {
    const auto png = rendertest::EncodePNG();
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty.png", {}},
        {"truncated.png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2))},
        {"header-only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
        {"noise.png", std::vector<unsigned char>(300, 0x5A)},
        {"short.tga", {0, 0, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Texture2D::LoadFromMemory(c.bytes, c.name), nullptr);
        // Exactly one line per failure. ASSERT rather than EXPECT, because the next checks index
        // the first line and would read past the end of an empty list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.name), std::string::npos) << log.Lines()[0].text;
    }
}

namespace {

// Writes the lowest `bytes` bytes of v, most significant first: 8193 (0x2001) in 4 bytes becomes
// 00 00 20 01. The range must already lie inside the buffer, as nothing here grows it.
void PutBigEndian(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * (bytes - 1 - i)));
}
// Same contract with the least significant byte first: 8193 in 2 bytes becomes 01 20.
void PutLittleEndian(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// The reference picture in each format with a header that claims `width` x `height` pixels.
std::vector<std::pair<std::string, std::vector<unsigned char>>> ClaimingSize(std::uint32_t width,
                                                                             std::uint32_t height) {
    auto png = rendertest::EncodePNG();
    // The 8-byte signature and the length and type of the IHDR chunk, 4 bytes each, put the width
    // at offset 16 and the height at 20.
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    auto bmp = rendertest::EncodeBMP();
    // A 14-byte file header and the 4-byte size of the info header come before the width.
    PutLittleEndian(bmp, 18, width, 4);
    PutLittleEndian(bmp, 22, height, 4);
    auto tga = rendertest::EncodeTGA();
    // TGA sizes are 16-bit fields, so 65535 is the largest claim that all four formats can carry.
    PutLittleEndian(tga, 12, width, 2);
    PutLittleEndian(tga, 14, height, 2);
    auto jpg = rendertest::EncodeJPG();
    // Starts after the two-byte start-of-image marker. The bound keeps i + 8, the last byte
    // patched below, inside the buffer.
    for (std::size_t i = 2; i + 9 < jpg.size(); ++i) {
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {  // the baseline start-of-frame SDL writes
            // The marker takes 2 bytes, the segment length 2 and the sample precision 1, which
            // puts the height at i + 5. JPEG stores height before width.
            PutBigEndian(jpg, i + 5, height, 2);
            PutBigEndian(jpg, i + 7, width, 2);
            break;
        }
    }
    // The PNG has to stay first: the test below picks it by index 0.
    return {{"huge.png", png}, {"huge.bmp", bmp}, {"huge.tga", tga}, {"huge.jpg", jpg}};
}

}  // namespace

// 8193 x 16 and 16 x 8193 stretch one side at a time. In 8192 x 8192 neither side exceeds 8192,
// yet it claims 67,108,864 pixels, and 0 x 2 claims none at all.
TEST(Texture2D, PictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // Decoding any of these would ask for gigabytes; each is refused from its header alone.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {65535, 65535}, {8193, 16}, {16, 8193}, {8192, 8192}, {0, 2}};
    for (const auto& [w, h] : sizes) {
        for (const auto& [name, bytes] : ClaimingSize(w, h)) {
            SCOPED_TRACE(name + " claiming " + std::to_string(w) + " x " + std::to_string(h));
            LogCapture log;
            EXPECT_EQ(Texture2D::LoadFromMemory(bytes, name), nullptr);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_NE(log.Lines()[0].text.find(name), std::string::npos) << log.Lines()[0].text;
        }
    }
    // A texture keeps its pixels when a huge picture is refused.
    auto t = rendertest::ReferenceTexture();
    LogCapture log;
    EXPECT_FALSE(t->LoadImage(ClaimingSize(65535, 65535)[0].second));
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->GetPixel(0, 0), rendertest::Expected(0, 0));
}

TEST(Texture2D, MissingFileIsLoggedWithItsPath) {
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFromFile("/nonexistent/dir/picture.png"), nullptr);
    EXPECT_TRUE(rendertest::AnyLineContains(log, "/nonexistent/dir/picture.png"));
}

// Starts from a 1 x 1 texture so that a width of 4 proves the size was replaced along with the
// pixels.
TEST(Texture2D, LoadImageReplacesPixelsAndChangesTheVersionButKeepsThemOnFailure) {
    auto t = Texture2D::Create(1, 1, {9, 9, 9, 255});
    const auto v0 = t->Version();
    ASSERT_TRUE(t->LoadImage(rendertest::EncodePNG()));
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_GT(t->Version(), v0);

    // Taken after the successful load, so the equality below concerns the failed one alone.
    const auto v1 = t->Version();
    LogCapture log;
    EXPECT_FALSE(t->LoadImage({1, 2, 3}));
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t->Version(), v1);
}

TEST(Texture2D, ReleaseDropsThePixelsButKeepsTheSize) {
    auto t = rendertest::ReferenceTexture();
    ASSERT_TRUE(t->IsLoaded());
    t->Release();
    EXPECT_FALSE(t->IsLoaded());
    EXPECT_EQ(t->PixelData(), nullptr);
    EXPECT_EQ(t->Width(), 4);
    // Reading a released texture is allowed and yields the default colour; encoding it yields no
    // bytes.
    EXPECT_EQ(t->GetPixel(0, 0), Color32{});
    EXPECT_TRUE(t->EncodeToPNG().empty());
}

// Relies on a new texture starting with a wrap mode other than Clamp and a filter mode other than
// Point; otherwise the first set of each would change nothing and the version would not grow.
TEST(Texture2D, EveryTextureHasItsOwnIdAndSettingsChangeTheVersion) {
    auto a = Texture2D::Create(2, 2);
    auto b = Texture2D::Create(2, 2);
    EXPECT_NE(a->Id(), b->Id());
    auto v = a->Version();
    a->SetWrapMode(engine::TextureWrapMode::Clamp);
    EXPECT_GT(a->Version(), v);
    v = a->Version();
    a->SetWrapMode(engine::TextureWrapMode::Clamp);
    EXPECT_EQ(a->Version(), v) << "setting the same mode changes nothing";
    a->SetFilterMode(engine::FilterMode::Point);
    EXPECT_GT(a->Version(), v);
}

// The order matters: size and state are queried before the first GetPixel, since that call
// triggers the decode.
TEST(Texture2D, APngIsDecodedOnlyWhenItsPixelsAreAskedForAndCanLetThemGoAgain) {
    auto t = Texture2D::LoadFromMemory(rendertest::EncodePNG(), "kept.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_TRUE(t->IsLoaded());
    EXPECT_FALSE(t->HoldsDecodedPixels()) << "size and state come from the header";
    const auto version = t->Version();
    EXPECT_EQ(t->GetPixel(1, 0), rendertest::Expected(1, 0));
    EXPECT_TRUE(t->HoldsDecodedPixels());
    t->DropDecodedPixels();
    EXPECT_FALSE(t->HoldsDecodedPixels());
    EXPECT_EQ(t->GetPixel(2, 1), rendertest::Expected(2, 1)) << "decoded again from the kept file";
    EXPECT_EQ(t->Version(), version) << "the same picture all along";

    // Pixels changed in code can not be made again from the file: they stay.
    t->SetPixel(0, 0, {1, 2, 3, 255});
    // The edit makes this call a no-op, so the untouched pixel (1, 0) must survive as well as the
    // changed one.
    t->DropDecodedPixels();
    EXPECT_TRUE(t->HoldsDecodedPixels());
    EXPECT_EQ(t->GetPixel(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(t->GetPixel(1, 0), rendertest::Expected(1, 0));
}

TEST(Texture2D, DamagedCompressedDataIsFoundWhenFirstDecodedAndThenDrawsNothing) {
    auto png = rendertest::EncodePNG();
    // The chunk sequence stays whole; only the compressed pixels inside IDAT are spoilt.
    const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    // The search leaves out the literal's closing zero byte, which does not follow the chunk type
    // in the file.
    ASSERT_NE(idat, png.end());
    // Skips the 4 type bytes and overwrites the next 6, beginning with the zlib header. The
    // chunk's length field stays intact, so the file can still be walked chunk by chunk.
    std::fill(idat + 4, idat + 10, 0xFF);
    LogCapture log;
    auto t = Texture2D::LoadFromMemory(png, "spoilt.png");
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(t->PixelData(), nullptr);
    EXPECT_FALSE(t->IsLoaded());
    // Asked a second time on purpose: the failure must be remembered, not retried and logged
    // again.
    EXPECT_EQ(t->PixelData(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << "said once";
    EXPECT_NE(log.Lines()[0].text.find("spoilt.png"), std::string::npos) << log.Lines()[0].text;
}
