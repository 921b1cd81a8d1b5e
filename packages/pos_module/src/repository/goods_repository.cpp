/*
 * Answers questions about goods, serials, stock, prices and company settings by two routes:
 * messages to the sync worker and requests through the API client. Worker and client are looked up
 * in DI on each call, so the reachability probe is the only state used here. The worker route
 * folds failures into plain values such as false, an empty optional or a default, while the API
 * route hands its error back as the left side of an Either. The coroutines take their arguments by
 * value, so these live in the coroutine frame while an answer is awaited.
 */
#include "pos_module/src/repository/goods_repository.h"

#include "core_base/src/di/di.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/entity/inventory_verify.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/entity/stock_cherry_vo.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/store_goods_handlers.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/scanned_code_lookup.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>
#include "zq_http_kit/src/connection_checker_service.h"

namespace pos_module {

namespace {

using core_module::DI;
using data_module::AbsSyncWorker;

// The probe used when the constructor is given none; it has the call shape of a ReachabilityProbe.
QCoro::Task<bool> goodsRepositoryInternetReachable() {
    auto check = zq_http_kit::ConnectionCheckerService::instance().check();
    co_return co_await std::move(check);
}

// A yes only when the worker answered exactly true.
template <class M>
QCoro::Task<bool> goodsRepositoryAskYes(M message) {
    // The local pointer stays in the coroutine frame and so holds on to the worker until the
    // answer has arrived.
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return false;
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    // An error, an answer without a value and a plain false all read as no, so a caller cannot
    // tell a refusal from a failure. The side is checked before right() is read.
    co_return answer.isRight() && answer.right().value_or(false);
}

// The company's verification mode; none when the worker gave no answer.
QCoro::Task<std::optional<data_module::InventoryVerify>> goodsRepositoryVerifyMode(std::string companyId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::CompanyQueryMandatoryInventoryVerificationMessage message;
    message.companyId = std::move(companyId);
    auto request = worker->sendMessage<std::string>(std::move(message));
    const auto answer = co_await std::move(request);
    // Errors and missing values are not given a mode here; the choice of a fallback is left to
    // needsStockCheck.
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return data_module::inventoryVerifyFromName(*answer.right());
}

// A page of the worker's answer; an empty answer is an empty page, a page that does not read none.
template <class T>
std::optional<data_module::PageEntity<T>> goodsRepositoryPage(
    const core_module::Either<data_module::SyncError, std::optional<data_module::JsonMap>>& answer,
    data_module::PageEntity<T> (*read)(const data_module::json::Json&)) {
    // An error gives none and a missing value an empty page, which lets a caller tell "could not
    // be read" from "no rows".
    if (answer.isLeft()) return std::nullopt;
    if (!answer.right()) return data_module::PageEntity<T>{};
    try {
        // The reader may throw on JSON that does not fit; catching it here keeps the exception
        // from reaching whoever awaits the query.
        return read(answer.right()->json());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Stands in for a server error when no ApiService is registered, so callers handle both through
// the same left side.
zq_http_kit::APIError goodsRepositoryNoClient() {
    return zq_http_kit::APIError(std::nullopt, std::string("no API client"), true);
}

}  // namespace

GoodsRepository::GoodsRepository(ReachabilityProbe probe) : probe_(std::move(probe)) {
    // An empty probe is replaced here, so needsStockCheck can call its copy without testing it
    // first.
    if (!probe_) probe_ = goodsRepositoryInternetReachable;
}

// Two questions decide in turn: whether the company's verification mode applies now, and whether
// the store is exempt. With onlineOnly and the internet reachable, a store that answers yes to the
// burden question gives false and one that answers no gives true. With onlineOnly and no internet
// the result is false, and the store is not asked.
QCoro::Task<bool> GoodsRepository::needsStockCheck() {
    // copied before the first suspension: the repository may go while the sync worker answers
    const auto probe = probe_;
    // Without a session the questions still go out, with an empty company id and store id 0.
    const auto session = DI::tryGet<PosSession>();
    const std::string companyId = session ? session->companyId() : std::string();
    const int64_t storeId = session ? session->storeId() : 0;

    auto modeRequest = goodsRepositoryVerifyMode(companyId);
    // No answer counts as always, so a failing worker leads to a stock check instead of skipping
    // one. With no worker at all the burden question is also answered no, and the result is true.
    const auto mode = (co_await std::move(modeRequest)).value_or(data_module::InventoryVerify::always);
    bool applies = false;
    switch (mode) {
        case data_module::InventoryVerify::none:
            applies = false;
            break;
        case data_module::InventoryVerify::always:
            applies = true;
            break;
        // The probe runs in this mode only; the other two are decided without waiting for a
        // connection check.
        case data_module::InventoryVerify::onlineOnly: {
            auto reachable = probe();
            applies = co_await std::move(reachable);
            break;
        }
    }
    if (!applies) co_return false;
    data_module::StoreQueryStoreBurdenMessage burden;
    burden.storeId = storeId;
    auto burdenRequest = goodsRepositoryAskYes(std::move(burden));
    // A yes here means exempt, so a failed question gives false and the check stays on, in line
    // with the fallback for the mode.
    const bool exempt = co_await std::move(burdenRequest);
    co_return !exempt;
}

// Credit counts as enabled only on a clear yes from the worker; without a worker or an answer it
// is off.
QCoro::Task<bool> GoodsRepository::isCustomerCreditEnabled(std::string companyId) {
    data_module::CompanyQueryPosCustomerCreditEnabledMessage message;
    message.companyId = std::move(companyId);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

// Without an answer this is false, so a failed lookup never reads as permission to authorize
// credit automatically.
QCoro::Task<bool> GoodsRepository::isAutoAuthorizeCustomerCredit(std::string companyId) {
    data_module::CompanyQueryAutoAuthorizeCustomerCreditMessage message;
    message.companyId = std::move(companyId);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

// A sale is recorded as inStock = false for the given numbers in this store. True means the worker
// confirmed the update; false covers an error as well as a plain no.
QCoro::Task<bool> GoodsRepository::markSerialsSold(std::vector<std::string> numbers, int64_t storeId) {
    data_module::SerialUpdateSerialsStockStatusMessage message;
    message.storeId = storeId;
    message.numbers = std::move(numbers);
    message.inStock = false;
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

// The new prices go to the worker in one message for the store, so there is one yes or no for the
// whole batch and none per item.
QCoro::Task<bool> GoodsRepository::flushRetailPrices(int64_t storeId,
                                                     std::vector<data_module::GoodsPosPullSpuItem> items) {
    data_module::GoodsFlushRetailPricesMessage message;
    message.storeId = storeId;
    message.items = std::move(items);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<std::optional<data_module::PageEntity<data_module::GoodsEntity>>> GoodsRepository::queryGoods(
    int64_t storeId, data_module::GoodsVo query) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::GoodsQueryMessage message;
    message.storeId = storeId;
    // The query crosses to the worker as JSON, written by the message handler's own converter.
    message.query = data_module::GoodsQueryHandler::queryToJson(query);
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    // The converter passed here fixes how rows are read; if it throws, the whole page becomes
    // none.
    co_return goodsRepositoryPage<data_module::GoodsEntity>(answer, &data_module::goodsPage);
}

QCoro::Task<std::optional<data_module::PageEntity<data_module::SerialEntity>>> GoodsRepository::querySerials(
    data_module::OfflineSerialVo query) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::SerialQuerySerialListMessage message;
    message.query = data_module::JsonMap(query.toJson());
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    // Follows the same rules as queryGoods: none for a failure or an unreadable page, an empty
    // page when the worker answered without a value.
    co_return goodsRepositoryPage<data_module::SerialEntity>(answer, &data_module::serialPage);
}

QCoro::Task<std::optional<data_module::SerialEntity>> GoodsRepository::querySerialInfo(
    std::string serialNumber, int64_t storeId, std::optional<int64_t> goodsId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::SerialQuerySerialInfoMessage message;
    message.storeId = storeId;
    // An unset goods id is passed on unset, not replaced by 0.
    message.goodsId = goodsId;
    message.serialNumber = std::move(serialNumber);
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    // A failed question and a serial that was not found both end as none, as does an entity that
    // cannot be read below.
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    try {
        co_return data_module::SerialEntity::fromJson(answer.right()->json());
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<std::vector<data_module::CategoryNodeEntity>>> GoodsRepository::queryCategories(
    int64_t storeId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::CategoryQueryCategoriesMessage message;
    message.storeId = storeId;
    auto request = worker->sendMessage<std::vector<data_module::CategoryNodeEntity>>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return std::nullopt;
    // A successful answer without a value becomes an empty list, while none is kept for a missing
    // worker or an error.
    co_return answer.right().value_or(std::vector<data_module::CategoryNodeEntity>{});
}

QCoro::Task<bool> GoodsRepository::updateSortValues(int64_t storeId, data_module::GoodsSortField field,
                                                    std::map<int64_t, double> values) {
    data_module::GoodsUpdateSortValuesMessage message;
    message.storeId = storeId;
    message.field = data_module::sortFieldText(field);
    // Started as an explicit object because a default nlohmann value is null: with no values to
    // send, the message carries {} and not null.
    nlohmann::json map = nlohmann::json::object();
    // JSON object keys are strings, so goods ids are written in decimal: the entry 42 to 1.5
    // becomes "42": 1.5. Ids are unique in the std::map, so no entry overwrites another.
    for (const auto& [goodsId, value] : values) map[std::to_string(goodsId)] = value;
    message.values = data_module::JsonMap(std::move(map));
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<bool> GoodsRepository::insertGoods(int64_t storeId, std::vector<data_module::GoodsEntity> goods) {
    data_module::GoodsInsertMessage message;
    message.storeId = storeId;
    // Each goods entity is turned into its JSON form, in the given order; an empty vector still
    // sends a message, with no goods in it.
    for (const auto& item : goods) message.goods.push_back(data_module::JsonMap(item.toJson()));
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::GoodsPosPullSpuItem>>>
GoodsRepository::fetchBasicPrices(std::vector<int64_t> goodsIds, int64_t storeId) {
    using Result = core_module::Either<zq_http_kit::APIError, std::vector<data_module::GoodsPosPullSpuItem>>;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    // A missing client is reported as an error and not as an empty list, so callers do not mistake
    // it for goods without prices.
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    auto request = listBasicPriceInfo(*api, std::move(goodsIds), storeId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    // A success without a body becomes an empty list, so the right side returned here always holds
    // a vector.
    co_return Result(
        core_module::Right{answer.right().value_or(std::vector<data_module::GoodsPosPullSpuItem>{})});
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>>
GoodsRepository::storeGoodsPromotion(int64_t goodsId, int64_t skuId, int64_t storeId, int64_t unitId) {
    using Result = core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    // The pos_module:: qualifier is needed: inside this method the plain name finds the member of
    // the same name, which hides the free function that sends the request.
    auto request = pos_module::storeGoodsPromotion(*api, goodsId, skuId, storeId, unitId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    co_return Result(
        core_module::Right{answer.right().value_or(std::vector<data_module::PromotionEntity>{})});
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>>
GoodsRepository::storeGoodsPromotionV1(int64_t goodsId, int64_t skuId, int64_t storeId, int64_t unitId) {
    using Result = core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    // Qualified for the same reason as in storeGoodsPromotion. The two methods differ only in the
    // API function they call; errors and missing bodies are treated alike.
    auto request = pos_module::storeGoodsPromotionV1(*api, goodsId, skuId, storeId, unitId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    co_return Result(
        core_module::Right{answer.right().value_or(std::vector<data_module::PromotionEntity>{})});
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockCherryEntity>>>
GoodsRepository::getPosInvGoodsStockListForReserved(std::vector<data_module::StockCherryVo> rows) {
    using Result = core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockCherryEntity>>;
    // With no rows there is nothing to ask, so this succeeds with an empty list before the client
    // is looked up, even when none is registered.
    if (rows.empty()) co_return Result(core_module::Right{std::vector<data_module::StockCherryEntity>{}});
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    auto request = pos_module::getPosInvGoodsStockListForReserved(*api, std::move(rows));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    co_return Result(
        core_module::Right{answer.right().value_or(std::vector<data_module::StockCherryEntity>{})});
}

QCoro::Task<std::optional<data_module::GoodsEntity>> GoodsRepository::queryGoodsById(int64_t goodsId,
                                                                                     int64_t storeId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::GoodsQueryByIdMessage message;
    message.storeId = storeId;
    message.goodsId = goodsId;
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    // None covers a missing worker, an error, goods that were not found and, below, JSON that does
    // not read as goods. queryLowestPrice relies on this and needs just one test.
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    try {
        co_return data_module::GoodsEntity::fromJson(answer.right()->json());
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// One worker message brings back everything a scanned code may match, and each part of the answer
// is then read on its own. A part that is missing or unreadable keeps its default, so a bad serial
// does not cost the caller the barcode matches. Without a worker or an answer the result is a
// default ScannedCodeLookup, which does not tell a failure from a code that matched nothing.
QCoro::Task<ScannedCodeLookup> GoodsRepository::lookUpScannedCode(int64_t storeId, std::string companyId,
                                                                  std::string code) {
    ScannedCodeLookup found;
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return found;
    data_module::GoodsScanLookupMessage message;
    message.storeId = storeId;
    message.companyId = std::move(companyId);
    message.code = std::move(code);
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return found;
    const auto& json = answer.right()->json();
    // The type is checked before get<bool>(), which would throw on anything but a boolean; outside
    // the try blocks below, that would end the whole lookup.
    if (const auto zero = json.find("zeroPriceAllowed"); zero != json.end() && zero->is_boolean())
        found.zeroPriceAllowed = zero->get<bool>();
    try {
        if (const auto serial = json.find("serial"); serial != json.end())
            found.serial = data_module::SerialEntity::fromJson(*serial);
    } catch (const std::exception&) {
        found.serial.reset();
    }
    // A separate try from the serial's, so either of the two can be present without the other.
    try {
        if (const auto goods = json.find("serialGoods"); goods != json.end())
            found.serialGoods = data_module::GoodsEntity::fromJson(*goods);
    } catch (const std::exception&) {
        found.serialGoods.reset();
    }
    if (const auto list = json.find("barcodeGoods"); list != json.end() && list->is_array()) {
        // The try sits inside the loop, so one bad row is dropped and the rest keep their order:
        // three rows with an unreadable second one give two goods.
        for (const auto& goods : *list) {
            try {
                found.barcodeGoods.push_back(data_module::GoodsEntity::fromJson(goods));
            } catch (const std::exception&) {
                // a row that does not read is no match
            }
        }
    }
    co_return found;
}

// The price stays the text the worker sent, with no detour through floating point that could
// change its digits. None means an error or no price.
QCoro::Task<std::optional<std::string>> GoodsRepository::queryGoodsPrice(int64_t storeId, int64_t goodsId,
                                                                         int64_t skuId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::GoodsQueryGoodsPriceMessage message;
    message.storeId = storeId;
    message.goodsId = goodsId;
    message.skuId = skuId;
    auto request = worker->sendMessage<std::string>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return std::nullopt;
    co_return answer.right();
}

// Without a clear yes, zero-price sales count as not allowed.
QCoro::Task<bool> GoodsRepository::isZeroPriceSaleAllowed(std::string companyId) {
    data_module::CompanyQueryZeroPriceSaleAllowedMessage message;
    message.companyId = std::move(companyId);
    co_return co_await goodsRepositoryAskYes(std::move(message));
}

// A failed lookup reads as not required, so a sale is not held up for customer details when the
// worker gives no answer.
QCoro::Task<bool> GoodsRepository::isCustomerRequired(std::string companyId) {
    data_module::CompanyQueryCustomerInfoVerificationMessage message;
    message.companyId = std::move(companyId);
    co_return co_await goodsRepositoryAskYes(std::move(message));
}

// As with the customer, no answer means that a salesman is not required.
QCoro::Task<bool> GoodsRepository::isSalesmanRequired(std::string companyId) {
    data_module::CompanyQuerySalesManInfoVerificationMessage message;
    message.companyId = std::move(companyId);
    co_return co_await goodsRepositoryAskYes(std::move(message));
}

// No answer means that future dates are not allowed.
QCoro::Task<bool> GoodsRepository::isFutureDateAllowed(std::string companyId) {
    data_module::CompanyQueryAllowFutureDateMessage message;
    message.companyId = std::move(companyId);
    co_return co_await goodsRepositoryAskYes(std::move(message));
}

// Gives the lowest price of one SKU, or "0" when no limit applies. lineId is compared with SKU
// ids: for goods with SKU 7 at "12.50" and SKU 8 with an empty price, lineId 7 gives "12.50",
// while 8 gives "0" and so does an unknown 9.
QCoro::Task<std::string> GoodsRepository::queryLowestPrice(int64_t goodsId, int64_t lineId) {
    const auto session = DI::tryGet<PosSession>();
    data_module::CompanyQueryLimitPriceSettingMessage setting;
    setting.companyId = session ? session->companyId() : std::string();
    auto asking = goodsRepositoryAskYes(std::move(setting));
    // The company setting is asked first, so the goods are not read at all when the limit is off
    // or the question fails.
    if (!co_await std::move(asking)) co_return std::string("0");
    auto reading = queryGoodsById(goodsId, session ? session->storeId() : 0);
    const auto goods = co_await std::move(reading);
    // skuData is optional, so it is tested before the loop dereferences it.
    if (!goods || !goods->skuData) co_return std::string("0");
    for (const auto& sku : *goods->skuData) {
        if (sku.id != lineId) continue;
        // The first SKU with this id decides, and an empty price is turned into "0" so that
        // callers always get a non-empty text.
        co_return sku.lowestPrice.empty() ? std::string("0") : sku.lowestPrice;
    }
    co_return std::string("0");
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockEntity>>>
GoodsRepository::fetchGoodsStock(GoodsStockVo query) {
    using Result = core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockEntity>>;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    // The query is a by-value parameter kept in the coroutine frame, so it outlives the request
    // even if that holds a reference to it.
    auto request = getPosInvGoodsStockList(*api, query);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    co_return Result(core_module::Right{answer.right().value_or(std::vector<data_module::StockEntity>{})});
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, data_module::OfflineGoodsEntity>>
GoodsRepository::fetchRunningActivityGoods(int64_t storeId) {
    using Result = core_module::Either<zq_http_kit::APIError, data_module::OfflineGoodsEntity>;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return Result(core_module::Left{goodsRepositoryNoClient()});
    auto request = runningActivityMainGoods(*api, storeId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(core_module::Left{answer.left()});
    // A success without a body gives a default-constructed OfflineGoodsEntity, the counterpart of
    // the empty lists returned by the other API calls.
    co_return Result(core_module::Right{answer.right().value_or(data_module::OfflineGoodsEntity{})});
}

}  // namespace pos_module
