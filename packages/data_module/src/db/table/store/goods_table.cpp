#include "data_module/src/db/table/store/goods_table.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/db/table/app/account_row_json.h"
#include "data_module/src/db/table/list_ext.h"
#include "data_module/src/db/table/store/goods_searched_copy.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/database/like_pattern.h"
#include "zq_json_kit/src/json_text_writer.h"

#include <QDebug>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbArgs;
using zq_database_kit::DbRow;
using zq_database_kit::DbValue;

const std::string_view GoodsTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `goods` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `store_id` INTEGER,\n"
    "  `good_id` INTEGER,\n"
    "  `sales` REAL DEFAULT 0,\n"
    "  `stock` REAL DEFAULT 0,\n"
    "  `stock_sort_applicable` INTEGER NOT NULL DEFAULT 1,\n"
    "  `publish_status` INTEGER,\n"
    "  `spu_code` Text,\n"
    "  `sku_code` Text,\n"
    "  `product_name` Text,\n"
    "  `bar_code` Text,\n"
    "  `second_category_id` int,\n"
    "  `first_category_id` int,\n"
    "  `activity_type` int DEFAULT 0,\n"
    "  `meta` Text,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  UNIQUE (`store_id`, `good_id`) ON CONFLICT REPLACE\n"
    ")";

const std::string_view GoodsTable::kBarcodeIndexSql =
    "CREATE INDEX IF NOT EXISTS `goods_store_publish_barcode` ON `goods` (`store_id`, `publish_status`, "
    "`bar_code`)";

// The columns of a goods row that a keyword page's filter, order and count read, its id first.
#define GOODS_SEARCHED_COLUMNS(row)                                                                         \
    row "`id`, " row "`store_id`, " row "`publish_status`, " row "`sales`, " row "`good_id`, " row          \
        "`stock_sort_applicable`, " row "`stock`, " row "`first_category_id`, " row "`activity_type`, " row \
        "`product_name`, " row "`spu_code`, " row "`sku_code`, " row "`bar_code`"

// The columns keep the affinities of `goods`, so that their values compare and sort the same.
const std::string_view GoodsTable::kSearchedCreateSql =
    "CREATE TABLE IF NOT EXISTS `goods_searched_row` (\n"
    "  `id` INTEGER PRIMARY KEY,\n"
    "  `store_id` INTEGER,\n"
    "  `publish_status` INTEGER,\n"
    "  `sales` REAL,\n"
    "  `good_id` INTEGER,\n"
    "  `stock_sort_applicable` INTEGER,\n"
    "  `stock` REAL,\n"
    "  `first_category_id` int,\n"
    "  `activity_type` int,\n"
    "  `product_name` Text,\n"
    "  `spu_code` Text,\n"
    "  `sku_code` Text,\n"
    "  `bar_code` Text\n"
    ")";

// The batch write keeps the rows it writes and replaces; these follow the other changes.
const std::vector<std::string_view> GoodsTable::kSearchedTriggerSqls = {
    "CREATE TRIGGER IF NOT EXISTS `goods_searched_row_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  DELETE FROM `goods_searched_row` WHERE `id` = old.`id`;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_searched_row_updated`\n"
    "  AFTER UPDATE OF " GOODS_SEARCHED_COLUMNS("") " ON `goods` BEGIN\n"
    "  DELETE FROM `goods_searched_row` WHERE `id` = old.`id`;\n"
    "  INSERT INTO `goods_searched_row` (" GOODS_SEARCHED_COLUMNS("") ") VALUES (" GOODS_SEARCHED_COLUMNS(
        "new.") ");\n"
    "END",
};

namespace {

constexpr std::string_view kSearchedColumns = GOODS_SEARCHED_COLUMNS("");

}  // namespace

#undef GOODS_SEARCHED_COLUMNS

const std::string_view GoodsTable::kSalesIndexSql =
    "CREATE INDEX IF NOT EXISTS `goods_store_publish_sales` ON `goods` (`store_id`, `publish_status`, "
    "`sales`, "
    "`good_id`)";

const std::string_view GoodsTable::kSearchCreateSql =
    "CREATE VIRTUAL TABLE IF NOT EXISTS `goods_search` USING fts5(product_name, spu_code, sku_code, "
    "bar_code, "
    "tokenize = 'trigram', detail = none, columnsize = 0)";

// An INSERT OR REPLACE deletes the replaced row without delete triggers, so the row it replaces
// leaves the index before the insert.
const std::vector<std::string_view> GoodsTable::kSearchTriggerSqls = {
    "CREATE TRIGGER IF NOT EXISTS `goods_search_replaced` BEFORE INSERT ON `goods` BEGIN\n"
    "  DELETE FROM `goods_search` WHERE rowid IN\n"
    "    (SELECT `id` FROM `goods` WHERE `store_id` = new.`store_id` AND `good_id` = new.`good_id`);\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_search_inserted` AFTER INSERT ON `goods` BEGIN\n"
    "  INSERT INTO `goods_search` (rowid, product_name, spu_code, sku_code, bar_code)\n"
    "    VALUES (new.`id`, new.`product_name`, new.`spu_code`, new.`sku_code`, new.`bar_code`);\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_search_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  DELETE FROM `goods_search` WHERE rowid = old.`id`;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_search_updated`\n"
    "  AFTER UPDATE OF `id`, `product_name`, `spu_code`, `sku_code`, `bar_code` ON `goods` BEGIN\n"
    "  DELETE FROM `goods_search` WHERE rowid = old.`id`;\n"
    "  INSERT INTO `goods_search` (rowid, product_name, spu_code, sku_code, bar_code)\n"
    "    VALUES (new.`id`, new.`product_name`, new.`spu_code`, new.`sku_code`, new.`bar_code`);\n"
    "END",
};

const std::vector<std::string_view> GoodsTable::kBarcodeCreateSqls = {
    "CREATE TABLE IF NOT EXISTS `goods_barcode` (\n"
    "  `goods_row` INTEGER NOT NULL,\n"
    "  `code` TEXT NOT NULL,\n"
    "  PRIMARY KEY (`goods_row`, `code`)\n"
    ") WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS `goods_barcode_code` ON `goods_barcode` (`code`)",
};

// The pieces of `bar_code` as json_each rows: the text quoted as a JSON string (so quotes and
// backslashes in a code stay letters) and cut at its commas into a JSON list. Triggers cannot
// use a recursive WITH for the cut.
#define GOODS_BARCODE_PIECES(row) \
    "json_each('[' || replace(json_quote(CAST(" row "`bar_code` AS TEXT)), ',', '\",\"') || ']')"

// A REPLACE deletes the replaced row without delete triggers: its pieces leave before the insert.
// Goods rows are written without their id, so the replaced row is the one of the same goods.
const std::vector<std::string_view> GoodsTable::kBarcodeTriggerSqls = {
    "CREATE TRIGGER IF NOT EXISTS `goods_barcode_replaced` BEFORE INSERT ON `goods` BEGIN\n"
    "  DELETE FROM `goods_barcode` WHERE `goods_row` =\n"
    "    (SELECT `id` FROM `goods` WHERE `store_id` = new.`store_id` AND `good_id` = new.`good_id`);\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_barcode_inserted` AFTER INSERT ON `goods` BEGIN\n"
    "  INSERT OR IGNORE INTO `goods_barcode` (`goods_row`, `code`)\n"
    "    SELECT DISTINCT new.`id`, `value` FROM " GOODS_BARCODE_PIECES("new.") " WHERE `value` <> '';\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_barcode_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  DELETE FROM `goods_barcode` WHERE `goods_row` = old.`id`;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_barcode_updated` AFTER UPDATE OF `id`, `bar_code` ON `goods` BEGIN\n"
    "  DELETE FROM `goods_barcode` WHERE `goods_row` = old.`id`;\n"
    "  INSERT OR IGNORE INTO `goods_barcode` (`goods_row`, `code`)\n"
    "    SELECT DISTINCT new.`id`, `value` FROM " GOODS_BARCODE_PIECES("new.") " WHERE `value` <> '';\n"
    "END",
};

const std::string_view GoodsTable::kPairCreateSql =
    "CREATE VIRTUAL TABLE IF NOT EXISTS `goods_pair` USING fts5(pairs, detail = none, columnsize = 0)";

