#pragma once

#include "data_module/src/entity/company_config_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/inventory_report_detail_vo.h"
#include "data_module/src/entity/inventory_report_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// Endpoints of the data module whose answers are its records. Each answers the request layer's
// failure (HTTP status, business code, lost connection, a page that does not read) as Left.
// An absent "info" is an absent record or list, but a failed page: a page is never guessed.
// The account snapshot sits in account_api.h.

// The company's POS configuration.
QCoro::Task<zq_http_kit::ApiResult<CompanyConfigEntity>> getBusinessConfig(zq_http_kit::ApiService& api);

// The device numbers of the company's POS devices; absent when the answer is no list of them.
QCoro::Task<zq_http_kit::ApiResult<List<DeviceNoEntity>>> posDeviceMappingList(zq_http_kit::ApiService& api);

// The print configuration of the sale invoice, "info" as it came (its "templateValue" is the template).
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> saleOrderInvoicePrintConfig(
    zq_http_kit::ApiService& api);

// The same for the return invoice.
QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> saleOrderReturnInvoicePrintConfig(
    zq_http_kit::ApiService& api);

// One page of an inventory report's stock movements.
QCoro::Task<zq_http_kit::ApiResult<PageEntity<InventoryReportDetailFormPcEntity>>> posPcRecordDetailPage(
    zq_http_kit::ApiService& api, InventoryReportDetailVo query);

// One page of the goods that points can buy; a keyword or SPU id that is none is not sent.
QCoro::Task<zq_http_kit::ApiResult<PageEntity<GoodsEntity>>> pointMallGoodPage(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, int64_t storeId,
    std::optional<std::string> keyword = std::nullopt, std::optional<int64_t> spuId = std::nullopt);

// The member's coupons sent per page.
inline constexpr int64_t kMemberCouponPageSize = 20;

// One page of a member's coupons.
QCoro::Task<zq_http_kit::ApiResult<PageEntity<OrderCoupon>>> memberCouponPage(zq_http_kit::ApiService& api,
                                                                              int64_t memberId, int64_t page);

// The signed-in user's information.
QCoro::Task<zq_http_kit::ApiResult<UserInfoEntity>> posInfo(zq_http_kit::ApiService& api);

}  // namespace data_module
