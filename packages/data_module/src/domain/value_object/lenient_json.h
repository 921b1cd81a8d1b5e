#pragma once

// The reading rules of the stored tax data. Locally stored JSON may come from older clients that
// wrote numbers as text and text as numbers, so every reader here answers a value and none throws.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data_module::lenient {

using Json = nlohmann::ordered_json;

std::string_view trimmed(std::string_view text);

// An integer literal's text: white space around it, an optional sign, then decimal digits or
// hexadecimal digits after "0x"; nothing for anything else or beyond 64 bits.
std::optional<int64_t> integerLiteral(std::string_view text);

// The value under `key` of an object; null when the value is no object or has no such key.
const Json& member(const Json& object, std::string_view key);

// A number truncated toward zero; any other value's text read as an integer literal (sign, white
// space around it, "0x" for hexadecimal digits). Nothing for null, non-literals and values beyond
// 64 bits.
std::optional<int64_t> integer(const Json& value);
// The text trimmed; nothing for null or an empty text.
std::optional<std::string> optionalText(const Json& value);
// The optional text, or "".
std::string requiredText(const Json& value);
// True only for the JSON true and the text "true" exactly.
bool boolean(const Json& value);
// normalizeDecimalString of the value's text form (8.0 as "8.0"); "0" for null.
std::string decimal(const Json& value);

}  // namespace data_module::lenient
