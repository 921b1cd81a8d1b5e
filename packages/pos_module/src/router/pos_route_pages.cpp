/*
 * Maps the name of each POS route to the function that builds its page. The router binding hands
 * this map to its base class and looks names up in it while it walks the route table: a root row
 * or a tab page without an entry is left out of the declarations. The table, not this map, decides
 * order, path, kind and place in the tab tree. An entry alone therefore makes no route reachable;
 * its name must also stand in a root row or a dashboard tab, spelled exactly the same.
 */
#include "pos_module/src/screen/pos_route.h"

#include "pos_module/src/screen/cashier/mobile/cart_list_page.h"
#include "pos_module/src/screen/cashier/mobile/goods_list_page.h"
#include "pos_module/src/screen/cashier/page/cashier_page.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_dashboard_page.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_page.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_page.h"
#include "pos_module/src/screen/member/coupon/member_coupon_list_page.h"
#include "pos_module/src/screen/member/list/member_list_page.h"
#include "pos_module/src/screen/member/page/member_editor_page.h"
#include "pos_module/src/screen/member_balance_payment/page/member_balance_payment_page.h"
#include "pos_module/src/screen/member_profile/member_page.h"
#include "pos_module/src/screen/member_profile/member_profile_page.h"
#include "pos_module/src/screen/operations/page/shift_handover_page.h"
#include "pos_module/src/screen/operations/page/shift_handover_records_page.h"
#include "pos_module/src/screen/operations/page/store_operations_page.h"
#include "pos_module/src/screen/order/page/order_page.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_page.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_page.h"
#include "pos_module/src/screen/order_verification/order_verification_page.h"
#include "pos_module/src/screen/payment_result/page/payment_result_page.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/pos_order/pos_order_page.h"
#include "pos_module/src/screen/presale_order/presale_order_info_page.h"
#include "pos_module/src/screen/print_receipt/pos_print_receipt_page.h"
#include "pos_module/src/screen/receive/page/receipt_pages.h"
#include "pos_module/src/screen/redemption/redemption_routes.h"
#include "pos_module/src/screen/refund/amount_input/input_refund_amount_page.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_page.h"
#include "pos_module/src/screen/refund/pay/refund_pay_page.h"
#include "pos_module/src/screen/refund_desk/refund_page.h"
#include "pos_module/src/screen/refund_edit/pos_refund_edit_page.h"
#include "pos_module/src/screen/refund_edit/refund_serial_selector_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_detail_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_select_page.h"
#include "pos_module/src/screen/sales_person_select/select_sales_person_page.h"
#include "pos_module/src/screen/scan/pos_serial_detail_page.h"
#include "pos_module/src/screen/scan/scan_item_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_route.h"
#include "pos_module/src/screen/setting/feedback/feedback_page.h"
#include "pos_module/src/screen/setting/page/setting_page.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_page.h"
#include "pos_module/src/screen/settlement/page/settlement_page.h"
#include "pos_module/src/screen/settlement/page/settlement_payment_page.h"
#include "pos_module/src/screen/stock/inventory_report_mobile.h"
#include "pos_module/src/screen/suspend_order/suspend_order_page.h"

