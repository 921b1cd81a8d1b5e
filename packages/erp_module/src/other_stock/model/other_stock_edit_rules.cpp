/*
 * Decides whether the editor's lines can be saved and names the first line that cannot, with the
 * reason. otherStockLineFault judges a single line, quantity before cost; otherStockLinesRefusal
 * goes through the lines in order and then checks their summed quantity.
 */
#include "erp_module/src/other_stock/model/other_stock_edit_rules.h"

#include "data_module/src/entity/amount_field.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"

#include <string_view>

namespace erp_module {

namespace {

// What the quantity fields hold: nine whole digits.
const core_module::QuantityElement kLargestQuantity = core_module::QuantityElement::from(999999999);

// The result points into text, so it is valid only as long as the caller's string.
std::string_view otherStockRuleTrimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isNegativeAmount(std::string_view text) {
    return !text.empty() && text.front() == '-' && data_module::detail::isPriceAmount(text.substr(1));
}

}  // namespace

std::optional<OtherStockLineFault> otherStockLineFault(const SkuItem& item) {
    const auto& quantity = item.quantity;
    // 999999999 still passes and 1000000000 does not; a flagged quantity is refused before its
    // value is looked at.
    if (quantity.outOfRange || quantity > kLargestQuantity) return OtherStockLineFault::outOfRange;
    if (quantity.isNull || quantity.value <= 0) return OtherStockLineFault::quantityNotPositive;
    // a missing cost is asked of the server before the save
    const std::string_view cost = otherStockRuleTrimmed(item.cost);
    if (cost.empty() || data_module::detail::isPriceAmount(cost)) return std::nullopt;
    // A minus before an otherwise valid amount has its own fault; other text that is no price
    // amount counts as out of range.
    return isNegativeAmount(cost) ? OtherStockLineFault::negativeCost : OtherStockLineFault::outOfRange;
}

std::optional<OtherStockLineRefusal> otherStockLinesRefusal(const std::vector<SkuItem>& items) {
    for (std::size_t row = 0; row < items.size(); ++row)
        if (const auto fault = otherStockLineFault(items[row])) return OtherStockLineRefusal{row, *fault};
    // Lines that pass one by one can still add up to too much. The last row then stands for the
    // whole document, and the empty check keeps size() - 1 from wrapping around.
    if (!items.empty() && OtherStockEditMapper::documentQuantity(items).outOfRange)
        return OtherStockLineRefusal{items.size() - 1, OtherStockLineFault::outOfRange};
    return std::nullopt;
}

}  // namespace erp_module
