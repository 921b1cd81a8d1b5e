#include "data_module/src/db/enterprise_database.h"

#include "data_module/src/db/column_upgrade.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/db/table/enterprise/member_level_table.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/db/table/enterprise/order_number_table.h"
#include "data_module/src/db/table/enterprise/receipt_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

namespace data_module {

EnterpriseDatabase::EnterpriseDatabase() = default;

EnterpriseDatabase::~EnterpriseDatabase() = default;

std::vector<std::shared_ptr<zq_database_kit::DbTable>> EnterpriseDatabase::makeTables() {
    return {
        std::make_shared<DeviceIdentifierTable>(), std::make_shared<MemberLevelTable>(),
        std::make_shared<MemberTable>(),           std::make_shared<ReceiptTable>(),
        std::make_shared<OrderNumberTable>(),      std::make_shared<SyncTimeTable>(),
        std::make_shared<CompanyConfigTable>(),    std::make_shared<StoreConfigTable>(),
    };
}

std::vector<zq_database_kit::MigrationStep> EnterpriseDatabase::migrations() const {
    return {&EnterpriseDatabase::upgrade};
}

void EnterpriseDatabase::upgrade(zq_database_kit::Database& db, int /*newVersion*/, int oldVersion) {
    static const std::vector<detail::ColumnPart> kParts = {
        {2, {{"company", "pos_transfer_receive", "int DEFAULT 0"}}},
        {3, {{"company", "salesman_info_verification", "int DEFAULT 0"}}},
        {4, {{"company", "allow_future_date", "INTEGER DEFAULT 0"}}},
        {5, {{"company", "zero_price_sale_allowed", "INTEGER DEFAULT 0"}}},
        {10,
         {{"company", "pos_customer_credit_enabled", "INTEGER DEFAULT 0"},
          {"member", "allow_partial_payment", "INTEGER DEFAULT 0"}}},
        {11, {{"company", "auto_authorize_customer_credit", "INTEGER DEFAULT 0"}}},
    };
    detail::runColumnParts(db, oldVersion, kParts);
}

void EnterpriseDatabase::onOpenFailed(const std::string& error) {
    zq_database_kit::logError("打开数据库异常", error, {}, true);
}

}  // namespace data_module
