#pragma once

// The form records of the goods wizard. Every record is immutable and held through Immutable<T>;
// copyWith takes a Changes struct of optional fields and keeps every field left absent (so a copy
// never sets a nullable field back to null: a handler that must empty one builds a new record).
// Only GoodsEtimsOptionData, GoodsSpecificationValueFormData and GoodsSpecificationDimensionFormData
// compare by value; the others compare by identity, which is what decides the states the bloc emits.

#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/ui/selector/goods_etims_option_data.h"
#include "zq_json_kit/src/json_value.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

template <class T>
using Immutable = std::shared_ptr<const T>;

template <class T, class... Args>
Immutable<T> makeImmutable(Args&&... args) {
    return std::make_shared<const T>(T{std::forward<Args>(args)...});
}

// The steps of the create flow, also the tabs of the edit layout, in their order.
enum class GoodsCreateEditStep { basic, etims, specification, price, inventory };

// "basic" ... "inventory"; with its type, "GoodsCreateEditStep.basic".
QString goodsCreateEditStepName(GoodsCreateEditStep step, bool withType = false);

// One choice of a selector (category, brand, unit, price level).
struct GoodsCreateEditOptionData {
    int64_t id = 0;
    std::string name;

    QString toString() const;
};

struct GoodsBasicFormData {
    std::string productName;
    std::string productNumber;
    Immutable<GoodsCreateEditOptionData> category;  // null: none chosen
    Immutable<GoodsCreateEditOptionData> brand;
    Immutable<GoodsCreateEditOptionData> unit;  // the base unit
    std::string description;

    struct Changes {
        std::optional<std::string> productName;
        std::optional<std::string> productNumber;
        Immutable<GoodsCreateEditOptionData> category;
        Immutable<GoodsCreateEditOptionData> brand;
        Immutable<GoodsCreateEditOptionData> unit;
        std::optional<std::string> description;
    };
    Immutable<GoodsBasicFormData> copyWith(Changes changes) const;
    QString toString() const;
};

// What a loaded goods carries that the wizard does not edit but the save sends back.
struct GoodsHiddenFormData {
    zq_json_kit::JsonMap rawGoods;  // the whole answer as the server gave it
    zq_json_kit::JsonMap rawForm;   // its "form" object
    zq_json_kit::JsonMap stockAlertConfig;
    std::string mainImg;
    std::string originalMainImg;
    bool relateDocument = false;  // documents use the goods: the basic step locks its structure

    struct Changes {
        std::optional<zq_json_kit::JsonMap> rawGoods;
        std::optional<zq_json_kit::JsonMap> rawForm;
        std::optional<zq_json_kit::JsonMap> stockAlertConfig;
        std::optional<std::string> mainImg;
        std::optional<std::string> originalMainImg;
        std::optional<bool> relateDocument;
    };
    Immutable<GoodsHiddenFormData> copyWith(Changes changes) const;
    QString toString() const;
};

inline constexpr const char* kGoodsEtimsFinishedProducts = "finishedProducts";
inline constexpr const char* kGoodsEtimsRawMaterials = "rawMaterials";

struct GoodsEtimsFormData {
    std::string productType = kGoodsEtimsFinishedProducts;
    std::optional<GoodsEtimsOptionData> packagingUnit;
    std::optional<GoodsEtimsOptionData> quantityUnit;
    std::optional<GoodsEtimsOptionData> originCountry;
    std::optional<GoodsEtimsOptionData> itemClassificationCode;

    struct Changes {
        std::optional<std::string> productType;
        std::optional<GoodsEtimsOptionData> packagingUnit;
        std::optional<GoodsEtimsOptionData> quantityUnit;
        std::optional<GoodsEtimsOptionData> originCountry;
        std::optional<GoodsEtimsOptionData> itemClassificationCode;
    };
    Immutable<GoodsEtimsFormData> copyWith(Changes changes) const;
    QString toString() const;
};

// Price level id to the text typed for it, in level id order.
using GoodsLevelPrices = std::map<int64_t, std::string>;

// One price row of a unit, or of a unit and a SKU. Key, unit, SKU key and text never change once
// the row is built; only the prices are copied.
struct GoodsPriceRowFormData {
    std::string rowKey;
    int64_t unitId = 0;
    std::string unitName;
    std::string skuKey;  // "" for a row of a unit only
    std::string specText;
    std::string purchasePrice;
    std::string wholesalePrice;
    std::string retailPrice;
    GoodsLevelPrices levelPrices;

    struct Changes {
        std::optional<std::string> purchasePrice;
        std::optional<std::string> wholesalePrice;
        std::optional<std::string> retailPrice;
        std::optional<GoodsLevelPrices> levelPrices;
    };
    Immutable<GoodsPriceRowFormData> copyWith(Changes changes) const;
    QString toString() const;
};

