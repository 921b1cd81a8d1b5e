/*
 * Shows one stock document and passes the user's actions on to its bloc. Every state the bloc
 * emits goes through render(), which first updates the bars from the approval and the user's
 * rights and then picks content, loading, failure or blank for the body. Content is rebuilt only
 * when the state carries another view model object. Approve, revoke, delete and reload are sent as
 * events, while printing, tracing and the expenses sheet read the bloc's current data directly.
 */
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_page.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_cards.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/other_stock/vo/other_stock_print_data.h"
#include "erp_module/src/ui/erp_route_push.h"
#include "service_module/src/user/user_open_service.h"

#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int kOtherStockDetailButtonHeight = 48;

using S = erp_module::ErpTexts;

// Approve has no icon, as it appears as a bar button and not as a menu entry. The table is static,
// so the reference handed to the base class stays valid.
const DocumentActions<OtherStockDetailAction>& otherStockDetailActions() {
    static const DocumentActions<OtherStockDetailAction> rows{
        {OtherStockDetailAction::revokeApproval, &S::revoke_approval, "images/arrow_arc_left.svg"},
        {OtherStockDetailAction::remove, &S::delete_, "images/trash.svg", true},
        {OtherStockDetailAction::print, &S::print_t, "images/printer.svg"},
        {OtherStockDetailAction::approve, &S::approve},
    };
    return rows;
}

// Read anew on each call, so changed rights count from the next state on. When no user service is
// registered, a default-constructed permission stands in.
service_module::OpenUserPermission otherStockDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

}  // namespace

OtherStockDetailPage::OtherStockDetailPage(OtherStockDocumentType type, int64_t id, Params params,
                                           QWidget* parent)
    : DocumentPage(
          otherStockDetailActions(),
          {.title = isOtherStockIn(type) ? S::current().stock_in_details() : S::current().stock_out_details(),
           .bar = {.buttonHeight = kOtherStockDetailButtonHeight, .spacing = 0, .boldLabels = true},
           .appBarEnd = 8},
          nullptr, true, parent),
      type_(type),
      id_(id),
      params_(std::move(params)),
      bloc_(std::make_unique<OtherStockDetailBloc>(type, id)) {
    setObjectName(isOtherStockIn(type_) ? QStringLiteral("OtherStockInDetailPage")
                                        : QStringLiteral("OtherStockOutDetailPage"));
    // The button is created once and afterwards only shown or hidden with the bar, because
    // approveButton() takes the first bar button without checking that there is one.
    frame().setBottomBar({barButtonOf(OtherStockDetailAction::approve, false)});
    frame().showBottomBar(false);

    // Watching starts before the first event is added, so the states of the first load reach
    // render().
    bloc_.watch([this](const OtherStockDetailState& state) { render(state); });
    bloc_->add(OtherStockDetailStarted{});
    // The callback uses this, so the subscription is kept in saved_ and cancelled in the
    // destructor.
    saved_ = core_module::EventHub::on<OtherStockOrderCreateOrEditEvent>().listen(
        [this](const OtherStockOrderCreateOrEditEvent& event) {
            // the other kind's ids are another document's
            if (event.id == id_ && isOtherStockIn(event.type) == isOtherStockIn(type_))
                bloc_->add(OtherStockDetailReload{});
        });
    initState();
}

OtherStockDetailPage::~OtherStockDetailPage() {
    if (saved_) saved_->cancel();
}

bool OtherStockDetailPage::showsState(const OtherStockDetailState& state) const {
    // Compares pointers, not values: an equal document loaded again counts as a different one
    // until its content is built.
    return state.data && content() && shown_ == state.data;
}

void OtherStockDetailPage::render(const OtherStockDetailState& state) {
    renderBars(state);
    renderBody(state);
}

void OtherStockDetailPage::renderBars(const OtherStockDetailState& state) {
    // The approval is read only when data is there; before that the offer is empty.
    offer_ = otherStockDetailOffer(type_, state.data != nullptr, state.data && state.data->header.isApproved,
                                   otherStockDetailPermission());
    // shownOffer_ starts without a value, so the first render always sets up the bars, even for an
    // offer with every flag false. After that, equal offers leave them untouched.
    if (shownOffer_ == offer_) return;
    shownOffer_ = offer_;
    showAppBar(offer_.edit ? std::function<void()>([this] { edit(); }) : nullptr, offer_.menuActions(),
               offer_.menu());
    frame().showBottomBar(offer_.approve);
}

void OtherStockDetailPage::renderBody(const OtherStockDetailState& state) {
    // Data comes before loading and errors: as long as the state holds a document it stays
    // visible, even if a reload is running or has failed.
    if (state.data) {
        // The second condition covers a frame that no longer holds content although the document
        // is the same.
        if (state.data != shown_ || !frame().hasContent()) buildContent(state.data);
        frame().showContent();
        return;
    }
    if (state.loading) {
        frame().showLoading();
        return;
    }
    // an empty message shows nothing: there is nothing to say why
    if (state.errorMessage && !state.errorMessage->isEmpty())
        frame().showFailed();
    else
        frame().showBlank();
}

