/*
 * Shows one delivery order with the actions its shipping status and the user's rights allow.
 * DeliveryOrderDetailBloc holds the data; render() picks the loading, failed or content view from
 * each state and passes the status to renderActions(), which stores the result of
 * deliveryDetailOffer() in offer_ for the app bar and the bottom bar. A chosen action comes back
 * through run(), which opens another page, prints or shares the order, or asks for confirmation
 * before adding an event to the bloc. When followed documents change, reload() fetches the order
 * and its related documents again.
 */
#include "erp_module/src/delivery/screen/delivery_order_detail_page.h"

#include "config_module/src/config.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/delivery/widget/delivery_order_details_tab.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/ui/document_page/document_print.h"
#include "zq_http_kit/src/api_service.h"

#include <QPointer>
#include <QTabBar>

namespace erp_module {

namespace {

using Action = DeliveryDetailAction;

using S = erp_module::ErpTexts;

// The rows keep pointers to the text getters instead of finished texts, so this static table,
// built on first use, does not fix the labels in the language of that moment.
const DocumentActions<DeliveryDetailAction>& deliveryDetailActions() {
    static const DocumentActions<DeliveryDetailAction> rows{
        {Action::edit, &S::edit},
        {Action::share, &S::share, "images/ic_share.svg"},
        {Action::print, &S::print_t, "images/printer.svg"},
        {Action::destroy, &S::delete_, "images/trash.svg", true},
        {Action::revokeShipment, &S::revoke_shipment, "images/arrow_arc_left.svg"},
        {Action::confirmShipment, &S::confirm_shipment},
        {Action::createInvoice, &S::gen_invoice},
    };
    return rows;
}

// The question before an action that cannot be taken back; none for the others.
std::optional<QString> deliveryDetailQuestionOf(Action action) {
    const erp_module::ErpTexts s;
    switch (action) {
        case Action::destroy:
            return s.confirm_delete();
        case Action::confirmShipment:
            return s.confirm_shipment() + QLatin1Char('?');
        case Action::revokeShipment:
            return s.revoke_shipment() + QLatin1Char('?');
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Decides from the shipping status first and the rights second. With shipped false and the rights
// sell_edit and sell_examine, the result is edit on, a menu of share alone and confirmShipment in
// the bar. With shipped true the same rights leave only share, and imy_add would put createInvoice
// in the bar. The two branches exclude each other, so the bar holds one action at most.
DeliveryDetailOffer deliveryDetailOffer(std::optional<bool> shipped, const DeliveryDetailPermission& has) {
    DeliveryDetailOffer offer;
    // An unknown status offers nothing, not even the menu.
    if (!shipped) return offer;
    offer.menuShown = true;
    // Sharing needs no right, so a menu that is shown has at least this entry.
    offer.menu.push_back(Action::share);
    documentAddIf(offer.menu, has, "sell_print", Action::print);
    if (*shipped) {
        documentAddIf(offer.menu, has, "sell_reverse", Action::revokeShipment);
        documentAddIf(offer.bar, has, "imy_add", Action::createInvoice);
    } else {
        offer.edit = has(QStringLiteral("sell_edit"));
        documentAddIf(offer.menu, has, "sell_destroy", Action::destroy);
        documentAddIf(offer.bar, has, "sell_examine", Action::confirmShipment);
    }
    offer.barShown = !offer.bar.empty();
    return offer;
}

QString deliveryDetailActionText(DeliveryDetailAction action) {
    return deliveryDetailActions().text(action);
}

DeliveryOrderDetailPage::DeliveryOrderDetailPage(int64_t id, Params params, QWidget* parent)
    : SaleDetailPage(deliveryDetailActions(), {.title = S::current().delivery_order_detail_title()}, true, id,
                     std::move(params), parent) {
    setObjectName(QStringLiteral("DeliveryOrderDetailPage"));
    watchStates();
    followDocuments([this] { reload(); });
}

DeliveryOrderDetailPage::~DeliveryOrderDetailPage() = default;

QWidget* DeliveryOrderDetailPage::bottomButton() const {
    const auto& buttons = frame().barButtons();
    return buttons.empty() ? nullptr : buttons.front();
}

std::optional<DeliveryDetailAction> DeliveryOrderDetailPage::barAction() const {
    if (offer_.bar.empty()) return std::nullopt;
    // The offer has at most one bar action, so the first is the whole bar.
    return offer_.bar.front();
}

void DeliveryOrderDetailPage::reload() {
    // The order and its related documents are loaded by separate events, so both have to be added
    // for a complete refresh.
    bloc()->add(DeliveryOrderDetailLoadData{});
    bloc()->add(DeliveryOrderDetailLoadRelationList{});
}

void DeliveryOrderDetailPage::render(const DeliveryOrderDetailState& state) {
    const DeliveryInfoForm* form = state.form();
    // While a load runs the status counts as unknown even if an older form is still held, which
    // withdraws the actions until the fresh status arrives.
    renderActions(!state.loading && form ? form->examine : std::nullopt);
    // Loading is tested before the missing form; otherwise the first load, which has no form yet,
    // would show the failed view.
    if (state.loading) {
        frame().showLoading();
        return;
    }
    if (!form) {
        frame().showFailed();  // nothing loaded and nothing loading: only a retry helps
        return;
    }
    renderContent(state);
}

void DeliveryOrderDetailPage::renderActions(std::optional<bool> shipped) {
    // An empty status is a valid value to show, so shownShipped_ alone cannot tell that nothing
    // was built yet; actionsBuilt_ covers the first call. Later calls rebuild only when the status
    // changes, and the rights are read again only then.
    if (actionsBuilt_ && shipped == shownShipped_) return;
    actionsBuilt_ = true;
    shownShipped_ = shipped;
    // Stored before the bars are drawn, because renderBottomBar() reads the action from offer_
    // through barAction().
    offer_ = deliveryDetailOffer(shipped, rights());
    showAppBar(offer_, [this] { run(Action::edit); });
    renderBottomBar();
}

void DeliveryOrderDetailPage::renderBottomBar() {
    const auto action = barAction();
    if (!action) {
        frame().removeBottomBar();
        return;
    }
    auto button = barButtonOf(*action, false);
    // Two names are enough because deliveryDetailOffer() puts only these two actions in the bar. A
    // third one added there would get the confirm_shipment name here.
    button.objectName =
        *action == Action::createInvoice ? QStringLiteral("gen_invoice") : QStringLiteral("confirm_shipment");
    frame().setBottomBar({button});
}

void DeliveryOrderDetailPage::renderContent(const DeliveryOrderDetailState& state) {
    QPointer<DeliveryOrderDetailPage> self(this);
    // The form is dereferenced unchecked: render() calls this only after finding one. Both widgets
    // are made anew for each state that reaches this point, so header_ and details_ always refer
    // to the latest pair.
    header_ = new SaleDetailItemView(SaleItemViewModel::fromSaleRecord(*state.form()));
    details_ = new DeliveryOrderDetailsTab(state.data, state.customerCustomFields,
                                           {.showTax = saleDetailShowsTax(),
                                            .onCall =
                                                [self](QString phone) {
                                                    if (self) (void)saleDetailCall(self, std::move(phone));
                                                },
                                            .onCostTap =
                                                [self] {
                                                    if (self) self->showExpenses();
                                                }});
    setBody({.header = header_, .tabsName = QStringLiteral("Delivery order tabs"), .details = details_},
            state.relationList);
}

void DeliveryOrderDetailPage::run(DeliveryDetailAction action) {
    switch (action) {
        case Action::edit:
            edit();
            return;
        case Action::share:
        case Action::print:
            // Both actions share one path, and the flag is true for print and false for share.
            sendDocument(action == Action::print);
            return;
        case Action::destroy:
        case Action::revokeShipment:
        case Action::confirmShipment:
            askThenRun(action);
            return;
        case Action::createInvoice:
            (void)onGenInvoice();
            return;
    }
}

void DeliveryOrderDetailPage::edit() {
    DeliveryCreationRouteArgs args;
    // Setting editId is what makes the editor open the saved order; the association keeps its
    // default value.
    args.editId = id();
    saleDetailPush(core_module::argsRoute(kDeliveryCreationRouteName, std::move(args)));
}

void DeliveryOrderDetailPage::sendDocument(bool print) {
    const auto& data = bloc()->state().data;
    auto map = documentPrintData(data);
    // A left value carries the reason the order cannot be printed; it is reported and nothing is
    // sent on.
    if (map.isLeft()) {
        documentPrintRefused(map.left().what());
        return;
    }
    const auto customer = data && data->form ? data->form->customerData : std::nullopt;
    documentPrintOrShare(PrintPdfHelper::withPartyData(std::move(map.right()), customer, std::nullopt),
                         params().pdf, kDeliveryOrderPrintModule, !print);
}

void DeliveryOrderDetailPage::showExpenses() {
    const auto& data = bloc()->state().data;
    TransferStockExpenseListBottomSheet::Params sheet;
    // An order without costs opens the sheet with an empty list.
    sheet.costs = data && data->cost ? *data->cost : std::vector<TransferStockOrderDetailCost>{};
    sheet.currencyLabel = config_module::Config::symbol().currencySymbol;
    (void)TransferStockExpenseListBottomSheet::show(std::move(sheet));
}

// Meant for the three actions that have a question. Any other would be asked with an empty text
// and, once confirmed, match no branch and do nothing.
void DeliveryOrderDetailPage::askThenRun(DeliveryDetailAction action) {
    // one mis-tap must not delete the order, take its goods out of stock or undo a shipment
    (void)documentConfirmThen(this, erp_module::ErpTexts().tip(),
                              deliveryDetailQuestionOf(action).value_or(QString()), [this, action] {
                                  if (action == Action::destroy)
                                      bloc()->add(DeliveryOrderDetailDelete{});
                                  else if (action == Action::revokeShipment)
                                      bloc()->add(DeliveryOrderDetailRevoke{});
                                  else if (action == Action::confirmShipment)
                                      bloc()->add(DeliveryOrderDetailShip{});
                              });
}

QCoro::Task<> DeliveryOrderDetailPage::onGenInvoice() {
    // The id is copied into the request, so the call does not read it from the page later. The
    // invoice built from this order is then moved into the editor's arguments as fromOrder.
    return saleDetailBuildThenOpen<InvoiceInfoEntity>(
        this, [id = id()](zq_http_kit::ApiService& api) { return saleOutboundOrderBuild(api, id); },
        DocumentModule::deliveryOrder,
        [](InvoiceInfoEntity built) {
            InvoiceEditRouteArgs args;
            args.fromOrder = std::move(built);
            return core_module::argsRoute(kInvoiceEditRouteName, std::move(args));
        });
}

}  // namespace erp_module
