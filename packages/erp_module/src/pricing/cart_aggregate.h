#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/pricing/sku_item.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// The basket of the ERP goods pickers: the chosen document lines with their summed quantity and
// amount, recomputed after every change. An index past the end changes nothing. Single-threaded.
class CartAggregate {
public:
    void recalculate();
    void replaceAll(std::vector<SkuItem> lines);
    void updateIndexSkuItem(std::size_t index, const SkuItem& line);
    // A quantity of 0 or less removes the line.
    void updateQuantity(std::size_t index, core_module::QuantityElement quantity);
    void removeIndexItem(std::size_t index);
    // A line equal to one present raises that line's quantity; others are appended.
    void addSkuList(const std::vector<SkuItem>& lines);
    core_module::QuantityElement quantityOf(int64_t goodsId) const;
    // Takes the amount off the goods' lines in order; what is left over goes nowhere.
    void updateSkuQuantity(int64_t goodsId, core_module::QuantityElement amount);

    const std::vector<SkuItem>& skuList() const { return skuList_; }
    core_module::QuantityElement skuQuantity() const { return skuQuantity_; }
    const std::string& totalPrice() const { return totalPrice_; }

private:
    std::vector<SkuItem> skuList_;
    core_module::QuantityElement skuQuantity_;
    std::string totalPrice_ = "0";
};

}  // namespace erp_module
