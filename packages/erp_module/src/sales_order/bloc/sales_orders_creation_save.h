#pragma once

// What the sales-order editor sends when it saves: the body, built from the aggregate and the
// editor state as they are at the tap on "Save".

#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
struct PavuImageEntity;
}

namespace erp_module {

class SalesOrdersAggregate;
struct SalesOrdersCreationState;
struct SalesOrdersVo;

struct SalesOrdersSaveInput {
    std::optional<int64_t> editedId;  // the saved order being edited
    bool goodPriceInTax = false;
    bool multiCurrency = false;
};

SalesOrdersVo salesOrdersSaveVo(const SalesOrdersAggregate& order, const SalesOrdersCreationState& state,
                                const std::vector<core_module::PavuImageEntity>& files,
                                const SalesOrdersSaveInput& input);

}  // namespace erp_module
