#include "erp_module/src/stock_transfer/screen/transfer_stock_scan_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_scan_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/ui/item_view.h"

#include <QMetaType>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>
#include <vector>

namespace erp_module {

namespace {

QWidget* transferScanCardView(const core_module::ScannedItem& item, QWidget* parent) {
    const auto* scanned = dynamic_cast<const ScannedSkuLine*>(&item);
    return scanned ? new ItemView(scanned->line(), parent) : nullptr;
}

core_module::QuantityElement transferScanTotal(const std::vector<SkuItem>& items) {
    auto total = core_module::QuantityElement::from(0);
    for (const auto& item : items) total = total + item.quantity;
    return total;
}

}  // namespace

TransferStockScanPage::TransferStockScanPage(const TransferStockScanRouteArgs& args, Options options,
                                             QWidget* parent)
    : QWidget(parent),
      warehouseId_(args.warehouseId),
      warehouseName_(args.warehouseName),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("TransferStockScanPage"));
    if (!options_.vibration) options_.vibration = core_module::VibrationPlugin::current();
    bloc_ = std::make_unique<TransferStockScanBloc>(args.skuItems, args.warehouseId,
                                                    args.warehouseName.toStdString());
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
        bloc_->stream().listen([this](const TransferStockScanState& state) { render(state); });
    render(bloc_->state());
}

TransferStockScanPage::~TransferStockScanPage() {
    stateSubscription_.cancel();
    delete card_.data();  // its time-out, subscription and flights go with it
    bloc_->close();
}

QCoro::Task<> TransferStockScanPage::onScanned(QString text) {
    onScanChangeListener(std::move(text));
    co_return;
}

void TransferStockScanPage::onScanChangeListener(QString text) {
    lastText_ = std::move(text);
    changedListener_();
}

void TransferStockScanPage::scanStep() {
    if (options_.vibration && options_.vibration->canVibrate()) options_.vibration->vibrate(kVibration);
    bloc_->add(TransferStockScanItemEvent{lastText_.toStdString()});
}

std::shared_ptr<const ErpScannedLine> TransferStockScanPage::scanItemShown() const {
    const auto& item = bloc_->state().item;
    if (!item) return nullptr;
    return std::make_shared<const ScannedSkuLine>(*item);
}

void TransferStockScanPage::addScanItemTimeout() {
    if (!bloc_->isClosed()) bloc_->add(TransferStockScanTimeoutEvent{});
}

QWidget* TransferStockScanPage::buildBottom() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    cardSlot_ = new QVBoxLayout;
    cardSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(cardSlot_);
    QPointer<TransferStockScanPage> self(this);
    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm =
                                                      [self] {
                                                          if (self) self->confirm();
                                                      },
                                                  .showCart = true,
                                                  .onTapCart =
                                                      [self] {
                                                          if (self) (void)self->openSelectedProducts();
                                                      }},
                                                 panel);
    column->addWidget(bottomBar_);
    return panel;
}

void TransferStockScanPage::render(const TransferStockScanState& state) {
    renderCard(state);
    bottomBar_->setValues(static_cast<int64_t>(state.items.size()), transferScanTotal(state.items));
}

void TransferStockScanPage::renderCard(const TransferStockScanState& state) {
    if (!state.item) {
        delete card_.data();  // removed at once; a later line starts a new card with its own 3 seconds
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
    params.createView = &transferScanCardView;
    params.timers = options_.timers;
    card_ = new ErpItemViewManager(std::move(params));
    cardSlot_->addWidget(card_);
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
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    self->bloc_->add(TransferStockScanModifyItemsEvent{result->value<std::vector<SkuItem>>()});
}

void TransferStockScanPage::confirm() {
    core_module::RouteHost::pop(this, QVariant::fromValue(bloc_->state().items));
}

}  // namespace erp_module
