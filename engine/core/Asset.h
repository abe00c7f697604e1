#pragma once
// Base of loaded assets (textures, sprites, clips, text). Assets are shared: whoever shows one holds a
// std::shared_ptr; the resources cache releases the ones nobody holds any more.

#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Asset : public Trackable {
  public:
    ~Asset() override = default;
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

  private:
    std::string _name;
};

}  // namespace engine
