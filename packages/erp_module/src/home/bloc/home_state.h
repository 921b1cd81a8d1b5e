#pragma once

#include "core_base/src/base/either.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/pending_order_stat_entity.h"
#include "erp_module/src/entity/sales_overview_entity.h"
#include "service_module/src/user/open_user.h"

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
    QString userName;
    QString companyName;
    QString avatar;
    std::vector<service_module::OpenCompany> companyList;
    int saleOverviewDate = kHomeLast30Days;
    SalesOverviewDataEntity salesOverview;
    LoadingStatus salesOverviewStatus = LoadingStatus::loading;
    PendingOrderStatEntity pendingOrderStat;
    LoadingStatus pendingOrderStatStatus = LoadingStatus::loading;
    std::vector<CustomerSaleRankEntity> customerSaleRanks;
    int customerSaleRanksDate = kHomeLast30Days;
    LoadingStatus customerSaleRanksStatus = LoadingStatus::loading;
    CustomerSalesStatEntity customerSalesStat;
    LoadingStatus customerSalesStatStatus = LoadingStatus::loading;
    CustomerVisitStatEntity customerVisitStat;
    LoadingStatus customerVisitStatStatus = LoadingStatus::loading;

    bool operator==(const HomeState&) const = default;
    QString toString() const;
};

}  // namespace erp_module
