#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace erp_module {

// What an attribute group and each of its values carry alike in the specification picker: an id,
// a name and a switch, read leniently since servers name these keys in several ways.
struct GoodsAttributeReferenceItem {
    int64_t id = 0;
    std::string name;
    bool disabled = false;

    // "id" as a whole number, else `idKey`, else 0; the text of the first of `nameKeys` that is not
    // null, else ""; disabled when "disabled" is true or "state" is false.
    static GoodsAttributeReferenceItem read(const Json& map, const char* idKey,
                                            std::initializer_list<const char*> nameKeys);

    // An entry the picker offers: a real id, a name, not disabled.
    bool isUsable() const { return id != 0 && !name.empty() && !disabled; }
    bool operator==(const GoodsAttributeReferenceItem&) const = default;
};

// One value of an attribute group (a specification value such as "Red" or "XL") as the goods
// editor's specification picker reads it. Not in the registry: the reader takes the first key
// that is there.
struct GoodsAttributeReferenceValueEntity : GoodsAttributeReferenceItem {
    // Its id under "id" or "attributeId"; its name under "name", "attributeName" or "valueName".
    // Never throws; anything but a map reads as an empty value.
    static GoodsAttributeReferenceValueEntity fromJson(const Json& map);

    bool operator==(const GoodsAttributeReferenceValueEntity&) const = default;
};

// How the lenient attribute readers take a whole number: the value's text as decimal digits with
// an optional sign; none for null and for any other text ("12.5", "x").
std::optional<int64_t> attributeWholeNumber(const Json& value);

}  // namespace erp_module
