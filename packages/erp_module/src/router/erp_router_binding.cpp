/*
 * Builds the ERP module's page widgets from route information and declares the routes that lead to
 * them. A table pairs route names with page builders, and the binding passes it to its base
 * together with the caller's own pages. To declare the routes, the binding walks the root route
 * table, looks up a page for each row by name, and hangs the tab routes under the dashboard. The
 * order of the declarations therefore comes from the route tables and not from the builder table.
 * The builder table is a constant shared by the bindings; the declarations are made anew on each
 * call.
 */
#include "erp_module/src/router/erp_router_binding.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/address/screen/shipping_address_edit_page.h"
#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/carrier_batch/screen/batch_create_page.h"
#include "erp_module/src/carrier_batch/screen/batch_routes.h"
#include "erp_module/src/carrier_batch/screen/carrier_edit_page.h"
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"
#include "erp_module/src/customer/screen/customer_detail_page.h"
#include "erp_module/src/customer/screen/customer_editor_page.h"
#include "erp_module/src/customer/screen/customer_page.h"
#include "erp_module/src/dashboard/screen/dashboard_page.h"
#include "erp_module/src/delivery/screen/delivery_creation_page.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/delivery/screen/delivery_list_page.h"
#include "erp_module/src/delivery/screen/delivery_order_detail_page.h"
#include "erp_module/src/goods/screen/goods_detail_page.h"
#include "erp_module/src/goods/screen/goods_manager_page.h"
#include "erp_module/src/goods/screen/goods_price_inventory_page.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/goods_picking/screen/cart_list_page.h"
#include "erp_module/src/goods_picking/screen/goods_orders_page.h"
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_page.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/goods_wizard/screen/goods_create_edit_page.h"
#include "erp_module/src/home/screen/home_page.h"
#include "erp_module/src/home/screen/home_route.h"
#include "erp_module/src/invoice/screen/invoice_detail_page.h"
#include "erp_module/src/invoice/screen/invoice_edit_page.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/invoice/screen/invoice_list_page.h"
#include "erp_module/src/location/screen/select_location_page.h"
#include "erp_module/src/more/screen/menu_page.h"
#include "erp_module/src/more/screen/more_edit_page.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_page.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_page.h"
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_page.h"
#include "erp_module/src/other_stock/screen/other_stock_list_page.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/receipt/screen/receive_payment_detail_page.h"
#include "erp_module/src/receipt/screen/receive_payment_edit_page.h"
#include "erp_module/src/receipt/screen/receive_payment_list_page.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_route_table.h"
#include "erp_module/src/router/other_stock_detail_sheets.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_order/screen/customer_transaction.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_page.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_page.h"
#include "erp_module/src/sales_order/screen/sales_orders_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_picker_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_scan_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_edit_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_scan_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"
#include "erp_module/src/visit/screen/add_address_from_task_page.h"
#include "erp_module/src/visit/screen/additional_remark_page.h"
#include "erp_module/src/visit/screen/custom_form_page.h"
#include "erp_module/src/visit/screen/summary_of_feed_back_page.h"
#include "erp_module/src/visit/screen/visit_photo_pages.h"
#include "erp_module/src/visit/screen/visit_process_page.h"

#include <utility>

