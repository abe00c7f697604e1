/*
 * Packs the field selected by Type into a std::any, so a reader must any_cast to exactly that
 * field's type. ObjectValue and EnumValue are already std::any; returning them copies the held
 * object instead of nesting one any inside another.
 */
#include "QuillfernLib/Localizer/SerializableValue.h"

namespace QuillfernLib::Localizer {

std::any SerializableValue::Value() const {
    switch (Type) {
        case SerializeType::Int:
            return IntValue;
        case SerializeType::Boolean:
            return BooleanValue;
        case SerializeType::Color:
            return ColorValue;
        case SerializeType::Object:
            return ObjectValue;
        case SerializeType::Vector2:
            return Vector2Value;
        case SerializeType::Vector3:
            return Vector3Vaulue;
        case SerializeType::Vector4:
            return Vector4Value;
        case SerializeType::Float:
            return FloatValue;
        case SerializeType::String:
            return StringValue;
        case SerializeType::Enum:
            return EnumValue;
        case SerializeType::Curve:
            return CurveValue;
    }
    return {};
}

}  // namespace QuillfernLib::Localizer
