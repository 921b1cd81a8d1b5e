#pragma once

// The reading rules of the local order body, one function each, named as the tables name them.
// A missing key and a null value read the same. The rules that can fail throw
// json::JsonTypeError; the public readers turn it into a VoTypeError. Included by .cpp files only.

#include "core_module/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_convert.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module::vo_rules {

using json::Json;

std::optional<int64_t> integerIfInteger(const Json& map, std::string_view key);
int64_t integerIfIntegerElse0(const Json& map, std::string_view key);
std::optional<std::string> textIfText(const Json& map, std::string_view key);
std::optional<std::string> textIfTextElse(const Json& map, std::string_view key, std::string_view fallback);
// Any value's decimal or textual form (the integer 12 gives "12").
std::optional<std::string> asText(const Json& map, std::string_view key);
// A text or nothing; any other kind fails the read.
std::optional<std::string> castToText(const Json& map, std::string_view key);
// Integer or decimal number, truncated toward zero.
std::optional<int64_t> numberToInteger(const Json& map, std::string_view key);
// Through QuantityElement::from: a number or numeric text; else zero marked absent.
core_module::QuantityElement quantity(const Json& map, std::string_view key);
std::optional<core_module::QuantityElement> quantityIfPresent(const Json& map, std::string_view key);
// Canonical decimal text (normalizeDecimalString of the value's text form).
std::optional<std::string> decimalText(const Json& map, std::string_view key);

// The element as a map; any other kind fails the read.
const Json& requireMap(const Json& element, std::string_view what);
// The element as a text; any other kind fails the read.
std::string requireText(const Json& element);

// The value under key when it is a map, read by `read`; otherwise nothing.
template <class Read>
auto recordIfMap(const Json& map, std::string_view key, Read read) -> std::optional<decltype(read(map))> {
    auto it = map.find(key);
    if (it == map.end() || !it->is_object()) return std::nullopt;
    return read(*it);
}

// The value under key when it is a list, each element read by `readElement`; otherwise nothing.
template <class Read>
auto listIfList(const Json& map, std::string_view key, Read readElement)
    -> std::optional<std::vector<decltype(readElement(map))>> {
    auto it = map.find(key);
    if (it == map.end() || !it->is_array()) return std::nullopt;
    std::vector<decltype(readElement(map))> list;
    list.reserve(it->size());
    for (const auto& element : *it) list.push_back(readElement(element));
    return list;
}

// The writers' form of a field that may be none: its value, or null.
template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace data_module::vo_rules
