/*
 * Collects scanned goods in a bloc of its own and shows each state in two places: the current item
 * on the card and the totals on the bottom bar. A read or a timeout only adds an event, and its
 * outcome arrives in render through the stream. The lines leave through Confirm, which passes them
 * to returnLines, or go to the cart list, whose confirmed lines come back as another event.
 */
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/pricing/cart_aggregate.h"

#include <QLabel>
#include <QMetaType>
#include <QVariant>

#include <utility>
#include <vector>

namespace erp_module {

SalesOrdersScanItemPage::SalesOrdersScanItemPage(const SalesOrdersScanItemRouteArgs& args, Options options,
                                                 QWidget* parent)
    : GoodsScanPage(std::move(options), parent),
      customerId_(args.customerID),
      priceGradeId_(args.priceGradeId) {
    bloc_ = std::make_unique<SalesOrderScanItemBloc>(args.customerID, args.rate.toStdString(), args.skuItems,
                                                     args.warehouse.toStdString(), args.warehouseId);
    // The bar comes first because the card is set up with its cart button, and both must exist
    // before the first render below.
    auto* bar = buildBottom();
    buildCardAndBar(bar, bar->cartButton(), 16);

    stateSubscription_ =
        bloc_->stream().listen([this](const SalesOrderScanItemState& state) { render(state); });
    render(bloc_->state());
}

// The subscription ends first, so no state can reach render while the card is being dropped and
// the bloc closed.
SalesOrdersScanItemPage::~SalesOrdersScanItemPage() {
    stateSubscription_.cancel();
    dropCard();
    bloc_->close();
}

void SalesOrdersScanItemPage::read(const QString& text) {
    bloc_->add(SalesOrderScanItemScanEvent{text.toStdString()});
}

// The reference points into the bloc's current state, so read it at once instead of keeping it
// across events.
const std::optional<SkuItem>& SalesOrdersScanItemPage::shownItem() const {
    return bloc_->state().item;
}

// A timeout that arrives after the bloc has closed is dropped.
void SalesOrdersScanItemPage::addScanItemTimeout() {
    if (!bloc_->isClosed()) bloc_->add(SalesOrderScanItemTimeoutEvent{});
}

GoodsOrderBottomView* SalesOrdersScanItemPage::buildBottom() {
    GoodsOrderBottomView::Params bar;
    // A QCoro task starts at once and runs on after its Task object is gone, so the tap handler
    // can discard it. Both handlers read the bloc's state when tapped, not when the bar is built.
    bar.onTapCart = [this] {
        auto opening = openCartList();
        (void)opening;
    };
    bar.onConfirm = [this] { returnLines(bloc_->state().items); };
    bottomBar_ = new GoodsOrderBottomView(std::move(bar));
    return bottomBar_;
}

void SalesOrdersScanItemPage::render(const SalesOrderScanItemState& state) {
    showCard(state.item);
    renderBottom(state);
}

void SalesOrdersScanItemPage::renderBottom(const SalesOrderScanItemState& state) {
    // the bar stays, so the card's flights keep their target; only its texts follow the lines
    CartAggregate cart;
    // The totals are worked out from the whole list for every state, so nothing has to be adjusted
    // when a line changes or disappears.
    cart.replaceAll(state.items);
    const QString quantity = cart.skuQuantity().toString();
    bottomBar_->totalLabel()->setText(core_module::formatCurrency(std::string_view(cart.totalPrice())));
    bottomBar_->countsLabel()->setText(
        GoodsOrderBottomView::countsText(int64_t(state.items.size()), cart.skuQuantity()));
    // The bar may have no badge. Its size must follow the new text before the move, because the
    // position depends on its width: in a parent 48 wide, a badge of 16 starts at 32 and touches
    // the right edge.
    if (QLabel* badge = bottomBar_->badge()) {
        badge->setText(quantity);
        badge->adjustSize();
        badge->move(badge->parentWidget()->width() - badge->width(), 0);
    }
}

QCoro::Task<> SalesOrdersScanItemPage::openCartList() {
    // The page can be destroyed while the cart list is open, so after the co_await no member may
    // be touched until self has been checked.
    const QPointer<SalesOrdersScanItemPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    CartListRouteArgs args;
    args.items = bloc_->state().items;
    args.customerId = customerId_;
    args.priceGradeId = priceGradeId_;
    auto route = cartListRoute(std::move(args));
    auto pushing = navigator->push(std::move(route));
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Leaving without a result keeps the working list as it is. The exact type check matters
    // because value() on a QVariant it cannot convert gives an empty vector, which would be taken
    // for a confirmed empty list.
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    // the cart list's confirmed lines are the working list from now on
    bloc_->add(SalesOrderScanItemCartConfirmedEvent{result->value<std::vector<SkuItem>>()});
}

}  // namespace erp_module
