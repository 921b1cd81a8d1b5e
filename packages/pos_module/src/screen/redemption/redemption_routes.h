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
// The narrow window's serial redemption and its choice of numbers.
QWidget* buildRedeemSerialRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildRedeemSerialSelectRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
