#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/tax_type_entity.h"

namespace data_module {

// One goods item that goes with a promotion offer, with its own tax data. Prices are decimal
// texts.
struct PromotionBundledItem {
    PAVU_ENTITY(PromotionBundledItem);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, skuId) = 0;
    PAVU_FIELD(std::string, skuCode);
    PAVU_FIELD(std::string, retailPrice) = "0";
    PAVU_FIELD(std::string, saleTaxRate) = "0";
    PAVU_FIELD(Opt<TaxTypeEntity>, goodsTaxType);
    PAVU_FIELD(Opt<int64_t>, taxTypeId);
    PAVU_FIELD(int64_t, qty) = 0;
    PAVU_FIELD(int64_t, limitNum) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, attributeValue);
    PAVU_FIELD(std::string, unitName);
    PAVU_FIELD(int64_t, unitId) = 0;
    PAVU_FIELD(int64_t, state) = 0;
    PAVU_FIELD(Opt<bool>, isSerial);
    PAVU_FIELD(Opt<List<std::string>>, serial);
    PAVU_FIELD(std::string, priceIncludingTax) = "0";
    PAVU_FIELD(std::string, finalPriceIncludingTax) = "0";
    PAVU_FIELD(std::string, originPriceIncludingTax) = "0";
    PAVU_FIELD(std::string, finalPriceTaxIncluded) = "0";
    PAVU_FIELD(std::string, excludingTaxAmount) = "0";
    PAVU_FIELD(Opt<std::string>, returnExcludingTaxAmount);
    PAVU_FIELD(std::string, originPrice) = "0";
    PAVU_FIELD(std::string, total) = "0";
    PAVU_FIELD(Opt<std::string>, goodTaxRate);  // printed after the item on the receipt
    PAVU_FIELD(Opt<std::string>, goodTaxAmount);
    PAVU_FIELD(Opt<std::string>, returnGoodTaxAmount);
    PAVU_FIELD(Opt<std::string>, originGoodTaxAmount);
    PAVU_FIELD(Opt<std::string>, excludingTaxDiscount);
    PAVU_FIELD(Opt<std::string>, priceTaxIncluded);
    PAVU_FIELD(std::string, price) = "0";
    PAVU_FIELD(Opt<std::string>, couponAmount);
    // The tax selection as loose fields: appended after the keys above, only when set.
    PAVU_FIELD(Opt<int64_t>, taxContractVersion, json::kOmitWhenNull);
    PAVU_FIELD(Opt<std::string>, taxSelectionType, json::kOmitWhenNull);
    PAVU_FIELD(Opt<int64_t>, taxSelectionId, json::kOmitWhenNull);
    PAVU_FIELD(Opt<std::string>, taxSelectionName, json::kOmitWhenNull);
    PAVU_FIELD(Opt<std::string>, taxAggregateRate, json::kOmitWhenNull);
};

}  // namespace data_module
