/*
 * Turns eight kinds of EventHub event into one call without arguments, made at once or held back
 * as a stale flag until the page is shown. Several changes to a hidden page therefore cost a
 * single call. The page is both the follower's QObject parent and the widget whose Show events it
 * filters.
 */
#include "erp_module/src/sales_document/frame/document_change_follower.h"

#include "core_base/src/base/event_hub.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"

#include <QEvent>

#include <utility>

namespace erp_module {

DocumentChangeFollower::DocumentChangeFollower(QWidget* page, std::function<void()> changed,
                                               WhileShown whileShown)
    : QObject(page), page_(page), changed_(std::move(changed)), whileShown_(whileShown) {
    using core_module::EventHub;
    const auto follow = [this](const auto&) { documentChanged(); };
    changes_.push_back(EventHub::on<SalesOrdersCreateSuccessEvent>().listen(follow));
    changes_.push_back(EventHub::on<SalesOrdersEditSuccessEvent>().listen(follow));
    changes_.push_back(EventHub::on<SalesRefreshEvent>().listen(follow));
    changes_.push_back(EventHub::on<DeliveryOrdersCreateSuccessEvent>().listen(follow));
    changes_.push_back(EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(follow));
    changes_.push_back(EventHub::on<DeliveryListRefreshEvent>().listen(follow));
    changes_.push_back(EventHub::on<InvoiceListRefreshEvent>().listen(follow));
    changes_.push_back(EventHub::on<ReceivePaymentListRefreshEvent>().listen(follow));
    page->installEventFilter(this);
}

DocumentChangeFollower::~DocumentChangeFollower() {
    // The listeners capture `this`, so they are cancelled before the members they use are
    // destroyed.
    for (auto& change : changes_) change.cancel();
}

void DocumentChangeFollower::documentChanged() {
    if (page_ && page_->isVisible() && whileShown_ == WhileShown::askAtOnce) {
        changed_();
        return;
    }
    // A visible page under waitForNextShow also ends up here, and its flag stays set until the
    // page is hidden and shown again.
    stale_ = true;
}

bool DocumentChangeFollower::eventFilter(QObject* watched, QEvent* event) {
    // The flag is touched only for the page's own Show, because && stops earlier otherwise. It is
    // cleared before changed_ runs, so a change reported during that call can set it again.
    if (watched == page_ && event->type() == QEvent::Show && std::exchange(stale_, false)) changed_();
    return QObject::eventFilter(watched, event);
}

}  // namespace erp_module
