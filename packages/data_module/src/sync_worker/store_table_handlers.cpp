/*
 * Serves categories, serial numbers and the order number counters from the store database. Reads
 * answer an empty or zero result while no store database is registered, but moving a counter then
 * throws LocalSaveException. Numbers used up are kept in two places: OrderPlusSeqHandler first
 * notes the number in the user database and then advances the counter in the store database, so
 * the note outlives a store file that has to be made anew. Drawing, advancing and raising a
 * counter are separate requests.
 */
#include "data_module/src/sync_worker/store_table_handlers.h"

#include "data_module/src/db/app_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/db/table/store/category_table.h"
#include "data_module/src/db/table/store/order_no_log_table.h"
#include "data_module/src/db/table/store/serial_table.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace data_module {

namespace {

// Stricter than a plain lookup: a missing key or null is absent, but a value of a wrong type such
// as true or an array throws and fails the request. 42, 42.0 and "42" all give 42, 3.9 is cut to
// 3, and std::stoll throws for text that does not start with a number or is out of range.
std::optional<int64_t> serialQueryInt(const json::Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return std::nullopt;
    if (found->is_number_integer()) return found->get<int64_t>();
    if (found->is_number()) return static_cast<int64_t>(found->get<double>());
    if (found->is_string()) return std::stoll(found->get<std::string>());
    throw std::invalid_argument(std::string("serial query: ") + key + " is no number");
}

// The entries of "data" are written through each serial's own toJson and replace whatever the page
// put under that key.
json::Json serialPageJson(const PageEntity<SerialEntity>& page) {
    auto map = page.toJson();
    json::Json data = json::Json::array();
    for (const auto& serial : page.data) data.push_back(serial.toJson());
    map["data"] = std::move(data);
    return map;
}

// The counter table of the open store database: a number used up while none is open would be
// counted nowhere, so that fails the write.
std::shared_ptr<OrderNoLogTable> orderNoLogOf(const std::shared_ptr<StoreDatabase>& store) {
    // Only fetching the table is covered: its exceptions become a LocalSaveException that keeps
    // their text, while errors of the counter operation itself pass through the caller unchanged.
    try {
        if (store) return store->call<OrderNoLogTable>();
    } catch (const std::exception& e) {
        throw LocalSaveException(LocalSaveFailure::other, e.what());
    }
    throw LocalSaveException(LocalSaveFailure::other, "the store database is not open");
}

}  // namespace

QCoro::Task<std::vector<CategoryNodeEntity>> CategoryQueryCategoriesHandler::handle(
    CategoryQueryCategoriesMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::vector<CategoryNodeEntity>{};
    co_return store->call<CategoryTable>()->queryTree(message.storeId);
}

QCoro::Task<std::optional<SerialEntity>> SerialQuerySerialInfoHandler::handle(
    SerialQuerySerialInfoMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return std::nullopt;
    co_return store->call<SerialTable>()->querySerial(message.storeId, message.serialNumber, message.goodsId);
}

// Numbers go through serialQueryInt and can fail the request, while a keyword or filterSet of
// another type is passed over. Without paging keys the query asks for page 1 of 20.
OfflineSerialVo SerialQuerySerialListHandler::queryFromJson(const JsonMap& query) {
    const auto& map = query.json();
    OfflineSerialVo vo;
    vo.storeId = serialQueryInt(map, "storeId").value_or(0);
    vo.spuId = serialQueryInt(map, "spuId");
    vo.skuId = serialQueryInt(map, "skuId");
    vo.page = serialQueryInt(map, "page").value_or(1);
    vo.size = serialQueryInt(map, "size").value_or(20);
    if (const auto keyword = map.find("keyword"); keyword != map.end() && keyword->is_string())
        vo.keyword = keyword->get<std::string>();
    // Entries that are not strings are dropped. An empty array still sets an empty filter, which
    // differs from leaving the field as it was made.
    if (const auto filter = map.find("filterSet"); filter != map.end() && filter->is_array()) {
        std::vector<std::string> numbers;
        for (const auto& number : *filter) {
            if (number.is_string()) numbers.push_back(number.get<std::string>());
        }
        vo.filterSet = std::move(numbers);
    }
    return vo;
}

