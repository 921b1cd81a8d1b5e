#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <cstdint>
#include <optional>

namespace erp_module {

// On EventHub after an other stock-in or stock-out document was saved or deleted: the lists of
// its kind reload, an open detail of the same document reloads it.
struct OtherStockOrderCreateOrEditEvent {
    OtherStockDocumentType type;
    std::optional<int64_t> id;
    bool operator==(const OtherStockOrderCreateOrEditEvent&) const = default;
};

}  // namespace erp_module
