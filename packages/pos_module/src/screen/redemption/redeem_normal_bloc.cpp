/*
 * Runs the redemption of one product: it holds the chosen options, SKU, quantity and customer, and
 * books the result. The init event sets up the state, and each later choice of an option looks up
 * the matching SKU again, from which price and points are derived. Redeeming checks the choice,
 * reads the goods afresh, asks the user if the price has changed, and then books. The question,
 * the booking and the closing go through replaceable actions, while loading the member's points is
 * left to the base class.
 */
#include "pos_module/src/screen/redemption/redeem_normal_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/redemption/point_did_changed_page.h"
#include "pos_module/src/screen/redemption/redeem_aggregate.h"
#include "pos_module/src/screen/redemption/redeem_common.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// Used to compare prices, not to calculate with them. A missing price and one that can't be parsed
// both count as 0, so "12.50" gives 12.5 and "abc" gives 0.
double redeemNormalPriceNumber(const std::optional<std::string>& price) {
    bool ok = false;
    const double value = QString::fromStdString(price.value_or("0")).toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace

// The bloc reaches the confirmation, the booking and the closing only through this struct, so a
// caller can pass other functions without touching the flow in onRedeem.
RedeemNormalActions defaultRedeemNormalActions() {
    return {.confirmChange = [](data_module::GoodsEntity fresh,
                                data_module::GoodsSkuData sku) -> QCoro::Task<bool> {
                auto line = data_module::GoodsItemEither::fromSkuData(fresh, sku);
                // A SKU that can't be made into a line is answered as if the user had refused, and
                // onRedeem then stops before booking. The inner coroutine is there because this
                // lambda returns a task without being a coroutine itself.
                if (line.isLeft()) return []() -> QCoro::Task<bool> { co_return false; }();
                return confirmRedeemPriceChange(std::move(fresh), {line.right()});
            },
            .book = [](data_module::MemberEntity customer, data_module::GoodsEntity goods,
                       core_module::QuantityElement quantity,
                       data_module::GoodsSkuData sku) -> QCoro::Task<bool> {
                return RedeemAggregate::submitMade(
                    RedeemAggregate::fromSku(std::move(customer), goods, quantity, sku));
            },
            .close = closeRedeemDialog};
}

// A matched SKU without a price counts as "0" and does not fall back to the product's lowest
// price. That lowest price is shown only while the chosen options match no SKU.
std::string RedeemNormalState::unitPrice() const {
    if (matchedSku) return matchedSku->retailPrice.value_or("0");
    return item.minRetailPrice();
}

int64_t RedeemNormalState::unitPoints() const {
    return data_module::RedeemConfigEntity::pointsFor(
        unitPrice(), item.spuData ? item.spuData->redeemConfig : std::nullopt);
}

// Multiplies the price first and asks for the points of the whole amount, instead of multiplying
// unitPoints. A price of 2.50 and a quantity of 3 ask for the points of 7.5. Goods without a
// redeem configuration give 0.
int64_t RedeemNormalState::totalPoints() const {
    if (!item.spuData || !item.spuData->redeemConfig) return 0;
    const std::string amount =
        core_module::CalculatorCore(unitPrice(), 0).multiply(quantity.toJson()).exactText();
    return data_module::RedeemConfigEntity::pointsFor(amount, item.spuData->redeemConfig);
}

// Attribute groups are written as their count and a SKU as its id, which keeps the text short.
QString RedeemNormalState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{RedeemStateNames{}, core_module::StateMapsByEntry{},
                                       [](const std::vector<data_module::GoodsSpuDataAttributeData>& groups) {
                                           return QString::number(groups.size());
                                       },
                                       [](const data_module::GoodsSkuData& sku) {
                                           return sku.skuId ? QString::number(*sku.skuId)
                                                            : QStringLiteral("null");
                                       }});
}

