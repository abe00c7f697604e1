#pragma once
// The scale coefficient of the graphics, read from the JSON text resource "ScalingRules":
// {"scaleCoeff": "1,25"}. The value is written with a decimal comma; a point in it separates digit
// groups ("1.250,5" is 1250.5, "1.25" is 125). A plain JSON number is taken as it is.

#include <string>

namespace QuillfernLib::ResourcesHelpers {

class GraphicCoefficient {
  public:
    GraphicCoefficient() = delete;

    static constexpr const char* DefaultJsonPath = "./Assets/Resources/ScalingRules.json";

    static float GetCoefficient();
    // `jsonPath` names the file below a "Resources/" folder; the resource is read from the built-in
    // resources folder. 1 when the path has no "Resources/" (logged), when there is no such resource,
    // or when its value can not be read (logged).
    static float GetCoefficient(const std::string& jsonPath);

    // "1.250,5" -> 1250.5. False for anything that is not such a number.
    static bool TryParseCommaDecimal(const std::string& text, float& value);
};

}  // namespace QuillfernLib::ResourcesHelpers
