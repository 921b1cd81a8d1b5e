#include "data_module/src/db/store_database.h"

#include "data_module/src/db/column_upgrade.h"
#include "data_module/src/db/table/store/category_table.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/db/table/store/order_no_log_table.h"
#include "data_module/src/db/table/store/serial_table.h"
#include "data_module/src/db/table/store/store_sync_time_table.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

#include <algorithm>

namespace data_module {

namespace {

// Holds the search index of some 100,000 goods with the search tables' pages it is read with.
constexpr int kCacheKiB = 24 * 1024;
// SQLite's default.
constexpr int kPullCacheKiB = 2000;

}  // namespace

StoreDatabase::StoreDatabase() = default;

StoreDatabase::~StoreDatabase() = default;

std::vector<std::shared_ptr<zq_database_kit::DbTable>> StoreDatabase::makeTables() {
    return {
        std::make_shared<CategoryTable>(),      std::make_shared<GoodsTable>(),
        std::make_shared<SerialTable>(),        std::make_shared<OrderNoLogTable>(),
        std::make_shared<StoreSyncTimeTable>(),
    };
}

std::vector<zq_database_kit::MigrationStep> StoreDatabase::migrations() const {
    return {&StoreDatabase::upgrade};
}

void StoreDatabase::upgrade(zq_database_kit::Database& db, int /*newVersion*/, int oldVersion) {
    static const std::vector<detail::ColumnPart> kParts = {
        {6, {{"sync_time", "good_publish_status", "TEXT"}}},
        {7, {{"goods", "stock", "REAL DEFAULT 0"}}},
        {12, {{"goods", "stock_sort_applicable", "INTEGER NOT NULL DEFAULT 1"}}},
    };
    detail::runColumnParts(db, oldVersion, kParts);
}

void StoreDatabase::setPulling(bool pulling) {
    pulls_ = std::max(0, pulls_ + (pulling ? 1 : -1));
    if (pulls_ != (pulling ? 1 : 0)) return;  // another pull goes on
    if (!connection() || !connection()->isOpen()) return;
    try {
        connection()->execute("PRAGMA cache_size = -" + std::to_string(pulling ? kPullCacheKiB : kCacheKiB));
        if (!pulling) connection()->execute("PRAGMA shrink_memory");
    } catch (...) {
    }
}

void StoreDatabase::onOpened(const std::filesystem::path& path) {
    FxDb::onOpened(path);
    // A keyword page checks rows spread over the whole search index; with SQLite's default cache
    // of 2 MiB each page of it is read from the file again at every search.
    try {
        connection()->execute("PRAGMA cache_size = -" + std::to_string(kCacheKiB));
    } catch (...) {
    }
    // Store files delivered by older offline packages lack this table.
    try {
        connection()->execute(OrderNoLogTable::kCreateSql);
    } catch (...) {
    }
    // Made here, not at create time, so that files of the offline package get it too.
    try {
        connection()->execute(GoodsTable::kBarcodeIndexSql);
        connection()->execute(GoodsTable::kSalesIndexSql);
    } catch (...) {
    }
    const auto goods = call<GoodsTable>();
    goods->setSearchIndex(GoodsTable::ensureSearchIndex(*connection()));
    goods->setBarcodeTable(GoodsTable::ensureBarcodeTable(*connection()));
    goods->setCountTable(GoodsTable::ensureCountTable(*connection()));
    goods->setPairTable(GoodsTable::ensurePairTable(*connection()));
    goods->setSearchedRows(GoodsTable::ensureSearchedRows(*connection()));
}

void StoreDatabase::onOpenFailed(const std::string& error) {
    zq_database_kit::logError("打开数据库异常", error, {}, true);
}

}  // namespace data_module
