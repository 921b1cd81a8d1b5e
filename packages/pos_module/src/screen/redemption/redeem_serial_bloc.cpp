/*
 * Keeps the state of a redemption by serial number and books it. Events change a single
 * RedeemSerialState, and the pager functions compute the filtered rows, the page and the points
 * from it on demand, storing nothing. The goods come with the init event, and the serial records
 * are loaded by a later event that needs the goods' id. Redeeming looks up each chosen number in
 * those records, so they must be loaded first. The coroutine handlers check after each wait that
 * the bloc is still alive before they touch its state.
 */
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/redemption/point_did_changed_page.h"
#include "pos_module/src/screen/redemption/redeem_aggregate.h"
#include "pos_module/src/screen/redemption/redeem_common.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

namespace pos_module {

namespace {

using core_module::DI;

QString redeemSerialJoined(const std::vector<std::string>& serials) {
    QStringList texts;
    for (const auto& serial : serials) texts << QString::fromStdString(serial);
    return texts.join(QStringLiteral(", "));
}

}  // namespace

// The pointer leads into goods and is valid only while that object lives with its SKU list
// unchanged. It is null when there is no list or no SKU with this id.
const data_module::GoodsSkuData* redeemSerialSkuOf(const data_module::GoodsEntity& goods, int64_t skuId) {
    if (!goods.skuData) return nullptr;
    for (const auto& sku : *goods.skuData)
        if (sku.skuId == skuId) return &sku;
    return nullptr;
}

namespace {

std::string redeemSerialLower(std::string text) {
    // tolower is undefined for negative values, so the bytes are taken as unsigned char. Folding
    // works byte by byte, not on multi-byte characters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Returns a view into the caller's text, which has to outlive it. For " A12 " first is 1 and the
// last non-blank is 3, giving three characters; text of blanks only gives an empty view.
std::string_view redeemSerialTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Whether the number holds the lower-case search text, ignoring case.
bool redeemSerialMatches(const std::string& number, const std::string& needle) {
    // Needed for records with an empty number: the search below would return end for them and hide
    // them even when nothing is searched for.
    if (needle.empty()) return true;
    const auto found =
        std::search(number.begin(), number.end(), needle.begin(), needle.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found != number.end();
}

}  // namespace

std::vector<data_module::SerialGoodsEntity> RedeemSerialPager::filteredSerialGoods(
    const RedeemSerialState& state) {
    const std::string needle = redeemSerialLower(state.searchText.toStdString());
    std::vector<data_module::SerialGoodsEntity> found;
    for (const auto& entry : state.serialGoods)
        if (redeemSerialMatches(entry.number, needle)) found.push_back(entry);
    return found;
}

// Limits the page wanted to those that exist, without changing the state. Were kPageSize 10, 21
// matches would give a last page of 2, and page 5 would be shown as 2. When a search is cleared,
// the stored page counts again.
int RedeemSerialPager::shownPage(const RedeemSerialState& state, size_t filteredCount) {
    // Comes before the subtraction below, which would wrap around for an unsigned zero.
    if (filteredCount == 0) return 0;
    const int last = static_cast<int>((filteredCount - 1) / kPageSize);
    return std::clamp(state.page, 0, last);
}

std::vector<data_module::SerialGoodsEntity> RedeemSerialPager::pageSerialGoods(
    const RedeemSerialState& state) {
    // counted first, so that only the rows of the page shown are copied
    const std::string needle = redeemSerialLower(state.searchText.toStdString());
    size_t count = 0;
    for (const auto& entry : state.serialGoods) count += redeemSerialMatches(entry.number, needle);
    if (count == 0) return {};
    const size_t from = static_cast<size_t>(shownPage(state, count)) * kPageSize;
    // The last page may be shorter than kPageSize.
    const size_t to = std::min(count, from + kPageSize);
    std::vector<data_module::SerialGoodsEntity> rows;
    size_t index = 0;
    for (const auto& entry : state.serialGoods) {
        if (!redeemSerialMatches(entry.number, needle)) continue;
        // index counts matching records only, so from and to are positions in the filtered list
        // and not in serialGoods. The loop ends once the page is full.
        if (index >= from && index < to) rows.push_back(entry);
        if (++index >= to) break;
    }
    return rows;
}

// Goes from each chosen number to its record, from there to the SKU and its price, and adds up the
// points. Until the serial records are loaded no number has a record, and the total is 0.
int64_t RedeemSerialPager::totalRedeemPoints(const RedeemSerialState& state) {
    if (state.serials.empty()) return 0;
    const auto config = state.item.spuData ? state.item.spuData->redeemConfig : std::nullopt;
    // the first record of each chosen number, found in one pass
    std::unordered_map<std::string_view, const data_module::SerialGoodsEntity*> records;
    for (const auto& serial : state.serials) records.emplace(serial, nullptr);
    for (const auto& entry : state.serialGoods) {
        const auto found = records.find(redeemSerialTrimmed(entry.number));
        // A record is found without the blanks around its number, and a later record with the same
        // number does not replace the first.
        if (found != records.end() && !found->second) found->second = &entry;
    }
    int64_t total = 0;
    for (const auto& serial : state.serials) {
        // at() cannot throw, since every chosen number was put into the map above; a null value
        // means that no record was found.
        const auto* entry = records.at(serial);
        if (!entry) continue;
        const auto* sku = redeemSerialSkuOf(state.item, entry->goodSpecificsInfoId);
        if (!sku) continue;
        // A SKU without a price is reckoned with a price of 0.
        total += data_module::RedeemConfigEntity::pointsFor(sku->retailPrice.value_or("0"), config);
    }
    return total;
}

QString RedeemSerialState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{RedeemStateNames{},
                                       [](const std::vector<data_module::SerialGoodsEntity>& goods) {
                                           return QString::number(goods.size());
                                       }});
}

// Picks the text by the event's type at compile time. An event type added to the variant needs its
// own branch, since nothing after the last one returns a text.
QString redeemSerialEventText(const RedeemSerialEvent& event) {
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RedeemSerialInitEvent>)
                return QStringLiteral("RedeemSerialEvent.init(item: %1, customer: %2, serials: [%3])")
                    .arg(redeemGoodsName(e.item),
                         e.customer ? QString::fromStdString(e.customer->name) : QStringLiteral("null"),
                         redeemSerialJoined(e.serials));
            if constexpr (std::is_same_v<E, RedeemSerialAddEvent>)
                return QStringLiteral("RedeemSerialEvent.addSerial(serial: %1)")
                    .arg(QString::fromStdString(e.serial));
            if constexpr (std::is_same_v<E, RedeemSerialRemoveEvent>)
                return QStringLiteral("RedeemSerialEvent.removeSerial(serial: %1)")
                    .arg(QString::fromStdString(e.serial));
            if constexpr (std::is_same_v<E, RedeemSerialCheckAllEvent>)
                return QStringLiteral("RedeemSerialEvent.checkAllSerial()");
            if constexpr (std::is_same_v<E, RedeemSerialClearAllCheckEvent>)
                return QStringLiteral("RedeemSerialEvent.clearAllCheckSerial()");
            if constexpr (std::is_same_v<E, RedeemSerialModifyEvent>)
                return QStringLiteral("RedeemSerialEvent.modifySerial(serials: [%1])")
                    .arg(redeemSerialJoined(e.serials));
            if constexpr (std::is_same_v<E, RedeemSerialUpdateCustomerEvent>)
                return QStringLiteral("RedeemSerialEvent.updateCustomer(customer: %1)")
                    .arg(e.customer ? QString::fromStdString(e.customer->name) : QStringLiteral("null"));
            if constexpr (std::is_same_v<E, RedeemSerialLoadCustomerPointEvent>)
                return QStringLiteral("RedeemSerialEvent.loadCustomerPoint(memberId: %1)").arg(e.memberId);
            if constexpr (std::is_same_v<E, RedeemSerialLoadSerialGoodsEvent>)
                return QStringLiteral("RedeemSerialEvent.loadSerialGoodsShip()");
            if constexpr (std::is_same_v<E, RedeemSerialRedeemEvent>)
                return QStringLiteral("RedeemSerialEvent.redeem()");
            if constexpr (std::is_same_v<E, RedeemSerialSetSearchTextEvent>)
                return QStringLiteral("RedeemSerialEvent.setSearchText(text: %1)").arg(e.text);
            if constexpr (std::is_same_v<E, RedeemSerialSetPageEvent>)
                return QStringLiteral("RedeemSerialEvent.setPage(page: %1)").arg(e.page);
        },
        event);
}

