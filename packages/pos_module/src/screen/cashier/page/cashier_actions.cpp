/*
 * Turns taps on goods and the cart's buttons into dialogs, pages and events for the cart bloc. A
 * tapped line passes through a fixed chain: serials or a specification are chosen first, a presale
 * line then leaves for its own dialog, and what remains is added to the cart. Coroutines that go
 * on using members after a dialog closes first check a shared flag, which the destructor clears.
 * The bloc is fetched through a source function at the moment of use, and when there is none no
 * event is sent.
 */
#include "pos_module/src/screen/cashier/page/cashier_actions.h"

#include "core_base/src/di/di.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pos_module {
namespace {

constexpr const char* kCashierMadeToOrder = "MADE_TO_ORDER";
// Quantities are whole numbers of ten-thousandths: 1.5 is held as 15000 and 2 as 20000.
constexpr int64_t kCashierQuantityScale = 10000;

// The pointer turns null when the cell is destroyed; a cell that still exists but is hidden,
// itself or through a parent, fails the second test.
bool cashierCellShown(const QPointer<QWidget>& cell) {
    return cell && cell->isVisible();
}

// The serial numbers the lines of the current cart already hold.
std::vector<std::string> cashierCartSerials() {
    const auto carts = core_module::DI::tryGet<CartDataManager>();
    return carts ? carts->currentCart().serialNumbers() : std::vector<std::string>();
}

}  // namespace

// After withDefaults no dialog function is empty, so the methods below call them without a check.
CashierActions::CashierActions(CashierDialogs dialogs, BlocSource bloc)
    : dialogs_(CashierDialogs::withDefaults(std::move(dialogs))), bloc_(std::move(bloc)) {
    if (!bloc_) bloc_ = [] { return core_module::DI::tryGet<CartListBloc>(); };
}

// A coroutine waiting in a dialog holds its own copy of the shared pointer, so it can still read
// the flag once this object is gone.
CashierActions::~CashierActions() {
    *alive_ = false;
}

std::shared_ptr<CartListBloc> CashierActions::cartBloc() const {
    return bloc_();
}

// The line is taken by value: it lives in the coroutine's frame and survives the waits, whatever
// the caller does with its own.
QCoro::Task<> CashierActions::onClickSkuItem(data_module::SkuItem line) {
    const auto alive = alive_;
    if (line.isSerial) {
        auto query = std::make_shared<SerialSelectorQuerySpu>();
        query->goodsId = line.goodsId;
        query->excludedSerials = cashierCartSerials();
        query->preselectCartSerials = true;
        query->requireOnSale = true;
        auto picking = dialogs_.pickSerials(std::move(query));
        auto chosen = co_await std::move(picking);
        // The flag comes first, before any member is touched. A cancelled dialog and an empty
        // choice both end here, and addSerialLines relies on that.
        if (!*alive || !chosen || chosen->empty()) co_return;
        auto adding = addSerialLines(line, std::move(*chosen), nullptr, {});
        co_await std::move(adding);
        co_return;
    }
    if (!line.isSingleSku) {
        auto picking = dialogs_.pickSpecification(line.goodsId);
        const auto chosen = co_await std::move(picking);
        if (!*alive || !chosen || chosen->empty()) co_return;
        // The chosen line replaces the tapped one, so the presale test below reads the flag of the
        // chosen specification.
        line = chosen->front();  // further lines are not used
    }
    if (line.isPresale) {
        auto showing = showPresaleOrderInfo({line});
        co_await std::move(showing);
        co_return;
    }
    if (const auto bloc = cartBloc()) bloc->add(CartListAddSkuItemEvent{line});
}

// Needs a non-empty `chosen`, which both callers check. `line` is a reference into the caller's
// coroutine frame and stays valid because the caller awaits this task.
QCoro::Task<> CashierActions::addSerialLines(const data_module::SkuItem& line, SkuLines chosen, QWidget* cell,
                                             std::function<void()> fly) {
    // The first line's flag decides for the whole batch: it goes either to the presale dialog or
    // to the cart, never split.
    if (chosen.front().isTriggerPresale) {
        auto showing = showPresaleOrderInfo(std::move(chosen));
        co_await std::move(showing);
        co_return;
    }
    if (const auto bloc = cartBloc())
        bloc->add(
            CartListBatchSkuItemsEvent{.goodsId = line.goodsId, .items = std::move(chosen), .replace = true});
    if (!fly || !cell) co_return;
    // the cart redraws with the batch first; the flight starts from the cell as it then is
    QPointer<QWidget> guard(cell);
    // With the cell as context, Qt drops the timer if the cell is destroyed during the delay; the
    // guard adds the case of a cell that is merely hidden by then.
    QTimer::singleShot(kBatchFlightDelay, cell, [guard, fly = std::move(fly)] {
        if (cashierCellShown(guard)) fly();
    });
}

