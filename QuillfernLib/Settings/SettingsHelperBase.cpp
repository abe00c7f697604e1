/*
 * Turns a row type into a live row: the type's template is looked up, copied under the list and
 * the copy recorded as a handle. The template map starts empty, so a derived class must fill it
 * before the first row is requested.
 */
#include "QuillfernLib/Settings/SettingsHelperBase.h"

#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"

namespace QuillfernLib::Settings {

engine::SceneObject* SettingsHelperBase::AddControlObject(const std::type_info& type) {
    engine::SceneObject* list = SettingsList.Get();
    if (!list) {
        engine::Log::Error("Can`t find SettingsList.");
        return nullptr;
    }
    const auto found = _templatesDictionary.find(std::type_index(type));
    if (found == _templatesDictionary.end() || !found->second) {
        engine::Log::Error("SettingsHelperBase: there is no template for " + engine::ShortTypeName(type) +
                           ".");
        return nullptr;
    }
    engine::SceneObject* child =
        StandardClassesExtended::SceneObjectExtendetMethods::AddChild(list, found->second.get());
    if (!child) return nullptr;
    // The number is the count of rows recorded before this one, so a third row whose copy is
    // called "Row" becomes "2.Row".
    child->SetName(std::to_string(_setttingsControls.size()) + "." + child->Name());
    _setttingsControls.emplace_back(*child);
    return child;
}

}  // namespace QuillfernLib::Settings
