/*
 * Defines the messages that describe a change in the goods wizard and joins them into the variant
 * GoodsCreateEditEvent, whose active alternative tells a receiver which change is meant. Each
 * struct carries its own name constant, its payload by value, a defaulted equality and a toString
 * whose body is in the matching source file. Rows are addressed by key, index or id instead of by
 * pointer, so an event refers to no live form object. A new event needs its struct, its toString
 * body and its entry in the variant; without the last it cannot be held as a GoodsCreateEditEvent.
 */
#pragma once

// The events of the goods wizard: one closed family, each written "GoodsCreateEditEvent." and its
// name with its payload ("GoodsCreateEditEvent.changeStep(step: GoodsCreateEditStep.price)") and
// equal by its payload; the two without payload equal any event of their kind.

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QString>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace erp_module::goods_create_edit {

// The first alternative of the variant, so a default-constructed GoodsCreateEditEvent holds
// Initial. Keep it first if that default matters to a caller.
struct Initial {
    // Static, so it takes no room in the event and the defaulted comparison does not look at it.
    static constexpr const char* kName = "initial";
    bool operator==(const Initial&) const = default;
    QString toString() const;
};
// A default-constructed one asks for the basic step.
struct ChangeStep {
    static constexpr const char* kName = "changeStep";
    GoodsCreateEditStep step = GoodsCreateEditStep::basic;
    // Compares member by member, so the payload types of these events need an equality of their
    // own; without one the defaulted operator is deleted and comparing the events does not
    // compile.
    bool operator==(const ChangeStep&) const = default;
    QString toString() const;
};
// Holds the same enum as ChangeStep but is a separate type. Inside the variant the two never
// compare equal, even with the same step.
struct ChangeTab {
    static constexpr const char* kName = "changeTab";
    GoodsCreateEditStep tab = GoodsCreateEditStep::basic;
    bool operator==(const ChangeTab&) const = default;
    QString toString() const;
};
// Carries the text as given: the struct neither trims nor checks it, and an empty text is a
// possible value.
struct ChangeProductName {
    static constexpr const char* kName = "changeProductName";
    std::string value;
    bool operator==(const ChangeProductName&) const = default;
    QString toString() const;
};
struct ChangeProductNumber {
    static constexpr const char* kName = "changeProductNumber";
    std::string value;
    bool operator==(const ChangeProductNumber&) const = default;
    QString toString() const;
};
// Carries the whole entity, so the receiver has both id and name. Either can be unset in a
// BaseCategoryEntity, so test isSet before reading it.
struct ChangeCategory {
    static constexpr const char* kName = "changeCategory";
    BaseCategoryEntity value;
    bool operator==(const ChangeCategory&) const = default;
    QString toString() const;
};
// The id and the name of a BrandEntity are optional, so a receiver must allow for either being
// absent.
struct ChangeBrand {
    static constexpr const char* kName = "changeBrand";
    BrandEntity value;
    bool operator==(const ChangeBrand&) const = default;
    QString toString() const;
};
// Sets the unit of the goods themselves; the unit of a conversion row has its own event with the
// same payload type.
struct ChangeUnit {
    static constexpr const char* kName = "changeUnit";
    GoodsUnitData value;
    bool operator==(const ChangeUnit&) const = default;
    QString toString() const;
};
struct ChangeDescription {
    static constexpr const char* kName = "changeDescription";
    std::string value;
    bool operator==(const ChangeDescription&) const = default;
    QString toString() const;
};
// Pairs the field's definition with its new text. The loader keys custom values by the
// definition's own field member, so that member says which value is meant.
struct ChangeCustomField {
    static constexpr const char* kName = "changeCustomField";
    CustomFieldEntity field;
    std::string value;
    bool operator==(const ChangeCustomField&) const = default;
    QString toString() const;
};
// Names the conversion row by position. The struct accepts any 64-bit value, negative ones too, so
// whoever indexes with it has to check the range first.
struct ChangeUnitConversionUnit {
    static constexpr const char* kName = "changeUnitConversionUnit";
    int64_t index = 0;
    GoodsUnitData value;
    bool operator==(const ChangeUnitConversionUnit&) const = default;
    QString toString() const;
};
// The quantity travels as text, so an empty or half-typed number can be carried too. The loader
// likewise writes a zero quantity as empty text.
struct ChangeUnitConversionQuantity {
    static constexpr const char* kName = "changeUnitConversionQuantity";
    int64_t index = 0;
    std::string value;
    bool operator==(const ChangeUnitConversionQuantity&) const = default;
    QString toString() const;
};
// Carries only the position, with neither unit nor quantity, and the same range rule applies to it
// as to the other conversion events.
struct ClearUnitConversion {
    static constexpr const char* kName = "clearUnitConversion";
    int64_t index = 0;
    bool operator==(const ClearUnitConversion&) const = default;
    QString toString() const;
};
// Plain text, unlike the other etims events, which carry option data. The loader fills the product
// type from one of two constants, for raw materials or finished products.
struct ChangeEtimsProductType {
    static constexpr const char* kName = "changeEtimsProductType";
    std::string value;
    bool operator==(const ChangeEtimsProductType&) const = default;
    QString toString() const;
};
// An option has an id, a code, a name and a description. The loader gives id 0 to an option made
// from a plain value, so the id alone cannot identify every option.
struct ChangeEtimsPackagingUnit {
    static constexpr const char* kName = "changeEtimsPackagingUnit";
    GoodsEtimsOptionData value;
    bool operator==(const ChangeEtimsPackagingUnit&) const = default;
    QString toString() const;
};
struct ChangeEtimsQuantityUnit {
    static constexpr const char* kName = "changeEtimsQuantityUnit";
    GoodsEtimsOptionData value;
    bool operator==(const ChangeEtimsQuantityUnit&) const = default;
    QString toString() const;
};
// Shares its payload type with the packaging and quantity unit events, so only the event type says
// which option is being set.
struct ChangeEtimsOriginCountry {
    static constexpr const char* kName = "changeEtimsOriginCountry";
    GoodsEtimsOptionData value;
    bool operator==(const ChangeEtimsOriginCountry&) const = default;
    QString toString() const;
};
struct ChangeEtimsItemClassificationCode {
    static constexpr const char* kName = "changeEtimsItemClassificationCode";
    GoodsEtimsOptionData value;
    bool operator==(const ChangeEtimsItemClassificationCode&) const = default;
    QString toString() const;
};
// Carries a complete list. Equality follows std::vector: the same dimensions in another order make
// a different event.
struct ReplaceSpecificationDimensions {
    static constexpr const char* kName = "replaceSpecificationDimensions";
    std::vector<GoodsSpecificationDimensionFormData> values;
    bool operator==(const ReplaceSpecificationDimensions&) const = default;
    QString toString() const;
};
// Names the dimension by id, not by position, so reordering the list does not change what is
// meant. The loader never yields a dimension with id 0, the default here.
struct RemoveSpecificationDimension {
    static constexpr const char* kName = "removeSpecificationDimension";
    int64_t id = 0;
    bool operator==(const RemoveSpecificationDimension&) const = default;
    QString toString() const;
};
// Has no payload, so whatever the generation needs must come from the receiver's own state.
struct GenerateSpecificationSkus {
    static constexpr const char* kName = "generateSpecificationSkus";
    bool operator==(const GenerateSpecificationSkus&) const = default;
    QString toString() const;
};
// The SKU is named by its key, which stays usable when rows before it are removed, as an index
// would not.
struct ChangeSpecificationSkuCode {
    static constexpr const char* kName = "changeSpecificationSkuCode";
    std::string rowKey;
    std::string value;
    bool operator==(const ChangeSpecificationSkuCode&) const = default;
    QString toString() const;
};
// Carries just the key; the receiver has to find the row by it and cope with a key that matches
// none.
struct DeleteSpecificationSku {
    static constexpr const char* kName = "deleteSpecificationSku";
    std::string rowKey;
    bool operator==(const DeleteSpecificationSku&) const = default;
    QString toString() const;
};
// The loader builds price row keys with goodsRowKey from a unit id and a SKU key. A row therefore
// stands for a unit or, when prices are set per SKU, for a unit and SKU together.
struct ChangePriceRowPurchasePrice {
    static constexpr const char* kName = "changePriceRowPurchasePrice";
    std::string rowKey;
    std::string value;
    bool operator==(const ChangePriceRowPurchasePrice&) const = default;
    QString toString() const;
};
// Separate types for the purchase, wholesale and retail price let the receiver pick the column by
// type, without a column code in the payload.
struct ChangePriceRowWholesalePrice {
    static constexpr const char* kName = "changePriceRowWholesalePrice";
    std::string rowKey;
    std::string value;
    bool operator==(const ChangePriceRowWholesalePrice&) const = default;
    QString toString() const;
};
struct ChangePriceRowRetailPrice {
    static constexpr const char* kName = "changePriceRowRetailPrice";
    std::string rowKey;
    std::string value;
    bool operator==(const ChangePriceRowRetailPrice&) const = default;
    QString toString() const;
};
// Addresses one cell by two coordinates, the row key and the price level id, since a row holds its
// level prices in a map by level id.
struct ChangePriceRowLevelPrice {
    static constexpr const char* kName = "changePriceRowLevelPrice";
    std::string rowKey;
    // The default 0 names no level in loaded data, where levels with id 0 are skipped.
    int64_t priceLevelId = 0;
    std::string value;
    bool operator==(const ChangePriceRowLevelPrice&) const = default;
    QString toString() const;
};
// Carries the wanted state rather than a request to flip it, so handling the same event twice
// gives the same flag. The other events with an enabled member work alike.
struct ChangeSetPriceBySpecification {
    static constexpr const char* kName = "changeSetPriceBySpecification";
    bool enabled = false;
    bool operator==(const ChangeSetPriceBySpecification&) const = default;
    QString toString() const;
};
struct ChangeSetPriceByLevel {
    static constexpr const char* kName = "changeSetPriceByLevel";
    bool enabled = false;
    bool operator==(const ChangeSetPriceByLevel&) const = default;
    QString toString() const;
};
// Sale tax uses a selection type of its own, so this payload cannot be swapped with that of the
// purchase tax event.
struct ChangeSaleTaxRate {
    static constexpr const char* kName = "changeSaleTaxRate";
    SaleTaxSelection value;
    bool operator==(const ChangeSaleTaxRate&) const = default;
    QString toString() const;
};
struct ChangePurchaseTaxRate {
    static constexpr const char* kName = "changePurchaseTaxRate";
    TaxTypeEntity value;
    bool operator==(const ChangePurchaseTaxRate&) const = default;
    QString toString() const;
};
struct ChangeBatchManagement {
    static constexpr const char* kName = "changeBatchManagement";
    bool enabled = false;
    bool operator==(const ChangeBatchManagement&) const = default;
    QString toString() const;
};
struct ChangeShelfLifeManagement {
    static constexpr const char* kName = "changeShelfLifeManagement";
    bool enabled = false;
    bool operator==(const ChangeShelfLifeManagement&) const = default;
    QString toString() const;
};
// Days as text, where empty can stand for no value: the loader turns 0 days into an empty text.
struct ChangeShelfLifeDays {
    static constexpr const char* kName = "changeShelfLifeDays";
    std::string value;
    bool operator==(const ChangeShelfLifeDays&) const = default;
    QString toString() const;
};
struct ChangeEarlyWarningDays {
    static constexpr const char* kName = "changeEarlyWarningDays";
    std::string value;
    bool operator==(const ChangeEarlyWarningDays&) const = default;
    QString toString() const;
};
// Inventory rows get their keys from goodsRowKey as price rows do, but the two sets can differ:
// the loader splits barcodes by SKU even when prices are not set per SKU.
struct ChangeInventoryBarcode {
    static constexpr const char* kName = "changeInventoryBarcode";
    std::string rowKey;
    std::string value;
    bool operator==(const ChangeInventoryBarcode&) const = default;
    QString toString() const;
};
// The loader switches this on when at least one conversion row is not empty.
struct ChangeMultiUnits {
    static constexpr const char* kName = "changeMultiUnits";
    bool enabled = false;
    bool operator==(const ChangeMultiUnits&) const = default;
    QString toString() const;
};
// The loader derives the starting value from whether the goods have SKU attributes.
struct ChangeMultiSpecification {
    static constexpr const char* kName = "changeMultiSpecification";
    bool enabled = false;
    bool operator==(const ChangeMultiSpecification&) const = default;
    QString toString() const;
};
struct ChangeSerialNumberManagement {
    static constexpr const char* kName = "changeSerialNumberManagement";
    bool enabled = false;
    bool operator==(const ChangeSerialNumberManagement&) const = default;
    QString toString() const;
};
// When goods are loaded, the flag starts as true just for form type 1.
struct ChangeMarkAsGift {
    static constexpr const char* kName = "changeMarkAsGift";
    bool enabled = false;
    bool operator==(const ChangeMarkAsGift&) const = default;
    QString toString() const;
};

}  // namespace erp_module::goods_create_edit