RedeemSerialActions defaultRedeemSerialActions() {
    return {.confirmChange = [](data_module::GoodsEntity fresh,
                                std::vector<data_module::GoodsSkuData> changed) -> QCoro::Task<bool> {
                std::vector<data_module::SkuItem> lines;
                for (const auto& sku : changed) {
                    auto line = data_module::GoodsItemEither::fromSkuData(fresh, sku);
                    // A SKU that cannot be made into a line is left out of the dialog rather than
                    // stopping it.
                    if (line.isRight()) lines.push_back(line.right());
                }
                // fresh may be moved only now, because the loop above still reads it.
                return confirmRedeemPriceChange(std::move(fresh), std::move(lines));
            },
            .book = [](data_module::MemberEntity customer, data_module::GoodsEntity goods,
                       std::vector<data_module::SerialGoodsEntity> serialGoods,
                       std::vector<std::string> serials) -> QCoro::Task<bool> {
                return RedeemAggregate::submitMade(
                    RedeemAggregate::fromSerials(std::move(customer), goods, serialGoods, serials));
            },
            .close = closeRedeemDialog};
}

RedeemSerialBloc::RedeemSerialBloc(RedeemSerialActions actions)
    : RedeemMemberBloc(RedeemSerialState{}), actions_(std::move(actions)) {
    on<RedeemSerialInitEvent>(&RedeemSerialBloc::onInit);
    on<RedeemSerialAddEvent>(&RedeemSerialBloc::onAddSerial);
    on<RedeemSerialRemoveEvent>(&RedeemSerialBloc::onRemoveSerial);
    on<RedeemSerialUpdateCustomerEvent>(&RedeemSerialBloc::onUpdateCustomer);
    on<RedeemSerialCheckAllEvent>(&RedeemSerialBloc::onCheckAll);
    on<RedeemSerialModifyEvent>(&RedeemSerialBloc::onModify);
    on<RedeemSerialClearAllCheckEvent>(&RedeemSerialBloc::onClearAllCheck);
    on<RedeemSerialLoadSerialGoodsEvent>(&RedeemSerialBloc::onLoadSerialGoods);
    on<RedeemSerialRedeemEvent>(&RedeemSerialBloc::onRedeem);
    on<RedeemSerialSetSearchTextEvent>(&RedeemSerialBloc::onSetSearchText);
    on<RedeemSerialSetPageEvent>(&RedeemSerialBloc::onSetPage);
}

