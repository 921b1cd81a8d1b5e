#pragma once

namespace core_module {
class PageRouteInfo;
}  // namespace core_module

namespace erp_module {

// Pushes the route when the application's router has its page (a route without a page would leave
// an entry nothing shows, and a list's back control would close that instead); a router of
// another kind gets every push. Waits for nothing.
void erpPushDeclared(core_module::PageRouteInfo route);

}  // namespace erp_module
