/*
 * Tests the path helpers that stand between an asset name and a file on disk. Normalize turns a
 * requested path into a clean relative one or refuses it, FindFile and FindDirectory match such a
 * path against a real folder tree, and ReadFile fetches the bytes. The search tests build a small
 * tree in a temporary folder, with names chosen to compete with each other.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/resources/ResourcePath.h"

using engine::ResourcePath;
using resourcestest::TempFolder;

TEST(ResourcePath, NormalizeKeepsPathsInsideTheRootAndRefusesTheOthers) {
    // No value means the path is refused, which differs from an empty string, the root itself.
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // Empty parts and "." are dropped, so "Art//./Shapes/" becomes "Art/Shapes". A part that is
    // exactly ".." is refused even where it would stay inside the root, as in "Art/..", while dots
    // within a name such as "a..b" are allowed.
    const Case cases[] = {
        {"Art/Shapes/circle", "Art/Shapes/circle"},
        {"Art//./Shapes/", "Art/Shapes"},
        {"./Shapes", "Shapes"},
        {"", ""},
        {".", ""},
        {"a..b/c", "a..b/c"},
        {"../Shapes", std::nullopt},
        {"Art/../../x", std::nullopt},
        {"Art/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\\\server\\x", std::nullopt},
        {"C:/x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResourcePath::Normalize(c.path), c.expected);
    }
}

TEST(ResourcePath, NamesAndEndings) {
    EXPECT_EQ(ResourcePath::FileStem("Art/Shapes/circle.png"), "circle");
    EXPECT_EQ(ResourcePath::FileStem("circle"), "circle");
    // Only the last ending is cut, and dots in folder names don't count. A leading dot, as in
    // ".hidden", starts a name and not an ending.
    EXPECT_EQ(ResourcePath::FileStem("a.b/c.tar.gz"), "c.tar");
    EXPECT_EQ(ResourcePath::FileStem("Art/.hidden"), ".hidden");
    // The ending comes back with its dot and in lower case, so it can be compared with lists such
    // as ".png".
    EXPECT_EQ(ResourcePath::Extension("Art/x.PNG"), ".png");
    EXPECT_EQ(ResourcePath::Extension("a.b/c"), "");
    EXPECT_EQ(ResourcePath::Lower("Assets/Art/X.png"), "assets/art/x.png");
}

TEST(ResourcePath, FindFileTriesEndingsInOrderAndExactNamesBeforeOtherCases) {
    TempFolder root;
    root.Write("Art/pic.jpg", "j");
    root.Write("Art/pic.png", "p");
    root.Write("Art/Mixed/Case.wav", "w");
    root.Write("Art/same.png", "lower");
    root.Write("Art/Same.png", "upper");
    // This makes a folder whose name looks like a picture, which a search for "Art/folder" must
    // pass over.
    root.Write("Art/folder.png/inner.png", "not a file at the top");
    const std::string_view endings[] = {".png", ".jpg"};

    // Both pic.png and pic.jpg exist, so the order of the endings decides.
    EXPECT_EQ(ResourcePath::FindFile(root.Path(), "Art/pic", endings), root.Path() / "Art/pic.png");
    const std::string_view jpgFirst[] = {".jpg", ".png"};
    EXPECT_EQ(ResourcePath::FindFile(root.Path(), "Art/pic", jpgFirst), root.Path() / "Art/pic.jpg");

    const std::string_view wav[] = {".wav"};
    // Each part of the path may differ in case, and the result has the spelling found on disk.
    EXPECT_EQ(ResourcePath::FindFile(root.Path(), "art/mixed/case", wav), root.Path() / "Art/Mixed/Case.wav");
    // Both spellings exist, so an exact match must win over one that differs in case.
    EXPECT_EQ(ResourcePath::FindFile(root.Path(), "Art/Same", endings), root.Path() / "Art/Same.png");
    EXPECT_EQ(ResourcePath::FindFile(root.Path(), "Art/same", endings), root.Path() / "Art/same.png");

    EXPECT_TRUE(ResourcePath::FindFile(root.Path(), "Art/missing", endings).empty());
    EXPECT_TRUE(ResourcePath::FindFile(root.Path(), "Art/folder", endings).empty()) << "a folder is no file";
    EXPECT_EQ(ResourcePath::FindDirectory(root.Path(), "art/MIXED"), root.Path() / "Art/Mixed");
    // The reverse of the folder case above: a file is not accepted as a directory.
    EXPECT_TRUE(ResourcePath::FindDirectory(root.Path(), "Art/pic.png").empty());
}

TEST(ResourcePath, ReadFileGivesTheBytesOrNothing) {
    TempFolder root;
    // The zeros at the start and end show that the file is read as binary, with its full length.
    const resourcestest::Bytes bytes{0, 1, 2, 255, 0};
    root.Write("a.bin", bytes);
    root.Write("empty", resourcestest::Bytes{});
    EXPECT_EQ(ResourcePath::ReadFile(root.Path() / "a.bin"), bytes);
    // An empty file gives an empty result that is present, unlike a missing one.
    EXPECT_EQ(ResourcePath::ReadFile(root.Path() / "empty"), resourcestest::Bytes{});
    EXPECT_FALSE(ResourcePath::ReadFile(root.Path() / "missing"));
    EXPECT_FALSE(ResourcePath::ReadFile(root.Path())) << "a folder reads as nothing";
}
