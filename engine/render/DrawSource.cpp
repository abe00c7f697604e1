#include "engine/render/DrawSource.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<DrawSource*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* all = new std::vector<DrawSource*>();
    return *all;
}
long nextOrder = 0;
}  // namespace

DrawSource::DrawSource() : _order(nextOrder++) {
    Registry().push_back(this);
}

DrawSource::~DrawSource() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<DrawSource*>& DrawSource::All() {
    return Registry();
}

}  // namespace engine
