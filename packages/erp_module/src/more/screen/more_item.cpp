/*
 * Maps each module to its names, icons, titles and route through one constant table. Lookups by
 * enum value index that table directly, while lookups by name scan it, so the row order must match
 * the enum. Titles are stored as pointers to ErpTexts methods and resolved on each call. Whether a
 * module can be opened is decided from its menu route and the set of declared routes.
 */
#include "erp_module/src/more/screen/more_item.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include <iterator>

namespace erp_module {

namespace {

using S = erp_module::ErpTexts;

// In MoreItem's declaration order.
const MoreItemConfig kMoreItemConfigs[] = {
    {MoreItem::sales, "sales", "sor_see", "images/ic_more_sales.svg", "images/tabbar_order.svg",
     "images/sales_active.svg", &S::sales, &S::sales, "SalesOrdersRoute"},
    {MoreItem::product, "product", "goods_see", "images/ic_more_products.svg", "images/tabbar_bag.svg",
     "images/bag_active.svg", &S::product, &S::items, "GoodsManagerRoute"},
    {MoreItem::customer, "customer", "customer_see", "images/ic_more_customer.svg", "images/tabbar_user.svg",
     "images/user_active.svg", &S::customers_t, &S::customers_t, "CustomerRoute"},
    {MoreItem::transferStock, "transferStock", "transfer_see", "images/ic_more_transfer_stock.svg",
     "images/tabbar_transfer_stock.svg", "images/transfer_stock_active.svg", &S::transfer_stock,
     &S::transfer_stock, "TransferStockRoute"},
    {MoreItem::deliveries, "deliveries", "sell_see", "images/ic_more_deliveries.svg",
     "images/tabbar_bag_truck.svg", "images/tabbar_bag_truck_active.svg", &S::more_deliveries,
     &S::more_deliveries, "DeliveryListRoute"},
    {MoreItem::invoices, "invoices", "sellInv_see", "images/ic_more_invoices.svg",
     "images/tabbar_invoice.svg", "images/tabbar_invoice_active.svg", &S::more_invoices, &S::more_invoices,
     "InvoiceListRoute"},
    {MoreItem::receivePayment, "receivePayment", "imy_see", "images/ic_more_receive_payment.svg",
     "images/tabbar_receive_payment.svg", "images/tabbar_receive_payment_active.svg",
     &S::more_receive_payment, &S::more_receive_payment, "ReceivePaymentListRoute"},
    {MoreItem::otherStockIn, "otherStockIn", "entry_see", "images/ic_more_stock_in.svg",
     "images/ic_box_arrow_down.svg", "images/ic_box_arrow_down_active.svg", &S::other_stock_in,
     &S::other_stock_in, "OtherStockListRoute"},
    {MoreItem::otherStockOut, "otherStockOut", "extry_see", "images/ic_more_stock_out.svg",
     "images/ic_box_arrow_up.svg", "images/ic_box_arrow_up_active.svg", &S::other_stock_out,
     &S::other_stock_out, "OtherStockListRoute"},
};
// Catches a row added to or missing from only one of the two lists. It compares counts, not order,
// so two swapped rows would still compile and give modules each other's data.
static_assert(std::size(kMoreItemConfigs) == std::size(kMoreItems));

}  // namespace

// Calls the stored member pointer on a fresh ErpTexts, so no title text is cached in the table.
QString MoreItemConfig::moreTitleText() const {
    return (S().*moreTitle)();
}

// Can differ from the More title: product uses product there but items on its tab.
QString MoreItemConfig::tabTitleText() const {
    return (S().*tabTitle)();
}

std::optional<ErpMenuRoute> MoreItemConfig::route() const {
    return erpMenuRoute(item);
}

// The enum value is the row number and is not range checked, so the argument must be a declared
// module.
const MoreItemConfig& moreItemConfig(MoreItem item) {
    return kMoreItemConfigs[static_cast<int>(item)];
}

// A module without a menu route has no page, whatever the routers declare.
bool moreItemHasPage(MoreItem item) {
    const auto route = erpMenuRoute(item);
    if (!route) return false;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Both a missing navigator and a router that is not an AppRouter give null here, and the check
    // falls through to the module's own pages.
    if (auto* router = navigator ? dynamic_cast<core_module::AppRouter*>(&navigator->router()) : nullptr)
        return router->declarationOf(route->routeName) != nullptr;
    return erpRoutePages().count(route->routeName) > 0;
}

// Used to read drag data back, so renaming a module in the table changes which payloads are
// recognised. An empty or unknown name gives none.
std::optional<MoreItem> moreItemFromName(const QString& name) {
    for (MoreItem item : kMoreItems)
        if (name == QLatin1String(moreItemConfig(item).name)) return item;
    return std::nullopt;
}

}  // namespace erp_module