// The pairs of a changed row: every piece of one and of two characters of its texts joined by
// char(31), more than the batch write keeps, never less. Triggers cannot use a recursive WITH for
// the positions: json_each walks a list of that length.
#define GOODS_PAIRS_OF_NEW                                                                                  \
    "    SELECT new.`id`, group_concat(hex(substr(s.x, p.key + 1, w.n)), ' ') FROM (SELECT lower("          \
    "coalesce(CAST(new.`product_name` AS TEXT), '') || char(31) || coalesce(CAST(new.`spu_code` AS TEXT), " \
    "'') "                                                                                                  \
    "|| char(31) || coalesce(CAST(new.`sku_code` AS TEXT), '') || char(31) || "                             \
    "coalesce(CAST(new.`bar_code` AS TEXT), '')) AS x) AS s, "                                              \
    "json_each('[' || replace(hex(zeroblob(length(s.x))), '00', '0,') || '0]') AS p, "                      \
    "(SELECT 1 AS n UNION ALL SELECT 2) AS w WHERE p.key < length(s.x)"

// The batch write keeps the pairs of the rows it writes and replaces (none for an unpublished
// row); these keep them in step with the other changes of a row. A row published by an update gets
// its pairs (one whose id changes with it gets them from the other trigger); one unpublished keeps
// them (the page filter decides).
const std::vector<std::string_view> GoodsTable::kPairTriggerSqls = {
    "CREATE TRIGGER IF NOT EXISTS `goods_pair_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  DELETE FROM `goods_pair` WHERE rowid = old.`id`;\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_pair_updated`\n"
    "  AFTER UPDATE OF `id`, `product_name`, `spu_code`, `sku_code`, `bar_code` ON `goods` BEGIN\n"
    "  DELETE FROM `goods_pair` WHERE rowid = old.`id`;\n"
    "  INSERT INTO `goods_pair` (rowid, pairs)\n" GOODS_PAIRS_OF_NEW
    ";\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_pair_published` AFTER UPDATE OF `publish_status` ON `goods`\n"
    "  WHEN new.`publish_status` = 1 AND old.`publish_status` IS NOT 1 AND new.`id` = old.`id` BEGIN\n"
    "  DELETE FROM `goods_pair` WHERE rowid = old.`id`;\n"
    "  INSERT INTO `goods_pair` (rowid, pairs)\n" GOODS_PAIRS_OF_NEW
    ";\n"
    "END",
};

#undef GOODS_PAIRS_OF_NEW

const std::vector<std::string_view> GoodsTable::kCountCreateSqls = {
    "CREATE TABLE IF NOT EXISTS `goods_count` (\n"
    "  `store_id` INTEGER,\n"
    "  `publish_status` INTEGER,\n"
    "  `first_category_id` int,\n"
    "  `activity_type` int,\n"
    "  `n` INTEGER NOT NULL\n"
    ")",
    "CREATE INDEX IF NOT EXISTS `goods_count_kind` ON `goods_count` (`store_id`, `publish_status`, "
    "`first_category_id`, `activity_type`)",
};

// The kind of a row of `goods_count` against a goods row ("new." or "old."); IS, as the columns may be NULL.
#define GOODS_COUNT_KIND(row)                                      \
    "`store_id` IS " row "`store_id` AND `publish_status` IS " row \
    "`publish_status` AND "                                        \
    "`first_category_id` IS " row "`first_category_id` AND `activity_type` IS " row "`activity_type`"
#define GOODS_COUNT_OF(g)                                                                              \
    "(SELECT c.rowid FROM `goods` AS g JOIN `goods_count` AS c ON c.`store_id` IS g.`store_id` AND "   \
    "c.`publish_status` IS g.`publish_status` AND c.`first_category_id` IS g.`first_category_id` AND " \
    "c.`activity_type` IS g.`activity_type` WHERE " g ")"
#define GOODS_COUNT_ADD(row) \
    "  INSERT INTO `goods_count`\n"                                                          \
    "    (`store_id`, `publish_status`, `first_category_id`, `activity_type`, `n`)\n"        \
    "    SELECT " row "`store_id`, " row "`publish_status`, " row "`first_category_id`, " row \
    "`activity_type`, 0\n"                                                                   \
    "    WHERE NOT EXISTS (SELECT 1 FROM `goods_count` WHERE " GOODS_COUNT_KIND(row) ");\n"   \
    "  UPDATE `goods_count` SET `n` = `n` + 1 WHERE " GOODS_COUNT_KIND(row) ";\n"

// No statement of these may meet a conflict: the outer INSERT OR REPLACE would impose its rule on
// it. A REPLACE deletes the replaced row without delete triggers, so it leaves the counts before
// the insert. Goods rows are written without their id: a row replaced by a named id is not seen.
const std::vector<std::string_view> GoodsTable::kCountTriggerSqls = {
    "CREATE TRIGGER IF NOT EXISTS `goods_count_replaced` BEFORE INSERT ON `goods` BEGIN\n"
    "  UPDATE `goods_count` SET `n` = `n` - 1 WHERE rowid = " GOODS_COUNT_OF(
        "g.`store_id` = new.`store_id` AND g.`good_id` = new.`good_id`") ";\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_count_inserted` AFTER INSERT ON `goods` BEGIN\n" GOODS_COUNT_ADD(
        "new.") "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_count_deleted` AFTER DELETE ON `goods` BEGIN\n"
    "  UPDATE `goods_count` SET `n` = `n` - 1 WHERE " GOODS_COUNT_KIND("old.") ";\n"
    "END",
    "CREATE TRIGGER IF NOT EXISTS `goods_count_updated`\n"
    "  AFTER UPDATE OF `store_id`, `publish_status`, `first_category_id`, `activity_type` ON `goods` BEGIN\n"
    "  UPDATE `goods_count` SET `n` = `n` - 1 WHERE " GOODS_COUNT_KIND("old.") ";\n" GOODS_COUNT_ADD("new.") "END",
};

#undef GOODS_COUNT_ADD
#undef GOODS_COUNT_OF
#undef GOODS_COUNT_KIND

