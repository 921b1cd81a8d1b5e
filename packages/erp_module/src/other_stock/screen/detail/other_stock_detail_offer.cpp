/*
 * Turns the document's kind, its approval and the user's rights into the set of actions the page
 * may show. Edit, remove and approve need an unapproved document, revoking needs an approved one,
 * and print depends on the right alone.
 */
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_offer.h"

#include "service_module/src/user/open_user_permission.h"

namespace erp_module {

std::vector<OtherStockDetailAction> OtherStockDetailOffer::menuActions() const {
    std::vector<OtherStockDetailAction> actions;
    // The order of these checks is the order of the menu entries; approve is left out because it
    // belongs to the bottom bar.
    if (revokeApproval) actions.push_back(OtherStockDetailAction::revokeApproval);
    if (remove) actions.push_back(OtherStockDetailAction::remove);
    if (print) actions.push_back(OtherStockDetailAction::print);
    return actions;
}

QString otherStockPermissionCode(const OtherStockDocumentType& type, const char* action) {
    return (isOtherStockIn(type) ? QStringLiteral("entry_") : QStringLiteral("extry_")) +
           QString::fromLatin1(action);
}

OtherStockDetailOffer otherStockDetailOffer(const OtherStockDocumentType& type, bool loaded, bool approved,
                                            const service_module::OpenUserPermission& permission) {
    // All flags stay false, whatever the rights are.
    if (!loaded) return {};
    const auto has = [&](const char* action) {
        return permission.has(otherStockPermissionCode(type, action));
    };
    return {.edit = !approved && has("edit"),
            .revokeApproval = approved && has("reverse"),
            .remove = !approved && has("destroy"),
            .print = has("print"),
            .approve = !approved && has("examine")};
}

}  // namespace erp_module
