/*
 * Shows one payment receipt and runs the actions its status and the user's rights allow. For each
 * state render() first works out the offer, which fills the app bar, then the body, then the
 * bottom bar from that same offer. A chosen action comes to run(), which prints or shares from the
 * bloc's current data, asks for a reason or a confirmation, or adds an event to the bloc. The page
 * does not change the receipt's data itself; it shows what the bloc's next state holds.
 */
#include "erp_module/src/receipt/screen/receive_payment_detail_page.h"

#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/receipt/bloc/receive_payment_detail_bloc.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/receipt/widget/receive_payment_detail_views.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/ui/document_page/document_print.h"

#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace erp_module {

namespace {

constexpr const char* kReceiptPrintModule = "receipt_order";
constexpr int kReceiptBarButtonHeight = 46;

using ReceiptAction = ReceivePaymentDetailAction;
using S = erp_module::ErpTexts;

// Built once and returned by reference, so the page and receivePaymentDetailActionText() read the
// same rows. submit, reject and approve have no icon: they are offered in the bottom bar, not in
// the menu.
const DocumentActions<ReceivePaymentDetailAction>& receiptDetailActions() {
    static const DocumentActions<ReceivePaymentDetailAction> rows{
        {ReceiptAction::share, &S::share, "images/ic_share.svg"},
        {ReceiptAction::print, &S::print_t, "images/printer.svg"},
        {ReceiptAction::voidReceipt, &S::void_t, "images/prohibit.svg"},
        {ReceiptAction::destroy, &S::delete_, "images/trash.svg", true},
        {ReceiptAction::revokeApproval, &S::revoke_approval, "images/arrow_arc_left.svg"},
        {ReceiptAction::submit, &S::submit_t},
        {ReceiptAction::reject, &S::reject},
        {ReceiptAction::approve, &S::approve},
    };
    return rows;
}

}  // namespace

// Share needs no right; the other actions do. A pending receipt for a user with only imy_print
// gives a menu of share and print, no edit icon, and an empty bar that is still shown.
ReceivePaymentDetailOffer receivePaymentDetailOffer(std::optional<int64_t> orderStatus,
                                                    const ReceivePaymentDetailPermission& has) {
    using A = ReceivePaymentDetailAction;
    ReceivePaymentDetailOffer offer;
    if (!orderStatus) return offer;
    switch (*orderStatus) {
        case kReceiptDraft:
        case kReceiptPendingApproval:
        case kReceiptRejected:
            // Editing is offered in these three statuses only; an approved receipt offers revoking
            // its approval instead.
            offer.edit = has(QStringLiteral("imy_edit"));
            offer.menu = {A::share};
            documentAddIf(offer.menu, has, "imy_print", A::print);
            documentAddIf(offer.menu, has, "imy_void", A::voidReceipt);
            documentAddIf(offer.menu, has, "imy_destroy", A::destroy);
            offer.menuShown = true;
            if (*orderStatus == kReceiptPendingApproval) {
                // the strip stays even without either right
                offer.barShown = true;
                documentAddIf(offer.bar, has, "imy_rejected", A::reject);
                documentAddIf(offer.bar, has, "imy_examine", A::approve);
            } else {
                documentAddIf(offer.bar, has, "imy_submitApproval", A::submit);
                // Without the submit right a draft or rejected receipt has no bar at all.
                offer.barShown = !offer.bar.empty();
            }
            break;
        case kReceiptApproved:
            // Once approved, delete is no longer offered but void still is, and nothing is put in
            // the bar.
            offer.menu = {A::share};
            documentAddIf(offer.menu, has, "imy_print", A::print);
            documentAddIf(offer.menu, has, "imy_void", A::voidReceipt);
            documentAddIf(offer.menu, has, "imy_reverse", A::revokeApproval);
            offer.menuShown = true;
            break;
        // An unlisted status gets the same as no status: the offer as it was constructed.
        default:
            break;
    }
    return offer;
}

QString receivePaymentDetailActionText(ReceivePaymentDetailAction action) {
    return receiptDetailActions().text(action);
}

core_module::Either<std::runtime_error, zq_json_kit::Json> receivePaymentPrintData(
    const std::optional<ReceivePaymentDetailEntity>& data) {
    auto map = documentPrintData(data);
    // The failure is made anew as a plain std::runtime_error, the left type of this function, and
    // keeps only its message.
    if (map.isLeft()) return core_module::Left<std::runtime_error>{std::runtime_error(map.left().what())};
    return core_module::Right<zq_json_kit::Json>{
        PrintPdfHelper::withPartyData(std::move(map.right()), std::nullopt, std::nullopt)};
}

