/*
 * Turns pulled goods, serials, member levels and sync times into reads and writes on a connection
 * the caller supplies; no transaction is opened here. Price and status records are merged into
 * goods decoded from the stored meta and written back as a batch, while whole goods first pass a
 * text length check. serialUpsertSql only builds its statement and leaves running it to the
 * caller. Database errors travel up to the caller, except in saveMemberLevels, which catches them
 * level by level.
 */
#include "data_module/src/sync_worker/worker/pulled_rows.h"

#include "core_base/src/base/app_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_json_kit/src/json_depth.h"

#include <QDebug>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace data_module {

using zq_database_kit::Database;
using zq_database_kit::DbArgs;
using zq_database_kit::DbRow;
using zq_database_kit::DbValue;

namespace {

// Limits how many ids one IN list binds: 2500 ids take three queries of 1000, 1000 and 500, each
// with the store id as one more argument.
constexpr std::size_t kPulledLookupChunk = 1000;

// A count of 3 gives "?,?,?"; a count of 0 gives an empty text.
std::string pulledPlaceholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i ? ",?" : "?";
    return text;
}

// The stored goods rows of the ids, by integer good_id.
std::unordered_map<int64_t, DbRow> storedGoodsRows(Database& txn, int64_t storeId,
                                                   const std::vector<int64_t>& ids) {
    std::unordered_map<int64_t, DbRow> rows;
    for (std::size_t from = 0; from < ids.size(); from += kPulledLookupChunk) {
        const std::size_t to = std::min(ids.size(), from + kPulledLookupChunk);
        DbArgs args{storeId};
        for (std::size_t i = from; i < to; ++i) args.emplace_back(ids[i]);
        const std::string sql =
            "SELECT * FROM goods WHERE store_id = ? AND good_id IN (" + pulledPlaceholders(to - from) + ")";
        // The id is read before the row is moved into the map. A row whose good_id does not read
        // as an integer is left out, so its goods later count as not stored.
        for (auto& row : txn.rawQuery(sql, args))
            if (const auto id = row.value("good_id").toInt()) rows.insert_or_assign(*id, std::move(row));
    }
    return rows;
}

// The goods kept in a row's meta, or none when it does not read as one.
std::optional<GoodsEntity> pulledGoodsFromMeta(const DbRow& row) {
    const DbValue& meta = row.value("meta");
    std::string text;
    // A meta that is a bare number is turned into text too: 5 becomes "5", parses as a JSON number
    // and is then turned down by the object check below.
    if (meta.isText())
        text = *meta.toText();
    else if (meta.isInt())
        text = std::to_string(*meta.toInt());
    else if (meta.isReal())
        text = std::to_string(*meta.toReal());
    if (text.empty()) return std::nullopt;
    try {
        const auto decoded = zq_json_kit::parseJsonText(text);
        if (!decoded.is_object()) return std::nullopt;
        return GoodsEntity::fromJson(decoded);
    } catch (const std::exception&) {
        // One unreadable meta makes only its own goods count as unreadable; the rest of the batch
        // goes on.
        return std::nullopt;
    }
}

}  // namespace

AppliedPulledSpus applyPulledSpus(Database& txn, bool applyStatus,
                                  const std::vector<GoodsPosPullSpuItem>& items, int64_t storeId) {
    std::vector<int64_t> ids;
    std::set<int64_t> seen;
    // The set filters repeats while the vector keeps the order of first appearance: goods ids 7,
    // 9, 7 are looked up as 7, 9.
    for (const auto& item : items)
        if (seen.insert(item.goodsId).second) ids.push_back(item.goodsId);
    const auto rows = storedGoodsRows(txn, storeId, ids);

    AppliedPulledSpus result;
    for (const auto& item : items) {
        const auto row = rows.find(item.goodsId);
        std::optional<GoodsEntity> goods =
            row == rows.end() ? std::nullopt : pulledGoodsFromMeta(row->second);
        if (!goods) {
            result.skipped.push_back(item.goodsId);
            continue;
        }
        GoodsTable::mergePulledSkus(*goods, item, applyStatus);
        result.written.push_back(std::move(*goods));
    }
    // The merged goods go out in one batch after the loop, so a throw while merging leaves nothing
    // written by this call.
    if (!result.written.empty()) GoodsTable::writeBatch(txn, storeId, result.written);
    return result;
}

// A placeholder can bind a value but not a column name, so the column is put into the statement as
// a quoted identifier.
std::optional<std::string> storeSyncTimeValue(Database& db, const std::string& column, int64_t storeId) {
    const auto rows = db.rawQuery(
        "SELECT " + zq_database_kit::quoteIdentifier(column) + " FROM sync_time WHERE store_id = ?",
        {storeId});
    if (rows.empty()) return std::nullopt;
    return rows.front().value(column).toText();
}

void setStoreSyncTime(Database& db, const std::string& column, int64_t storeId, const std::string& value) {
    const std::string quoted = zq_database_kit::quoteIdentifier(column);
    // The update comes first so that an existing row keeps its other columns. Zero changed rows
    // means the store has no row yet, and the insert below then sets just the store id and this
    // column.
    if (db.rawUpdate("UPDATE sync_time SET " + quoted + " = ? WHERE store_id = ?", {value, storeId}) > 0)
        return;
    db.rawInsert("INSERT INTO sync_time (store_id, " + quoted + ") VALUES (?, ?)", {storeId, value});
}

