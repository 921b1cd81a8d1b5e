/*
 * Holds the refund being edited and carries it to the payment. loadOrder narrows the order to the
 * ticked lines; the event handlers then change a copy of the state and emit it, with the totals
 * recomputed whenever the lines change. On submit a snapshot passes through checkSubmit,
 * withChosenSerials, the preparation step and withEveryLine before the payment route is pushed.
 * The serial choices of the lines live in lineSerials_, outside the emitted state, and are joined
 * to the lines by line id. loadOrder and onSubmit take a lifetime token and test it after each
 * wait before touching members.
 */
#include "pos_module/src/screen/refund_edit/pos_refund_edit_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_after_day.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/ui/failed_load_state.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

namespace {

using data_module::OrderDetailEntity;
using data_module::OrderDetailInfoList;
using data_module::PromotionItem;

// The promotion whose items came with the line: a bundle sale's, an add-on's or a gift's.
std::optional<PromotionItem>* refundEditPromotionOf(OrderDetailInfoList& line) {
    // The result is the address of the optional, so a caller has two things to test: a null
    // pointer for a line type without bundled items, and an empty optional for a promotion that
    // did not come with the line.
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
            return &line.promotionBundledSale;
        case order_code::kAddOnLine:
            return &line.promotionAddPurchase;
        case order_code::kGiftLine:
            return &line.promotionGiftPurchase;
        default:
            return nullptr;
    }
}

// Null covers a line type without items, an absent promotion and an absent item list alike. The
// pointer leads into the line itself: withChosenSerials writes through it, and it is valid only as
// long as the line stays where it is.
std::vector<data_module::PromotionBundledItem>* refundEditItemsOf(OrderDetailInfoList& line) {
    auto* promotion = refundEditPromotionOf(line);
    if (!promotion || !*promotion || !(*promotion)->bundledItems) return nullptr;
    return &*(*promotion)->bundledItems;
}

// "yyyy-MM-dd"
std::string refundEditDayText(data_module::LocalDateTime time) {
    return toQDateTime(time).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// The user service wins as soon as it is found, even if its company id is empty; the session is
// asked only when there is no such service.
std::string refundEditCompanyId() {
    if (const auto users = core_module::DI::tryGet<service_module::UserOpenService>())
        return users->openUser().companyId.toStdString();
    if (const auto session = core_module::DI::tryGet<PosSession>()) return session->companyId();
    return {};
}

// A coroutine and not a plain forwarding function: `goods` lives in its frame until the awaited
// task is done. Returning `asking` directly would destroy the repository while the task could
// still be using it.
QCoro::Task<bool> refundEditFutureDateAllowed(std::string companyId) {
    GoodsRepository goods;
    auto asking = goods.isFutureDateAllowed(std::move(companyId));
    co_return co_await std::move(asking);
}

void refundEditPush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(std::move(route));
    (void)pushing;  // the payment page runs on by itself
}

// Entries the caller filled are kept as given. The repository is settled first, with a fresh one
// built over ApiService when DI has none.
PosRefundEditBlocParams refundEditWithDefaults(PosRefundEditBlocParams params) {
    if (!params.repository) params.repository = core_module::DI::tryGet<OrderRepository>();
    if (!params.repository)
        params.repository =
            std::make_shared<OrderRepository>(core_module::DI::get<zq_http_kit::ApiService>());
    // The manager is looked up at each call and not once here, so one registered after the bloc
    // was built is still found. Without it the device's clock is used.
    if (!params.serverNow)
        params.serverNow = [] {
            const auto manager = core_module::DI::tryGet<POSRemoteConfigManager>();
            return manager ? manager->serverNow() : data_module::localNow();
        };
    // showPreparationDialog and companyId are not filled here: the first is handed on as it is,
    // the second is resolved at submit time in checkSubmit.
    if (!params.isFutureDateAllowed) params.isFutureDateAllowed = &refundEditFutureDateAllowed;
    if (!params.push) params.push = &refundEditPush;
    return params;
}

