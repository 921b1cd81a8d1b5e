#pragma once

// How a saved or converted delivery order becomes the editor's content: its lines, its costs, the
// price check merged into the lines, and the header fields the editor shows.

#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>

#include <map>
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

// The saved delivery order in the shape of a converted one.
SaleDetailInfoEntity deliveryDetailOf(const DeliveryInfoEntity& info);

// What the editor shows of a saved or converted document, before the price check.
struct DeliveryLoadedDocument {
    bool goodPriceInTax = false;
    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    std::optional<EmployeeEntity> employee;
    std::optional<WarehouseEntity> warehouse;  // the record's own, when it names one
    QDateTime dateTime;
    std::string orderNumber;
    std::string remark;
    std::vector<FileEntity> files;
    int64_t deliveryMethod = 1;
    std::vector<SkuItem> skuList;
    ExChangeRateOperation rateOperation;
    std::optional<ShippingAddressEntity> shippingAddress;
    CarrierEntity carrier;  // read from the address keys, where the save keeps it
    std::optional<PriceGradeEntity> priceGrade;
    std::map<std::string, std::string> customFieldValues;
    std::string adjustment = "0";
    std::vector<CostVO> costs;
};

DeliveryLoadedDocument deliveryLoadedDocument(const SaleDetailInfoEntity& detail);

}  // namespace erp_module
