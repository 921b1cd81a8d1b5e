#pragma once

// The event-bus events of the sales orders and delivery orders (fired and heard on EventHub).
// CustomerInfoRefreshEvent, fired after a save, is the customer screens' own.

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// A new sales order was saved.
struct SalesOrdersCreateSuccessEvent {
    bool operator==(const SalesOrdersCreateSuccessEvent&) const = default;
};

// A saved sales order was changed; its detail reloads.
struct SalesOrdersEditSuccessEvent {
    int64_t orderId = 0;
    bool operator==(const SalesOrdersEditSuccessEvent&) const = default;
};

// The nine filter values of a sales list; an absent one is not chosen.
struct SalesListFilter {
    PAVU_STATE(SalesListFilter);
    PAVU_FIELD(std::optional<std::string>, searchContent);
    PAVU_FIELD(std::optional<QDateTime>, startTime);
    PAVU_FIELD(std::optional<QDateTime>, endTime);
    PAVU_FIELD(std::optional<std::vector<CustomerEntity>>, customers);
    PAVU_FIELD(std::optional<std::vector<EmployeeEntity>>, persons);
    PAVU_FIELD(std::optional<std::vector<int64_t>>, invoices);
    PAVU_FIELD(std::optional<std::vector<int64_t>>, nucleus);
    PAVU_FIELD(std::optional<std::vector<SaleOrderStatus>>, statusList);
    PAVU_FIELD(std::optional<std::vector<int64_t>>, ments);
};

// Every sales list reloads; an absent filter keeps the list's own, clearAll drops them all first.
struct SalesRefreshEvent : SalesListFilter {
    bool clearAll = false;

    bool operator==(const SalesRefreshEvent&) const = default;
};

// A delivery order was saved new (or converted), or deleted.
struct DeliveryOrdersCreateSuccessEvent {
    bool operator==(const DeliveryOrdersCreateSuccessEvent&) const = default;
};

// A delivery order was changed, shipped or revoked; its detail reloads.
struct DeliveryOrdersEditSuccessEvent {
    int64_t orderId = 0;
    bool operator==(const DeliveryOrdersEditSuccessEvent&) const = default;
};

// The delivery list reloads from its first page.
struct DeliveryListRefreshEvent {
    bool operator==(const DeliveryListRefreshEvent&) const = default;
};

}  // namespace erp_module
