#pragma once
// One open libvorbisfile decoder over Ogg Vorbis bytes in memory, for the whole-file decoder and for
// clips that are decoded a little at a time while they play. The bytes must outlive the file.

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class OggVorbisFile {
  public:
    OggVorbisFile() = default;
    ~OggVorbisFile();
    OggVorbisFile(const OggVorbisFile&) = delete;
    OggVorbisFile& operator=(const OggVorbisFile&) = delete;

    // "" when open, else why not (a short English phrase). Mono or stereo at a known rate only.
    std::string Open(std::span<const unsigned char> bytes);
    bool IsOpen() const { return _open; }

    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames per channel as the stream's last page says; negative when it does not say.
    std::int64_t TotalFrames();

    // Up to `frames` frames as one float array per channel, not clamped; 0 at the end, negative
    // (libvorbisfile's code) on damaged data. `link` is set to the chained stream they came from.
    long ReadFloat(float*** channels, int frames, int* link);
    // True when chained stream `link` keeps the first stream's rate and channel count.
    bool SameFormat(int link);
    // The next read starts exactly at `frame`. False when the stream can not seek there.
    bool SeekFrame(std::int64_t frame);

  private:
    struct Source {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::size_t pos = 0;
    };
    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source);
    static int Seek(void* source, ogg_int64_t offset, int whence);
    static long Tell(void* source);

    Source _source;
    OggVorbis_File _file{};
    bool _open = false;
    int _channels = 0;
    int _frequency = 0;
};

}  // namespace engine
