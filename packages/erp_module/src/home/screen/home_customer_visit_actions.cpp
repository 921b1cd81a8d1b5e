/*
 * Ties each tile of the visit card to its label, counter and filter value, and turns a tap into
 * two events on the hub. homeCustomerVisitAction wraps homeCustomerVisitTap, which finds the tile
 * in the table, so what a tile shows and what its tap sends come from one row.
 */
#include "erp_module/src/home/screen/home_customer_visit_actions.h"

#include "core_base/src/base/event_hub.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"

#include <algorithm>

namespace erp_module {

std::vector<HomeCustomerVisitTile> homeCustomerVisitTiles() {
    const erp_module::ErpTexts s;
    return {
        {HomeCustomerVisitItem::visitIn7Days, s.visit_in_7_days(), "unVisit1CusCnt", 1},
        {HomeCustomerVisitItem::visitIn15Days, s.visit_in_15_days(), "unVisit8CusCnt", 2},
        {HomeCustomerVisitItem::visitIn30Days, s.visit_in_30_days(), "unVisit15CusCnt", 3},
        {HomeCustomerVisitItem::neverVisited, s.never_visited(), "unVisitCusCnt", 0},
    };
}

void homeCustomerVisitTap(HomeCustomerVisitItem item) {
    const auto tiles = homeCustomerVisitTiles();
    const auto tile = std::find_if(tiles.begin(), tiles.end(),
                                   [item](const HomeCustomerVisitTile& each) { return each.item == item; });
    // An item without a tile fires nothing. The visit value cannot mark this case, as neverVisited
    // sends 0.
    if (tile == tiles.end()) return;
    CustomerRefreshEvent refresh;
    refresh.state = true;
    refresh.visit = tile->visit;
    refresh.applyAsGiven = true;
    core_module::EventHub::fire(std::move(refresh));
    core_module::EventHub::fire(DashboardTabChangedEvent{erp_module::ErpTexts().customers_t()});
}

std::function<void()> homeCustomerVisitAction(HomeCustomerVisitItem item) {
    // Holds only the item; the tile is looked up anew at each tap.
    return [item] { homeCustomerVisitTap(item); };
}

}  // namespace erp_module
