/*
 * Runs a barcode page whose lines live in a bloc. Text passed to read() becomes a bloc event, and
 * each state that comes back refreshes the card and the bottom bar. The cart button lends the
 * current lines to the selected products page and feeds the list it returns back into the bloc,
 * while confirming hands the bloc's lines to the base page.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_scan_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_scan_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"

#include <QMetaType>
#include <QVariant>

#include <utility>
#include <vector>

namespace erp_module {

namespace {

core_module::QuantityElement transferScanTotal(const std::vector<SkuItem>& items) {
    auto total = core_module::QuantityElement::from(0);
    for (const auto& item : items) total = total + item.quantity;
    return total;
}

}  // namespace

TransferStockScanPage::TransferStockScanPage(const TransferStockScanRouteArgs& args, Options options,
                                             QWidget* parent)
    : GoodsScanPage(std::move(options), parent),
      warehouseId_(args.warehouseId),
      warehouseName_(args.warehouseName) {
    setObjectName(QStringLiteral("TransferStockScanPage"));
    bloc_ = std::make_unique<TransferStockScanBloc>(args.skuItems, args.warehouseId,
                                                    args.warehouseName.toStdString());
    // The bar has to exist first, because its cart button is passed on to buildCardAndBar and
    // render() writes to it.
    auto* bar = buildBottom();
    buildCardAndBar(bar, bar->cartButton(), 0);

    stateSubscription_ =
        bloc_->stream().listen([this](const TransferStockScanState& state) { render(state); });
    // Shows the bloc's current state at once, without waiting for the first change.
    render(bloc_->state());
}

TransferStockScanPage::~TransferStockScanPage() {
    // Cancelled first, so that no state reaches render() while the card and the bloc are being
    // taken down.
    stateSubscription_.cancel();
    dropCard();  // its subscription goes with it too
    bloc_->close();
}

void TransferStockScanPage::read(const QString& text) {
    bloc_->add(TransferStockScanItemEvent{text.toStdString()});
}

const std::optional<SkuItem>& TransferStockScanPage::shownItem() const {
    return bloc_->state().item;
}

void TransferStockScanPage::addScanItemTimeout() {
    // The timeout may come after the bloc has closed; it is then dropped.
    if (!bloc_->isClosed()) bloc_->add(TransferStockScanTimeoutEvent{});
}

TransferStockGoodsBottomBar* TransferStockScanPage::buildBottom() {
    // The bar's callbacks hold a guarded pointer, so a call after the page is gone does nothing.
    QPointer<TransferStockScanPage> self(this);
    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm =
                                                      [self] {
                                                          if (self) self->confirm();
                                                      },
                                                  .showCart = true,
                                                  .onTapCart =
                                                      [self] {
                                                          if (self) (void)self->openSelectedProducts();
                                                      }});
    return bottomBar_;
}

void TransferStockScanPage::render(const TransferStockScanState& state) {
    showCard(state.item);
    // The first value counts lines, the second sums their quantities: two lines of 3 and 4 give 2
    // and 7.
    bottomBar_->setValues(static_cast<int64_t>(state.items.size()), transferScanTotal(state.items));
}

QCoro::Task<> TransferStockScanPage::openSelectedProducts() {
    const QPointer<TransferStockScanPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    TransferStockSelectedProductsRouteArgs args;
    args.items = bloc_->state().items;
    args.sourceWarehouseFallback = warehouseName_;
    args.warehouseId = warehouseId_;
    auto pushing = navigator->push(transferStockSelectedProductsRoute(std::move(args)));
    const std::optional<QVariant> result = co_await std::move(pushing);
    // The page may have been destroyed during the wait, so self is tested before any member is
    // used. No result, or one of another type, leaves the lines as they were; an empty vector is
    // still passed on, as it is a valid edit.
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    self->bloc_->add(TransferStockScanModifyItemsEvent{result->value<std::vector<SkuItem>>()});
}

void TransferStockScanPage::confirm() {
    returnLines(bloc_->state().items);
}

}  // namespace erp_module
