#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

// The paths of the two pulls that load runs fill with generated records.
inline constexpr const char* kGoodsPullPath = "/api/pos/posPull/storeGoodsOfflineRecordV3";
inline constexpr const char* kSerialPullPath = "/api/pos/posPull/getPosInvSerialStockV2";

// One incremental pull endpoint: records ordered by id, answered in pages after the request's
// cursor, as the real server does. A request body's "lastUpdateTime" keeps records changed after
// it (in a feed that has change times; a record without one counts as older than any),
// "lastMaxId" those after that id,
// and "size" or "pageSize" (100 when absent) caps the page. Every answer carries the feed's
// "serverTime". Immutable once built, so it is shared between the server's threads.
class PullFeed {
public:
    struct Record {
        int64_t id = 0;
        std::string changed;  // "yyyy-MM-dd HH:mm:ss", compared as text
        std::string json;     // the record as sent
    };

    PullFeed(std::string serverTime, std::vector<Record> records, bool byChangeTime,
             std::string listKey = "offlineData");

    // From a seed page {"serverTime", <listKey>: [...]}: each record's id and change time are
    // read at the given JSON pointers (e.g. "/spuData/id"); an empty time pointer: the feed has
    // no change times and ignores "lastUpdateTime". Null when the seed has no such list.
    static std::shared_ptr<const PullFeed> fromSeedText(const std::string& seedJson,
                                                        const std::string& idPointer,
                                                        const std::string& timePointer,
                                                        const std::string& listKey = "offlineData");

    // Deterministic goods records for load runs: an SPU with one to three SKUs (units, codes,
    // barcodes, categories, prices), ids 1..count.
    static std::shared_ptr<const PullFeed> generatedGoods(int count);
    // Deterministic serial-number stock records, ids 1..count.
    static std::shared_ptr<const PullFeed> generatedSerials(int count);

    // The "info" value answering a request body (JSON text; unreadable reads as the first page).
    std::string page(const std::string& requestBody) const;

    std::size_t size() const { return records_.size(); }

private:
    std::string serverTime_;
    std::vector<Record> records_;
    bool byChangeTime_;
    std::string listKey_;
};

}  // namespace devserver
