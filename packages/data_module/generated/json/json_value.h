#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace data_module::json {

// Decoded JSON with its keys in the order they came (entity writers keep field order).
using Json = nlohmann::ordered_json;

// A decoded JSON value held as it came, for untyped fields; null means absent. Shared and never
// changed in place, so copies are cheap.
class JsonValue {
public:
    JsonValue();
    JsonValue(const Json& value);  // NOLINT: a field takes a decoded value as it is
    JsonValue(Json&& value);       // NOLINT

    bool isNull() const;
    const Json& json() const;
    bool operator==(const JsonValue& other) const;

private:
    std::shared_ptr<const Json> value_;
};

// A JSON object with text keys, for map fields.
class JsonMap : public JsonValue {
public:
    JsonMap();  // the empty object
    // Throws a type error unless the value is an object.
    explicit JsonMap(const Json& object);
};

}  // namespace data_module::json

namespace data_module {
using json::JsonMap;
using json::JsonValue;
}  // namespace data_module
