/*
 * Shows one sales order and carries out the actions its status and the user's rights allow. Each
 * state of the bloc arrives in render(), which first brings the app bar and bottom bar in line
 * with the status and then fills the body, or shows loading or failure. A chosen action goes to
 * run(), which either adds an event to the bloc or starts a longer flow: the void dialog, or
 * building a delivery or an invoice and opening its editor. Editing skips run() and opens the
 * editor on the order the bloc holds now.
 */
#include "erp_module/src/sales_order/screen/sales_orders_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/sales_order/bloc/sales_detail_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_view.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTabBar>

namespace erp_module {

namespace {

using Action = SalesDetailAction;

using S = erp_module::ErpTexts;

// One table for the life of the program, so the returned reference stays valid. Texts are held as
// pointers to member functions and are therefore not fixed when the table is built. The last four
// rows have no icon; they are the actions salesDetailBar() offers, while the rows with icons
// belong to salesDetailMenu().
const DocumentActions<SalesDetailAction>& salesDetailActions() {
    static const DocumentActions<SalesDetailAction> rows{
        {Action::share, &S::share, "images/ic_share.svg"},
        {Action::print, &S::print_t, "images/printer.svg"},
        {Action::voidOrder, &S::void_t, "images/prohibit.svg"},
        {Action::destroy, &S::delete_, "images/trash.svg", true},
        {Action::revokeApproval, &S::revoke_approval, "images/arrow_arc_left.svg"},
        {Action::close, &S::close_t, "images/x_bold.svg"},
        {Action::approve, &S::approve},
        {Action::open, &S::re_open},
        {Action::createDelivery, &S::gen_delivery},
        {Action::createInvoice, &S::gen_invoice},
    };
    return rows;
}

// The order of the calls is the order of the menu. Share needs no right and comes first for every
// status, so the list is never empty. An approved order with just "sor_print" and "sor_close"
// gives share, print, close.
std::vector<SalesDetailAction> salesDetailMenu(SaleOrderStatus status, const SalesDetailPermission& has) {
    std::vector<Action> list{Action::share};
    documentAddIf(list, has, "sor_print", Action::print);
    switch (status) {
        case SaleOrderStatus::pendingApproval:
            documentAddIf(list, has, "sor_void", Action::voidOrder);
            documentAddIf(list, has, "sor_destroy", Action::destroy);
            break;
        case SaleOrderStatus::approved:
            documentAddIf(list, has, "sor_destroy", Action::destroy);
            documentAddIf(list, has, "sor_reverse", Action::revokeApproval);
            documentAddIf(list, has, "sor_close", Action::close);
            documentAddIf(list, has, "sor_void", Action::voidOrder);
            break;
        // Both closed states have the same menu; they differ in the bar, where only a manually
        // closed order can be reopened.
        case SaleOrderStatus::manualClose:
        case SaleOrderStatus::closed:
            documentAddIf(list, has, "sor_void", Action::voidOrder);
            break;
        case SaleOrderStatus::voided:
            break;
    }
    return list;
}

// Left to right.
std::vector<SalesDetailAction> salesDetailBar(SaleOrderStatus status, const SalesDetailPermission& has) {
    // Stays empty for a voided order or when the rights are lacking, which is what hides the bar
    // in salesDetailOffer().
    std::vector<Action> list;
    switch (status) {
        case SaleOrderStatus::pendingApproval:
            documentAddIf(list, has, "sor_examine", Action::approve);
            break;
        case SaleOrderStatus::manualClose:
            documentAddIf(list, has, "sor_open", Action::open);
            break;
        // With both rights the delivery button stands left of the invoice button; with one right,
        // that button stands alone.
        case SaleOrderStatus::approved:
        case SaleOrderStatus::closed:
            documentAddIf(list, has, "sell_add", Action::createDelivery);
            documentAddIf(list, has, "imy_add", Action::createInvoice);
            break;
        case SaleOrderStatus::voided:
            break;
    }
    return list;
}

}  // namespace

// Until a status is known the offer keeps its defaults. A voided order still gets a menu, with
// share and perhaps print, but no edit icon and no bar.
SalesDetailOffer salesDetailOffer(std::optional<SaleOrderStatus> status, const SalesDetailPermission& has) {
    SalesDetailOffer offer;
    if (!status) return offer;
    offer.edit = *status == SaleOrderStatus::pendingApproval && has(QStringLiteral("sor_edit"));
    offer.menuShown = true;
    offer.menu = salesDetailMenu(*status, has);
    offer.bar = salesDetailBar(*status, has);
    offer.barShown = !offer.bar.empty();
    return offer;
}

QString salesDetailActionText(SalesDetailAction action) {
    return salesDetailActions().text(action);
}

SalesOrdersDetailPage::SalesOrdersDetailPage(int64_t id, Params params, QWidget* parent)
    : SaleDetailPage(
          salesDetailActions(), {.title = S::current().sales_order_detail()}, true, id, std::move(params),
          [](int64_t made, const Params& given) {
              return std::make_unique<SalesDetailBloc>(made, given.pdf);
          },
          parent) {
    setObjectName(QStringLiteral("SalesOrdersDetailPage"));
    // Watching starts here and not in the base constructor, since virtual calls made during base
    // construction would not reach this class's render().
    watchStates();
    // The related documents have an event of their own, because reload() asks for the order's data
    // alone.
    followDocuments([this] {
        reload();
        bloc()->add(SalesRefreshRelatedEvent{});
    });
}

SalesOrdersDetailPage::~SalesOrdersDetailPage() = default;

void SalesOrdersDetailPage::reload() {
    bloc()->add(SalesDetailLoadData{id()});
}

void SalesOrdersDetailPage::render(const SalesDetailState& state) {
    // Done before the page state is looked at, so the actions follow the status even when the body
    // shows a failure.
    renderActions(state);
    switch (state.pageState) {
        case SaleDetailPageState::loading:
            // During a reload the content already on screen stays; the loading view is for a page
            // that has none yet.
            if (!frame().hasContent()) frame().showLoading();
            break;
        case SaleDetailPageState::error:
            frame().showFailed();
            break;
        case SaleDetailPageState::init:
            // an order loaded without any data can only be tried again
            if (!state.data || !state.data->form) {
                frame().showFailed();
                break;
            }
            renderContent(state);
            break;
    }
}

void SalesOrdersDetailPage::renderActions(const SalesDetailState& state) {
    // The flag is needed beside the status: shownStatus_ starts empty, so a first state without a
    // status would look already shown and the app bar would not be set up. After that only a
    // change rebuilds, as from no status to approved; a second approved state returns here.
    if (actionsBuilt_ && state.status == shownStatus_) return;
    actionsBuilt_ = true;
    shownStatus_ = state.status;
    offer_ = salesDetailOffer(state.status, rights());
    showAppBar(offer_, [this] { editSalesOrders(); });
    renderBottomBar();
}

void SalesOrdersDetailPage::renderBottomBar() {
    // An earlier status may have left a bar, for example the approve button of a pending order
    // that has since been voided, so it is taken away explicitly.
    if (!offer_.barShown) {
        frame().removeBottomBar();
        return;
    }
    std::vector<DocumentBarButton> buttons;
    const std::size_t count = offer_.bar.size();
    for (std::size_t i = 0; i < count; ++i) {
        // two buttons: the first outlined; one alone is filled
        buttons.push_back(barButtonOf(offer_.bar[i], count > 1 && i == 0));
    }
    frame().setBottomBar(buttons);
}

// Needs both the data and its form, which render() has checked. The details view is created anew
// on each call, so a pointer from detailsView() should not be kept across states.
void SalesOrdersDetailPage::renderContent(const SalesDetailState& state) {
    // The call handler can outlive the page; the guarded pointer turns null then and the tap does
    // nothing.
    QPointer<SalesOrdersDetailPage> self(this);
    details_ = new SalesOrdersDetailView(*state.data, state.customerCustomFields,
                                         {.showTax = saleDetailShowsTax(), .onCall = [self](QString phone) {
                                              if (self) (void)saleDetailCall(self, std::move(phone));
                                          }});
    setBody({.header = new SaleDetailItemView(SaleItemViewModel::fromSaleRecord(*state.data->form)),
             .tabsName = QStringLiteral("Sales order tabs"),
             .details = details_},
            state.relationList);
}

void SalesOrdersDetailPage::run(SalesDetailAction action) {
    switch (action) {
        case Action::share:
            bloc()->add(SalesDetailShareEvent{});
            return;
        case Action::print:
            bloc()->add(SalesDetailPrintEvent{});
            return;
        // The tasks of this action and of the two create actions are not awaited, so run() returns
        // while they are still going on.
        case Action::voidOrder:
            (void)onVoided();
            return;
        case Action::destroy:
            // one mis-tap must not delete the order for good
            (void)documentConfirmThen(this, S::current().tip(), S::current().confirm_delete(),
                                      [this] { bloc()->add(SalesDetailDestroyEvent{}); });
            return;
        // Revoking and approving share one event: false takes the approval back, true grants it.
        case Action::revokeApproval:
            bloc()->add(SalesDetailReviewEvent{false});
            return;
        // Closing and reopening likewise share one event: false closes, true reopens.
        case Action::close:
            bloc()->add(SalesDetailSwitchEvent{false});
            return;
        case Action::approve:
            bloc()->add(SalesDetailReviewEvent{true});
            return;
        case Action::open:
            bloc()->add(SalesDetailSwitchEvent{true});
            return;
        case Action::createDelivery:
            (void)onGenDelivery();
            return;
        case Action::createInvoice:
            (void)onGenInvoice();
            return;
    }
}

// Does nothing while no order is loaded or when no navigator is registered. The panel is made from
// the state the bloc holds, without a new request, and the function does not wait for the editor
// to close.
void SalesOrdersDetailPage::editSalesOrders() {
    const auto& data = bloc()->state().data;
    if (!data) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    SalesOrdersCreationRouteArgs args;
    args.param.panel = salesOrdersEditingOf(*data);
    auto pushing = navigator->push(core_module::argsRoute(kSalesOrdersCreationRouteName, std::move(args)));
    (void)pushing;
}

QCoro::Task<> SalesOrdersDetailPage::onVoided() {
    QPointer<SalesOrdersDetailPage> self(this);
    co_await QCoro::sleepFor(params().voidDelay);
    // The page may have been destroyed during the delay, 100 ms by default, so it must be checked
    // before it is used again.
    if (!self) co_return;
    auto asking = saleDetailVoidThen(
        self, [self](QString reason) { self->bloc()->add(SalesDetailInvalidEvent{std::move(reason)}); });
    co_await std::move(asking);
}

// Not a coroutine itself: it hands the task of the shared helper back to the caller. The first
// function requests the delivery built from this order, the second turns the answer into the route
// to open.
QCoro::Task<> SalesOrdersDetailPage::onGenDelivery() {
    return saleDetailBuildThenOpen<SaleDetailInfoEntity>(
        this, [id = id()](zq_http_kit::ApiService& api) { return saleOrderBuildOutbound(api, id); },
        DocumentModule::salesOrder,
        [this](SaleDetailInfoEntity built) {
            DeliveryCreationRouteArgs args;
            args.association = std::move(built);
            // The person on the built document is replaced by the one on the loaded order, and
            // cleared if that order has none. Without a form there is nothing to replace and the
            // result is passed on as built.
            if (args.association.form) {
                const auto& loaded = bloc()->state().data;
                args.association.form->peopleData =
                    loaded && loaded->form ? loaded->form->peopleData : std::nullopt;
            }
            return core_module::argsRoute(kDeliveryCreationRouteName, std::move(args));
        });
}

// Works like onGenDelivery(), but the built invoice goes to its editor unchanged, so nothing is
// read from the loaded order.
QCoro::Task<> SalesOrdersDetailPage::onGenInvoice() {
    return saleDetailBuildThenOpen<InvoiceInfoEntity>(
        this, [id = id()](zq_http_kit::ApiService& api) { return saleOrderBuildInvoice(api, id); },
        DocumentModule::salesOrder,
        [](InvoiceInfoEntity built) {
            InvoiceEditRouteArgs args;
            args.fromOrder = std::move(built);
            return core_module::argsRoute(kInvoiceEditRouteName, std::move(args));
        });
}

}  // namespace erp_module
