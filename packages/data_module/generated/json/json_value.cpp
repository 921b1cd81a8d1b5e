#include "data_module/generated/json/json_value.h"

#include "data_module/generated/json/json_convert.h"

#include <nlohmann/json.hpp>

namespace data_module::json {

namespace {
const Json& nullJson() {
    static const Json kNull;
    return kNull;
}
}  // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const Json& value) {
    if (!value.is_null()) value_ = std::make_shared<const Json>(value);
}
JsonValue::JsonValue(Json&& value) {
    if (!value.is_null()) value_ = std::make_shared<const Json>(std::move(value));
}

bool JsonValue::isNull() const { return !value_; }
const Json& JsonValue::json() const { return value_ ? *value_ : nullJson(); }
bool JsonValue::operator==(const JsonValue& other) const { return json() == other.json(); }

JsonMap::JsonMap() : JsonValue(Json::object()) {}
JsonMap::JsonMap(const Json& object) : JsonValue(requireObject(object, "Map<String, dynamic>")) {}

}  // namespace data_module::json
