/*
 * Stores the shops of all companies in one table and reads them back by company or by id. toRow
 * and fromRow translate between StoreEntity and the columns, and the other methods build on them.
 * Which user may see which store is not held here: selectByCompanyId gets that from the
 * `user_store` table through UserStoreTable::storeIdsOf, while selectByCompanyIds and queryById
 * apply no user filter. Only mutInsert catches database failures; the queries let them through.
 */
#include "data_module/src/db/table/app/store_table.h"

#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/entity/store_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbRow;

const std::string_view StoreTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `store` (\n"
    "  `id` INTEGER PRIMARY KEY,\n"
    "  `enterprise_id` INTEGER NOT NULL,\n"
    "  `company_id` Text NOT NULL,\n"
    "  `store_name` Text,\n"
    "  `number` Text,\n"
    "  `store_ware_house_id` INTEGER,\n"
    "  `province_id` INTEGER,\n"
    "  `province_name` Text,\n"
    "  `city_id` INTEGER,\n"
    "  `city_name` Text,\n"
    "  `region_id` INTEGER,\n"
    "  `region_name` Text,\n"
    "  `detail_address` Text,\n"
    "  `contact_name` Text,\n"
    "  `contact_tel` Text,\n"
    "  `status` INTEGER DEFAULT 0,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

// The company and enterprise ids come from the arguments, not from the store, and fill the two NOT
// NULL columns. The timestamps are left out, so an insert takes the table's defaults.
DbRow StoreTable::toRow(const StoreEntity& store, const std::string& companyId, int64_t enterpriseId) {
    return DbRow{{"id", store.id},
                 {"enterprise_id", enterpriseId},
                 {"company_id", companyId},
                 {"store_name", store.storeName},
                 {"number", store.number},
                 {"store_ware_house_id", store.storeWarehouseId},
                 {"province_id", store.provinceId},
                 {"province_name", store.provinceName},
                 {"city_id", store.cityId},
                 {"city_name", store.cityName},
                 {"region_id", store.regionId},
                 {"region_name", store.regionName},
                 {"detail_address", store.detailAddress},
                 {"contact_name", store.contactName},
                 {"contact_tel", store.contactTel},
                 {"status", store.status}};
}

// Renames the columns to the JSON keys and lets StoreEntity::fromJson do the typing, so a new
// column needs a pair here as well as in toRow and the create statement. `enterprise_id` is not
// mapped and is lost on the way back.
StoreEntity StoreTable::fromRow(const DbRow& row) {
    return StoreEntity::fromJson(accountRowMap(row, {{"id", "id"},
                                                     {"store_name", "storeName"},
                                                     {"store_ware_house_id", "storeWarehouseId"},
                                                     {"number", "number"},
                                                     {"province_id", "provinceId"},
                                                     {"province_name", "provinceName"},
                                                     {"city_id", "cityId"},
                                                     {"city_name", "cityName"},
                                                     {"region_id", "regionId"},
                                                     {"region_name", "regionName"},
                                                     {"detail_address", "detailAddress"},
                                                     {"contact_name", "contactName"},
                                                     {"contact_tel", "contactTel"},
                                                     {"status", "status"},
                                                     {"company_id", "companyId"}}));
}

bool StoreTable::mutInsert(const std::vector<StoreEntity>& stores, const std::string& companyId,
                           int64_t enterpriseId) {
    // Either the whole list is stored or none of it: when the third of three stores fails, the
    // first two are rolled back as well.
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](Database& db) {
            for (const auto& store : stores) {
                const auto row = toRow(store, companyId, enterpriseId);
                zq_database_kit::QueryOptions existing;
                existing.columns = {"id"};
                existing.where = "id = ?";
                // built in place: GCC 12 at -O3 takes a copied initialiser-list element for uninitialised
                std::vector<zq_database_kit::DbValue> idArgs;
                idArgs.emplace_back(store.id);
                existing.whereArgs = idArgs;
                // Looking the id up first lets a known store be updated in place, which keeps its
                // `created_at`; replacing the row would reset it. A store listed twice is inserted
                // on its first turn and updated on its second, so the later entry wins.
                if (db.query(kName, existing).empty())
                    db.insert(kName, row);
                else
                    db.update(kName, row, "id = ?", idArgs);
            }
        },
        *this);
    return done;
}

std::vector<StoreEntity> StoreTable::selectByCompanyId(const std::string& companyId, int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.where = "company_id = ?";
    options.whereArgs = {companyId};
    const auto rows = database().query(kName, options);
    // A user without a `user_store` row gets an empty list here and so no stores, while a null id
    // list in that row throws.
    const auto reachable = UserStoreTable::storeIdsOf(database(), userId);
    std::vector<StoreEntity> stores;
    for (const auto& row : rows) {
        auto store = fromRow(row);
        // Keeps the company's rows whose id is in the user's list: with rows 3, 4 and 9 and the
        // list 9, 3, 12 the result is 3 and 9, in the order of the rows. Id 12 belongs to another
        // company or has no row, and is passed over silently.
        if (std::find(reachable.begin(), reachable.end(), store.id.value_or(0)) != reachable.end())
            stores.push_back(std::move(store));
    }
    return stores;
}

std::vector<StoreEntity> StoreTable::selectByCompanyIds(const std::vector<std::string>& companyIds) {
    zq_database_kit::QueryOptions options;
    std::string marks;
    // One placeholder per id, so three ids give "?,?,?". The count must match the arguments
    // appended below. With no ids the clause becomes "in ()", which SQLite accepts and which
    // matches no row.
    for (std::size_t i = 0; i < companyIds.size(); ++i) marks += i == 0 ? "?" : ",?";
    options.where = "company_id in (" + marks + ")";
    for (const auto& id : companyIds) options.whereArgs.emplace_back(id);
    std::vector<StoreEntity> stores;
    for (const auto& row : database().query(kName, options)) stores.push_back(fromRow(row));
    return stores;
}

std::optional<StoreEntity> StoreTable::queryById(int64_t storeId) {
    zq_database_kit::QueryOptions options;
    options.where = "id = ?";
    options.whereArgs = {storeId};
    const auto row = database().queryFirst(kName, std::move(options));
    if (!row) return std::nullopt;
    return fromRow(*row);
}

}  // namespace data_module