// Each event type needs its own branch: the lambda has no return after the last one, so a type
// added to the variant must be added here too.
QString redeemNormalEventText(const RedeemNormalEvent& event) {
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            // The three texts go into a single arg call, which replaces the markers in one pass. A
            // product name that itself contains "%2" is therefore left as it is.
            if constexpr (std::is_same_v<E, RedeemNormalInitEvent>)
                return QStringLiteral("RedeemNormalEvent.init(item: %1, skuId: %2, customer: %3)")
                    .arg(redeemGoodsName(e.item),
                         e.skuId ? QString::number(*e.skuId) : QStringLiteral("null"),
                         e.customer ? QString::fromStdString(e.customer->name) : QStringLiteral("null"));
            if constexpr (std::is_same_v<E, RedeemNormalSelectAttributeEvent>)
                return QStringLiteral("RedeemNormalEvent.selectAttribute(groupId: %1, optionId: %2)")
                    .arg(e.groupId)
                    .arg(e.optionId);
            if constexpr (std::is_same_v<E, RedeemNormalChangeQuantityEvent>)
                return QStringLiteral("RedeemNormalEvent.changeQuantity(quantity: %1)")
                    .arg(e.quantity.toString());
            if constexpr (std::is_same_v<E, RedeemNormalUpdateCustomerEvent>)
                return QStringLiteral("RedeemNormalEvent.updateCustomer(customer: %1)")
                    .arg(QString::fromStdString(e.customer.name));
            if constexpr (std::is_same_v<E, RedeemNormalLoadCustomerPointEvent>)
                return QStringLiteral("RedeemNormalEvent.loadCustomerPoint(memberId: %1)").arg(e.memberId);
            if constexpr (std::is_same_v<E, RedeemNormalRedeemEvent>)
                return QStringLiteral("RedeemNormalEvent.redeem()");
        },
        event);
}

