/*
 * Keeps a JSON value behind a shared pointer to const, with an empty pointer standing for null.
 * Readers and comparison go through json(), which turns that empty pointer back into a null value;
 * JsonMap admits objects only.
 */
#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

namespace zq_json_kit {

namespace {
// Static, so the reference json() returns for an empty pointer stays valid after the call.
const Json& nullJson() {
    static const Json kNull;
    return kNull;
}
}  // namespace

std::string kindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "Null";
        case Json::value_t::string:
            return "String";
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "int";
        case Json::value_t::number_float:
            return "double";
        case Json::value_t::array:
            return "List<dynamic>";
        case Json::value_t::object:
            return "_Map<String, dynamic>";
        // Binary and discarded values end here.
        default:
            return "Object";
    }
}

// Returns its own argument, so the result lives no longer than what was passed in.
const Json& requireObject(const Json& value, std::string_view wanted) {
    if (!value.is_object())
        throw JsonTypeError("type '" + kindName(value) + "' is not a subtype of type '" +
                            std::string(wanted) + "'");
    return value;
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const Json& value) {
    if (!value.is_null()) value_ = std::make_shared<const Json>(value);
}
JsonValue::JsonValue(Json&& value) {
    if (!value.is_null()) value_ = std::make_shared<const Json>(std::move(value));
}

bool JsonValue::isNull() const {
    return !value_;
}
const Json& JsonValue::json() const {
    return value_ ? *value_ : nullJson();
}
bool JsonValue::operator==(const JsonValue& other) const {
    // Compares contents, not pointers: separately built equal trees match, and so do two nulls.
    return json() == other.json();
}

JsonMap::JsonMap() : JsonValue(Json::object()) {}
// The check runs before the base copies the value, so a list throws "type 'List<dynamic>' is not a
// subtype of type 'Map<String, dynamic>'".
JsonMap::JsonMap(const Json& object) : JsonValue(requireObject(object, "Map<String, dynamic>")) {}

}  // namespace zq_json_kit