void OtherStockDetailPage::buildContent(const std::shared_ptr<const OtherStockDetailViewModel>& data) {
    // From here on header_, summary_ and notes_ must all point into the new content, which is why
    // each is assigned again below.
    shown_ = data;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    header_ = new OtherStockDetailHeader(data->header);
    column->addWidget(header_);
    // The callbacks are held by the cards, so they check through a QPointer that the page still
    // exists before calling it.
    QPointer<OtherStockDetailPage> self(this);
    summary_ = new OtherStockDetailSummaryCard(*data, {.onTrace =
                                                           [self](int index) {
                                                               if (self) (void)self->traceLine(index);
                                                           },
                                                       .onExpenses =
                                                           [self] {
                                                               if (self) self->openExpenses();
                                                           }});
    column->addWidget(summary_);
    // Cleared first, since the new document may have no notes card and the old pointer would
    // belong to the previous content.
    notes_ = nullptr;
    if (OtherStockDetailNotesCard::shows(data->notes)) {
        notes_ = new OtherStockDetailNotesCard(data->notes);
        column->addWidget(notes_);
    }
    column->addStretch(1);
    frame().setScrolledContent(content, QStringLiteral("otherStockDetailScroll"));
}

// Both the menu and the bar button end here. The two coroutines are started without waiting for
// them; their results carry nothing to handle.
void OtherStockDetailPage::run(OtherStockDetailAction action) {
    switch (action) {
        case OtherStockDetailAction::revokeApproval:
            revokeApproval();
            return;
        case OtherStockDetailAction::remove:
            (void)confirmDelete();
            return;
        case OtherStockDetailAction::print:
            (void)printDocument();
            return;
        case OtherStockDetailAction::approve:
            approve();
            return;
    }
}

void OtherStockDetailPage::edit() {
    // Nothing is awaited here: a save is noticed through the event subscribed to in the
    // constructor, which reloads this page.
    erpPushDeclared(otherStockEditRoute(type_, OtherStockPanelEdit{id_}));
}

void OtherStockDetailPage::revokeApproval() {
    bloc_->add(OtherStockDetailRevokeApproval{});
}

void OtherStockDetailPage::approve() {
    bloc_->add(OtherStockDetailApprove{});
}

void OtherStockDetailPage::refresh() {
    bloc_->add(OtherStockDetailReload{});
}

QCoro::Task<> OtherStockDetailPage::confirmDelete() {
    return documentConfirmAfterMenu(this, erp_module::ErpTexts().confirm_delete(),
                                    [this] { bloc_->add(OtherStockDetailDeleteOrder{}); });
}

QCoro::Task<> OtherStockDetailPage::printDocument() {
    // The copied shared pointer keeps this document alive through the wait, even if a reload puts
    // another one in the state.
    const auto data = bloc_->state().data;
    if (!data) co_return;
    const auto document = otherStockPrintData(data->detail, data->customer, data->supplier);
    // A left result means that no print data could be made; its message is shown and nothing is
    // printed.
    if (document.isLeft()) {
        core_module::showToast(QString::fromUtf8(document.left().what()));
        co_return;
    }
    const std::string module = isOtherStockIn(type_) ? kInboundPrintModule : kOutboundPrintModule;
    // The helper lives in the coroutine's frame, so it outlasts the print job awaited below.
    const PrintPdfHelper helper(params_.print);
    auto printing = helper.print(document.right(), module);
    co_await std::move(printing);
}

QCoro::Task<> OtherStockDetailPage::traceLine(int index) {
    const auto data = bloc_->state().data;
    // The index comes from a card and is checked against the current items, which a reload may
    // have shortened: with 3 lines, 0 to 2 pass and 3 does nothing.
    if (!data || index < 0 || std::size_t(index) >= data->items.size()) co_return;
    // The line is passed by value, so the trace does not depend on the view model staying in the
    // state.
    auto tracing = otherStockLineTrace(data->items[std::size_t(index)], QPointer<QWidget>(this),
                                       params_.sheets.openTrace);
    co_await std::move(tracing);
}

void OtherStockDetailPage::openExpenses() {
    const auto data = bloc_->state().data;
    // Nothing opens without a document, without expense entries or when the page was given no
    // function to open the sheet.
    if (!data || data->detail.cost.empty() || !params_.sheets.openExpenses) return;
    params_.sheets.openExpenses(data->detail.cost, config_module::Config::symbol().currencyCode,
                                data->summary.totalExpensesText.toStdString());
}

}  // namespace erp_module
