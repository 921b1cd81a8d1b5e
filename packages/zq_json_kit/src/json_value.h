#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zq_json_kit {

// Decoded JSON with its keys in the order they came (record writers keep field order).
using Json = nlohmann::ordered_json;

// A value of the wrong kind where a list, a map or a list element was needed.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kind of a decoded value as the error texts name it: String, int, double, bool, Null ...
std::string kindName(const Json& value);
// The value itself when it is an object; a JsonTypeError naming `wanted` otherwise.
const Json& requireObject(const Json& value, std::string_view wanted);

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

}  // namespace zq_json_kit