RedeemSerialBloc::~RedeemSerialBloc() {
    // The owner may have closed the bloc already, so it is closed here only if still open.
    if (!isClosed()) close();
}

// Replaces the goods, customer and chosen numbers and leaves the records, search text and page as
// they are. The points are asked for after the emit, when the state already holds the customer
// they belong to.
void RedeemSerialBloc::onInit(const RedeemSerialInitEvent& event) {
    auto next = state();
    next.item = event.item;
    next.customer = event.customer;
    next.serials = event.serials;
    emit(std::move(next));
    loadPointsOf(event.customer);
}

void RedeemSerialBloc::onAddSerial(const RedeemSerialAddEvent& event) {
    auto next = state();
    next.serials.push_back(event.serial);
    emit(std::move(next));
}

void RedeemSerialBloc::onRemoveSerial(const RedeemSerialRemoveEvent& event) {
    auto next = state();
    // Takes out the first equal entry only; for a number not in the list the state is emitted
    // unchanged.
    const auto found = std::find(next.serials.begin(), next.serials.end(), event.serial);
    if (found != next.serials.end()) next.serials.erase(found);
    emit(std::move(next));
}

void RedeemSerialBloc::onUpdateCustomer(const RedeemSerialUpdateCustomerEvent& event) {
    chooseCustomer(event.customer);
}

