#pragma once

// The table writes of the data workers' pulls: run on the caller's connection (inside its
// transaction where a pull says so) and throw on failure.

#include "zq_database_kit/src/database/db_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq_database_kit {
class Database;
}

namespace data_module {

struct GoodsEntity;
struct GoodsPosPullSpuItem;
struct LevelEntity;
struct SerialEntity;

// What a merge of pulled price and publish-status records did.
struct AppliedPulledSpus {
    std::vector<int64_t> skipped;      // goods ids without a readable stored row
    std::vector<GoodsEntity> written;  // the stored goods with the records merged, written again
};

// Merges each record into the stored goods of its goods id (publish statuses only when
// `applyStatus`) and writes the merged goods again, keeping their sales and stock. Records for
// goods not stored, or whose stored meta does not read, are skipped: no row is created.
AppliedPulledSpus applyPulledSpus(zq_database_kit::Database& txn, bool applyStatus,
                                  const std::vector<GoodsPosPullSpuItem>& items, int64_t storeId);

// No text of a pulled record is longer than this many bytes (a name, a code, a note).
inline constexpr std::size_t kLongestPulledText = 16 * 1024;
// The goods but those holding a longer text anywhere, each refused one logged, and the meta texts
// of those kept in their order. `kept` is filled only once one is refused.
struct GoodsWithinTextLimit {
    std::vector<GoodsEntity> kept;
    std::vector<std::string> metas;
    bool refused = false;
    const std::vector<GoodsEntity>& of(const std::vector<GoodsEntity>& goods) const {
        return refused ? kept : goods;
    }
};
GoodsWithinTextLimit goodsWithinTextLimit(const std::vector<GoodsEntity>& goods);
// Writes the goods through GoodsTable::writeBatch but those holding a longer text anywhere, each
// refused one logged: the pull still pages on past them, only their write is refused. Answers how
// many it wrote; throws as writeBatch does.
int writeGoodsWithinTextLimit(zq_database_kit::Database& db, int64_t storeId,
                              const std::vector<GoodsEntity>& goods);

// One column of the store's sync_time row; absent without a row or value.
std::optional<std::string> storeSyncTimeValue(zq_database_kit::Database& db, const std::string& column,
                                              int64_t storeId);
// Sets one column of the store's sync_time row, inserting the row when there is none.
void setStoreSyncTime(zq_database_kit::Database& db, const std::string& column, int64_t storeId,
                      const std::string& value);

// A statement and its arguments.
struct PulledRowsSql {
    std::string sql;
    zq_database_kit::DbArgs args;
};

inline constexpr std::size_t kSerialWriteChunk = 2000;
// One INSERT OR REPLACE into serial of every serial given (store_id, good_id, state, sku_id,
// number, meta); the list must not be empty.
PulledRowsSql serialUpsertSql(int64_t storeId, const std::vector<SerialEntity>& serials);

// Inserts or updates each level by its id, each statement on its own; answers how many were written.
int saveMemberLevels(zq_database_kit::Database& db, const std::vector<LevelEntity>& levels);

}  // namespace data_module
