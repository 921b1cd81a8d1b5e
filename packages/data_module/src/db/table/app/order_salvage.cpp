#include "data_module/src/db/table/app/order_salvage.h"

#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/database/page_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

using OrderSalvageColumns = std::vector<std::string>;

// The order table's column names in the file, in their order; none when it cannot tell.
OrderSalvageColumns orderSalvageColumnsOf(Database& db) {
    OrderSalvageColumns names;
    try {
        for (const auto& row : db.rawQuery("SELECT name FROM pragma_table_info('order')"))
            if (auto name = row.value("name").toText()) names.push_back(std::move(*name));
    } catch (...) {
        zq_database_kit::logCurrentDbError();
    }
    return names;
}

OrderSalvageColumns orderSalvageListedColumns() {
    OrderSalvageColumns names;
    for (const auto& column : OrderTable::kColumns) names.emplace_back(column.name);
    return names;
}

// The file's columns, or the table's own list where the file does not tell them.
OrderSalvageColumns orderSalvageColumnsOrListed(Database* db) {
    auto names = db ? orderSalvageColumnsOf(*db) : OrderSalvageColumns{};
    return names.empty() ? orderSalvageListedColumns() : names;
}

bool orderSalvageHas(const OrderSalvageColumns& columns, std::string_view name) {
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}

// The select of one row by its id, of the columns both files have but the id (the fresh file
// gives its own): a column one of them lacks is left to the fresh file's default.
std::string orderSalvageSelect(const OrderSalvageColumns& old, const OrderSalvageColumns& fresh) {
    std::string columns;
    for (const auto& name : old) {
        if (name == "id" || !orderSalvageHas(fresh, name)) continue;
        columns += (columns.empty() ? "" : ", ") + zq_database_kit::quoteIdentifier(name);
    }
    return "SELECT " + columns + " FROM `order` WHERE id = ?";
}

// The orders in which a record of the table can hold its columns: the file's own where its schema
// reads, the list as a new file is made, and that of a file made before `shift_id`, which its
// upgrade added after `updated_at` (the later columns after it, in the list's order).
std::vector<OrderSalvageColumns> orderSalvageRecordLayouts(Database* old) {
    std::vector<OrderSalvageColumns> layouts;
    if (old)
        if (auto own = orderSalvageColumnsOf(*old); !own.empty()) layouts.push_back(std::move(own));
    const auto listed = orderSalvageListedColumns();
    auto beforeShiftId = listed;
    std::erase(beforeShiftId, "shift_id");
    beforeShiftId.insert(std::find(beforeShiftId.begin(), beforeShiftId.end(), "updated_at") + 1, "shift_id");
    for (auto& layout : {listed, beforeShiftId})
        if (std::find(layouts.begin(), layouts.end(), layout) == layouts.end()) layouts.push_back(layout);
    return layouts;
}

// The ids the query gives, read in one go; none when it does not read.
std::optional<std::vector<int64_t>> orderSalvageIdsOf(Database& old, const std::string& sql) {
    try {
        std::vector<int64_t> ids;
        for (const auto& row : old.rawQuery(sql)) ids.push_back(row.value("id").toInt().value_or(0));
        return ids;
    } catch (...) {
        return std::nullopt;
    }
}

// The ids of the unsent rows, from the table or, when a damaged page of it stops the read, from the
// shift index, which holds each row's state beside its id; none when neither reads.
std::optional<std::vector<int64_t>> orderSalvageUnsentIds(Database& old) {
    if (auto ids = orderSalvageIdsOf(old, "SELECT id FROM `order` WHERE is_sync = 0 ORDER BY id")) return ids;
    return orderSalvageIdsOf(
        old, "SELECT id FROM `order` INDEXED BY `idx_order_shift` WHERE is_sync = 0 ORDER BY id");
}