namespace {

constexpr std::string_view kCountFillSql =
    "INSERT INTO `goods_count` (`store_id`, `publish_status`, `first_category_id`, `activity_type`, `n`)\n"
    "  SELECT `store_id`, `publish_status`, `first_category_id`, `activity_type`, COUNT(*) FROM `goods`\n"
    "  GROUP BY `store_id`, `publish_status`, `first_category_id`, `activity_type`";

constexpr std::string_view kBarcodeFillSql =
    "INSERT OR IGNORE INTO `goods_barcode` (`goods_row`, `code`)\n"
    "  SELECT DISTINCT g.`id`, p.`value` FROM `goods` AS g, " GOODS_BARCODE_PIECES("g.") " AS p\n"
    "  WHERE p.`value` <> ''";

#undef GOODS_BARCODE_PIECES

constexpr const char* kMadeToOrder = "MADE_TO_ORDER";

std::string goodsJoinedSkuTexts(const GoodsEntity& goods, Opt<std::string> GoodsSkuData::*member) {
    std::string joined;
    if (!goods.skuData) return joined;
    bool first = true;
    for (const auto& sku : *goods.skuData) {
        if (!first) joined += ',';
        first = false;
        joined += (sku.*member).value_or("");
    }
    return joined;
}

std::string goodsPlaceholders(std::size_t count, const char* separator, std::string_view mark = "?") {
    std::string marks;
    marks.reserve(count * (mark.size() + 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) marks += separator;
        marks += mark;
    }
    return marks;
}

std::string goodsTrimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isSpace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

// Length of the UTF-8 sequence at `at` and its code point (a malformed byte reads as itself).
std::pair<std::size_t, char32_t> goodsCodePointAt(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 1;
    if (at + length > text.size()) length = 1;
    if (length == 1) return {1, byte};
    char32_t point = byte & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {length, point};
}

// A word character (ASCII letters, digits, underscore) or a CJK ideograph U+4E00..U+9FFF.
bool goodsTokenCodePoint(char32_t point) {
    if (point < 0x80) {
        const auto c = static_cast<char>(point);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return point >= 0x4E00 && point <= 0x9FFF;
}

// The text's characters, each as its UTF-8 bytes, in place of what `characters` held.
void goodsCharactersInto(const std::string& text, std::vector<std::string_view>& characters) {
    characters.clear();
    for (std::size_t at = 0; at < text.size();) {
        const auto length = goodsCodePointAt(text, at).first;
        characters.emplace_back(text.data() + at, length);
        at += length;
    }
}

std::vector<std::string_view> goodsCharacters(const std::string& text) {
    std::vector<std::string_view> characters;
    goodsCharactersInto(text, characters);
    return characters;
}

// ASCII letters lowercased, as LIKE folds them.
void goodsLowerAscii(std::string& text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string goodsAsciiLower(std::string text) {
    goodsLowerAscii(text);
    return text;
}

bool goodsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A string of the search index's query language: quoted, an inner quote doubled.
std::string goodsSearchString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Trigrams every text holding `text` holds: each of a short text's, else up to three taken from its
// end, and a long text's clear of its first three characters (bar codes share their prefixes: those
// trigrams list nearly every row). The index keeps no positions (its writes cost a third less), so
// trigrams are matched one by one. None under three characters, which trigrams cannot find.
std::vector<std::string> goodsTrigrams(const std::string& text) {
    constexpr std::size_t kEveryUpTo = 5;
    constexpr std::size_t kTrigrams = 3;
    constexpr std::size_t kPrefixLeftOutFrom = 9;
    const auto characters = goodsCharacters(text);
    if (characters.size() < 3) return {};
    const std::size_t step = characters.size() <= kEveryUpTo ? 1 : 3;
    // the prefix is left out only where two trigrams remain without it
    const std::size_t lowest = characters.size() >= kPrefixLeftOutFrom ? 3 : 0;
    std::vector<std::string> terms;
    for (std::size_t n = 0, end = characters.size(); n < kTrigrams && end >= lowest + 3; ++n, end -= step) {
        const std::string_view& first = characters[end - 3];
        const std::string_view& last = characters[end - 1];
        terms.push_back(
            goodsSearchString(std::string_view(first.data(), last.data() + last.size() - first.data())));
    }
    return terms;
}

std::string goodsJoinedTerms(const std::vector<std::string>& terms) {
    std::string joined;
    for (const auto& term : terms) joined += (joined.empty() ? "" : " AND ") + term;
    return joined;
}

// The same joined by AND, empty under three characters.
std::string goodsTrigramTerms(const std::string& text) {
    return goodsJoinedTerms(goodsTrigrams(text));
}

std::optional<GoodsEntity> goodsFromMeta(const DbValue& meta) {
    const auto decoded = decodeJsonOrNull(meta);
    if (decoded.is_null()) return std::nullopt;
    return fromJsonAsT<GoodsEntity>(decoded);
}

}  // namespace

std::string GoodsTable::metaText(const GoodsEntity& goods) {
    constexpr std::size_t kTypicalMetaBytes = 2048;
    zq_json_kit::JsonTextWriter out(kTypicalMetaBytes);
    json::codec::writeEntityText(goods, out);
    return out.take();
}

int GoodsTable::stockSortApplicable(const GoodsEntity& goods) {
    if (!goods.skuData) return 1;
    bool anyPublished = false;
    for (const auto& sku : *goods.skuData) {
        if (sku.publishStatus != 1) continue;
        anyPublished = true;
        if (sku.productionMethod != kMadeToOrder) return 1;
    }
    return anyPublished ? 0 : 1;
}

int64_t GoodsTable::activityType(const GoodsEntity& goods) {
    if (!goods.spuData) return 0;
    const auto& spu = *goods.spuData;
    return (spu.isBundle ? 1 : 0) | (spu.isAddOn ? 2 : 0) | (spu.isGiftPurchase ? 4 : 0) |
           (spu.isPriceDrop ? 8 : 0) | (spu.isPresale ? 16 : 0);
}

DbRow GoodsTable::toRow(int64_t storeId, const GoodsEntity& goods, const GoodsSortValueMap& stored,
                        std::optional<std::string> meta) {
    const GoodsSpuData* spu = goods.spuData ? &*goods.spuData : nullptr;
    const std::optional<int64_t> goodsId = spu ? spu->goodsId : std::nullopt;
    const GoodsSortValues* kept = nullptr;
    if (goodsId) {
        if (auto found = stored.find(*goodsId); found != stored.end()) kept = &found->second;
    }
    double sales = 0.0;
    if (kept) {
        sales = kept->sales;
    } else if (spu && spu->sales) {
        sales = static_cast<double>(spu->sales->value) / 10000.0;
    }
    DbRow row{{"store_id", storeId},
              {"good_id", goodsId},
              {"sales", sales},
              {"stock", kept ? kept->stock : 0.0},
              {"stock_sort_applicable", stockSortApplicable(goods)},
              {"publish_status", spu ? spu->publishStatus.value_or(0) : int64_t{0}},
              {"spu_code", spu ? DbValue(spu->spuCode) : DbValue()},
              {"sku_code", goodsJoinedSkuTexts(goods, &GoodsSkuData::skuCode)},
              {"product_name", spu ? DbValue(spu->name) : DbValue()},
              {"bar_code", goodsJoinedSkuTexts(goods, &GoodsSkuData::barcode)},
              {"first_category_id", spu ? DbValue(spu->firstCategoryId) : DbValue()},
              {"second_category_id", spu ? DbValue(spu->secondCategoryId) : DbValue()},
              {"activity_type", activityType(goods)}};
    // set apart: a list of entries is copied, and the text is long
    row.set("meta", meta ? std::move(*meta) : metaText(goods));
    return row;
}

GoodsSqlPiece GoodsTable::upsertSql(int64_t storeId, std::span<const GoodsEntity> goods,
                                    const GoodsSortValueMap& stored, std::span<std::string> metas) {
    if (goods.empty()) throw std::invalid_argument("upsertSql: the batch of goods is empty");
    GoodsSqlPiece piece;
    std::string columns;
    std::string groups;
    piece.args.reserve(goods.size() * 14);
    for (std::size_t i = 0; i < goods.size(); ++i) {
        auto row = toRow(storeId, goods[i], stored,
                         metas.empty() ? std::nullopt : std::optional<std::string>(std::move(metas[i])));
        if (i == 0) {
            for (const auto& [column, value] : row) {
                if (!columns.empty()) columns += ',';
                columns += '`' + column + '`';
            }
        }
        if (i > 0) groups += ',';
        groups += '(' + goodsPlaceholders(row.size(), ",") + ')';
        for (auto& [column, value] : std::move(row).takeEntries()) piece.args.push_back(std::move(value));
    }
    piece.sql = "    INSERT OR REPLACE INTO `goods` (" + columns + ")\n    VALUES " + groups + ";\n  ";
    return piece;
}

namespace {

// The stored rows of a batch's goods: their sort values, carried over, and their row ids in
// ascending order, which leave the side tables before the rows are replaced.
struct GoodsStoredRows {
    GoodsSortValueMap values;
    std::vector<int64_t> rows;
};

GoodsStoredRows goodsReadStoredRows(Database& db, int64_t storeId, std::span<const GoodsEntity> goods) {
    std::vector<int64_t> ids;
    std::unordered_set<int64_t> seen;
    for (const auto& entity : goods) {
        if (!entity.spuData || !entity.spuData->goodsId) continue;
        if (seen.insert(*entity.spuData->goodsId).second) ids.push_back(*entity.spuData->goodsId);
    }
    GoodsStoredRows stored;
    if (ids.empty()) return stored;
    DbArgs args;
    args.reserve(ids.size() + 1);
    args.emplace_back(storeId);
    for (auto id : ids) args.emplace_back(id);
    db.eachRow(
        "SELECT `id`, `good_id`, `sales`, `stock` FROM `goods` WHERE `store_id` = ? AND `good_id` IN (" +
            goodsPlaceholders(ids.size(), ",") + ")",
        args, [&stored](const zq_database_kit::DbRowView& row) {
            const auto id = row.value(1);
            if (!id.isInt()) return;
            stored.rows.push_back(row.value(0).toInt().value_or(0));
            stored.values[*id.toInt()] =
                GoodsSortValues{row.value(2).toReal().value_or(0.0), row.value(3).toReal().value_or(0.0)};
        });
    std::sort(stored.rows.begin(), stored.rows.end());
    return stored;
}

}  // namespace

GoodsSortValueMap GoodsTable::readSortValues(Database& db, int64_t storeId,
                                             const std::vector<GoodsEntity>& goods) {
    return goodsReadStoredRows(db, storeId, goods).values;
}

namespace {

bool goodsHasTable(Database& db, std::string_view name) {
    return !db.rawQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(name)})
                .empty();
}

// Takes the rows about to be replaced out of a side table keyed by the goods row id, in one
// statement in ascending row order. Left to the search index's trigger, each old row's removal
// falls below the new row written just before it, and the index flushes its pending work on every
// row; the other side tables have no trigger for it (a REPLACE fires none).
void goodsUnlistReplaced(Database& db, std::string_view table, const std::vector<int64_t>& rows) {
    if (rows.empty()) return;
    db.execute("DELETE FROM `" + std::string(table) + "` WHERE rowid IN (" +
                   goodsPlaceholders(rows.size(), ",") + ")",
               DbArgs(rows.begin(), rows.end()));
}

// A goods row's id, whether it is published, and its searched texts (name, spu, sku and bar codes),
// lowercased as LIKE folds them; an unpublished row's are left empty.
struct GoodsSearchedRow {
    int64_t id = 0;
    bool published = false;
    std::string texts[4];
};

// Hands each row the filter selects over as it is read.
void goodsEachSearchedRow(Database& db, const std::string& where, const DbArgs& args,
                          const std::function<void(const GoodsSearchedRow&)>& each) {
    GoodsSearchedRow searched;
    db.eachRow(
        "SELECT `id`, `publish_status` = 1, coalesce(CAST(`product_name` AS TEXT), ''), "
        "coalesce(CAST(`spu_code` AS TEXT), ''), coalesce(CAST(`sku_code` AS TEXT), ''), "
        "coalesce(CAST(`bar_code` AS TEXT), '') FROM `goods` WHERE " +
            where,
        args, [&](const zq_database_kit::DbRowView& row) {
            searched.id = row.value(0).toInt().value_or(0);
            searched.published = row.value(1).toInt().value_or(0) == 1;
            // the texts' buffers are reused from row to row
            for (int i = 0; i < 4; ++i) {
                auto& text = searched.texts[i];
                text.clear();
                if (!searched.published) continue;
                if (const auto view = row.textView(i + 2)) text.assign(*view);
                goodsLowerAscii(text);
            }
            each(searched);
        });
}

// A pair as a word of the pairs index: its bytes in hexadecimal, which the index's tokenizer keeps
// whole. A character's prefix of a pair is then a prefix of the word.
void goodsAppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
}