QCoro::Task<JsonMap> SerialQuerySerialListHandler::handle(SerialQuerySerialListMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    // Without a store database the answer keeps the shape of a page with an empty "data", so the
    // reader needs no special case.
    if (!store) co_return JsonMap(serialPageJson(PageEntity<SerialEntity>{}));
    co_return JsonMap(serialPageJson(store->call<SerialTable>()->queryPage(queryFromJson(message.query))));
}

QCoro::Task<bool> SerialUpdateSerialsStockStatusHandler::handle(
    SerialUpdateSerialsStockStatusMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    if (!store) co_return false;
    co_return store->call<SerialTable>()->updateStockStatus(message.storeId, message.numbers);
}

QCoro::Task<int64_t> OrderNoGetSeqHandler::handle(OrderNoGetSeqMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    // Zero stands for having no counter to draw from, so the caller gets an answer and no error.
    if (!store) co_return 0;
    // a damaged store file never stops the till: it is made anew, and the numbers used up that the
    // user database keeps hold the draw past them
    co_return store->runRecovering([&] {
        return store->call<OrderNoLogTable>()->nextSeq(message.storeId, message.deviceNo, message.day);
    });
}

// Works in two steps that must keep their order. With prefix "A", value 12 and claim set, 12 is
// first claimed in the user database; if that is refused, the request fails and the counter stays
// where it was. With an empty prefix or a value of 0 or less, the first step is skipped and just
// the counter moves.
QCoro::Task<> OrderPlusSeqHandler::handle(OrderPlusSeqMessage message) {
    // kept before the counter moves: a counter that starts again never gives the number twice
    if (!message.prefix.empty() && message.value > 0) {
        const auto users = getOrNull<AppDatabase>();
        if (!users) throw LocalSaveException(LocalSaveFailure::other, "the user database is not open");
        const auto numbers = users->call<OrderNumberHighTable>();
        // The store id arrives as text, which the counter table takes as it is, while the number
        // table wants an integer. Text that is no number throws here, before anything has been
        // written.
        const int64_t storeId = std::stoll(message.storeId);
        // keep notes the number and has no result that is checked here; claim can refuse it, and
        // false means that the number was taken before.
        if (!message.claim) {
            numbers->keep(storeId, message.prefix, message.value);
        } else if (!numbers->claim(storeId, message.prefix, message.value)) {
            throw LocalSaveException(LocalSaveFailure::numberTaken,
                                     "number " + message.prefix + std::to_string(message.value) +
                                         " of store " + message.storeId + " was used already");
        }
    }
    const auto store = getOrNull<StoreDatabase>();
    // The table is fetched inside the lambda, so each run gets it from the database as it is then,
    // also after a recovery.
    const auto count = [&] { orderNoLogOf(store)->plusSeq(message.storeId, message.deviceNo, message.day); };
    // A null store has no runRecovering to call. The lambda is then run directly, and orderNoLogOf
    // throws the LocalSaveException that the sender expects for a counter that could not be
    // written.
    if (store)
        store->runRecovering(count);
    else
        count();
    co_return;
}

QCoro::Task<> OrderNoRaiseSeqHandler::handle(OrderNoRaiseSeqMessage message) {
    const auto store = getOrNull<StoreDatabase>();
    // Follows the same path as the counter step of OrderPlusSeqHandler, but passes the wanted
    // value on and notes nothing in the user database.
    const auto raise = [&] {
        orderNoLogOf(store)->raiseSeq(message.storeId, message.deviceNo, message.day, message.seq);
    };
    if (store)
        store->runRecovering(raise);
    else
        raise();
    co_return;
}

}  // namespace data_module
