#pragma once

// The untyped JSON values of records live in zq_json_kit, shared with the ERP module; the data
// module keeps its names for them.

#include "zq_json_kit/src/json_value.h"

namespace data_module::json {
using zq_json_kit::Json;
using zq_json_kit::JsonMap;
using zq_json_kit::JsonTypeError;
using zq_json_kit::JsonValue;
using zq_json_kit::kindName;
using zq_json_kit::requireObject;
}  // namespace data_module::json

namespace data_module {
using json::JsonMap;
using json::JsonValue;
}  // namespace data_module