// A pair's bytes (two characters of at most four bytes each) and their count: two integers to
// compare where the bytes would take a call of memcmp.
struct GoodsPairKey {
    uint64_t bytes = 0;
    std::size_t size = 0;
    bool operator==(const GoodsPairKey&) const = default;
    static GoodsPairKey of(std::string_view pair) {
        GoodsPairKey key{0, pair.size()};
        std::memcpy(&key.bytes, pair.data(), std::min(pair.size(), sizeof(key.bytes)));
        return key;
    }
};

// What goodsPairWords reuses from one row to the next.
struct GoodsPairScratch {
    std::vector<GoodsPairKey> seen;
    std::vector<std::string_view> characters;
};

// The pairs a search can ask for, as the row's words of the pairs index: in a name, at each
// character that can begin a word, it and the next; in a code, each pair holding a sign other
// than a digit (codes of digits alone would list nearly every row). A text's last character
// stands alone. Each character is read once and each distinct pair written once, so the work
// grows with the texts' length alone.
std::string goodsPairWords(const GoodsSearchedRow& row, GoodsPairScratch& scratch) {
    // a row has some dozens of pairs: a scan of those seen beats a hash set's allocations
    auto& seen = scratch.seen;
    auto& characters = scratch.characters;
    seen.clear();
    std::size_t length = 0;
    for (const auto& text : row.texts) length += text.size();
    std::string words;
    words.reserve(length * 5);  // a pair of two bytes at most per byte: four digits and a space
    for (int column = 0; column < 4; ++column) {
        const auto& text = row.texts[column];
        goodsCharactersInto(text, characters);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const auto& first = characters[i];
            const auto end = i + 1 < characters.size() ? characters[i + 1].data() + characters[i + 1].size()
                                                       : first.data() + first.size();
            const std::string_view pair(first.data(), static_cast<std::size_t>(end - first.data()));
            const bool kept =
                column == 0 ? goodsTokenCodePoint(goodsCodePointAt(text, first.data() - text.data()).second)
                            : !goodsAllDigits(pair);
            if (!kept) continue;
            const auto key = GoodsPairKey::of(pair);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            if (!words.empty()) words += ' ';
            goodsAppendHex(words, pair);
        }
    }
    return words;
}

// Writes the pairs of the rows the filter selects in one statement, in the ascending ids the select
// reads them in: the index only appends. Pages show published goods alone: an unpublished row is
// listed without pairs, so that no page seeks it to check it.
void goodsPairRows(Database& db, const std::string& where, const DbArgs& args) {
    DbArgs rows;
    GoodsPairScratch scratch;
    goodsEachSearchedRow(db, where, args, [&rows, &scratch](const GoodsSearchedRow& row) {
        rows.emplace_back(row.id);
        rows.emplace_back(goodsPairWords(row, scratch));
    });
    if (rows.empty()) return;
    db.execute(
        "INSERT INTO `goods_pair` (rowid, pairs) VALUES " + goodsPlaceholders(rows.size() / 2, ",", "(?,?)"),
        rows);
}

// Copies the searched columns of the rows the filter selects into their side table.
void goodsListRows(Database& db, const std::string& where, const DbArgs& args) {
    const std::string columns(kSearchedColumns);
    db.execute("INSERT INTO `goods_searched_row` (" + columns + ") SELECT " + columns +
                   " FROM `goods` WHERE " + where,
               args);
}

int64_t goodsLastRowId(Database& db) {
    const auto rows = db.rawQuery("SELECT coalesce(max(`id`), 0) AS id FROM `goods`");
    return rows.empty() ? 0 : rows.front().value("id").toInt().value_or(0);
}

}  // namespace

int64_t GoodsTable::writeBatch(Database& db, int64_t storeId, const std::vector<GoodsEntity>& goods,
                               std::span<std::string> metas) {
    int64_t lastRowId = 0;
    const bool searchIndex = !goods.empty() && goodsHasTable(db, kSearchName);
    const bool pairTable = !goods.empty() && goodsHasTable(db, kPairName);
    const bool searchedRows = !goods.empty() && goodsHasTable(db, kSearchedName);
    // chunks seen in place: a copy of each goods would cost as much as its meta text
    for (std::size_t from = 0; from < goods.size(); from += kWriteChunk) {
        const auto chunk =
            std::span(goods).subspan(from, std::min<std::size_t>(kWriteChunk, goods.size() - from));
        const auto chunkMetas = metas.empty() ? metas : metas.subspan(from, chunk.size());
        const auto stored = goodsReadStoredRows(db, storeId, chunk);
        if (searchIndex) goodsUnlistReplaced(db, kSearchName, stored.rows);
        if (pairTable) goodsUnlistReplaced(db, kPairName, stored.rows);
        if (searchedRows) goodsUnlistReplaced(db, kSearchedName, stored.rows);
        // new rows take ids above every stored one
        const int64_t before = pairTable || searchedRows ? goodsLastRowId(db) : 0;
        const auto statement = upsertSql(storeId, chunk, stored.values, chunkMetas);
        lastRowId = db.rawInsert(statement.sql, statement.args);
        if (pairTable) goodsPairRows(db, "`id` > ?", {before});
        if (searchedRows) goodsListRows(db, "`id` > ?", {before});
    }
    return lastRowId;
}

std::pair<bool, int64_t> GoodsTable::insertGoods(const std::vector<GoodsEntity>& goods,
                                                 int64_t storeId) const {
    if (goods.empty()) return {true, 0};
    const auto written = zq_database_kit::runInTransactionSafely(
        [&](Database& db) { return writeBatch(db, storeId, goods); }, *this);
    if (!written) return {false, 0};
    return {true, *written};
}

void GoodsTable::mergePulledSkus(GoodsEntity& goods, const GoodsPosPullSpuItem& pulled, bool copyStatus) {
    if (copyStatus && goods.spuData && pulled.publishStatus)
        goods.spuData->publishStatus = pulled.publishStatus;
    if (!pulled.skuList || !goods.skuData) return;
    for (const auto& pulledSku : *pulled.skuList) {
        for (auto& sku : *goods.skuData) {
            if (sku.id != pulledSku.id) continue;
            if (copyStatus && pulledSku.publishStatus) sku.publishStatus = pulledSku.publishStatus;
            // a pulled price that was no number keeps the stored one
            if (pulledSku.retailPrice) sku.retailPrice = pulledSku.retailPrice;
            break;
        }
    }
}

std::vector<GoodsOrderKey> GoodsTable::orderKeys(const GoodsVo& query) {
    const bool descending = query.sortDesc == true;
    const auto field = query.sortField.value_or("");
    if (field == "new") return {{"good_id", descending}};
    if (field == "stock") return {{"stock_sort_applicable", true}, {"stock", descending}, {"good_id", false}};
    return {{"sales", descending}, {"good_id", false}};
}

std::string GoodsTable::orderByClause(const GoodsVo& query) {
    std::string clause;
    for (const auto& key : orderKeys(query))
        clause +=
            (clause.empty() ? "" : ", ") + std::string(key.column) + (key.descending ? " DESC" : " ASC");
    return clause;
}

