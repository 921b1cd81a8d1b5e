#pragma once

// The scan-to-add page's typed route. The pusher awaits the route's result: the whole working list
// as a std::vector<SkuItem> on Confirm; the scanner's back button gives no result.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

inline constexpr const char* kSalesOrdersScanItemRouteName = "SalesOrdersScanItemRoute";

struct SalesOrdersScanItemRouteArgs : core_module::NamedRouteArgs<"SalesOrdersScanItemRouteArgs", false> {
    int64_t customerID = 0;                        // 0: no customer
    std::optional<QString> foreignCurrencySymbol;  // the page does not read it
    std::vector<SkuItem> skuItems;                 // the editor's lines; the page works on a copy
    int64_t warehouseId = 0;
    QString warehouse;                   // the warehouse's name
    QString rate = QStringLiteral("1");  // of the document currency, decimal text
    std::optional<int64_t> priceGradeId;
    // "SalesOrdersScanItemRouteArgs{customerID: 7, foreignCurrencySymbol: null, skuItems: 2, ...}"
    QString toString() const override;
};

core_module::PageRouteInfo salesOrdersScanItemRoute(SalesOrdersScanItemRouteArgs args);

}  // namespace erp_module
