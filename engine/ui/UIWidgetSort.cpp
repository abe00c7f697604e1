#include "engine/ui/UIWidgetSort.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<UIWidgetSort*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* all = new std::vector<UIWidgetSort*>();
    return *all;
}
}  // namespace

UIWidgetSort::UIWidgetSort() {
    Registry().push_back(this);
}

UIWidgetSort::~UIWidgetSort() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<UIWidgetSort*>& UIWidgetSort::All() {
    return Registry();
}

const FieldTable& UIWidgetSort::Fields() const {
    static const auto table =
        FieldTable::Of<UIWidgetSort>().Add("WidgetInFront", &UIWidgetSort::WidgetInFront);
    return table;
}

}  // namespace engine