std::vector<std::string> GoodsTable::keywordTokens(const std::string& keyword) {
    const auto text = goodsTrimmed(keyword);
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t at = 0; at < text.size();) {
        const auto [length, point] = goodsCodePointAt(text, at);
        if (goodsTokenCodePoint(point)) {
            current.append(text, at, length);
        } else if (!current.empty()) {
            tokens.push_back(std::move(current));
            current.clear();
        }
        at += length;
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

GoodsSqlPiece GoodsTable::nameConditions(const std::vector<std::string>& tokens) {
    GoodsSqlPiece piece;
    for (const auto& token : tokens) {
        if (!piece.sql.empty()) piece.sql += " AND ";
        piece.sql += "`product_name`" + std::string(zq_database_kit::kLikeContains);
        piece.args.emplace_back(zq_database_kit::likeContains(token));
    }
    return piece;
}

GoodsSqlPiece GoodsTable::codeConditions(const std::string& keyword) {
    const auto pattern = zq_database_kit::likeContains(goodsTrimmed(keyword));
    GoodsSqlPiece piece;
    for (const char* column : {"spu_code", "bar_code", "sku_code"}) {
        if (!piece.sql.empty()) piece.sql += " OR ";
        piece.sql += std::string(column) + std::string(zq_database_kit::kLikeContains);
        piece.args.emplace_back(pattern);
    }
    return piece;
}

namespace {

// The page's where clause; `unindexed` keeps the planner off the store's indexes (a "+" before
// their columns) where the search index has already narrowed the rows.
GoodsSqlPiece goodsPageFilter(int64_t storeId, const GoodsVo& query, bool unindexed) {
    const std::string plus = unindexed ? "+" : "";
    std::vector<std::string> conditions = {plus + "`store_id` = ?", plus + "`publish_status` = ?"};
    GoodsSqlPiece filter;
    filter.args = {storeId, 1};
    const auto keyword = query.keyword.value_or("");
    if (!goodsTrimmed(keyword).empty()) {
        const auto names = GoodsTable::nameConditions(GoodsTable::keywordTokens(keyword));
        const auto codes = GoodsTable::codeConditions(keyword);
        // a keyword of signs alone ("%", "\\") names no word: only the codes can hold it
        std::string condition = "(" + (names.sql.empty() ? codes.sql : names.sql + " OR " + codes.sql) + ")";
        filter.args.insert(filter.args.end(), names.args.begin(), names.args.end());
        filter.args.insert(filter.args.end(), codes.args.begin(), codes.args.end());
        const auto& ids = query.goodIdList;
        if (ids && !ids->empty()) {
            condition = "(" + condition + " OR good_id IN (" + goodsPlaceholders(ids->size(), ", ") + "))";
            for (const auto id : *ids) filter.args.emplace_back(id);
        }
        conditions.push_back("(" + condition + ")");
    }
    if (query.category) {
        conditions.push_back("`first_category_id` = ?");
        filter.args.emplace_back(*query.category);
    }
    if (query.activityType) {
        if (*query.activityType == 0) {
            conditions.push_back("`activity_type` != ?");
            filter.args.emplace_back(0);
        } else {
            conditions.push_back("((`activity_type` & ?) != 0)");
            filter.args.emplace_back(*query.activityType);
        }
    }
    for (const auto& condition : conditions) {
        if (!filter.sql.empty()) filter.sql += " AND ";
        filter.sql += condition;
    }
    return filter;
}

}  // namespace

GoodsSqlPiece GoodsTable::pageFilter(int64_t storeId, const GoodsVo& query) {
    return goodsPageFilter(storeId, query, false);
}

std::optional<std::string> GoodsTable::searchMatch(const std::string& keyword) {
    // the index tells no column from another: names and codes are both looked for in all four
    const auto codes = goodsTrigramTerms(goodsTrimmed(keyword));
    if (codes.empty()) return std::nullopt;
    const auto tokens = keywordTokens(keyword);
    if (tokens.empty()) return codes;
    std::string names;
    // a token too short for trigrams narrows nothing; the other tokens still must all be there
    for (const auto& token : tokens) {
        const auto terms = goodsTrigramTerms(token);
        if (terms.empty()) continue;
        if (!names.empty()) names += " AND ";
        names += terms;
    }
    if (names.empty()) return std::nullopt;
    return "(" + names + ") OR (" + codes + ")";
}

std::optional<std::string> GoodsTable::barcodeMatch(const std::string& code) {
    const auto terms = goodsTrigramTerms(code);
    if (terms.empty()) return std::nullopt;
    return terms;
}

namespace {

// The pairs index's query for rows holding every text (each of one or two characters,
// `characters`): a pair as its word, one character as the prefix of its pairs' words.
std::string goodsPairTerms(const std::vector<std::string>& texts, std::size_t characters) {
    std::string match;
    for (const auto& text : texts) {
        if (!match.empty()) match += " AND ";
        match += '"';
        goodsAppendHex(match, goodsAsciiLower(text));
        match += characters == 1 ? "\" *" : "\"";
    }
    return match;
}

// The pairs index's query for rows with a code holding the text: its pairs that begin with a sign
// no word begins with, which only codes put in the index (a name's pairs begin with a word
// character). Empty where the text has none; such a pair rarely is in a code, so the few rows
// found spare the trigrams of a whole keyword whose words every name holds.
std::string goodsCodePairTerms(const std::string& text) {
    const auto lowered = goodsAsciiLower(text);
    const auto characters = goodsCharacters(lowered);
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        const auto at = static_cast<std::size_t>(characters[i].data() - lowered.data());
        if (goodsTokenCodePoint(goodsCodePointAt(lowered, at).second)) continue;
        pairs.emplace_back(characters[i].data(), characters[i].size() + characters[i + 1].size());
    }
    return pairs.empty() ? std::string() : goodsPairTerms(pairs, 2);
}

// The queries of each search index whose rows together hold every goods a keyword can find.
struct GoodsIndexQueries {
    std::vector<std::string> search;
    std::vector<std::string> pairs;
};

// One select of the rows of an index that any of the queries finds.
void goodsAddIndexRows(GoodsSqlPiece& piece, std::string_view index,
                       const std::vector<std::string>& queries) {
    if (queries.empty()) return;
    std::string match;
    for (const auto& query : queries) match += (match.empty() ? "(" : " OR (") + query + ")";
    if (!piece.sql.empty()) piece.sql += " UNION ALL ";
    piece.sql += "SELECT rowid AS `goods_row` FROM `" + std::string(index) + "` WHERE `" +
                 std::string(index) + "` MATCH ?";
    piece.args.emplace_back(match);
}

}  // namespace

std::optional<GoodsSqlPiece> GoodsTable::narrowedIds(const std::string& keyword,
                                                     const GoodsTermPicker& pick) {
    const auto picked = [&pick](std::vector<std::string> terms) {
        return goodsJoinedTerms(pick && terms.size() > 1 ? pick(std::move(terms)) : std::move(terms));
    };
    const auto trimmed = goodsTrimmed(keyword);
    const auto length = goodsCharacters(trimmed).size();
    if (length == 0) return std::nullopt;
    GoodsIndexQueries queries;
    // the codes hold the whole keyword
    if (length >= 3) {
        if (auto pairs = goodsCodePairTerms(trimmed); !pairs.empty()) {
            queries.pairs.push_back(std::move(pairs));
        } else {
            queries.search.push_back(picked(goodsTrigrams(trimmed)));
        }
    } else if (!goodsAllDigits(trimmed)) {
        queries.pairs.push_back(goodsPairTerms({trimmed}, length));
    } else {
        return std::nullopt;
    }
    // the name holds every token: narrowed by one kind of them, the LIKE conditions decide
    std::vector<std::string> pairs;
    std::vector<std::string> singles;
    std::vector<std::string> longer;
    for (const auto& token : keywordTokens(keyword)) {
        const auto characters = goodsCharacters(token).size();
        if (characters == 2) {
            pairs.push_back(token);
        } else if (characters == 1) {
            singles.push_back(token);
        } else {
            for (auto& term : goodsTrigrams(token)) longer.push_back(std::move(term));
        }
    }
    if (!pairs.empty()) {
        queries.pairs.push_back(goodsPairTerms(pairs, 2));
    } else if (!longer.empty()) {
        queries.search.push_back(picked(std::move(longer)));
    } else if (!singles.empty()) {
        queries.pairs.push_back(goodsPairTerms(singles, 1));
    }
    GoodsSqlPiece ids;
    goodsAddIndexRows(ids, kSearchName, queries.search);
    goodsAddIndexRows(ids, kPairName, queries.pairs);
    return ids;
}

std::optional<GoodsNarrowedPage> GoodsTable::narrowedPage(int64_t storeId, const GoodsVo& query,
                                                          bool pairTable, const GoodsTermPicker& pick) {
    const auto keyword = query.keyword.value_or("");
    if (goodsTrimmed(keyword).empty()) return std::nullopt;
    std::optional<GoodsSqlPiece> ids;
    if (pairTable) {
        ids = narrowedIds(keyword, pick);
    } else if (const auto match = searchMatch(keyword)) {
        ids = GoodsSqlPiece{};
        goodsAddIndexRows(*ids, kSearchName, {*match});
    }
    if (!ids) return std::nullopt;
    const auto& serials = query.goodIdList;
    if (serials && !serials->empty()) {
        ids->sql += " UNION ALL SELECT `id` FROM `goods` WHERE `store_id` = ? AND `good_id` IN (" +
                    goodsPlaceholders(serials->size(), ", ") + ")";
        ids->args.emplace_back(storeId);
        for (const auto id : *serials) ids->args.emplace_back(id);
    }
    return GoodsNarrowedPage{std::move(*ids), goodsPageFilter(storeId, query, true)};
}

