/*
 * Keeps a store's category forest as one JSON text in a `category` row and reads it back as nodes.
 * Writing turns the nodes into text, then looks for the store's row to choose between an update
 * and an insert. Reading decodes the `meta` text of the first row found. Both run their queries
 * through runDbSafely and answer false or an empty list where it yields no value.
 */
#include "data_module/src/db/table/store/category_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/entity/category_node_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view CategoryTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `category` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

std::string categoryValuesText(int64_t storeId, const std::string& meta) {
    return "{store_id: " + std::to_string(storeId) + ", meta: " + meta + "}";
}

}  // namespace

// An empty node list is stored as the text "[]" and replaces the earlier tree.
bool CategoryTable::saveTree(int64_t storeId, const std::vector<CategoryNodeEntity>& nodes) const {
    json::Json list = json::Json::array();
    for (const auto& node : nodes) list.push_back(node.toJson());
    const auto meta = json::dumpText(list);
    const DbRow values{{"store_id", storeId}, {"meta", meta}};
    const auto saved = zq_database_kit::runDbSafely([&]() {
        auto& db = database();
        zq_database_kit::QueryOptions existing;
        existing.where = "store_id = ?";
        existing.whereArgs = {storeId};
        // The table has no unique key on `store_id` and the values name no `id`, so the insert's
        // replace rule finds no conflict to settle. Without this look-up a second save would add a
        // second row for the store.
        if (!db.query(kName, existing).empty()) {
            if (db.update(kName, values, "store_id = ?", {storeId},
                          zq_database_kit::ConflictAlgorithm::replace) < 1) {
                qDebug().noquote() << QString::fromStdString("更新分类列表数据失败, " +
                                                             categoryValuesText(storeId, meta));
                return false;
            }
        } else if (db.insert(kName, values, zq_database_kit::ConflictAlgorithm::replace) < 1) {
            qDebug().noquote() << QString::fromStdString("插入分类列表数据失败, " +
                                                         categoryValuesText(storeId, meta));
            return false;
        }
        return true;
    });
    return saved.value_or(false);
}

// A caller cannot tell a store that was not saved yet from one whose text does not decode, or from
// a saved "[]": each gives an empty list.
std::vector<CategoryNodeEntity> CategoryTable::queryTree(int64_t storeId) const {
    auto tree = zq_database_kit::runDbSafely([&]() -> std::optional<std::vector<CategoryNodeEntity>> {
        zq_database_kit::QueryOptions options;
        options.where = "store_id = ?";
        options.whereArgs = {storeId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) return std::nullopt;
        const auto decoded = decodeJsonOrNull(rows.front().value("meta"));
        if (decoded.is_null()) return std::nullopt;
        return fromJsonAsT<List<CategoryNodeEntity>>(decoded);
    });
    return tree.value_or(std::vector<CategoryNodeEntity>{});
}

}  // namespace data_module
