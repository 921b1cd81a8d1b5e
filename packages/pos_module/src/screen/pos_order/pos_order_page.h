#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/pos_order/pos_order_bloc.h"
#include "pos_module/src/ui/grouped_cards.h"
#include "pos_module/src/ui/grouped_pages_list_frame.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace core_module {
class PavuSearchBar;
class ListEmptyView;
class PinnedGroupList;
}  // namespace core_module

namespace pos_module {

// One sale of the order list: number, customer, amount, the eTIMS push status when the company
// pushes, cashier and time. A tap (at most one per 150 ms) runs the action.
class PosOrderCard : public QWidget {
    Q_OBJECT
public:
    PosOrderCard(const data_module::OrderEntity& order, bool showEtims, std::function<void()> onTap,
                 QWidget* parent = nullptr);
    // The texts shown, top to bottom and left to right.
    const QStringList& texts() const { return texts_; }
    // Null unless the push status is shown.
    QWidget* etimsChip() const { return chip_; }
    QWidget* tapArea() const { return tap_; }

private:
    QStringList texts_;
    QWidget* chip_ = nullptr;
    QWidget* tap_ = nullptr;
};

// The search bar over the narrow order and refund lists: the order search hint and the filter
// button, no scan or sort button; `onText` hears each change and each search.
struct OrderListSearchBarOptions {
    std::function<void(const QString&)> onText;
    std::function<void()> onFilter;
    std::optional<int> maxLength;
    bool hideSearchButton = false;
};
core_module::PavuSearchBar* orderListSearchBar(OrderListSearchBarOptions options, QWidget* parent);

// What the narrow order and refund lists share: the order search bar over day-grouped order cards,
// all made again when the eTIMS push status comes or goes.
class OrderCardsPage : public QWidget {
public:
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    // The cards of each group, in list order.
    const std::vector<std::vector<PosOrderCard*>>& cards() const { return groups_.cards(); }

protected:
    using QWidget::QWidget;

    // The status of `state` on the frame, and the groups of `state.data`: `headerOf(day, value)`
    // makes a new group's header, `cardOf(order)` a card.
    template <class State, class HeaderOf, class CardOf>
    void showCards(const State& state, HeaderOf headerOf, CardOf cardOf) {
        frame_->showStatusOf(state);
        if (state.showEtims != shownEtims_) groups_.clear(frame_->list());
        shownEtims_ = state.showEtims;
        groups_.show(frame_->list(), state.data, headerOf, cardOf);
    }
    bool showsEtims() const { return shownEtims_; }

    core_module::PavuSearchBar* searchBar_ = nullptr;
    GroupedPagesListFrame* frame_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    GroupedCards<PosOrderCard> groups_;
    bool shownEtims_ = false;
};

// "Order list" of the narrow POS: the store's sales grouped by day under pinned day headers, a
// keyword search, the filter sheet, pull-to-refresh and the next page 300 pixels before the end.
class PosOrderPage : public OrderCardsPage {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<OrderRepository> repository;  // from DI when not given
        // Opens an order's detail; PosOrderDetailRoute by default.
        std::function<void(int64_t)> openOrder;
        // Shows the filter sheet; OrderFilterBottomSheet by default.
        std::function<QCoro::Task<std::optional<OrderFilterData>>(std::optional<OrderFilterData>)> showFilter;
    };

    static constexpr int kLoadMoreDistance = GroupedPagesListFrame::kLoadMoreDistance;

    explicit PosOrderPage(Params params = {}, QWidget* parent = nullptr);
    ~PosOrderPage() override;

    PosOrderBloc& bloc() const { return *bloc_; }
    core_module::PinnedGroupList* list() const;
    bool isFullPageLoadingShown() const;
    bool isBottomLoadingShown() const;
    core_module::ListEmptyView* emptyView() const;

    void pullToRefresh();
    QCoro::Task<> onFilter();
    // The list's scroll listener: the next page once the end is 300 pixels away.
    void scrollListener();

private:
    void render(const PosOrderState& state);
    PosOrderCard* buildCard(const data_module::OrderEntity& order);

    Params params_;
    std::unique_ptr<PosOrderBloc> bloc_;
    core_module::StreamSubscription states_;
};

// The row of "PosOrderRoute".
core_module::RouteDeclaration posOrderRouteDeclaration();

}  // namespace pos_module
