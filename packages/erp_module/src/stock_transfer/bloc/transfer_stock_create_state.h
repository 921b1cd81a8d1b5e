#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// Available stock by stock key: SKU id "_" unit id.
using TransferStockMap = std::map<std::string, core_module::QuantityElement>;

// What the transfer editor shows. Lines compare without their quantities, so every replacement of
// the lines raises version: the state is then new even for an equal list.
struct TransferStockCreateState {
    PAVU_STATE(TransferStockCreateState);
    PAVU_FIELD(QDateTime, dateTime) = QDateTime::currentDateTime();
    PAVU_FIELD(std::optional<std::string>, number);
    PAVU_FIELD(std::optional<WarehouseEntity>, sourceWarehouse);
    PAVU_FIELD(std::optional<WarehouseEntity>, destinationWarehouse);
    PAVU_FIELD(std::vector<SkuItem>, items);
    PAVU_FIELD(std::vector<CostVO>, costs);
    PAVU_FIELD(TransferStockMap, sourceGoodsStock);
    PAVU_FIELD(TransferStockMap, destinationGoodsStock);
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(TransferStockStatus, status) = TransferStockStatus::noStatus;
    PAVU_FIELD(int64_t, version) = 0;

    // The expense lines' local amounts as held, added exactly: a blank or unreadable one counts 0.
    std::string costTotal() const;

    QString toString() const;
};

}  // namespace erp_module
