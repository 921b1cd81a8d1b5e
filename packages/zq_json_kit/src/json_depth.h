#pragma once

// Outside JSON may nest deeper than any stack: answers are refused past a fixed depth before
// they are parsed, and what walks a value that did not come through that check walks it
// without recursion.

#include "zq_json_kit/src/json_value.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zq_json_kit {

// The deepest nesting of lists and maps an outside answer may have.
inline constexpr int kMaxJsonDepth = 256;
// The most rows (of any kind: maps, lists, numbers, texts) one list of an outside answer may hold:
// the pages asked for hold at most 1,000, the pickers' "load everything" lists tens of thousands.
inline constexpr std::size_t kMaxJsonListRows = 65536;
// The most values (every member and row, scalars included) a whole outside answer may hold: 64 for
// each row of the longest list. A parsed value costs tens of bytes whatever its text's size, so
// this bounds the memory an answer takes once read.
inline constexpr std::size_t kMaxJsonValues = kMaxJsonListRows * 64;

// Whether the JSON text nests lists and maps deeper than `limit`, read from its brackets
// (those inside strings don't count) without parsing it. Text that is no JSON answers as its
// brackets say: the parser refuses it afterwards.
bool jsonTextDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

// What makes an outside JSON text unreadable before it is parsed.
enum class JsonTextFault { none, tooDeep, tooManyRows, tooManyValues };

// Whether the text nests deeper than `depthLimit`, has a list of more than `rowLimit` rows or more
// than `valueLimit` values in all, read from its brackets and commas and never parsed (as
// jsonTextDeeperThan).
JsonTextFault jsonTextFault(std::string_view text, int depthLimit = kMaxJsonDepth,
                            std::size_t rowLimit = kMaxJsonListRows, std::size_t valueLimit = kMaxJsonValues);

// The one reader of outside JSON text: the decoded value, or a discarded value
// (is_discarded()) when the text is no JSON or nests deeper than kMaxJsonDepth. Values it gives
// are shallow enough for every recursive walk of nlohmann (copy, compare, dump).
Json parseJsonText(std::string_view text);
// The same, keys in nlohmann's sorted order, for readers that keep plain maps.
nlohmann::json parsePlainJsonText(std::string_view text);

// The value's compact JSON text, as dump() gives it with bytes that are not UTF-8 shown as
// U+FFFD; a value of any depth.
std::string compactJsonText(const Json& value);

}  // namespace zq_json_kit
