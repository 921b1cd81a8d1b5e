#pragma once

// The invoice fixture with a document the server prepared for the invoice editor.

#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {

// The invoice the server prepares from a sales order: customer 30402 (over its credit limit, 30-day
// terms), rate 387 per 3 units, prices without tax, adjustment 10; its first line came over from the
// order unless `fromSource` is false; in USD when `foreign`.
inline InvoiceInfoEntity invoiceEditPrepared(bool fromSource = true, bool foreign = false) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(R"({
      "form": {"id": null, "customerId": 30402, "customerData": {"id": 30402, "name": "Baraka Traders"},
               "foreignCurrencyId": 840, "foreignCurrencyCode": "USD", "foreignCurrencySymbol": "$",
               "exchangeRate": "387", "magnifyNum": 3, "exchangeDate": "2026-12-01 08:00:00",
               "goodPriceInTax": 2, "peopleId": 89, "data": "From SO2612000001", "discount": "10"},
      "info": [
        {"goodsId": 3401, "goodsData": {"id": 3401, "name": "Maize Flour 2kg", "goodUnitId": 50},
         "goodSpecificsInfoId": 8841, "multiUnitInfoId": 50, "nums": 4, "price": "25", "priceIncludingTax": 29,
         "goodTaxRate": "16", "goodTaxTypeId": 3,
         "goodTaxTypeData": {"id": 3, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0},
         "warehouseData": {"id": 903, "name": "Central Warehouse"},
         "relation": {"form": 7001, "id": 91001, "info": 91001, "model": "saleOrder", "type": "SALE_ORDER"}},
        {"goodsId": 3402, "goodsData": {"id": 3402, "name": "Cooking Oil 1L", "goodUnitId": 50},
         "goodSpecificsInfoId": 8842, "multiUnitInfoId": 50, "nums": 1, "price": "50", "priceIncludingTax": 58,
         "goodTaxRate": "16", "goodTaxTypeId": 3,
         "goodTaxTypeData": {"id": 3, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0},
         "warehouseData": {"id": 903, "name": "Central Warehouse"}}
      ]})");
    if (!fromSource) json["info"][0]["relation"] = nullptr;
    if (!foreign)
        for (const char* key : {"foreignCurrencyId", "foreignCurrencyCode", "foreignCurrencySymbol"})
            json["form"].erase(key);
    return InvoiceInfoEntity::fromJson(json);
}

}  // namespace erp_module::test