data_module::LocalDateTime refundEditStartTime(const std::optional<QString>& serverTime) {
    if (serverTime)
        if (const auto parsed = data_module::parseIsoDateTime(serverTime->toStdString())) return *parsed;
    return data_module::localNow();
}

}  // namespace

// The serial map prints as its number of items, not of serial numbers: two items with three
// numbers each give 2.
QString PosRefundEditState::toString() const {
    // the serials by their count
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const data_module::LocalDateTime& time) {
                       return QString::fromStdString(data_module::localIsoText(time));
                   },
                   [](core_module::DataLoadingStatus status) {
                       return dataLoadingStatusName(status, core_module::DataLoadingStatusName::withType);
                   },
                   [](const RefundSubSerialMap& serials) { return QString::number(serials.size()); }});
}

// The base is initialised before params_, so the starting state can rest on serverTime but not on
// params' serverNow. The page status starts as loading and stays so until loadOrder has its
// answer.
PosRefundEditBloc::PosRefundEditBloc(std::optional<QString> serverTime, PosRefundEditBlocParams params)
    : BaseBloc(PosRefundEditState{.time = refundEditStartTime(serverTime)}),
      params_(refundEditWithDefaults(std::move(params))) {
    // One handler for each alternative of PosRefundEditEvent; a new alternative needs its own line
    // here.
    on<PosRefundEditSubmit>(&PosRefundEditBloc::onSubmit);
    on<PosRefundRemoveGoodsEvent>(&PosRefundEditBloc::onRemove);
    on<PosRefundChangeQuantityEvent>(&PosRefundEditBloc::onChangeQuantity);
    on<PosRefundSelectSerialEvent>(&PosRefundEditBloc::onSelectSerial);
    on<PosRefundChangeRefundTypeEvent>(&PosRefundEditBloc::onChangeRefundType);
    on<PosRefundChangeOrderDateEvent>(&PosRefundEditBloc::onChangeOrderDate);
    on<PosRefundRemoveSubSerialEvent>(&PosRefundEditBloc::onRemoveSubSerial);
    on<PosRefundModifySubSerialEvent>(&PosRefundEditBloc::onModifySubSerial);
}

// The page closes the bloc in its own destructor too, so the test keeps close() from running a
// second time.
PosRefundEditBloc::~PosRefundEditBloc() {
    if (!isClosed()) close();
}

// ---- loading

std::optional<std::vector<RefundSerial>> PosRefundEditBloc::soldSerials(const OrderDetailInfoList& line) {
    // No list and an empty list are told apart: with none stored, onSelectSerial skips its merge,
    // while an empty list still takes in new numbers.
    if (!line.serial) return std::nullopt;
    std::vector<RefundSerial> serials;
    for (const auto& number : *line.serial)
        serials.push_back({.serialNo = number, .specification = line.goodSpecificsInfo, .isSelected = true});
    return serials;
}

