/*
 * Keeps the ids of the stores a user reaches as comma-separated text, one row per user. mutInsert
 * writes it through joinStoreIds and replaces the former list; storeIdsOf reads it through
 * splitStoreIds, and is static so that StoreTable can call it with its own database.
 */
#include "data_module/src/db/table/app/user_store_table.h"

#include "data_module/src/entity/store_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <charconv>
#include <stdexcept>

namespace data_module {

using zq_database_kit::DbRow;

const std::string_view UserStoreTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `user_store` (\n"
    "  `user_id` INTEGER,\n"
    "  `store_ids` TEXT,\n"
    "  PRIMARY KEY(`user_id`)\n"
    ")";

// A store without an id is written as 0: ids 3, none and 7 give "3,0,7".
std::string UserStoreTable::joinStoreIds(const std::vector<StoreEntity>& stores) {
    std::string text;
    for (std::size_t i = 0; i < stores.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(stores[i].id.value_or(0));
    }
    return text;
}

// Each piece yields one entry, with 0 for one that is no number: "3,+5,x" gives 3, 5, 0. Empty
// text is one empty piece and gives a single 0.
std::vector<int64_t> UserStoreTable::splitStoreIds(std::string_view text) {
    std::vector<int64_t> ids;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        auto piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // std::from_chars takes a minus sign but no plus, so the plus is cut off first.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        int64_t id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The end check turns down a half-read piece such as "12a"; a number too large for int64_t
        // sets the error and also becomes 0.
        ids.push_back(error == std::errc() && end == piece.data() + piece.size() && !piece.empty() ? id : 0);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids;
}

void UserStoreTable::mutInsert(const std::vector<StoreEntity>& stores, int64_t userId) {
    database().insert(kName, DbRow{{"user_id", userId}, {"store_ids", joinStoreIds(stores)}},
                      zq_database_kit::ConflictAlgorithm::replace);
}

std::vector<int64_t> UserStoreTable::getUserAllStore(int64_t userId) {
    return storeIdsOf(database(), userId);
}

std::vector<int64_t> UserStoreTable::storeIdsOf(zq_database_kit::Database& db, int64_t userId) {
    zq_database_kit::QueryOptions options;
    options.columns = {"store_ids"};
    options.where = "user_id = ?";
    options.whereArgs = {userId};
    const auto row = db.queryFirst(kName, std::move(options));
    if (!row) return {};
    const auto text = row->value("store_ids").toText();
    if (!text) throw std::invalid_argument("user_store.store_ids is null");
    return splitStoreIds(*text);
}

}  // namespace data_module
