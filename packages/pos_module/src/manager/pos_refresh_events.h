#pragma once

#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

namespace pos_module {

// A sale was stored or sent: the shift's figures are out of date.
struct RefreshShiftHandoverEvent {};
// An existing order was paid: the order and the refund lists are out of date.
struct RefreshOrderListEvent {};
struct RefreshRefundListEvent {};
// Another screen asks the refund tab to refund this order.
struct RefundFromOrderEvent {
    QString orderNo;
};
// The store-operations page holds an export-history tab that should reload its list.
struct RefreshExportHistoryEvent {};

// Requests to the store-operations page to open (or re-activate) one of its tabs.
struct AddExportHistoryViewEvent {};
struct AddRedemptionRecordsViewEvent {};
// Redemption for this member; an open redemption tab takes the member over.
struct OpenRedemptionFromMemberEvent {
    data_module::MemberEntity member;
};

// A redemption re-read this goods from the server: a goods list showing it takes the fresh copy.
struct RedemptionRefreshEvent {
    data_module::GoodsEntity goods;
};
// A redemption was booked: open redemption records reload.
struct RedemptionRecordsRefreshEvent {};

}  // namespace pos_module
