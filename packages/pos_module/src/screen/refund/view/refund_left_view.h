#pragma once

#include "core_base/src/base/stream.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class OrderListCell;
class RefundCubit;
class SearchOrderFilterData;
class SearchOrderHeadPage;
struct RefundState;

// The left of the desktop refund tab: the search panel, the sale orders of the page and the page
// bar. A new filter restarts at page 1; a page change or an order tap first runs its callback (the
// page clears the refund quantities), then loads.
class RefundLeftView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSetting = 5;

    struct Params {
        std::shared_ptr<RefundCubit> cubit;
        core_module::NumberPaginatorController* paginator = nullptr;  // the page's, outlives the view
        std::function<void()> beforeOrderChosen;
        std::function<void()> beforePageChange;
        zq_extensions_kit::DebounceOptions debounce;  // the search panel's
    };

    explicit RefundLeftView(Params params, QWidget* parent = nullptr);
    ~RefundLeftView() override;

    SearchOrderHeadPage* searchHead() const { return searchHead_; }
    OrderListCell* orderList() const { return orderList_; }
    QWidget* loadingIndicator() const { return loading_; }
    core_module::PaginationWrapper* pagination() const { return pagination_; }

    // What the panel, the list and the page bar report.
    void onSearch(const SearchOrderFilterData& filter);
    QCoro::Task<> onOrderTapped(QString orderId, int index);
    void onPageChanged(int page);

private:
    void render(const RefundState& state);

    Params params_;
    SearchOrderHeadPage* searchHead_ = nullptr;
    QVBoxLayout* listHolder_ = nullptr;
    OrderListCell* orderList_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* pageRow_ = nullptr;
    core_module::PaginationWrapper* pagination_ = nullptr;
    int pageReports_ = 0;
    std::optional<std::vector<int64_t>> shownOrders_;
    std::optional<bool> shownEtims_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
