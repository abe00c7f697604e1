#pragma once
// Named, typed fields of a component type, readable and writable by name.
//
// The localizer writes fields, the page resource settings fill texture and sprite fields, and the
// test driver reads them as JSON. A component type lists its fields once:
//
//   const engine::FieldTable& Card::Fields() const {
//       static const auto table = engine::FieldTable::Of<Card>(&Base::StaticFields())
//           .Add("Answer", &Card::Answer)
//           .Add("IsOpen", &Card::IsOpen);
//       return table;
//   }

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldJson.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::type_index type;
    std::function<void*(Component&)> address;
    std::function<std::string(const Component&)> json;
    // Stores a value held by `value` when it holds exactly the field's type; false otherwise (and for
    // fields that cannot be copied into).
    std::function<bool(Component&, const std::any&)> assign;
};

class FieldTable {
  public:
    // A table for component type C, starting with the fields of a base table (if any).
    template <class C>
    static FieldTable Of(const FieldTable* base = nullptr) {
        FieldTable t;
        if (base) t._fields = base->_fields;
        return t;
    }

    template <class C, class T>
    FieldTable& Add(std::string name, T C::*member) {
        FieldInfo info{
            std::move(name), std::type_index(typeid(T)),
            [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); },
            [member](const Component& c) { return AnyFieldToJson(static_cast<const C&>(c).*member); },
            [member](Component& c, const std::any& value) {
                if constexpr (std::is_copy_assignable_v<T>) {
                    if (const T* v = std::any_cast<T>(&value)) {
                        static_cast<C&>(c).*member = *v;
                        return true;
                    }
                }
                return false;
            }};
        for (auto& f : _fields) {
            if (f.name == info.name) {
                f = std::move(info);
                return *this;
            }
        }
        _fields.push_back(std::move(info));
        return *this;
    }

    const FieldInfo* Find(std::string_view name) const;
    const std::vector<FieldInfo>& All() const { return _fields; }

  private:
    std::vector<FieldInfo> _fields;
};

// Address of a field of the given type, or nullptr when the component has no such field or the type
// differs.
template <class T>
T* FieldPointer(Component& component, std::string_view name);

// Writes `value` into the named field and tells the component (OnFieldWritten). False, writing
// nothing, when there is no such field or `value` does not hold the field's exact type.
bool AssignField(Component& component, std::string_view name, const std::any& value);

// JSON text of a field's value, or nothing when there is no such field.
std::optional<std::string> FieldJsonText(const Component& component, std::string_view name);

}  // namespace engine
