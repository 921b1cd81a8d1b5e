#pragma once

#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"

namespace erp_module {

// The rate a saved document was made with, as a custom operation that saves its own values back.
ExChangeRateCustomOperation savedDocumentRateOperation(const SaleRecordEntity& form);

}  // namespace erp_module
