#pragma once

#include "core_base/src/base/stream.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class OrderCubit;
class OrderListCell;
class SearchOrderFilterData;
class SearchOrderHeadPage;
struct OrderState;

// The left column of the order history tab: the search panel, the orders of the page and the
// page bar (shown only while the filter matches something; hidden, it keeps its page).
class OrderLeftView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<OrderCubit> cubit;
        core_module::NumberPaginatorController* paginator = nullptr;  // the page's, outlives the view
        zq_extensions_kit::DebounceOptions debounce;                  // the search panel's
    };

    explicit OrderLeftView(Params params, QWidget* parent = nullptr);
    ~OrderLeftView() override;

    SearchOrderHeadPage* searchHead() const { return searchHead_; }
    OrderListCell* orderList() const { return orderList_; }
    QWidget* loadingIndicator() const { return loading_; }
    core_module::PaginationWrapper* pagination() const { return pagination_; }
    QWidget* pageRow() const { return pageRow_; }

    // What the panel, the list and the page bar report.
    void onSearch(const SearchOrderFilterData& filter);
    void onOrderTapped(const QString& orderId, int index);
    void onPageChanged(int page);
    // The page bar back at its first page, which loads page 1.
    void restartAtFirstPage();

private:
    void render(const OrderState& state);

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
