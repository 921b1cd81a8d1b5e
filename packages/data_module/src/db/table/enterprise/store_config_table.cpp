/*
 * Keeps the tax burden flag and the payment types of each store in one row keyed by the store id.
 * Both updates go through one helper that writes only the column it is given, so they can be
 * called in either order without erasing each other's value. Reads turn a failure into a plain
 * default, false or an empty list, so callers can't tell it from a real value.
 */
#include "data_module/src/db/table/enterprise/store_config_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/store_payment_methods.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <nlohmann/json.hpp>

namespace data_module {

// The id is the store id itself, hence no AUTOINCREMENT. The default of burden shows when
// updatePayTypes creates the row: queryBurden then answers true, although it answered false while
// there was no row.
const std::string_view StoreConfigTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `store` (\n"
    "  `id` INTEGER PRIMARY KEY,\n"
    "  `pay_type_list` Text,\n"
    "  `burden` INTEGER DEFAULT 1,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

// Updates the store's row with the values, or inserts them with the store id; plain statements.
bool writeStoreConfig(const zq_database_kit::HasDatabase& table, int64_t storeId,
                      zq_database_kit::DbRow values) {
    // The insert needs the id as its key; in the update it only writes the value the row already
    // has.
    values.set("id", storeId);
    // The look-up and the write share one transaction, so the choice between insert and update
    // still holds when the write runs, and a failure leaves the row as it was.
    const auto done = zq_database_kit::runInTransactionSafely(
        [&](zq_database_kit::Database& db) {
            zq_database_kit::QueryOptions existing;
            existing.where = "id = ?";
            existing.whereArgs = {storeId};
            if (db.query(StoreConfigTable::kName, existing).empty()) {
                db.insert(StoreConfigTable::kName, values);
            } else {
                db.update(StoreConfigTable::kName, values, "id = ?", {storeId});
            }
        },
        table);
    return done;
}

}  // namespace

bool StoreConfigTable::updateBurden(int64_t storeId, bool burden) {
    return writeStoreConfig(*this, storeId, {{"burden", burden ? 1 : 0}});
}

// An empty vector is stored as "[]", which queryPayTypes reads as a valid empty list, unlike a
// NULL column, which it treats as a failure.
bool StoreConfigTable::updatePayTypes(int64_t storeId, const std::vector<StorePaymentEntity>& payTypes) {
    json::Json list = json::Json::array();
    for (const auto& payType : payTypes) list.push_back(payType.toJson());
    return writeStoreConfig(*this, storeId, {{"pay_type_list", json::dumpText(list)}});
}

// False stands for a stored 0, a missing row and a failed query alike.
bool StoreConfigTable::queryBurden(int64_t storeId) {
    const auto burden = zq_database_kit::runDbSafely([&]() -> bool {
        zq_database_kit::QueryOptions options;
        options.where = "id = ?";
        options.whereArgs = {storeId};
        const auto rows = database().query(kName, options);
        return !rows.empty() && rows.front().value("burden").toInt() == 1;
    });
    return burden.value_or(false);
}

std::vector<service_module::OpenStorePayment> StoreConfigTable::queryPayTypes(int64_t storeId) {
    auto methods = zq_database_kit::runDbSafely([&] {
        zq_database_kit::QueryOptions options;
        options.where = "id = ?";
        options.whereArgs = {storeId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) return std::vector<service_module::OpenStorePayment>{};
        const auto list = decodeJsonOrNull(rows.front().value("pay_type_list"));
        // A row created by updateBurden has no pay_type_list yet and ends up here. The throw stays
        // inside runDbSafely, so the caller gets an empty list rather than an exception.
        if (!list.is_array())
            throw std::invalid_argument("pay_type_list of store " + std::to_string(storeId) + " is no list");
        std::vector<StorePaymentEntity> entities;
        for (const auto& element : list) entities.push_back(StorePaymentEntity::fromJson(element));
        return toOpenStorePayments(entities);
    });
    return methods ? std::move(*methods) : std::vector<service_module::OpenStorePayment>{};
}

}  // namespace data_module
