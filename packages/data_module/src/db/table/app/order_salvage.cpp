#include "data_module/src/db/table/app/order_salvage.h"

#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/database/page_reader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace data_module {

namespace {

using zq_database_kit::Database;

using zq_database_kit::DbRow;
using zq_database_kit::DbValue;

constexpr const char* kOrderSalvageColumns =
    "SELECT store_id, is_sync, shift_id, order_no, receipt_no, meta, created_at, updated_at, request_id "
    "FROM `order` WHERE id = ?";

// The ids of the unsent rows, read in one go; none when the table does not read that way.
std::optional<std::vector<int64_t>> orderSalvageUnsentIds(Database& old) {
    try {
        std::vector<int64_t> ids;
        for (const auto& row : old.rawQuery("SELECT id FROM `order` WHERE is_sync = 0 ORDER BY id"))
            ids.push_back(row.value("id").toInt().value_or(0));
        return ids;
    } catch (...) {
        return std::nullopt;
    }
}

// Every id the table has handed out, when the list itself cannot be read: each is tried alone.
std::vector<int64_t> orderSalvageEveryId(Database& old) {
    int64_t last = 0;
    try {
        const auto rows = old.rawQuery("SELECT seq FROM sqlite_sequence WHERE name = 'order'");
        if (!rows.empty()) last = rows.front().value("seq").toInt().value_or(0);
    } catch (...) {
    }
    std::vector<int64_t> ids;
    for (int64_t id = 1; id <= last; ++id) ids.push_back(id);
    return ids;
}

void orderSalvageNumbers(Database& old, Database& fresh) {
    try {
        for (const auto& row : old.rawQuery("SELECT store_id, prefix, highest FROM order_number_high")) {
            fresh.execute(
                "INSERT INTO `order_number_high` (`store_id`, `prefix`, `highest`) VALUES (?, ?, ?) "
                "ON CONFLICT(`store_id`, `prefix`) DO UPDATE SET `highest` = max(`highest`, "
                "excluded.`highest`)",
                {row.value("store_id"), row.value("prefix"), row.value("highest")});
        }
    } catch (...) {
        // the order rows copied still hold their numbers
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
}

bool orderSalvageReads(const std::filesystem::path& path) {
    try {
        auto db = Database::open(path);
        db->rawQuery("SELECT count(*) AS n FROM `order`");
        return true;
    } catch (...) {
        return false;
    }
}

// SQLite's file header as a database of the page size would have it, for a file whose first 100
// bytes were overwritten: the pages after it still hold the rows.
std::string orderSalvageHeader(uint32_t pageSize, uint32_t pages) {
    std::string header(100, '\0');
    const auto put32 = [&header](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    header.replace(0, 16, std::string("SQLite format 3\0", 16));
    header[16] = static_cast<char>(pageSize == 65536 ? 0 : (pageSize >> 8) & 0xff);
    header[17] = static_cast<char>(pageSize == 65536 ? 1 : pageSize & 0xff);
    header[18] = 1;  // rollback journal
    header[19] = 1;
    header[21] = 64;
    header[22] = 32;
    header[23] = 32;
    put32(24, 1);      // change counter
    put32(28, pages);  // pages in the file
    put32(40, 1);      // schema cookie
    put32(44, 4);      // schema format
    put32(56, 1);      // UTF-8
    put32(92, 1);      // valid for the change counter
    put32(96, 3045000);
    return header;
}

// A copy of the damaged file beside it that SQLite can read: the file itself when it reads, else
// a copy whose header is rebuilt; empty when neither reads. The damaged file is never changed.
std::filesystem::path orderSalvageReadable(const std::filesystem::path& aside, std::filesystem::path& copy) {
    if (orderSalvageReads(aside)) return aside;
    std::ifstream in(aside, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 1024) return {};
    copy = aside;
    copy += ".salvage";
    for (const uint32_t pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
        if (bytes.size() % pageSize != 0) continue;
        const auto header = orderSalvageHeader(pageSize, static_cast<uint32_t>(bytes.size() / pageSize));
        {
            std::ofstream out(copy, std::ios::binary | std::ios::trunc);
            out << header << std::string_view(bytes).substr(100);
            if (!out) break;
        }
        if (orderSalvageReads(copy)) return copy;
    }
    std::error_code error;
    std::filesystem::remove(copy, error);
    zq_database_kit::takeDamageSeen(copy);
    copy.clear();
    return {};
}

// The columns of an order row as they lie in its record, `id` (stored as NULL) first.
constexpr const char* kOrderRecordColumns[] = {"id",         "store_id",   "is_sync", "shift_id",
                                               "order_no",   "receipt_no", "meta",    "created_at",
                                               "updated_at", "request_id"};

bool orderSalvageTextOrNull(const DbValue& value) {
    return value.isNull() || value.isText();
}

// The cell as an order row when it is a whole sale: its columns of the order table's kinds, and
// its body a sale whose number, receipt number and request id are the row's own.
std::optional<DbRow> orderSalvageRowOfCell(const zq_database_kit::PageCell& cell) {
    const auto& v = cell.values;
    if (v.size() < 9 || v.size() > 13 || !v[0].isNull() || !v[1].isInt() || !v[4].isText() || !v[6].isText())
        return std::nullopt;
    const auto synced = v[2].toInt();
    if (!synced || (*synced != 0 && *synced != 1)) return std::nullopt;
    for (const std::size_t i : {3u, 5u, 7u, 8u, 9u, 10u, 11u, 12u})
        if (i < v.size() && !orderSalvageTextOrNull(v[i])) return std::nullopt;
    const auto body = nlohmann::json::parse(*v[6].toText(), nullptr, false);
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return std::nullopt;
    const auto& form = body["form"];
    const auto field = [&form](const char* name) {
        return form.contains(name) && form[name].is_string() ? DbValue(form[name].get<std::string>())
                                                             : DbValue();
    };
    if (field("number") != v[4] || (!v[5].isNull() && field("subNumber") != v[5])) return std::nullopt;
    const DbValue requestId = v.size() > 9 ? v[9] : DbValue();
    if (!requestId.isNull() && !field("paymentRequestId").isNull() && field("paymentRequestId") != requestId)
        return std::nullopt;
    DbRow row;
    for (std::size_t i = 1; i < std::size(kOrderRecordColumns); ++i)
        row.set(kOrderRecordColumns[i], i < v.size() ? v[i] : DbValue());
    return row;
}

// The order rows that lie whole on the leaf pages of the file, by row id. A row met twice that
// reads as uploaded in either copy counts as uploaded.
std::map<int64_t, DbRow> orderSalvagePageRows(const std::filesystem::path& aside) {
    std::map<int64_t, DbRow> rows;
    const auto reader = zq_database_kit::SqlitePageReader::open(aside);
    if (!reader) return rows;
    reader->forEachTableCell([&rows](const zq_database_kit::PageCell& cell) {
        auto row = orderSalvageRowOfCell(cell);
        if (!row) return;
        const auto [at, fresh] = rows.emplace(cell.rowid, *row);
        if (!fresh && row->value("is_sync") == DbValue(int64_t{1})) at->second = std::move(*row);
    });
    return rows;
}

// What the salvage found so far: the unsent rows to keep and the row ids no read could give.
struct OrderSalvageFound {
    std::optional<std::vector<int64_t>> unsent;  // the unsent ids, when SQL could list them
    std::set<int64_t> answered;                  // ids SQL answered for, whatever it said
    std::set<int64_t> missing;
    std::vector<DbRow> kept;
};

// Each unsent row asked for by its id; without the list every id the table handed out.
void orderSalvageThroughSql(Database& old, OrderSalvageFound& found) {
    found.unsent = orderSalvageUnsentIds(old);
    for (const int64_t id : found.unsent ? *found.unsent : orderSalvageEveryId(old)) {
        try {
            const auto rows = old.rawQuery(kOrderSalvageColumns, {id});
            found.answered.insert(id);
            if (rows.empty() || rows.front().value("is_sync").toInt().value_or(0) != 0) continue;
            found.kept.push_back(rows.front());
        } catch (...) {
            found.missing.insert(id);
        }
    }
}

// The rows SQL could not give, read from the leaf pages; answers whether the pages held any.
bool orderSalvageFromPages(const std::filesystem::path& aside, OrderSalvageFound& found) {
    const auto pageRows = orderSalvagePageRows(aside);
    // without the list of unsent rows every row the pages hold is one to look at
    if (!found.unsent)
        for (const auto& [id, row] : pageRows)
            if (!found.answered.contains(id)) found.missing.insert(id);
    for (auto id = found.missing.begin(); id != found.missing.end();) {
        const auto row = pageRows.find(*id);
        if (row == pageRows.end()) {
            ++id;
            continue;
        }
        if (row->second.value("is_sync").toInt().value_or(1) == 0) found.kept.push_back(row->second);
        id = found.missing.erase(id);
    }
    return !pageRows.empty();
}

// Writes the rows into the fresh file, in one go when it can, else one by one; answers how many
// could not be written. A row already there (a salvage done again) stays once.
int64_t orderSalvageKeep(Database& fresh, const std::vector<DbRow>& rows) {
    try {
        fresh.transaction([&rows](Database& db) {
            for (const auto& row : rows)
                db.insert(OrderTable::kName, row, zq_database_kit::ConflictAlgorithm::ignore);
        });
        return 0;
    } catch (...) {
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
    int64_t failed = 0;
    for (const auto& row : rows) {
        try {
            fresh.insert(OrderTable::kName, row, zq_database_kit::ConflictAlgorithm::ignore);
        } catch (...) {
            ++failed;
        }
    }
    return failed;
}

// The open carts: a sale interrupted at its checkout finds its cart again.
void orderSalvageCarts(Database& old, Database& fresh) {
    try {
        for (const auto& row :
             old.rawQuery("SELECT uuid, user_id, store_id, meta, created_at, updated_at FROM cart"))
            fresh.insert("cart", row, zq_database_kit::ConflictAlgorithm::ignore);
    } catch (...) {
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
}

}  // namespace

void readEveryOrderRow(Database& db) {
    try {
        db.rawQuery("SELECT id FROM `order` NOT INDEXED WHERE length(meta) >= 0");
    } catch (...) {
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
}

OrderSalvage salvageOrders(const std::filesystem::path& aside, Database& fresh) {
    OrderSalvage salvage{.aside = aside};
    std::filesystem::path copy;
    const auto readable = orderSalvageReadable(aside, copy);
    std::shared_ptr<Database> old;
    try {
        if (!readable.empty()) old = Database::open(readable);
    } catch (...) {
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
    // through SQL first; the rows it could not read are looked for on the file's pages
    OrderSalvageFound found;
    if (old) orderSalvageThroughSql(*old, found);
    bool pagesRead = false;
    if (!old || !found.unsent || !found.missing.empty()) pagesRead = orderSalvageFromPages(aside, found);
    const auto notWritten = orderSalvageKeep(fresh, found.kept);
    salvage.kept = static_cast<int64_t>(found.kept.size()) - notWritten;
    salvage.unreadable = static_cast<int64_t>(found.missing.size()) + notWritten;
    salvage.nothingRead = !old && !pagesRead;
    // the kept rows' shift columns, which an old file may lack
    try {
        OrderTable::writeShiftColumns(fresh, "`shift_body` IS NULL", {});
    } catch (...) {
        zq_database_kit::logDbError(zq_database_kit::detail::describeCurrentException());
    }
    if (old) {
        orderSalvageNumbers(*old, fresh);
        orderSalvageCarts(*old, fresh);
        old->close();
    }
    if (!copy.empty()) {
        std::error_code error;
        std::filesystem::remove(copy, error);  // the repaired copy only; the damaged file stays
        std::filesystem::remove(std::filesystem::path(copy.string() + "-journal"), error);
        zq_database_kit::takeDamageSeen(copy);
    }
    return salvage;
}

}  // namespace data_module