// Both parameters are taken by value because they are read after the wait, when the caller's own
// may be gone. A failed read emits the failure before the draft, lineSerials_ or loads_ is
// touched.
QCoro::Task<> PosRefundEditBloc::loadOrder(QString orderId, std::optional<QStringList> goodsQtyMap) {
    const auto alive = lifetime();
    // The local shared pointer keeps the repository alive during the read even if the bloc, and
    // params_ with it, is destroyed meanwhile.
    const auto repository = params_.repository;
    auto reading = repository->getOrderInfo(orderId.toLongLong());
    const auto answer = co_await std::move(reading);
    if (!alive) co_return;
    if (answer.isLeft()) co_return emit(failedLoadState(state(), answer.left()));
    // Copied after the wait, so that a change handled while the read was running is carried over
    // and not undone.
    auto next = state();
    // The count marks which load the lines belong to. onSubmit compares it after the dialog, so a
    // draft begun on the earlier lines is not stored over the reset below.
    ++loads_;
    preparationDraft_.reset();
    auto detail = answer.right();
    // The full order must be kept before infoList is cut down further below: withEveryLine takes
    // the lines that were not ticked from here.
    next.oldOrderDetail = detail;
    std::vector<OrderDetailInfoList> chosen;
    if (detail && detail->infoList && goodsQtyMap)
        for (const auto& ticked : *goodsQtyMap)
            for (const auto& line : *detail->infoList)
                if (line.id && QString::number(*line.id) == ticked) {
                    chosen.push_back(line);
                    chosen.back().returnNums = line.nums;
                }
    // Serial numbers of bundled items start fully chosen as well, keyed by item id. An item
    // without numbers gets no entry, which checkSubmit counts as 0 chosen.
    RefundSubSerialMap subSerials;
    for (auto& line : chosen) {
        if (line.id) lineSerials_[*line.id] = soldSerials(line);
        if (const auto* items = refundEditItemsOf(line))
            for (const auto& item : *items)
                if (item.serial) subSerials[item.id] = *item.serial;
    }
    if (detail) detail->infoList = std::move(chosen);
    // Computed after the chosen lines are in place and before `detail` is moved into the state,
    // since the sums read the narrowed list.
    const auto totals = refundTotals(detail ? &*detail : nullptr);
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.orderDetail = std::move(detail);
    next.totalRefundQty = totals.quantity;
    next.couponRefundAmount = totals.coupon;
    next.totalRefundAmount = totals.amount;
    next.subSerialMap = std::move(subSerials);
    emit(std::move(next));
}

// ---- totals and line handlers

RefundTotals PosRefundEditBloc::refundTotals(const OrderDetailEntity* order) {
    // A null order or one without a list gives the totals' default values. The sums run on decimal
    // texts, so 0.1 and 0.2 make 0.3 without binary rounding.
    RefundTotals totals;
    if (!order || !order->infoList) return totals;
    for (const auto& line : *order->infoList) {
        if (line.returnNums.value <= 0) continue;
        const auto [coupon, amount] =
            data_module::RefundFinanceUtils::refundCouponShares(line, line.returnNums);
        totals.quantity = addDecimalTexts(totals.quantity, line.returnNums.toJson());
        totals.coupon = addDecimalTexts(totals.coupon, coupon);
        totals.amount = addDecimalTexts(totals.amount, amount);
    }
    return totals;
}

// The common end of the handlers that change lines: list and totals go out in one emission, so a
// listener does not see new lines with old sums. With no order loaded the lines are dropped and
// the state is emitted with default totals.
void PosRefundEditBloc::emitLines(std::optional<std::vector<OrderDetailInfoList>> lines) {
    auto next = state();
    if (next.orderDetail) next.orderDetail->infoList = std::move(lines);
    const auto totals = refundTotals(next.orderDetail ? &*next.orderDetail : nullptr);
    next.totalRefundQty = totals.quantity;
    next.couponRefundAmount = totals.coupon;
    next.totalRefundAmount = totals.amount;
    emit(std::move(next));
}

void PosRefundEditBloc::onRemove(const PosRefundRemoveGoodsEvent& event) {
    // A reference into the current state, so the lines are copied before the change and emitLines
    // gets the copy.
    const auto& detail = state().orderDetail;
    if (!detail) return emitLines(std::nullopt);
    // The position counts against the list now in the state. With two lines, 2 and -1 are both
    // ignored without an emission.
    if (!detail->infoList || event.index < 0 || std::size_t(event.index) >= detail->infoList->size()) return;
    auto lines = *detail->infoList;
    lines.erase(lines.begin() + event.index);
    emitLines(std::move(lines));
}

