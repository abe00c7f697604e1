#pragma once
// One localized value of any of the kinds a field can have. Only the field named by Type counts;
// Value() hands it out in the form a field of that kind is written with.
//
// Object and Enum values hold the stored thing itself (a texture handle, an enumeration value of
// the target field's own type), so they are written only into a field of exactly that type.

#include <any>
#include <string>

#include "QuillfernLib/Localizer/SerializeType.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Localizer {

class SerializableValue {
  public:
    SerializeType Type = SerializeType::Int;
    int IntValue = 0;
    bool BooleanValue = false;
    engine::Color ColorValue{0.0f, 0.0f, 0.0f, 0.0f};
    std::any ObjectValue;
    engine::Vector2 Vector2Value{0.0f};
    engine::Vector3 Vector3Vaulue{0.0f};
    engine::Vector4 Vector4Value{0.0f};
    float FloatValue = 0.0f;
    std::string StringValue;
    std::any EnumValue;
    engine::AnimationCurve CurveValue;

    // The value of the kind named by Type; empty for a Type outside the enumeration.
    std::any Value() const;
};

}  // namespace QuillfernLib::Localizer
