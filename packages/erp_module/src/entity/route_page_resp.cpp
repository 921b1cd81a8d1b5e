/*
 * Instantiates the route codecs from the inside out: customer, route, then salesman.
 */
#include "erp_module/src/entity/route_page_resp.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(RouteManageBuyerInfo)
PAVU_DEFINE_ERP_ENTITY(RouteManage)
PAVU_DEFINE_ERP_ENTITY(RoutePageResp)
}  // namespace erp_module
