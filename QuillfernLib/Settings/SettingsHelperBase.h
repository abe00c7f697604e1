#pragma once
// The root of a settings panel: creates its rows under SettingsList from one template per row kind.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace QuillfernLib::Settings {

class SettingsHelperBase : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> SettingsList;

    // A new row of kind T at the bottom of the list, or nothing (and an error line) when the list or
    // T's template is missing.
    template <class T>
    T* AddControl() {
        engine::SceneObject* child = AddControlObject(typeid(T));
        if (!child) return nullptr;
        T* control = child->GetComponent<T>();
        if (!control) {
            engine::Log::Error("SettingsHelperBase: the row '" + child->Name() + "' has no " +
                               engine::ShortTypeName(typeid(T)) + ".");
        }
        InitComponent(*child);
        return control;
    }

    const std::vector<engine::Handle<engine::SceneObject>>& Controls() const { return _setttingsControls; }

  protected:
    // Prepares one new row.
    virtual void InitComponent(engine::SceneObject& control) = 0;

    std::vector<engine::Handle<engine::SceneObject>> _setttingsControls;
    std::map<std::type_index, std::shared_ptr<engine::Prefab>> _templatesDictionary;

  private:
    engine::SceneObject* AddControlObject(const std::type_info& type);
};

}  // namespace QuillfernLib::Settings
