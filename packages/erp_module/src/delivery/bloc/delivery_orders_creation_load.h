#pragma once

// How a saved or converted delivery order becomes the editor's content: its lines, its costs, the
// price check merged into the lines, and the header fields the editor shows.

#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct DeliveryInfoEntity;
struct SaleDetailInfoEntity;
struct SaleGoodsInfoEntity;
struct SkuEntity;
struct TransferStockOrderDetailCost;

// A saved line as an editor line; its price data come later from the price check.
SkuItem deliveryEditorLine(const SaleGoodsInfoEntity& line, bool pricesIncludeTax);

// A saved cost as the expense sheets edit it; a currency only with both its id and code.
CostVO deliveryEditorCost(const TransferStockOrderDetailCost& cost);

// The production day plus the shelf life less one day ("yyyy-MM-dd HH:mm:ss"); no shelf life
// counts as one day. None when the production date does not read.
std::optional<std::string> deliveryBatchMaturity(const std::string& productionDate,
                                                 std::optional<int64_t> shelfLifeDays);

// The lines with the current price data of their SKUs: the first record of a goods, SKU and unit
// wins, a line without one stays as it was, and so do all lines when the answer is empty.
std::vector<SkuItem> deliveryMergedPriceCheck(const std::vector<SkuItem>& lines,
                                              const std::vector<SkuEntity>& records);

// The server's conversion of a sales order as a delivery order: its header's common fields, its
// lines, address and costs.
DeliveryInfoEntity deliveryDocumentOf(const SaleDetailInfoEntity& salesOrder);

// What the editor shows of a saved or converted document, before the price check: the state's
// fields it fills, and the adjustment the figures start from.
struct DeliveryLoadedDocument {
    DeliveryOrderCreationState state;
    std::string adjustment = "0";
    // The first line whose price or quantity from the server doesn't read, named: the document is
    // not to be edited, never with such a figure taken as 0.
    std::optional<QString> refusal;
};

DeliveryLoadedDocument deliveryLoadedDocument(const DeliveryInfoEntity& document);

}  // namespace erp_module
