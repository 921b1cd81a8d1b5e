#include "data_module/src/db/table/enterprise/receipt_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/receipt_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <nlohmann/json.hpp>

#include <QDebug>

namespace data_module {

const std::string_view ReceiptTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `receipt` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `company_id` Text,\n"
    "  `template_type` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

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
    if (meta.is_null()) return std::nullopt;
    return json::fromJsonAsT<ReceiptEntity>(meta);
}

}  // namespace data_module
