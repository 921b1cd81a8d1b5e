/*
 * Wraps the shared scanned-item card and gives it callbacks that reach the scan page, a timer that
 * can be restarted from outside, and the flight of the item's picture to the cart. The card gets
 * its timer from a factory that records the delay and the callback in a shared Timeout, so a
 * repeated scan heard on EventHub can begin the same wait afresh without the card taking part. The
 * page is looked up among the ancestors at each use.
 */
#include "erp_module/src/ui/erp_item_view_manager.h"

#include <QCoreApplication>

#include "core_base/src/base/event_hub.h"
#include "core_module/src/helper/image_utils.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"

#include <chrono>

namespace erp_module {

// The card's time-out timer, which a repeated scan starts again from the full time.
struct ErpItemViewManager::Timeout {
    core_module::OneShotTimerFactory base;
    std::chrono::milliseconds delay{0};
    std::function<void()> fire;
    std::unique_ptr<core_module::OneShotTimer> running;
    bool held = false;  // the card still holds it

    void restart() {
        // Once the card has dropped its timer, a late repeated scan must not bring the ended
        // time-out back.
        if (!held) return;
        running.reset();
        // The callback is passed on and also stays here, so a later restart can use it again. A
        // scan 2 seconds into a 3-second wait leads to 3 full seconds more.
        running = base(delay, fire);
    }
};

namespace {
// Hands the card a timer whose running part the manager can replace.
class ErpItemViewTimeout final : public core_module::OneShotTimer {
public:
    explicit ErpItemViewTimeout(std::function<void()> release) : release_(std::move(release)) {}
    // Destroying this handle is how the card ends its wait: the release clears held and drops the
    // running timer.
    ~ErpItemViewTimeout() override { release_(); }

private:
    std::function<void()> release_;
};
}  // namespace

ErpItemViewManager::ErpItemViewManager(Params params, QWidget* parent)
    : QWidget(parent),
      cartTarget_(params.cartTarget),
      createView_(std::move(params.createView)),
      timeout_(std::make_shared<Timeout>()) {
    timeout_->base = params.timers ? params.timers : &core_module::DebounceTable::qtTimer;
    QPointer<ErpItemViewManager> self(this);
    core_module::ItemViewManager::Callbacks callbacks;
    callbacks.onTimeout = [self] {
        // a restarted timer may fire after the page went
        if (!self) return;
        if (ErpScanItemPage* page = self->page()) page->addScanItemTimeout();
    };
    callbacks.playAddToCartAnimation = [self](core_module::FlyAnimationManager&) -> std::optional<int> {
        if (self) self->flyPicture();
        return std::nullopt;
    };
    callbacks.createView = [self](const core_module::ScannedItem& item, QWidget* parent) -> QWidget* {
        if (!self || !self->createView_) return nullptr;
        QWidget* view = self->createView_(item, parent);
        // Remembered as the place flyPicture starts from; the QPointer reads null once the view is
        // deleted.
        self->currentView_ = view;
        return view;
    };
    // The factory and its handles hold the Timeout weakly, so one that outlives this widget finds
    // nothing and does nothing.
    const std::weak_ptr<Timeout> weakTimeout = timeout_;
    const auto timers = [weakTimeout](
                            std::chrono::milliseconds delay,
                            std::function<void()> fire) -> std::unique_ptr<core_module::OneShotTimer> {
        const auto timeout = weakTimeout.lock();
        if (!timeout) return nullptr;
        timeout->delay = delay;
        timeout->fire = std::move(fire);
        // Set before restart(), which returns at once while nothing is held.
        timeout->held = true;
        timeout->restart();
        return std::make_unique<ErpItemViewTimeout>([weakTimeout] {
            if (const auto held = weakTimeout.lock()) {
                held->held = false;
                held->running.reset();
            }
        });
    };
    card_ = new core_module::ItemViewManager(std::move(params.item), std::move(callbacks), timers, this);
    setFixedHeight(core_module::ItemViewManager::kHeight);
    listener_ =
        core_module::EventHub::on<SalesScanItemEvent>().listen([self](const SalesScanItemEvent& event) {
            if (self) self->onRepeatedScan(event);
        });
}

ErpItemViewManager::~ErpItemViewManager() {
    // The order matters. The subscription ends first, so no scan reaches a card being torn down,
    // and the card goes while timeout_ still exists, so releasing its handle can still stop the
    // running timer.
    listener_.cancel();
    delete card_;
    timeout_.reset();
    AddToCartAnimationManager::clear();
}

void ErpItemViewManager::setItem(Item item) {
    card_->setItem(std::move(item));
}

void ErpItemViewManager::resizeEvent(QResizeEvent* event) {
    card_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

ErpScanItemPage* ErpItemViewManager::page() const {
    // The nearest matching ancestor wins. ErpScanItemPage has no QWidget base, so only
    // dynamic_cast can cross over to it.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* page = dynamic_cast<ErpScanItemPage*>(above)) return page;
    return nullptr;
}

void ErpItemViewManager::onRepeatedScan(const SalesScanItemEvent& event) {
    ErpScanItemPage* scanPage = page();
    if (!scanPage || !event.item) return;
    const Item shown = scanPage->scanItemShown();
    // The hub reaches every open listener, so a scan of another line than the one shown here must
    // leave this card's time running.
    if (!shown || !event.item->sameLine(*shown)) return;
    ++restarts_;
    timeout_->restart();
}

void ErpItemViewManager::flyPicture() {
    const auto* line = dynamic_cast<const ErpScannedLine*>(card_->item().get());
    if (!line) return;
    core_module::NetworkImageOptions options;
    options.width = kPictureSize;
    options.height = kPictureSize;
    options.placeholder = QStringLiteral("images/ic_no_proudct.svg");
    QWidget* picture = core_module::ImageUtils::networkImage(line->pictureUrl(), options);
    // The flight starts where the new card stands: lay out what was just added before reading it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    AddToCartAnimationManager::fly(this, picture, cartTarget_, currentView_);
}

}  // namespace erp_module
