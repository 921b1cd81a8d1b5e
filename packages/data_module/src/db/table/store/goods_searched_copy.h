#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zq_database_kit/src/database/db_value.h"

namespace zq_database_kit {
class Database;
}

namespace data_module {

// A value of a goods row's page order as SQLite holds it: none, an integer or a real.
using GoodsCopyNumber = std::variant<std::monostate, int64_t, double>;

// A published goods row as the copy holds it: its store, the values of the page orders and its four
// searched texts folded as LIKE compares them.
struct GoodsCopyRow {
    static constexpr uint32_t kNoText = UINT32_MAX;
    int64_t id = 0;
    int64_t storeId = 0;
    std::array<GoodsCopyNumber, 4> keys;
    // Where the row's texts begin among the copy's texts, and their lengths (kNoText for NULL): the
    // name, the spu, sku and bar codes.
    uint32_t text = 0;
    std::array<uint32_t, 4> lengths{};
};

// A keyword page's conditions as the copy checks them: every token in the name, or the whole
// trimmed keyword in a code; both folded as LIKE compares them.
struct GoodsCopyKeyword {
    std::vector<std::string> tokens;
    std::string whole;
    // Null where LIKE would read a text otherwise than as its bytes, or the pattern is long.
    static std::optional<GoodsCopyKeyword> of(const std::vector<std::string>& tokens,
                                              const std::string& whole);
};

// The searched columns of the published goods in memory, as `goods_searched_row` holds them: the
// rows a keyword page's indexes narrow to are checked and their order's values read here, with no
// seek and LIKE checks of each in SQLite. A copy answers only while the goods' change counter (kept
// by triggers on every change of a goods row, on any connection) is at the value it was read at.
class GoodsSearchedCopy {
public:
    // The columns of the page orders, in the order of GoodsCopyRow::keys.
    static constexpr std::array<std::string_view, 4> kKeyColumns = {"sales", "good_id",
                                                                    "stock_sort_applicable", "stock"};
    // The change counter: its table, its one row (from a random start, so that another file's counter
    // hardly meets it) and the triggers that count.
    static const std::vector<std::string_view> kVersionSqls;
    // The counter's value; none where the file lacks it.
    static std::optional<int64_t> readVersion(zq_database_kit::Database& db);
    // The copy of the file as the connection reads it now (in its read transaction); null where a row
    // holds what the copy cannot answer as SQLite would (a blob, a text key, a store that is no
    // integer, a text that LIKE reads otherwise than as its bytes).
    static std::shared_ptr<const GoodsSearchedCopy> read(zq_database_kit::Database& db, int64_t version);

    int64_t version() const { return version_; }
    std::size_t rowCount() const { return rows_.size(); }
    // The row of the id; null for a row that is not published or has no store. `from` is where the
    // last one was found: ids asked for in ascending order are found stepping forward from it.
    const GoodsCopyRow* find(int64_t id, std::size_t& from) const;
    // Whether the row is of the store and meets the keyword, as the page filter's conditions decide.
    bool matches(const GoodsCopyRow& row, int64_t storeId, const GoodsCopyKeyword& keyword) const;
    // The place in GoodsCopyRow::keys of a page order's column.
    static std::optional<std::size_t> keyColumn(std::string_view column);
    static zq_database_kit::DbValue key(const GoodsCopyRow& row, std::size_t column);

private:
    std::optional<std::string_view> textOf(const GoodsCopyRow& row, std::size_t column) const;

    int64_t version_ = 0;
    std::vector<GoodsCopyRow> rows_;  // by ascending id
    std::string texts_;
};

}  // namespace data_module
