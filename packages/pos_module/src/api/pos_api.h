#pragma once

// The POS module's server operations. Each sends one request through the given client and answers
// the failure (transport, HTTP status, or an envelope whose code is not "1") or the converted
// "info", absent when the server sent null. Nothing here retries or reports.

#include "core_base/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/http_types.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq_http_kit {
class ApiService;
class APIDisposeBag;
}  // namespace zq_http_kit

namespace data_module {
struct CategoryBrandEntity;
struct EmployeeEntity;
struct ExportHistoryEntity;
struct GoodsPosPullSpuItem;
struct InventoryReportEntity;
struct MemberBalanceDueSummaryEntity;
struct MemberCreatePointRuleEntity;
struct MemberPointLevelEntity;
struct MemberRedeemRecordEntity;
struct NoteActivityEntity;
struct OfflineGoodsEntity;
struct OfflinePackageEntity;
struct OrderCouponListResponse;
struct OrderDetailEntity;
struct DocumentTypeEntity;
struct OrderEntity;
struct OrderChannelDetailEntity;
struct OrderChannelRecordEntity;
struct PresaleOngoingEntity;
struct PosBatchSettleBalanceDueResultEntity;
struct ProductSalesVolumeEntity;
struct ProductStockEntity;
struct PromotionEntity;
struct OfflineSerialVo;
struct ReservedStockEntity;
struct SerialEntity;
struct SerialGoodsEntity;
struct StockCherryEntity;
struct StockCherryVo;
struct StockEntity;
}  // namespace data_module

namespace pos_module {

struct ExportHistoryVo;
struct GoodsStockVo;
struct InventoryReportVo;
struct OrderListVo;
struct ProductSalesVolumeVo;
struct ProductStockVo;
struct ReservedStockVo;

template <class T>
using PosApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// The offline package's database format, sent with every package request.
inline constexpr int64_t kOfflineDatabaseVersion = 12;
// Records per page of the member's points history.
inline constexpr int64_t kPointTransactionPageSize = 20;

QCoro::Task<PosApiResult<std::vector<data_module::GoodsPosPullSpuItem>>> listBasicPriceInfo(
    zq_http_kit::ApiService& api, std::vector<int64_t> goodsIds, int64_t storeId);
// The store's ongoing pre-sale activities of the SKUs; absent when the server sent null.
QCoro::Task<PosApiResult<std::vector<data_module::PresaleOngoingEntity>>> queryPresaleOngoing(
    zq_http_kit::ApiService& api, std::vector<int64_t> skuIds, int64_t storeId);
// The stock of the SKUs asked for, without the quantities other documents reserve.
QCoro::Task<PosApiResult<std::vector<data_module::StockCherryEntity>>> getPosInvGoodsStockListForReserved(
    zq_http_kit::ApiService& api, std::vector<data_module::StockCherryVo> rows);

// The documents that hold stock of one specification reserved.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ReservedStockEntity>>> getReservedStockRecord(
    zq_http_kit::ApiService& api, ReservedStockVo query);
// A page of the store's in-stock serial numbers of a product, the body being the query's JSON form.
// A page that does not read is the request's failure.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::SerialEntity>>> serialPageByStoreAndGoods(
    zq_http_kit::ApiService& api, data_module::OfflineSerialVo query);
// Numbers per page when all of a goods' serial numbers are asked for.
inline constexpr int64_t kStoreSerialPageSize = 1000;
// Every in-stock serial number the store holds of a goods (`spuId` is the goods id), asked page by
// page (one request each, in turn) so that no answer passes the size limit however many units a
// store holds. The first page that fails fails the whole.
QCoro::Task<PosApiResult<std::vector<data_module::SerialGoodsEntity>>> storeSerialsOfGoods(
    zq_http_kit::ApiService& api, int64_t spuId, int64_t storeId);
// Every type of inventory document, for showing a document's type code by its name.
QCoro::Task<PosApiResult<std::vector<data_module::DocumentTypeEntity>>> getDocumentTypeListForInv(
    zq_http_kit::ApiService& api);