// Unlike the desktop tap, serial goods and goods with several specifications share one pushed page
// here, and bundle or add-on lines take a further promotion step.
QCoro::Task<> CashierActions::onTapMobileSkuItem(data_module::SkuItem line, QWidget* cell,
                                                 std::function<void()> fly) {
    const auto alive = alive_;
    QPointer<QWidget> guard(cell);
    if (line.isSerial || !line.isSingleSku) {
        auto picking = dialogs_.pushSpecificationPage(line.goodsId);
        auto chosen = co_await std::move(picking);
        if (!*alive || !chosen || chosen->empty()) co_return;
        if (line.isSerial) {
            // The pointer is read after the wait: if the cell was destroyed meanwhile it is null,
            // and the lines are added without a flight.
            auto adding = addSerialLines(line, std::move(*chosen), guard.data(), std::move(fly));
            co_await std::move(adding);
            co_return;
        }
        line = chosen->front();
    }
    // Tested before the bundle and add-on flags, so a presale line never reaches the
    // related-promotion dialog.
    if (line.isPresale) {
        auto showing = showPresaleOrderInfo({line});
        co_await std::move(showing);
        co_return;
    }
    if (line.isSubBundle || line.isSubAddOn) {
        auto picking = dialogs_.pickRelatedPromotion(line);
        const auto related = co_await std::move(picking);
        // Cancelling adds nothing, not even the tapped line; otherwise the answered line is added
        // in its place.
        if (!*alive || !related) co_return;
        if (const auto bloc = cartBloc()) bloc->add(CartListAddSkuItemEvent{*related});
        if (fly && cashierCellShown(guard)) fly();
        co_return;
    }
    if (const auto bloc = cartBloc()) bloc->add(CartListAddSkuItemEvent{line});
    if (fly && cashierCellShown(guard)) fly();
}

QCoro::Task<> CashierActions::showPresaleOrderInfo(SkuLines lines) {
    PresaleOrderInfoParam param{.lines = std::move(lines)};
    // Without a cart bloc the dialog still opens, with the lines alone. The cart's values are
    // copied before the wait, so no reference to its state is held while the dialog is open.
    if (const auto bloc = cartBloc()) {
        const auto& state = bloc->state();
        param.member = state.member;
        param.salesPerson = state.salesPerson;
        param.time = state.time;
        param.note = state.note;
    }
    auto showing = dialogs_.showPresaleOrderInfo(std::move(param));
    co_await std::move(showing);
}

void CashierActions::onCheckout() {
    const auto bloc = cartBloc();
    if (!bloc) return;
    // A negative index lets the checkout go ahead. An index of 2 holds it back: the toast names
    // the third line and the promotion page opens for it.
    const int64_t index = bloc->firstUnmatchedSerialIndex();
    if (index < 0) {
        bloc->add(CartListCheckout{});
        return;
    }
    // A copy, so that the line stays valid if the cart changes while the toast and the page are
    // opened.
    const data_module::SkuItem line = bloc->cart().items[static_cast<size_t>(index)];
    dialogs_.toast(
        formatWithArgs(pos_module::PosTexts::current().please_confirm_the_imei_of_the_product_name(),
                       {QString::fromStdString(line.name)}));
    onAddSkuPromotion(index, line);
}

void CashierActions::onAddPromotion() {
    const auto bloc = cartBloc();
    if (!bloc) return;
    const auto& state = bloc->state();
    // With no selection the loop does not run, and a selected uuid found on no line runs it to the
    // end; both cases finish at the toast.
    for (size_t index = 0; state.selectedUuid && index < state.items.size(); ++index) {
        if (state.items[index].uuid != *state.selectedUuid) continue;
        const data_module::SkuItem line = state.items[index];
        onAddSkuPromotion(static_cast<int64_t>(index), line);
        return;
    }
    dialogs_.toast(pos_module::PosTexts::current().please_select_a_product());
}

void CashierActions::onAddSkuPromotion(int64_t index, const data_module::SkuItem& line) {
    PromotionParameter parameter{.uuid = line.uuid,
                                 .goodsId = line.goodsId,
                                 .skuId = line.skuId,
                                 .unitId = line.unitId,
                                 .quantity = line.quantity,
                                 .promotions = {},
                                 .isSerial = line.isSerial};
    if (line.promotion) parameter.promotions.push_back(line.promotion);
    // The callback holds a copy of the source instead of `this`, so it can run after this object
    // is gone, and it looks the bloc up only when the promotions have been chosen.
    auto source = bloc_;
    showPromotionPage(
        [source, index](std::vector<std::shared_ptr<const data_module::PromotionAction>> promotions) {
            if (const auto bloc = source()) bloc->add(CartListSkuPromotion{index, std::move(promotions)});
        },
        std::move(parameter));
}

void CashierActions::showPromotionPage(PromotionsChosen chosen, PromotionParameter parameter) {
    // 15000 leaves 5000 and is refused with a toast; 20000 leaves 0 and opens the page.
    if (parameter.quantity.value % kCashierQuantityScale != 0) {
        dialogs_.toast(pos_module::PosTexts::current().decimal_quantity_product_cannot_join_promotion());
        return;
    }
    dialogs_.openPromotionPage(std::move(parameter), std::move(chosen));
}

QCoro::Task<> CashierActions::onStock(data_module::SkuItem line) {
    // Made-to-order goods get no stock dialog; the tap ends without a message.
    if (line.productionMethod == kCashierMadeToOrder) co_return;
    GoodsStockVo query{
        .goodsId = line.goodsId, .goodSpecificsInfoId = std::nullopt, .showAllWarehouse = true};
    auto showing = dialogs_.showStock(query, !line.isMulSpecification);
    co_await std::move(showing);
}

}  // namespace pos_module
