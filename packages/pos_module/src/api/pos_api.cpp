/*
 * Sends the point of sale's requests for goods, stock, serials, orders, members, offline packages
 * and sales channels. A method puts its arguments into a JSON body or query and mostly passes them
 * to a shared helper chosen by the shape of the answer: a record, a page, a plain value or nothing
 * that is read. The helper sets the converter and awaits execute(), whose failure or value goes
 * back unchanged. Where an answer needs a stricter check or a request needs a header, the method
 * drives the builder itself. storeSerialsOfGoods alone sends several requests, one after another.
 * Nothing is kept between calls.
 */
#include "pos_module/src/api/pos_api.h"

#include "data_module/src/entity/serial_entity.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/export_history_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/offline_package_entity.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/stock_cherry_vo.h"
#include "data_module/src/entity/stock_entity.h"
#include "pos_module/src/api/vo/export_history_vo.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/api/vo/inventory_report_vo.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/api/vo/product_page_vo.h"
#include "pos_module/src/api/vo/reserved_stock_vo.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QtGlobal>

namespace pos_module {

namespace {

using PosApiJson = zq_http_kit::Json;

// A record, or a list of records, read with the data module's converter.
template <class T>
QCoro::Task<PosApiResult<T>> posApiPost(zq_http_kit::ApiService& api, std::string path, PosApiJson body) {
    // T decides both the result type and the converter, so a caller that names a vector gets a
    // list and one that names an entity gets a single record. Path and body are by-value
    // parameters, so they stay valid in the coroutine's frame while it is suspended.
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body)).converter(&data_module::fromJsonAsT<T>);
    co_return co_await builder.execute();
}

// The GET twin of posApiPost: the parameters go into the query instead of a body. A request
// without parameters passes an empty object, as getServerTime does.
template <class T>
QCoro::Task<PosApiResult<T>> posApiGet(zq_http_kit::ApiService& api, std::string path, PosApiJson query) {
    auto builder = api.get<T>(std::move(path));
    builder.query(query).converter(&data_module::fromJsonAsT<T>);
    co_return co_await builder.execute();
}

// Gives PageEntity the converter for one row, so the page's own fields are read by PageEntity and
// its rows by the data module. It expects a page, not null; callers test for null first.
template <class T>
data_module::PageEntity<T> posApiPageOf(const PosApiJson& info) {
    return data_module::PageEntity<T>::fromJson(info, &data_module::fromJsonAsT<T>);
}

// A page of records; a page that does not read fails the request.
template <class T>
QCoro::Task<PosApiResult<data_module::PageEntity<T>>> posApiPostPage(
    zq_http_kit::ApiService& api, std::string path, PosApiJson body,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = nullptr) {
    // The type asked of the client is the whole page, not T, so the caller also gets what
    // PageEntity holds beside the rows, such as the page count that posApiLastSerialPage reads.
    auto builder = api.post<data_module::PageEntity<T>>(std::move(path));
    builder.body(std::move(body))
        .converter([](const PosApiJson& info) -> std::optional<data_module::PageEntity<T>> {
            // A null "info" becomes an absent value, which the caller can tell from a page that
            // was sent with no rows.
            if (info.is_null()) return std::nullopt;
            return posApiPageOf<T>(info);
        });
    // Without a bag the request is simply not tied to one. The pointer is moved on, so a caller
    // who wants to cancel must keep a copy of its own.
    if (cancelBag) builder.cancelWith(std::move(cancelBag));
    co_return co_await builder.execute();
}

// A list of records; "info" that is neither a list nor null fails the request rather than
// passing for an empty answer.
template <class T>
std::optional<std::vector<T>> posApiListOf(const PosApiJson& info) {
    // An answer such as {"code": 1} throws here, and the request then answers a failure. Null
    // passes this test and is left to the converter, so it is not treated as a wrong shape.
    if (!info.is_null() && !info.is_array())
        throw zq_json_kit::JsonTypeError("a list was expected, not " + zq_json_kit::kindName(info));
    return data_module::fromJsonAsT<std::vector<T>>(info);
}

