/*
 * Builds the widgets behind the redemption routes: each builder reads the typed arguments out of
 * the route and passes them to a new page. The serial redemption page also gets a bloc that has
 * already been given its starting events, while the choice of numbers gets its ticked serials
 * directly.
 */
#include "pos_module/src/screen/redemption/redemption_routes.h"

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/redemption/redeem_details_page.h"
#include "pos_module/src/screen/redemption/redeem_serial_page.h"
#include "pos_module/src/screen/redemption/redeem_serial_select_page.h"
#include "pos_module/src/screen/redemption/redemption_page.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"
#include "pos_module/src/screen/redemption/redemption_route_args.h"

#include <QStringList>

#include <string>
#include <vector>

namespace pos_module {

// A customer is preselected only when an id came along; a name without an id is ignored. Id 7
// without a name gives a member with id 7 and an empty name, its other fields left at their
// defaults.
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

// Without arguments the page is opened for id 0.
QWidget* buildRedeemDetailsRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<RedeemDetailsRouteArgs>(route, RedeemDetailsRouteArgs::kHasDefault);
    return new RedeemDetailsPage(args ? args->id : 0);
}

namespace {

// Keeps the order and any duplicates; each number becomes UTF-8 text.
std::vector<std::string> redemptionRouteSerials(const QStringList& serials) {
    std::vector<std::string> numbers;
    for (const auto& serial : serials) numbers.push_back(serial.toStdString());
    return numbers;
}

}  // namespace

QWidget* buildRedeemSerialRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<RedeemSerialRouteArgs>(route, RedeemSerialRouteArgs::kHasDefault);
    auto bloc = std::make_unique<RedeemSerialBloc>();
    RedeemSerialInitEvent init;
    if (args->item) init.item = *args->item;
    if (args->customer) init.customer = *args->customer;
    init.serials = redemptionRouteSerials(args->serials);
    // The init event goes in ahead of the load event, so the bloc has been handed goods, customer
    // and serials before it is asked to load. The page then takes ownership of the bloc.
    bloc->add(std::move(init));
    bloc->add(RedeemSerialLoadSerialGoodsEvent{});
    return new RedeemSerialPage(std::move(bloc));
}

QWidget* buildRedeemSerialSelectRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<RedeemSerialSelectRouteArgs>(route, RedeemSerialSelectRouteArgs::kHasDefault);
    return new RedeemSerialSelectPage(args->goodsId, redemptionRouteSerials(args->serials));
}

}  // namespace pos_module