ReceivePaymentDetailPage::ReceivePaymentDetailPage(int64_t id, Params params, QWidget* parent)
    : SaleDetailPage(receiptDetailActions(),
                     {.title = S::current().more_receive_payment(),
                      .bar = {.buttonHeight = kReceiptBarButtonHeight, .spacing = 8}},
                     false, id, std::move(params), parent) {
    setObjectName(QStringLiteral("ReceivePaymentDetailPage"));
    // Called from this constructor, as a virtual call made while the base constructor runs would
    // not reach this class's render().
    watchStates();
}

ReceivePaymentDetailPage::~ReceivePaymentDetailPage() = default;

void ReceivePaymentDetailPage::render(const ReceivePaymentDetailState& state) {
    // Has to run first: it sets offer_, which renderBottomBar() reads below.
    renderAppBar(state);
    if (state.loading)
        frame().showLoading();
    else
        renderContent(state);
    // the bar follows the last loaded receipt, while loading too
    renderBottomBar();
}

void ReceivePaymentDetailPage::renderAppBar(const ReceivePaymentDetailState& state) {
    // the rights are read again at every build
    const auto* form = state.data && state.data->form ? &*state.data->form : nullptr;
    // Data without a form counts as no status, so a page that has no receipt yet offers nothing.
    offer_ = receivePaymentDetailOffer(form ? form->orderStatus : std::nullopt, rights());
    showAppBar(offer_, [this] { edit(); });
}

void ReceivePaymentDetailPage::renderContent(const ReceivePaymentDetailState& state) {
    // Cleared first, so that header() and detailsView() give null when there is no receipt to
    // show, not widgets of an earlier body.
    header_ = nullptr;
    details_ = nullptr;
    if (!state.data || !state.data->form) {
        setEmptyBody();
        return;
    }
    header_ = new ReceivePaymentDetailHeader(*state.data->form, customerOpener());
    details_ = new ReceivePaymentDetailDetailsTab(*state.data);
    setBody({.header = header_,
             .tabsName = QStringLiteral("Receive Payment tabs"),
             .details = details_,
             .card = true},
            state.relationList);
}

void ReceivePaymentDetailPage::renderBottomBar() {
    // barShown decides, not the number of buttons: a pending receipt without either right gets an
    // empty strip.
    if (!offer_.barShown) {
        frame().removeBottomBar();
        return;
    }
    std::vector<DocumentBarButton> buttons;
    for (const ReceivePaymentDetailAction action : offer_.bar)
        buttons.push_back(barButtonOf(action, action == ReceiptAction::reject));
    frame().setBottomBar(buttons);
}

void ReceivePaymentDetailPage::run(ReceivePaymentDetailAction action) {
    const erp_module::ErpTexts s;
    switch (action) {
        case ReceivePaymentDetailAction::share:
        case ReceivePaymentDetailAction::print:
            // Both take the receipt from the bloc's state at the time of the call; the last
            // argument tells sharing from printing.
            documentPrintOrShare(receivePaymentPrintData(bloc()->state().data), params().pdf,
                                 kReceiptPrintModule, action == ReceivePaymentDetailAction::share);
            return;
        // The page is the timer's context object, so Qt drops the call if the page is destroyed
        // before it fires.
        case ReceivePaymentDetailAction::voidReceipt:
            // after the current frame, as the menu that asked has gone
            QTimer::singleShot(0, this, [this] {
                (void)saleDetailVoidThen(this, [this](QString reason) {
                    bloc()->add(ReceivePaymentDetailDoVoid{std::move(reason)});
                });
            });
            return;
        // both ask first: one mis-tap in the menu must not delete the receipt or undo its approval
        case ReceivePaymentDetailAction::destroy:
            (void)documentConfirmThen(this, s.tip(), s.confirm_delete(),
                                      [this] { bloc()->add(ReceivePaymentDetailDelete{}); });
            return;
        case ReceivePaymentDetailAction::revokeApproval:
            (void)documentConfirmThen(this, s.tip(), s.revoke_approval() + QLatin1Char('?'),
                                      [this] { bloc()->add(ReceivePaymentDetailRevokeApproval{}); });
            return;
        // Submit, reject and approve go to the bloc at once, without a question from this page.
        case ReceivePaymentDetailAction::submit:
            bloc()->add(ReceivePaymentDetailSubmit{});
            return;
        case ReceivePaymentDetailAction::reject:
            bloc()->add(ReceivePaymentDetailReject{});
            return;
        case ReceivePaymentDetailAction::approve:
            bloc()->add(ReceivePaymentDetailApprove{});
            return;
    }
}

void ReceivePaymentDetailPage::edit() {
    ReceivePaymentEditRouteArgs args;
    // Only the id travels, so the editor loads the saved receipt itself instead of taking over the
    // copy shown here.
    args.params = ReceivePaymentEditDetailParams{id()};
    saleDetailPush(core_module::argsRoute(kReceivePaymentEditRouteName, std::move(args)));
}

}  // namespace erp_module
