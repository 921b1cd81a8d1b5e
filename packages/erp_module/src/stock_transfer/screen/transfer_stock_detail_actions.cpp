/*
 * Works out what a transfer order offers from its status code and the user's permission codes, and
 * returns it as plain data without touching a widget. The status is first sorted into groups, and
 * the menu and buttons are then filled in the order in which they are shown.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_actions.h"

#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "service_module/src/user/open_user_permission.h"

#include <QString>

namespace erp_module {

TransferDetailOffer transferDetailOffer(std::optional<int64_t> examine,
                                        const service_module::OpenUserPermission& permission) {
    using Status = TransferStockStatus;
    using Action = TransferDetailAction;
    const auto has = [&](const char* code) { return permission.has(QString::fromLatin1(code)); };
    // A missing code counts as noStatus without going through the conversion, and noStatus leaves
    // by the early return with everything off.
    const Status status = examine ? transferStockStatusOf(examine) : Status::noStatus;
    const bool draftLike = status == Status::draft || status == Status::rejected;
    const bool approvedOrLater =
        status == Status::approved || status == Status::inTransit || status == Status::completed;

    TransferDetailOffer offer;
    if (status == Status::noStatus) return offer;
    offer.edit = (draftLike || status == Status::submitted) && has("transfer_edit");
    // A submitted order is in neither group, so it gets no more menu even though it can have edit,
    // reject and approve. Share is the one entry that asks for no permission.
    offer.more = draftLike || approvedOrLater;
    if (offer.more) {
        offer.menu.push_back(Action::share);
        if (has("transfer_print")) offer.menu.push_back(Action::print);
        if (draftLike && has("transfer_destroy")) offer.menu.push_back(Action::remove);
        if (approvedOrLater && has("transfer_reverse")) offer.menu.push_back(Action::revokeApproval);
    }
    if (draftLike && has("transfer_submit")) offer.buttons.push_back(Action::submitApproval);
    if (status == Status::submitted) {
        if (has("transfer_rejected")) offer.buttons.push_back(Action::reject);
        if (has("transfer_examine")) offer.buttons.push_back(Action::approve);
    }
    if (status == Status::approved) {
        if (has("transfer_completed")) offer.buttons.push_back(Action::markAsCompleted);
        if (has("transfer_ship")) offer.buttons.push_back(Action::ship);
    }
    if (status == Status::inTransit && has("transfer_receive")) offer.buttons.push_back(Action::receive);
    return offer;
}

}  // namespace erp_module
