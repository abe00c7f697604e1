#pragma once
// Which kind of value a SerializableValue carries.

namespace QuillfernLib::Localizer {

enum class SerializeType {
    Int = 0,
    Boolean = 1,
    Color = 2,
    Object = 3,
    Vector2 = 4,
    Vector3 = 5,
    Vector4 = 6,
    Float = 7,
    String = 8,
    Enum = 9,
    Curve = 10,
};

}  // namespace QuillfernLib::Localizer
