/*
 * Takes decoded texts from the scanner to the page's read() and shows the resulting line as a
 * card. onScanChangeListener() stores the text and calls a throttled listener, whose scanStep()
 * vibrates and then passes the stored text on. The constructors create no widgets: a subclass
 * calls buildScanner(), or buildCardAndBar(), which ends in it. buildCardAndBar() has to come
 * before showCard(), because it makes the slot the card goes into.
 */
#include "erp_module/src/goods_picking/frame/goods_scan_page.h"

#include "core_base/src/helper/function_ext.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"
#include "erp_module/src/goods_picking/bloc/sales_order_scan_item_line.h"
#include "erp_module/src/ui/item_view.h"

#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace erp_module {

namespace {

// Gives null for an item that is not a ScannedSkuLine, the type showCard() wraps its lines in.
QWidget* goodsScanCardView(const core_module::ScannedItem& item, QWidget* parent) {
    const auto* scanned = dynamic_cast<const ScannedSkuLine*>(&item);
    return scanned ? new ItemView(scanned->line(), parent) : nullptr;
}

}  // namespace

GoodsScannerPage::GoodsScannerPage(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // The fallback may be null as well, which is why scanStep() tests the pointer.
    if (!options_.vibration) options_.vibration = core_module::VibrationPlugin::current();
    // The throttled call carries no text; scanStep() takes lastText_ when it runs. If A and then B
    // arrive before that, B is read and A is lost.
    changedListener_ = core_module::throttle<>(std::function<void()>([this] { scanStep(); }));
}

// Call it once: it installs the page's own layout, and a widget can have just one.
void GoodsScannerPage::buildScanner(QWidget* bottom) {
    core_module::ScannerView::Params scannerParams;
    scannerParams.onScanned = [this](QString text) { return onScanned(std::move(text)); };
    scannerParams.bottom = bottom;
    // a desktop page keeps to the counter's wedge scanner rather than closing without a camera
    scannerParams.platform = options_.platform
                                 ? options_.platform
                                 : core_module::KeyboardWedgeScannerPlatform::currentForScanPage();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scanner_ = new core_module::ScannerView(std::move(scannerParams), this);
    layout->addWidget(scanner_);
}

// Nothing is awaited here, so the text has been handed on before the scanner gets the task back.
QCoro::Task<> GoodsScannerPage::onScanned(QString text) {
    onScanChangeListener(std::move(text));
    co_return;
}

void GoodsScannerPage::onScanChangeListener(QString text) {
    lastText_ = std::move(text);
    changedListener_();
}

void GoodsScannerPage::scanStep() {
    if (options_.vibration && options_.vibration->canVibrate()) options_.vibration->vibrate(kVibration);
    read(lastText_);
}

GoodsScanPage::GoodsScanPage(Options options, QWidget* parent)
    : GoodsScannerPage(std::move(options), parent) {}

void GoodsScanPage::buildCardAndBar(QWidget* bar, QWidget* cartTarget, int cardInset) {
    // Kept for later, since the card is not made until showCard() gets its first line.
    cartTarget_ = cartTarget;
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    cardSlot_ = new QVBoxLayout;
    cardSlot_->setContentsMargins(cardInset, 0, cardInset, 0);
    column->addLayout(cardSlot_);
    bar->setParent(panel);
    column->addWidget(bar);
    buildScanner(panel);
}

// Wraps a copy of the bloc's current line, so the caller's object stays valid when the bloc moves
// on to another.
std::shared_ptr<const ErpScannedLine> GoodsScanPage::scanItemShown() const {
    const auto& item = shownItem();
    if (!item) return nullptr;
    return std::make_shared<const ScannedSkuLine>(*item);
}

void GoodsScanPage::showCard(const std::optional<SkuItem>& item) {
    if (!item) {
        dropCard();  // a later line starts a new card with its own 3 seconds
        return;
    }
    auto shown = std::make_shared<const ScannedSkuLine>(*item);
    if (card_) {
        card_->setItem(std::move(shown));
        // the card keeps its view for a higher count of the same line
        if (auto* view = qobject_cast<ItemView*>(card_->currentView())) view->showQuantity(*item);
        return;
    }
    ErpItemViewManager::Params params;
    params.item = std::move(shown);
    params.cartTarget = cartTarget_;
    params.createView = &goodsScanCardView;
    params.timers = options().timers;
    card_ = new ErpItemViewManager(std::move(params));
    cardSlot_->addWidget(card_);
}

// Immediate deletion also clears the guarded pointer, so the next showCard() with a line builds a
// new card; with no card up this does nothing.
void GoodsScanPage::dropCard() {
    delete card_.data();
}

void GoodsScanPage::returnLines(const std::vector<SkuItem>& items) {
    // The variant holds a std::vector<SkuItem>, and the page below has to unpack exactly that
    // type.
    core_module::RouteHost::pop(this, QVariant::fromValue(items));
}

}  // namespace erp_module
