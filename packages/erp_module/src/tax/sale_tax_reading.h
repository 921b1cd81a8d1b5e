#pragma once

// The reading and checking rules shared by the ERP tax objects. The ERP server sends every
// selection key also with a "tax" prefix and keeps names exactly as typed, so these rules differ
// from the point-of-sale ones on purpose.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace erp_module::detail {

using Json = nlohmann::ordered_json;

// The value under `key`, or under `prefixedKey` when the first is absent or null.
const Json& saleTaxValue(const Json& object, std::string_view key, std::string_view prefixedKey);
// The value's text as sent; the fallback for null.
std::string saleTaxText(const Json& value, std::string_view fallback);
// The value's text as sent when it is not blank; nothing otherwise.
std::optional<std::string> saleTaxCode(const Json& value);
// The canonical text of the value read as a decimal ("0" for null and non-decimals): 10.50 gives 10.5.
std::string saleTaxCanonicalDecimal(const Json& value);
// Empty after trimming white space (Unicode's too).
bool isBlankSaleTaxText(std::string_view text);
// One component (or snapshot item) the ERP can compute with: an id of at least 1, a name, a rate
// that is not below zero.
bool passesSaleTaxComponentRule(int64_t taxItemId, std::string_view taxName, std::string_view rate);

}  // namespace erp_module::detail