PulledRowsSql serialUpsertSql(int64_t storeId, const std::vector<SerialEntity>& serials) {
    PulledRowsSql piece;
    piece.sql =
        "INSERT OR REPLACE INTO serial (`store_id`,`good_id`,`state`,`sku_id`,`number`,`meta`) VALUES ";
    // Six arguments per serial, appended in the order of the column list; the two must change
    // together. Two serials give two groups of placeholders and 12 arguments, and a full
    // kSerialWriteChunk of 2000 gives 12000.
    piece.args.reserve(serials.size() * 6);
    for (std::size_t i = 0; i < serials.size(); ++i) {
        const auto& serial = serials[i];
        if (i) piece.sql += ',';
        piece.sql += "(?,?,?,?,?,?)";
        piece.args.emplace_back(storeId);
        piece.args.emplace_back(serial.goodsId);
        piece.args.emplace_back(serial.state);
        piece.args.emplace_back(serial.goodSpecificsInfoId);
        piece.args.emplace_back(serial.number);
        // The whole serial is kept as JSON beside the columns taken from it.
        piece.args.emplace_back(json::dumpText(serial.toJson()));
    }
    return piece;
}

namespace {
std::string memberLevelRowText(const LevelEntity& level) {
    return "{level_id: " + (level.id ? std::to_string(*level.id) : std::string("null")) +
           ", name: " + level.name.value_or("null") + "}";
}
}  // namespace

// Looks each level up by its id, then updates or inserts it. A result below the number of levels
// given means some failed; those were logged and the others still stand.
int saveMemberLevels(Database& db, const std::vector<LevelEntity>& levels) {
    int written = 0;
    for (const auto& level : levels) {
        DbRow row{{"level_id", DbValue(level.id)}, {"name", DbValue(level.name)}};
        try {
            const bool exists =
                !db.query("member_level", {.where = "level_id = ?", .whereArgs = {level.id}}).empty();
            if (exists) {
                if (db.update("member_level", row, "level_id = ?", {level.id},
                              zq_database_kit::ConflictAlgorithm::replace) < 1) {
                    qDebug().noquote()
                        << QString::fromStdString("更新离线会员等级数据失败, " + memberLevelRowText(level));
                    continue;
                }
            } else if (db.insert("member_level", row, zq_database_kit::ConflictAlgorithm::replace) < 1) {
                qDebug().noquote() << QString::fromStdString("插入离线会员等级数据失败, " +
                                                             memberLevelRowText(level));
                continue;
            }
            // Reached only when the update or insert reported at least one changed row.
            ++written;
        } catch (const std::exception& e) {
            // a failing statement affects only its level
            qDebug().noquote() << QString::fromStdString(std::string("member level: ") + e.what());
        }
    }
    return written;
}

namespace {

// The longest text anywhere in the value, keys included, walked without recursion.
std::size_t pulledLongestText(const json::Json& value) {
    std::size_t longest = 0;
    // An explicit stack of pointers into the value, so deep nesting costs heap and not call stack.
    // For {"ab":["xyz"]} the key gives 2, the array is pushed, its string gives 3, and 3 is the
    // answer.
    std::vector<const json::Json*> open{&value};
    while (!open.empty()) {
        const auto* at = open.back();
        open.pop_back();
        if (at->is_string()) {
            // Sizes are bytes, not characters, which matches the unit of kLongestPulledText.
            longest = std::max(longest, at->get_ref<const std::string&>().size());
            continue;
        }
        if (!at->is_structured()) continue;
        for (auto it = at->begin(); it != at->end(); ++it) {
            // Only objects have keys; asking an array iterator for one would throw.
            if (at->is_object()) longest = std::max(longest, it.key().size());
            open.push_back(&*it);
        }
    }
    return longest;
}

}  // namespace

GoodsWithinTextLimit goodsWithinTextLimit(const std::vector<GoodsEntity>& goods) {
    // each kept goods' meta text goes on to its row; the goods are copied only once one is refused
    GoodsWithinTextLimit within;
    within.metas.reserve(goods.size());
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto& one = goods[i];
        auto meta = GoodsTable::metaText(one);
        // no text of the goods is longer than its whole stored text: only a long one is walked
        const std::size_t longest = meta.size() <= kLongestPulledText ? 0 : pulledLongestText(one.toJson());
        // The limit is inclusive: a text of exactly 16384 bytes is kept.
        if (longest <= kLongestPulledText) {
            if (within.refused) within.kept.push_back(one);
            within.metas.push_back(std::move(meta));
            continue;
        }
        // The first refusal copies all goods before it. With A, B, C and B refused, kept starts as
        // A, C is appended on its turn, and metas holds the texts of A and C. Setting the flag
        // afterwards makes this copy happen once.
        if (!within.refused)
            within.kept.assign(goods.begin(), goods.begin() + static_cast<std::ptrdiff_t>(i));
        within.refused = true;
        const auto id =
            one.spuData && one.spuData->id ? std::to_string(*one.spuData->id) : std::string("null");
        core_module::app_log::warn(
            QStringLiteral("pulled goods %1 refused: a text of %2 bytes, past the limit of %3")
                .arg(QString::fromStdString(id))
                .arg(longest)
                .arg(kLongestPulledText));
    }
    return within;
}

int writeGoodsWithinTextLimit(Database& db, int64_t storeId, const std::vector<GoodsEntity>& goods) {
    auto within = goodsWithinTextLimit(goods);
    // The goods and metas passed here match index by index; anything that drops an entry from one
    // must drop it from the other.
    GoodsTable::writeBatch(db, storeId, within.of(goods), within.metas);
    return static_cast<int>(within.metas.size());
}

}  // namespace data_module
