#pragma once

// Quantities in written maps, and the one encoder of ERP maps.
//
// A record's toJson keeps each QuantityElement as a quantity (its value and its absent mark) until
// the map is encoded: reading the written map back gives the same quantity, and code that reads
// the map itself (print data) finds a quantity with quantityIn. In the map a quantity is a JSON
// binary value of subtype kQuantitySubtype holding the fixed-point integer (8 bytes, little
// endian) and the absent mark (1 byte); decoded JSON text never holds binary values, so nothing
// read from the server can be taken for one. erpJsonEncode / erpWireJson write each quantity as
// its decimal text (QuantityElement::toJson); request bodies, print data and log lines use them.

#include "core_base/src/value_object/quantity_element.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

inline constexpr std::uint8_t kQuantitySubtype = 0x51;

// The quantity as it stands in a written map.
nlohmann::ordered_json quantityJson(const core_module::QuantityElement& quantity);
// The quantity a written map holds at this place, or nothing when the value is no quantity.
std::optional<core_module::QuantityElement> quantityIn(const nlohmann::ordered_json& value);

// The map with every quantity replaced by its decimal text, for a request body.
nlohmann::ordered_json erpWireJson(nlohmann::ordered_json value);
// The JSON text of a map, quantities as their decimal text; invalid UTF-8 becomes U+FFFD.
std::string erpJsonEncode(nlohmann::ordered_json value);

}  // namespace erp_module
