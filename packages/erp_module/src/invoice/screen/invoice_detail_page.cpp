/*
 * Shows one invoice and decides which actions the user is offered on it. For a state that has
 * finished loading, render first works out the offer from the invoice's status, its push status
 * and the user's rights, then builds the content, then fills the bottom bar from the stored offer.
 * A chosen action ends in run, which sends the bloc an event, prints or shares the document, or
 * opens the payment editor. Revoking and voiding first pass a check of the push status, which may
 * put an explanation on screen instead.
 */
#include "erp_module/src/invoice/screen/invoice_detail_page.h"

#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_detail_bloc.h"
#include "erp_module/src/invoice/screen/invoice_detail_view.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/ui/document_page/document_print.h"
#include "erp_module/src/ui/pavu_message_dialog.h"
#include "zq_http_kit/src/api_service.h"

#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace erp_module {

namespace {

constexpr const char* kInvoicePrintModule = "sale_order_invoice";
constexpr int kInvoiceBarButtonHeight = 46;

using InvoiceAction = InvoiceDetailAction;
using S = erp_module::ErpTexts;

const DocumentActions<InvoiceDetailAction>& invoiceDetailActions() {
    // The labels are pointers to members of the texts class and not finished strings, so this
    // table, built once, does not hold on to the wording of its first use. The rows with an icon
    // are the ones offered in the menu; the three without are offered in the bottom bar.
    static const DocumentActions<InvoiceDetailAction> rows{
        {InvoiceAction::share, &S::share, "images/ic_share.svg"},
        {InvoiceAction::print, &S::print_t, "images/printer.svg"},
        {InvoiceAction::revokeApproval, &S::revoke_approval, "images/arrow_arc_left.svg"},
        {InvoiceAction::voidInvoice, &S::void_t, "images/prohibit.svg"},
        {InvoiceAction::destroy, &S::delete_, "images/trash.svg", true},
        {InvoiceAction::approve, &S::approve},
        {InvoiceAction::pushEtims, &S::push_to_etims},
        {InvoiceAction::receivePayment, &S::gen_payment},
    };
    return rows;
}

// Reads one optional field of the invoice's head, chosen by member pointer. While a load runs the
// answer is none even if the state still holds a document, so that no action is offered on data
// about to be replaced.
std::optional<int64_t> invoiceDetailField(const InvoiceDetailState& state,
                                          std::optional<int64_t> InvoiceInfoFormEntity::*field) {
    if (state.loading || !state.data || !state.data->form) return std::nullopt;
    return (*state.data->form).*field;
}

}  // namespace

// The order of the calls is the order of the items in the menu and the bar. For example, a pending
// invoice and a user whose only rights are "sellInv_edit" and "sellInv_examine" give the edit
// icon, a menu with share alone and a bar with approve alone.
InvoiceDetailOffer invoiceDetailOffer(std::optional<int64_t> orderStatus,
                                      std::optional<int64_t> etimsPushStatus, bool showEtims,
                                      const InvoiceDetailPermission& has) {
    InvoiceDetailOffer offer;
    if (!orderStatus) return offer;
    switch (*orderStatus) {
        case kInvoicePendingApproval:
            offer.edit = has(QStringLiteral("sellInv_edit"));
            offer.menu = {InvoiceDetailAction::share};
            documentAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            documentAddIf(offer.menu, has, "sellInv_void", InvoiceDetailAction::voidInvoice);
            documentAddIf(offer.menu, has, "sellInv_destroy", InvoiceDetailAction::destroy);
            documentAddIf(offer.bar, has, "sellInv_examine", InvoiceDetailAction::approve);
            break;
        case kInvoiceApproved: {
            offer.menu = {InvoiceDetailAction::share};
            documentAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            documentAddIf(offer.menu, has, "sellInv_reverse", InvoiceDetailAction::revokeApproval);
            documentAddIf(offer.menu, has, "sellInv_void", InvoiceDetailAction::voidInvoice);
            // An empty push status equals neither constant, so an invoice without one gets no push
            // button. The button depends on showEtims and not on a user right.
            const bool pushable =
                etimsPushStatus == kInvoiceEtimsNotPushed || etimsPushStatus == kInvoiceEtimsFailed;
            if (pushable && showEtims) offer.bar.push_back(InvoiceDetailAction::pushEtims);
            documentAddIf(offer.bar, has, "imy_add", InvoiceDetailAction::receivePayment);
            break;
        }
        case kInvoiceVoided:
            offer.menu = {InvoiceDetailAction::share};
            documentAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            documentAddIf(offer.menu, has, "sellInv_destroy", InvoiceDetailAction::destroy);
            break;
        default:
            // A status not listed above leaves before menuShown is set, so the offer stays as
            // empty as it is for no status.
            return offer;
    }
    offer.menuShown = true;
    return offer;
}