namespace {

GoodsSqlPiece goodsNarrowedFilter(const GoodsNarrowedPage& page) {
    GoodsSqlPiece narrowed{"`id` IN (" + page.ids.sql + ") AND " + page.filter.sql, page.ids.args};
    narrowed.args.insert(narrowed.args.end(), page.filter.args.begin(), page.filter.args.end());
    return narrowed;
}

}  // namespace

std::optional<GoodsSqlPiece> GoodsTable::indexedPageFilter(int64_t storeId, const GoodsVo& query,
                                                           bool pairTable) {
    const auto page = narrowedPage(storeId, query, pairTable);
    if (!page) return std::nullopt;
    return goodsNarrowedFilter(*page);
}

namespace {

// Makes a side table of the goods in one transaction: `make` gets whether the file had the table
// already (its triggers are made again either way). False when SQLite cannot, logged with
// `failure` where one is given.
template <class Make>
bool goodsEnsureSideTable(Database& db, std::string_view table, const char* failure, Make&& make) {
    try {
        db.transaction([&](Database& d) { make(d, goodsHasTable(d, table)); });
        return true;
    } catch (const std::exception& e) {
        if (failure) zq_database_kit::logError(failure, e.what());
        return false;
    }
}

void goodsExecuteAll(Database& db, const std::vector<std::string_view>& sqls) {
    for (const auto sql : sqls) db.execute(sql);
}

}  // namespace

bool GoodsTable::ensureSearchIndex(Database& db) {
    return goodsEnsureSideTable(db, kSearchName, "商品搜索索引创建失败", [](Database& d, bool present) {
        if (!present) d.execute(kSearchCreateSql);
        goodsExecuteAll(d, kSearchTriggerSqls);
        if (!present)
            d.execute(
                "INSERT INTO `goods_search` (rowid, product_name, spu_code, sku_code, bar_code)\n"
                "  SELECT `id`, `product_name`, `spu_code`, `sku_code`, `bar_code` FROM `goods`");
    });
}

bool GoodsTable::ensureBarcodeTable(Database& db) {
    return goodsEnsureSideTable(db, kBarcodeName, "商品条码索引创建失败", [](Database& d, bool present) {
        goodsExecuteAll(d, kBarcodeCreateSqls);
        goodsExecuteAll(d, kBarcodeTriggerSqls);
        if (!present) d.execute(kBarcodeFillSql);
    });
}

bool GoodsTable::ensurePairTable(Database& db) {
    return goodsEnsureSideTable(db, kPairName, "商品短词索引创建失败", [](Database& d, bool present) {
        if (!present) d.execute(kPairCreateSql);
        goodsExecuteAll(d, kPairTriggerSqls);
        if (present) return;
        // the stored rows by ranges of ids, so that no more than a range's texts are held
        const int64_t last = goodsLastRowId(d);
        for (int64_t from = 0; from < last; from += kWriteChunk)
            goodsPairRows(d, "`id` > ? AND `id` <= ?", {from, from + kWriteChunk});
    });
}

bool GoodsTable::mergeSearchIndexes(Database& db) {
    try {
        for (const auto index : {kSearchName, kPairName}) {
            if (!goodsHasTable(db, index)) continue;
            const std::string name(index);
            db.execute("INSERT INTO `" + name + "` (`" + name + "`) VALUES ('optimize')");
        }
        return true;
    } catch (const std::exception& e) {
        zq_database_kit::logError("商品搜索索引合并失败", e.what());
        return false;
    }
}

bool GoodsTable::ensureSearchedRows(Database& db) {
    // unlogged: goods lacking a column of it (a file of an older version) read the narrowed rows whole
    return goodsEnsureSideTable(db, kSearchedName, nullptr, [](Database& d, bool present) {
        if (!present) d.execute(kSearchedCreateSql);
        goodsExecuteAll(d, kSearchedTriggerSqls);
        goodsExecuteAll(d, GoodsSearchedCopy::kVersionSqls);
        // the index that held these columns before: the table serves its searches
        d.execute("DROP INDEX IF EXISTS `goods_searched`");
        if (!present) goodsListRows(d, "1", {});
    });
}

bool GoodsTable::ensureCountTable(Database& db) {
    return goodsEnsureSideTable(db, kCountName, "商品数量表创建失败", [](Database& d, bool present) {
        goodsExecuteAll(d, kCountCreateSqls);
        goodsExecuteAll(d, kCountTriggerSqls);
        if (!present) d.execute(kCountFillSql);
    });
}

namespace {

PageEntity<GoodsEntity> goodsEmptyPage(const GoodsVo& query) {
    json::Json empty = json::Json::object();
    empty["data"] = json::Json::array();
    empty["total"] = 0;
    empty["current"] = query.page;
    empty["pages"] = 0;
    empty["size"] = query.size;
    return goodsPage(empty);
}

}  // namespace

namespace {

// SQLite's order of two values: NULL first, then numbers by value, texts by their bytes, blobs.
int goodsCompareValues(const DbValue& a, const DbValue& b) {
    const auto& x = a.variant();
    const auto& y = b.variant();
    constexpr int kKindOf[] = {0, 1, 1, 2, 3};  // by the variant's index
    const int kx = kKindOf[x.index()];
    const int ky = kKindOf[y.index()];
    if (kx != ky) return kx < ky ? -1 : 1;
    const auto sign = [](const auto& l, const auto& r) { return l < r ? -1 : r < l ? 1 : 0; };
    if (kx == 1) {
        if (x.index() == 1 && y.index() == 1) return sign(std::get<1>(x), std::get<1>(y));
        const auto real = [](const auto& v) {
            return v.index() == 1 ? static_cast<double>(std::get<1>(v)) : std::get<2>(v);
        };
        return sign(real(x), real(y));
    }
    if (kx == 2) return sign(std::get<3>(x), std::get<3>(y));
    if (kx == 3) return sign(std::get<4>(x), std::get<4>(y));
    return 0;
}

// Runs the reads in one read transaction: one view of the file, its lock taken once. Inside a
// transaction already open they run in that one.
template <class Reads>
void goodsInOneRead(Database& db, Reads&& reads) {
    if (db.inTransaction()) {
        reads();
        return;
    }
    db.execute("BEGIN");
    try {
        reads();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.execute("COMMIT");
}

// A narrowed row the filter keeps, with the values its page's order compares.
struct GoodsPageCandidate {
    int64_t id = 0;
    std::array<DbValue, GoodsTable::kMostOrderKeys> keys;
};

// The narrowed rows the filter keeps, read as they come (`id` and then the order's columns, as
// narrowedRowsQuery selects them): no row is kept but its id and keys.
struct GoodsPageCandidates {
    std::vector<GoodsPageCandidate> rows;
    // A single index lists each row once, in ascending ids: nothing to take out twice.
    bool ascending = true;

    void add(const zq_database_kit::DbRowView& row, std::size_t keys) {
        auto& candidate = rows.emplace_back();
        candidate.id = row.value(0).toInt().value_or(0);
        for (std::size_t i = 0; i < keys && i < candidate.keys.size(); ++i)
            candidate.keys[i] = row.value(static_cast<int>(i) + 1);
        noteOrder();
    }
    // A row of the copy, its order's values at `keys` (places in GoodsCopyRow::keys).
    void add(const GoodsCopyRow& row, const std::vector<std::size_t>& keys) {
        auto& candidate = rows.emplace_back();
        candidate.id = row.id;
        for (std::size_t i = 0; i < keys.size() && i < candidate.keys.size(); ++i)
            candidate.keys[i] = GoodsSearchedCopy::key(row, keys[i]);
        noteOrder();
    }

private:
    void noteOrder() {
        if (rows.size() > 1 && rows[rows.size() - 2].id >= rows.back().id) ascending = false;
    }
};

// The keyword of a page that the copy can check as the page filter does: no category, activity or
// serials beside it (those go SQLite's way).
std::optional<GoodsCopyKeyword> goodsCopyKeyword(const GoodsVo& query) {
    if (query.category || query.activityType || (query.goodIdList && !query.goodIdList->empty()))
        return std::nullopt;
    const auto keyword = query.keyword.value_or("");
    return GoodsCopyKeyword::of(GoodsTable::keywordTokens(keyword), goodsTrimmed(keyword));
}

// The narrowed rows the copy keeps, read as the indexes list their ids.
GoodsPageCandidates goodsCopyCandidates(Database& db, const GoodsSqlPiece& ids, const GoodsSearchedCopy& copy,
                                        int64_t storeId, const GoodsCopyKeyword& keyword,
                                        const std::vector<GoodsOrderKey>& keys) {
    std::vector<std::size_t> places;
    for (const auto& key : keys) places.push_back(GoodsSearchedCopy::keyColumn(key.column).value_or(0));
    std::vector<const GoodsCopyRow*> kept;
    std::size_t from = 0;
    db.eachRow(ids.sql, ids.args, [&](const zq_database_kit::DbRowView& view) {
        const auto* row = copy.find(view.value(0).toInt().value_or(0), from);
        if (row && copy.matches(*row, storeId, keyword)) kept.push_back(row);
    });
    GoodsPageCandidates candidates;
    candidates.rows.reserve(kept.size());
    for (const auto* row : kept) candidates.add(*row, places);
    return candidates;
}

// Each narrowed row once (an index may list a row another lists too), counted, and the ids of the
// page at `offset` in the order of the keys.
GoodsPageIds goodsPageIds(GoodsPageCandidates narrowed, const std::vector<GoodsOrderKey>& keys,
                          int64_t offset) {
    auto& candidates = narrowed.rows;
    if (!narrowed.ascending) {
        const auto byId = [](const GoodsPageCandidate& a, const GoodsPageCandidate& b) {
            return a.id < b.id;
        };
        std::sort(candidates.begin(), candidates.end(), byId);
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const GoodsPageCandidate& a, const GoodsPageCandidate& b) {
                                         return a.id == b.id;
                                     }),
                         candidates.end());
    }
    GoodsPageIds page{.ids = {}, .total = static_cast<int64_t>(candidates.size())};
    if (offset < 0 || offset >= page.total) return page;
    const auto before = [&keys](const GoodsPageCandidate& a, const GoodsPageCandidate& b) {
        for (std::size_t i = 0; i < std::min(keys.size(), GoodsTable::kMostOrderKeys); ++i) {
            const int compared = goodsCompareValues(a.keys[i], b.keys[i]);
            if (compared != 0) return keys[i].descending ? compared > 0 : compared < 0;
        }
        return a.id < b.id;
    };
    const auto end = candidates.begin() + std::min<int64_t>(page.total, offset + GoodsTable::kPageSize);
    std::partial_sort(candidates.begin(), end, candidates.end(), before);
    for (auto at = candidates.begin() + offset; at != end; ++at) page.ids.push_back(at->id);
    return page;
}

}  // namespace

