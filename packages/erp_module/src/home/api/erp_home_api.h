#pragma once

// The five statistics of the ERP home, from the server's data centre. The two date-bound ones take
// their range as "yyyy-MM-dd HH:mm:ss" texts. Same pattern as erp_goods_api.h.

#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/entity/pending_order_stat_entity.h"
#include "erp_module/src/entity/sales_overview_entity.h"
#include "erp_module/src/http/erp_goods_api.h"

#include <QString>

namespace erp_module {

QCoro::Task<ErpResult<SalesOverviewDataEntity>> getAppSalesOverview(zq_http_kit::ApiService& api,
                                                                    QString startDate, QString endDate);
// The first page of five: the ranking shows at most five customers.
QCoro::Task<ErpResult<PageEntity<CustomerSaleRankEntity>>> listAppStatByCusWithPage(
    zq_http_kit::ApiService& api, QString startDate, QString endDate);
QCoro::Task<ErpResult<PendingOrderStatEntity>> getAppSalesOrderStat(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<CustomerSalesStatEntity>> getAppUnOrderCusStat(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<CustomerVisitStatEntity>> getAppUnVisitCusStat(zq_http_kit::ApiService& api);

}  // namespace erp_module