QString invoiceDetailActionText(InvoiceDetailAction action) {
    return invoiceDetailActions().text(action);
}

// An empty status matches neither comparison and so gives no tip, which callers read as permission
// to go on.
std::optional<InvoiceReversalTip> invoiceReversalTip(std::optional<int64_t> etimsPushStatus) {
    const erp_module::ErpTexts s;
    if (etimsPushStatus == kInvoiceEtimsSubmitting)
        return InvoiceReversalTip{
            s.invoice_reverse_tip_push_title(),
            s.invoice_reverse_tip_push_desc(),
            {s.invoice_reverse_tip_push_action1(), s.invoice_reverse_tip_push_action2()}};
    if (etimsPushStatus == kInvoiceEtimsCompleted)
        return InvoiceReversalTip{
            s.invoice_reverse_tip_complete_title(),
            s.invoice_reverse_tip_complete_desc(),
            {s.invoice_reverse_tip_complete_action1(), s.invoice_reverse_tip_complete_action2()}};
    return std::nullopt;
}

InvoiceDetailPage::InvoiceDetailPage(int64_t id, Params params, QWidget* parent)
    : SaleDetailPage(invoiceDetailActions(),
                     {.title = S::current().invoice_t(),
                      .editIcon = QStringLiteral("images/edit.svg"),
                      .bar = {.buttonHeight = kInvoiceBarButtonHeight, .spacing = 8}},
                     false, id, std::move(params), parent) {
    setObjectName(QStringLiteral("InvoiceDetailPage"));
    // Called from this constructor's body, where virtual calls already reach this class's render;
    // during the base class's constructor they would not.
    watchStates();
    followDocuments([this] {
        // The invoice and its related documents are separate loads, so both events are needed to
        // bring the whole page up to date.
        bloc()->add(InvoiceDetailLoadData{});
        bloc()->add(InvoiceDetailLoadRelationList{});
    });
}

// Defaulted here and not in the header, which only forward-declares the bloc and the state; in
// this place both are complete types.
InvoiceDetailPage::~InvoiceDetailPage() = default;

void InvoiceDetailPage::render(const InvoiceDetailState& state) {
    // Has to come before renderBottomBar, which reads the offer_ that this call stores.
    renderAppBar(state);
    if (state.loading) {
        frame().showLoading();
        // The early return skips renderBottomBar, so the buttons of the previous state have to be
        // taken away here.
        frame().removeBottomBar();
        return;
    }
    renderContent(state);
    renderBottomBar();
}

void InvoiceDetailPage::renderAppBar(const InvoiceDetailState& state) {
    // the rights are read again at every build
    offer_ = invoiceDetailOffer(invoiceDetailField(state, &InvoiceInfoFormEntity::orderStatus),
                                invoiceDetailField(state, &InvoiceInfoFormEntity::etimsPushStatus),
                                state.showEtims, rights());
    showAppBar(offer_, [this] { edit(); });
}

void InvoiceDetailPage::renderContent(const InvoiceDetailState& state) {
    // Cleared before the check below, so that header() and detailsView() return null and not the
    // widgets of an earlier body when there is no document to show.
    header_ = nullptr;
    details_ = nullptr;
    if (!state.data || !state.data->form) {
        setEmptyBody();
        return;
    }
    header_ = new InvoiceDetailHeaderCard(*state.data->form, customerOpener());
    details_ = new InvoiceDetailTabView(*state.data,
                                        {.showEtims = state.showEtims, .showTax = saleDetailShowsTax()});
    setBody(
        {.header = header_, .tabsName = QStringLiteral("Invoice tabs"), .details = details_, .card = true},
        state.relationList);
}

