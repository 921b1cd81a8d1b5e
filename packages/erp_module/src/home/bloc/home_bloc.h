#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/home/bloc/home_state.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <variant>

namespace service_module {
class UserOpenService;
}

namespace erp_module {

struct HomeInitializeEvent {
    bool operator==(const HomeInitializeEvent&) const = default;
};
// The user chose another company in the company sheet.
struct HomeUpdateCompanyEvent {
    bool operator==(const HomeUpdateCompanyEvent&) const = default;
};
struct HomeSyncCompanyListEvent {
    bool operator==(const HomeSyncCompanyListEvent&) const = default;
};
struct HomeSaleOverviewDateChangeEvent {
    int index = kHomeLast30Days;
    bool operator==(const HomeSaleOverviewDateChangeEvent&) const = default;
};
struct HomeCustomerSaleRankDateChangeEvent {
    int index = kHomeLast30Days;
    bool operator==(const HomeCustomerSaleRankDateChangeEvent&) const = default;
};
struct HomeRefreshEvent {
    bool operator==(const HomeRefreshEvent&) const = default;
};
using HomeEvent =
    std::variant<HomeInitializeEvent, HomeUpdateCompanyEvent, HomeSyncCompanyListEvent,
                 HomeSaleOverviewDateChangeEvent, HomeCustomerSaleRankDateChangeEvent, HomeRefreshEvent>;

// The ERP home tab's figures, the profile header and the company switch. Each statistic's loader
// merges its answer into the state current when it arrives; an answer for a period the user has
// left since is dropped.
class HomeBloc : public core_module::BaseBloc<HomeEvent, HomeState> {
public:
    struct Options {
        std::function<QDateTime()> now;  // empty: the local clock
    };

    explicit HomeBloc(Options options = {});
    ~HomeBloc() override;

    void close() override;

    // The periods of the two date-bound statistics at the bloc's clock.
    core_module::Either<QString, DateRange> dateRangeOf(int index) const;

    QCoro::Task<> loadSalesOverview();
    QCoro::Task<> loadCustomerSaleRanks();
    QCoro::Task<> loadPendingOrderStat();
    QCoro::Task<> loadCustomerSalesStat();
    QCoro::Task<> loadCustomerVisitStat();

    // Answers that came for a period the user had left by then (not applied).
    int droppedAnswers() const { return droppedAnswers_; }

private:
    void initialized(const HomeInitializeEvent& event);
    QCoro::Task<> updateCompany(const HomeUpdateCompanyEvent& event);
    QCoro::Task<> syncCompanyList(const HomeSyncCompanyListEvent& event);
    void saleOverviewDateChanged(const HomeSaleOverviewDateChangeEvent& event);
    void customerSaleRankDateChanged(const HomeCustomerSaleRankDateChangeEvent& event);
    void refresh(const HomeRefreshEvent& event);

    template <class Loading>
    void start(Loading loading);
    // One count statistic: asked, then its figures and status written into the state.
    template <class Ask, class Entity>
    QCoro::Task<> loadCount(Ask ask, Entity HomeState::*figures, LoadingStatus HomeState::*status);

    Options options_;
    std::shared_ptr<service_module::UserOpenService> users_;
    core_module::StreamSubscription userInfoChanged_;
    // the latest request of each date-bound statistic: an older answer is dropped
    int salesOverviewGeneration_ = 0;
    int customerSaleRanksGeneration_ = 0;
    int droppedAnswers_ = 0;
    // gone with the bloc (not with close): a loader ending later touches nothing then
    std::shared_ptr<bool> exists_ = std::make_shared<bool>(true);
};

}  // namespace erp_module
