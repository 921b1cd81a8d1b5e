#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/order/view/order_search_list_column.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace pos_module {

class RefundCubit;
struct RefundState;

// The left of the desktop refund tab over the tab's cubit. A new filter restarts at page 1; a page
// change or an order tap first runs its callback (the page clears the refund quantities), then
// loads.
class RefundLeftView : public OrderSearchListColumn {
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

    // What the panel and the list report.
    void onSearch(const SearchOrderFilterData& filter);
    QCoro::Task<> onOrderTapped(QString orderId, int index);

protected:
    void searchChanged(const SearchOrderFilterData& filter) override { onSearch(filter); }
    void orderChosen(const QString& orderId, int index) override { (void)onOrderTapped(orderId, index); }
    void pageChosen(int page) override;

private:
    void render(const RefundState& state);

    Params params_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