void PosRefundEditBloc::onChangeQuantity(const PosRefundChangeQuantityEvent& event) {
    const auto& detail = state().orderDetail;
    if (!detail || !detail->infoList || event.index < 0 ||
        std::size_t(event.index) >= detail->infoList->size())
        return;
    auto lines = *detail->infoList;
    auto& line = lines[std::size_t(event.index)];
    // Sold 3, a request for 3 passes and one for 4 shows the toast. The state is left alone then,
    // so no new rendering follows.
    if (event.quantity > line.nums) {
        core_module::showToast(pos_module::PosTexts::current().the_maximum_return_qty_has_been_reached());
        return;
    }
    // Zero and below are stored as a plain 0. The line stays in the list and drops out of the
    // totals; taking it off the list is onRemove's work.
    line.returnNums = event.quantity.value > 0 ? event.quantity : core_module::QuantityElement(0, false);
    emitLines(std::move(lines));
}

void PosRefundEditBloc::onSelectSerial(const PosRefundSelectSerialEvent& event) {
    // The answer is merged into the stored choices by serial number: known numbers take the
    // incoming tick, new ones are appended, and stored ones missing from the answer stay. Stored
    // A, B with incoming B, C leaves A, B, C.
    if (auto stored = lineSerials_.find(event.lineId); stored != lineSerials_.end() && stored->second) {
        auto& kept = *stored->second;
        for (const auto& incoming : event.serials) {
            const auto same = std::find_if(kept.begin(), kept.end(), [&](const RefundSerial& entry) {
                return entry.serialNo == incoming.serialNo;
            });
            if (same == kept.end())
                kept.push_back(incoming);
            else
                *same = incoming;
        }
    }
    // The refund quantity counts the ticks in the event and not in the merged list, so the event
    // has to carry the line's whole list. Three numbers with one unticked give a quantity of 2.
    const auto ticked = std::count_if(event.serials.begin(), event.serials.end(),
                                      [](const RefundSerial& serial) { return serial.isSelected; });
    const auto& detail = state().orderDetail;
    if (!detail) return emitLines(std::nullopt);
    auto lines = detail->infoList.value_or(std::vector<OrderDetailInfoList>{});
    // A line without an id matches no lineId, because an empty optional is unequal to any number.
    for (auto& line : lines)
        if (line.id == event.lineId) line.returnNums = core_module::QuantityElement::from(int64_t(ticked));
    emitLines(std::move(lines));
}

void PosRefundEditBloc::onChangeRefundType(const PosRefundChangeRefundTypeEvent& event) {
    // Neither the type nor the date enters the sums, so these two handlers change one field and
    // skip emitLines.
    emitWith(&PosRefundEditState::refundType, event.refundType);
}

void PosRefundEditBloc::onChangeOrderDate(const PosRefundChangeOrderDateEvent& event) {
    // The date is taken as it comes; whether a future day is allowed is decided on submit, in
    // checkSubmit.
    emitWith(&PosRefundEditState::time, event.time);
}

void PosRefundEditBloc::onModifySubSerial(const PosRefundModifySubSerialEvent& event) {
    auto next = state();
    // Replaces the item's whole selection, while onRemoveSubSerial takes out one number. An empty
    // list is stored as such.
    next.subSerialMap[event.itemId] = event.serials;
    emit(std::move(next));
}

void PosRefundEditBloc::onRemoveSubSerial(const PosRefundRemoveSubSerialEvent& event) {
    auto next = state();
    // An unknown item gets an empty entry through operator[]. At most one match is erased, and a
    // number that is not there leaves the list as it was.
    auto& serials = next.subSerialMap[event.itemId];
    if (const auto found = std::find(serials.begin(), serials.end(), event.serial); found != serials.end())
        serials.erase(found);
    emit(std::move(next));
}

// ---- submit

bool PosRefundEditBloc::isFractionalPromotionLine(const OrderDetailInfoList& line) {
    // A value passes when it is a multiple of 10000: 20000 leaves 0, while 15000 leaves 5000 and
    // counts as fractional. Lines without a promotion type read as 0 and are not fractional here.
    return line.promotionActType.value_or(0) > 0 && line.returnNums.value % 10000 != 0;
}

