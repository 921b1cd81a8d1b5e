#pragma once

#include <cstdint>
#include <string>

namespace pos_module {

// One row of the serial-number selector's list.
struct SerialItem {
    std::string serialNo;
    bool isSelected = false;
    int64_t skuId = 0;    // the serial's SKU, 0 when absent
    int64_t goodsId = 0;  // 0 when absent
    // The attribute names of the serial's SKU joined with "/"; empty when the product lacks the SKU.
    std::string specificationName;

    SerialItem copyWithSelected(bool selected) const {
        SerialItem copy = *this;
        copy.isSelected = selected;
        return copy;
    }

    bool operator==(const SerialItem&) const = default;
};

}  // namespace pos_module