struct GoodsPriceFormData {
    std::string purchasePrice;  // the goods-level prices: those of the first row while there is one
    std::string wholesalePrice;
    std::string retailPrice;
    bool setPriceBySpecification = false;
    bool setPriceByLevel = false;
    std::optional<SaleTaxSelection> saleTaxSelection;
    std::optional<TaxTypeEntity> purchaseTaxType;
    std::string saleTaxRate;
    std::string purchaseTaxRate;
    std::vector<Immutable<GoodsPriceRowFormData>> rows;

    struct Changes {
        std::optional<std::string> purchasePrice;
        std::optional<std::string> wholesalePrice;
        std::optional<std::string> retailPrice;
        std::optional<bool> setPriceBySpecification;
        std::optional<bool> setPriceByLevel;
        std::optional<SaleTaxSelection> saleTaxSelection;
        std::optional<TaxTypeEntity> purchaseTaxType;
        std::optional<std::string> saleTaxRate;
        std::optional<std::string> purchaseTaxRate;
        std::optional<std::vector<Immutable<GoodsPriceRowFormData>>> rows;
    };
    Immutable<GoodsPriceFormData> copyWith(Changes changes) const;
    QString toString() const;
};

struct GoodsBarcodeRowFormData {
    std::string rowKey;
    int64_t unitId = 0;
    std::string unitName;
    std::string skuKey;
    std::string specText;
    std::string barcode;

    QString toString() const;
};

struct GoodsInventoryFormData {
    bool batchManagement = false;
    bool shelfLifeManagement = false;
    std::string shelfLifeDays;
    std::string earlyWarningDays;
    std::string barcode;  // the barcode of the first barcode row while there is one
    std::vector<Immutable<GoodsBarcodeRowFormData>> barcodeRows;

    struct Changes {
        std::optional<bool> batchManagement;
        std::optional<bool> shelfLifeManagement;
        std::optional<std::string> shelfLifeDays;
        std::optional<std::string> earlyWarningDays;
        std::optional<std::string> barcode;
        std::optional<std::vector<Immutable<GoodsBarcodeRowFormData>>> barcodeRows;
    };
    Immutable<GoodsInventoryFormData> copyWith(Changes changes) const;
    QString toString() const;
};

// One of the three unit-conversion rows: how many base units one such unit holds.
struct GoodsUnitConversionFormData {
    Immutable<GoodsCreateEditOptionData> unit;  // null: empty row
    std::string quantity;

    // No unit and a quantity that is blank.
    bool isEmpty() const;
    QString toString() const;
};

inline constexpr int kGoodsUnitConversionRows = 3;

struct GoodsSpecificationValueFormData {
    int64_t id = 0;
    std::string name;

    bool operator==(const GoodsSpecificationValueFormData&) const = default;
    QString toString() const;
};

// A specification dimension (attribute group) with its values.
struct GoodsSpecificationDimensionFormData {
    int64_t id = 0;
    std::string name;
    std::vector<GoodsSpecificationValueFormData> values;

    bool operator==(const GoodsSpecificationDimensionFormData&) const = default;
    // The same dimension with other values.
    GoodsSpecificationDimensionFormData withValues(std::vector<GoodsSpecificationValueFormData> next) const;
    QString toString() const;
};

struct GoodsSpecificationSkuAttributeFormData {
    int64_t id = 0;  // the value id
    std::string name;
    int64_t attributeGroupId = 0;
    std::string attributeGroupName;

    QString toString() const;
};

// One SKU row of a multi-specification goods.
struct GoodsSpecificationSkuFormData {
    int64_t skuId = 0;  // 0 until saved
    std::string skuCode;
    std::string barcode;
    std::string attributeValue;  // the server's specification text
    std::vector<Immutable<GoodsSpecificationSkuAttributeFormData>> attributes;

    // "12:305|14:401": group and value of each attribute.
    std::string attributeKey() const;
    // The attribute key; else "sku:" and the id of a saved SKU; else the code.
    std::string rowKey() const;
    // attributeValue when not blank, else the attribute names joined with " / ".
    std::string specificationText() const;

    struct Changes {
        std::optional<std::string> skuCode;
        std::optional<std::string> barcode;
    };
    Immutable<GoodsSpecificationSkuFormData> copyWith(Changes changes) const;
    QString toString() const;
};

// Which saved SKU rows the last structure change removes; the three flags always agree.
struct GoodsStructureChangeImpactData {
    bool refreshSkus = false;
    bool refreshPrices = false;
    bool refreshBarcodes = false;
    std::vector<std::string> affectedSkuKeys;

    static Immutable<GoodsStructureChangeImpactData> of(std::vector<std::string> affectedSkuKeys);
    QString toString() const;
};

// "uom:7", or "uom:7|sku:" and the SKU row key (just "uom:7" when that key is empty).
std::string goodsRowKey(int64_t unitId, const std::string& skuRowKey = {});

// The result of a save: the server's id, else the edited goods' id.
struct GoodsCreateEditSaveResult {
    bool success = false;
    int64_t goodsId = 0;
};

}  // namespace erp_module
