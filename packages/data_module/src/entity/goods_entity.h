#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/redeem_config_entity.h"

#include <string>

namespace zq_json_kit {
class JsonTextWriter;
}

namespace data_module {

// One unit a goods item is sold in.
struct GoodsSpuDataMultiUnitData {
    PAVU_ENTITY(GoodsSpuDataMultiUnitData);
    PAVU_FIELD(Opt<int64_t>, nums);  // base units in one of this unit
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
};

// One value of a specification attribute group.
struct GoodsSpuDataAttributeElement {
    PAVU_ENTITY(GoodsSpuDataAttributeElement);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<bool>, disabled);
};

// One specification attribute group of a goods item.
struct GoodsSpuDataAttributeData {
    PAVU_ENTITY(GoodsSpuDataAttributeData);
    PAVU_FIELD(Opt<int64_t>, attributeGroupId);
    PAVU_FIELD(Opt<std::string>, attributeGroupName);
    PAVU_FIELD(Opt<List<GoodsSpuDataAttributeElement>>, attributeList);
};

// The goods (SPU) as the counter sells it. The store database keeps it inside its goods item's
// "meta" text, so the written form is a stored format.
struct GoodsSpuData {
    PAVU_ENTITY(GoodsSpuData);
    PAVU_FIELD(Opt<int64_t>, id);       // the goods pull pages by it
    PAVU_FIELD(Opt<int64_t>, goodsId);  // key of the goods row, price look-ups and pulled updates
    PAVU_FIELD(Opt<std::string>, spuCode);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);  // the base unit
    PAVU_FIELD(Opt<std::string>, saleTaxRate);
    PAVU_FIELD(Opt<TaxTypeEntity>, goodsTaxType);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<List<GoodsSpuDataMultiUnitData>>, multiUnitData);
    PAVU_FIELD(Opt<List<GoodsSpuDataAttributeData>>, attributeData);
    PAVU_FIELD(Opt<std::string>, retailPrice);
    PAVU_FIELD(Opt<std::string>, showRetailPrice);
    PAVU_FIELD(Opt<std::string>, currency);
    PAVU_FIELD(Opt<int64_t>, currentSkuId);
    PAVU_FIELD(Opt<int64_t>, currentGoodUnitId);
    PAVU_FIELD(Opt<int64_t>, unitType);       // 1: sold in several units
    PAVU_FIELD(Opt<int64_t>, attributeType);  // 1: several specifications
    PAVU_FIELD(Opt<core_module::QuantityElement>, sales);
    PAVU_FIELD(Opt<int64_t>, publishStatus);  // 1: on sale
    PAVU_FIELD(Opt<int64_t>, firstCategoryId);
    PAVU_FIELD(Opt<int64_t>, secondCategoryId);
    PAVU_FIELD(Opt<std::string>, updateTime);
    PAVU_FIELD(Opt<RedeemConfigEntity>, redeemConfig);
    PAVU_FIELD(Opt<bool>, serial);
    PAVU_FIELD(Opt<std::string>, mainImg);
    PAVU_FIELD(Opt<std::string>, originalMainImg);
    PAVU_FIELD(bool, isBundle) = false;
    PAVU_FIELD(bool, isAddOn) = false;
    PAVU_FIELD(bool, isGiftPurchase) = false;
    PAVU_FIELD(bool, isPriceDrop) = false;
    PAVU_FIELD(bool, isPresale) = false;

    // The tax keys are read by rules of their own (afterRead) and written after the keys above,
    // each only when set.
    Opt<int64_t> taxContractVersion;        // a JSON number only
    Opt<std::string> saleTaxSelectionType;  // the text form of any value
    Opt<int64_t> saleTaxGroupId;            // a JSON number only
    Opt<TaxSelection> taxSelection;         // a JSON object only

    bool isSerial() const { return serial == true; }

    static void afterRead(GoodsSpuData& spu, const json::Json& map);
    void afterWrite(json::Json& map) const;
    void afterWriteText(zq_json_kit::JsonTextWriter& out) const;
};

// One specification value of a SKU.
struct GoodsSkuAttribute {
    PAVU_ENTITY(GoodsSkuAttribute);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, attributeGroupName);
    PAVU_FIELD(Opt<int64_t>, attributeGroupId);
};

// One SKU of a goods item. The rate and the six activity flags without a server value are 0 and
// false: the goods grid reads a rate of 0 as no price drop.
struct GoodsSkuData {
    PAVU_ENTITY(GoodsSkuData);
    PAVU_FIELD(Opt<int64_t>, id);  // pulled prices and statuses find the SKU by it
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<std::string>, barcode);
    PAVU_FIELD(Opt<int64_t>, goodUnitId);
    PAVU_FIELD(Opt<std::string>, retailPrice);
    PAVU_FIELD(Opt<core_module::QuantityElement>, stock);
    PAVU_FIELD(Opt<int64_t>, publishStatus);  // 1: on sale
    PAVU_FIELD(int64_t, priceDropDiscountRate) = 0;
    PAVU_FIELD(std::string, lowestPrice) = "0";  // the lowest price a cashier may set
    PAVU_FIELD(std::string, showLowestPrice) = "0";
    PAVU_FIELD(bool, isBundle) = false;
    PAVU_FIELD(bool, isAddOn) = false;
    PAVU_FIELD(bool, isGiftPurchase) = false;
    PAVU_FIELD(bool, isPriceDrop) = false;
    PAVU_FIELD(bool, isPresale) = false;
    PAVU_FIELD(bool, isPromotionItem) = false;
    PAVU_FIELD(bool, isSubBundle) = false;
    PAVU_FIELD(bool, isSubAddOn) = false;
    PAVU_FIELD(Opt<List<GoodsSkuAttribute>>, attributeList);

    // A JSON text only ("MADE_TO_ORDER"); written last, always.
    Opt<std::string> productionMethod;

    static void afterRead(GoodsSkuData& sku, const json::Json& map);
    void afterWrite(json::Json& map) const;
    void afterWriteText(zq_json_kit::JsonTextWriter& out) const;
};

// One sellable goods item of a store: the goods and its SKUs. Stored whole as the "meta" text of
// its goods row.
struct GoodsEntity {
    PAVU_ENTITY(GoodsEntity);
    PAVU_FIELD(Opt<GoodsSpuData>, spuData);
    PAVU_FIELD(Opt<List<GoodsSkuData>>, skuData);

    // Goods data that is present but does not read fails the goods item, as a bad SKU does: kept
    // as none, the item would be stored without its goods and the bad unit never seen again.
    static void afterRead(GoodsEntity& goods, const json::Json& map);

    // Sold in the goods' base unit: the SKU's unit equals the goods' one, none matching none.
    bool isBaseUnitSku(const GoodsSkuData& sku) const;
    // The lowest retail price of the base-unit SKUs as number text (10.0, 9.5); without such a
    // SKU the goods' own retail price as it came, or "0".
    std::string minRetailPrice() const;
    // The goods' price in points: 0 without a redemption setting.
    int64_t redeemPoints() const;
};

// One page of the goods pull. A page that does not read fails its request: as nothing it would
// end the pull and leave the goods after it unpulled.
struct OfflineGoodsEntity {
    PAVU_ENTITY(OfflineGoodsEntity);
    PAVU_FIELD(Opt<std::string>, serverTime);  // the pull's next starting point
    PAVU_FIELD(Opt<List<GoodsEntity>>, offlineData);

    static constexpr bool kReadFailurePassesThrough = true;
};

}  // namespace data_module
