#pragma once

#include <variant>

namespace erp_module {

// Why a sales order cannot be saved yet; the editor turns each into its message.
struct CustomerNoneException {
    bool operator==(const CustomerNoneException&) const = default;
};
struct WarehouseNoneException {
    bool operator==(const WarehouseNoneException&) const = default;
};
struct StartDateNoneException {
    bool operator==(const StartDateNoneException&) const = default;
};
struct OrderNoNoneException {
    bool operator==(const OrderNoNoneException&) const = default;
};
struct GoodsListEmptyException {
    bool operator==(const GoodsListEmptyException&) const = default;
};

using SalesOrdersCreationException =
    std::variant<CustomerNoneException, WarehouseNoneException, StartDateNoneException, OrderNoNoneException,
                 GoodsListEmptyException>;

}  // namespace erp_module
