#include "QuillfernLib/HandHint/HandHintFactory.h"

#include "engine/core/Transform.h"

namespace QuillfernLib::HandHint {

HandHintBase* HandHintFactory::CreateHint(std::type_index kind) {
    for (const auto& hintTemplate : HintsTemplates) {
        const HandHintBase* specimen = hintTemplate.Specimen();
        if (!specimen || std::type_index(typeid(*specimen)) != kind) continue;

        engine::SceneObject& copy = engine::Instantiate(*hintTemplate.prefab, &GetSceneObject());
        copy.GetTransform().SetLocalScale(engine::Vector3(1.0f));
        copy.GetTransform().SetLocalPosition(engine::Vector3(0.0f));
        // The copy's hint of the same kind (a template might hold hints of other kinds too).
        for (HandHintBase* hint : copy.GetComponentsInChildren<HandHintBase>(true)) {
            if (std::type_index(typeid(*hint)) == kind) return hint;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace QuillfernLib::HandHint
