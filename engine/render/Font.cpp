/*
 * Opens one font file at whatever sizes are asked for, and measures text or renders it into
 * textures. AtSize is the common path: it opens a size on first use and keeps the handle in a
 * cache that the destructor closes. LoadFromFile starts the font library before anything is
 * opened. Measure and Render trim trailing line breaks alike, so both work on the same text.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

constexpr int minSize = 1;
constexpr int maxSize = 1000;

bool EnsureTtf() {
    // Runs once per process; a failed start is remembered and not tried again.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font: can not start the font library: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Text without line breaks at the end, where SDL_ttf would add an empty line.
std::string TrimTrailingBreaks(const std::string& text) {
    std::string t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
}

}  // namespace

Font::~Font() {
    // A font in static storage can outlive the library, and its handles must not be closed after
    // the library has shut down.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : _bySize) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path) {
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(path));
    // Opening one size now makes an unusable file fail here instead of at first use; the handle
    // stays cached.
    if (!font->AtSize(16)) return nullptr;
    font->SetName(std::filesystem::path(path).stem().string());
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // A failed search is kept too, so later calls return null without searching or logging again.
    static const std::shared_ptr<Font> font = [] {
        for (const char* path : {"/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            if (!std::filesystem::exists(path)) continue;
            if (auto f = LoadFromFile(path)) return f;
        }
        Log::Error("Font: no label font installed (Andika or DejaVu Sans)");
        return std::shared_ptr<Font>();
    }();
    return font;
}

_TTF_Font* Font::AtSize(int size) {
    // Clamped before the lookup so that out-of-range sizes share an entry: 0 and -5 both use size
    // 1. A failed open is not cached, so the next call tries again.
    size = std::clamp(size, minSize, maxSize);
    if (auto it = _bySize.find(size); it != _bySize.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(_path.c_str(), size);
    if (!f) {
        Log::Error("Font: can not open " + _path + ": " + TTF_GetError());
        return nullptr;
    }
    _bySize[size] = f;
    return f;
}

int Font::LineHeight(int size) {
    TTF_Font* f = AtSize(size);
    return f ? TTF_FontLineSkip(f) : 0;
}

Vector2 Font::Measure(const std::string& text, int size) {
    TTF_Font* f = AtSize(size);
    if (!f) return Vector2(0.0f);
    const std::string t = TrimTrailingBreaks(text);
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // The comparison includes the end, so empty text still counts as one line, though Render
    // returns null for it. "ab\n\ncd" counts three: the blank line adds height but no width.
    while (start <= t.size()) {
        const auto end = t.find('\n', start);
        const std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(f))};
}

std::shared_ptr<Texture2D> Font::Render(const std::string& text, int size, int wrapWidth,
                                        TextAlignment alignment) {
    const std::string t = TrimTrailingBreaks(text);
    if (t.empty()) return nullptr;
    TTF_Font* f = AtSize(size);
    if (!f) return nullptr;
    // Alignment is kept in the cached handle, which all renders at this size share, so it is set
    // each time.
    TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap width of 0 or less breaks only at the text's own line breaks.
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(f, t.c_str(), SDL_Color{255, 255, 255, 255}, std::max(0, wrapWidth));
    if (!glyphs) return nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    const bool converted = detail::SurfaceToRgba(glyphs, pixels, width, height);
    // The pixels are in their own vector by now, so the surface is freed before the result is
    // tested and neither path leaks it.
    SDL_FreeSurface(glyphs);
    if (!converted) return nullptr;
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixelData(width, height, std::move(pixels));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetName(t);
    return texture;
}

}  // namespace engine
