#pragma once

// The texts of a stock document's line, one record for the POS and the ERP modules: the goods
// receipt's lines and the other stock documents' lines carry them alike. Each module derives its
// own record from it; the JSON keys are the field names in this order.

#include "data_module/generated/json/json_field.h"
#include "data_module/generated/json/json_value.h"

#include <string>

namespace data_module {

// "spec" is the specification text shown for the line; "serial" is one value here, not a list.
struct DocumentLineTexts {
    PAVU_FIELDS(DocumentLineTexts);
    PAVU_FIELD(Opt<std::string>, spec);
    PAVU_FIELD(Opt<std::string>, cell);
    PAVU_FIELD(JsonValue, serial);
    PAVU_FIELD(JsonValue, exp);
    PAVU_FIELD(JsonValue, code);
    PAVU_FIELD(JsonValue, type);
};

}  // namespace data_module
