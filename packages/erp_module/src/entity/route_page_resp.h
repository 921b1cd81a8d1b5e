#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One customer on a route, with the customer's stored position and distance.
struct RouteManageBuyerInfo {
    PAVU_ENTITY(RouteManageBuyerInfo);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, buyerName);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<std::string>, locationLat);  // decimal text; a number arrives as its text
    PAVU_FIELD(Opt<std::string>, locationLng);
    PAVU_FIELD(Opt<std::string>, address);
    PAVU_FIELD(Opt<std::string>, distance);  // decimal text
};

// One route of a salesman with the customers on it.
struct RouteManage {
    PAVU_ENTITY(RouteManage);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, salesmanUserId);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, routeName);
    PAVU_FIELD(Opt<List<RouteManageBuyerInfo>>, buyerList);
    PAVU_FIELD(Opt<List<int64_t>>, buyerUserIdList);  // a numeric text element becomes its number
};

// A salesman with the salesman's routes.
struct RoutePageResp {
    PAVU_ENTITY(RoutePageResp);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, salesmanUserId);
    PAVU_FIELD(Opt<std::string>, salesmanName);
    PAVU_FIELD(Opt<std::string>, headImg);
    PAVU_FIELD(Opt<int64_t>, routeName);  // a whole number here, unlike RouteManage's text
    PAVU_FIELD(Opt<List<RouteManage>>, routeManageList);
};

}  // namespace erp_module
