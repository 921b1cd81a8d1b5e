#include "data_module/src/api/data_module_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/api/page_converters.h"
#include "data_module/src/api/settings_answer_shape.h"
#include "service_module/src/user/pos_info_request.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<CompanyConfigEntity>> getBusinessConfig(zq_http_kit::ApiService& api) {
    return apiGet<CompanyConfigEntity>(api, "/pos/posPull/getBusinessConfig",
                                       &fromJsonAsT<CompanyConfigEntity>);
}

QCoro::Task<zq_http_kit::ApiResult<List<DeviceNoEntity>>> posDeviceMappingList(zq_http_kit::ApiService& api) {
    return apiGet<List<DeviceNoEntity>>(api, "/user/posDeviceMapping/list", &devicesOfShape);
}

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> saleOrderInvoicePrintConfig(
    zq_http_kit::ApiService& api) {
    auto builder =
        api.get<zq_http_kit::Json>("/base/printConfig/getConfigByType?module=sale_order_invoice&type=2");
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> saleOrderReturnInvoicePrintConfig(
    zq_http_kit::ApiService& api) {
    auto builder = api.get<zq_http_kit::Json>(
        "/base/printConfig/getConfigByType?module=sale_order_return_invoice&type=2");
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<PageEntity<InventoryReportDetailFormPcEntity>>> posPcRecordDetailPage(
    zq_http_kit::ApiService& api, InventoryReportDetailVo query) {
    auto builder =
        api.post<PageEntity<InventoryReportDetailFormPcEntity>>("/inventory/posStock/posPcRecordDetailPage");
    builder.body(query.toJson()).converter(&inventoryReportDetailFormPcPage);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<PageEntity<GoodsEntity>>> pointMallGoodPage(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, int64_t storeId,
    std::optional<std::string> keyword, std::optional<int64_t> spuId) {
    zq_http_kit::Json body{{"storeId", storeId}, {"page", page}, {"size", size}};
    if (keyword) body["keyword"] = *keyword;
    if (spuId) body["spuId"] = *spuId;
    return apiPost<PageEntity<GoodsEntity>>(api, "/base/storeGoods/pointMallGoodPage", std::move(body),
                                            &goodsPage);
}

QCoro::Task<zq_http_kit::ApiResult<PageEntity<OrderCoupon>>> memberCouponPage(zq_http_kit::ApiService& api,
                                                                              int64_t memberId,
                                                                              int64_t page) {
    return apiPost<PageEntity<OrderCoupon>>(
        api, "/user/posMember/coupon/page",
        zq_http_kit::Json{{"memberId", memberId}, {"page", page}, {"size", kMemberCouponPageSize}},
        &orderCouponPage);
}

QCoro::Task<zq_http_kit::ApiResult<UserInfoEntity>> posInfo(zq_http_kit::ApiService& api) {
    auto asking = service_module::requestPosInfo<UserInfoEntity>(api, &fromJsonAsT<UserInfoEntity>);
    co_return co_await std::move(asking);
}

}  // namespace data_module
