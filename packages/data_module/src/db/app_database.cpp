#include "data_module/src/db/app_database.h"

#include "data_module/src/db/table/app/backup_data_table.h"
#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/app/cashier_shift_table.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/app/pos_config_table.h"
#include "data_module/src/db/table/app/store_table.h"
#include "data_module/src/db/table/app/sync_timestamp_table.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::runDbSafely;

AppDatabase::AppDatabase(std::string fileName) : dbName_(std::move(fileName)) {}

AppDatabase::~AppDatabase() = default;

std::string AppDatabase::fileNameFor(config_module::Flavor flavor) {
    return config_module::flavorDatabaseFileName("pos_user", flavor);
}

std::vector<std::shared_ptr<zq_database_kit::DbTable>> AppDatabase::makeTables() {
    return {
        std::make_shared<OrderTable>(),           std::make_shared<UserTable>(),
        std::make_shared<EnterpriseTable>(),      std::make_shared<CompanyTable>(),
        std::make_shared<StoreTable>(),           std::make_shared<CompanyAppUserTable>(),
        std::make_shared<UserCompanyTable>(),     std::make_shared<UserStoreTable>(),
        std::make_shared<PosConfigTable>(),       std::make_shared<SyncTimestampTable>(),
        std::make_shared<BackupDataTable>(),      std::make_shared<CartTable>(),
        std::make_shared<OrderNumberHighTable>(), std::make_shared<CashierShiftTable>(),
    };
}

std::vector<zq_database_kit::MigrationStep> AppDatabase::migrations() const {
    return {&AppDatabase::upgrade};
}

void AppDatabase::upgrade(Database& db, int /*newVersion*/, int oldVersion) {
    // Not guarded: the steps below and every sale saved after them write these columns.
    OrderTable::addMissingColumns(db);
    if (oldVersion < 2) runDbSafely([&] { db.execute(BackupDataTable::kCreateSql); });
    if (oldVersion < 3) runDbSafely([&] { db.execute(CartTable::kCreateSql); });
    if (oldVersion < 4) {
        runDbSafely([&] {
            db.execute(CashierShiftTable::kCreateSql);
            db.execute(CashierShiftTable::kIndexSql);
        });
    }
    // Not guarded: a file left without the key would take a second sale under a stored number. A
    // failure rolls the upgrade back and the next open tries again.
    if (oldVersion < 5) OrderTable::addRequestIds(db);
    if (oldVersion < 6) db.execute(OrderTable::kStoreNumberIndexSql);
    // Not guarded either: without it a used number could be drawn again.
    if (oldVersion < 7) db.execute(OrderNumberHighTable::kCreateSql);
    // Not guarded: a stored sale without them would be missing from its shift's figures.
    if (oldVersion < 8) OrderTable::addShiftColumns(db);
    // Not guarded: a cart's checkout would lose the sale it names when its record is damaged.
    if (oldVersion < 9) CartTable::addCheckoutColumns(db);
}

void AppDatabase::onOpened(const std::filesystem::path& path) {
    FxDb::onOpened(path);
    // Files from builds that never created it get it here.
    try {
        connection()->execute(SyncTimestampTable::kCreateSql);
    } catch (...) {
    }
    // an uploaded sale's row is zeroed when deleted: a salvage from the pages never finds it again
    try {
        connection()->execute("PRAGMA secure_delete = ON");
    } catch (...) {
    }
}

void AppDatabase::onSetAside(const std::filesystem::path& aside) {
    FxDb::onSetAside(aside);
    salvage_ = salvageOrders(aside, *connection());
    zq_database_kit::logError(salvage_->nothingRead
                                  ? std::string("damaged user database: nothing could be read")
                                  : "damaged user database salvaged: " + std::to_string(salvage_->kept) +
                                        " unsent sales kept, " + std::to_string(salvage_->unreadable) +
                                        " could not be read",
                              zq_database_kit::pathText(aside), {}, /*upload=*/true);
}

void AppDatabase::onOpenFailed(const std::string& error) {
    zq_database_kit::logInfoToMain("打开数据库异常, error: " + error + ", stackTRee: ");
}

}  // namespace data_module
