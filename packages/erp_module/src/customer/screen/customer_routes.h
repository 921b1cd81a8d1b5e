#pragma once

// The typed routes of the customer screens. The list and the selector have rows in the route
// table; the detail and the editor come with their pages.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/customer_entity.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace erp_module {

inline constexpr const char* kCustomerRouteName = "CustomerRoute";
inline constexpr const char* kCustomerSelectorRouteName = "CustomerSelectorRoute";
inline constexpr const char* kCustomerDetailRouteName = "CustomerDetailRoute";
inline constexpr const char* kCustomerEditorRouteName = "CustomerEditorRoute";

using CustomerSelectedCallback = std::function<void(std::vector<CustomerEntity>)>;

// The plain list without a mode; a picker with one.
struct CustomerRouteArgs : core_module::NamedRouteArgs<"CustomerRouteArgs", true> {
    std::optional<CustomerSelectorMode> selectedMode;
    std::optional<std::vector<CustomerEntity>> selected;
    CustomerSelectedCallback onSelected;
    // "CustomerRouteArgs{key: null, selectedMode: multi, selected: [30418], onSelected: set}"
    QString toString() const override;
};

struct CustomerSelectorRouteArgs : CustomerRouteArgs {
    static constexpr const char* kClassName = "CustomerSelectorRouteArgs";
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct CustomerDetailRouteArgs : core_module::NamedRouteArgs<"CustomerDetailRouteArgs", false> {
    int64_t id = 0;
    QString toString() const override;
};

// No customer: a new one.
struct CustomerEditorRouteArgs : core_module::NamedRouteArgs<"CustomerEditorRouteArgs", true> {
    std::optional<CustomerEntity> customer;
    QString toString() const override;
};

core_module::PageRouteInfo customerRoute(CustomerRouteArgs args = {});
core_module::PageRouteInfo customerSelectorRoute(CustomerSelectorRouteArgs args);
core_module::PageRouteInfo customerDetailRoute(int64_t id);
core_module::PageRouteInfo customerEditorRoute(std::optional<CustomerEntity> customer = std::nullopt);

// Pushes the customer's detail; nothing for an absent id or without a navigator.
void openCustomerDetail(std::optional<int64_t> id);

}  // namespace erp_module
