#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/promotion_entity.h"

namespace data_module {

// One payment of a POS order: order details, payment results and payment batches carry them.
struct OrderDetailSettlementList {
    PAVU_ENTITY(OrderDetailSettlementList);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, orderId);
    PAVU_FIELD(Opt<int64_t>, paymentType);
    PAVU_FIELD(Opt<int64_t>, isDefault);  // 1 or 0, not a flag
    PAVU_FIELD(Opt<std::string>, paymentValue);
    PAVU_FIELD(Opt<std::string>, paymentTypeDesc);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, paymentIdentifier);
    PAVU_FIELD(Opt<int64_t>, paymentStage);
    PAVU_FIELD(Opt<std::string>, timeSecStr);
};

// The promotion an order line took part in.
struct PromotionItem {
    PAVU_ENTITY(PromotionItem);
    PAVU_FIELD(Opt<int64_t>, actId);
    PAVU_FIELD(Opt<std::string>, bundledPrice);
    PAVU_FIELD(Opt<std::string>, addPrice);
    PAVU_FIELD(Opt<std::string>, depositAmount);
    PAVU_FIELD(Opt<std::string>, deductibleAmount);
    PAVU_FIELD(Opt<List<PromotionBundledItem>>, bundledItems);
};

// One goods line of a POS order. Orders, order details and refund lists write their lines so.
// Amounts are decimal texts; the two the server sends as numbers (price, returnPriceTaxIncluded)
// are held exactly and written back as numbers with their decimals. Those two, the quantities,
// the production method and the tax selection are read by steps of their own (fromJson); the
// generic read leaves their keys alone.
struct OrderDetailInfoList {
    PAVU_ENTITY(OrderDetailInfoList);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, saleOrderId);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<std::string>, goodsName);
    PAVU_FIELD(Opt<std::string>, goodsNUmber);  // the server spells it so
    PAVU_FIELD(Opt<std::string>, goodsMainImg);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<std::string>, goodSpecificsNumber);
    PAVU_FIELD(Opt<std::string>, goodSpecificsInfo);
    PAVU_FIELD(Opt<int64_t>, multiUnitInfoId);
    PAVU_FIELD(Opt<std::string>, multiUnitName);
    PAVU_FIELD(Opt<int64_t>, baseUnitId);
    PAVU_FIELD(Opt<std::string>, baseUnitName);
    PAVU_FIELD(Opt<int64_t>, unitConvertValue);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(Opt<std::string>, warehouseNumber);
    PAVU_FIELD(Opt<std::string>, price);
    PAVU_FIELD(Opt<std::string>, priceIncludingTax);
    PAVU_FIELD(Opt<std::string>, finalPriceIncludingTax);
    PAVU_FIELD(Opt<std::string>, couponAmount);
    PAVU_FIELD(Opt<std::string>, frontPriceIncludingTax);
    PAVU_FIELD(Opt<std::string>, originPriceIncludingTax);
    PAVU_FIELD(core_module::QuantityElement, nums);
    PAVU_FIELD(core_module::QuantityElement, returnNums);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, discountAmount);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, goodTaxRate);
    PAVU_FIELD(Opt<std::string>, goodTaxAmount);
    PAVU_FIELD(std::string, goodTaxAmountFree) = "0";
    PAVU_FIELD(Opt<std::string>, returnGoodTaxAmount);
    PAVU_FIELD(Opt<std::string>, excludingTaxAmount);
    PAVU_FIELD(Opt<std::string>, returnExcludingTaxAmount);
    PAVU_FIELD(Opt<std::string>, priceTaxIncluded);
    PAVU_FIELD(Opt<std::string>, finalPriceTaxIncluded);
    PAVU_FIELD(Opt<std::string>, finalReturnPriceTaxIncluded);
    PAVU_FIELD(Opt<bool>, isSerial);
    PAVU_FIELD(Opt<std::string>, returnPriceTaxIncluded);
    PAVU_FIELD(Opt<List<std::string>>, serial);
    PAVU_FIELD(Opt<List<std::string>>, returnSerial);
    PAVU_FIELD(Opt<std::string>, batch);
    PAVU_FIELD(Opt<std::string>, productionDate);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(bool, selected) = false;
    PAVU_FIELD(Opt<int64_t>, promotionActType);
    PAVU_FIELD(Opt<PromotionItem>, promotionBundledSale);
    PAVU_FIELD(Opt<PromotionItem>, returnPromotionBundledSale);
    PAVU_FIELD(Opt<PromotionItem>, promotionAddPurchase);
    PAVU_FIELD(Opt<PromotionItem>, returnPromotionAddPurchase);
    PAVU_FIELD(Opt<PromotionItem>, promotionGiftPurchase);
    PAVU_FIELD(Opt<PromotionItem>, returnPromotionGiftPurchase);
    PAVU_FIELD(Opt<PromotionItem>, promotionPresale);
    PAVU_FIELD(Opt<PromotionItem>, returnPromotionPresale);
    PAVU_FIELD(Opt<std::string>, dropPrice);
    PAVU_FIELD(Opt<std::string>, dropPercent);
    PAVU_FIELD(Opt<std::string>, dropAmount);
    PAVU_FIELD(Opt<int64_t>, pointDeductPoints);
    PAVU_FIELD(Opt<std::string>, pointDeductAmount);
    PAVU_FIELD(Opt<TaxTypeEntity>, goodsTaxType);
    PAVU_FIELD(Opt<std::string>, productionMethod);  // "MADE_TO_ORDER" for goods made on demand
    PAVU_FIELD(Opt<core_module::QuantityElement>, preparedQuantity);
    // The tax selection: appended after the keys above, only when set.
    PAVU_FIELD(Opt<std::string>, taxSelectionType, json::kOmitWhenNull);  // as sent, not trimmed
    PAVU_FIELD(Opt<int64_t>, taxSelectionId, json::kOmitWhenNull);
    Opt<TaxSnapshot> taxSnapshot;  // written last, only when set

    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
