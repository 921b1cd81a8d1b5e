#include "pos_module/src/screen/refund_desk/refund_page.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cancel_presale_order/cancel_presale_order_page.h"
#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"
#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/screen/refund/refund_day_picker.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_receipt_preview.h"
#include "pos_module/src/screen/refund/refund_whole_order.h"
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"
#include "pos_module/src/screen/refund/view/refund_panel.h"
#include "pos_module/src/screen/refund_desk/refund_left_view.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/screen/settlement/balance_settlement.h"
#include "pos_module/src/ui/detail_pane_parts.h"
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "pos_module/src/ui/list_pane_teardown.h"

#include <QHBoxLayout>
#include <QPointer>

namespace pos_module {

namespace {

// The serial numbers a line holds in the refund state, as texts.
std::vector<std::string> refundPageHeldSerials(const RefundState& state, int64_t lineId) {
    std::vector<std::string> held;
    const auto entry = state.totalSerialMap.find(lineId);
    if (entry != state.totalSerialMap.end() && entry->second)
        for (const auto& serial : *entry->second) held.push_back(serial.serialNo);
    return held;
}

std::vector<data_module::RefundPromotionSerialSelection> refundPagePromotionSelections(
    const RefundState& state, int64_t lineId) {
    const auto entry = state.promotionSerialMap.find(lineId);
    return entry == state.promotionSerialMap.end()
               ? std::vector<data_module::RefundPromotionSerialSelection>{}
               : entry->second;
}

QCoro::Task<std::optional<int64_t>> refundPageRetailCancel(data_module::OrderDetailEntity detail) {
    co_return co_await RetailCancelOrderDialog::show(std::move(detail));
}

QCoro::Task<> refundPagePresaleBalance(data_module::OrderDetailEntity detail) {
    auto opening = openPresaleBalanceSettlement(std::move(detail));
    co_await std::move(opening);
}

QCoro::Task<> refundPageCancelPresale(int64_t orderId) {
    return cancelPresaleOrderThenRefund(orderId, &CancelPresaleOrderPage::show, &startWholeOrderRefund);
}

void refundPageOrderDetail(int64_t saleOrderId) {
    NewOrderDetailPage::open(RefundOrderDetailSource{.orderId = saleOrderId, .useErpInfo = false});
}

}  // namespace

RefundPage::RefundPage(Params params, QWidget* parent)
    : core_module::BasePageState(parent), actions_(std::move(params.actions)) {
    if (!actions_.selectSerials) actions_.selectSerials = &showSerialSelectorPage;
    if (!actions_.openSerialQty) actions_.openSerialQty = &RefundSerialQtyDialog::open;
    if (!actions_.openChangeQuantity) actions_.openChangeQuantity = &RefundChangeQuantityDialog::open;
    if (!actions_.showMessage)
        actions_.showMessage = [](CustomCommonDialog::Params p) {
            return CustomCommonDialog::open(std::move(p));
        };
    if (!actions_.openRetailCancel) actions_.openRetailCancel = &refundPageRetailCancel;
    if (!actions_.refundWholeOrder) actions_.refundWholeOrder = &prepareMtoRefund;
    if (!actions_.openPresaleBalance) actions_.openPresaleBalance = &refundPagePresaleBalance;
    if (!actions_.printOnDesk) actions_.printOnDesk = &TempCommonDeskDialog::open;
    if (!actions_.showReceiptPreview) actions_.showReceiptPreview = &OrderPreviewReceiptPage::show;
    if (!actions_.loadRefundTemplate) actions_.loadRefundTemplate = &loadRefundReceiptTemplate;
    if (!actions_.openOrderDetail) actions_.openOrderDetail = &refundPageOrderDetail;
    if (!actions_.cancelPresaleOrder) actions_.cancelPresaleOrder = &refundPageCancelPresale;
    if (!actions_.pickDate)
        actions_.pickDate = [this](QDate current, std::optional<QDate> firstDay, QDate lastDay) {
            return pickRefundDay(this, current, firstDay, lastDay);
        };
    financialStart_ = params.financialStart ? std::move(params.financialStart) : &sessionFinancialStart;

    cubit_ = RefundCubit::create(std::move(params.cubit));
    paginator_ = new core_module::NumberPaginatorController(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    leftView_ = new RefundLeftView({.cubit = cubit_,
                                    .paginator = paginator_,
                                    .beforeOrderChosen = [this] { cubit_->resetRefundQuantityState(); },
                                    .beforePageChange = [this] { cubit_->resetRefundQuantityState(); },
                                    .debounce = std::move(params.debounce)});
    row->addWidget(leftView_, 1);
    const auto later = [this](QCoro::Task<> (RefundPage::*action)()) {
        return [this, action] { (void)(this->*action)(); };
    };
    const ShownOrderDetail shown = [cubit = cubit_]() -> const auto& {
        return cubit->state().orderDetail;
    };
    panel_ = new RefundPanel(
        {.cubit = cubit_,
         .permissions = params.permissions.value_or(RefundPanelPermissions::ofSignedInUser()),
         .onTapLine = [this](int index) { (void)tapLine(index); },
         .onDate = later(&RefundPage::onDateTime),
         .onDetails = [this] { openDetails(); },
         .onPrint = later(&RefundPage::printFromPanel),
         .onCancel =
             presaleOrRetail(shown, later(&RefundPage::cancelPresaleOrder), later(&RefundPage::cancelOrder)),
         .onPayBalance = presaleOrRetail(shown, later(&RefundPage::payPresaleBalance),
                                         [cubit = cubit_] { (void)cubit->payRetailBalance(); }),
         .onRefund = [cubit = cubit_] { (void)cubit->submitRefund(); }});
    row->addWidget(panel_);
    connect(leftView_, &OrderSearchListColumn::orderChosenByKeyboard, panel_, &RefundPanel::arriveByKeyboard);

    disposeBag().add(core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [this](const core_module::AppTabDidChangedEvent& event) { onTabChanged(event.name); }));
    disposeBag().add(
        core_module::EventHub::on<RefreshRefundListEvent>().listen([this](const RefreshRefundListEvent&) {
            cubit_->searchByOrderNo();
            restartAtFirstPage();
        }));
    disposeBag().add(
        core_module::EventHub::on<RefundFromOrderEvent>().listen([this](const RefundFromOrderEvent& event) {
            cubit_->searchByOrderNo(event.orderNo);
            restartAtFirstPage();
        }));
    disposeBag().add(core_module::EventHub::on<PrintReceiptEvent>().listen(
        [this](const PrintReceiptEvent& event) { (void)onPrintShortcut(event.name); }));
    initState();
}

RefundPage::~RefundPage() {
    dispose();
    closeListAndPane(leftView_, panel_, *cubit_);
}

void RefundPage::restartAtFirstPage() {
    paginator_->setCurrentPage(0);
    paginator_->notifyListeners();
}

void RefundPage::onTabChanged(const std::string& tabName) {
    if (tabName != kTabName) return;
    restartAtFirstPage();
    focusTabPageFirstControl(*this);
}

QCoro::Task<> RefundPage::onDateTime() {
    QPointer<RefundPage> self(this);
    const QDate current = toQDateTime(cubit_->state().time).date();
    const auto firstDay = CashierCartActions::firstSelectableDay(financialStart_());
    const QDate lastDay = CashierCartActions::lastSelectableDay(QDate::currentDate());
    const auto pickDate = actions_.pickDate;
    const auto cubit = cubit_;
    auto picking = pickDate(current, firstDay, lastDay);
    const auto picked = co_await std::move(picking);
    if (!self || !picked || cubit->isClosed()) co_return;
    // the day picked, at the time of day shown before
    const QDateTime shown = toQDateTime(cubit->state().time);
    cubit->changeRefundDate(fromQDateTime(QDateTime(*picked, shown.time())));
}

void RefundPage::openDetails() {
    const auto& detail = cubit_->state().orderDetail;
    if (detail && detail->form && detail->form->id) actions_.openOrderDetail(*detail->form->id);
}

QCoro::Task<> RefundPage::printFromPanel() {
    const auto& detail = cubit_->state().orderDetail;
    if (detail && detail->form && isNotYetRefundedOrder(*detail)) {
        core_module::showToast(pos_module::PosTexts::current().no_refunds_on_order_no_print());
        co_return;
    }
    auto printing = printReceipt();
    co_await std::move(printing);
}

QCoro::Task<> RefundPage::cancelPresaleOrder() {
    const auto& detail = cubit_->state().orderDetail;
    if (!detail || !detail->form || !detail->form->id) co_return;
    const auto cancel = actions_.cancelPresaleOrder;
    auto cancelling = cancel(*detail->form->id);
    co_await std::move(cancelling);
}

QCoro::Task<> RefundPage::tapLine(int index) {
    QPointer<RefundPage> self(this);
    const auto state = cubit_->state();
    if (!state.orderDetail || !state.orderDetail->infoList || index < 0 ||
        std::size_t(index) >= state.orderDetail->infoList->size())
        co_return;
    const auto& detail = *state.orderDetail;
    if (isCreditOrderWithBalance(detail)) co_return;
    const auto line = (*detail.infoList)[std::size_t(index)];
    cubit_->selectGoods(line.id);
    if (isPresaleOrderWithBalance(detail)) {
        if (line.isSerial.value_or(false)) {
            auto choosing = chooseLineSerials(index, true);
            co_await std::move(choosing);
        }
        co_return;
    }
    if (!isNotYetRefundedOrder(detail) || !line.id) co_return;
    const int64_t lineId = *line.id;
    const auto cubit = cubit_;
    if (line.serial && !line.serial->empty()) {
        const auto entry = state.totalSerialMap.find(lineId);
        RefundSerialQtyDialog::Params dialog{
            .orderDetail = line,
            .serials = entry == state.totalSerialMap.end() ? std::nullopt : entry->second,
            .promotionSelections = refundPagePromotionSelections(state, lineId),
            .onSerialsConfirm =
                [cubit, lineId](std::vector<RefundSerial> serials) {
                    cubit->setRefundSerials(lineId, std::move(serials));
                },
            .onPromotionSerialsConfirm =
                [cubit, lineId](std::vector<data_module::RefundPromotionSerialSelection> selections) {
                    cubit->setPromotionSerials(lineId, std::move(selections));
                }};
        auto opening = actions_.openSerialQty(std::move(dialog));
        co_await std::move(opening);
        co_return;
    }
    const auto s = pos_module::PosTexts::current();
    const auto current = state.refundQuantityMap.find(lineId);
    auto quantity = core_module::QuantityElement::from(
        current == state.refundQuantityMap.end() ? std::string("0") : current->second);
    if (quantity.value == 0) quantity = line.nums;
    const auto showMessage = actions_.showMessage;
    RefundChangeQuantityDialog::Params dialog{
        .onQuantityChanged =
            [cubit, lineId, showMessage, s](core_module::QuantityElement chosen) {
                const auto exceeded = cubit->changeRefundQuantity(lineId, chosen.toJson());
                if (!exceeded) return;
                auto telling = showMessage(
                    {.title = s.maximum_exceeded(),
                     .content = formatWithArgs(s.maximum_exceeded_tips(),
                                               {QString::fromStdString(exceeded->nums.toJson())})});
                (void)telling;
            },
        .title = s.change_refund_quantity(),
        .label = s.refund_quantity(),
        .quantity = quantity,
        .maxQuantity = line.nums,
        .line = line,
        .selectedSubProducts = refundPagePromotionSelections(state, lineId),
        .onSubProductsChanged =
            [cubit, lineId](std::vector<data_module::RefundPromotionSerialSelection> selections) {
                cubit->setPromotionSerials(lineId, std::move(selections));
            }};
    auto opening = actions_.openChangeQuantity(std::move(dialog));
    co_await std::move(opening);
}

QCoro::Task<> RefundPage::chooseLineSerials(int index, bool onTapSelected) {
    const auto state = cubit_->state();
    if (!state.orderDetail || !state.orderDetail->infoList || index < 0 ||
        std::size_t(index) >= state.orderDetail->infoList->size())
        co_return;
    const auto line = (*state.orderDetail->infoList)[std::size_t(index)];
    if (!line.isSerial.value_or(false) || !line.id) co_return;
    const auto held = refundPageHeldSerials(state, *line.id);
    const int64_t required = line.nums.toInt();
    if (!onTapSelected && int64_t(held.size()) == required) co_return;
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->goodsId = line.goodsId.value_or(0);
    query->skuId = line.goodSpecificsInfoId.value_or(0);
    query->preselectedSerials = held;
    query->requiredCount = required;
    const auto cubit = cubit_;
    const int64_t lineId = *line.id;
    auto choosing = actions_.selectSerials(std::move(query));
    const auto chosen = co_await std::move(choosing);
    if (cubit->isClosed() || !chosen || chosen->empty()) co_return;
    std::vector<RefundSerial> serials;
    for (const auto& goods : *chosen)
        for (const auto& number : goods.serials)
            serials.push_back({.serialNo = number, .specification = std::nullopt, .isSelected = true});
    cubit->setRefundSerials(lineId, std::move(serials));
}

QCoro::Task<> RefundPage::payPresaleBalance() {
    auto detail = cubit_->state().orderDetail;
    if (!detail || !detail->infoList) co_return;
    const auto state = cubit_->state();
    for (std::size_t i = 0; i < detail->infoList->size(); ++i) {
        auto& line = (*detail->infoList)[i];
        if (!line.isSerial.value_or(false) || !line.id) continue;
        auto held = refundPageHeldSerials(state, *line.id);
        if (int64_t(held.size()) != line.nums.toInt()) {
            auto choosing = chooseLineSerials(int(i));
            co_await std::move(choosing);
            co_return;
        }
        line.serial = std::move(held);
    }
    auto opening = actions_.openPresaleBalance(std::move(*detail));
    co_await std::move(opening);
}

QCoro::Task<> RefundPage::cancelOrder() {
    const auto& detail = cubit_->state().orderDetail;
    if (!detail) co_return;
    auto cancelling =
        cancelRetailOrderThenRefund(*detail, actions_.openRetailCancel, actions_.refundWholeOrder);
    co_await std::move(cancelling);
}

QCoro::Task<> RefundPage::onPrintShortcut(QString tabName) {
    if (tabName != QLatin1String(kTabName)) co_return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (navigator && navigator->router().canPop()) co_return;  // something is open above the page
    core_module::app_log::info(QStringLiteral("refund page ctrl + p print receipt"));
    const auto detail = cubit_->state().orderDetail;
    if (!detail) co_return;
    if (detail->form && isNotYetRefundedOrder(*detail)) {
        core_module::showToast(pos_module::PosTexts::current().no_refunds_on_order_no_print());
        co_return;
    }
    QPointer<RefundPage> self(this);
    auto building = refundReceipt();
    auto receipt = co_await std::move(building);
    if (!self || !receipt) co_return;
    const auto printOnDesk = self->actions_.printOnDesk;
    auto printing = printOnDesk(std::move(*receipt));
    co_await std::move(printing);
}

QCoro::Task<std::optional<ReceiptOutputParams>> RefundPage::refundReceipt() {
    return refundReceiptOf(cubit_->state().orderDetail, cubit_->companyId().toStdString(),
                           actions_.loadRefundTemplate);
}

QCoro::Task<> RefundPage::printReceipt() {
    QPointer<RefundPage> self(this);
    const auto detail = cubit_->state().orderDetail;
    auto building = refundReceipt();
    auto receipt = co_await std::move(building);
    if (!self || !receipt || !detail) co_return;
    auto preview = refundPreviewParams(std::move(*receipt), *detail);
    const auto showPreview = self->actions_.showReceiptPreview;
    auto showing = showPreview(std::move(preview));
    co_await std::move(showing);
}

QWidget* buildRefundRoutePage(const core_module::PageRouteInfo&) {
    return new RefundPage({});
}

}  // namespace pos_module
