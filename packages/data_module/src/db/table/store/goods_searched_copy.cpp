/*
 * Holds the searched columns of published goods in memory and checks keyword matches there. One
 * scan in ascending id fills a vector of fixed-size rows and a single string with their folded
 * texts, and the rows point into that string by offset. The caller reads the counter first and
 * hands its value to the scan as the copy's version. After that the copy is shared as const: ids
 * are looked up, checked against a folded keyword, and their order values handed out.
 */
#include "data_module/src/db/table/store/goods_searched_copy.h"

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/like_pattern.h"

#include <algorithm>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbValue;

// These can run again on a file that has them: the seed row goes in only while the table is empty,
// so the count carries on. The remainder is taken before abs, which fails on the smallest 64-bit
// integer, and a start below 2^62 leaves ample room for the additions. The triggers count per row,
// so one statement may add many; only equality of two readings matters.
const std::vector<std::string_view> GoodsSearchedCopy::kVersionSqls = {
    "CREATE TABLE IF NOT EXISTS `goods_searched_version` (`n` INTEGER NOT NULL)",
    "INSERT INTO `goods_searched_version` (`n`) SELECT abs(random() % 4611686018427387904)\n"
    "  WHERE NOT EXISTS (SELECT 1 FROM `goods_searched_version`)",
    "CREATE TRIGGER IF NOT EXISTS `goods_searched_version_inserted` AFTER INSERT ON `goods` BEGIN\n"
    "  UPDATE `goods_searched_version` SET `n` = `n` + 1;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_searched_version_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  UPDATE `goods_searched_version` SET `n` = `n` + 1;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_searched_version_updated` AFTER UPDATE ON `goods` BEGIN\n"
    "  UPDATE `goods_searched_version` SET `n` = `n` + 1;\n"
    "END",
};

namespace {

// Longer patterns SQLite may refuse (its limit of a LIKE pattern's length); those go its own way.
constexpr std::size_t kLongestKeyword = 1000;

// read takes the columns by position: 0 the id, 1 the store, 2 to 5 the order values as
// kKeyColumns lists them, 6 to 9 the texts. Change them together. find's binary search depends on
// the order by id.
constexpr std::string_view kCopySql =
    "SELECT `id`, `store_id`, `sales`, `good_id`, `stock_sort_applicable`, `stock`, `product_name`, "
    "`spu_code`, `sku_code`, `bar_code` FROM `goods_searched_row` WHERE +`publish_status` = 1 ORDER BY `id`";

// NULL is a value here (monostate), while a text or blob gives no number at all and makes read
// give up the copy. Integers stay integers, so a large `good_id` is not rounded through a double.
std::optional<GoodsCopyNumber> goodsCopyNumber(const DbValue& value) {
    if (value.isNull()) return GoodsCopyNumber{};
    if (value.isInt()) return GoodsCopyNumber{*value.toInt()};
    if (value.isReal()) return GoodsCopyNumber{*value.toReal()};
    return std::nullopt;
}

bool goodsCopyPlain(const std::string& text) {
    return text.size() <= kLongestKeyword && zq_database_kit::likeReadsAsBytes(text);
}

}  // namespace

// The texts are tested before folding, and a single unfit one refuses the whole keyword.
std::optional<GoodsCopyKeyword> GoodsCopyKeyword::of(const std::vector<std::string>& tokens,
                                                     const std::string& whole) {
    if (!goodsCopyPlain(whole) || !std::all_of(tokens.begin(), tokens.end(), goodsCopyPlain))
        return std::nullopt;
    GoodsCopyKeyword keyword;
    for (const auto& token : tokens) keyword.tokens.push_back(zq_database_kit::likeFolded(token));
    keyword.whole = zq_database_kit::likeFolded(whole);
    return keyword;
}

// Call it in the same read transaction as read, so that the number belongs to the rows that are
// read. A counter table without exactly one row also gives none.
std::optional<int64_t> GoodsSearchedCopy::readVersion(Database& db) {
    try {
        const auto rows = db.rawQuery("SELECT `n` FROM `goods_searched_version`");
        if (rows.size() != 1) return std::nullopt;
        return rows.front().value("n").toInt();
    } catch (const std::exception&) {
        return std::nullopt;  // a file without the counter
    }
}

