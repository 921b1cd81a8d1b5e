/*
 * Holds the POS route table as constant data: the root rows and the dashboard's tab rows, handed
 * out as read-only spans. The router binding walks both in order and joins each name with its page
 * builder, so the order here becomes the order of the declarations. The names are plain strings
 * that the compiler does not check against the builders; a misspelt one finds no builder and its
 * route is skipped without a message.
 */
#include "pos_module/src/router/pos_route_table.h"

namespace pos_module {

namespace {

using core_module::RouteKind;

// A row with only a name leaves its path null, to be derived from the name, and its kind at page.
// The dialog row has to write nullptr for the path, because the kind is the third field.
constexpr PosRouteRow kPosRootRouteRows[] = {
    {"PosDashboardRoute", "/posDashboard"},
    {"GoodsListRoute", "/posGoodsList"},
    {"PosOrderRoute"},
    {"InventoryReportRoute"},
    {"InventoryReportDetailRoute"},
    {"PosRefundRoute"},
    {"PosRefundSelectRoute"},
    {"PosRefundDetailRoute"},
    {"MtoRefundPreparationRoute"},
    {"RefundPayRoute"},
    {"InputRefundAmountRoute"},
    {"PosRefundEditRoute"},
    {"PosOrderDetailRoute"},
    {"PosSerialDetailRoute"},
    {"RefundSerialSelectorRoute"},
    {"PosPrintReceiptRoute"},
    {"PosCartListRoute"},
    {"GoodsMulSpecRoute"},
    {"SettlementRoute"},
    {"SettlementPaymentRoute"},
    {"MemberListRoute"},
    {"MemberEditorRoute"},
    {"MemberProfileRoute"},
    {"MemberBalancePaymentRoute"},
    {"MemberCouponListRoute"},
    {"PaymentResultRoute"},
    {"SerialSelectorRoute"},
    {"SuspendOrderRoute"},
    {"ScanItemRoute"},
    {"SetOrderDiscountRoute"},
    {"PreViewReceiptMobile"},
    {"ReceiptListRoute"},
    {"ReceiptEditRoute"},
    {"ReceiptDetailRoute"},
    {"ReceiptAllListRoute"},
    {"SelectSalesPersonRoute"},
    {"FeedbackRoute", "/feedback"},
    {"DownloadOfflinePackageRoute", nullptr, RouteKind::dialog},
    {"OrderVerificationRoute"},
    {"OrderVerificationDetailRoute"},
    {"RedemptionRoute"},
    {"RedemptionRecordsRoute"},
    {"RedeemDetailsRoute"},
    {"RedeemSerialRoute"},
    {"RedeemSerialSelectRoute"},
    {"ShiftHandoverRoute"},
    {"ShiftHandoverRecordsRoute"},
    {"ShiftHandoverDetailsRoute"},
    {"PresaleOrderInfoRoute"},
};
// Stops the build when a row is added or lost by accident; a deliberate change must adjust this
// number and the count in the header.
static_assert(std::size(kPosRootRouteRows) == 49);

// The tab rows hold spans that point into these arrays without owning them, so the arrays must
// live as long as the table does; at namespace scope they do. Their routes also have root rows, so
// the same page can be opened inside a tab or above the dashboard.
constexpr const char* kPosOrderTabInside[] = {"RefundPayRoute", "PaymentResultRoute", "SettlementRoute"};
constexpr const char* kPosCashierTabInside[] = {"SettlementRoute", "PaymentResultRoute"};
constexpr const char* kPosRefundTabInside[] = {"RefundPayRoute", "PaymentResultRoute", "SettlementRoute"};
constexpr const char* kPosMemberTabInside[] = {"MemberBalancePaymentRoute"};

// Only the cashier row sets the last field, which makes it the initial tab; the others fall back
// to false. An empty {} means that the tab has a root page and no pages pushed inside it.
constexpr PosTabRow kPosDashboardTabRows[] = {
    {"OrderTab", "order", "OrderRoute", kPosOrderTabInside},
    {"DashboardTab", "dashboard", "ChartDashboardRoute", {}},
    {"CashierTab", "cashier", "CashierRoute", kPosCashierTabInside, true},
    {"RefundTab", "refund", "RefundRoute", kPosRefundTabInside},
    {"MemberTab", "member", "MemberRoute", kPosMemberTabInside},
    {"SettingTab", "setting", "SettingRoute", {}},
    {"StoreTab", "store", "StoreOperationsRoute", {}},
};

}  // namespace

// The span refers to static data, so callers may keep it without copying the rows.
std::span<const PosRouteRow> posRootRoutes() {
    return kPosRootRouteRows;
}

std::span<const PosTabRow> posDashboardTabs() {
    return kPosDashboardTabRows;
}

}  // namespace pos_module