namespace erp_module {

using core_module::RouteDeclaration;

// The table is a function-local static: it is built on the first call, exactly once even with
// several threads, and the returned reference stays valid for the rest of the program's normal
// run. The builders capture nothing, so the table carries no page state. Each one returns a page
// fresh from new with no parent passed here, so whoever runs a builder takes charge of the widget.
// To add a page, put its builder here and its name in the root rows or the dashboard tabs; with
// the builder alone, declarations() does not list it.
const ErpRoutePages& erpRoutePages() {
    // Entries come in three shapes. argsPage<T> hands the builder the route's arguments as a typed
    // T; a plain lambda ignores the route because its page needs no input; the two creation pages
    // call routeArgs themselves because they may be opened without arguments. For example, a route
    // named kGoodsDetailRouteName that carries GoodsDetailRouteArgs ends in new
    // GoodsDetailPage(args.goodsID). The T named here must be the type that the pushing code packs
    // for the same name, and the compiler cannot check that across the two places.
    static const ErpRoutePages pages = {
        {QString::fromLatin1(kGoodsDetailRouteName),
         core_module::argsPage<GoodsDetailRouteArgs>(
             [](const GoodsDetailRouteArgs& args) -> QWidget* { return new GoodsDetailPage(args.goodsID); })},
        {QString::fromLatin1(kGoodsPriceInventoryRouteName),
         core_module::argsPage<GoodsPriceInventoryRouteArgs>(
             [](const GoodsPriceInventoryRouteArgs& args) -> QWidget* {
                 // The page is given the goodsInfo from the arguments rather than a bare id, so
                 // the code that pushes this route must already have that information at hand.
                 return new GoodsPriceInventoryPage(args.goodsInfo);
             })},
        {QString::fromLatin1(kGoodsCreateEditRouteName),
         core_module::argsPage<GoodsCreateEditRouteArgs>(
             [](const GoodsCreateEditRouteArgs& args) -> QWidget* {
                 return new GoodsCreateEditPage(args.goodsId);
             })},
        {QString::fromLatin1(kGoodsOrdersRouteName),
         core_module::argsPage<GoodsOrdersRouteArgs>(
             [](const GoodsOrdersRouteArgs& args) -> QWidget* { return new GoodsOrdersPage(args.param); })},
        {QString::fromLatin1(kCartListRouteName),
         core_module::argsPage<CartListRouteArgs>(
             [](const CartListRouteArgs& args) -> QWidget* { return new CartListPage(args); })},
        {QString::fromLatin1(kGoodsManagerRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new GoodsManagerPage; }},
        {QString::fromLatin1(kErpDashboardRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new DashboardPage; }},
        {QString::fromLatin1(kErpHomeRouteName),
         core_module::argsPage<HomeRouteArgs>(
             [](const HomeRouteArgs& args) -> QWidget* { return new HomePage(args.noPermission); })},
        {QString::fromLatin1(kErpMenuRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new MenuPage; }},
        {QString::fromLatin1(kErpMoreEditRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new MoreEditPage; }},
        {QString::fromLatin1(kTransferStockRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new TransferStockPage; }},
        {QString::fromLatin1(kTransferStockDetailRouteName),
         core_module::argsPage<TransferStockDetailRouteArgs>(
             [](const TransferStockDetailRouteArgs& args) { return new TransferStockDetailPage(args.id); })},
        {QString::fromLatin1(kTransferStockCreateRouteName),
         core_module::argsPage<TransferStockCreateRouteArgs>(
             [](const TransferStockCreateRouteArgs& args) -> QWidget* {
                 return new TransferStockCreatePage(args.data);
             })},
        {QString::fromLatin1(kTransferStockShipRouteName),
         core_module::argsPage<TransferStockShipRouteArgs>([](const TransferStockShipRouteArgs& args) {
             // With no written return type the lambda returns TransferStockShipPage* and not
             // QWidget*, so argsPage has to accept a pointer to a derived widget. A second return
             // of another page type in such a lambda would need an explicit -> QWidget*.
             return new TransferStockShipPage(args.data, args.markAsCompleted);
         })},
        {QString::fromLatin1(kTransferStockScanRouteName),
         core_module::argsPage<TransferStockScanRouteArgs>(
             [](const TransferStockScanRouteArgs& args) -> QWidget* {
                 // The page takes the argument struct whole, so a field added to the struct
                 // reaches the page with no change here. Entries that pick out single fields, such
                 // as the serial editor below, have to be extended by hand.
                 return new TransferStockScanPage(args);
             })},
        {QString::fromLatin1(kTransferStockSerialScanRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new TransferStockSerialScanPage; }},
        {QString::fromLatin1(kTransferStockSerialEditRouteName),
         core_module::argsPage<TransferStockSerialEditRouteArgs>(
             [](const TransferStockSerialEditRouteArgs& args) -> QWidget* {
                 // Three separate fields make up the page's input, passed by position: the item,
                 // the warehouse name and the serials. Keep them in step with the page's
                 // constructor when either side changes.
                 return new TransferStockSerialEditPage(args.item, args.warehouseName, args.serials);
             })},
        {QString::fromLatin1(kTransferStockPickerRouteName),
         core_module::argsPage<TransferStockPickerRouteArgs>([](const TransferStockPickerRouteArgs& args) {
             return new TransferStockPickerPage(args.param);
         })},
        {QString::fromLatin1(kTransferStockSelectedProductsRouteName),
         core_module::argsPage<TransferStockSelectedProductsRouteArgs>(
             [](const TransferStockSelectedProductsRouteArgs& args) {
                 return new TransferStockSelectedProductsPage(args);
             })},
        {QString::fromLatin1(kTransferStockQtyDetailRouteName),
         core_module::argsPage<TransferStockQtyDetailRouteArgs>(
             [](const TransferStockQtyDetailRouteArgs& args) {
                 // paramsOf turns the route arguments into the page's own parameters before the
                 // page is built. The other stock sheets show the same page without a route and
                 // fill the same kind of parameters themselves, so a change to those parameters
                 // concerns both places.
                 return new TransferStockQtyDetailPage(TransferStockQtyDetailPage::paramsOf(args));
             })},
        {QString::fromLatin1(kDeliveryListRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new DeliveryListPage; }},
        {QString::fromLatin1(kDeliveryOrderDetailRouteName),
         core_module::argsPage<DeliveryOrderDetailRouteArgs>(
             [](const DeliveryOrderDetailRouteArgs& args) -> QWidget* {
                 return new DeliveryOrderDetailPage(args.id);
             })},
        {QString::fromLatin1(kDeliveryCreationRouteName),
         [](const core_module::PageRouteInfo& route) -> QWidget* {
             // the delivery list pushes the name alone: a new order
             const auto args = core_module::routeArgs<DeliveryCreationRouteArgs>(route, true);
             // args is a local owner that lives until the builder returns, so the raw pointer
             // stays valid while the panel is worked out and the page is constructed. The pointer
             // is null when the route came without arguments, and deliveryCreationPanelOf is what
             // turns that case into a new order's panel.
             return new DeliveryCreationPage(deliveryCreationPanelOf(args.get()));
         }},
        {QString::fromLatin1(kInvoiceListRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new InvoiceListPage; }},
        {QString::fromLatin1(kReceivePaymentListRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new ReceivePaymentListPage; }},
        {QString::fromLatin1(kCustomerRouteName),
         core_module::argsPage<CustomerRouteArgs>(
             [](const CustomerRouteArgs& args) { return new CustomerPage(args); })},
        {QString::fromLatin1(kSalesOrdersDetailRouteName),
         core_module::argsPage<SalesOrdersDetailRouteArgs>(
             [](const SalesOrdersDetailRouteArgs& args) -> QWidget* {
                 // Just the order's id is passed on and not a loaded order, so the page itself has
                 // to obtain the content. The receipt, invoice and delivery order detail builders
                 // work the same way.
                 return new SalesOrdersDetailPage(args.id);
             })},
        {QString::fromLatin1(kSalesOrdersRouteName),
         [](const core_module::PageRouteInfo&) -> QWidget* { return new SalesOrdersPage; }},
        {QString::fromLatin1(kCustomerSelectorRouteName),
         core_module::argsPage<CustomerSelectorRouteArgs>(
             [](const CustomerSelectorRouteArgs& args) { return new CustomerSelectorPage(args); })},
        {QString::fromLatin1(kCarrierEditRouteName),
         core_module::argsPage<CarrierEditRouteArgs>(
             [](const CarrierEditRouteArgs& args) -> QWidget* { return new CarrierEditPage(args.data); })},
        {QString::fromLatin1(kBatchCreateRouteName),
         core_module::argsPage<BatchCreateRouteArgs>([](const BatchCreateRouteArgs& args) -> QWidget* {
             return new BatchCreatePage(args.expirationDate);
         })},
        {QString::fromLatin1(kSalesOrdersScanItemRouteName),
         core_module::argsPage<SalesOrdersScanItemRouteArgs>(
             [](const SalesOrdersScanItemRouteArgs& args) -> QWidget* {
                 return new SalesOrdersScanItemPage(args);
             })},
        {QString::fromLatin1(kReceivePaymentDetailRouteName),
         core_module::argsPage<ReceivePaymentDetailRouteArgs>(
             [](const ReceivePaymentDetailRouteArgs& args) -> QWidget* {
                 return new ReceivePaymentDetailPage(args.id);
             })},
        {QString::fromLatin1(kReceivePaymentEditRouteName),
         core_module::argsPage<ReceivePaymentEditRouteArgs>(
             [](const ReceivePaymentEditRouteArgs& args) -> QWidget* {
                 // params is a stored member here and is passed as it is, unlike the invoice
                 // editor below, where params() is a call.
                 return new ReceivePaymentEditPage(args.params);
             })},
        {QString::fromLatin1(kInvoiceDetailRouteName),
         core_module::argsPage<InvoiceDetailRouteArgs>(
             [](const InvoiceDetailRouteArgs& args) -> QWidget* { return new InvoiceDetailPage(args.id); })},
        {QString::fromLatin1(kCustomerEditorRouteName),
         core_module::argsPage<CustomerEditorRouteArgs>(
             [](const CustomerEditorRouteArgs& args) { return new CustomerEditorPage(args); })},
        {QString::fromLatin1(kShippingAddressEditRouteName),
         core_module::argsPage<ShippingAddressEditRouteArgs>(
             [](const ShippingAddressEditRouteArgs& args) -> QWidget* {
                 // The customer's id travels beside the address data, so the page knows whose
                 // address it edits even where the data does not say. isDefault is passed
                 // separately for the same page.
                 return new ShippingAddressEditPage(args.customerId, args.data, args.isDefault);
             })},
        {QString::fromLatin1(kSalesOrdersCreationRouteName),
         [](const core_module::PageRouteInfo& route) -> QWidget* {
             // the sales list's "+" pushes the name alone: a new, empty order
             const auto args = core_module::routeArgs<SalesOrdersCreationRouteArgs>(route, true);
             // Both cases end in one SalesOrdersParameter value: a copy of the caller's param when
             // arguments came along, or a default-constructed one when args is null. The null test
             // has to come before args->param, since the plain push leaves nothing to dereference.
             // The customer detail's newSales callback below arrives here with arguments.
             return new SalesOrdersCreationPage(args ? args->param : SalesOrdersParameter{});
         }},
        {QString::fromLatin1(kInvoiceEditRouteName),
         core_module::argsPage<InvoiceEditRouteArgs>([](const InvoiceEditRouteArgs& args) -> QWidget* {
             // The editor's parameters are worked out from the route arguments at the moment the
             // page is built, by calling params() on them.
             return new InvoiceEditPage(args.params());
         })},
        {QString::fromLatin1(kSelectLocationRouteName),
         core_module::argsPage<SelectLocationRouteArgs>(
             [](const SelectLocationRouteArgs& args) { return new SelectLocationPage(args); })},
        {QString::fromLatin1(kCustomerDetailRouteName),
         core_module::argsPage<CustomerDetailRouteArgs>([](const CustomerDetailRouteArgs& args) -> QWidget* {
             // The customer detail page receives its sales order parts as two callbacks. newSales
             // opens the order creation page for the customer shown, and transactions supplies the
             // widget that lists the customer's dealings. Both are made here, where the customer
             // pages and the sales order pages are already included side by side.
             return new CustomerDetailPage(args.id,
                                           {.newSales =
                                                [](const CustomerEntity& customer) {
                                                    // Only the panel is set; the other members of param
                                                    // keep their defaults. The struct must be
                                                    // SalesOrdersCreationRouteArgs, because the builder
                                                    // registered under kSalesOrdersCreationRouteName
                                                    // asks routeArgs for exactly that type and reads its
                                                    // param.
                                                    SalesOrdersCreationRouteArgs creation;
                                                    creation.param.panel = salesOrdersCreationFor(customer);
                                                    // The navigator is looked up when the callback runs
                                                    // and not when the page is built, so the callback
                                                    // uses the one registered at that time. tryGet may
                                                    // find none, and then the callback ends without
                                                    // opening anything and without a message.
                                                    const auto navigator =
                                                        core_module::DI::tryGet<core_module::AppNavigator>();
                                                    if (!navigator) return;
                                                    // creation is moved into the route and must not be
                                                    // read after this line. The result of push is kept
                                                    // in a local and then dropped, so the callback
                                                    // returns without waiting for the order page and
                                                    // nothing the page answers is used here.
                                                    auto pushing = navigator->push(core_module::argsRoute(
                                                        kSalesOrdersCreationRouteName, std::move(creation)));
                                                    (void)pushing;
                                                },
                                            .transactions = [](CustomerDetailBloc& bloc) -> QWidget* {
                                                // The widget is built on the bloc that the detail
                                                // page passes in by reference, so it works with that
                                                // page's state and not with a bloc of its own.
                                                return new CustomerTransaction(bloc);
                                            }});
         })},
        {QString::fromLatin1(kVisitProcessRouteName),
         core_module::argsPage<VisitProcessRouteArgs>([](const VisitProcessRouteArgs& args) -> QWidget* {
             // The three ids are passed by position. Where two of them share a type, the compiler
             // would accept them swapped, so check the order against the page's constructor before
             // touching this call.
             return new VisitProcessPage(args.mainTaskId, args.comBuyerId, args.mainTaskRuleId);
         })},
        {QString::fromLatin1(kCustomFormRouteName),
         core_module::argsPage<CustomFormRouteArgs>(
             [](const CustomFormRouteArgs& args) -> QWidget* { return new CustomFormPage(args); })},
        {QString::fromLatin1(kOtherStockListRouteName),
         core_module::argsPage<OtherStockListRouteArgs>([](const OtherStockListRouteArgs& args) -> QWidget* {
             // One route name serves the list for different types; the type travels in the
             // arguments. The detail and edit builders below need it too, so code that moves from
             // one to the next has to pass it along.
             return new OtherStockListPage(args.type);
         })},
        {QString::fromLatin1(kOtherStockDetailRouteName),
         core_module::argsPage<OtherStockDetailRouteArgs>(
             [](const OtherStockDetailRouteArgs& args) -> QWidget* {
                 // otherStockDetailSheets() runs for each page built, so every detail page gets
                 // its own set of callbacks. They let the page open the stock transfer sheets
                 // without including that feature.
                 return new OtherStockDetailPage(args.type, args.id, {.sheets = otherStockDetailSheets()});
             })},
        {QString::fromLatin1(kOtherStockEditRouteName),
         core_module::argsPage<OtherStockEditRouteArgs>([](const OtherStockEditRouteArgs& args) -> QWidget* {
             // type and panel are both read from the arguments: the panel carries the content to
             // edit, and the type is the same selector that the list and detail pages take.
             return new OtherStockEditPage(args.type, args.panel);
         })},
        {QString::fromLatin1(kTakePhotoOfStoreRouteName),
         core_module::argsPage<TakePhotoOfStoreArgs>(
             [](const TakePhotoOfStoreArgs& args) -> QWidget* { return new TakePhotoOfStore(args); })},
        {QString::fromLatin1(kCheckGoodsDisplayRouteName),
         core_module::argsPage<CheckGoodsDisplayArgs>(
             [](const CheckGoodsDisplayArgs& args) -> QWidget* { return new CheckGoodsDisplay(args); })},
        {QString::fromLatin1(kSummaryOfFeedBackRouteName),
         core_module::argsPage<SummaryOfFeedBackArgs>(
             [](const SummaryOfFeedBackArgs& args) -> QWidget* { return new SummaryOfFeedBack(args); })},
        {QString::fromLatin1(kAdditionalRemarkRouteName),
         core_module::argsPage<AdditionalRemarkRouteArgs>(
             [](const AdditionalRemarkRouteArgs& args) -> QWidget* {
                 return new AdditionalRemarkPage(args);
             })},
        {QString::fromLatin1(kRarizUziveRouteName),
         core_module::argsPage<RarizUziveRouteArgs>(
             [](const RarizUziveRouteArgs& args) -> QWidget* { return new RarizUzivePage(args.parameter); })},
        {QString::fromLatin1(kAddAddressFromTaskRouteName),
         core_module::argsPage<AddAddressFromTaskArgs>(
             [](const AddAddressFromTaskArgs& args) -> QWidget* { return new AddAddressFromTask(args); })},
    };
    // Callers get a reference to the shared constant table. Code that wants different builders has
    // to lay its own over it, as the binding's constructor does with its second argument, and
    // cannot change this one.
    return pages;
}

// The order of the two base arguments matters: the module's table comes first and the caller's
// pages second, as the ones that add to it or replace parts of it. With the default empty pages
// the module's own builders stand. A replacement stays within this binding, because the shared
// table is constant.
ERPRouterBinding::ERPRouterBinding(ErpRoutePages pages)
    : PagesRouterBinding(erpRoutePages(), std::move(pages)) {}

// Takes the dashboard declaration by value and gives it back with its tabs added, so the caller
// moves it in and assigns the result. Tabs use the same name lookup as root routes, which is how
// one builder can serve both a tab and a root page.
RouteDeclaration ERPRouterBinding::dashboardTabs(RouteDeclaration dashboard) const {
    // A tab whose name has no page is left out and the rest keep their order, so three names with
    // the middle one lacking a page give two children. No path is passed, because the tabs have
    // none of their own.
    for (const char* tab : erpDashboardTabRoutes())
        if (auto child = pageRoute(QString::fromLatin1(tab))) dashboard.children.push_back(std::move(*child));
    return dashboard;
}

// Each call walks the table again and returns a new list, so a caller may change or move from the
// result freely. The rows' order is kept because routes are only ever appended.
std::vector<RouteDeclaration> ERPRouterBinding::declarations() const {
    std::vector<RouteDeclaration> list;
    for (const auto& row : erpRootRoutes()) {
        // row.path may be null and is passed on as it is, which asks for the path derived from the
        // name. The result is empty when there is no page for the name, so the list can be shorter
        // than the table: 50 rows of which two lack a page give 48 declarations.
        auto route = pageRoute(QString::fromLatin1(row.name), row.path);
        if (!route) continue;  // its page comes with a later change
        // The tabs must be attached before the route is moved into the list below. Moving from
        // *route leaves the optional engaged and the assignment fills it again, so the dereference
        // in push_back is valid.
        if (route->name == QLatin1String(kErpDashboardRouteName)) route = dashboardTabs(std::move(*route));
        list.push_back(std::move(*route));
    }
    return list;
}

}  // namespace erp_module
