#pragma once

// The reading rules of the local order body, one function each, named as the tables name them.
// A missing key and a null value read the same. The rules that can fail throw
// json::JsonTypeError; the public readers turn it into a VoTypeError. Included by .cpp files only.

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_convert.h"
#include "zq_json_kit/src/json_or_null.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module::vo_rules {

using json::Json;

// The element as a map; any other kind fails the read.
const Json& requireMap(const Json& element, std::string_view what);
// The element as a text; any other kind fails the read.
std::string requireText(const Json& element);

// One map read key by key through the rules. Keys usually come in the order this system writes
// them, so each lookup starts after the key found last.
class VoMap {
public:
    explicit VoMap(const Json& map);

    // The value under key; nullptr when missing or null.
    const Json* value(std::string_view key);

    std::optional<int64_t> integerIfInteger(std::string_view key);
    int64_t integerIfIntegerElse0(std::string_view key);
    std::optional<std::string> textIfText(std::string_view key);
    std::string textIfTextElse(std::string_view key, std::string_view fallback);
    // Any value's decimal or textual form (the integer 12 gives "12").
    std::optional<std::string> asText(std::string_view key);
    // A text or nothing; any other kind fails the read.
    std::optional<std::string> castToText(std::string_view key);
    // Integer or decimal number, truncated toward zero.
    std::optional<int64_t> numberToInteger(std::string_view key);
    // Through QuantityElement::from: a number or numeric text; else zero marked absent.
    core_module::QuantityElement quantity(std::string_view key);
    std::optional<core_module::QuantityElement> quantityIfPresent(std::string_view key);
    // Canonical decimal text (normalizeDecimalString of the value's text form).
    std::optional<std::string> decimalText(std::string_view key);

    // The value under key when it is a map, read by `read`; otherwise nothing.
    template <class Read>
    auto recordIfMap(std::string_view key, Read read)
        -> std::optional<decltype(read(std::declval<const Json&>()))> {
        const Json* found = value(key);
        if (!found || !found->is_object()) return std::nullopt;
        return read(*found);
    }

    // The value under key when it is a list, each element read by `readElement`; otherwise nothing.
    template <class Read>
    auto listIfList(std::string_view key, Read readElement)
        -> std::optional<std::vector<decltype(readElement(std::declval<const Json&>()))>> {
        const Json* found = value(key);
        if (!found || !found->is_array()) return std::nullopt;
        std::vector<decltype(readElement(*found))> list;
        list.reserve(found->size());
        for (const auto& element : *found) list.push_back(readElement(element));
        return list;
    }

private:
    const Json::object_t* object_;
    std::size_t hint_ = 0;
};

// The writers' form of a field that may be none: its value, or null.
using zq_json_kit::jsonOrNull;

// Appends a key to a map being written. Each writer puts every key once, so the search that
// operator[] makes first is skipped.
inline void put(Json& map, std::string_view key, Json value) {
    map.get_ref<Json::object_t&>().emplace_back(std::string(key), std::move(value));
}

}  // namespace data_module::vo_rules
