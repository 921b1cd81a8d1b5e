#include "pos_module/src/screen/receive/page/receipt_pages.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "pos_module/src/screen/receive/bloc/receipt_detail_bloc.h"
#include "pos_module/src/screen/receive/layout/receipt_detail_layouts.h"
#include "pos_module/src/screen/receive/layout/receipt_list_layouts.h"
#include "pos_module/src/screen/receive/receive_route_args.h"
#include "pos_module/src/screen/receive/view/receipt_list_views.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace pos_module {

namespace {

template <class Page>
void receiptOpenDialog(int64_t id) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto shown = navigator->showDialog([id] { return new Page(id); });
    (void)shown;  // the list reloads on the receipt's event, not on the dialog's end
}

bool receiptIsNarrow(const QSize& size) {
    return size.width() > 0 && size.width() < kReceiptNarrowWidth;
}

}  // namespace

void openReceiptOrder(const ReceiptModel& model) {
    if (model.status == data_module::ReceiptStatus::inTransit && userMayReceiveTransfers())
        return ReceiptEditPage::open(model.id);
    ReceiptDetailPage::open(model.id);
}

ReceiptListPage::ReceiptListPage(bool forceDesktop, QWidget* parent)
    : BasePageState(parent), forceDesktop_(forceDesktop) {
    setObjectName(QStringLiteral("ReceiptListPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    if (forceDesktop) {
        desk_ = new ReceiptListDeskLayout;
        stack_->addWidget(desk_);
    }
    initState();
}

ReceiptListPage::~ReceiptListPage() {
    delete desk_;
    delete mobile_;
}

QWidget* ReceiptListPage::shownLayout() const {
    return stack_->currentWidget();
}

void ReceiptListPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    // each layout is made the first time it fits, so a hidden one never loads
    const bool narrow = !forceDesktop_ && receiptIsNarrow(event->size());
    if (narrow && !mobile_) {
        mobile_ = new ReceiptListMobileLayout;
        stack_->addWidget(mobile_);
    }
    if (!narrow && !desk_) {
        desk_ = new ReceiptListDeskLayout;
        stack_->addWidget(desk_);
    }
    QWidget* fits = narrow ? static_cast<QWidget*>(mobile_) : desk_;
    if (stack_->currentWidget() != fits) stack_->setCurrentWidget(fits);
}

ReceiptOrderPage::ReceiptOrderPage(int64_t id, bool isEdit, QWidget* parent)
    : BasePageState(parent), isEdit_(isEdit), bloc_(std::make_unique<ReceiptDetailBloc>(id)) {
    setObjectName(isEdit ? QStringLiteral("ReceiptEditPage") : QStringLiteral("ReceiptDetailPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    desk_ = isEdit ? static_cast<ReceiptDeskLayout*>(new ReceiptEditDeskLayout(*bloc_))
                   : new ReceiptDetailDeskLayout(*bloc_);
    stack_->addWidget(desk_);
    initState();
}

ReceiptOrderPage::~ReceiptOrderPage() {
    delete desk_;  // both listen to the bloc
    delete mobile_;
    bloc_->close();
}

QWidget* ReceiptOrderPage::shownLayout() const {
    return stack_->currentWidget();
}

void ReceiptOrderPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    const bool narrow = receiptIsNarrow(event->size());
    if (narrow && !mobile_) {
        mobile_ = isEdit_ ? static_cast<ReceiptMobileLayout*>(new ReceiptEditMobileLayout(*bloc_))
                          : new ReceiptDetailMobileLayout(*bloc_);
        stack_->addWidget(mobile_);
    }
    QWidget* fits = narrow ? static_cast<QWidget*>(mobile_) : desk_;
    if (stack_->currentWidget() != fits) stack_->setCurrentWidget(fits);
}

void ReceiptDetailPage::open(int64_t id) {
    receiptOpenDialog<ReceiptDetailPage>(id);
}

void ReceiptEditPage::open(int64_t id) {
    receiptOpenDialog<ReceiptEditPage>(id);
}

QWidget* buildReceiptListRoutePage(const core_module::PageRouteInfo&) {
    return new ReceiptListPage;
}

QWidget* buildReceiptAllListRoutePage(const core_module::PageRouteInfo&) {
    return new ReceiptAllListPage;
}

QWidget* buildReceiptDetailRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<ReceiptDetailRouteArgs>(route, ReceiptDetailRouteArgs::kHasDefault);
    return new ReceiptDetailPage(args ? args->id : 0);
}

QWidget* buildReceiptEditRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<ReceiptEditRouteArgs>(route, ReceiptEditRouteArgs::kHasDefault);
    return new ReceiptEditPage(args ? args->id : 0);
}

}  // namespace pos_module
