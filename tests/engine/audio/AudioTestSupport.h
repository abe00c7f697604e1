#pragma once
// Helpers for the audio tests: WAV files built byte by byte (so that they can be damaged on purpose),
// Ogg Vorbis encoded in memory, generated signals, and a scene with a mixer on simulated time.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "tests/support/GameFrames.h"

namespace engine::testing {

using Bytes = std::vector<unsigned char>;

// Byte by byte: GCC 12 at -O2 takes a range insert into an empty vector for an overflow
// (-Wstringop-overflow).
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
inline void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

inline Bytes Chunk(const char* tag, const Bytes& body, std::int64_t declaredSize = -1) {
    Bytes b;
    PutTag(b, tag);
    PutU32(b, static_cast<std::uint32_t>(declaredSize >= 0 ? declaredSize
                                                           : static_cast<std::int64_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}

inline Bytes FmtBody(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    Bytes b;
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    PutU16(b, static_cast<std::uint32_t>(tag));
    PutU16(b, static_cast<std::uint32_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * align));
    PutU16(b, static_cast<std::uint32_t>(align));
    PutU16(b, static_cast<std::uint32_t>(bits));
    return b;
}

// WAVE_FORMAT_EXTENSIBLE around a plain format tag (1 PCM, 3 float).
inline Bytes ExtensibleFmtBody(int subTag, int channels, int rate, int bits) {
    Bytes b = FmtBody(0xFFFE, channels, rate, bits);
    PutU16(b, 22);
    PutU16(b, static_cast<std::uint32_t>(bits));
    PutU32(b, channels == 2 ? 3u : 4u);
    PutU16(b, static_cast<std::uint32_t>(subTag));
    const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, std::int64_t declaredSize = -1) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    PutU32(b, static_cast<std::uint32_t>(declaredSize >= 0 ? declaredSize
                                                           : static_cast<std::int64_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Sample encoders for the data chunk.
inline Bytes Pcm16(const std::vector<float>& samples) {
    Bytes b;
    for (float s : samples) {
        const auto v = static_cast<std::int32_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(b, static_cast<std::uint32_t>(v) & 0xFFFF);
    }
    return b;
}

// A 16-bit PCM WAV file of the samples.
inline Bytes Wav16(const std::vector<float>& samples, int channels, int rate) {
    return Riff({Chunk("fmt ", FmtBody(1, channels, rate, 16)), Chunk("data", Pcm16(samples))});
}

inline std::vector<float> Sine(double hz, int rate, std::int64_t frames, int channels = 1,
                               double amplitude = 0.5) {
    std::vector<float> s(static_cast<std::size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The second channel runs at half amplitude, so that swapped channels show.
            const double a = c == 0 ? amplitude : amplitude / 2;
            s[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(a * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
        }
    }
    return s;
}

// Ogg Vorbis of interleaved samples, encoded with libvorbisenc.
inline Bytes EncodeVorbis(const std::vector<float>& samples, int channels, int rate, float quality = 0.5f) {
    Bytes out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240601);
    ogg_page og;
    ogg_packet op;
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) append(og);
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) append(og);
            }
        }
    };
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
    for (std::int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::int64_t>(1024, frames - done));
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[static_cast<std::size_t>((done + i) * channels + c)];
        }
        vorbis_analysis_wrote(&vd, n);
        drain();
        done += n;
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) append(og);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A clip of one value on every frame, at the mixer's rate (no conversion, so mixed output is exact).
inline std::shared_ptr<AudioClip> ConstantClip(std::string name, float value, std::int64_t frames,
                                               int channels = 1) {
    return AudioClip::Create(std::move(name),
                             std::vector<float>(static_cast<std::size_t>(frames * channels), value), channels,
                             Mixer::SampleRate);
}

// A clip whose frame i holds (i + 1) / 1024: every frame tells where in the clip it came from.
inline std::shared_ptr<AudioClip> RampClip(std::string name, std::int64_t frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / 1024.0f;
    return AudioClip::Create(std::move(name), std::move(s), 1, Mixer::SampleRate);
}

// A scene on simulated time: the mixer first, its virtual device (recording), then the runner.
// Frame() advances the sound before stepping the scene, as the headless backend does, so that during
// a frame the mixer's clock reads the frame's real time.
class AudioScene {
  public:
    static constexpr float Delta = 1.0f / 60.0f;

    AudioScene() { device.SetRecording(true); }

    AudioSource& AddSource(std::shared_ptr<AudioClip> clip, const std::string& name = "Speaker") {
        auto object = SceneObject::CreateDetached(name);
        auto& source = object->AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        runner.GetScene().AddRoot(std::move(object));
        return source;
    }

    void Frame() { frames.Frame(); }
    void Frames(int count) { frames.Frames(count); }

    // Left channel of the recorded output at mixer frame `frame`.
    float Left(std::int64_t frame) const { return At(frame, 0); }
    float Right(std::int64_t frame) const { return At(frame, 1); }
    float At(std::int64_t frame, int channel) const {
        const std::int64_t i = (frame - device.RecordingStartFrame()) * Mixer::OutputChannels + channel;
        if (i < 0 || i >= static_cast<std::int64_t>(device.Recorded().size())) return NAN;
        return device.Recorded()[static_cast<std::size_t>(i)];
    }
    // First recorded frame that is not silent, or -1.
    std::int64_t FirstSound(std::int64_t from = 0) const {
        const auto& r = device.Recorded();
        for (std::size_t i =
                 static_cast<std::size_t>(std::max<std::int64_t>(from - device.RecordingStartFrame(), 0)) * 2;
             i < r.size(); ++i) {
            if (r[i] != 0.0f) return device.RecordingStartFrame() + static_cast<std::int64_t>(i / 2);
        }
        return -1;
    }

    std::vector<AudioEvent> EventsOf(AudioEventKind kind) const {
        std::vector<AudioEvent> out;
        for (const AudioEvent& e : device.Events()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }

    Mixer mixer;
    VirtualAudioDevice device{mixer};
    Runner runner;
    testsupport::GameFrames frames{runner, &device};
};

}  // namespace engine::testing
