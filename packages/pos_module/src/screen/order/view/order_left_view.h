#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/order/view/order_search_list_column.h"

#include <memory>

namespace pos_module {

class OrderCubit;
struct OrderState;

// The left column of the order history tab over the tab's cubit.
class OrderLeftView : public OrderSearchListColumn {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<OrderCubit> cubit;
        core_module::NumberPaginatorController* paginator = nullptr;  // the page's, outlives the view
        zq_extensions_kit::DebounceOptions debounce;                  // the search panel's
    };

    explicit OrderLeftView(Params params, QWidget* parent = nullptr);
    ~OrderLeftView() override;

    // What the panel and the list report.
    void onSearch(const SearchOrderFilterData& filter);
    void onOrderTapped(const QString& orderId, int index);
    using OrderSearchListColumn::restartAtFirstPage;

protected:
    void searchChanged(const SearchOrderFilterData& filter) override { onSearch(filter); }
    void orderChosen(const QString& orderId, int index) override { onOrderTapped(orderId, index); }
    void pageChosen(int page) override;

private:
    void render(const OrderState& state);

    std::shared_ptr<OrderCubit> cubit_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
