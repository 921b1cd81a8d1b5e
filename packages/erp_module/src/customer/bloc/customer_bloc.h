#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/ui/erp_paged_list_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <variant>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

struct CustomerListVo;

using CustomerPagingState = core_module::PagingState<int64_t, CustomerEntity>;

// The customer list: pages so far, the reply's total, the receivables of the filter, the price
// grades the filter sheet offers, the picks of a picker, and the six filter values.
struct CustomerState {
    PAVU_STATE_OWN_EQUALITY(CustomerState);
    PAVU_FIELD(CustomerPagingState, pagingState);
    PAVU_FIELD(std::optional<int64_t>, total);
    PAVU_FIELD(std::optional<std::string>, searchContent);
    PAVU_FIELD(std::optional<bool>, state) = true;
    PAVU_FIELD(std::optional<std::vector<int64_t>>, priceGradeIds);
    PAVU_FIELD(std::optional<std::vector<PriceGradeEntity>>, priceGrades);
    PAVU_FIELD(std::optional<std::vector<CustomerEntity>>, selected);
    PAVU_FIELD(std::optional<std::string>, totalBalance);
    PAVU_FIELD(std::optional<int64_t>, auditStatus);
    PAVU_FIELD(std::optional<int64_t>, orderPlace);
    PAVU_FIELD(std::optional<int64_t>, visit);

    // The six filter values as a refresh.
    CustomerRefreshEvent refreshEvent() const;
    // Whether the filter icon shows a filter: status, price tier, order or visit activity (the
    // approval filter alone does not count).
    bool hasFilter() const;
    // Whether `selected` holds a customer of this id.
    bool isSelected(const CustomerEntity& customer) const;
    QString toString() const;
    // By hand: customers compare as their JSON, since their own equality is by id alone.
    bool operator==(const CustomerState& other) const;
};

struct CustomerLoadMoreEvent {};

// Picks or drops a customer in the picker.
struct CustomerSelectedEvent {
    CustomerEntity customer;
};

using CustomerEvent =
    std::variant<CustomerRefreshEvent, CustomerLoadMoreEvent, CustomerChangeEvent, CustomerSelectedEvent>;

// Pages through "/base/customer/app/record" 20 at a time, with the receivables total and the
// price grades beside. A refresh cancels every request of the one before; a cancelled answer
// writes nothing. The picks survive refreshes. Listens on EventHub for changed, deleted and
// refreshed customers while open.
class CustomerBloc : public ErpPagedListBloc<CustomerEvent, CustomerState, CustomerEntity> {
public:
    static constexpr int64_t kPageSize = 20;

    // A picker (any mode) lists approved customers only.
    explicit CustomerBloc(std::optional<CustomerSelectorMode> selectedMode = std::nullopt,
                          std::vector<CustomerEntity> selected = {});
    ~CustomerBloc() override;

    std::optional<CustomerSelectorMode> selectedMode() const { return selectedMode_; }
    // The query of a page for the current filter.
    CustomerListVo query(int64_t page) const;
    // Loads the price grades again; ends when the answer (or the failure) has landed.
    QCoro::Task<> reloadPriceGrades();

private:
    QCoro::Task<> handleRefresh(const CustomerRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const CustomerLoadMoreEvent& event);
    void handleChange(const CustomerChangeEvent& event);
    void handleSelected(const CustomerSelectedEvent& event);
    void handleBusRefresh(const CustomerRefreshEvent& event);
    void handleBusDelete(const CustomerDeleteEvent& event);
    QCoro::Task<> loadTotalBalance();
    QCoro::Task<> loadPriceGrades();
    // Starts the total and price-grade loads without waiting for them.
    void startSideLoads();
    QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) override;
    void takePage(CustomerState& next, const PageEntity<CustomerEntity>& page, bool first) override;

    std::optional<CustomerSelectorMode> selectedMode_;
};

}  // namespace erp_module