bool PosRefundEditBloc::isBundledSaleLine(const OrderDetailInfoList& line) {
    return line.promotionActType == order_code::kBundleLine;
}

// The arguments are copies because the function suspends for the date question. The order of the
// checks decides which message the user sees when several apply, and the checks on the lines alone
// come before that wait.
QCoro::Task<std::optional<QString>> PosRefundEditBloc::checkSubmit(OrderDetailEntity copy,
                                                                   data_module::LocalDateTime time,
                                                                   RefundSubSerialMap subSerials) {
    const auto s = pos_module::PosTexts::current();
    // Relies on onSubmit having turned away an order without lines. The reference points into this
    // coroutine's own copy, so it holds across the wait below.
    const auto& lines = *copy.infoList;
    if (std::none_of(lines.begin(), lines.end(), [](const auto& line) { return line.returnNums.value > 0; }))
        co_return s.select_the_products_to_refund();
    if (std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return line.returnNums.value > 0 && isFractionalPromotionLine(line);
        }))
        co_return s.promotional_product_decimal_quantity_return_not_supported();
    const auto now = params_.serverNow();
    const auto companyId = params_.companyId ? *params_.companyId : refundEditCompanyId();
    auto asking = params_.isFutureDateAllowed(companyId);
    const bool futureAllowed = co_await std::move(asking);
    // The text names the current day, `now`, as the limit and not the day that was chosen.
    if (!futureAllowed && isAfterDay(time, now))
        co_return core_module::StringExt::format(
            s.tip_document_date_cannot_be_future(),
            formatDateWith(toQDateTime(now), config_module::Config::symbol().dateTimeFormat));
    for (const auto& line : lines) {
        if (!isBundledSaleLine(line)) continue;
        // No fraction is lost here, because promotion lines with a fractional quantity were
        // refused above. Moving that check below this loop would let 1.5 units be counted as a
        // whole number.
        const int64_t units = line.returnNums.toInt();
        for (const auto& item : refundPromotionSerialItems(line, units)) {
            const auto chosen = subSerials.find(item.id);
            const int64_t count = chosen == subSerials.end() ? 0 : int64_t(chosen->second.size());
            // Two bundles with 3 of the item each need exactly 6 chosen numbers; 5 or 7 are
            // refused. Changing a line's quantity does not touch subSerialMap, so the numbers have
            // to be picked again after it.
            if (count != units * item.qty)
                co_return formatWithArgs(
                    s.tip_activity_serial_count_legal(),
                    {QString::fromStdString(item.name), QString::number(units * item.qty)});
        }
    }
    co_return std::nullopt;
}

// Expects infoList to be set. The line choices are written first through refundCopy; the loop then
// settles the numbers of the bundled items, which are kept per item and not per line.
OrderDetailEntity PosRefundEditBloc::withChosenSerials(OrderDetailEntity copy,
                                                       const RefundSerialMap& lineSerials,
                                                       const RefundSubSerialMap& subSerials) const {
    // an unticked number leaves an empty text in its place
    copy = RefundCubit::refundCopy(copy, {}, lineSerials, {});
    for (auto& line : *copy.infoList) {
        auto* items = refundEditItemsOf(line);
        if (!items) continue;
        // With 2 sold, returning 2 leaves the add-on and gift numbers as loaded, and returning 1
        // empties them. Bundle items follow the user's choice at either quantity.
        const bool whole = line.returnNums.value == line.nums.value;
        for (auto& item : *items) {
            if (isBundledSaleLine(line)) {
                const auto chosen = subSerials.find(item.id);
                // No entry leaves the item without a list, while a selection the user emptied
                // leaves an empty list.
                item.serial = chosen == subSerials.end() ? std::nullopt : std::optional(chosen->second);
            } else if (!whole) {
                item.serial =
                    std::vector<std::string>{};  // add-on and gift goods go back only with the whole line
            }
        }
    }
    return copy;
}

