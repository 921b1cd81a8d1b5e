#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// One value of an attribute group (a specification value such as "Red" or "XL") as the goods
// editor's specification picker reads it. Not in the registry: servers name its keys in several
// ways, and the reader takes the first that is there.
struct GoodsAttributeReferenceValueEntity {
    int64_t id = 0;
    std::string name;
    bool disabled = false;

    // "id" as a whole number, else "attributeId", else 0; the text of the first of "name",
    // "attributeName", "valueName" that is not null, else ""; disabled when "disabled" is true or
    // "state" is false. Never throws; anything but a map reads as an empty value.
    static GoodsAttributeReferenceValueEntity fromJson(const Json& map);

    // A value the picker offers: a real id, a name, not disabled.
    bool isUsable() const { return id != 0 && !name.empty() && !disabled; }
    bool operator==(const GoodsAttributeReferenceValueEntity&) const = default;
};

// How the lenient attribute readers take a whole number: the value's text as decimal digits with
// an optional sign; none for null and for any other text ("12.5", "x").
std::optional<int64_t> attributeWholeNumber(const Json& value);

}  // namespace erp_module
