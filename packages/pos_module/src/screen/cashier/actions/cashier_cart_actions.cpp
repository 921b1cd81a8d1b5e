/*
 * Carries out the cashier's commands on the current cart by opening a dialog where one is needed
 * and turning its answer into an event for CartListBloc. Nothing here changes the cart directly,
 * and a dialog closed without an answer sends no event. The dialogs are replaceable functions, and
 * those not supplied are filled with the real ones when the object is built. Commands that work on
 * a line first need a selected line and otherwise stop with a toast.
 */
#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/sales_person_select/sales_person_dialog.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/dialog/change_price_dialog.h"
#include "pos_module/src/ui/dialog/change_quantity_dialog.h"
#include "pos_module/src/ui/dialog/note_dialog.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QDateTime>

#include <chrono>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::SkuItem;

// The selected line and its index; a toast and none when there is none.
std::optional<std::pair<SkuItem, std::size_t>> cartActionsSelectedLine(
    const data_module::CartAggregate& cart) {
    const auto line = cart::findItem(cart);
    const auto index = cart::findItemIndex(cart);
    if (!line || !index) {
        core_module::showToast(pos_module::PosTexts::current().please_select_a_product());
        return std::nullopt;
    }
    // Returns copies, so the line stays valid while a dialog is open, whatever happens to the cart
    // meanwhile.
    return std::make_pair(*line, *index);
}

// The dialogs are taken by value, here and in the coroutines below, so that they live in the
// coroutine's own frame until the command ends.
QCoro::Task<> cartActionsDate(CashierCartActions::Dialogs dialogs) {
    const auto bloc = DI::get<CartListBloc>();
    const QDate current = toQDateTime(bloc->state().time).date();
    const auto session = DI::tryGet<PosSession>();
    core_module::ShowCalendarViewOptions options;
    options.firstDay =
        CashierCartActions::firstSelectableDay(session ? session->financialStart() : std::nullopt);
    options.lastDay = CashierCartActions::lastSelectableDay(QDate::currentDate());
    options.mode = core_module::PavuCalendarMode::single;
    options.rangeEndDay = current;
    auto picking = dialogs.calendar(current, options);
    const auto picked = co_await std::move(picking);
    if (!picked) co_return;
    // In single mode the chosen day is read from the start of the range.
    bloc->add(CartListTimeEvent{fromQDateTime(picked->rangeStartDay)});
}

QCoro::Task<> cartActionsSalesPerson(CashierCartActions::Dialogs dialogs) {
    auto choosing = dialogs.salesPerson();
    const auto chosen = co_await std::move(choosing);
    // Closing the dialog keeps the present salesperson. Removing one is a separate command, which
    // sends the same event with none.
    if (!chosen) co_return;
    DI::get<CartListBloc>()->add(CartListSalesPersonEvent{*chosen});
}

QCoro::Task<> cartActionsChangePrice(CashierCartActions::Dialogs dialogs) {
    const auto bloc = DI::get<CartListBloc>();
    const auto selected = cartActionsSelectedLine(bloc->cart());
    if (!selected) co_return;
    // Both names refer into selected, which stays in the coroutine's frame, so they remain valid
    // across the wait below.
    const auto& [line, index] = *selected;
    // Refused before the dialog opens, so the cashier does not enter a price that cannot be
    // applied. Lines with another kind of promotion pass.
    if (line.promotion && line.promotion->kind() == data_module::PromotionKind::priceDrop) {
        core_module::showToast(pos_module::PosTexts::current().price_drop_not_support_change_price());
        co_return;
    }
    const auto lineIndex = int64_t(index);
    auto asking = dialogs.changePrice(line);
    const auto changed = co_await std::move(asking);
    if (!changed) co_return;
    bloc->add(CartListEditSkuItem{lineIndex, *changed});
}

QCoro::Task<> cartActionsRemark(CashierCartActions::Dialogs dialogs) {
    const auto bloc = DI::get<CartListBloc>();
    auto asking = dialogs.note(QString::fromStdString(bloc->cart().note));
    const auto note = co_await std::move(asking);
    // Only a missing answer counts as a cancel. An empty text is sent on like any other note, so
    // the cashier can blank it.
    if (!note) co_return;
    bloc->add(CartListAddNoteEvent{note->toStdString()});
}

QCoro::Task<> cartActionsChangeQuantity(CashierCartActions::Dialogs dialogs) {
    const auto bloc = DI::get<CartListBloc>();
    const auto selected = cartActionsSelectedLine(bloc->cart());
    if (!selected) co_return;
    // A copy, since both branches still need the line after their dialog has closed.
    const SkuItem line = selected->first;
    const auto lineIndex = int64_t(selected->second);
    // A line without serials is edited as a number and sent back as one changed line. A serial
    // line is edited by choosing serials, which can yield several lines, so it goes out as a batch
    // for the goods.
    if (!line.isSerial) {
        auto asking = dialogs.changeQuantity(line);
        const auto changed = co_await std::move(asking);
        if (!changed) co_return;
        bloc->add(CartListEditSkuItem{lineIndex, *changed});
        co_return;
    }
    // Shared ownership lets the picker keep the query for as long as it needs it. Every field is
    // filled in before it is handed over.
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = line.skuId;
    query->goodsId = line.goodsId;
    query->excludedSerials = bloc->cart().serialNumbers();
    query->preselectCartSerials = true;
    query->requireOnSale = true;
    auto choosing = dialogs.serials(query);
    auto chosen = co_await std::move(choosing);
    if (!chosen) co_return;
    // The cart is read again after the picker has closed, so the sibling lines sent along are the
    // current ones, not those from before the wait.
    auto lines = CashierCartActions::serialReplacement(bloc->cart().items, line, std::move(*chosen));
    bloc->add(CartListBatchSkuItemsEvent{line.goodsId, std::move(lines), true});
}

