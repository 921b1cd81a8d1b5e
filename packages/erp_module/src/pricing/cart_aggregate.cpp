/*
 * Keeps a list of document lines and the two figures derived from it, the summed quantity and the
 * total price. The changing methods edit skuList_ first and then call recalculate(), which
 * rebuilds both figures from the whole list, so no method adjusts a total by itself.
 */
#include "erp_module/src/pricing/cart_aggregate.h"

#include "erp_module/src/pricing/sales_document_pricing.h"

#include <utility>
#include <vector>

namespace erp_module {

void CartAggregate::recalculate() {
    skuQuantity_ = totalQuantityOf(skuList_);
    // The total is carried as decimal text from line to line; an empty list leaves it at "0".
    std::string total = "0";
    for (const auto& line : skuList_) total = subtotalFold(total, line);
    totalPrice_ = std::move(total);
}

void CartAggregate::replaceAll(std::vector<SkuItem> lines) {
    skuList_ = std::move(lines);
    recalculate();
}

void CartAggregate::updateIndexSkuItem(std::size_t index, const SkuItem& line) {
    if (index >= skuList_.size()) return;
    skuList_[index] = line;
    recalculate();
}

void CartAggregate::updateQuantity(std::size_t index, core_module::QuantityElement quantity) {
    if (index >= skuList_.size()) return;
    if (quantity <= 0)
        skuList_.erase(skuList_.begin() + static_cast<std::ptrdiff_t>(index));
    else
        skuList_[index] = skuList_[index].copyWith({.quantity = quantity});
    recalculate();
}

void CartAggregate::removeIndexItem(std::size_t index) {
    if (index >= skuList_.size()) return;
    skuList_.erase(skuList_.begin() + static_cast<std::ptrdiff_t>(index));
    recalculate();
}

void CartAggregate::addSkuList(const std::vector<SkuItem>& lines) {
    // Merging one by one lets two equal lines within the argument join each other as well.
    for (const auto& line : lines) mergeSkuLine(skuList_, line);
    recalculate();
}

core_module::QuantityElement CartAggregate::quantityOf(int64_t goodsId) const {
    core_module::QuantityElement sum;
    for (const auto& line : skuList_)
        if (line.goodsId == goodsId) sum = sum + line.quantity;
    return sum;
}

// Taking 4 from lines of 3 and 5 empties the first, leaves 1 to take, and turns the second into 4;
// the emptied line is then dropped.
void CartAggregate::updateSkuQuantity(int64_t goodsId, core_module::QuantityElement amount) {
    bool hasGoods = false;
    for (const auto& line : skuList_) hasGoods = hasGoods || line.goodsId == goodsId;
    // Leaves before the sweep below, so unknown goods change nothing.
    if (!hasGoods) return;

    core_module::QuantityElement remaining = amount;
    std::vector<SkuItem> next;
    for (const auto& line : skuList_) {
        if (line.goodsId != goodsId || remaining <= 0) {
            next.push_back(line);
            continue;
        }
        const core_module::QuantityElement quantity = line.quantity;
        if (quantity < remaining) {
            next.push_back(line.copyWith({.quantity = core_module::QuantityElement::from(0)}));
            remaining = remaining - quantity;
        } else {
            next.push_back(line.copyWith({.quantity = quantity - remaining}));
            remaining = core_module::QuantityElement::from(0);
        }
    }
    // Runs over the whole list, not just the lines of goodsId.
    std::erase_if(next, [](const SkuItem& line) { return line.quantity <= 0; });
    skuList_ = std::move(next);
    recalculate();
}

}  // namespace erp_module