// A page of the store's inventory report; cancelled through `cancelBag` (a bag of its own without one).
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::InventoryReportEntity>>> getPosStockRecord(
    zq_http_kit::ApiService& api, InventoryReportVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = nullptr);
// Starts an export of the report; answers the export task's number as the server sends it.
QCoro::Task<PosApiResult<std::string>> exportPosStock(zq_http_kit::ApiService& api, InventoryReportVo query);

// Pages of the company's categories and brands, ten at a time; `query` is sent only when given.
inline constexpr int64_t kCategoryBrandPageSize = 10;
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::CategoryBrandEntity>>> getCategoryRecord(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query);
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::CategoryBrandEntity>>> getBrandRecord(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query);
// The operation types of stock movements: code and label, in the server's order.
QCoro::Task<PosApiResult<std::vector<std::pair<std::string, std::string>>>> getInvDirectionType(
    zq_http_kit::ApiService& api);
// The export tasks' status names by status code, in the server's order.
QCoro::Task<PosApiResult<std::vector<std::pair<std::string, std::string>>>> getDownloadStatus(
    zq_http_kit::ApiService& api);
// A page of the user's export tasks.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ExportHistoryEntity>>> getPcDownloadTaskList(
    zq_http_kit::ApiService& api, ExportHistoryVo query);

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ProductStockEntity>>> listProductStock(
    zq_http_kit::ApiService& api, ProductStockVo query);

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::ProductSalesVolumeEntity>>>
listProductSalesVolume(zq_http_kit::ApiService& api, ProductSalesVolumeVo query);

QCoro::Task<PosApiResult<data_module::OfflineGoodsEntity>> runningActivityMainGoods(
    zq_http_kit::ApiService& api, int64_t storeId);

QCoro::Task<PosApiResult<std::vector<data_module::StockEntity>>> getPosInvGoodsStockList(
    zq_http_kit::ApiService& api, GoodsStockVo query);

// The promotions a goods takes part in; V1 gives the related ones (bundles and add-ons).
QCoro::Task<PosApiResult<std::vector<data_module::PromotionEntity>>> storeGoodsPromotion(
    zq_http_kit::ApiService& api, std::optional<int64_t> goodsId, std::optional<int64_t> skuId,
    int64_t storeId, std::optional<int64_t> unitId);
QCoro::Task<PosApiResult<std::vector<data_module::PromotionEntity>>> storeGoodsPromotionV1(
    zq_http_kit::ApiService& api, std::optional<int64_t> goodsId, std::optional<int64_t> skuId,
    int64_t storeId, std::optional<int64_t> unitId);

QCoro::Task<PosApiResult<std::vector<data_module::MemberPointLevelEntity>>> batchGetByPosMemberIds(
    zq_http_kit::ApiService& api, std::vector<int64_t> memberIds);

QCoro::Task<PosApiResult<data_module::MemberCreatePointRuleEntity>> getNewMemberRule(
    zq_http_kit::ApiService& api);

// The server's clock as the text it sends.
QCoro::Task<PosApiResult<std::string>> getServerTime(zq_http_kit::ApiService& api);

QCoro::Task<PosApiResult<data_module::PageEntity<data_module::MemberRedeemRecordEntity>>>
pointTransactionPage(zq_http_kit::ApiService& api, std::optional<int64_t> memberId, int64_t page);

// Cancelled through `cancelBag`; without one the request carries a bag of its own.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderEntity>>> orderRecord(
    zq_http_kit::ApiService& api, OrderListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = nullptr);
// A page of the store's refund (return) orders; cancelled the same way.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderEntity>>> returnRecord(
    zq_http_kit::ApiService& api, OrderListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = nullptr);

// Settles a member's outstanding sales from one payment; unset values are left out of the body.
QCoro::Task<PosApiResult<data_module::PosBatchSettleBalanceDueResultEntity>> batchSettleBalanceDue(
    zq_http_kit::ApiService& api, std::optional<std::string> amount, std::optional<int64_t> memberId,
    std::optional<std::string> paymentIdentifier, std::optional<int64_t> paymentTypeId,
    std::optional<std::string> tradeNo);

