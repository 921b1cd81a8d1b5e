/*
 * Builds the receiving pages, opens order pages as dialogs and makes the pages for the router. A
 * page holds a desktop and a narrow layout and tells by its width which one fits; prepareLayout
 * makes a missing one. Both layouts of an order page work on the page's single ReceiptDetailBloc,
 * so they share its state. openReceiptOrder chooses between the editing and the read-only page
 * from the order's status and the user's right to receive.
 */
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

namespace pos_module {

namespace {

template <class Page>
void receiptOpenDialog(int64_t id) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The page is made inside the callback, so id is captured by value and does not depend on this
    // function's frame.
    auto shown = navigator->showDialog([id] { return new Page(id); });
    (void)shown;  // the list reloads on the receipt's event, not on the dialog's end
}

bool receiptIsNarrow(const QSize& size) {
    // A page without a width yet is not taken as narrow, so 599 is narrow while 0 and 600 are not.
    return size.width() > 0 && size.width() < kReceiptNarrowWidth;
}

}  // namespace

void openReceiptOrder(const ReceiptModel& model) {
    if (model.status == data_module::ReceiptStatus::inTransit && userMayReceiveTransfers())
        return ReceiptEditPage::open(model.id);
    ReceiptDetailPage::open(model.id);
}

ReceiptListPage::ReceiptListPage(bool forceDesktop, QWidget* parent)
    : WidthLayoutsPage(parent), forceDesktop_(forceDesktop) {
    setObjectName(QStringLiteral("ReceiptListPage"));
    // A forced desktop page never turns narrow, so its layout can be made at once, before
    // initState.
    if (forceDesktop) setDesk(new ReceiptListDeskLayout);
    initState();
}

ReceiptListPage::~ReceiptListPage() {
    delete desk_;
    delete mobile_;
}

bool ReceiptListPage::isNarrow(QSize size) const {
    return !forceDesktop_ && receiptIsNarrow(size);
}

// each layout is made the first time it fits, so a hidden one never loads
void ReceiptListPage::prepareLayout(bool narrow) {
    if (narrow && !mobile_) setMobile(new ReceiptListMobileLayout);
    if (!narrow && !desk_) setDesk(new ReceiptListDeskLayout);
}

ReceiptOrderPage::ReceiptOrderPage(int64_t id, bool isEdit, QWidget* parent)
    : WidthLayoutsPage(parent), isEdit_(isEdit), bloc_(std::make_unique<ReceiptDetailBloc>(id)) {
    setObjectName(isEdit ? QStringLiteral("ReceiptEditPage") : QStringLiteral("ReceiptDetailPage"));
    // The cast gives both branches of the conditional a common pointer type. bloc_ already exists
    // here, as members are initialised before the body runs.
    setDesk(isEdit ? static_cast<ReceiptDeskLayout*>(new ReceiptEditDeskLayout(*bloc_))
                   : new ReceiptDetailDeskLayout(*bloc_));
    initState();
}

ReceiptOrderPage::~ReceiptOrderPage() {
    // The order matters: left to QWidget's destructor, child layouts would go after bloc_ is
    // destroyed, while still listening to it.
    delete desk_;  // both listen to the bloc
    delete mobile_;
    bloc_->close();
}

bool ReceiptOrderPage::isNarrow(QSize size) const {
    return receiptIsNarrow(size);
}

void ReceiptOrderPage::prepareLayout(bool narrow) {
    if (narrow && !mobile_)
        setMobile(isEdit_ ? static_cast<ReceiptMobileLayout*>(new ReceiptEditMobileLayout(*bloc_))
                          : new ReceiptDetailMobileLayout(*bloc_));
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
    // Without arguments the page opens for id 0, the default of the route's id.
    return new ReceiptDetailPage(args ? args->id : 0);
}

QWidget* buildReceiptEditRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<ReceiptEditRouteArgs>(route, ReceiptEditRouteArgs::kHasDefault);
    return new ReceiptEditPage(args ? args->id : 0);
}

}  // namespace pos_module
