#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct CategoryNodeEntity;
struct GoodsEntity;
struct GoodsPosPullSpuItem;
struct GoodsVo;
struct OfflineGoodsEntity;
struct OfflineSerialVo;
struct PromotionEntity;
struct SerialEntity;
struct StockCherryEntity;
struct StockCherryVo;
struct StockEntity;
enum class GoodsSortField;
}  // namespace data_module

namespace pos_module {

struct GoodsStockVo;
struct ScannedCodeLookup;

// The POS goods repository: the stock and customer-credit settings and serial numbers, answered
// from the local databases through the sync worker so that they hold offline. A missing worker,
// a failed request or an absent reply counts as no.
class GoodsRepository {
public:
    // Whether the internet can be reached now.
    using ReachabilityProbe = std::function<QCoro::Task<bool>()>;

    // Without a probe the application's connection checker decides.
    explicit GoodsRepository(ReachabilityProbe probe = {});

    // Whether the sale must respect the stock: by the company's verification mode (a missing
    // setting means always; online-only asks the probe), unless the store is exempt.
    QCoro::Task<bool> needsStockCheck();
    QCoro::Task<bool> isCustomerCreditEnabled(std::string companyId);
    QCoro::Task<bool> isAutoAuthorizeCustomerCredit(std::string companyId);
    // The serial numbers leave the store's stock; answers whether the worker marked them.
    QCoro::Task<bool> markSerialsSold(std::vector<std::string> numbers, int64_t storeId);
    // Writes the fetched retail prices into the store's goods; answers whether the worker did.
    QCoro::Task<bool> flushRetailPrices(int64_t storeId, std::vector<data_module::GoodsPosPullSpuItem> items);

    // The goods grid's reads of the local store database; none when the worker failed. An empty
    // answer (no store database open) is an empty page.
    QCoro::Task<std::optional<data_module::PageEntity<data_module::GoodsEntity>>> queryGoods(
        int64_t storeId, data_module::GoodsVo query);
    QCoro::Task<std::optional<data_module::PageEntity<data_module::SerialEntity>>> querySerials(
        data_module::OfflineSerialVo query);
    // The in-stock serial number of the store (of the goods, when given); none when it is missing
    // or the worker failed.
    QCoro::Task<std::optional<data_module::SerialEntity>> querySerialInfo(std::string serialNumber,
                                                                          int64_t storeId,
                                                                          std::optional<int64_t> goodsId);
    QCoro::Task<std::optional<std::vector<data_module::CategoryNodeEntity>>> queryCategories(int64_t storeId);
    // Writes the sort values (goods id -> number) into the store's goods; false on an empty answer.
    QCoro::Task<bool> updateSortValues(int64_t storeId, data_module::GoodsSortField field,
                                       std::map<int64_t, double> values);
    // One goods of the store database; none when it is missing or the worker failed.
    QCoro::Task<std::optional<data_module::GoodsEntity>> queryGoodsById(int64_t goodsId, int64_t storeId);
    // Everything a scanned code is looked up against (scanned_code_lookup.h), in one request.
    QCoro::Task<ScannedCodeLookup> lookUpScannedCode(int64_t storeId, std::string companyId,
                                                     std::string code);
    // The retail price of one SKU line of the store's goods; none when it is missing or the worker failed.
    QCoro::Task<std::optional<std::string>> queryGoodsPrice(int64_t storeId, int64_t goodsId, int64_t skuId);
    // Whether the company sells at price 0; no worker or no answer counts as no.
    QCoro::Task<bool> isZeroPriceSaleAllowed(std::string companyId);
    // The company's checkout switches; no worker or no answer counts as no.
    QCoro::Task<bool> isCustomerRequired(std::string companyId);
    QCoro::Task<bool> isSalesmanRequired(std::string companyId);
    QCoro::Task<bool> isFutureDateAllowed(std::string companyId);
    // The lowest price a cashier may set on the SKU line of the current store's goods: "0" unless
    // the signed-in company limits prices, and "0" when the goods, the line or its price is missing.
    QCoro::Task<std::string> queryLowestPrice(int64_t goodsId, int64_t lineId);
    QCoro::Task<bool> insertGoods(int64_t storeId, std::vector<data_module::GoodsEntity> goods);

    // The server's latest basic prices and stock of the goods.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::GoodsPosPullSpuItem>>>
    fetchBasicPrices(std::vector<int64_t> goodsIds, int64_t storeId);
    // The server's stock of the SKUs asked for, not counting what other documents reserve; no
    // rows answer an empty list without a request.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockCherryEntity>>>
    getPosInvGoodsStockListForReserved(std::vector<data_module::StockCherryVo> rows);
    // The goods' stock rows per warehouse from the server.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::StockEntity>>>
    fetchGoodsStock(GoodsStockVo query);
    // The promotions the SKU line of the goods takes part in; V1 answers those in which it is an
    // item of another product's bundle or add-on.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>>
    storeGoodsPromotion(int64_t goodsId, int64_t skuId, int64_t storeId, int64_t unitId);
    QCoro::Task<core_module::Either<zq_http_kit::APIError, std::vector<data_module::PromotionEntity>>>
    storeGoodsPromotionV1(int64_t goodsId, int64_t skuId, int64_t storeId, int64_t unitId);
    // The goods of the store's running promotion activities.
    QCoro::Task<core_module::Either<zq_http_kit::APIError, data_module::OfflineGoodsEntity>>
    fetchRunningActivityGoods(int64_t storeId);

private:
    ReachabilityProbe probe_;
};

}  // namespace pos_module