GoodsSqlPiece GoodsTable::narrowedRowsQuery(const GoodsNarrowedPage& narrowed, const GoodsVo& query,
                                            bool searchedRows) {
    std::string columns = "`goods`.`id` AS `id`";
    for (const auto& key : orderKeys(query)) columns += ", `goods`.`" + std::string(key.column) + "`";
    GoodsSqlPiece piece{"SELECT " + columns + " FROM (" + narrowed.ids.sql + ") AS n CROSS JOIN " +
                            std::string(searchedRows ? "`goods_searched_row` AS `goods`" : "`goods`") +
                            " ON `goods`.`id` = n.`goods_row` WHERE " + narrowed.filter.sql,
                        narrowed.ids.args};
    piece.args.insert(piece.args.end(), narrowed.filter.args.begin(), narrowed.filter.args.end());
    return piece;
}

std::vector<std::string> GoodsTable::rareTerms(std::vector<std::string> terms) const {
    const int64_t lastRowId = goodsLastRowId(database());
    std::lock_guard lock(commonTerms_->mutex);
    auto& kept = commonTerms_->common;
    if (commonTerms_->lastRowId != lastRowId || kept.size() >= kKeptTerms) {
        kept.clear();
        commonTerms_->lastRowId = lastRowId;
    }
    std::vector<std::string> rare;
    for (auto& term : terms) {
        auto found = kept.find(term);
        if (found == kept.end()) {
            // counted no further than the bound: a term past it is a common one, whatever its count
            const auto rows = database().rawQuery(
                "SELECT count(*) AS n FROM (SELECT 1 FROM `goods_search` WHERE `goods_search` MATCH ? LIMIT "
                "?)",
                {term, kCommonTermRows});
            const auto count = rows.empty() ? kCommonTermRows : rows.front().value("n").toInt().value_or(0);
            found = kept.emplace(term, count >= kCommonTermRows).first;
        }
        if (!found->second) rare.push_back(std::move(term));
    }
    return rare.empty() ? terms : rare;
}

const std::string_view GoodsTable::kPageRowSql = "SELECT `meta` FROM `goods` WHERE `id` = ?";

namespace {

// Reads the copy of the file on a thread of the pool through a connection of its own, as the file is
// when it runs, and hands it to `kept`. A missing file is not made.
template <class Kept>
void goodsReadCopyAside(std::shared_ptr<Kept> kept, std::filesystem::path path) {
    QThreadPool::globalInstance()->start([kept = std::move(kept), path = std::move(path)] {
        std::shared_ptr<const GoodsSearchedCopy> copy;
        std::optional<int64_t> inexactAt;
        try {
            if (std::filesystem::exists(path)) {
                const auto db = Database::open(path);
                goodsInOneRead(*db, [&] {
                    const auto version = GoodsSearchedCopy::readVersion(*db);
                    if (!version) return;
                    copy = GoodsSearchedCopy::read(*db, *version);
                    if (!copy) inexactAt = version;
                });
                db->close();
            }
        } catch (const std::exception&) {
            copy.reset();  // pages go on without it
        }
        std::lock_guard lock(kept->mutex);
        kept->copy = std::move(copy);
        kept->inexactAt = inexactAt;
        kept->reading = false;
    });
}

}  // namespace

std::shared_ptr<const GoodsSearchedCopy> GoodsTable::searchedCopy() const {
    if (!searchedRows_) return nullptr;
    const auto version = GoodsSearchedCopy::readVersion(database());
    if (!version) return nullptr;
    std::lock_guard lock(searchedCopy_->mutex);
    auto& kept = *searchedCopy_;
    if (kept.copy && kept.copy->version() == *version) return kept.copy;
    // read aside, not in this page's wait (about 0.1 s per 100,000 goods); until then pages go
    // SQLite's way
    if (!kept.reading && kept.inexactAt != version) {
        kept.copy.reset();  // the old one's memory before the new one's
        kept.reading = true;
        goodsReadCopyAside(searchedCopy_, database().path());
    }
    return nullptr;
}

bool GoodsTable::searchedCopySettled() const {
    if (searchedCopy()) return true;
    const auto version = searchedRows_ ? GoodsSearchedCopy::readVersion(database()) : std::nullopt;
    if (!version) return true;
    std::lock_guard lock(searchedCopy_->mutex);
    return !searchedCopy_->reading && searchedCopy_->inexactAt == version;
}

PageEntity<GoodsEntity> GoodsTable::queryPage(int64_t storeId, const GoodsVo& query) const {
    const auto order = orderByClause(query);
    const int64_t offset = (query.page - 1) * kPageSize;
    const GoodsTermPicker rarest = [this](std::vector<std::string> terms) {
        return rareTerms(std::move(terms));
    };
    if (auto narrowed = searchIndex_ ? narrowedPage(storeId, query, pairTable_, rarest) : std::nullopt) {
        GoodsPageIds ids;
        std::vector<DbRow> rows;
        // a copy read inside the caller's transaction could hold what it then rolls back
        const auto keyword = database().inTransaction() ? std::nullopt : goodsCopyKeyword(query);
        goodsInOneRead(database(), [&] {
            const auto keys = orderKeys(query);
            GoodsPageCandidates candidates;
            if (const auto copy = keyword ? searchedCopy() : nullptr) {
                candidates = goodsCopyCandidates(database(), narrowed->ids, *copy, storeId, *keyword, keys);
            } else {
                // one pass over the narrowed rows in the order the indexes list them gives the count
                // and the page's ids, sorted here: SQLite would build a temporary b-tree for that on
                // every page
                const auto rowsQuery = narrowedRowsQuery(*narrowed, query, searchedRows_);
                database().eachRow(rowsQuery.sql, rowsQuery.args, [&](const zq_database_kit::DbRowView& row) {
                    candidates.add(row, keys.size());
                });
            }
            ids = goodsPageIds(std::move(candidates), keys, offset);
            // only the page's rows are read whole, each by its id
            for (const int64_t id : ids.ids) {
                auto found = database().rawQuery(kPageRowSql, {id});
                if (!found.empty()) rows.push_back(std::move(found.front()));
            }
        });
        if (auto page = assemblePage(goodsNarrowedFilter(*narrowed), rows, query, ids.total))
            return std::move(*page);
        return goodsEmptyPage(query);
    }
    const auto filter = pageFilter(storeId, query);
    zq_database_kit::QueryOptions options;
    options.columns = {"meta"};
    options.orderBy = order;
    // The page's ids first, through the indexes where the order allows; only its rows are read
    // whole. A sorter fed whole rows would read (and hold) every row before the page.
    options.where =
        "`id` IN (SELECT `id` FROM `goods` WHERE " + filter.sql + " ORDER BY " + order + " LIMIT ? OFFSET ?)";
    options.whereArgs = filter.args;
    options.whereArgs.emplace_back(kPageSize);
    options.whereArgs.emplace_back(offset);
    const auto rows = database().query(kName, options);
    if (auto page = assemblePage(filter, rows, query)) return std::move(*page);
    return goodsEmptyPage(query);
}