void cartActionsMemberChosen(const data_module::MemberEntity& member, bool created) {
    const auto bloc = DI::get<CartListBloc>();
    // The member goes first, so that the checkout event for a newly created member is queued
    // behind it. An existing member is only set on the cart.
    bloc->add(CartListMemberEvent{member});
    if (created) bloc->add(CartListCheckout{});
}

// Fills only the empty entries, so a caller can replace a single dialog and keep the rest. The
// commands call these functions without testing them and rely on this step.
CashierCartActions::Dialogs cartActionsWithDefaults(CashierCartActions::Dialogs dialogs) {
    if (!dialogs.calendar)
        dialogs.calendar = [](QDate focused, core_module::ShowCalendarViewOptions options) {
            // Looked up when the calendar opens, not when the defaults are set, so the actions can
            // be created before the navigator is registered.
            const auto navigator = DI::get<core_module::AppNavigator>();
            return core_module::showCalendarView(navigator->rootContext(), focused, focused, options);
        };
    if (!dialogs.salesPerson) dialogs.salesPerson = [] { return SalesPersonDialog::open(); };
    if (!dialogs.changePrice)
        dialogs.changePrice = [](SkuItem line) { return ChangePriceDialog::open(std::move(line)); };
    if (!dialogs.changeQuantity)
        dialogs.changeQuantity = [](SkuItem line) { return ChangeQuantityDialog::open(std::move(line)); };
    if (!dialogs.note) dialogs.note = [](QString note) { return NoteDialog::open(std::move(note)); };
    if (!dialogs.serials)
        dialogs.serials = [](std::shared_ptr<const SerialSelectorQuery> query) {
            return showSerialSelectorPage(std::move(query));
        };
    if (!dialogs.selectMember)
        dialogs.selectMember = [](std::function<void(const data_module::MemberEntity&, bool)> onSelected) {
            return SelectMemberDialog::show(true, std::move(onSelected));
        };
    return dialogs;
}

}  // namespace

CashierCartActions::CashierCartActions(Dialogs dialogs)
    : dialogs_(cartActionsWithDefaults(std::move(dialogs))) {}

// Not a coroutine itself: it passes a copy of the dialogs to a free function and returns that
// task, so a running command does not depend on this object staying alive. The other dialog
// commands for date, salesperson, price, note and quantity follow the same pattern.
QCoro::Task<> CashierCartActions::onDateTime() const {
    return cartActionsDate(dialogs_);
}

QCoro::Task<> CashierCartActions::onSalesPerson() const {
    return cartActionsSalesPerson(dialogs_);
}

void CashierCartActions::onDeleteSalesPerson() const {
    // None in the event stands for taking the salesperson off the cart.
    DI::get<CartListBloc>()->add(CartListSalesPersonEvent{std::nullopt});
}

QCoro::Task<> CashierCartActions::onChangePrice() const {
    return cartActionsChangePrice(dialogs_);
}

QCoro::Task<> CashierCartActions::onRemark() const {
    return cartActionsRemark(dialogs_);
}

QCoro::Task<> CashierCartActions::onChangeQuantity() const {
    return cartActionsChangeQuantity(dialogs_);
}

QCoro::Task<> CashierCartActions::onMember() const {
    // A plain function is passed instead of a capturing lambda, so the dialog holds no reference
    // to this object. The bloc is looked up only when a member is chosen.
    return dialogs_.selectMember(&cartActionsMemberChosen);
}

void CashierCartActions::onDeleteMember() const {
    DI::get<CartListBloc>()->add(CartListRemoveMember{});
}

// Both a missing and an unreadable text give none, which leaves the calendar open towards the past
// instead of failing.
std::optional<QDate> CashierCartActions::firstSelectableDay(
    const std::optional<std::string>& financialStart) {
    if (!financialStart) return std::nullopt;
    const auto parsed = zq_json_kit::parseDateTimeText(*financialStart);
    if (!parsed) return std::nullopt;
    return parsed->date();
}

QDate CashierCartActions::lastSelectableDay(QDate today) {
    // The result is 1 January of the year after today's, so the whole current year is within the
    // limit whatever the day is.
    return QDate(today.year() + 1, 1, 1);
}

std::vector<SkuItem> CashierCartActions::serialReplacement(const std::vector<SkuItem>& cartLines,
                                                           const SkuItem& line, std::vector<SkuItem> chosen) {
    std::vector<SkuItem> lines;
    for (const auto& other : cartLines) {
        if (other.goodsId == line.goodsId && other.id != line.id) lines.push_back(other);
    }
    // The chosen lines come last; as addSku() inserts new lines at the front, they end up above
    // their siblings.
    for (auto& picked : chosen) lines.push_back(std::move(picked));
    return lines;
}

}  // namespace pos_module
