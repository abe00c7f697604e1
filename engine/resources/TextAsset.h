#pragma once
// A text resource: the file's raw bytes, and its text as UTF-8.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class TextAsset : public Asset {
  public:
    TextAsset(std::vector<unsigned char> bytes, std::string name);

    // Nullptr and a log line naming the path when the file cannot be read. Any bytes load: a file
    // that is not UTF-8 still gives its bytes.
    static std::shared_ptr<TextAsset> LoadFromFile(const std::string& path);

    const std::vector<unsigned char>& Bytes() const { return _bytes; }

    // The bytes as UTF-8 text without a leading byte-order mark. Bytes that are not UTF-8 read as
    // U+FFFD (logged once), so that text parsers never see broken sequences.
    const std::string& Text() const;

    // Drops the bytes and the text; the asset reads as empty from then on.
    void Release();
    bool IsReleased() const { return _released; }

    // True when the bytes are well-formed UTF-8 (a byte-order mark allowed).
    static bool IsValidUtf8(const std::vector<unsigned char>& bytes);

  private:
    std::vector<unsigned char> _bytes;
    mutable std::string _text;
    mutable bool _textReady = false;
    bool _released = false;
};

}  // namespace engine