std::shared_ptr<const GoodsSearchedCopy> GoodsSearchedCopy::read(Database& db, int64_t version) {
    auto copy = std::make_shared<GoodsSearchedCopy>();
    copy->version_ = version;
    bool exact = true;
    db.eachRow(kCopySql, {}, [&](const zq_database_kit::DbRowView& view) {
        // The scan runs on after an unfit row; the remaining rows are passed over and the partial
        // copy is dropped at the end.
        if (!exact) return;
        const auto store = view.value(1);
        if (store.isNull()) return;  // of no store: no page shows it
        if (!store.isInt()) {
            exact = false;
            return;
        }
        GoodsCopyRow row;
        row.id = view.value(0).toInt().value_or(0);
        row.storeId = *store.toInt();
        for (std::size_t i = 0; i < row.keys.size(); ++i) {
            const auto number = goodsCopyNumber(view.value(static_cast<int>(i) + 2));
            if (!number) {
                exact = false;
                return;
            }
            row.keys[i] = *number;
        }
        // The row's texts lie end to end from here, so one offset and four lengths are enough to
        // find each.
        row.text = static_cast<uint32_t>(copy->texts_.size());
        for (std::size_t i = 0; i < row.lengths.size(); ++i) {
            const int column = static_cast<int>(i) + 6;
            const auto text = view.textView(column);
            if (!text) {
                if (!view.value(column).isNull()) {  // a blob
                    exact = false;
                    return;
                }
                row.lengths[i] = GoodsCopyRow::kNoText;
                continue;
            }
            if (!zq_database_kit::likeReadsAsBytes(*text)) {
                exact = false;
                return;
            }
            row.lengths[i] = static_cast<uint32_t>(text->size());
            copy->texts_ += *text;
        }
        // Folds only what this row appended. The lengths were taken before this, so the fold must
        // keep every text's byte count.
        zq_database_kit::likeFold(copy->texts_, row.text);
        // Offsets and lengths are 32-bit and the largest value means NULL, so a copy whose texts
        // reach that many bytes is given up.
        if (copy->texts_.size() >= GoodsCopyRow::kNoText) exact = false;
        copy->rows_.push_back(row);
    });
    if (!exact) return nullptr;
    copy->rows_.shrink_to_fit();
    copy->texts_.shrink_to_fit();
    return copy;
}

// `from` moves to the first row not below the id even on a miss, so start it at 0 and pass it on
// between calls. An id below the row at `from` is searched from the beginning. The pointer is
// valid as long as the copy lives.
const GoodsCopyRow* GoodsSearchedCopy::find(int64_t id, std::size_t& from) const {
    const auto before = [](const GoodsCopyRow& row, int64_t wanted) { return row.id < wanted; };
    auto low = rows_.begin();
    auto high = rows_.end();
    if (from < rows_.size() && rows_[from].id <= id) {
        // doubling steps forward, then a search of the last step alone
        low = rows_.begin() + static_cast<std::ptrdiff_t>(from);
        std::size_t step = 1;
        // With ids 10, 20 to 90, `from` at 0 and 60 wanted, low goes to places 1 and 3, then stops
        // as place 7 holds 80. Places 3 to 7 are searched and 60 is found at 5.
        while (static_cast<std::size_t>(high - low) > step &&
               (low + static_cast<std::ptrdiff_t>(step))->id < id) {
            low += static_cast<std::ptrdiff_t>(step);
            step *= 2;
        }
        // The row one step ahead may itself be the wanted one, hence the extra place; min keeps
        // the range inside the rows.
        high = low + static_cast<std::ptrdiff_t>(std::min<std::size_t>(step + 1, high - low));
    }
    const auto at = std::lower_bound(low, high, id, before);
    from = static_cast<std::size_t>(at - rows_.begin());
    return at != rows_.end() && at->id == id ? &*at : nullptr;
}

// NULL texts take no bytes and are skipped in the sum: with a name of 3 bytes and a NULL spu code,
// the sku code starts 3 bytes after the row's offset. An empty text gives an empty view, not none.
std::optional<std::string_view> GoodsSearchedCopy::textOf(const GoodsCopyRow& row, std::size_t column) const {
    if (row.lengths[column] == GoodsCopyRow::kNoText) return std::nullopt;
    std::size_t start = row.text;
    for (std::size_t i = 0; i < column; ++i)
        if (row.lengths[i] != GoodsCopyRow::kNoText) start += row.lengths[i];
    return std::string_view(texts_).substr(start, row.lengths[column]);
}

// Tokens may stand in the name in any order, so "red tea" finds "tea, red", while a code must hold
// the whole keyword in one piece. A NULL text holds nothing, as with LIKE. Publication is not
// tested, since the scan took published rows alone.
bool GoodsSearchedCopy::matches(const GoodsCopyRow& row, int64_t storeId,
                                const GoodsCopyKeyword& keyword) const {
    if (row.storeId != storeId) return false;
    const auto holds = [this, &row](std::size_t column, const std::string& text) {
        const auto value = textOf(row, column);
        return value && value->find(text) != std::string_view::npos;
    };
    // a keyword of signs alone names no word: only the codes can hold it
    if (!keyword.tokens.empty() &&
        std::all_of(keyword.tokens.begin(), keyword.tokens.end(),
                    [&holds](const std::string& token) { return holds(0, token); }))
        return true;
    return holds(1, keyword.whole) || holds(2, keyword.whole) || holds(3, keyword.whole);
}

// "sales" gives 0 and "stock" gives 3; a column outside the four gives none.
std::optional<std::size_t> GoodsSearchedCopy::keyColumn(std::string_view column) {
    const auto at = std::find(kKeyColumns.begin(), kKeyColumns.end(), column);
    if (at == kKeyColumns.end()) return std::nullopt;
    return static_cast<std::size_t>(at - kKeyColumns.begin());
}

// Integer and real keep their kinds and monostate becomes NULL, so the page sort compares the
// values as it would those read from SQLite. A place above 3 throws.
DbValue GoodsSearchedCopy::key(const GoodsCopyRow& row, std::size_t column) {
    return std::visit(
        [](const auto& value) -> DbValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                return DbValue();
            } else {
                return DbValue(value);
            }
        },
        row.keys.at(column));
}

}  // namespace data_module
