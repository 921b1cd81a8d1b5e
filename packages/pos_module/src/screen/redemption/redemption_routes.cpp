#include "pos_module/src/screen/redemption/redemption_routes.h"

#include "pos_module/src/router/pos_route_args.h"
#include "pos_module/src/screen/redemption/redeem_details_page.h"
#include "pos_module/src/screen/redemption/redemption_page.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"

namespace pos_module {

QWidget* buildRedemptionRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<RedemptionRouteArgs>(route, RedemptionRouteArgs::kHasDefault);
    std::optional<data_module::MemberEntity> customer;
    if (args && args->customerId) {
        customer.emplace();
        customer->id = args->customerId;
        customer->name = args->customerName.value_or(QString()).toStdString();
    }
    return new RedemptionPage({.customer = std::move(customer)});
}

QWidget* buildRedemptionRecordsRoutePage(const core_module::PageRouteInfo&) {
    return new RedemptionRecordsPage();
}

QWidget* buildRedeemDetailsRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<RedeemDetailsRouteArgs>(route, RedeemDetailsRouteArgs::kHasDefault);
    return new RedeemDetailsPage(args ? args->id : 0);
}

}  // namespace pos_module
