#pragma once
// Small files made by hand for the resources tests: a temporary folder, PNG and WAV encoders.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace resourcestest {

using Bytes = std::vector<unsigned char>;

using testsupport::TempFolder;

// An RGBA PNG of width x height whose pixel (x, y) (top row first) is pixel(x, y) as 0xRRGGBBAA.
Bytes MakePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);
// A PNG of one colour.
Bytes MakePng(int width, int height, std::uint32_t rgba);

// A 16-bit PCM WAV of `frames` frames of silence.
Bytes MakeWav(int frames, int rate = 44100, int channels = 1);

Bytes ToBytes(const std::string& text);

}  // namespace resourcestest

#include "engine/core/Log.h"

namespace resourcestest {
// True when some captured line contains every one of the pieces.
bool LogHas(const engine::LogCapture& log, std::initializer_list<std::string_view> pieces);
}  // namespace resourcestest

namespace resourcestest {

struct MetaSprite {
    std::string name;
    int x, y, width, height;
    float pivotX = 0.5f, pivotY = 0.5f;
    int borderLeft = 0;
};

// A picture's import description in the ".meta" layout; wrap 0 = repeat, filter 0 = point.
std::string MakeMeta(const std::vector<MetaSprite>& sprites, float pixelsPerUnit = 100, int wrapMode = 1,
                     int filterMode = 1);

}  // namespace resourcestest
