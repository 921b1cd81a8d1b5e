#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// The whole of a sales order, or of a delivery order built from or stored for one: its header,
// goods lines, shipping address and cost lines. One line that does not read fails the detail.
struct SaleDetailInfoEntity {
    PAVU_ENTITY(SaleDetailInfoEntity);
    PAVU_FIELD(Opt<SaleRecordEntity>, form);
    PAVU_FIELD(Opt<List<SaleGoodsInfoEntity>>, info);
    PAVU_FIELD(Opt<SaleShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(Opt<List<TransferStockOrderDetailCost>>, cost);

    // The same detail with another header (kept when none is given).
    SaleDetailInfoEntity copyWith(std::optional<SaleRecordEntity> form = std::nullopt) const;
    // The document's tax rows (SaleDocumentTaxSummaryBuilder::documentRows); its failures pass through.
    data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> taxSummary() const;
    // (rate, amount) of the lines with neither a snapshot nor a tax type, highest rate first; amounts
    // shared by several lines summed and rounded to decimalDigits (the company currency's by default).
    std::vector<std::pair<std::string, std::string>> taxRateSummary(
        std::optional<int> decimalDigits = std::nullopt) const;
};

}  // namespace erp_module