OrderDetailEntity PosRefundEditBloc::withEveryLine(OrderDetailEntity refund,
                                                   const std::optional<OrderDetailEntity>& loaded) {
    // With one of the two lists missing there is nothing to merge, and the refund comes back
    // unchanged.
    if (!loaded || !loaded->infoList || !refund.infoList) return refund;
    auto edited = std::move(*refund.infoList);
    std::vector<OrderDetailInfoList> lines;
    for (const auto& sold : *loaded->infoList) {
        // The test of sold.id comes first because two empty optionals compare equal: without it,
        // lines lacking an id would be taken for one another.
        const auto same =
            std::find_if(edited.begin(), edited.end(),
                         [&sold](const OrderDetailInfoList& line) { return sold.id && line.id == sold.id; });
        if (same == edited.end()) {
            lines.push_back(sold);
            lines.back().returnNums = core_module::QuantityElement(0, false);
            continue;
        }
        lines.push_back(std::move(*same));
        // Taking the line out keeps it from being matched twice. What remains in `edited` had no
        // partner and is appended after the loop, so no edited line is lost.
        edited.erase(same);
    }
    for (auto& line : edited) lines.push_back(std::move(line));
    refund.infoList = std::move(lines);
    return refund;
}

QCoro::Task<> PosRefundEditBloc::onSubmit(const PosRefundEditSubmit&) {
    const auto alive = lifetime();
    // everything handed on is taken now: the state may move while the checks and the dialog run
    const auto taken = state();
    // The serial choices and the load count are not part of the state, so the snapshot above does
    // not cover them.
    const auto serials = lineSerials_;
    const uint64_t load = loads_;
    // Leaves without a message. It also guarantees the list that checkSubmit and withChosenSerials
    // dereference.
    if (!taken.orderDetail || !taken.orderDetail->infoList || taken.orderDetail->infoList->empty()) co_return;
    auto checking = checkSubmit(*taken.orderDetail, taken.time, taken.subSerialMap);
    const auto refusal = co_await std::move(checking);
    if (!alive) co_return;
    if (refusal) {
        core_module::showToast(*refusal);
        co_return;
    }
    auto copy = withChosenSerials(*taken.orderDetail, serials, taken.subSerialMap);
    // One text serves both the order's form and the payment's refundDate, so the two carry the
    // same day.
    const std::string day = refundEditDayText(taken.time);
    if (copy.form) copy.form->time = day;
    auto preparing = MtoRefundPreparationCoordinator::prepare(*copy.infoList, preparationDraft_,
                                                              params_.showPreparationDialog);
    auto prepared = co_await std::move(preparing);
    if (!alive) co_return;
    if (prepared.isLeft()) {
        core_module::showToast(QString::fromStdString(prepared.left()));
        co_return;
    }
    auto result = std::move(prepared).right();
    // Stored before the confirmation test, so an outcome that was not confirmed still leaves its
    // draft for the next submit.
    if (load == loads_) preparationDraft_ = result.outcome.draft;  // a newer load forgot it
    if (!result.outcome.isConfirmed) co_return;
    copy.infoList = std::move(result.lines);
    // the payment judges a full refund and the points given back against the whole order
    copy = withEveryLine(std::move(copy), taken.oldOrderDetail);
    // Judged after the unticked lines are back at 0: by its ticked line alone, a one-line refund
    // of a three-line order could pass for a whole one. It must also come before `copy` is moved
    // away below.
    const bool whole = RefundCubit::isWholeOrderRefund(copy);
    data_module::RefundPaymentParameter param{.orderDetail = std::move(copy),
                                              .refundDate = day,
                                              .isWholeOrder = whole,
                                              .refundType = taken.refundType.value_or(1)};
    params_.push(refundPayRoute(std::move(param)));
}

}  // namespace pos_module