void InvoiceDetailPage::renderBottomBar() {
    std::vector<DocumentBarButton> buttons;
    // Works from offer_ alone, so the buttons always match the state that the app bar was last
    // built from.
    for (const InvoiceDetailAction action : offer_.bar)
        buttons.push_back(barButtonOf(action, action == InvoiceAction::pushEtims));
    // with no button the bar stays, empty
    frame().setBottomBar(buttons);
}

void InvoiceDetailPage::run(InvoiceDetailAction action) {
    switch (action) {
        case InvoiceDetailAction::share:
        case InvoiceDetailAction::print:
            // Sharing and printing use the same document data and differ only in the last
            // argument.
            documentPrintOrShare(documentPrintData(bloc()->state().data), params().pdf, kInvoicePrintModule,
                                 action == InvoiceDetailAction::share);
            return;
        case InvoiceDetailAction::revokeApproval:
            // When the check says no, it has already scheduled the explanation, so there is
            // nothing left to do here. Voiding below follows the same pattern.
            if (reversalAllowed()) bloc()->add(InvoiceDetailRevokeApproval{});
            return;
        case InvoiceDetailAction::voidInvoice:
            if (reversalAllowed()) askVoidReason();
            return;
        case InvoiceDetailAction::destroy:
            // one mis-tap in the menu must not delete the invoice
            (void)documentConfirmThen(this, S::current().tip(), S::current().confirm_delete(),
                                      [this] { bloc()->add(InvoiceDetailDelete{}); });
            return;
        case InvoiceDetailAction::approve:
            bloc()->add(InvoiceDetailApproved{});
            return;
        case InvoiceDetailAction::pushEtims:
            bloc()->add(InvoiceDetailPushEtims{});
            return;
        case InvoiceDetailAction::receivePayment:
            (void)onGenPayment();
            return;
    }
}

bool InvoiceDetailPage::reversalAllowed() {
    const auto& data = bloc()->state().data;
    // Without a document or its head the status is empty, which yields no tip.
    const auto status = data && data->form ? data->form->etimsPushStatus : std::nullopt;
    auto tip = invoiceReversalTip(status);
    if (!tip) return true;
    // after the current frame, as the menu that asked has gone
    QTimer::singleShot(0, this, [shown = std::move(*tip)] {
        PavuMessageDialog::show(shown.title, shown.description, shown.points);
    });
    // Returns before the dialog appears, since the timer fires only once control is back in the
    // event loop. The tip was moved into the callback because it has to outlive this function.
    return false;
}

void InvoiceDetailPage::askVoidReason() {
    // With the page as the timer's context, the callback is dropped if the page is destroyed
    // before it fires. InvoiceDetailVoid is sent only from the inner callback, which receives the
    // reason.
    QTimer::singleShot(0, this, [this] {
        (void)saleDetailVoidThen(
            this, [this](QString reason) { bloc()->add(InvoiceDetailVoid{std::move(reason)}); });
    });
}

void InvoiceDetailPage::edit() {
    const auto& data = bloc()->state().data;
    // The editor is told which invoice to open by editId alone, so nothing is opened until the
    // loaded head has an id.
    if (!data || !data->form || !data->form->id) return;
    InvoiceEditRouteArgs args;
    args.editId = data->form->id;
    saleDetailPush(core_module::argsRoute(kInvoiceEditRouteName, std::move(args)));
}

QCoro::Task<> InvoiceDetailPage::onGenPayment() {
    // The id is copied into the request callback, so the callback does not reach back into the
    // page for it. The request is built for this single invoice.
    return saleDetailBuildThenOpen<ReceivePaymentDetailEntity>(
        this, [id = id()](zq_http_kit::ApiService& api) { return saleOrderInvoiceBuild(api, {id}); },
        DocumentModule::invoice,
        [](ReceivePaymentDetailEntity built) {
            // The payment editor receives the built entity itself, moved into its route arguments,
            // and not an id to load.
            ReceivePaymentEditRouteArgs args;
            args.params = ReceivePaymentEditBuildParams{std::move(built)};
            return core_module::argsRoute(kReceivePaymentEditRouteName, std::move(args));
        });
}

}  // namespace erp_module
