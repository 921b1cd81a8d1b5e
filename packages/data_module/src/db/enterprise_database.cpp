/*
 * Sets up the enterprise database file, upgrades older ones and rescues local changes when a
 * damaged file is replaced. makeTables() and migrations() give the base class the schema and the
 * upgrade step. After a damaged file is set aside, onSetAside() copies the members still waiting
 * for upload into the fresh file and raises remade_, which takeRemade() hands out once so that the
 * server's data is pulled again.
 */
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
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"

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
    // The columns of one part share a guard: in the part below 10, a failure on the company column
    // also leaves the member column unadded.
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
    // A file stored at version 4 skips the first three parts and gets those below 5, 10 and 11.
    detail::runColumnParts(db, oldVersion, kParts);
}

namespace {

// The rows of the damaged file's member table that hold a change not uploaded yet, copied whole
// with their ids (a waiting sale names its new customer by it), each on its own: a row that does
// not read is skipped. Answers how many were kept.
int64_t keepUnsentMembers(const std::filesystem::path& aside, zq_database_kit::Database& fresh) {
    int64_t kept = 0;
    try {
        const auto old = zq_database_kit::Database::open(aside);
        std::vector<zq_database_kit::DbValue> ids;
        // The ids are listed first so that each row can then be read alone; if the listing itself
        // fails, nothing is copied and the count is 0.
        for (const auto& row : old->rawQuery("SELECT id FROM `member` WHERE publish_status = 0 ORDER BY id"))
            ids.push_back(row.value("id"));
        for (const auto& id : ids) {
            try {
                const auto rows = old->rawQuery("SELECT * FROM `member` WHERE id = ?", {id});
                if (rows.empty()) continue;
                // With `ignore`, a row that clashes with one already in the fresh file leaves that
                // one as it is.
                fresh.insert(MemberTable::kName, rows.front(), zq_database_kit::ConflictAlgorithm::ignore);
                ++kept;
            } catch (...) {
                zq_database_kit::logCurrentDbError();
            }
        }
        old->close();
    } catch (...) {
        // A file that cannot be opened or listed ends here, so the caller still goes on with the
        // fresh file.
        zq_database_kit::logCurrentDbError();
    }
    zq_database_kit::takeDamageSeen(aside);
    return kept;
}

}  // namespace

void EnterpriseDatabase::onSetAside(const std::filesystem::path& aside) {
    FxDb::onSetAside(aside);
    // Set whatever the rescue keeps: even with no member copied, the fresh file lacks the server's
    // data.
    remade_ = true;
    // connection() must already be the fresh file here, as the rescued rows are inserted through
    // it.
    const auto kept = keepUnsentMembers(aside, *connection());
    zq_database_kit::logError(
        "damaged enterprise database made anew: " + std::to_string(kept) + " members not uploaded yet kept",
        zq_database_kit::pathText(aside), {}, /*upload=*/true);
}

void EnterpriseDatabase::onOpenFailed(const std::string& error) {
    zq_database_kit::logError("打开数据库异常", error, {}, true);
}

}  // namespace data_module
