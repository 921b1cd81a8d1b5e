#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/sku_item.h"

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
    QDateTime dateTime = QDateTime::currentDateTime();
    std::optional<std::string> number;
    std::optional<WarehouseEntity> sourceWarehouse;
    std::optional<WarehouseEntity> destinationWarehouse;
    std::vector<SkuItem> items;
    std::vector<CostVO> costs;
    TransferStockMap sourceGoodsStock;
    TransferStockMap destinationGoodsStock;
    std::string note;
    TransferStockStatus status = TransferStockStatus::noStatus;
    int64_t version = 0;

    // The expense lines' local amounts added exactly; a line without local money counts with the
    // amount it is sent with.
    std::string costTotal() const;

    bool operator==(const TransferStockCreateState&) const = default;
    QString toString() const;
};

}  // namespace erp_module
