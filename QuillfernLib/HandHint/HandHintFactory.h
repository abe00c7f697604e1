#pragma once
// Makes hints from templates: each template is an outer object with a hint inside.

#include <typeindex>
#include <vector>

#include "QuillfernLib/HandHint/HandHintBase.h"
#include "engine/core/Prefab.h"

namespace QuillfernLib::HandHint {

class HandHintFactory : public engine::Component {
  public:
    std::vector<engine::ComponentTemplate<HandHintBase>> HintsTemplates;

    // A copy of the first template whose hint is exactly of that kind, under the factory's object at
    // local position zero and scale one; the copy's hint, or null when no template is of that kind.
    HandHintBase* CreateHint(std::type_index kind);
    template <class T>
    T* CreateHint() {
        return static_cast<T*>(CreateHint(std::type_index(typeid(T))));
    }
};

}  // namespace QuillfernLib::HandHint
