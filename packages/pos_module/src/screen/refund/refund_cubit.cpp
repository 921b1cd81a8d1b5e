#include "pos_module/src/screen/refund/refund_cubit.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"

#include <algorithm>

namespace pos_module {
namespace {

constexpr int64_t kRefundCubitBundleSale = 1;
constexpr int64_t kRefundCubitAddOnPurchase = 2;

// A quantity text as whole units: a decimal text is cut, an unreadable one is 0.
int64_t refundCubitWholeUnits(const std::string& text) {
    if (const auto whole = data_module::tryParseInt(std::string_view(text))) return *whole;
    return core_module::QuantityElement::from(text).toInt();
}

}  // namespace

std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>>
RefundCubit::groupPromotionSerials(const data_module::OrderDetailEntity* sale,
                                   const std::map<int64_t, std::string>& refundQuantities) {
    std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> grouped;
    if (!sale || !sale->infoList) return grouped;
    for (const auto& line : *sale->infoList) {
        if (!line.id) continue;
        const auto entry = refundQuantities.find(*line.id);
        const int64_t quantity = entry == refundQuantities.end()
                                     ? 0
                                     : data_module::tryParseInt(std::string_view(entry->second)).value_or(0);
        if (quantity <= 0) continue;
        auto selections = data_module::refundPromotionSerialSelections(line, quantity);
        // a later line with the same id replaces an earlier one
        if (!selections.empty()) grouped[*line.id] = std::move(selections);
    }
    return grouped;
}

std::optional<std::vector<RefundSerial>> RefundCubit::toRefundSerials(
    const std::optional<std::vector<std::string>>& serialNumbers) {
    if (!serialNumbers) return std::nullopt;
    std::vector<RefundSerial> serials;
    for (const auto& number : *serialNumbers)
        serials.push_back({.serialNo = number, .specification = std::nullopt, .isSelected = false});
    return serials;
}

RefundQuantityState RefundCubit::buildRefundQuantityState(const data_module::OrderDetailEntity* order,
                                                          RefundSerialMap serialMap) {
    RefundQuantityState state;
    state.totalSerialMap = std::move(serialMap);
    if (order && isNotYetRefundedOrder(*order) && order->infoList) {
        for (const auto& line : *order->infoList) {
            if (!line.id || line.nums.value <= 0) continue;
            auto serials = state.totalSerialMap.find(*line.id);
            const bool sold = line.serial && !line.serial->empty();
            if (sold && serials != state.totalSerialMap.end() && serials->second) {
                for (auto& serial : *serials->second) serial.isSelected = true;
                state.refundQuantityMap[*line.id] = std::to_string(serials->second->size());
            } else {
                state.refundQuantityMap[*line.id] = line.nums.toJson();
            }
        }
    }
    state.promotionSerialMap = groupPromotionSerials(order, state.refundQuantityMap);
    state.totals = computeRefundTotals(order, state.refundQuantityMap);
    return state;
}

RefundTotals RefundCubit::computeRefundTotals(const data_module::OrderDetailEntity* order,
                                              const RefundQuantityMap& quantityMap) {
    RefundTotals totals;
    if (!order) return totals;
    if (isPresaleOrderWithBalance(*order)) {
        std::string quantity = "0";
        for (const auto& line : *order->infoList) quantity = addDecimalTexts(quantity, line.nums.toJson());
        totals.quantity = core_module::QuantityElement::from(quantity).toJson();
        totals.amount = order->form->paidDepositAmount.value_or("0");
        return totals;
    }
    if (!isNotYetRefundedOrder(*order) || !order->infoList) return totals;
    for (const auto& line : *order->infoList) {
        if (!line.id) continue;
        const auto entry = quantityMap.find(*line.id);
        if (entry == quantityMap.end()) continue;
        const auto quantity = core_module::QuantityElement::from(entry->second);
        if (quantity > line.nums) continue;
        const auto [coupon, amount] = data_module::RefundFinanceUtils::refundCouponShares(line, quantity);
        totals.coupon = addDecimalTexts(totals.coupon, coupon);
        totals.amount = addDecimalTexts(totals.amount, amount);
        totals.quantity = addDecimalTexts(totals.quantity, entry->second);
    }
    return totals;
}

bool RefundCubit::acceptsLineChanges(const data_module::OrderDetailEntity* order) {
    return order && isNotYetRefundedOrder(*order) && !isCreditOrderWithBalance(*order);
}

std::optional<RefundCheckFailure> RefundCubit::checkRefundLines(
    const data_module::OrderDetailEntity& order, const RefundQuantityMap& quantityMap,
    const RefundPromotionSerialMap& promotionSerialMap) {
    if (!order.infoList) return std::nullopt;
    const auto s = core_module::S::current();
    const auto quantityOf = [&](const data_module::OrderDetailInfoList& line) -> std::optional<std::string> {
        if (!line.id) return std::nullopt;
        const auto entry = quantityMap.find(*line.id);
        return entry == quantityMap.end() ? std::nullopt : std::optional(entry->second);
    };
    for (const auto& line : *order.infoList) {
        if (line.promotionActType.value_or(0) <= 0) continue;
        const auto quantity = core_module::QuantityElement::from(quantityOf(line).value_or("0"));
        if (quantity.value % 10000 != 0)
            return RefundCheckFailure{s.promotional_product_decimal_quantity_return_not_supported()};
    }
    for (const auto& line : *order.infoList) {
        if (line.promotionActType != kRefundCubitBundleSale) continue;
        const int64_t units = refundCubitWholeUnits(quantityOf(line).value_or("0"));
        std::vector<data_module::RefundPromotionSerialSelection> chosen;
        if (line.id)
            if (const auto found = promotionSerialMap.find(*line.id); found != promotionSerialMap.end())
                chosen = found->second;
        for (const auto& item : refundPromotionSerialItems(line, units)) {
            const auto selection = std::find_if(chosen.begin(), chosen.end(),
                                                [&](const auto& entry) { return entry.id == item.id; });
            const int64_t count = selection == chosen.end() ? 0 : int64_t(selection->serials.size());
            if (count != units * item.qty)
                return RefundCheckFailure{
                    formatWithArgs(s.tip_activity_serial_count_legal(),
                                   {QString::fromStdString(item.name), QString::number(units * item.qty)})};
        }
    }
    return std::nullopt;
}

data_module::OrderDetailEntity RefundCubit::refundCopy(const data_module::OrderDetailEntity& order,
                                                       const RefundQuantityMap& quantityMap,
                                                       const RefundSerialMap& serialMap,
                                                       const RefundPromotionSerialMap& promotionSerialMap) {
    auto copy = order;  // lines, serial lists and promotion items are values: this is a deep copy
    if (!copy.infoList) return copy;
    auto& lines = *copy.infoList;
    for (const auto& [id, text] : quantityMap)
        for (auto& line : lines)
            if (line.id == id) line.returnNums = core_module::QuantityElement::from(text);
    for (const auto& [id, serials] : serialMap) {
        for (auto& line : lines) {
            if (line.id != id) continue;
            if (!serials) {
                line.serial.reset();
                continue;
            }
            std::vector<std::string> texts;
            for (const auto& serial : *serials)
                texts.push_back(serial.isSelected ? serial.serialNo : std::string());
            line.serial = std::move(texts);
        }
    }
    for (const auto& [id, selections] : promotionSerialMap) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [id](const auto& l) { return l.id == id; });
        if (line == lines.end()) continue;
        if (line->promotionActType == kRefundCubitBundleSale && line->promotionBundledSale &&
            line->promotionBundledSale->bundledItems) {
            for (auto& item : *line->promotionBundledSale->bundledItems) {
                const auto chosen =
                    std::find_if(selections.begin(), selections.end(),
                                 [&](const auto& selection) { return selection.id == item.id; });
                if (chosen == selections.end())
                    item.serial.reset();
                else
                    item.serial = chosen->serials;
            }
        }
        if (line->promotionActType == kRefundCubitAddOnPurchase && line->promotionAddPurchase &&
            line->promotionAddPurchase->bundledItems && line->returnNums.value != line->nums.value)
            for (auto& item : *line->promotionAddPurchase->bundledItems)
                item.serial = std::vector<std::string>{};
    }
    return copy;
}

bool RefundCubit::isWholeOrderRefund(const data_module::OrderDetailEntity& copy) {
    return copy.infoList && std::all_of(copy.infoList->begin(), copy.infoList->end(),
                                        [](const auto& line) { return line.returnNums.value > 0; });
}

}  // namespace pos_module
