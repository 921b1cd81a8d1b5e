#pragma once

// What an ERP record header includes to declare its fields (see README.md beside this file).
// Light on purpose: the reading and writing code is made in the record's .cpp (erp_entity_codec.h).

#include "core_base/src/value_object/quantity_element.h"
#include "zq_json_kit/src/json_field.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace erp_module {

using core_module::QuantityElement;
using zq_json_kit::Json;
using zq_json_kit::JsonMap;
using zq_json_kit::JsonValue;
using zq_json_kit::List;
using zq_json_kit::Opt;

// The ERP module's one conversion error: a value of the wrong kind where a record, a list or a
// list element was needed, and a required field read before it was set.
class JsonConvertError : public std::runtime_error {
public:
    explicit JsonConvertError(const std::string& message) : std::runtime_error(message) {}
    static JsonConvertError unsetField(std::string_view field) {
        return JsonConvertError("LateInitializationError: Field '" + std::string(field) +
                                "' has not been initialized.");
    }
};

// A field without any default: unset until it is read or assigned.
template <class T>
using Required = zq_json_kit::Required<T, JsonConvertError>;

// The value a "preset" field holds from the moment its record is made, one per kind of value:
// 0 for integers, the empty text, false for flags and 0.0 for reals.
template <class T>
inline const T preset = T{};

}  // namespace erp_module

#define PAVU_ERP_REQUIRED(Type, name, ...)                                                 \
    PAVU_FIELD_KEY(::erp_module::Required<Type>, name, #name __VA_OPT__(, ) __VA_ARGS__) { \
#name                                                                              \
    }