// Adds the rows of the page shown under the current search, not all records. With A, B, A chosen
// and B, C on the page, C is appended and the second A dropped, leaving A, B, C.
void RedeemSerialBloc::onCheckAll(const RedeemSerialCheckAllEvent&) {
    auto next = state();
    // The rows are a copy made before the loop starts, so adding to next.serials does not disturb
    // it.
    for (const auto& row : RedeemSerialPager::pageSerialGoods(next))
        if (std::find(next.serials.begin(), next.serials.end(), row.number) == next.serials.end())
            next.serials.push_back(row.number);
    // repeated numbers keep their first place
    std::vector<std::string> once;
    for (const auto& serial : next.serials)
        if (std::find(once.begin(), once.end(), serial) == once.end()) once.push_back(serial);
    next.serials = std::move(once);
    emit(std::move(next));
}

void RedeemSerialBloc::onModify(const RedeemSerialModifyEvent& event) {
    emitWith(&RedeemSerialState::serials, event.serials);
}

// The counterpart of onCheckAll: it removes the numbers on the page shown, and those chosen on
// other pages or hidden by the search stay.
void RedeemSerialBloc::onClearAllCheck(const RedeemSerialClearAllCheckEvent&) {
    auto next = state();
    const auto rows = RedeemSerialPager::pageSerialGoods(next);
    std::erase_if(next.serials, [&](const std::string& serial) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.number == serial; });
    });
    emit(std::move(next));
}

QCoro::Task<> RedeemSerialBloc::onLoadSerialGoods(const RedeemSerialLoadSerialGoodsEvent&) {
    const auto alive = lifetime();
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    const auto session = DI::tryGet<PosSession>();
    // A reference into the current state, used only before the wait below, as a state emitted
    // meanwhile could replace what it refers to.
    const auto& spu = state().item.spuData;
    // without a goods id there is nothing to ask for
    if (!api || !spu || !spu->goodsId) co_return;
    auto asking = storeSerialsOfGoods(*api, *spu->goodsId, session ? session->storeId() : 0);
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    // On failure the message is shown and the records loaded earlier are kept.
    if (answer.isLeft())
        co_return core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
    // An answer without a list counts as no records and clears the earlier ones.
    emitWith(&RedeemSerialState::serialGoods,
             answer.right().value_or(std::vector<data_module::SerialGoodsEntity>{}));
}

