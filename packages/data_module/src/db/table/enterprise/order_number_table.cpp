/*
 * Keeps the document-number rule of each company as JSON text in SQLite, next to a retail number
 * that is only read here. A write first looks for the company's row and then updates or inserts; a
 * read parses the text again and hands out rule and number separately, so either can be missing.
 * Database errors are not caught, while a write that touches no row is only logged.
 */
#include "data_module/src/db/table/enterprise/order_number_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QDebug>

namespace data_module {

// Nothing makes company_id unique, so one row per company rests on the look-up in upsert. IF NOT
// EXISTS leaves an existing table as it is, so a column added here does not reach databases that
// already have the table.
const std::string_view OrderNumberTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `orderNumber` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `company_id` Text,\n"
    "  `retail_number` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

void OrderNumberTable::upsert(const std::string& companyId, const json::Json& rule) {
    // retail_number is left out on purpose of the update: an existing row keeps its number, and a
    // newly inserted one starts with NULL.
    const zq_database_kit::DbRow values{{"company_id", companyId}, {"meta", json::dumpText(rule)}};
    auto& db = database();
    zq_database_kit::QueryOptions existing;
    existing.where = "company_id = ?";
    existing.whereArgs = {companyId};
    if (!db.query(kName, existing).empty()) {
        const int changed = db.update(kName, values, "company_id = ?", {companyId},
                                      zq_database_kit::ConflictAlgorithm::replace);
        // Only logged: upsert returns nothing, so the caller does not learn that no row was
        // changed.
        if (changed < 1)
            qDebug().noquote() << "更新订单规则数据失败, error: " +
                                      QString::fromStdString(values.debugText());
        return;
    }
    const auto rowId = db.insert(kName, values, zq_database_kit::ConflictAlgorithm::replace);
    if (rowId < 1)
        qDebug().noquote() << "插入订单规则数据失败, error: " + QString::fromStdString(values.debugText());
}

// A missing row gives no result at all, while a row without a usable rule still gives a result
// that carries the retail number.
std::optional<StoredOrderRule> OrderNumberTable::queryRule(const std::string& companyId) {
    zq_database_kit::QueryOptions options;
    options.where = "company_id = ?";
    options.whereArgs = {companyId};
    const auto rows = database().query(kName, options);
    if (rows.empty()) {
        qDebug().noquote() << QString::fromStdString(companyId + " 查询不到订单规则");
        return std::nullopt;
    }
    const auto& row = rows.front();
    StoredOrderRule stored;
    // Only a JSON object counts as a rule; null or, say, an array leaves the rule unset.
    if (const auto meta = decodeJsonOrNull(row.value("meta")); meta.is_object()) stored.rule = meta;
    stored.retailNumber = row.value("retail_number").toInt();
    return stored;
}

// The retail number goes with the row, so a later upsert starts again without one.
void OrderNumberTable::removeRule(const std::string& companyId) {
    database().remove(kName, "company_id = ?", {companyId});
}

}  // namespace data_module
