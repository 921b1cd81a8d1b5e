#include "data_module/src/db/table/app/account_row_json.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

namespace data_module {

using Json = nlohmann::ordered_json;

Json accountColumnJson(const zq_database_kit::DbValue& value) {
    if (auto whole = value.toInt(); whole && value.isInt()) return *whole;
    if (auto real = value.toReal(); real && value.isReal()) return *real;
    if (auto text = value.toText()) return *text;
    return nullptr;
}

Json accountRowMap(const zq_database_kit::DbRow& row,
                   const std::vector<std::pair<const char*, const char*>>& columnKeys) {
    Json map = Json::object();
    for (const auto& [column, key] : columnKeys) map[key] = accountColumnJson(row.value(column));
    return map;
}

std::string accountJsonText(const Json& value) {
    return json::dumpText(value);
}

Json decodeJsonOrNull(const zq_database_kit::DbValue& value) {
    const auto text = value.toText();
    if (!text || text->empty()) return nullptr;
    auto decoded = zq_json_kit::parseJsonText(*text);
    if (decoded.is_discarded()) throw std::invalid_argument("the stored value is no JSON or nests too deep");
    return decoded;
}

}  // namespace data_module