// Every id the table holds, when the list itself cannot be read: each is tried alone, and one whose
// row reads nowhere counts as lost, its state unknown. An index gives the ids without the table's
// pages, so an uploaded sale's row, long deleted, is not taken for a lost one; without an index,
// every id the table has handed out.
std::vector<int64_t> orderSalvageEveryId(Database& old) {
    for (const char* index : {"idx_order_store_order_no", "idx_order_request_id"})
        if (auto ids = orderSalvageIdsOf(
                old, std::string("SELECT id FROM `order` INDEXED BY `") + index + "` ORDER BY id"))
            return std::move(*ids);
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
        zq_database_kit::logCurrentDbError();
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

bool orderSalvageTextOrNull(const DbValue& value) {
    return value.isNull() || value.isText();
}

// Whether the table's list makes the column a text one; a column it does not list takes any value.
bool orderSalvageTextColumn(std::string_view name) {
    const auto& columns = OrderTable::kColumns;
    const auto at = std::find_if(columns.begin(), columns.end(),
                                 [name](const OrderColumn& column) { return column.name == name; });
    if (at == columns.end()) return false;
    const auto type = at->definition.substr(0, 4);
    return type == "TEXT" || type == "Text";
}

// The cell as an order row when, its values read as columns in the layout's order, it is a whole
// sale: its columns of the order table's kinds, and its body a sale whose number, receipt number and
// request id are the row's own. A record written before later columns were added is shorter; the
// columns it lacks read NULL.
std::optional<DbRow> orderSalvageRowOfCell(const zq_database_kit::PageCell& cell,
                                           const OrderSalvageColumns& layout) {
    const auto& v = cell.values;
    if (v.empty() || v.size() > layout.size() || layout.front() != "id" || !v[0].isNull())
        return std::nullopt;
    const auto valueOf = [&](std::string_view name) -> std::optional<DbValue> {
        const auto at =
            static_cast<std::size_t>(std::find(layout.begin(), layout.end(), name) - layout.begin());
        if (at >= layout.size()) return std::nullopt;  // the layout lacks the column
        return at < v.size() ? v[at] : DbValue();
    };
    const auto store = valueOf("store_id"), synced = valueOf("is_sync"), number = valueOf("order_no"),
               receipt = valueOf("receipt_no"), meta = valueOf("meta");
    if (!store || !store->isInt() || !number || !number->isText() || !meta || !meta->isText() || !receipt)
        return std::nullopt;
    const auto sync = synced ? synced->toInt() : std::nullopt;
    if (!sync || (*sync != 0 && *sync != 1)) return std::nullopt;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (orderSalvageTextColumn(layout[i]) && !orderSalvageTextOrNull(v[i])) return std::nullopt;
    const auto body = nlohmann::json::parse(*meta->toText(), nullptr, false);
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return std::nullopt;
    const auto& form = body["form"];
    const auto field = [&form](const char* name) {
        return form.contains(name) && form[name].is_string() ? DbValue(form[name].get<std::string>())
                                                             : DbValue();
    };
    if (field("number") != *number || (!receipt->isNull() && field("subNumber") != *receipt))
        return std::nullopt;
    const DbValue requestId = valueOf("request_id").value_or(DbValue());
    if (!requestId.isNull() && !field("paymentRequestId").isNull() && field("paymentRequestId") != requestId)
        return std::nullopt;
    DbRow row;
    for (std::size_t i = 1; i < layout.size(); ++i) row.set(layout[i], i < v.size() ? v[i] : DbValue());
    return row;
}

// The order rows that lie whole on the leaf pages of the file, by row id. A row met twice that
// reads as uploaded in either copy counts as uploaded.
std::map<int64_t, DbRow> orderSalvagePageRows(const std::filesystem::path& aside,
                                              const std::vector<OrderSalvageColumns>& layouts) {
    std::map<int64_t, DbRow> rows;
    const auto reader = zq_database_kit::SqlitePageReader::open(aside);
    if (!reader) return rows;
    reader->forEachTableCell([&rows, &layouts](const zq_database_kit::PageCell& cell) {
        std::optional<DbRow> row;
        for (auto layout = layouts.begin(); !row && layout != layouts.end(); ++layout)
            row = orderSalvageRowOfCell(cell, *layout);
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
void orderSalvageThroughSql(Database& old, const OrderSalvageColumns& fresh, OrderSalvageFound& found) {
    found.unsent = orderSalvageUnsentIds(old);
    const auto select = orderSalvageSelect(orderSalvageColumnsOrListed(&old), fresh);
    for (const int64_t id : found.unsent ? *found.unsent : orderSalvageEveryId(old)) {
        try {
            const auto rows = old.rawQuery(select, {id});
            found.answered.insert(id);
            if (rows.empty() || rows.front().value("is_sync").toInt().value_or(0) != 0) continue;
            found.kept.push_back(rows.front());
        } catch (...) {
            found.missing.insert(id);
        }
    }
}

// The rows SQL could not give, read from the leaf pages; answers whether the pages held any.
bool orderSalvageFromPages(const std::filesystem::path& aside, Database* old, OrderSalvageFound& found) {
    const auto pageRows = orderSalvagePageRows(aside, orderSalvageRecordLayouts(old));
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

// The row's columns the fresh file has.
DbRow orderSalvageHeld(const DbRow& row, const OrderSalvageColumns& fresh) {
    DbRow held;
    for (const auto& [name, value] : row)
        if (orderSalvageHas(fresh, name)) held.set(name, value);
    return held;
}

// Writes the rows (the columns the fresh file has) into the fresh file, in one go when it can, else
// one by one; answers how many could not be written. A row already there (a salvage done again)
// stays once.
int64_t orderSalvageKeep(Database& fresh, std::vector<DbRow> rows) {
    const auto columns = orderSalvageColumnsOrListed(&fresh);
    for (auto& row : rows) row = orderSalvageHeld(row, columns);
    try {
        fresh.transaction([&rows](Database& db) {
            for (const auto& row : rows)
                db.insert(OrderTable::kName, row, zq_database_kit::ConflictAlgorithm::ignore);
        });
        return 0;
    } catch (...) {
        zq_database_kit::logCurrentDbError();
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

// The open carts: a sale interrupted at its checkout finds its cart again, and the sale its
// checkout took (every column the file has: an older one lacks the checkout's).
void orderSalvageCarts(Database& old, Database& fresh) {
    try {
        for (const auto& row : old.rawQuery("SELECT * FROM cart"))
            fresh.insert("cart", row, zq_database_kit::ConflictAlgorithm::ignore);
    } catch (...) {
        zq_database_kit::logCurrentDbError();
    }
}

}  // namespace

void readEveryOrderRow(Database& db) {
    try {
        db.rawQuery("SELECT id FROM `order` NOT INDEXED WHERE length(meta) >= 0");
    } catch (...) {
        zq_database_kit::logCurrentDbError();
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
        zq_database_kit::logCurrentDbError();
    }
    // through SQL first; the rows it could not read are looked for on the file's pages
    OrderSalvageFound found;
    if (old) orderSalvageThroughSql(*old, orderSalvageColumnsOrListed(&fresh), found);
    bool pagesRead = false;
    if (!old || !found.unsent || !found.missing.empty())
        pagesRead = orderSalvageFromPages(aside, old.get(), found);
    const auto notWritten = orderSalvageKeep(fresh, found.kept);
    salvage.kept = static_cast<int64_t>(found.kept.size()) - notWritten;
    salvage.unreadable = static_cast<int64_t>(found.missing.size()) + notWritten;
    salvage.nothingRead = !old && !pagesRead;
    // the kept rows' shift columns, which an old file may lack
    try {
        OrderTable::writeShiftColumns(fresh, "`shift_body` IS NULL", {});
    } catch (...) {
        zq_database_kit::logCurrentDbError();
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
