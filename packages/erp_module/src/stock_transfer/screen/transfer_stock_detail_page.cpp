/*
 * Shows one transfer order and turns the user's taps into bloc events or further pages. A state
 * from the bloc goes through render, which first works out the offer for the bars and then picks
 * loading, failure or content for the body. Both halves remember what they last showed and rebuild
 * only when something differs. The remembered order and stock maps are also the data the item
 * panel points into, so they are set before the panel is built.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_detail_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"
#include "erp_module/src/ui/document_page/document_print.h"
#include "service_module/src/user/user_open_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr const char* kTransferDetailPrintModule = "transfers_order";
constexpr int kTransferDetailButtonHeight = 46;

using S = erp_module::ErpTexts;

// One row per action. The labels are pointers to ErpTexts members rather than texts, so building
// the table once, on the first call, does not fix any wording. The rows with an icon are the ones
// transferDetailOffer puts in the menu; the rest go to the bottom strip.
const DocumentActions<TransferDetailAction>& transferDetailActions() {
    static const DocumentActions<TransferDetailAction> rows{
        {TransferDetailAction::share, &S::share, "images/ic_share.svg"},
        {TransferDetailAction::print, &S::print_t, "images/printer.svg"},
        {TransferDetailAction::remove, &S::delete_, "images/trash.svg", true},
        {TransferDetailAction::revokeApproval, &S::revoke_approval, "images/ic_arrow_counter_clockwise.svg",
         true},
        {TransferDetailAction::submitApproval, &S::submit_approval},
        {TransferDetailAction::reject, &S::rejected},
        {TransferDetailAction::approve, &S::approved_t},
        {TransferDetailAction::markAsCompleted, &S::mark_as_completed},
        {TransferDetailAction::ship, &S::ship},
        {TransferDetailAction::receive, &S::receive},
    };
    return rows;
}

// The bar's secondary actions are outlined.
bool transferDetailOutlined(TransferDetailAction action) {
    return action == TransferDetailAction::reject || action == TransferDetailAction::markAsCompleted;
}

// The permission is asked for again at each render instead of being kept in the page. Without a
// registered user service a default-constructed permission is used.
service_module::OpenUserPermission transferDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

std::shared_ptr<core_module::AppNavigator> transferDetailNavigator() {
    return core_module::DI::tryGet<core_module::AppNavigator>();
}

// The transfer editor on this order.
void openTransferEditor(const TransferStockOrderDetailEntity& order) {
    if (const auto navigator = transferDetailNavigator())
        (void)navigator->push(transferStockCreateRoute(order));
}

}  // namespace

// A null order becomes nullopt and takes the same path as a loaded one. The error side of the
// result is dropped here and replaced by an empty object.
Json transferDetailDocument(const TransferStockOrderDetailEntity* order) {
    const auto data =
        documentPrintData(order ? std::optional<TransferStockOrderDetailEntity>(*order) : std::nullopt);
    return data.isRight() ? data.right() : Json::object();
}

TransferStockDetailPage::TransferStockDetailPage(int64_t id, Params params, QWidget* parent)
    : DocumentPage(transferDetailActions(),
                   {.title = erp_module::ErpTexts::current().transfer_detail(),
                    .bar = {.buttonHeight = kTransferDetailButtonHeight,
                            .spacing = 8,
                            .margins = {16, 8, 16, 8},
                            .boldLabels = true,
                            .keepsHeight = true},
                    .appBarEnd = 4,
                    .menuName = QStringLiteral("transferDetailMenu")},
                   nullptr, false, parent),
      bloc_(std::make_unique<TransferStockDetailBloc>(id)),
      params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockDetailPage"));
    frame().setBottomBar({});
    // This comes last because render uses the frame and the remembered fields, which have to be
    // ready before the first state arrives.
    bloc_.watch([this](const TransferStockDetailState& state) { render(state); });
}

// Defined here and not in the header, where the bloc is only forward-declared: destroying the
// owned bloc needs its complete type.
TransferStockDetailPage::~TransferStockDetailPage() = default;

bool TransferStockDetailPage::showsState(const TransferStockDetailState& state) const {
    // The order is compared by pointer and the stock maps by their contents. A reload that brings
    // equal data in a new object therefore counts as a different order.
    return content() && shownOrder_ == state.data && shownSource_ == state.sourceGoodsStock &&
           shownDestination_ == state.destinationGoodsStock;
}

void TransferStockDetailPage::render(const TransferStockDetailState& state) {
    renderBars(state);
    renderBody(state);
}

void TransferStockDetailPage::renderBars(const TransferStockDetailState& state) {
    const auto& order = state.data;
    // No order, or an order without a form, gives no status, so the bars are emptied while nothing
    // is loaded.
    const auto examine = order && order->form ? order->form->examine : std::nullopt;
    offer_ = transferDetailOffer(examine, transferDetailPermission());
    // shownOffer_ starts out empty and an empty optional equals no offer, so the first state sets
    // the bars even if it offers nothing. After that an equal offer leaves them alone.
    if (shownOffer_ == offer_) return;
    shownOffer_ = offer_;
    showAppBar(offer_.edit ? std::function<void()>([this] { edit(); }) : nullptr, offer_.menu, offer_.more);
    std::vector<DocumentBarButton> buttons;
    for (const auto action : offer_.buttons)
        buttons.push_back(barButtonOf(action, transferDetailOutlined(action)));
    frame().setBottomBar(buttons);
}

void TransferStockDetailPage::renderBody(const TransferStockDetailState& state) {
    // Loading wins over an error or data that the state still carries. A state with neither error
    // nor data also counts as loading, so past the next two checks state.data is known to be set,
    // which buildContent relies on.
    if (state.isLoading || (!state.errMsg && !state.data)) {
        frame().showLoading();
        return;
    }
    if (state.errMsg) {
        frame().showMessage(QString::fromStdString(*state.errMsg));
        return;
    }
    // The price permission is not part of the bloc's state, so it is remembered and compared on
    // its own; a change in it rebuilds the content at the next render.
    const bool showPrice = transferDetailPermission().has(QStringLiteral("transfer_price"));
    if (!frame().hasContent() || state.data != shownOrder_ || state.sourceGoodsStock != shownSource_ ||
        state.destinationGoodsStock != shownDestination_ || shownPrice_ != showPrice)
        buildContent(state, showPrice);
    // Needed even when nothing was rebuilt, since loading or a failure may have taken the place of
    // the content.
    frame().showContent();
}

void TransferStockDetailPage::buildContent(const TransferStockDetailState& state, bool showPrice) {
    // Saved before any widget is made: the item panel receives the addresses of the two stock
    // members and of the order's line list. Sharing the order here keeps that list alive after the
    // bloc has moved on to a newer one.
    shownOrder_ = state.data;
    shownSource_ = state.sourceGoodsStock;
    shownDestination_ = state.destinationGoodsStock;
    shownPrice_ = showPrice;
    const auto& order = *state.data;
    const auto& form = order.form;
    const auto lines = order.info.value_or(List<OrderGoodsInfoEntity>{});
    const auto examine = form ? form->examine : std::nullopt;

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(8);
    header_ = new TransferStockDetailHeaderMeta(form, lines);
    column->addWidget(header_);
    column->addWidget(new TransferStockDetailWarehouseCard(form ? form->outWarehouseName : std::nullopt,
                                                           form ? form->inWarehouseName : std::nullopt));
    const auto status = transferStockStatusOf(examine);
    // The part pointers are cleared before each condition, so that a part left out this time does
    // not keep pointing at a widget of the previous content.
    carrier_ = nullptr;
    if ((status == TransferStockStatus::inTransit || status == TransferStockStatus::completed) &&
        order.shippingAddress) {
        carrier_ = new TransferStockDetailCarrierCard(*order.shippingAddress);
        column->addWidget(carrier_);
    }
    items_ = nullptr;
    // Lines that are not empty mean that order.info has a value, which is what allows it to be
    // dereferenced for the panel.
    if (!lines.empty()) {
        // A missing cost list is treated as an empty one: the total becomes "0" before formatting
        // and the expenses row cannot be tapped.
        const auto costs = order.cost.value_or(List<TransferStockOrderDetailCost>{});
        QPointer<TransferStockDetailPage> self(this);
        // the panel keeps pointers to what it is built from: the shown copies outlive it
        items_ =
            new TransferStockDetailItemsPanel({.examine = examine,
                                               .lines = &*order.info,
                                               .expenseTotalText = core_module::MoneyFormatter::format(
                                                   QString::fromStdString(transferDetailExpenseTotal(costs))),
                                               .hasExpenseLines = !costs.empty(),
                                               .sourceGoodsStock = &shownSource_,
                                               .destinationGoodsStock = &shownDestination_,
                                               .showPrice = showPrice,
                                               .onExpensesTap =
                                                   [self] {
                                                       // The QPointer turns null when the page is
                                                       // destroyed, so a tap that arrives later does
                                                       // nothing.
                                                       if (self) self->openExpenses();
                                                   },
                                               .onQtyTap =
                                                   [self](const OrderGoodsInfoEntity& line) {
                                                       if (self) self->openQuantityDetail(line);
                                                   }});
        column->addWidget(items_);
    }
    notes_ = nullptr;
    const auto note = form ? form->data : std::nullopt;
    const auto files = form ? form->file : std::nullopt;
    // The panel's own test decides, so that no empty card appears when there is neither a note nor
    // a file.
    if (TransferStockDetailNotesPanel::shows(note, files)) {
        notes_ = new TransferStockDetailNotesPanel(note, files.value_or(List<FileEntity>{}));
        column->addWidget(notes_);
    }
    column->addSpacing(16);
    column->addStretch(1);

    frame().setScrolledContent(content, QStringLiteral("transferDetailScroll"));
}

void TransferStockDetailPage::edit() {
    if (const auto& order = bloc_->state().data) openTransferEditor(*order);
}

void TransferStockDetailPage::run(TransferDetailAction action) {
    const erp_module::ErpTexts s;
    // A copy of the shared pointer, so the order stays alive through the switch even if the bloc
    // replaces its state meanwhile.
    const auto order = bloc_->state().data;
    switch (action) {
        case TransferDetailAction::share:
            // Share hands over the JSON with a failure already turned into an empty object, while
            // print below passes the result on with its error, leaving that to the helper.
            documentPrintOrShare(transferDetailDocument(order.get()), params_.print,
                                 kTransferDetailPrintModule, true);
            return;
        case TransferDetailAction::print:
            documentPrintOrShare(
                documentPrintData(order ? std::optional<TransferStockOrderDetailEntity>(*order)
                                        : std::nullopt),
                params_.print, kTransferDetailPrintModule, false);
            return;
        // Delete and revoke do not send their event here. It sits in the callback given to the
        // confirmation.
        case TransferDetailAction::remove:
            (void)documentConfirmAfterMenu(this, s.confirm_delete(),
                                           [this] { bloc_->add(TransferStockDetailDelete{}); });
            return;
        case TransferDetailAction::revokeApproval:
            (void)documentConfirmAfterMenu(this, s.tip_confirm_revoke_approval_transfer_stock(),
                                           [this] { bloc_->add(TransferStockDetailRevokeApproval{}); });
            return;
        // Submitting and rejecting use the same event and differ in the code it carries, 0 here
        // and 4 for reject. Approving has an event of its own.
        case TransferDetailAction::submitApproval:
            bloc_->add(TransferStockDetailChangeStatus{0});
            return;
        case TransferDetailAction::reject:
            bloc_->add(TransferStockDetailChangeStatus{4});
            return;
        case TransferDetailAction::approve:
            bloc_->add(TransferStockDetailSubmitApprove{});
            return;
        // These three open the same route. The flag is true for markAsCompleted alone; ship and
        // receive pass the same arguments, so only the order's own status tells them apart.
        case TransferDetailAction::markAsCompleted:
        case TransferDetailAction::ship:
        case TransferDetailAction::receive: {
            const auto navigator = transferDetailNavigator();
            if (!order || !navigator) return;
            (void)navigator->push(
                transferStockShipRoute(*order, action == TransferDetailAction::markAsCompleted));
            return;
        }
    }
}

void TransferStockDetailPage::openQuantityDetail(const OrderGoodsInfoEntity& line) {
    (void)TransferStockQtyDetailPage::show(TransferStockQtyDetailPage::paramsOf(line));
}

void TransferStockDetailPage::openExpenses() {
    // The costs are read when the tap comes, not when the content was built. Without an order the
    // list opens empty.
    const auto& order = bloc_->state().data;
    openTransferExpenseList(order ? order->cost.value_or(List<TransferStockOrderDetailCost>{})
                                  : std::vector<TransferStockOrderDetailCost>{},
                            config_module::Config::symbol().currencySymbol);
}

}  // namespace erp_module
