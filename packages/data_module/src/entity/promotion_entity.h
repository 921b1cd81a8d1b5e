#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/shared_list.h"

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

// One goods item that goes with a promotion offer, with its own tax data. Prices are decimal
// texts. The eight tax fields are read by steps of their own (fromJson) and written after the
// other keys, each only when set; the full tax selection is never written.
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
    PAVU_FIELD(Opt<std::string>, taxSelectionType, json::kOmitWhenNull);  // as sent, not trimmed
    PAVU_FIELD(Opt<int64_t>, taxSelectionId, json::kOmitWhenNull);
    PAVU_FIELD(Opt<std::string>, taxSelectionName, json::kOmitWhenNull);
    PAVU_FIELD(Opt<std::string>, taxAggregateRate, json::kOmitWhenNull);  // canonical decimal text
    // Value objects of the pricing contract; read and written by this record's own steps.
    Opt<List<TaxComponentAmount>> taxComponents;  // written after the loose fields when set
    Opt<TaxSnapshot> taxSnapshot;                 // written last when set
    Opt<TaxSelection> taxSelection;               // read only: never written

    void afterWrite(json::Json& map) const;
    void afterWriteText(zq_json_kit::JsonTextWriter& out) const;
};

// The offer of an add-on, bundle or gift promotion. The cart action made from it holds the very
// list of its items, so the list is read and written by this record's own steps (last key).
struct PromotionAttachItem {
    PAVU_ENTITY(PromotionAttachItem);
    PAVU_REQUIRED(int64_t, actId);
    PAVU_REQUIRED(int64_t, qty);  // the gift quantity of a gift purchase
    PAVU_REQUIRED(double, addPrice);
    PAVU_REQUIRED(double, bundledPrice);
    SharedList<PromotionBundledItem> bundledItems;  // null or missing: empty

    static void afterRead(PromotionAttachItem& item, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

struct PromotionPriceDropItem {
    PAVU_ENTITY(PromotionPriceDropItem);
    PAVU_REQUIRED(double, retailPrice);  // regular price
    PAVU_REQUIRED(double, activePrice);  // price during the activity
    PAVU_REQUIRED(int64_t, discountRate);
};

// The offer of a price-drop promotion.
struct PromotionPriceDropEntity {
    PAVU_ENTITY(PromotionPriceDropEntity);
    PAVU_REQUIRED(int64_t, actId);
    PAVU_FIELD(Opt<PromotionPriceDropItem>, mainItem);
};

// One promotion a SKU takes part in within a store, with an offer for each kind whose flag is set.
struct PromotionEntity {
    PAVU_ENTITY(PromotionEntity);
    PAVU_REQUIRED(int64_t, id);
    PAVU_REQUIRED(int64_t, storeSkuId);
    PAVU_REQUIRED(int64_t, skuId);
    PAVU_REQUIRED(int64_t, goodsId);
    PAVU_REQUIRED(std::string, name);
    PAVU_REQUIRED(std::string, attributeValue);  // specification text of the SKU
    PAVU_REQUIRED(std::string, unitName);
    PAVU_REQUIRED(int64_t, unitId);
    PAVU_REQUIRED(double, retailPrice);
    PAVU_FIELD(bool, isBundle) = false;        // offer in bundledSale
    PAVU_FIELD(bool, isAddOn) = false;         // offer in addPurchase
    PAVU_FIELD(bool, isGiftPurchase) = false;  // offer in giftPurchase
    PAVU_FIELD(bool, isPriceDrop) = false;     // offer in priceDrop
    PAVU_FIELD(Opt<PromotionAttachItem>, addPurchase);
    PAVU_FIELD(Opt<PromotionAttachItem>, bundledSale);
    PAVU_FIELD(Opt<PromotionAttachItem>, giftPurchase);
    PAVU_FIELD(Opt<PromotionPriceDropEntity>, priceDrop);
};

}  // namespace data_module