// Works in a fixed order: re-read the goods, check every chosen number, refuse zero prices if they
// are not allowed, have changed prices confirmed, then book. Any failed step returns early, so
// nothing is booked and the dialog is not closed.
QCoro::Task<> RedeemSerialBloc::onRedeem(const RedeemSerialRedeemEvent&) {
    const auto alive = lifetime();
    const auto s = pos_module::PosTexts::current();
    if (!state().customer) co_return core_module::ToastUtils::showMsg(s.please_select_a_customer());
    RedeemLoadingOverlay overlay;
    overlay.show();
    const auto start = state();
    auto rereading = rereadRedeemGoods(start.item);
    const auto fresh = co_await std::move(rereading);
    if (!alive || fresh.failed) co_return;
    // Read again because the user's choice may have changed during the wait. The numbers copied
    // here are the ones checked and booked, whatever is chosen later.
    const auto current = state();
    const std::vector<std::string> serials = current.serials;
    std::vector<data_module::GoodsSkuData> changed;
    std::vector<data_module::GoodsSkuData> zeroPriced;
    for (const auto& serial : serials) {
        const auto entry = std::find_if(current.serialGoods.begin(), current.serialGoods.end(),
                                        [&](const auto& e) { return e.number == serial; });
        // One number without a record stops the whole redemption, with a message naming it.
        if (entry == current.serialGoods.end())
            co_return core_module::ToastUtils::showMsg(core_module::StringExt::format(
                s.the_serial_number_does_not_exist(), QString::fromStdString(serial)));
        const auto* stored = redeemSerialSkuOf(current.item, entry->goodSpecificsInfoId);
        const auto* freshSku =
            fresh.goods ? redeemSerialSkuOf(*fresh.goods, entry->goodSpecificsInfoId) : nullptr;
        const std::optional<std::string> storedPrice = stored ? stored->retailPrice : std::nullopt;
        // Prices are compared as text, so "10" and "10.0" count as different. A SKU missing from
        // the fresh goods is not reported as changed.
        if (freshSku && freshSku->retailPrice != storedPrice) changed.push_back(*freshSku);
        if (stored && stored->retailPrice && isZeroPrice(*stored->retailPrice) &&
            std::none_of(zeroPriced.begin(), zeroPriced.end(),
                         [&](const auto& sku) { return sku.skuId == stored->skuId; }))
            zeroPriced.push_back(*stored);
    }
    auto asking = redeemZeroPriceAllowed();
    const bool zeroAllowed = co_await std::move(asking);
    if (!alive) co_return;
    if (!zeroAllowed && !zeroPriced.empty()) {
        QStringList lines;
        for (const auto& sku : zeroPriced) {
            QStringList numbers;
            // Gathers the chosen numbers of this SKU: with A1 and A2 chosen, the line names the
            // goods followed by "A1、A2".
            for (const auto& entry : current.serialGoods)
                if (entry.goodSpecificsInfoId == sku.skuId &&
                    std::find(serials.begin(), serials.end(), entry.number) != serials.end())
                    numbers << QString::fromStdString(entry.number);
            lines << core_module::StringExt::format(
                s.product_price_zero_not_for_sale(),
                redeemGoodsName(current.item) + QStringLiteral(" ") + numbers.join(QStringLiteral("、")));
        }
        co_return core_module::ToastUtils::showMsg(lines.join(QStringLiteral("\n")));
    }
    data_module::GoodsEntity goods = start.item;
    // The fresh goods go into the state before the user is asked. If they decline, the new prices
    // stay, and the next attempt compares against them and does not ask again unless they changed
    // once more.
    if (!changed.empty() && fresh.goods) {
        auto refreshed = state();
        refreshed.item = *fresh.goods;
        emit(std::move(refreshed));
        core_module::EventHub::fire(RedemptionRefreshEvent{*fresh.goods});
        // The loading overlay makes way for the confirmation dialog and returns for the booking
        // once the user agrees.
        overlay.dismiss();
        auto confirming = actions_.confirmChange(*fresh.goods, changed);
        const bool confirmed = co_await std::move(confirming);
        if (!alive || !confirmed) co_return;
        overlay.show();
        core_module::EventHub::fire(RedemptionRefreshEvent{*fresh.goods});
        goods = *fresh.goods;
    }
    // The customer may have been changed during the waits, so the order goes to the one chosen
    // now, with the latest records but the numbers checked above.
    const auto latest = state();
    if (!latest.customer) co_return;
    auto booking = actions_.book(*latest.customer, goods, latest.serialGoods, serials);
    const bool booked = co_await std::move(booking);
    if (!alive || !booked) co_return;
    finishRedemption(overlay, state().item, actions_.close);
}

// The page is left as it was; if fewer pages match the new text, shownPage limits it when the rows
// are read.
void RedeemSerialBloc::onSetSearchText(const RedeemSerialSetSearchTextEvent& event) {
    emitWith(&RedeemSerialState::searchText, event.text);
}

// Stores the page unchecked, since shownPage brings it into range: -1 is shown as page 0.
void RedeemSerialBloc::onSetPage(const RedeemSerialSetPageEvent& event) {
    emitWith(&RedeemSerialState::page, event.page);
}

}  // namespace pos_module
