#pragma once
// JSON text of field values, for the test driver. Types without a conversion read as a string naming
// their kind; areas add overloads of FieldToJson for their own types (found by argument lookup).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;
class Component;

std::string JsonQuote(const std::string& text);
std::string JsonNumber(double value);

inline std::string FieldToJson(bool v) {
    return v ? "true" : "false";
}
inline std::string FieldToJson(int v) {
    return std::to_string(v);
}
inline std::string FieldToJson(long v) {
    return std::to_string(v);
}
inline std::string FieldToJson(unsigned v) {
    return std::to_string(v);
}
inline std::string FieldToJson(float v) {
    return JsonNumber(v);
}
inline std::string FieldToJson(double v) {
    return JsonNumber(v);
}
inline std::string FieldToJson(const std::string& v) {
    return JsonQuote(v);
}
std::string FieldToJson(const Vector2& v);
std::string FieldToJson(const Vector3& v);
std::string FieldToJson(const Vector4& v);
std::string FieldToJson(const Quaternion& v);
std::string FieldToJson(const SceneObject* object);
std::string FieldToJson(const Component* component);

template <class E>
requires std::is_enum_v<E> std::string FieldToJson(E v) {
    return std::to_string(static_cast<long long>(v));
}

template <class T>
std::string FieldToJson(const Handle<T>& h) {
    if constexpr (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>) {
        return FieldToJson(h.Get());
    } else {
        return h ? "\"object\"" : "null";
    }
}

template <class T>
std::string FieldToJson(const std::vector<T>& list);

namespace detail {
template <class T>
concept HasFieldJson = requires(const T& v) {
    { FieldToJson(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// Entry point used by the field table: falls back for types that have no conversion.
template <class T>
std::string AnyFieldToJson(const T& v) {
    if constexpr (detail::HasFieldJson<T>) {
        return FieldToJson(v);
    } else {
        return "\"<value>\"";
    }
}

template <class T>
std::string FieldToJson(const std::vector<T>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ",";
        if constexpr (std::is_same_v<T, bool>) {
            out += FieldToJson(static_cast<bool>(list[i]));
        } else {
            out += AnyFieldToJson(list[i]);
        }
    }
    return out + "]";
}

}  // namespace engine
