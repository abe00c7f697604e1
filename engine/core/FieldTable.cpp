/*
 * Looks fields up by exact name with a linear scan, then reads or writes them through the
 * functions stored in the FieldInfo. OnFieldWritten runs only after a value was really assigned,
 * so a type mismatch stays silent.
 */
#include "engine/core/FieldTable.h"

#include "engine/core/Component.h"

namespace engine {

const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const auto& f : _fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

bool AssignField(Component& component, std::string_view name, const std::any& value) {
    const FieldInfo* f = component.Fields().Find(name);
    if (!f || !f->assign(component, value)) return false;
    component.OnFieldWritten(name);
    return true;
}

std::optional<std::string> FieldJsonText(const Component& component, std::string_view name) {
    const FieldInfo* f = component.Fields().Find(name);
    if (!f) return std::nullopt;
    return f->json(component);
}

}  // namespace engine
