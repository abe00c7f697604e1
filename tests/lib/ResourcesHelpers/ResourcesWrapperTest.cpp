/*
 * These tests pin down where ResourcesWrapper takes a texture from, stored bytes or the built-in
 * resources folder, and how it tracks the ones it decoded. Each test writes pictures into a
 * TempResources, loads them by a path without extension and tells the source by the picture's
 * size. The list behind TexturesFromBytes is static and outlives a test, so sizes are compared
 * with a count taken beforehand. Textures decoded from bytes are handed back with UnloadAsset
 * before the test ends, which keeps that list from growing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesHelpers/ResourcesWrapper.h"
#include "TempResources.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/support/StubEntryPoint.h"

using QuillfernLib::Application::ResourcesLoadType;
using QuillfernLib::ResourcesHelpers::ResourcesWrapper;
using QuillfernLib::ResourcesHelpers::TextureFormat;
using resourcestest::TempResources;

namespace {

std::vector<unsigned char> Png(int width, int height) {
    auto texture = engine::Texture2D::Create(width, height, engine::Color32{10, 20, 30, 255});
    return texture->EncodeToPNG();
}

// The search compares pointers, not pixels, so an equal picture decoded a second time would not
// count as remembered.
bool Remembered(const std::shared_ptr<engine::Asset>& asset) {
    const auto& list = ResourcesWrapper::TexturesFromBytes();
    return std::find(list.begin(), list.end(), asset) != list.end();
}

}  // namespace

TEST(ResourcesWrapper, LoadBytesDecodesTheByteResourceOrTheOneWithPngAppended) {
    struct Case {
        const char* file;  // where the bytes are stored
        int width, height;
    };
    // Both files are requested as "Art/Wall", but only one exists per round because the folder is
    // made inside the loop. The sizes differ, so a 5x3 result proves Art/Wall.bytes was decoded
    // and a 4x7 result proves Art/Wall.png.bytes was.
    const Case cases[] = {{"Art/Wall.bytes", 5, 3}, {"Art/Wall.png.bytes", 4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempResources folder;
        folder.Write(c.file, Png(c.width, c.height));
        const auto before = ResourcesWrapper::TexturesFromBytes().size();

        auto texture =
            ResourcesWrapper::LoadBytes("Art/Wall", TextureFormat::RGBA32, engine::FilterMode::Point);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), c.width) << "decoding resized the placeholder to the picture";
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_EQ(texture->GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
        EXPECT_EQ(texture->FilterMode(), engine::FilterMode::Point);
        EXPECT_EQ(ResourcesWrapper::TexturesFromBytes().size(), before + 1);
        EXPECT_TRUE(Remembered(texture));

        ResourcesWrapper::UnloadAsset(texture);
        EXPECT_FALSE(Remembered(texture));
        EXPECT_EQ(ResourcesWrapper::TexturesFromBytes().size(), before);
        EXPECT_FALSE(texture->IsLoaded()) << "given back means released";
    }
}

TEST(ResourcesWrapper, LoadBytesOfAMissingResourceGivesNothing) {
    TempResources folder;
    const auto before = ResourcesWrapper::TexturesFromBytes().size();
    EXPECT_EQ(ResourcesWrapper::LoadBytes("Art/Nothing", TextureFormat::RGBA32, engine::FilterMode::Bilinear),
              nullptr);
    EXPECT_EQ(ResourcesWrapper::TexturesFromBytes().size(), before);
}

TEST(ResourcesWrapper, UnloadingATextureItDidNotMakeGoesThroughTheResourcesFolder) {
    TempResources folder;
    folder.Write("Art/Floor.png", Png(2, 2));
    folder.Write("Art/Wall.bytes", Png(3, 3));
    auto own = ResourcesWrapper::LoadBytes("Art/Wall", TextureFormat::RGBA32, engine::FilterMode::Bilinear);
    auto other = engine::Resources::Load<engine::Texture2D>("Art/Floor");
    ASSERT_TRUE(own && other);
    // This is a copy of the whole list, not a reference to it; a reference would compare the list
    // with itself below and hide a change.
    const auto before = ResourcesWrapper::TexturesFromBytes();

    ResourcesWrapper::UnloadAsset(other);
    EXPECT_EQ(ResourcesWrapper::TexturesFromBytes(), before) << "its list is untouched";
    EXPECT_FALSE(other->IsLoaded());
    // `other` still owns the old object, so a new texture cannot reuse its address and the
    // inequality really shows a fresh load.
    EXPECT_NE(engine::Resources::Load<engine::Texture2D>("Art/Floor"), other)
        << "dropped from the folder's cache";
    EXPECT_TRUE(own->IsLoaded());

    ResourcesWrapper::UnloadAsset(nullptr);
    EXPECT_EQ(ResourcesWrapper::TexturesFromBytes(), before);
    ResourcesWrapper::UnloadAsset(own);
}

TEST(ResourcesWrapper, LoadFollowsTheLoadTypeOfTheRunningEntryPoint) {
    TempResources folder;
    // Width 6 stands for the picture and width 8 for the bytes, so the width alone shows which way
    // Load went.
    folder.Write("Art/Sky.png", Png(6, 2));        // a picture in the resources folder
    folder.Write("Art/Sky.png.bytes", Png(8, 4));  // the same name stored as bytes
    {
        // The braces end this stub's life before the next block creates its own, so the two load
        // types do not overlap.
        testsupport::CurrentStubEntryPoint entry;
        entry.EntryPoint().LoadType = ResourcesLoadType::Default;
        auto texture = ResourcesWrapper::Load("Art/Sky", TextureFormat::RGBA32, engine::FilterMode::Point);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 6);
        EXPECT_FALSE(Remembered(texture));
        // Pointer equality shows that the default way hands out the very object the resources
        // folder serves, not a copy.
        EXPECT_EQ(texture, engine::Resources::Load<engine::Texture>("Art/Sky"));
    }
    {
        testsupport::CurrentStubEntryPoint entry;
        entry.EntryPoint().LoadType = ResourcesLoadType::Bytes;
        auto texture = ResourcesWrapper::Load("Art/Sky", TextureFormat::RGBA32, engine::FilterMode::Point);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 8);
        EXPECT_EQ(texture->FilterMode(), engine::FilterMode::Point);
        EXPECT_TRUE(Remembered(texture));
        ResourcesWrapper::UnloadAsset(texture);
    }
}
