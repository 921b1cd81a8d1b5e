#pragma once

// The goods item as the goods detail and the goods editor read it (the V3 answer). Read by a
// lenient parser of its own: no content of the answer object fails it, and nothing is written back.

#include "erp_module/src/entity/goods_stock_data.h"
#include "erp_module/src/entity/sku_data_leve_price_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

using GoodsInfoV3Number = std::variant<int64_t, double>;

// One specification value of a SKU.
struct GoodsInfoV3SkuAttributeData {
    int64_t id = 0;
    std::string name;
    int64_t attributeGroupId = 0;
    std::string attributeGroupName;

    static GoodsInfoV3SkuAttributeData fromJson(const Json& object);
};

struct GoodsInfoV3SkuData {
    int64_t skuId = 0;
    std::string skuCode;
    std::string attributeValue;  // the SKU's specification values as one text
    std::vector<GoodsInfoV3SkuAttributeData> attributeList;

    static GoodsInfoV3SkuData fromJson(const Json& object);
    // Whether the SKU carries specification values.
    bool hasAttributeValue() const { return !attributeValue.empty(); }
};

// The prices of one SKU in one unit; prices as the server wrote them.
struct GoodsInfoV3PriceData {
    int64_t skuId = 0;
    int64_t goodUnitId = 0;
    std::string goodUnitName;
    std::string buyPrice;
    std::string sellPrice;
    std::string wholesalePrice;
    std::string retailPrice;
    std::vector<SkuDataLevePriceData> levePriceData;

    static GoodsInfoV3PriceData fromJson(const Json& object);
    // The price of the first level entry of that price grade as decimal text; nothing without one.
    std::optional<std::string> levelPriceText(int64_t levelId) const;
};

struct GoodsInfoV3BarcodeData {
    int64_t skuId = 0;
    std::string barcode;
    int64_t goodUnitId = 0;
    std::string goodUnitName;

    static GoodsInfoV3BarcodeData fromJson(const Json& object);
    // An absent id matches every entry.
    bool matches(std::optional<int64_t> wantedSkuId, std::optional<int64_t> wantedUnitId) const;
};

struct GoodsInfoV3UnitData {
    GoodsInfoV3Number nums = int64_t{0};  // base units in one such unit
    std::string name;
    int64_t goodUnitId = 0;

    static GoodsInfoV3UnitData fromJson(const Json& object);
};

// The goods fields under "form".
struct GoodsInfoV3FormData {
    std::string name;
    std::string number;
    int64_t categoryId = 0;
    std::string categoryName;
    int64_t brandId = 0;
    std::string brandName;
    int64_t goodUnitId = 0;  // the base unit
    std::string goodUnitName;
    int64_t attributeType = 0;
    bool attributePrice = false;
    bool levelPrice = false;
    bool serialGoodStatus = false;
    bool batch = false;
    bool validityStatus = false;
    int64_t expirationDate = 0;  // shelf life in days
    int64_t warningDays = 0;
    int64_t inventoryWarning = 0;  // minimum inventory quantity
    std::string saleTaxRate;
    std::string purchaseTaxRate;
    std::optional<TaxTypeEntity> saleTaxTypeData;
    std::optional<TaxTypeEntity> purchaseTaxTypeData;
    std::optional<SaleTaxSelection> saleTaxSelectionData;
    std::string note;
    std::string detail;
    std::vector<std::string> img;
    std::string mainImg;
    std::string originalMainImg;
    int64_t type = 0;
    bool relateDocument = false;
    std::vector<GoodsInfoV3UnitData> multiUnitData;
    JsonMap rawJson;

    static GoodsInfoV3FormData fromJson(const Json& object);
};

// The goods detail's specification row: the first SKU's group names and the count of values.
struct GoodsSpecificationSummary {
    std::string groupNames;  // "Color/Size"
    int64_t valueCount = 0;
};

struct GoodsInfoV3Entity {
    GoodsInfoV3FormData form;
    std::vector<GoodsInfoV3SkuData> skuData;
    std::vector<GoodsInfoV3PriceData> priceData;
    std::vector<GoodsInfoV3BarcodeData> barcodeData;
    std::vector<GoodsStockData> stockData;
    JsonMap stockAlertConfig;
    JsonMap customFields;
    JsonMap rawJson;  // the whole answer, for the fields the editor takes itself

    // The answer object; any content reads, with defaults where a value is of the wrong kind.
    static GoodsInfoV3Entity fromJson(const Json& answer);

    QuantityElement totalStockQuantity() const;
    int64_t warehouseCount() const;
    // The entries of that unit; all entries without a unit or when none has it.
    std::vector<GoodsInfoV3PriceData> priceDataForUnit(std::optional<int64_t> unitId = std::nullopt) const;
    std::string retailPriceText(std::optional<int64_t> unitId = std::nullopt) const;
    std::string sellPriceText(std::optional<int64_t> unitId = std::nullopt) const;
    std::string buyPriceText(std::optional<int64_t> unitId = std::nullopt) const;
    // The range of the level prices of that grade over the unit's entries.
    std::string levelPriceRangeText(int64_t levelId, std::optional<int64_t> unitId = std::nullopt) const;
    std::vector<std::string> attributeValues() const;
    std::string attributeGroupNames() const;
    // "1Box=12Packet": one unit against the base unit.
    std::string unitConversionEntry(const GoodsInfoV3UnitData& unit) const;
    const GoodsInfoV3BarcodeData* barcodeMatch(std::optional<int64_t> skuId,
                                               std::optional<int64_t> unitId) const;

    // A goods with specifications: a type other than 0 and at least one SKU with values.
    bool hasSkuAttributes() const;
    // The base unit, then the further units of the form, then units only the price rows name;
    // each id once, in the order it first came (a later entry of an id replaces its value).
    std::vector<GoodsInfoV3UnitData> unitOptions() const;
    // "(1Box=12Pcs, 1Carton=24Pcs)"; empty with at most one unit.
    std::string unitConversionText() const;
    GoodsSpecificationSummary specificationSummary() const;
};

// "low-high", or one value when they agree; the numbers compared exactly and formatted as money
// without padding. Blank texts and texts that are no decimal number are left out; with none left, "0".
std::string priceRangeText(const std::vector<std::string>& texts);

// The price entry of the goods detail: the chosen unit's first entry, else the first entry.
std::optional<GoodsInfoV3PriceData> goodsDetailCurrentPriceData(const std::optional<GoodsInfoV3Entity>& goods,
                                                                std::optional<int64_t> chosenUnitId);
std::optional<GoodsInfoV3PriceData> goodsDetailCurrentPriceData(const GoodsInfoV3Entity& goods,
                                                                std::optional<int64_t> chosenUnitId);

}  // namespace erp_module
