/*
 * Shows the camera scanner with a card for the last line and a cart bar below it. A code goes from
 * onCode() through a throttle to scanStep(), which hands it to the bloc; the resulting state
 * returns to render(), which creates, updates or removes the card. The card's timeout takes the
 * same way through the bloc. The cart bar follows the cart list's own stream and is independent of
 * the card.
 */
#include "pos_module/src/screen/scan/scan_item_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/animation/item_view_manager.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/scanner/scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/scan/scan_item_bloc.h"
#include "pos_module/src/services/scan_code_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

namespace {

constexpr int kScanItemImageSide = 80;

// The shown line as the card area compares and draws it.
class ScanItemCardLine : public core_module::ScannedItem {
public:
    explicit ScanItemCardLine(data_module::SkuItem line) : line_(std::move(line)) {}
    // An item of another class is never the same line. Otherwise the whole SkuItem is compared,
    // not only its id.
    bool sameLine(const core_module::ScannedItem& other) const override {
        const auto* card = dynamic_cast<const ScanItemCardLine*>(&other);
        return card && card->line_ == line_;
    }
    QString quantity() const override { return line_.quantity.toString(); }
    const data_module::SkuItem& line() const { return line_; }

private:
    data_module::SkuItem line_;
};

QWidget* scanItemCardView(const core_module::ScannedItem& item, QWidget* parent) {
    // The unchecked cast holds because render() puts nothing but ScanItemCardLine objects into the
    // card area.
    const auto& line = static_cast<const ScanItemCardLine&>(item).line();
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("scanItemCard"));
    card->setStyleSheet(QStringLiteral("#scanItemCard { background: white; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::contain;
    imageOptions.placeholder = QStringLiteral("images/ic_no_proudct.svg");
    auto* image =
        core_module::ImageUtils::networkImage(QString::fromStdString(line.imageURL), imageOptions, card);
    image->setFixedSize(kScanItemImageSide, kScanItemImageSide);
    row->addWidget(image);
    auto* texts = new QVBoxLayout();
    const QString name = QString::fromStdString(line.name);
    auto* title = new QLabel(name, card);
    title->setObjectName(QStringLiteral("scanItemName"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* subtitle = new QLabel(name, card);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: #98A2B3;"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* quantity = new QLabel(QStringLiteral("x") + line.quantity.toString(), card);
    quantity->setObjectName(QStringLiteral("scanItemQuantity"));
    quantity->setStyleSheet(QStringLiteral("font-weight: bold; color: #1570EF;"));
    row->addWidget(quantity);
    return card;
}

QWidget* buildScanItemPage(const core_module::PageRouteInfo&) {
    return new ScanItemPage();
}

}  // namespace

// The order matters: the defaults are filled in before the bloc receives them, the throttled
// listener exists before the scanner can deliver a code, and buildBottom() creates the labels and
// the slot that the two render methods write to.
ScanItemPage::ScanItemPage(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    if (!params_.cartList) params_.cartList = core_module::DI::tryGet<CartListBloc>();
    if (!params_.vibration) params_.vibration = core_module::VibrationPlugin::current();
    // By default the cart page replaces this one, so going back from it does not lead to the
    // scanner. Nothing waits for the navigation, and without a navigator the button does nothing.
    if (!params_.onOpenCart)
        params_.onOpenCart = [] {
            if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
                auto opening =
                    navigator->replace(core_module::PageRouteInfo(QStringLiteral("PosCartListRoute")));
                (void)opening;
            }
        };
    bloc_ = std::make_unique<ScanItemBloc>(params_.cartList, params_.service);
    changedListener_ = core_module::throttle<>(std::function<void()>([this] { scanStep(); }));

    core_module::ScannerView::Params scannerParams;
    scannerParams.onScanned = [this](QString code) { return onCode(std::move(code)); };
    scannerParams.bottom = buildBottom();
    scannerParams.platform = params_.platform;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scanner_ = new core_module::ScannerView(std::move(scannerParams), this);
    layout->addWidget(scanner_);

    stateSubscription_ = bloc_->stream().listen([this](const ScanItemState& state) { render(state); });
    if (params_.cartList) {
        cartSubscription_ =
            params_.cartList->stream().listen([this](const CartListState& state) { renderCart(state); });
        // Fills in the summary from the current cart at once; the subscription alone would leave
        // it blank until the cart changes. Without a cart list it stays blank.
        renderCart(params_.cartList->state());
    }
}

// The subscriptions end first, so neither render method runs on a page being torn down. The card
// area is deleted by hand because its timeout callback uses bloc_, while child widgets left to the
// QWidget base would go only after the members. If there is no area, the delete does nothing.
ScanItemPage::~ScanItemPage() {
    stateSubscription_.cancel();
    cartSubscription_.cancel();
    delete itemArea_.data();
    bloc_->close();
}

core_module::ItemViewManager* ScanItemPage::itemArea() const {
    return static_cast<core_module::ItemViewManager*>(itemArea_.data());
}

// Finishes without waiting for the lookup. The code is stored first because the throttled listener
// takes no argument: when it runs, scanStep() reads the latest code from lastCode_.
QCoro::Task<> ScanItemPage::onCode(QString code) {
    lastCode_ = std::move(code);
    changedListener_();
    co_return;
}

// Vibrates before the code is looked up, so the user feels that a code was read, not that an item
// was found.
void ScanItemPage::scanStep() {
    if (params_.vibration && params_.vibration->canVibrate()) params_.vibration->vibrate(kVibration);
    bloc_->add(SalesOrderScanItemScanEvent{lastCode_.toStdString()});
}

// Leaves itemSlot_ empty above the cart bar; render() fills it when the first line arrives. The
// panel has no parent here and is passed to the scanner view as its bottom part.
QWidget* ScanItemPage::buildBottom() {
    auto* panel = new QWidget();
    auto* column = core_module::columnLayout(panel, {}, 16);
    itemSlot_ = new QVBoxLayout();
    column->addLayout(itemSlot_);
    auto* bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("scanCartBar"));
    bar->setStyleSheet(QStringLiteral("#scanCartBar { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    cartSummary_ = new QLabel(bar);
    row->addWidget(cartSummary_, 1);
    cartButton_ = new QPushButton(pos_module::PosTexts::current().cart_t(), bar);
    cartButton_->setAccessibleName(cartButton_->text());
    connect(cartButton_, &QPushButton::clicked, this, [this] {
        if (params_.onOpenCart) params_.onOpenCart();
    });
    row->addWidget(cartButton_);
    column->addWidget(bar);
    return panel;
}

void ScanItemPage::render(const ScanItemState& state) {
    if (!state.item) {
        delete itemArea_.data();  // a later item starts a new area with its own timeout
        return;
    }
    auto item = std::make_shared<const ScanItemCardLine>(*state.item);
    // While a card is up, a new line goes into the existing area. A second area would add another
    // card with a timeout of its own.
    if (auto* area = itemArea()) {
        area->setItem(std::move(item));
        return;
    }
    core_module::ItemViewManager::Callbacks callbacks;
    // The timeout only reports to the bloc. The bloc emits a state without an item, and render()
    // then deletes the area, so state and view stay in step.
    callbacks.onTimeout = [this] { bloc_->add(ScanItemTimeoutEvent{}); };
    callbacks.createView = &scanItemCardView;
    auto* area = new core_module::ItemViewManager(std::move(item), std::move(callbacks), params_.timers);
    // Remembered so that the next state finds this area. The checks in itemArea() callers rely on
    // the pointer reading null once the area is deleted.
    itemArea_ = area;
    itemSlot_->addWidget(area);
}

// Total quantity first, then the SKU count: 5 pieces over 2 SKUs read "5 / 2".
void ScanItemPage::renderCart(const CartListState& state) {
    cartSummary_->setText(QStringLiteral("%1 / %2").arg(state.totalQuantity.toString()).arg(state.skuCount));
}

// Pages opened by this route are built with default Params, so the cart list and the vibration
// come from the fallbacks in the constructor.
core_module::RouteDeclaration scanItemRouteDeclaration() {
    return {.name = QStringLiteral("ScanItemRoute"), .builder = &buildScanItemPage};
}

}  // namespace pos_module
