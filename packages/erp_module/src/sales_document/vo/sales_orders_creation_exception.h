#pragma once

#include "erp_module/src/pricing/document_line_rules.h"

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

// Which of a document's dates.
enum class DocumentDateField { date, delivery, due };
// A date outside the years a document takes (1900-2100).
struct DateOutOfRangeException {
    DocumentDateField field = DocumentDateField::date;
    bool operator==(const DateOutOfRangeException&) const = default;
};
struct GoodsLineRefusedException {
    DocumentLineRefusal refusal;
    bool operator==(const GoodsLineRefusedException&) const = default;
};

using SalesOrdersCreationException =
    std::variant<CustomerNoneException, WarehouseNoneException, StartDateNoneException, OrderNoNoneException,
                 GoodsListEmptyException, DateOutOfRangeException, GoodsLineRefusedException>;

}  // namespace erp_module