namespace erp_module {

using GoodsCreateEditEvent = std::variant<
    goods_create_edit::Initial, goods_create_edit::ChangeStep, goods_create_edit::ChangeTab,
    goods_create_edit::ChangeProductName, goods_create_edit::ChangeProductNumber,
    goods_create_edit::ChangeCategory, goods_create_edit::ChangeBrand, goods_create_edit::ChangeUnit,
    goods_create_edit::ChangeDescription, goods_create_edit::ChangeCustomField,
    goods_create_edit::ChangeUnitConversionUnit, goods_create_edit::ChangeUnitConversionQuantity,
    goods_create_edit::ClearUnitConversion, goods_create_edit::ChangeEtimsProductType,
    goods_create_edit::ChangeEtimsPackagingUnit, goods_create_edit::ChangeEtimsQuantityUnit,
    goods_create_edit::ChangeEtimsOriginCountry, goods_create_edit::ChangeEtimsItemClassificationCode,
    goods_create_edit::ReplaceSpecificationDimensions, goods_create_edit::RemoveSpecificationDimension,
    goods_create_edit::GenerateSpecificationSkus, goods_create_edit::ChangeSpecificationSkuCode,
    goods_create_edit::DeleteSpecificationSku, goods_create_edit::ChangePriceRowPurchasePrice,
    goods_create_edit::ChangePriceRowWholesalePrice, goods_create_edit::ChangePriceRowRetailPrice,
    goods_create_edit::ChangePriceRowLevelPrice, goods_create_edit::ChangeSetPriceBySpecification,
    goods_create_edit::ChangeSetPriceByLevel, goods_create_edit::ChangeSaleTaxRate,
    goods_create_edit::ChangePurchaseTaxRate, goods_create_edit::ChangeBatchManagement,
    goods_create_edit::ChangeShelfLifeManagement, goods_create_edit::ChangeShelfLifeDays,
    goods_create_edit::ChangeEarlyWarningDays, goods_create_edit::ChangeInventoryBarcode,
    goods_create_edit::ChangeMultiUnits, goods_create_edit::ChangeMultiSpecification,
    goods_create_edit::ChangeSerialNumberManagement, goods_create_edit::ChangeMarkAsGift>;

}  // namespace erp_module
