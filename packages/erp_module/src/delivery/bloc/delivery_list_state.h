#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct DeliveryListFilterSnapshot;

using DeliveryListPagingState = core_module::PagingState<int64_t, DeliveryInfoForm>;

struct DeliveryListState {
    PAVU_STATE(DeliveryListState);
    PAVU_FIELD(DeliveryListPagingState, pagingState) = loadingPaging();
    PAVU_FIELD(std::optional<QString>, searchContent);
    PAVU_FIELD(std::optional<std::vector<CustomerEntity>>, filterCustomers);
    PAVU_FIELD(std::optional<std::vector<WarehouseEntity>>, filterWarehouse);
    PAVU_FIELD(std::optional<QDateTime>, filterStartTime);  // the first day of the range
    PAVU_FIELD(std::optional<QDateTime>, filterEndTime);    // the last day of the range
    PAVU_FIELD(std::optional<std::vector<int64_t>>, filterInvoices);
    PAVU_FIELD(std::optional<std::vector<int64_t>>, filterNucleus);
    PAVU_FIELD(std::optional<std::vector<int64_t>>, filterMents);  // the sheet keeps at most one value
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(std::string, totalAmount) = "0";

    // No pages, no keys, no error, a next page, loading.
    static DeliveryListPagingState loadingPaging();

    // The seven filters as the sheet opens on them.
    DeliveryListFilterSnapshot filters() const;
    void setFilters(const DeliveryListFilterSnapshot& snapshot);

    QString toString() const;
};

}  // namespace erp_module
