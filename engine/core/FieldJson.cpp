/*
 * Builds JSON text for field values. Strings pass through JsonQuote and floating-point numbers
 * through JsonNumber; vectors and quaternions become arrays, while objects and components are
 * written as references by path, not by content.
 */
#include "engine/core/FieldJson.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Utf8.h"

namespace engine {

std::string JsonQuote(const std::string& raw) {
    // JSON text is UTF-8: bytes that are not (a path or name in another encoding) become U+FFFD.
    const std::string text = ValidUtf8(raw);
    std::string out = "\"";
    // Unsigned matters: as a signed char, a UTF-8 byte above 0x7F would be negative, pass the test
    // below 0x20 and be escaped wrongly.
    for (const unsigned char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(value)) return "null";
    char buf[32];
    // Nine significant digits bring a float back exactly (0.1f gives 0.100000001), but a double
    // can lose precision.
    std::snprintf(buf, sizeof buf, "%.9g", value);
    return buf;
}

namespace {
std::string Array(std::initializer_list<float> values) {
    std::string out = "[";
    bool first = true;
    for (float v : values) {
        if (!first) out += ",";
        first = false;
        out += JsonNumber(v);
    }
    return out + "]";
}
}  // namespace

std::string FieldToJson(const Vector2& v) {
    return Array({v.x, v.y});
}
std::string FieldToJson(const Vector3& v) {
    return Array({v.x, v.y, v.z});
}
std::string FieldToJson(const Vector4& v) {
    return Array({v.x, v.y, v.z, v.w});
}
std::string FieldToJson(const Quaternion& v) {
    return Array({v.x, v.y, v.z, v.w});
}
std::string FieldToJson(const SceneObject* object) {
    return object ? JsonQuote(object->Path()) : "null";
}
std::string FieldToJson(const Component* component) {
    // Must come first, since the path is read through the component's owner.
    if (!component) return "null";
    return "{\"object\":" + JsonQuote(component->GetSceneObject().Path()) +
           ",\"type\":" + JsonQuote(component->TypeName()) + "}";
}

}  // namespace engine
