#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/serial_selector/serial_item.h"
#include "zq_json_kit/src/state_overrides.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

using SerialPagingState = core_module::PagingState<int64_t, SerialItem>;

// No pages, no keys, loading.
SerialPagingState freshSerialPagingState();

// A pre-sale SKU of the product offered beside the serials, and whether it is chosen.
struct SerialPreSaleItem {
    bool chosen = false;
    data_module::SkuItem line;
    bool operator==(const SerialPreSaleItem&) const = default;
};

struct SerialSelectorStateOverrides;

struct SerialSelectorState {
    SerialPagingState pagingState = freshSerialPagingState();
    std::string name;
    int64_t totalSize = 0;
    bool isSelectAll = false;
    std::vector<SerialPreSaleItem> preSaleItems;
    std::vector<std::string> existList;  // the chosen serial numbers, in the order chosen
    std::vector<std::string> notExistList;

    SerialSelectorState copyWith(const SerialSelectorStateOverrides& overrides) const;
    // The rows of the page shown (the selector holds one page at a time).
    std::vector<SerialItem> items() const { return pagingState.items(); }
    bool operator==(const SerialSelectorState&) const = default;
};

// Overrides of SerialSelectorState::copyWith; one left empty keeps the old value.
struct SerialSelectorStateOverrides {
    PAVU_OVERRIDES(SerialSelectorStateOverrides, SerialSelectorState);
    PAVU_OVERRIDE(pagingState);
    PAVU_OVERRIDE(name);
    PAVU_OVERRIDE(totalSize);
    PAVU_OVERRIDE(isSelectAll);
    PAVU_OVERRIDE(preSaleItems);
    PAVU_OVERRIDE(existList);
    PAVU_OVERRIDE(notExistList);
};

}  // namespace pos_module
