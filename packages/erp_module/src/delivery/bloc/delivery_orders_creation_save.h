#pragma once

// What the delivery order editor checks and sends when it saves, built from the state and the
// figures as they are at the tap on "Save".

#include "erp_module/src/sales_document/vo/sales_orders_creation_exception.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
struct PavuImageEntity;
}

namespace erp_module {

struct DeliveryOrderCreationState;
struct DeliveryOrderFigures;
struct DeliveryOrdersVo;
struct SkuItem;

// The first missing header input (customer, warehouse, date, number, lines), then a date out of
// range or a line that breaks the line rules.
std::optional<SalesOrdersCreationException> deliveryHeaderFailure(const DeliveryOrderCreationState& state);

// The first line without its serial numbers, or else without a numbered batch, as its message
// with the row number; a line's serials are asked for before its batch.
std::optional<QString> deliveryTrackingFailure(const std::vector<SkuItem>& lines);

struct DeliverySaveInput {
    std::optional<int64_t> id;  // the saved order: the edited one, or one this editor already saved
    bool multiCurrency = false;
    int64_t localCurrencyId = 0;
};

DeliveryOrdersVo deliveryOrdersVoOf(const DeliveryOrderCreationState& state,
                                    const DeliveryOrderFigures& figures,
                                    const std::vector<core_module::PavuImageEntity>& files,
                                    const DeliverySaveInput& input);

}  // namespace erp_module
