#pragma once

// The taps of the ERP home's "Customer Visit Activity" card: each opens the customer tab with
// the list reloaded for that visit activity (active customers only, every other filter cleared).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace erp_module {

enum class HomeCustomerVisitItem { visitIn7Days, visitIn15Days, visitIn30Days, neverVisited };

// One tile of the card, in the card's order: its label, the statistic counter it shows and the
// visit filter value its tap sends.
struct HomeCustomerVisitTile {
    HomeCustomerVisitItem item;
    QString label;
    const char* counter;  // "unVisit1CusCnt" ...
    int64_t visit;
};

std::vector<HomeCustomerVisitTile> homeCustomerVisitTiles();

// Fires the list's refresh with `visit` as given, then asks the dashboard for "Customers". The
// bus keeps nothing: only a customer list open at that moment reloads.
void homeCustomerVisitTap(HomeCustomerVisitItem item);

// The tap of one tile, for the card to call.
std::function<void()> homeCustomerVisitAction(HomeCustomerVisitItem item);

}  // namespace erp_module
