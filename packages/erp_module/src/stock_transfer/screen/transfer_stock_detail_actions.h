#pragma once

// What the transfer detail offers: by the order's status and the user's permissions, free of widgets
// so a table test reads it without a page.

#include <cstdint>
#include <optional>
#include <vector>

namespace service_module {
struct OpenUserPermission;
}

namespace erp_module {

enum class TransferDetailAction {
    share,
    print,
    remove,
    revokeApproval,
    submitApproval,
    reject,
    approve,
    markAsCompleted,
    ship,
    receive,
};

struct TransferDetailOffer {
    bool edit = false;                          // the app bar's edit icon
    bool more = false;                          // the app bar's more icon
    std::vector<TransferDetailAction> menu;     // the more menu, top to bottom
    std::vector<TransferDetailAction> buttons;  // the bottom strip, left to right
    bool operator==(const TransferDetailOffer&) const = default;
};

// Nothing for an order not loaded (no status) or a code outside the six states.
TransferDetailOffer transferDetailOffer(std::optional<int64_t> examine,
                                        const service_module::OpenUserPermission& permission);

}  // namespace erp_module
