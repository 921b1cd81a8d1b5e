#include "pos_module/src/router/pos_route_pages.h"

namespace pos_module {

const PosRoutePages& posRoutePages() {
    // {"SettlementRoute", &buildSettlementPage}, one line per page, in any order
    static const PosRoutePages pages{};
    return pages;
}

}  // namespace pos_module
