// What the game's music costs: loading it (streamed, and as it was decoded whole), and mixing it in
// the audio callback's blocks of 1024 frames, streamed and from decoded samples.
//
//   SHAPES_RESOURCES=build/Resources build/bench_audio_music
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OggVorbisDecoder.h"

namespace {

// The file is read on the first call only and kept in the static for every later one. Each
// benchmark calls HaveMusic before its timed loop, so the disk read stays out of the figures. A
// file that cannot be opened gives an empty vector, not an error.
const std::vector<unsigned char>& MusicFile() {
    static const std::vector<unsigned char> bytes = [] {
        const char* root = std::getenv("SHAPES_RESOURCES");
        std::ifstream in(std::string(root ? root : "Resources") + "/Sounds/BackgroundMusic.ogg",
                         std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// SkipWithError only marks the run and does not leave the benchmark, so callers must return at
// once on false.
bool HaveMusic(benchmark::State& state) {
    if (MusicFile().empty())
        state.SkipWithError("no Resources/Sounds/BackgroundMusic.ogg (set SHAPES_RESOURCES)");
    return !MusicFile().empty();
}

void LoadMusicStreamed(benchmark::State& state) {
    if (!HaveMusic(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::LoadFromMemory(MusicFile(), "music"));
}

void DecodeMusicWhole(benchmark::State& state) {
    if (!HaveMusic(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::OggVorbisDecoder::Decode(MusicFile()));
}

// One callback's block, the music looping on one voice; `streamed` false mixes decoded samples.
void MixMusicBlock(benchmark::State& state) {
    if (!HaveMusic(state)) return;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadFromMemory(MusicFile(), "music");
    // Argument 0 swaps the streamed clip for one holding all samples, decoded here so that the
    // loop times mixing alone.
    if (state.range(0) == 0) {
        engine::DecodeResult whole = engine::OggVorbisDecoder::Decode(MusicFile());
        clip = engine::AudioClip::Create("music", std::move(whole.audio.samples), whole.audio.channels,
                                         whole.audio.frequency);
    }
    engine::Mixer mixer;
    const auto voice = mixer.CreateVoice(nullptr);
    mixer.SetClip(voice, clip);
    // The library picks the number of blocks, which may outlast the track; without looping, the
    // later ones would mix a voice that has ended.
    mixer.SetLoop(voice, true);
    mixer.Schedule(voice, 0);
    // Render counts in frames, and a frame holds one float per output channel.
    std::vector<float> block(1024 * engine::Mixer::OutputChannels);
    for (auto _ : state) {
        mixer.Render(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    // Each block is worth 1024 / SampleRate seconds of sound, and the counter divides the sum over
    // all blocks by the time spent. At 48000 frames a second a block lasts about 21.3 ms, so
    // mixing it in 0.1 ms would read about 213.
    state.counters["x real time"] =
        benchmark::Counter(1024.0 / engine::Mixer::SampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(LoadMusicStreamed)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeMusicWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(MixMusicBlock)->ArgName("streamed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
