#pragma once

#include "pos_module/src/screen/list_update_type.h"
#include "pos_module/src/screen/serial_selector/serial_item.h"

#include <cstdint>
#include <string>
#include <variant>

namespace pos_module {

struct SerialSelectorInitialEvent {};
struct SerialSelectedEvent {
    SerialItem item;  // the tapped row
};
struct SerialSelectorToggleAllEvent {};
struct SerialSelectorTogglePreSaleItemEvent {
    int64_t skuId = 0;
};
struct SerialSelectorSearchEvent {
    std::string keyword;
};
struct SerialSelectorLoadData {
    ListUpdateType type = ListUpdateType::refresh;
};
struct SerialSelectorUpdatePageIndex {
    int64_t page = 1;  // from 1
};
struct SerialSelectorDeleteEvent {
    std::string serialNo;
    bool exists = true;  // a chosen serial; otherwise one of notExistList
};
struct SerialSelectorConfirm {};

using SerialSelectorEvent =
    std::variant<SerialSelectorInitialEvent, SerialSelectedEvent, SerialSelectorToggleAllEvent,
                 SerialSelectorTogglePreSaleItemEvent, SerialSelectorSearchEvent, SerialSelectorLoadData,
                 SerialSelectorUpdatePageIndex, SerialSelectorDeleteEvent, SerialSelectorConfirm>;

}  // namespace pos_module