QCoro::Task<PosApiResult<data_module::MemberBalanceDueSummaryEntity>> memberBalanceDueSummary(
    zq_http_kit::ApiService& api, int64_t memberId);

QCoro::Task<PosApiResult<data_module::OfflinePackageEntity>> queryOfflineSyncTaskByPackageId(
    zq_http_kit::ApiService& api, std::string packageId);

// Asks for an offline package of the store's database, and of the enterprise's when included.
QCoro::Task<PosApiResult<data_module::OfflinePackageEntity>> createOfflineSyncTask(
    zq_http_kit::ApiService& api, bool includeEnterprise, bool forceRefresh, int64_t storeId);

// The member's coupons usable (and not usable) on a sale of the SKUs at the order amount.
QCoro::Task<PosApiResult<data_module::OrderCouponListResponse>> couponList(zq_http_kit::ApiService& api,
                                                                           int64_t customerId,
                                                                           int64_t retailerId,
                                                                           std::string orderAmount,
                                                                           std::vector<int64_t> skuIds);
// Whether the company pushes its sales to eTIMS: the server answers 1 for yes.
QCoro::Task<PosApiResult<int64_t>> digitaxIntegrationStatus(zq_http_kit::ApiService& api);

// A sale's or a return's detail by its server id.
QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> orderInfo(zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> returnOrderInfo(zq_http_kit::ApiService& api,
                                                                          int64_t id);
// A return's detail as the ERP side keeps it.
QCoro::Task<PosApiResult<data_module::OrderDetailEntity>> posSaleReturnOrderErpInfo(
    zq_http_kit::ApiService& api, int64_t id);

// Pushes a sale, or a return, to eTIMS again; the answer is not read.
QCoro::Task<PosApiResult<bool>> pushEtimsPosSaleOrder(zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<PosApiResult<bool>> pushEtimsPosReturnOrder(zq_http_kit::ApiService& api, int64_t id);

// The store's running note activity.
QCoro::Task<PosApiResult<data_module::NoteActivityEntity>> runningActivityNote(zq_http_kit::ApiService& api);
// The points a member earned with one order.
QCoro::Task<PosApiResult<int64_t>> getPointsByOrderId(zq_http_kit::ApiService& api, int64_t orderId);
// Stores the note of a sent order; the answer is not read.
QCoro::Task<PosApiResult<bool>> updateSaleOrderNote(zq_http_kit::ApiService& api, int64_t id,
                                                    std::string note);

// Salespersons per page of the salesperson chooser.
inline constexpr int64_t kPersonElectPageSize = 20;
// A page of the company's salespersons; `query` (ID or name) is left out of the body when absent.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::EmployeeEntity>>> personElect(
    zq_http_kit::ApiService& api, int64_t page, std::optional<std::string> query);

// Channel sale orders. Their requests carry "X-Internal-Call" with the installation's value, read
// from PAVU_CHANNEL_INTERNAL_CALL (empty when unset); the request log masks it.
inline constexpr const char* kChannelInternalCallHeader = "X-Internal-Call";
inline constexpr const char* kChannelInternalCallVariable = "PAVU_CHANNEL_INTERNAL_CALL";
std::string channelInternalCallValue();

// A page of the channel order list; `body` holds the page, size and filters as sent.
QCoro::Task<PosApiResult<data_module::PageEntity<data_module::OrderChannelRecordEntity>>>
getSaleOrderChannelPage(zq_http_kit::ApiService& api, zq_http_kit::Json body);
QCoro::Task<PosApiResult<data_module::OrderChannelDetailEntity>> getSaleOrderChannelDetail(
    zq_http_kit::ApiService& api, int64_t saleOrderId);
// Verifies the order with the customer's code and builds its outbound document; `lines` are the
// order's lines as maps with the verified counts and serials. Answers success or failure only.
QCoro::Task<PosApiResult<bool>> verifyAndBuildOutbound(zq_http_kit::ApiService& api, std::string deliveryCode,
                                                       zq_http_kit::Json lines, std::string note,
                                                       int64_t saleOrderId);

}  // namespace pos_module
