/*
 * Stores the receipt templates of a company as JSON text, one row for refunds and one for sales,
 * and turns them back into entities. Company and template type together pick the row in both
 * directions. A save looks for that row and then updates or inserts; a query tells neither a
 * missing row nor an empty template apart, as both give none.
 */
#include "data_module/src/db/table/enterprise/receipt_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/receipt_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QDebug>

namespace data_module {

// No constraint covers company_id and template_type, so the single row per pair depends on
// saveTemplate looking before it inserts.
const std::string_view ReceiptTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `receipt` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `company_id` Text,\n"
    "  `template_type` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

void ReceiptTable::saveTemplate(const std::string& companyId, const ReceiptEntity& receipt, bool isRefund) {
    // A refund is 0 and a sale 1. queryTemplate repeats this mapping, so a change here has to be
    // made there too, or the stored templates would be read for the wrong type.
    const int64_t templateType = isRefund ? 0 : 1;
    const zq_database_kit::DbRow values{{"company_id", companyId},
                                        {"template_type", templateType},
                                        {"meta", json::dumpText(receipt.toJson())}};
    auto& db = database();
    zq_database_kit::QueryOptions existing;
    existing.where = "company_id = ? AND template_type = ?";
    existing.whereArgs = {companyId, templateType};
    // The look-up uses the same two conditions as the update, so saving the refund template leaves
    // the sale row of the company alone.
    if (!db.query(kName, existing).empty()) {
        const int changed = db.update(kName, values, "company_id = ? AND template_type = ?",
                                      {companyId, templateType}, zq_database_kit::ConflictAlgorithm::replace);
        // Reported in the log only; the caller gets no sign that the template was not stored.
        if (changed < 1)
            qDebug().noquote() << "更新小票模板失败, error: " + QString::fromStdString(values.debugText());
        return;
    }
    const auto rowId = db.insert(kName, values, zq_database_kit::ConflictAlgorithm::replace);
    if (rowId < 1)
        qDebug().noquote() << "插入小票模板失败, error: " + QString::fromStdString(values.debugText());
}

std::optional<ReceiptEntity> ReceiptTable::queryTemplate(const std::string& companyId, bool isRefund) {
    zq_database_kit::QueryOptions options;
    options.where = "company_id = ? AND template_type = ?";
    options.whereArgs = {companyId, isRefund ? 0 : 1};
    const auto rows = database().query(kName, options);
    if (rows.empty()) {
        qDebug().noquote() << QString::fromStdString(companyId + " 查询不到小票模板");
        return std::nullopt;
    }
    const auto meta = decodeJsonOrNull(rows.front().value("meta"));
    // Stops a null before the conversion, so an empty meta reads as no template instead of being
    // passed on to build an entity.
    if (meta.is_null()) return std::nullopt;
    return json::fromJsonAsT<ReceiptEntity>(meta);
}

}  // namespace data_module