std::optional<PageEntity<GoodsEntity>> GoodsTable::assemblePage(const GoodsSqlPiece& filter,
                                                                const std::vector<DbRow>& pageRows,
                                                                const GoodsVo& query,
                                                                std::optional<int64_t> counted) const {
    return zq_database_kit::runDbSafely([&]() -> std::optional<PageEntity<GoodsEntity>> {
        const int64_t offset = (query.page - 1) * kPageSize;
        const auto shown = static_cast<int64_t>(pageRows.size());
        int64_t total = offset + shown;
        // a full page, or an empty one past the end, says nothing of the rows after it
        if (counted) {
            total = *counted;
        } else if (query.page < 1 || shown == kPageSize || (shown == 0 && offset > 0)) {
            // the filter of a page without a keyword names only columns the kept counts have
            const bool kept = countTable_ && goodsTrimmed(query.keyword.value_or("")).empty();
            const auto counted = database().rawQuery(
                kept ? "SELECT COALESCE(SUM(`n`), 0) AS total FROM `goods_count` WHERE " + filter.sql
                     : "    SELECT COUNT(*) AS total FROM `goods`\n    WHERE " + filter.sql + "\n  ",
                filter.args);
            total = counted.empty() ? 0 : counted.front().value("total").toInt().value_or(0);
        }
        PageEntity<GoodsEntity> page;
        page.total = total;
        page.current = query.page;
        page.pages = static_cast<int64_t>(std::ceil(static_cast<double>(total) / kPageSize));
        page.size = query.size;
        // each stored text taken apart once, straight into its goods; as in a page of the server's,
        // a row that is no goods fails the whole page
        List<GoodsEntity> goods;
        for (const auto& row : pageRows) {
            const auto decoded = decodeJsonOrNull(row.value("meta"));
            auto item = fromJsonAsT<GoodsEntity>(json::requireObject(decoded, "Map<String, dynamic>"));
            if (!item) throw PageItemError("a record of the page did not convert");
            goods.push_back(std::move(*item));
        }
        page.data = std::move(goods);
        return page;
    });
}

std::optional<GoodsEntity> GoodsTable::queryById(int64_t storeId, std::optional<int64_t> goodsId) const {
    if (!goodsId) return std::nullopt;
    return zq_database_kit::runDbSafely([&]() -> std::optional<GoodsEntity> {
        zq_database_kit::QueryOptions options;
        options.where = "store_id = ? AND good_id = ?";
        options.whereArgs = {storeId, *goodsId};
        const auto rows = database().query(kName, options);
        if (rows.empty()) {
            qDebug().noquote() << QString::fromStdString("查询不到该商品 storeId:" + std::to_string(storeId) +
                                                         " goodId:" + std::to_string(*goodsId));
            return std::nullopt;
        }
        return goodsFromMeta(rows.front().value("meta"));
    });
}

std::optional<std::string> GoodsTable::queryRetailPrice(int64_t storeId, int64_t goodsId,
                                                        int64_t skuId) const {
    const auto goods = queryById(storeId, goodsId);
    if (!goods || !goods->skuData) return std::nullopt;
    for (const auto& sku : *goods->skuData) {
        if (sku.id == skuId) return sku.retailPrice;
    }
    return std::nullopt;
}

std::vector<GoodsEntity> GoodsTable::queryByBarcode(int64_t storeId, const std::string& code) const {
    if (code.empty()) return {};
    auto found = zq_database_kit::runDbSafely([&]() -> std::optional<std::vector<GoodsEntity>> {
        zq_database_kit::QueryOptions options;
        const auto match = searchIndex_ ? barcodeMatch(code) : std::nullopt;
        const std::string plus = match ? "+" : "";
        options.where = plus + "store_id = ? AND `bar_code`" + std::string(zq_database_kit::kLikeContains) +
                        " AND " + plus + "publish_status = ?";
        options.whereArgs = {storeId, zq_database_kit::likeContains(code), 1};
        if (match) {
            options.where = "`id` IN (SELECT rowid FROM `goods_search` WHERE `goods_search` MATCH ?) AND " +
                            options.where;
            options.whereArgs.insert(options.whereArgs.begin(), *match);
        }
        std::vector<GoodsEntity> goods;
        for (const auto& row : database().query(kName, options)) {
            const auto meta = row.value("meta").toText();
            if (!meta || meta->empty()) continue;
            if (auto entity = goodsFromMeta(row.value("meta"))) goods.push_back(std::move(*entity));
        }
        return goods;
    });
    return found.value_or(std::vector<GoodsEntity>{});
}

namespace {

bool goodsHasSkuOfBarcode(const GoodsEntity& goods, const std::string& code) {
    if (!goods.skuData) return false;
    return std::any_of(goods.skuData->begin(), goods.skuData->end(),
                       [&code](const GoodsSkuData& sku) { return sku.barcode == code; });
}

// Whether a stored text has an SKU of the code. Only SKUs have a "barcode" key, and the text is
// written compact, so the key with the code's JSON text after it decides; a text written otherwise
// (an offline package's) is taken apart.
bool goodsMetaHasSkuOfBarcode(const std::string& meta, const std::string& code) {
    std::string member = "\"barcode\":";
    zq_json_kit::appendJsonText(member, code);
    if (meta.find(member) != std::string::npos) return true;
    try {
        const auto entity = goodsFromMeta(DbValue(meta));
        return entity && goodsHasSkuOfBarcode(*entity, code);
    } catch (const std::exception&) {
        return false;  // no goods at all
    }
}

}  // namespace

std::optional<GoodsEntity> StoredGoods::entity() const {
    try {
        return goodsFromMeta(DbValue(meta));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<StoredGoods> GoodsTable::queryByWholeBarcode(int64_t storeId, const std::string& code) const {
    if (code.empty()) return {};
    // a code with a comma is no single piece of the joined column
    if (!barcodeTable_ || code.find(',') != std::string::npos) {
        std::vector<StoredGoods> found;
        for (auto& goods : queryByBarcode(storeId, code)) {
            if (goodsHasSkuOfBarcode(goods, code))
                found.push_back({.row = 0, .meta = json::dumpText(goods.toJson())});
        }
        return found;
    }
    auto found = zq_database_kit::runDbSafely([&]() -> std::optional<std::vector<StoredGoods>> {
        // each goods row is reached by its id: "+" spares the planner weighing the store's indexes;
        // the rows are put in order here, which is cheaper than planning an ORDER BY
        auto rows = database().rawQuery(
            "SELECT b.`goods_row`, g.`meta` FROM `goods_barcode` AS b\n"
            "  CROSS JOIN `goods` AS g ON g.`id` = b.`goods_row`\n"
            "WHERE b.`code` = ? AND +g.`store_id` = ? AND +g.`publish_status` = ?",
            {code, storeId, 1});
        std::vector<StoredGoods> goods;
        goods.reserve(rows.size());
        for (auto& row : rows) {
            auto meta = row.value("meta").toText();
            // a piece equal to the code may come from an SKU code holding a comma
            if (!meta || !goodsMetaHasSkuOfBarcode(*meta, code)) continue;
            goods.push_back({.row = row.value("goods_row").toInt().value_or(0), .meta = std::move(*meta)});
        }
        std::sort(goods.begin(), goods.end(),
                  [](const StoredGoods& a, const StoredGoods& b) { return a.row < b.row; });
        return goods;
    });
    return found.value_or(std::vector<StoredGoods>{});
}

bool GoodsTable::updateSortValues(int64_t storeId, GoodsSortField field,
                                  const std::vector<std::pair<int64_t, double>>& values) const {
    if (field == GoodsSortField::newProducts) return false;
    const std::string column = field == GoodsSortField::sales ? "sales" : "stock";
    if (values.empty()) return true;
    return zq_database_kit::runInTransactionSafely(
        [&](Database& db) {
            for (const auto& chunk : ListExt::chunked(values, kSortValueChunk)) {
                auto batch = db.batch();
                for (const auto& [goodsId, value] : chunk) {
                    batch.update(std::string(kName), DbRow{{column, value}}, "store_id = ? AND good_id = ?",
                                 {storeId, goodsId});
                }
                batch.commit();
            }
        },
        *this);
}

}  // namespace data_module
