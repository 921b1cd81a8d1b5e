/*
 * Callers use the three route functions at the end, which pair a route name with its matching
 * argument struct. The document kind travels in the arguments, so stock-in and stock-out share the
 * same routes.
 */
#pragma once

// The routes of the other stock documents and their argument classes.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_panel.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

// Each name belongs with one argument struct below; the route functions keep the pairs together.
inline constexpr const char* kOtherStockListRouteName = "OtherStockListRoute";
inline constexpr const char* kOtherStockDetailRouteName = "OtherStockDetailRoute";
inline constexpr const char* kOtherStockEditRouteName = "OtherStockEditRoute";

// "OtherStockInDocumentType" or "OtherStockOutDocumentType".
QString otherStockKindText(const OtherStockDocumentType& type);

struct OtherStockListRouteArgs : core_module::NamedRouteArgs<"OtherStockListRouteArgs", false> {
    OtherStockDocumentType type = OtherStockInDocumentType{};
    // "OtherStockListRouteArgs{type: OtherStockInDocumentType, key: null}"
    QString toString() const override;
};

// The defaults describe a stock-in document with id 0, so both fields have to be set before the
// arguments mean a real document.
struct OtherStockDetailRouteArgs : core_module::NamedRouteArgs<"OtherStockDetailRouteArgs", false> {
    OtherStockDocumentType type = OtherStockInDocumentType{};
    int64_t id = 0;
    QString toString() const override;
};

// The panel decides between a new document and an existing one, whose id it then carries. Left at
// its default it means creation.
struct OtherStockEditRouteArgs : core_module::NamedRouteArgs<"OtherStockEditRouteArgs", false> {
    OtherStockDocumentType type = OtherStockInDocumentType{};
    OtherStockEditPanel panel = OtherStockPanelCreation{};
    QString toString() const override;
};

core_module::PageRouteInfo otherStockListRoute(OtherStockDocumentType type);
core_module::PageRouteInfo otherStockDetailRoute(OtherStockDocumentType type, int64_t id);
core_module::PageRouteInfo otherStockEditRoute(OtherStockDocumentType type, OtherStockEditPanel panel);

}  // namespace erp_module