// The body shared by both promotion requests. The four keys are always written: an absent id goes
// through jsonOrNull instead of being left out, unlike in batchSettleBalanceDue, where an absent
// argument has no key at all.
PosApiJson posApiPromotionBody(std::optional<int64_t> goodsId, std::optional<int64_t> skuId, int64_t storeId,
                               std::optional<int64_t> unitId) {
    PosApiJson body = PosApiJson::object();
    body["storeId"] = storeId;
    body["goodsId"] = zq_json_kit::jsonOrNull(goodsId);
    body["skuId"] = zq_json_kit::jsonOrNull(skuId);
    body["unitId"] = zq_json_kit::jsonOrNull(unitId);
    return body;
}

}  // namespace

QCoro::Task<PosApiResult<std::vector<data_module::GoodsPosPullSpuItem>>> listBasicPriceInfo(
    zq_http_kit::ApiService& api, std::vector<int64_t> goodsIds, int64_t storeId) {
    PosApiJson body = PosApiJson::object();
    body["storeId"] = storeId;
    // The ids go out as given, duplicates included; an empty vector is sent as [] and still makes
    // a request.
    body["goodsIds"] = goodsIds;
    co_return co_await posApiPost<std::vector<data_module::GoodsPosPullSpuItem>>(
        api, "/base/storeGoods/listBasicPriceInfo", std::move(body));
}