namespace pos_module {

// The map is built on the first call and then shared by all callers. That first call runs every
// ...RouteDeclaration() function listed, so none of them may call posRoutePages() itself:
// re-entering the initialisation of a local static is undefined. Of such a declaration only the
// builder is kept; a path or kind set there has no effect through this map, which is why
// DownloadOfflinePackageRoute gets its dialog kind from its table row. Names must be unique,
// because std::map keeps the first of two equal keys from an initialiser list and drops the second
// without an error.
const PosRoutePages& posRoutePages() {
    // one line per page, in any order
    static const PosRoutePages pages{
        {QStringLiteral("SettlementRoute"), settlementRouteDeclaration().builder},
        {QStringLiteral("SerialSelectorRoute"), serialSelectorRouteDeclaration().builder},
        {QStringLiteral("PosSerialDetailRoute"), posSerialDetailRouteDeclaration().builder},
        {QStringLiteral("ScanItemRoute"), scanItemRouteDeclaration().builder},
        {QStringLiteral("GoodsMulSpecRoute"), &buildGoodsMulSpecRoutePage},
        {QStringLiteral("SetOrderDiscountRoute"), setOrderDiscountRouteDeclaration().builder},
        {QStringLiteral("PosDashboardRoute"), &buildPosDashboardRoutePage},
        {QStringLiteral("PaymentResultRoute"), paymentResultRouteDeclaration().builder},
        {QStringLiteral("PreViewReceiptMobile"), preViewReceiptMobileRouteDeclaration().builder},
        {QStringLiteral("CashierRoute"), &buildCashierRoutePage},
        {QStringLiteral("DownloadOfflinePackageRoute"), &buildDownloadOfflinePackageRoutePage},
        {QStringLiteral("SettlementPaymentRoute"), settlementPaymentRouteDeclaration().builder},
        {QStringLiteral("PosPrintReceiptRoute"), posPrintReceiptRouteDeclaration().builder},
        {QStringLiteral("MemberEditorRoute"), memberEditorRouteDeclaration().builder},
        {QStringLiteral("MemberListRoute"), memberListRouteDeclaration().builder},
        {QStringLiteral("MemberRoute"), &buildMemberRoutePage},
        {QStringLiteral("MemberProfileRoute"), memberProfileRouteDeclaration().builder},
        {QStringLiteral("MemberCouponListRoute"), memberCouponListRouteDeclaration().builder},
        {QStringLiteral("PosOrderDetailRoute"), posOrderDetailRouteDeclaration().builder},
        {QStringLiteral("MemberBalancePaymentRoute"), memberBalancePaymentRouteDeclaration().builder},
        {QStringLiteral("StoreOperationsRoute"), &buildStoreOperationsRoutePage},
        {QStringLiteral("ShiftHandoverRoute"), &buildShiftHandoverRoutePage},
        {QStringLiteral("ShiftHandoverRecordsRoute"), &buildShiftHandoverRecordsRoutePage},
        {QStringLiteral("ShiftHandoverDetailsRoute"), &buildShiftHandoverDetailsRoutePage},
        {QStringLiteral("RefundPayRoute"), refundPayRouteDeclaration().builder},
        {QStringLiteral("InputRefundAmountRoute"), inputRefundAmountRouteDeclaration().builder},
        {QStringLiteral("MtoRefundPreparationRoute"), mtoRefundPreparationRouteDeclaration().builder},
        {QStringLiteral("ChartDashboardRoute"), &buildChartDashboardRoutePage},
        {QStringLiteral("SettingRoute"), &buildSettingRoutePage},
        {QStringLiteral("FeedbackRoute"), &buildFeedbackRoutePage},
        {QStringLiteral("RedemptionRoute"), &buildRedemptionRoutePage},
        {QStringLiteral("RedemptionRecordsRoute"), &buildRedemptionRecordsRoutePage},
        {QStringLiteral("RedeemDetailsRoute"), &buildRedeemDetailsRoutePage},
        {QStringLiteral("InventoryReportRoute"), &buildInventoryReportRoutePage},
        {QStringLiteral("InventoryReportDetailRoute"), &buildInventoryReportDetailRoutePage},
        {QStringLiteral("OrderVerificationRoute"), &buildOrderVerificationRoutePage},
        {QStringLiteral("OrderVerificationDetailRoute"), &buildOrderVerificationDetailRoutePage},
        {QStringLiteral("RefundRoute"), &buildRefundRoutePage},
        {QStringLiteral("RedeemSerialRoute"), &buildRedeemSerialRoutePage},
        {QStringLiteral("RedeemSerialSelectRoute"), &buildRedeemSerialSelectRoutePage},
        {QStringLiteral("PosCartListRoute"), &buildPosCartListRoutePage},
        {QStringLiteral("OrderRoute"), &buildOrderRoutePage},
        {QStringLiteral("PosOrderRoute"), posOrderRouteDeclaration().builder},
        {QStringLiteral("SuspendOrderRoute"), suspendOrderRouteDeclaration().builder},
        {QStringLiteral("SelectSalesPersonRoute"), selectSalesPersonRouteDeclaration().builder},
        {QStringLiteral("GoodsListRoute"), &buildGoodsListRoutePage},
        {QStringLiteral("PosRefundEditRoute"), posRefundEditRouteDeclaration().builder},
        {QStringLiteral("RefundSerialSelectorRoute"), refundSerialSelectorRouteDeclaration().builder},
        {QStringLiteral("PosRefundRoute"), posRefundRouteDeclaration().builder},
        {QStringLiteral("PosRefundDetailRoute"), posRefundDetailRouteDeclaration().builder},
        {QStringLiteral("PosRefundSelectRoute"), posRefundSelectRouteDeclaration().builder},
        {QStringLiteral("PresaleOrderInfoRoute"), presaleOrderInfoRouteDeclaration().builder},
        {QStringLiteral("ReceiptListRoute"), &buildReceiptListRoutePage},
        {QStringLiteral("ReceiptEditRoute"), &buildReceiptEditRoutePage},
        {QStringLiteral("ReceiptDetailRoute"), &buildReceiptDetailRoutePage},
        {QStringLiteral("ReceiptAllListRoute"), &buildReceiptAllListRoutePage},
    };
    // One entry can serve several declarations. SettlementRoute is listed once here but is named
    // by a root row and by the order, cashier and refund tabs, so the binding copies its builder
    // four times. The names used only as tab roots, such as CashierRoute or OrderRoute, have no
    // root row and are reached through the dashboard alone. The reference stays valid for the rest
    // of the program's normal run and is const, so replacements go through the binding's
    // constructor and not into this map.
    return pages;
}

}  // namespace pos_module
