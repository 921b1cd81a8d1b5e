#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_bloc.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/pricing/cart_aggregate.h"
#include "erp_module/src/ui/item_view.h"

#include <QLabel>
#include <QMetaType>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>
#include <vector>

namespace erp_module {

namespace {

QWidget* scanItemPageCardView(const core_module::ScannedItem& item, QWidget* parent) {
    const auto* scanned = dynamic_cast<const ScannedSkuLine*>(&item);
    return scanned ? new ItemView(scanned->line(), parent) : nullptr;
}

}  // namespace

SalesOrdersScanItemPage::SalesOrdersScanItemPage(const SalesOrdersScanItemRouteArgs& args, Options options,
                                                 QWidget* parent)
    : QWidget(parent),
      customerId_(args.customerID),
      priceGradeId_(args.priceGradeId),
      options_(std::move(options)) {
    if (!options_.vibration) options_.vibration = core_module::VibrationPlugin::current();
    bloc_ = std::make_unique<SalesOrderScanItemBloc>(args.customerID, args.rate.toStdString(), args.skuItems,
                                                     args.warehouse.toStdString(), args.warehouseId);
    changedListener_ = core_module::throttle<>(std::function<void()>([this] { scanStep(); }));

    core_module::ScannerView::Params scannerParams;
    scannerParams.onScanned = [this](QString text) { return onScanned(std::move(text)); };
    scannerParams.bottom = buildBottom();
    // a desktop page keeps to the counter's wedge scanner rather than closing without a camera
    scannerParams.platform = options_.platform
                                 ? options_.platform
                                 : core_module::KeyboardWedgeScannerPlatform::currentForScanPage();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scanner_ = new core_module::ScannerView(std::move(scannerParams), this);
    layout->addWidget(scanner_);

    stateSubscription_ =
        bloc_->stream().listen([this](const SalesOrderScanItemState& state) { render(state); });
    render(bloc_->state());
}

SalesOrdersScanItemPage::~SalesOrdersScanItemPage() {
    stateSubscription_.cancel();
    delete card_.data();  // its time-out and flights go with it
    bloc_->close();
}

QCoro::Task<> SalesOrdersScanItemPage::onScanned(QString text) {
    onScanChangeListener(std::move(text));
    co_return;
}

void SalesOrdersScanItemPage::onScanChangeListener(QString text) {
    lastText_ = std::move(text);
    changedListener_();
}

void SalesOrdersScanItemPage::scanStep() {
    if (options_.vibration && options_.vibration->canVibrate()) options_.vibration->vibrate(kVibration);
    bloc_->add(SalesOrderScanItemScanEvent{lastText_.toStdString()});
}

std::shared_ptr<const ErpScannedLine> SalesOrdersScanItemPage::scanItemShown() const {
    const auto& item = bloc_->state().item;
    if (!item) return nullptr;
    return std::make_shared<const ScannedSkuLine>(*item);
}

void SalesOrdersScanItemPage::addScanItemTimeout() {
    if (!bloc_->isClosed()) bloc_->add(SalesOrderScanItemTimeoutEvent{});
}

QWidget* SalesOrdersScanItemPage::buildBottom() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    cardSlot_ = new QVBoxLayout;
    cardSlot_->setContentsMargins(16, 0, 16, 0);
    column->addLayout(cardSlot_);
    GoodsOrderBottomView::Params bar;
    bar.onTapCart = [this] {
        auto opening = openCartList();
        (void)opening;
    };
    bar.onConfirm = [this] { confirm(); };
    bottomBar_ = new GoodsOrderBottomView(std::move(bar), panel);
    column->addWidget(bottomBar_);
    return panel;
}

void SalesOrdersScanItemPage::render(const SalesOrderScanItemState& state) {
    renderCard(state);
    renderBottom(state);
}

void SalesOrdersScanItemPage::renderCard(const SalesOrderScanItemState& state) {
    if (!state.item) {
        delete card_.data();  // a later line starts a new card with its own 3 seconds
        return;
    }
    auto shown = std::make_shared<const ScannedSkuLine>(*state.item);
    if (card_) {
        card_->setItem(std::move(shown));
        // the card keeps its view for a higher count of the same line
        if (auto* view = qobject_cast<ItemView*>(card_->currentView())) view->showQuantity(*state.item);
        return;
    }
    ErpItemViewManager::Params params;
    params.item = std::move(shown);
    params.cartTarget = bottomBar_->cartButton();
    params.createView = &scanItemPageCardView;
    params.timers = options_.timers;
    card_ = new ErpItemViewManager(std::move(params));
    cardSlot_->addWidget(card_);
}

void SalesOrdersScanItemPage::renderBottom(const SalesOrderScanItemState& state) {
    // the bar stays, so the card's flights keep their target; only its texts follow the lines
    CartAggregate cart;
    cart.replaceAll(state.items);
    const QString quantity = cart.skuQuantity().toString();
    bottomBar_->totalLabel()->setText(core_module::formatCurrency(std::string_view(cart.totalPrice())));
    bottomBar_->countsLabel()->setText(
        GoodsOrderBottomView::countsText(int64_t(state.items.size()), cart.skuQuantity()));
    if (QLabel* badge = bottomBar_->badge()) {
        badge->setText(quantity);
        badge->adjustSize();
        badge->move(badge->parentWidget()->width() - badge->width(), 0);
    }
}

QCoro::Task<> SalesOrdersScanItemPage::openCartList() {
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
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    // the cart list's confirmed lines are the working list from now on
    bloc_->add(SalesOrderScanItemCartConfirmedEvent{result->value<std::vector<SkuItem>>()});
}

void SalesOrdersScanItemPage::confirm() {
    core_module::RouteHost::pop(this, QVariant::fromValue(bloc_->state().items));
}

}  // namespace erp_module
