/*
 * Tests the bundle file format from both ends: BundleWriter builds the bytes, and BundleArchive
 * opens and reads them back. Opening checks the header and the table of entries, while an entry's
 * data is read and checked when ReadData asks for it. The damage tests rely on that split, since a
 * bad table refuses the whole file and bad data spoils one entry. They patch single fields in good
 * bytes, using the layout of a 24-byte header followed by the table and then the data.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/resources/BundleArchive.h"
#include "engine/resources/BundleWriter.h"
#include "engine/resources/Crc32.h"

using engine::BundleArchive;
using engine::BundleWriter;
using resourcestest::Bytes;
using resourcestest::TempFolder;
using resourcestest::ToBytes;

namespace {

// Overwrites n bytes in place, lowest byte first: the value 2 in four bytes becomes 02 00 00 00.
// The vector does not grow, so at + n must not pass its end, and n can be at most 8, the width of
// v.
void PutLE(Bytes& b, std::size_t at, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// The top byte is cast before its shift, because b[at + 3] promotes to a signed int and a value of
// 128 or more shifted by 24 would not fit. At least four bytes must follow "at".
std::uint32_t GetLE32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Rewrites the table checksum after a deliberate change of the table, so that the change itself is
// what the reader meets.
void FixTableCrc(Bytes& b) {
    // The header keeps the table's size at byte 16 and its checksum at byte 20; the table itself
    // starts at 24. The size is taken from the bytes, so that field must still be right when this
    // is called.
    const std::uint32_t size = GetLE32(b, 16);
    PutLE(b, 20, engine::Crc32::Of(b.data() + 24, size), 4);
}

}  // namespace

TEST(Crc32, MatchesTheStandardCheckValue) {
    EXPECT_EQ(engine::Crc32::Of("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(engine::Crc32::Of("", 0), 0u);
    // A running checksum starts from 0, which is also the checksum of no bytes, and the result of
    // one call is passed to the next. Feeding "1234" and then "56789" must equal the whole in one
    // go.
    const std::uint32_t part = engine::Crc32::Update(0, "1234", 4);
    EXPECT_EQ(engine::Crc32::Update(part, "56789", 5), 0xCBF43926u);
}

TEST(BundleArchive, WrittenEntriesReadBackInOrderWithTheirDescriptions) {
    TempFolder t;
    BundleWriter writer;
    writer.SetBundleName("shapes");
    // The three entries cover data with a description, data without one, and no data at all.
    ASSERT_TRUE(
        writer.Add("Assets/Resources/Art/Circle.png", ToBytes("circle bytes"), ToBytes("{\"sprites\":[]}")));
    ASSERT_TRUE(writer.Add("assets/resources/shapes.json", ToBytes("[]")));
    ASSERT_TRUE(writer.Add("assets/resources/empty.txt", Bytes{}));
    const auto file = t.Path() / "shapes.bundle";
    ASSERT_TRUE(writer.WriteToFile(file));

    auto archive = BundleArchive::Open(file.string());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->BundleName(), "shapes");
    ASSERT_EQ(archive->Entries().size(), 3u);
    EXPECT_EQ(archive->Entries()[0].name, "assets/resources/art/circle.png")
        << "names are kept in lower case";
    EXPECT_EQ(archive->Entries()[1].name, "assets/resources/shapes.json");
    const auto* circle = archive->Find("assets/resources/art/circle.png");
    ASSERT_TRUE(circle);
    EXPECT_EQ(archive->ReadData(*circle), ToBytes("circle bytes"));
    EXPECT_EQ(archive->ReadMeta(*circle), ToBytes("{\"sprites\":[]}"));
    EXPECT_EQ(archive->ReadData(*archive->Find("assets/resources/shapes.json")), ToBytes("[]"));
    EXPECT_EQ(archive->ReadMeta(*archive->Find("assets/resources/shapes.json")), Bytes{});
    // An empty entry reads as an empty result that is present, while a failed read tests as false,
    // so callers can tell the two apart.
    EXPECT_EQ(archive->ReadData(*archive->Find("assets/resources/empty.txt")), Bytes{});
    // Any tolerance for case has to come from the caller, which must lower the name before it
    // asks.
    EXPECT_EQ(archive->Find("Assets/Resources/shapes.json"), nullptr) << "Find takes the stored name exactly";
}

TEST(BundleArchive, AnUnnamedBundleTakesItsFileName) {
    TempFolder t;
    BundleWriter writer;
    writer.Add("a.txt", ToBytes("a"));
    ASSERT_TRUE(writer.WriteToFile(t.Path() / "level1.bundle"));
    auto archive = BundleArchive::Open((t.Path() / "level1.bundle").string());
    ASSERT_TRUE(archive);
    // The ending stays part of the name taken from the file.
    EXPECT_EQ(archive->BundleName(), "level1.bundle");
}

TEST(BundleWriter, RefusesEmptyAndRepeatedNames) {
    engine::LogCapture log;
    BundleWriter writer;
    EXPECT_FALSE(writer.Add("", ToBytes("x")));
    EXPECT_TRUE(writer.Add("a/B.txt", ToBytes("x")));
    EXPECT_FALSE(writer.Add("A/b.TXT", ToBytes("y"))) << "names differ only in case";
    // The table stores a name's length in two bytes, so 65535 is the longest that fits and 70000
    // is refused.
    EXPECT_FALSE(writer.Add(std::string(70000, 'n'), ToBytes("y")));
    // Refused names leave nothing behind in the writer.
    EXPECT_EQ(writer.Count(), 1u);
    EXPECT_TRUE(resourcestest::LogHas(log, {"a/b.txt", "twice"}));
}

TEST(BundleWriter, AddFolderAttachesImportDescriptionsToTheirPictures) {
    TempFolder t;
    t.Write("res/Art/atlas.png", "png");
    t.Write("res/Art/atlas.png.meta", "{}");
    t.Write("res/Art/lonely.png.meta", "no picture");
    t.Write("res/Shapes.json", "[]");
    // A description is attached to a picture and to no other kind of file, so this one becomes an
    // entry although its neighbour exists.
    t.Write("res/Shapes.json.meta", "not a picture's");
    BundleWriter writer;
    // Five files give four entries, because atlas.png.meta becomes the description of atlas.png.
    // The prefix is put before each path relative to the folder, and the whole name is lowered.
    ASSERT_EQ(writer.AddFolder(t.Path() / "res", "Assets/Resources/"), 4);
    ASSERT_TRUE(writer.WriteToFile(t.Path() / "b"));
    auto archive = BundleArchive::Open((t.Path() / "b").string());
    ASSERT_TRUE(archive);
    std::vector<std::string> names;
    for (const auto& e : archive->Entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "assets/resources/art/atlas.png", "assets/resources/art/lonely.png.meta",
                         "assets/resources/shapes.json", "assets/resources/shapes.json.meta"}))
        << "a description without its picture stays an asset of its own";
    EXPECT_EQ(archive->ReadMeta(*archive->Find("assets/resources/art/atlas.png")), ToBytes("{}"));
}

TEST(BundleArchive, DamagedFilesAreRefusedWithTheirPathAndFault) {
    BundleWriter writer;
    writer.Add("assets/a.txt", ToBytes("hello"));
    writer.Add("assets/b.txt", ToBytes("world"));
    const Bytes good = writer.Build();
    // Bundle name "" (2 bytes), then entry 0: name length (2), "assets/a.txt" (12), data offset.
    const std::size_t firstOffsetAt = 24 + 2 + 2 + 12;

    // Each case changes a copy of the good bytes and gives a piece of the message it must cause.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* fault;
    };
    // Changes in the header need no new checksum, since the table's checksum starts at byte 24.
    // Changes in the table do, or the reader would stop at the mismatch before it met the fault
    // under test. The case at byte 30 leaves the checksum stale on purpose: it alters the third
    // letter of "assets/a.txt", whose name starts at byte 28. Cutting to 40 bytes keeps the header
    // but ends the file inside entry 0.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, "truncated in its header"},
        {"truncated in the header", [](Bytes& b) { b.resize(10); }, "truncated in its header"},
        {"not a bundle", [](Bytes& b) { b[0] = 'X'; }, "not an asset bundle"},
        {"a future version", [](Bytes& b) { PutLE(b, 8, 2, 4); }, "unsupported version 2"},
        {"truncated in the table", [](Bytes& b) { b.resize(40); }, "truncated in its table"},
        {"table changed after writing", [](Bytes& b) { b[30] ^= 0x20; }, "checksum mismatch"},
        {"huge entry count", [](Bytes& b) { PutLE(b, 12, 0xFFFFFFFF, 4); }, "entry count"},
        {"entry past the end of the file",
         [=](Bytes& b) {
             PutLE(b, firstOffsetAt, b.size() + 100, 8);
             FixTableCrc(b);
         },
         "outside the file"},
        {"entry overlapping the table",
         [=](Bytes& b) {
             // Offset 4 is within the file but inside the header, so the reader needs a lower
             // bound for data as well as an upper one.
             PutLE(b, firstOffsetAt, 4, 8);
             FixTableCrc(b);
         },
         "outside the file"},
        {"entry size running past the end",
         [=](Bytes& b) {
             // The size follows the 8-byte offset. The offset stays valid here, so the reader must
             // test where the data ends and not just where it starts.
             PutLE(b, firstOffsetAt + 8, 0xFFFFFFFFFFFFull, 8);
             FixTableCrc(b);
         },
         "outside the file"},
        {"name length running past the table",
         [](Bytes& b) {
             // Byte 26 is entry 0's name length, right after the empty bundle name's two bytes.
             // 0x7FFF asks for 32767 letters, far more than the table holds.
             PutLE(b, 26, 0x7FFF, 2);
             FixTableCrc(b);
         },
         "damaged table"},
        {"repeated name",
         [](Bytes& b) {
             b[24 + 2 + 2 + 7] = 'b';  // "assets/a.txt" becomes "assets/b.txt"
             FixTableCrc(b);
         },
         "repeated name"},
        {"data cut off", [](Bytes& b) { b.resize(b.size() - 3); }, "outside the file"},
    };
    TempFolder t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so damage does not add up, though the file on disk
        // is overwritten under one name.
        Bytes damaged = good;
        c.damage(damaged);
        const auto file = t.Write("damaged.bundle", damaged);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::LogCapture log;
        EXPECT_FALSE(BundleArchive::Open(file.string()));
        EXPECT_TRUE(resourcestest::LogHas(log, {file.string(), c.fault}));
    }
    engine::LogCapture log;
    EXPECT_FALSE(BundleArchive::Open((t.Path() / "missing.bundle").string()));
    EXPECT_TRUE(resourcestest::LogHas(log, {"missing.bundle", "is missing"}));
}

TEST(BundleArchive, AWrongEntryChecksumSpoilsOnlyThatEntry) {
    BundleWriter writer;
    writer.Add("assets/a.txt", ToBytes("hello"));
    writer.Add("assets/b.txt", ToBytes("world"));
    Bytes bytes = writer.Build();
    // The data lies in the order of the Add calls at the end of the file, "hello" and then
    // "world". The last five bytes are "world", so the seventh from the end is the second "l" of
    // "hello".
    bytes[bytes.size() - 7] ^= 0x01;  // a byte of "hello"
    TempFolder t;
    const auto file = t.Write("x.bundle", bytes);
    auto archive = BundleArchive::Open(file.string());
    ASSERT_TRUE(archive) << "the table is intact";
    engine::LogCapture log;
    // Opening succeeded because it does not check the data; the mismatch shows when the entry is
    // read.
    EXPECT_FALSE(archive->ReadData(*archive->Find("assets/a.txt")));
    EXPECT_TRUE(resourcestest::LogHas(log, {file.string(), "assets/a.txt", "checksum mismatch"}));
    EXPECT_EQ(archive->ReadData(*archive->Find("assets/b.txt")), ToBytes("world"));
}

TEST(BundleArchive, AFileCutShortAfterOpeningIsReportedOnRead) {
    BundleWriter writer;
    writer.Add("assets/a.txt", ToBytes("hello"));
    TempFolder t;
    Bytes bytes = writer.Build();
    const auto file = t.Write("x.bundle", bytes);
    auto archive = BundleArchive::Open(file.string());
    ASSERT_TRUE(archive);
    // Three of the five bytes of "hello" remain, while the archive still has the entry table from
    // when it was opened.
    bytes.resize(bytes.size() - 2);
    t.Write("x.bundle", bytes);
    engine::LogCapture log;
    // The data is fetched from the file at this moment, so the cut made after opening is met here
    // and reported as a failed read, not as a wrong checksum.
    EXPECT_FALSE(archive->ReadData(archive->Entries()[0]));
    EXPECT_TRUE(resourcestest::LogHas(log, {file.string(), "can not read", "assets/a.txt"}));
}
