#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq_database_kit {
class DbRow;
class DbValue;
}  // namespace zq_database_kit

namespace data_module {

// Reading and writing the account tables' rows as the maps their entities read.

// A column value as JSON: NULL null, integers and reals as numbers, texts as texts.
nlohmann::ordered_json accountColumnJson(const zq_database_kit::DbValue& value);
// The map {key: column value} for the pairs (column, key), in the order given.
nlohmann::ordered_json accountRowMap(const zq_database_kit::DbRow& row,
                                     const std::vector<std::pair<const char*, const char*>>& columnKeys);
// Compact JSON text of a value ("null" for null).
std::string accountJsonText(const nlohmann::ordered_json& value);
// The decoded column text; null for a NULL column or an empty text. Throws on malformed text.
nlohmann::ordered_json decodeJsonOrNull(const zq_database_kit::DbValue& value);

}  // namespace data_module
