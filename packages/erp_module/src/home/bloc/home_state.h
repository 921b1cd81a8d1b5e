#pragma once

#include "core_base/src/base/either.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/pending_order_stat_entity.h"
#include "erp_module/src/entity/sales_overview_entity.h"
#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace erp_module {

enum class LoadingStatus { loading, ok, error };

// The bounds of a statistic's period as the server takes them ("yyyy-MM-dd HH:mm:ss").
struct DateRange {
    QString start;
    QString end;
    bool operator==(const DateRange&) const = default;
};

// The nine periods of the home's date buttons, by position: Today, This Week, This Month, This
// Quarter, This Year, Last 7, 30, 90 and 365 Days.
inline constexpr int kHomeDateChoiceCount = 9;
inline constexpr int kHomeLast30Days = 6;

// The period of a choice at `now` (local time): from its first day at 00:00:00 to today at 23:59:59.
// The "last N days" step back whole calendar days, so a change of the clocks inside the range
// moves no bound off midnight. An unknown index answers "无效的 index: " and the index.
core_module::Either<QString, DateRange> homeDateRangeOf(int index, const QDateTime& now);

struct HomeState {
    PAVU_STATE(HomeState);
    PAVU_FIELD(QString, userName);
    PAVU_FIELD(QString, companyName);
    PAVU_FIELD(QString, avatar);
    PAVU_FIELD(std::vector<service_module::OpenCompany>, companyList);
    PAVU_FIELD(int, saleOverviewDate) = kHomeLast30Days;
    PAVU_FIELD(SalesOverviewDataEntity, salesOverview);
    PAVU_FIELD(LoadingStatus, salesOverviewStatus) = LoadingStatus::loading;
    PAVU_FIELD(PendingOrderStatEntity, pendingOrderStat);
    PAVU_FIELD(LoadingStatus, pendingOrderStatStatus) = LoadingStatus::loading;
    PAVU_FIELD(std::vector<CustomerSaleRankEntity>, customerSaleRanks);
    PAVU_FIELD(int, customerSaleRanksDate) = kHomeLast30Days;
    PAVU_FIELD(LoadingStatus, customerSaleRanksStatus) = LoadingStatus::loading;
    PAVU_FIELD(CustomerSalesStatEntity, customerSalesStat);
    PAVU_FIELD(LoadingStatus, customerSalesStatStatus) = LoadingStatus::loading;
    PAVU_FIELD(CustomerVisitStatEntity, customerVisitStat);
    PAVU_FIELD(LoadingStatus, customerVisitStatStatus) = LoadingStatus::loading;

    // Companies by id, the ranking by its count.
    QString toString() const;
};

}  // namespace erp_module
