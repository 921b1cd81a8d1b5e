#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The definition of one user-defined field of a module ("customer", "goods").
struct CustomFieldEntity {
    PAVU_ENTITY(CustomFieldEntity);
    PAVU_FIELD(std::string, field) = "";      // the key a CustomFieldValueEntity names it by
    PAVU_FIELD(std::string, fieldName) = "";  // the label shown
    PAVU_FIELD(std::string, fieldType) = "";
    PAVU_FIELD(std::string, fieldMatch) = "";  // a pattern the value must contain a match of; empty: none
    PAVU_FIELD(bool, isRequired) = false;
};

// The check of entered custom-field values (field key to text; a key not there is no value)
// against their definitions, in definition order: the message of the first failing field ("%s is
// required" before "%s incorrect format", with its fieldName), or none when all pass. A pattern
// that does not compile is logged once and checks nothing; a match the engine gives up on (too
// much backtracking) counts as no match.
std::optional<QString> customFieldFailure(const std::vector<CustomFieldEntity>& definitions,
                                          const std::map<std::string, std::string>& values);

}  // namespace erp_module
