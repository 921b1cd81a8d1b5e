#pragma once

class QWidget;

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

// The redemption screens as routes (the store-operations tabs are their usual home).
QWidget* buildRedemptionRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildRedemptionRecordsRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildRedeemDetailsRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
