#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/pos_order/pos_order_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_bloc.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
}

namespace pos_module {

// Where the narrow refund pages lead; each empty entry takes the application's own.
struct PosRefundPageActions {
    // Opens the refund detail of a record's related order (none without a relation).
    std::function<void(std::optional<QString> id)> openDetail;
    std::function<QCoro::Task<std::optional<OrderFilterData>>(std::optional<OrderFilterData>)> showFilter;
    // Pushes a route, not awaited; default: the navigator.
    std::function<void(core_module::PageRouteInfo)> push;
};

// The navigator's push, not awaited.
void posRefundPush(core_module::PageRouteInfo route);
// The bloc's current filter in the sheet; a choice reloads page 1.
QCoro::Task<> posRefundChooseFilter(PosRefundPageActions actions, std::weak_ptr<bool> alive,
                                    PosRefundBloc* bloc);
core_module::PavuSearchBar* posRefundSearchBar(PosRefundBloc* bloc, std::function<void()> onFilter,
                                               QWidget* parent);

// The keyword search over the grouped list, as both narrow refund pages show them under their bar.
std::pair<core_module::PavuSearchBar*, GroupedPagesListFrame*> addPosRefundSearchedList(
    QVBoxLayout* layout, PosRefundBloc* bloc, std::function<void()> onFilter,
    std::function<void()> onScrolled, std::function<void()> onPull, QWidget* parent);
// The next page once the list's end is near, unless a page loads or none follows.
void posRefundLoadMoreNearEnd(PosRefundBloc& bloc, const GroupedPagesListFrame& frame,
                              std::optional<bool> needGoodsItem);

// "Refunded List": the store's refunds grouped by day under pinned headers with the day's refunded
// total, a keyword search, the filter sheet, pull to refresh and the next page 300 px before the end.
// A record opens its refund detail.
class PosRefundPage : public OrderCardsPage {
    Q_OBJECT
public:
    struct Params {
        PosRefundBloc::Params bloc;  // isRecord is set by the page
        PosRefundPageActions actions;
    };

    explicit PosRefundPage(Params params = {}, QWidget* parent = nullptr);
    ~PosRefundPage() override;

    PosRefundBloc& bloc() const { return *bloc_; }
    GroupedPagesListFrame* frame() const { return frame_; }

    void pullToRefresh();
    QCoro::Task<> onFilter();
    // The next page once the end is 300 px away, unless a page loads or none follows.
    void scrollListener();

private:
    void render(const PosRefundState& state);

    PosRefundPageActions actions_;
    std::unique_ptr<PosRefundBloc> bloc_;
    core_module::StreamSubscription states_;
};

// The row of "PosRefundRoute".
core_module::RouteDeclaration posRefundRouteDeclaration();

}  // namespace pos_module