// Works on copies, so the goods keep their full lists. Options marked disabled are dropped, and a
// group left with none goes too, since it would offer nothing to choose. The groups returned
// therefore each have a list with at least one option, which initialSelection relies on.
std::vector<data_module::GoodsSpuDataAttributeData> RedeemNormalBloc::attributeGroupsOf(
    const data_module::GoodsEntity& goods) {
    std::vector<data_module::GoodsSpuDataAttributeData> groups;
    if (!goods.spuData || !goods.spuData->attributeData) return groups;
    for (auto group : *goods.spuData->attributeData) {
        std::vector<data_module::GoodsSpuDataAttributeElement> options;
        for (const auto& option : group.attributeList.value_or(decltype(group.attributeList)::value_type{}))
            if (option.disabled != true) options.push_back(option);
        if (options.empty()) continue;
        group.attributeList = std::move(options);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Picks the options to start with: those of the given SKU, or of the cheapest one when no id is
// given. Shown groups that this leaves open then take their first option.
std::map<int64_t, int64_t> RedeemNormalBloc::initialSelection(
    const data_module::GoodsEntity& goods, const std::vector<data_module::GoodsSpuDataAttributeData>& groups,
    std::optional<int64_t> skuId) {
    const auto skus = goods.skuData.value_or(std::vector<data_module::GoodsSkuData>{});
    // The comparison is strict, so the first of several equal prices wins: with "12", "8" and "8"
    // the second SKU is taken.
    if (!skuId && !skus.empty()) {
        const data_module::GoodsSkuData* cheapest = &skus.front();
        for (const auto& sku : skus)
            if (redeemNormalPriceNumber(sku.retailPrice) < redeemNormalPriceNumber(cheapest->retailPrice))
                cheapest = &sku;
        skuId = cheapest->skuId;
    }
    std::map<int64_t, int64_t> selection;
    const auto start =
        std::find_if(skus.begin(), skus.end(), [&](const auto& sku) { return skuId && sku.skuId == skuId; });
    if (start != skus.end())
        for (const auto& attribute :
             start->attributeList.value_or(std::vector<data_module::GoodsSkuAttribute>{})) {
            const int64_t key = attribute.attributeGroupId.value_or(0);
            // Attributes of a group that isn't shown are left out. matchSku demands every entry of
            // the selection, so a hidden one would rule out other SKUs without the user being able
            // to change it.
            const bool shown = std::any_of(groups.begin(), groups.end(), [&](const auto& group) {
                return group.attributeGroupId == attribute.attributeGroupId;
            });
            if (shown && attribute.id) selection[key] = *attribute.id;
        }
    for (const auto& group : groups) {
        const int64_t key = group.attributeGroupId.value_or(0);
        // Choices taken from the starting SKU are kept; only the gaps are filled.
        if (selection.count(key)) continue;
        const auto& options = *group.attributeList;
        if (!options.empty() && options.front().id) selection[key] = *options.front().id;
    }
    return selection;
}

// Returns the first SKU that has every selected pair of group and option. With {1: 10, 2: 20}
// selected, a SKU with 1: 10 and 2: 21 fails, while one with 1: 10, 2: 20 and 3: 30 matches,
// because extra attributes don't count against it.
std::optional<data_module::GoodsSkuData> RedeemNormalBloc::matchSku(
    const data_module::GoodsEntity& goods, const std::vector<data_module::GoodsSpuDataAttributeData>& groups,
    const std::map<int64_t, int64_t>& selection) {
    if (!goods.skuData || goods.skuData->empty()) return std::nullopt;
    // Without groups there is nothing to choose, so the first SKU stands for the product.
    if (groups.empty()) return goods.skuData->front();
    for (const auto& sku : *goods.skuData) {
        const auto attributes = sku.attributeList.value_or(std::vector<data_module::GoodsSkuAttribute>{});
        const bool matches = std::all_of(selection.begin(), selection.end(), [&](const auto& entry) {
            return std::any_of(attributes.begin(), attributes.end(),
                               [&](const data_module::GoodsSkuAttribute& a) {
                                   return a.attributeGroupId == entry.first && a.id == entry.second;
                               });
        });
        if (matches) return sku;
    }
    return std::nullopt;
}

RedeemNormalBloc::RedeemNormalBloc(RedeemNormalActions actions)
    : RedeemMemberBloc(RedeemNormalState{}), actions_(std::move(actions)) {
    on<RedeemNormalInitEvent>(&RedeemNormalBloc::onInit);
    on<RedeemNormalSelectAttributeEvent>(&RedeemNormalBloc::onSelectAttribute);
    on<RedeemNormalChangeQuantityEvent>(&RedeemNormalBloc::onChangeQuantity);
    on<RedeemNormalUpdateCustomerEvent>(&RedeemNormalBloc::onUpdateCustomer);
    on<RedeemNormalRedeemEvent>(&RedeemNormalBloc::onRedeem);
}

RedeemNormalBloc::~RedeemNormalBloc() {
    if (!isClosed()) close();
}

// Starts from a new state, so nothing of an earlier product remains. The steps build on each
// other: the groups limit the selection, and the selection decides the SKU.
void RedeemNormalBloc::onInit(const RedeemNormalInitEvent& event) {
    RedeemNormalState next;
    next.item = event.item;
    next.customer = event.customer;
    next.attributeGroups = attributeGroupsOf(event.item);
    next.selectedAttributes = initialSelection(event.item, next.attributeGroups, event.skuId);
    next.matchedSku = matchSku(event.item, next.attributeGroups, next.selectedAttributes);
    emit(std::move(next));
    // Comes after the emit because the points are taken only for the member chosen in the state,
    // so the customer has to be there first.
    loadPointsOf(event.customer);
}

void RedeemNormalBloc::onSelectAttribute(const RedeemNormalSelectAttributeEvent& event) {
    auto next = state();
    // Replaces the option of this one group and leaves the others alone. The new combination may
    // match no SKU; matchedSku is then empty and onRedeem asks for another choice.
    next.selectedAttributes[event.groupId] = event.optionId;
    next.matchedSku = matchSku(next.item, next.attributeGroups, next.selectedAttributes);
    emit(std::move(next));
}

void RedeemNormalBloc::onChangeQuantity(const RedeemNormalChangeQuantityEvent& event) {
    auto next = state();
    next.quantity = event.quantity;
    // Keeps the quantity from 1 to 9999 by correcting it instead of refusing it: 0 or -2 becomes
    // 1, and 12000 becomes 9999.
    if (next.quantity <= 0) next.quantity = core_module::QuantityElement::from(1);
    if (next.quantity > 9999) next.quantity = core_module::QuantityElement::from(9999);
    emit(std::move(next));
}

void RedeemNormalBloc::onUpdateCustomer(const RedeemNormalUpdateCustomerEvent& event) {
    chooseCustomer(event.customer);
}

// Goes through checks, reread, possible confirmation and booking in that order, and any step that
// fails or is refused ends it before the booking. After each wait `alive` is tested before the
// bloc is used, since it may have been destroyed in the meantime.
QCoro::Task<> RedeemNormalBloc::onRedeem(const RedeemNormalRedeemEvent&) {
    const auto alive = lifetime();
    const auto s = pos_module::PosTexts::current();
    const auto start = state();
    if (!start.customer) co_return core_module::ToastUtils::showMsg(s.please_select_a_customer());
    // a choice no SKU matches would book a SKU that was not chosen
    if (!start.matchedSku) co_return core_module::ToastUtils::showMsg(s.select_option_to_continue());
    auto asking = redeemZeroPriceAllowed();
    const bool zeroAllowed = co_await std::move(asking);
    if (!alive) co_return;
    // Applies only to a SKU that has a price and whose price is zero; a SKU with no price at all
    // passes this check.
    if (!zeroAllowed && start.matchedSku->retailPrice && isZeroPrice(*start.matchedSku->retailPrice))
        co_return core_module::ToastUtils::showMsg(s.product_price_zero_points_redeem_not_allowed());

    RedeemLoadingOverlay overlay;
    overlay.show();
    auto rereading = rereadRedeemGoods(state().item);
    const auto fresh = co_await std::move(rereading);
    // A failed reread ends the attempt, so nothing is booked on prices that could not be
    // confirmed.
    if (!alive || fresh.failed) co_return;
    // The state is read again because events may have been handled during the waits; the booking
    // uses the quantity and customer as they are now, not those in `start`.
    auto current = state();
    data_module::GoodsSkuData sku = *current.matchedSku;
    data_module::GoodsEntity goods = current.item;
    std::optional<data_module::GoodsSkuData> freshSku;
    if (fresh.goods && fresh.goods->skuData)
        for (const auto& candidate : *fresh.goods->skuData)
            if (candidate.skuId == sku.skuId) {
                freshSku = candidate;
                break;
            }
    // Prices are compared as text, so a change from "8.0" to "8.00" also counts. Without fresh
    // goods, or when the SKU is no longer among them, this block is skipped and the booking goes
    // on with the goods and SKU already held.
    if (fresh.goods && freshSku && freshSku->retailPrice != sku.retailPrice) {
        current.item = *fresh.goods;
        current.matchedSku = freshSku;
        // The new price goes into the state and out to other listeners before the question is
        // asked, so both keep it even if the user refuses.
        emit(current);
        core_module::EventHub::fire(RedemptionRefreshEvent{*fresh.goods});
        // The overlay is taken down while the user is asked and put back for the booking.
        overlay.dismiss();
        auto confirming = actions_.confirmChange(*fresh.goods, *freshSku);
        const bool confirmed = co_await std::move(confirming);
        if (!alive || !confirmed) co_return;
        overlay.show();
        // From here the booking uses the goods and SKU the user has just agreed to. `current`
        // isn't read again, so quantity and customer are those from before the question.
        sku = *freshSku;
        goods = *fresh.goods;
    }
    auto booking = actions_.book(*current.customer, goods, current.quantity, sku);
    const bool booked = co_await std::move(booking);
    if (!alive || !booked) co_return;
    // Reached only after a successful booking. The item is taken from the state, which holds the
    // fresh goods if the price had changed.
    finishRedemption(overlay, state().item, actions_.close);
}

}  // namespace pos_module
