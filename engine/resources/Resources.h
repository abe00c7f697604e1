#pragma once
// The built-in resources folder (Resources/, made by the asset pipeline).
//
// Paths are relative to the folder's root, use "/" and carry no file ending: Load<Texture2D>("Art/x")
// finds "Art/x.png" (or .jpg .jpeg .bmp .tga), Load<AudioClip>("Sounds/hi") "Sounds/hi.wav" or ".ogg",
// Load<TextAsset>("Shapes") "Shapes.json" (or .txt .yaml .bytes .xml .csv, or a file named exactly
// "Shapes"). Letter case is ignored when no file matches exactly. Paths that leave the root (".."
// segments, absolute paths) are refused with a log line.
//
// A picture's ".meta" import description (AssetImport.h) sets its wrap and filter modes and cuts it
// into sprites. Loaded assets are cached: loading a path again gives the same object until it is
// unloaded. A path that names no file gives nullptr quietly (callers probe for files); a file that
// exists but can not be read or decoded gives nullptr and a log line naming it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip;
class Sprite;
class TextAsset;
class Texture;
class Texture2D;
class UIAtlas;

class Resources {
  public:
    // The root in use, found on first use (see ResourceRoot: --resources, SHAPES_RESOURCES, Resources/
    // beside the program, the installed data folder). "" when none was found.
    static const std::string& Root();
    // Uses `path` as the root from now on; "" searches again.
    static void SetRoot(std::string path);

    // T is Texture2D (or Texture), Sprite (the picture as one sprite: the first of LoadAll), UIAtlas
    // (the picture with the sprites of LoadAll), AudioClip or TextAsset (its text and raw bytes).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // Sprite only. For a picture: its sprites, cut by its import description ("x.png.meta", see
    // AssetImport.h) or one sprite of the whole picture; for a folder: the sprites of every picture
    // below it, in path order. Empty when there are none or the description is damaged (logged).
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path);

    // Drops the asset from the caches (here and in loaded bundles) and releases its data (a texture's
    // pixels, a text's bytes), even for an asset loaded elsewhere. Sprites cut from an unloaded texture
    // are dropped with it. Whoever still holds the object keeps an empty asset.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);

    // Drops every cached asset, here and in loaded bundles, that nothing else refers to. Returns how
    // many went.
    static int UnloadUnusedAssets();

    // Assets in the folder's cache (sprites counted one by one).
    static std::size_t CachedCount();
    // Forgets every cached asset without releasing it, and the root (tests).
    static void ResetForTests();
};

template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(std::string_view path);
template <>
std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path);
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path);
template <>
std::shared_ptr<UIAtlas> Resources::Load<UIAtlas>(std::string_view path);
template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path);
template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(std::string_view path);

}  // namespace engine
