#pragma once

#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

struct DeliveryInfoForm;

// The rate a saved document was made with, as a custom operation that saves its own values back.
ExChangeRateCustomOperation savedDocumentRateOperation(const SaleRecordEntity& form);
ExChangeRateCustomOperation savedDocumentRateOperation(const DeliveryInfoForm& form);

// The same from a saved rate's text, its magnification and its date.
ExChangeRateCustomOperation savedRateOperation(const std::string& rate, int64_t magnification,
                                               const std::optional<std::string>& date);

}  // namespace erp_module
