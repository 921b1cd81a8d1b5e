#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <QString>

#include <vector>

namespace service_module {
struct OpenUserPermission;
}

namespace erp_module {

// What the detail's more menu and bottom bar offer.
enum class OtherStockDetailAction { revokeApproval, remove, print, approve };

// What the detail offers a user for a loaded document, by its approval and the user's rights of
// the document's kind; nothing before a document is loaded.
struct OtherStockDetailOffer {
    bool edit = false;
    bool revokeApproval = false;
    bool remove = false;
    bool print = false;
    bool approve = false;

    // The more icon shows only with a menu entry.
    bool menu() const { return revokeApproval || remove || print; }
    // The more menu's entries, top to bottom.
    std::vector<OtherStockDetailAction> menuActions() const;
    bool operator==(const OtherStockDetailOffer&) const = default;
};

// "entry_<action>" for stock-in, "extry_<action>" for stock-out.
QString otherStockPermissionCode(const OtherStockDocumentType& type, const char* action);

OtherStockDetailOffer otherStockDetailOffer(const OtherStockDocumentType& type, bool loaded, bool approved,
                                            const service_module::OpenUserPermission& permission);

}  // namespace erp_module
