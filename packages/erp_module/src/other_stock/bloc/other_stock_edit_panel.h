#pragma once

#include <cstdint>
#include <variant>

namespace erp_module {

// The editor on a new document.
struct OtherStockPanelCreation {
    bool operator==(const OtherStockPanelCreation&) const = default;
};
// The editor on the saved document `id`.
struct OtherStockPanelEdit {
    int64_t id = 0;
    bool operator==(const OtherStockPanelEdit&) const = default;
};
using OtherStockEditPanel = std::variant<OtherStockPanelCreation, OtherStockPanelEdit>;

}  // namespace erp_module
