#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_info_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/sale_header_fields.h"
#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// "goodPriceInTax" of a document whose goods prices include tax; any other value means without.
inline constexpr int64_t kGoodPriceInTax = 2;

// The header of a sales order, and one row of the sales order and delivery lists.
struct SaleRecordEntity {
    PAVU_ENTITY(SaleRecordEntity);
    PAVU_SALE_HEADER_FIELDS;

    // The same header with another number (kept when none is given).
    SaleRecordEntity copyWith(std::optional<std::string> number = std::nullopt) const;
    // The status of "orderStatus"; none for an unknown or absent code.
    std::optional<SaleOrderStatus> status() const { return saleOrderStatusOf(orderStatus); }
};

// The shipping progress a list row shows: "ment" when the server sent it, else 4 for an approved
// document and 0 for any other.
int64_t shippingProgressOf(const SaleRecordEntity& record);

// A short record of a related document. Every field always holds a value.
struct SaleRelationEntity {
    PAVU_ENTITY(SaleRelationEntity);
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(std::string, number) = preset<std::string>;
    PAVU_FIELD(std::string, type) = preset<std::string>;
    PAVU_FIELD(std::string, name) = preset<std::string>;
    PAVU_FIELD(std::string, time) = preset<std::string>;
    PAVU_FIELD(std::string, timeStr) = preset<std::string>;
    PAVU_FIELD(std::string, total) = preset<std::string>;
    PAVU_FIELD(std::string, actual) = preset<std::string>;
    PAVU_FIELD(bool, examine) = preset<bool>;
    PAVU_FIELD(int64_t, nucleus) = preset<int64_t>;
    PAVU_FIELD(int64_t, invoice) = preset<int64_t>;
    PAVU_FIELD(int64_t, ment) = preset<int64_t>;
};

}  // namespace erp_module