QCoro::Task<PosApiResult<std::vector<data_module::PresaleOngoingEntity>>> queryPresaleOngoing(
    zq_http_kit::ApiService& api, std::vector<int64_t> skuIds, int64_t storeId) {
    PosApiJson body = PosApiJson::object();
    body["storeId"] = storeId;
    body["skuIds"] = skuIds;
    auto builder = api.post<std::vector<data_module::PresaleOngoingEntity>>(
        "/plugins/app/api/plugins/presale/ongoing/query");
    // Uses posApiListOf rather than the plain converter, so an answer of the wrong shape is
    // reported as a failure and cannot be mistaken for goods without a running presale.
    builder.body(std::move(body)).converter(&posApiListOf<data_module::PresaleOngoingEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<std::vector<data_module::StockCherryEntity>>> getPosInvGoodsStockListForReserved(
    zq_http_kit::ApiService& api, std::vector<data_module::StockCherryVo> rows) {
    auto builder = api.post<std::vector<data_module::StockCherryEntity>>(
        "/pos/posPull/getPosInvGoodsStockListForReserved");
    // The data module builds the body from the rows, so the request's format is changed there and
    // not here. The answer gets the same strict list check as queryPresaleOngoing.
    builder.body(data_module::stockCherryRequestBody(rows))
        .converter(&posApiListOf<data_module::StockCherryEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ReservedStockEntity>>> getReservedStockRecord(
    zq_http_kit::ApiService& api, ReservedStockVo query) {
    // The page number and size come from the query's own toJson(); asking for the next page means
    // calling again with a changed query.
    co_return co_await posApiPostPage<data_module::ReservedStockEntity>(api, "/business/invReserved/record",
                                                                        query.toJson());
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::InventoryReportEntity>>> getPosStockRecord(
    zq_http_kit::ApiService& api, InventoryReportVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag) {
    // A caller without a bag gets a fresh one, so the request is tied to a bag either way. Nobody
    // outside holds that fresh bag, so such a caller has no handle to cancel with.
    if (!cancelBag) cancelBag = std::make_shared<zq_http_kit::APIDisposeBag>();
    co_return co_await posApiPostPage<data_module::InventoryReportEntity>(
        api, "/inventory/posStock/posRecord", query.toJson(), std::move(cancelBag));
}

QCoro::Task<PosApiResult<std::string>> exportPosStock(zq_http_kit::ApiService& api, InventoryReportVo query) {
    auto builder = api.post<std::string>("/inventory/posStock/pcExport");
    // the task number comes as a number or a text: kept as the text it reads as
    builder.body(query.toJson()).converter([](const PosApiJson& info) -> std::optional<std::string> {
        if (info.is_null()) return std::nullopt;
        // Both forms give the same text: the number 123 is dumped as 123, and the text "123" is
        // taken as it is. Dumping the text as well would leave the quotes inside the result.
        return info.is_string() ? info.get<std::string>() : info.dump();
    });
    co_return co_await builder.execute();
}

namespace {

// The body shared by the category and brand searches. The page size is fixed, so a caller chooses
// just the page number and the search text.
PosApiJson posApiCategoryOrBrandVo(int64_t page, const std::optional<std::string>& query) {
    PosApiJson body = PosApiJson::object();
    body["page"] = page;
    body["size"] = kCategoryBrandPageSize;
    // An absent search text leaves the key out, while a present but empty one is still sent as "".
    // The two are different requests.
    if (query) body["query"] = *query;
    return body;
}

}  // namespace

// Differs from getBrandRecord in the path alone: both use the same body and the same row type, so
// a change to the shared body reaches both searches.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::CategoryBrandEntity>>> getCategoryRecord(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query) {
    co_return co_await posApiPostPage<data_module::CategoryBrandEntity>(api, "/base/category/record",
                                                                        posApiCategoryOrBrandVo(page, query));
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::CategoryBrandEntity>>> getBrandRecord(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query) {
    co_return co_await posApiPostPage<data_module::CategoryBrandEntity>(api, "/base/brand/record",
                                                                        posApiCategoryOrBrandVo(page, query));
}

namespace {

using PosApiTextEntries = std::vector<std::pair<std::string, std::string>>;

// A JSON object as code and text pairs in the server's order; anything but an object or null
// fails the request.
std::optional<PosApiTextEntries> posApiTextEntriesOf(const PosApiJson& info) {
    // Null is an absent answer and not an empty list, so a caller can tell "nothing sent" from a
    // map without entries.
    if (info.is_null()) return std::nullopt;
    if (!info.is_object())
        throw zq_json_kit::JsonTypeError("a map was expected, not " + zq_json_kit::kindName(info));
    PosApiTextEntries entries;
    // Walks the object in its own iteration order and keeps texts without quotes, while other
    // values are written as JSON. For example {"1": "In", "2": 5} gives ("1", "In") and ("2",
    // "5").
    for (auto it = info.begin(); it != info.end(); ++it)
        entries.emplace_back(it.key(),
                             it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
    return entries;
}

}  // namespace

QCoro::Task<PosApiResult<std::vector<std::pair<std::string, std::string>>>> getInvDirectionType(
    zq_http_kit::ApiService& api) {
    auto builder = api.get<PosApiTextEntries>("/business/basicType/getInvDirectionType");
    // The entries stay a vector of pairs; putting them into a sorted map would lose the order they
    // came in. getDownloadStatus reads its answer by the same rule.
    builder.converter(&posApiTextEntriesOf);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<std::vector<std::pair<std::string, std::string>>>> getDownloadStatus(
    zq_http_kit::ApiService& api) {
    auto builder = api.get<PosApiTextEntries>("/loadTask/downloadTask/getDownloadStatus");
    builder.converter(&posApiTextEntriesOf);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ExportHistoryEntity>>> getPcDownloadTaskList(
    zq_http_kit::ApiService& api, ExportHistoryVo query) {
    co_return co_await posApiPostPage<data_module::ExportHistoryEntity>(
        api, "/loadTask/downloadTask/pcDownloadTaskList", query.toJson());
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::SerialEntity>>> serialPageByStoreAndGoods(
    zq_http_kit::ApiService& api, data_module::OfflineSerialVo query) {
    using Page = data_module::PageEntity<data_module::SerialEntity>;
    auto builder = api.post<Page>("/inventory/goodSerial/serialPageByStoreAndGoods");
    // a page that does not read throws here, which the request answers as its failure
    builder.body(PosApiJson(query.toJson()))
        .converter([](const PosApiJson& info) -> std::optional<Page> {
            if (info.is_null()) return std::nullopt;
            return data_module::serialPage(info);
        })
        .readOffThread();
    co_return co_await builder.execute();
}

namespace {

// Flattens a serial with optional fields into the plain record that the goods carry. A missing
// number becomes 0 and a missing text "", so after this step a field that was not sent looks the
// same as one sent as 0 or empty.
data_module::SerialGoodsEntity posApiSerialGoodsOf(const data_module::SerialEntity& serial) {
    data_module::SerialGoodsEntity goods;
    goods.id = serial.id.value_or(0);
    goods.goodStockId = serial.goodStockId.value_or(0);
    goods.warehouseId = serial.warehouseId.value_or(0);
    goods.goodsId = serial.goodsId.value_or(0);
    goods.goodSpecificsInfoId = serial.goodSpecificsInfoId.value_or(0);
    goods.number = serial.number.value_or("");
    goods.state = serial.state.value_or(0);
    goods.gmtCreate = serial.gmtCreate.value_or("");
    goods.gmtModified = serial.gmtModified.value_or("");
    goods.companyId = serial.companyId.value_or(0);
    goods.enterpriseId = serial.enterpriseId.value_or(0);
    return goods;
}

// Whether the page read is the last: empty, at the page count, or short of a full page when the
// server tells no count.
bool posApiLastSerialPage(const data_module::PageEntity<data_module::SerialEntity>& page, int64_t number,
                          int64_t size) {
    // The order of the tests matters. An empty page ends the reading even if the count promises
    // more. With a count of 3, page 2 goes on and page 3 ends, however many rows they hold.
    // Without a count, or with 0, the size decides: for a size of 50, 40 rows end the reading,
    // while 50 rows lead to one more request, which ends it if it comes back empty.
    const auto rows = static_cast<int64_t>(page.data.size());
    if (rows == 0) return true;
    if (page.pages && *page.pages > 0) return number >= *page.pages;
    return rows < size;
}

// At most this many pages are asked for one goods: a server that never ends its pages cannot keep
// the request going for ever.
constexpr int64_t kStoreSerialMostPages = 4096;

}  // namespace

// Reads the serials of one goods in a store page by page and joins them into one list, in the
// order the server sends them and without removing duplicates. The requests run one after another,
// since whether a next page is needed is known only from the page before.
QCoro::Task<PosApiResult<std::vector<data_module::SerialGoodsEntity>>> storeSerialsOfGoods(
    zq_http_kit::ApiService& api, int64_t spuId, int64_t storeId) {
    std::vector<data_module::SerialGoodsEntity> serials;
    data_module::OfflineSerialVo query;
    query.storeId = storeId;
    query.spuId = spuId;
    query.size = kStoreSerialPageSize;
    // Pages count from 1. The loop variable is the query's own field, so the number sent and the
    // number tested for the last page cannot drift apart. Reaching the limit ends the loop like a
    // last page, with the rows read so far.
    for (query.page = 1; query.page <= kStoreSerialMostPages; ++query.page) {
        // The query is passed by value, so the request owns its copy and the later ++query.page
        // cannot change it.
        auto asking = serialPageByStoreAndGoods(api, query);
        auto answer = co_await std::move(asking);
        // A failure on a later page drops the rows already gathered: if page 3 fails, the caller
        // gets the failure and not the rows of pages 1 and 2.
        if (answer.isLeft()) co_return core_module::Left(answer.left());
        // Refers into `answer`, which lives until the end of this round; the rows must be copied
        // out before the next one, as the loop below does.
        const auto& page = answer.right();
        // An absent page ends the reading without a failure and keeps what was read before it.
        if (!page) break;
        for (const auto& serial : page->data) serials.push_back(posApiSerialGoodsOf(serial));
        // Must run before the loop raises query.page, because it compares the number of the page
        // just read with the page count.
        if (posApiLastSerialPage(*page, query.page, query.size)) break;
    }
    // A success always carries a list: goods without serials give an empty one, never an absent
    // value, although a single page can be absent.
    co_return core_module::Right(
        std::optional<std::vector<data_module::SerialGoodsEntity>>(std::move(serials)));
}

QCoro::Task<PosApiResult<std::vector<data_module::DocumentTypeEntity>>> getDocumentTypeListForInv(
    zq_http_kit::ApiService& api) {
    auto builder =
        api.get<std::vector<data_module::DocumentTypeEntity>>("/base/baseService/getDocumentTypeListForInv");
    // The strict list check applies here too: a map in place of the list of types fails the
    // request.
    builder.converter(&posApiListOf<data_module::DocumentTypeEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ProductStockEntity>>> listProductStock(
    zq_http_kit::ApiService& api, ProductStockVo query) {
    co_return co_await posApiPostPage<data_module::ProductStockEntity>(
        api, "/inventory/posStock/listProductStock", query.toJson());
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ProductSalesVolumeEntity>>>
listProductSalesVolume(zq_http_kit::ApiService& api, ProductSalesVolumeVo query) {
    // Uses the same page reading as listProductStock, but the rows are sales volumes and the query
    // is a type of its own.
    co_return co_await posApiPostPage<data_module::ProductSalesVolumeEntity>(
        api, "/base/storeGoods/listProductSalesVolume", query.toJson());
}

QCoro::Task<PosApiResult<data_module::OfflineGoodsEntity>> runningActivityMainGoods(
    zq_http_kit::ApiService& api, int64_t storeId) {
    // The store is the sole filter, and the answer is read as one goods record and not as a list.
    PosApiJson body = PosApiJson::object();
    body["storeId"] = storeId;
    co_return co_await posApiPost<data_module::OfflineGoodsEntity>(
        api, "/base/storeGoods/runningActivityMainGoodsRecordV3", std::move(body));
}

QCoro::Task<PosApiResult<std::vector<data_module::StockEntity>>> getPosInvGoodsStockList(
    zq_http_kit::ApiService& api, GoodsStockVo query) {
    // Reads the list with the plain converter, without the check for a list that
    // getPosInvGoodsStockListForReserved adds; what a wrong shape leads to is decided by
    // fromJsonAsT.
    co_return co_await posApiPost<std::vector<data_module::StockEntity>>(
        api, "/pos/posPull/getPosInvGoodsStockList", query.toJson());
}

QCoro::Task<PosApiResult<std::vector<data_module::PromotionEntity>>> storeGoodsPromotion(
    zq_http_kit::ApiService& api, std::optional<int64_t> goodsId, std::optional<int64_t> skuId,
    int64_t storeId, std::optional<int64_t> unitId) {
    // Goods, SKU, store and unit ids are all 64-bit numbers, so swapped arguments compile without
    // a word. The order here is goods, SKU, store, unit, the same as in posApiPromotionBody.
    co_return co_await posApiPost<std::vector<data_module::PromotionEntity>>(
        api, "/base/storeGoods/promotion", posApiPromotionBody(goodsId, skuId, storeId, unitId));
}

QCoro::Task<PosApiResult<std::vector<data_module::PromotionEntity>>> storeGoodsPromotionV1(
    zq_http_kit::ApiService& api, std::optional<int64_t> goodsId, std::optional<int64_t> skuId,
    int64_t storeId, std::optional<int64_t> unitId) {
    // Sends the very body of storeGoodsPromotion to another path. A key added to
    // posApiPromotionBody reaches both endpoints, so it must suit both.
    co_return co_await posApiPost<std::vector<data_module::PromotionEntity>>(
        api, "/base/storeGoods/promotionV1", posApiPromotionBody(goodsId, skuId, storeId, unitId));
}

QCoro::Task<PosApiResult<std::vector<data_module::MemberPointLevelEntity>>> batchGetByPosMemberIds(
    zq_http_kit::ApiService& api, std::vector<int64_t> memberIds) {
    PosApiJson body = PosApiJson::object();
    // Asks for many members in one request. Match the answers to the members by the records
    // themselves: nothing here ensures that they come in the order of the ids.
    body["memberIds"] = memberIds;
    co_return co_await posApiPost<std::vector<data_module::MemberPointLevelEntity>>(
        api, "/user/pointAccount/batchGetByPosMemberIds", std::move(body));
}

QCoro::Task<PosApiResult<data_module::MemberCreatePointRuleEntity>> getNewMemberRule(
    zq_http_kit::ApiService& api) {
    co_return co_await posApiGet<data_module::MemberCreatePointRuleEntity>(
        api, "/user/pointRule/getNewMemberRule", PosApiJson::object());
}

QCoro::Task<PosApiResult<std::string>> getServerTime(zq_http_kit::ApiService& api) {
    // The time is returned as the text the converter reads; no parsing and no change of time zone
    // happens here.
    co_return co_await posApiGet<std::string>(api, "/pos/posPull/serverTime", PosApiJson::object());
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::MemberRedeemRecordEntity>>>
pointTransactionPage(zq_http_kit::ApiService& api, std::optional<int64_t> memberId, int64_t page) {
    PosApiJson body = PosApiJson::object();
    // The key is written even without a member, through jsonOrNull, so the body always has the
    // same three keys.
    body["memberId"] = zq_json_kit::jsonOrNull(memberId);
    body["page"] = page;
    body["size"] = kPointTransactionPageSize;
    co_return co_await posApiPostPage<data_module::MemberRedeemRecordEntity>(
        api, "/user/pointAccount/transactionPage", std::move(body));
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderEntity>>> orderRecord(
    zq_http_kit::ApiService& api, OrderListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag) {
    // As in getPosStockRecord, a missing bag is replaced by a fresh one, so posApiPostPage always
    // receives a bag from here.
    if (!cancelBag) cancelBag = std::make_shared<zq_http_kit::APIDisposeBag>();
    co_return co_await posApiPostPage<data_module::OrderEntity>(api, "/pos/posOrder/order/record",
                                                                query.toJson(), std::move(cancelBag));
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderEntity>>> returnRecord(
    zq_http_kit::ApiService& api, OrderListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag) {
    // Same steps as orderRecord with the path of the returns. Passing one bag to both calls ties
    // both requests to it.
    if (!cancelBag) cancelBag = std::make_shared<zq_http_kit::APIDisposeBag>();
    co_return co_await posApiPostPage<data_module::OrderEntity>(api, "/pos/posOrder/return/record",
                                                                query.toJson(), std::move(cancelBag));
}

// Settles a member's open balance in one request. Amount, payment identifier and trade number are
// all optional texts, so the compiler does not notice when two of them are swapped; check the
// order at the call.
QCoro::Task<PosApiResult<data_module::PosBatchSettleBalanceDueResultEntity>> batchSettleBalanceDue(
    zq_http_kit::ApiService& api, std::optional<std::string> amount, std::optional<int64_t> memberId,
    std::optional<std::string> paymentIdentifier, std::optional<int64_t> paymentTypeId,
    std::optional<std::string> tradeNo) {
    PosApiJson body = PosApiJson::object();
    // Each key is written just when its argument is present. A call with member 7 and amount
    // "12.50" sends {"memberId": 7, "amount": "12.50"}, with no nulls for the other three. The
    // amount stays a text, so no rounding of a floating-point number can creep in.
    if (memberId) body["memberId"] = *memberId;
    if (paymentTypeId) body["paymentTypeId"] = *paymentTypeId;
    if (amount) body["amount"] = *amount;
    if (paymentIdentifier) body["paymentIdentifier"] = *paymentIdentifier;
    if (tradeNo) body["tradeNo"] = *tradeNo;
    co_return co_await posApiPost<data_module::PosBatchSettleBalanceDueResultEntity>(
        api, "/business/posSaleOrder/batchSettleBalanceDue", std::move(body));
}

QCoro::Task<PosApiResult<data_module::MemberBalanceDueSummaryEntity>> memberBalanceDueSummary(
    zq_http_kit::ApiService& api, int64_t memberId) {
    PosApiJson query = PosApiJson::object();
    // The id goes into the query as a number, while posApiIdQuery puts its id there as a text.
    query["memberId"] = memberId;
    co_return co_await posApiGet<data_module::MemberBalanceDueSummaryEntity>(
        api, "/business/posSaleOrder/memberBalanceDueSummary", std::move(query));
}

QCoro::Task<PosApiResult<data_module::OfflinePackageEntity>> queryOfflineSyncTaskByPackageId(
    zq_http_kit::ApiService& api, std::string packageId) {
    PosApiJson body = PosApiJson::object();
    // The id is this coroutine's own copy, so it can be moved into the body; it must not be read
    // after this line.
    body["packageId"] = std::move(packageId);
    co_return co_await posApiPost<data_module::OfflinePackageEntity>(
        api, "/pos/posOfflineSyncTask/queryByPackageId", std::move(body));
}

QCoro::Task<PosApiResult<data_module::OfflinePackageEntity>> createOfflineSyncTask(
    zq_http_kit::ApiService& api, bool includeEnterprise, bool forceRefresh, int64_t storeId) {
    // array() makes the list explicit even for one entry. The store is always asked for: the list
    // is ["store"], or ["store", "enterprise"] when includeEnterprise is set.
    PosApiJson dbType = PosApiJson::array({"store"});
    if (includeEnterprise) dbType.push_back("enterprise");
    PosApiJson body = PosApiJson::object();
    body["storeId"] = storeId;
    body["dbType"] = std::move(dbType);
    // The version comes from a constant and not from the caller, so all tasks created by this
    // build ask for the same one.
    body["databaseVersion"] = kOfflineDatabaseVersion;
    // Sent as true or false in either case, never left out. The two flags of this method stand
    // side by side, so a swap at the call would compile.
    body["forceRefresh"] = forceRefresh;
    co_return co_await posApiPost<data_module::OfflinePackageEntity>(
        api, "/pos/posOfflineSyncTask/createTask", std::move(body));
}

QCoro::Task<PosApiResult<data_module::OrderCouponListResponse>> couponList(zq_http_kit::ApiService& api,
                                                                           int64_t customerId,
                                                                           int64_t retailerId,
                                                                           std::string orderAmount,
                                                                           std::vector<int64_t> skuIds) {
    // The customer and retailer ids are neighbours of the same type; keep their order at the call.
    // The order amount is sent as the text the caller formed, and an empty SKU list goes out as
    // [].
    PosApiJson body = PosApiJson::object();
    body["customerId"] = customerId;
    body["retailerId"] = retailerId;
    body["orderAmount"] = std::move(orderAmount);
    body["skuIds"] = std::move(skuIds);
    co_return co_await posApiPost<data_module::OrderCouponListResponse>(
        api, "/business/posSaleOrder/coupon/list", std::move(body));
}

namespace {

// The query shared by the three order detail requests. The id is written as a text, so 42 gives
// {"id": "42"}.
PosApiJson posApiIdQuery(int64_t id) {
    PosApiJson query = PosApiJson::object();
    query["id"] = std::to_string(id);
    return query;
}

// A plain value (a number) read by the client's own conversion.
template <class T>
QCoro::Task<PosApiResult<T>> posApiGetValue(zq_http_kit::ApiService& api, std::string path) {
    // No converter is set, so T must be a type the client can read by itself; an entity needs
    // posApiGet. There is no query parameter either: a caller writes its parameters into the path.
    auto builder = api.get<T>(std::move(path));
    co_return co_await builder.execute();
}

// Answers whose "info" is not read: any success is enough.
QCoro::Task<PosApiResult<bool>> posApiPostUnread(zq_http_kit::ApiService& api, std::string path,
                                                 PosApiJson body) {
    // The value is true for whatever the server put into "info". A caller learns that the request
    // succeeded, and must ask again if it needs the changed record.
    auto builder = api.post<bool>(std::move(path));
    builder.body(std::move(body)).converter([](const PosApiJson&) { return true; });
    co_return co_await builder.execute();
}

}  // namespace

QCoro::Task<PosApiResult<int64_t>> digitaxIntegrationStatus(zq_http_kit::ApiService& api) {
    // The status is handed on as the bare number; giving it a meaning is left to the caller.
    co_return co_await posApiGetValue<int64_t>(api, "/base/digitax/business/integration/getStatus");
}

QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> orderInfo(zq_http_kit::ApiService& api,
                                                                    int64_t id) {
    // Shares its result type with returnOrderInfo and posSaleReturnOrderErpInfo. The path alone
    // chooses which document the id belongs to, and the type system cannot tell an order's id from
    // a return's.
    co_return co_await posApiGet<data_module::OrderDetailEntity>(api, "/pos/posOrder/order/info",
                                                                 posApiIdQuery(id));
}

QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> returnOrderInfo(zq_http_kit::ApiService& api,
                                                                          int64_t id) {
    co_return co_await posApiGet<data_module::OrderDetailEntity>(api, "/pos/posOrder/return/info",
                                                                 posApiIdQuery(id));
}

QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> posSaleReturnOrderErpInfo(
    zq_http_kit::ApiService& api, int64_t id) {
    co_return co_await posApiGet<data_module::OrderDetailEntity>(api, "/business/posSaleReturnOrder/erp/info",
                                                                 posApiIdQuery(id));
}

QCoro::Task<PosApiResult<bool>> pushEtimsPosSaleOrder(zq_http_kit::ApiService& api, int64_t id) {
    PosApiJson body = PosApiJson::object();
    // The key is singular but its value is a list: order 42 is sent as {"id": [42]}. A bare number
    // would change the shape of the body.
    body["id"] = PosApiJson::array({id});
    co_return co_await posApiPostUnread(api, "/pos/posOrder/order/pushEtimsPosSaleOrder", std::move(body));
}

QCoro::Task<PosApiResult<bool>> pushEtimsPosReturnOrder(zq_http_kit::ApiService& api, int64_t id) {
    PosApiJson body = PosApiJson::object();
    body["id"] = PosApiJson::array({id});
    // The last part of the path is the same as for a sale; the "return" before it is what sends
    // the id to the returns.
    co_return co_await posApiPostUnread(api, "/pos/posOrder/return/pushEtimsPosSaleOrder", std::move(body));
}

QCoro::Task<PosApiResult<data_module::NoteActivityEntity>> runningActivityNote(zq_http_kit::ApiService& api) {
    // Takes no arguments, so the query is an empty object and the request carries no filter such
    // as a store.
    co_return co_await posApiGet<data_module::NoteActivityEntity>(api, "/base/posActivity/note/running",
                                                                  PosApiJson::object());
}

QCoro::Task<PosApiResult<int64_t>> getPointsByOrderId(zq_http_kit::ApiService& api, int64_t orderId) {
    // The id is put into the path because posApiGetValue takes no query. Digits need no escaping;
    // a free text added in this way would.
    co_return co_await posApiGetValue<int64_t>(
        api, "/user/pointAccount/getPointsByOrderId?orderId=" + std::to_string(orderId));
}

QCoro::Task<PosApiResult<bool>> updateSaleOrderNote(zq_http_kit::ApiService& api, int64_t id,
                                                    std::string note) {
    PosApiJson body = PosApiJson::object();
    body["id"] = id;
    // The note is written even when it is empty, so an empty text reaches the server as "" and not
    // as a missing key.
    body["note"] = std::move(note);
    co_return co_await posApiPostUnread(api, "/business/posSaleOrder/updateNote", std::move(body));
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::EmployeeEntity>>> personElect(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query) {
    PosApiJson body = PosApiJson::object();
    body["page"] = page;
    body["size"] = kPersonElectPageSize;
    // The same rule as in the category search: no key without a search text, but an empty text is
    // sent. The text is moved out of the optional, so `query` must not be used afterwards.
    if (query) body["query"] = std::move(*query);
    co_return co_await posApiPostPage<data_module::EmployeeEntity>(api, "/user/salesman/personElect",
                                                                   std::move(body));
}

// Reads the environment anew on each call, so a changed variable counts from the next request on.
// An unset variable gives an empty text and no error, and the header is then still set, with that
// empty value.
std::string channelInternalCallValue() {
    return qEnvironmentVariable(kChannelInternalCallVariable).toStdString();
}

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderChannelRecordEntity>>>
getSaleOrderChannelPage(zq_http_kit::ApiService& api, zq_http_kit::Json body) {
    // Drives the builder itself because posApiPostPage has no place for headers. The treatment of
    // null is therefore repeated below and has to stay in step with that helper. The body comes
    // ready-made from the caller, paging included.
    auto builder = api.post<data_module::PageEntity<data_module::OrderChannelRecordEntity>>(
        "/business/saleOrderChannel/pageList");
    builder.headers({{kChannelInternalCallHeader, channelInternalCallValue()}})
        .body(std::move(body))
        .converter([](const PosApiJson& info)
                       -> std::optional<data_module::PageEntity<data_module::OrderChannelRecordEntity>> {
            if (info.is_null()) return std::nullopt;
            return posApiPageOf<data_module::OrderChannelRecordEntity>(info);
        });
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<data_module::OrderChannelDetailEntity>> getSaleOrderChannelDetail(
    zq_http_kit::ApiService& api, int64_t saleOrderId) {
    // The id is the last segment of the path and not a query value: order 42 is asked for at
    // ".../detail/42".
    auto builder = api.get<data_module::OrderChannelDetailEntity>("/business/saleOrderChannel/detail/" +
                                                                  std::to_string(saleOrderId));
    // The same header as on the other two sales channel requests in this namespace; a new request
    // to this group of paths would set it as well.
    builder.headers({{kChannelInternalCallHeader, channelInternalCallValue()}})
        .converter(&data_module::fromJsonAsT<data_module::OrderChannelDetailEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<PosApiResult<bool>> verifyAndBuildOutbound(zq_http_kit::ApiService& api, std::string deliveryCode,
                                                       zq_http_kit::Json lines, std::string note,
                                                       int64_t saleOrderId) {
    PosApiJson body = PosApiJson::object();
    body["saleOrderId"] = saleOrderId;
    body["deliveryCode"] = std::move(deliveryCode);
    // Lines that are not an array, such as null or a single object, are replaced by [], so "info"
    // is always a list. The move happens in the first branch alone, after is_array() has been
    // tested.
    body["info"] = lines.is_array() ? std::move(lines) : PosApiJson::array();
    body["note"] = std::move(note);
    auto builder = api.post<bool>("/business/saleOrderChannel/verifyAndBuildOutbound");
    // Repeats what posApiPostUnread does, with the header added: true stands for a request that
    // succeeded, and nothing of the outbound document is passed back.
    builder.headers({{kChannelInternalCallHeader, channelInternalCallValue()}})
        .body(std::move(body))
        .converter([](const PosApiJson&) { return true; });
    co_return co_await builder.execute();
}

}  // namespace pos_module
