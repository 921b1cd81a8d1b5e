/*
 * Builds changed copies of the wizard's immutable form records, writes them out as text and
 * derives the keys that tie SKU, price and barcode rows together. Each copyWith copies the whole
 * record, lets goodsKeep overwrite the fields that carry a change, and returns the copy behind a
 * new pointer, so the record it was called on stays as it was. The toString methods pass their
 * fields through goodsTextField and goodsRecordText, which recurse into nested records. A SKU's
 * rowKey goes into goodsRowKey together with a unit id to give the key of a unit and SKU row.
 */
#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include "erp_module/src/goods_wizard/model/goods_create_edit_text.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace erp_module {

namespace {

// Field and change types are deduced separately because some fields are themselves optional and
// others are plain. An engaged change is written even when it holds an empty string or false; only
// an absent one leaves the field alone. So a text can be cleared this way, but an optional field
// cannot be emptied.
template <class T, class V>
void goodsKeep(T& field, std::optional<V> change) {
    if (change) field = std::move(*change);
}

// Takes the pointer fields, where null itself stands for "no change" and no optional is needed.
template <class T>
void goodsKeep(Immutable<T>& field, Immutable<T> change) {
    if (change) field = std::move(change);
}

// Trimming happens on the QString, so Unicode white space counts as blank too. "0" is not blank.
bool goodsIsBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

}  // namespace

// dump() without an indent gives one compact line, and ordered_json keeps the keys in their
// insertion order.
QString goodsJsonText(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.dump());
}

// The name is read as Latin-1, so it should be a plain ASCII literal. With no fields the result is
// still "Name()".
QString goodsRecordText(const char* name, const QStringList& fields) {
    return QString::fromLatin1(name) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString goodsCreateEditStepName(GoodsCreateEditStep step, bool withType) {
    // Indexed by the enumerator's number, so the order must match GoodsCreateEditStep:
    // specification is 2 and gives "specification". A step added or moved in the enum needs the
    // same change here, or names shift or the index runs past the end.
    static const char* const kNames[] = {"basic", "etims", "specification", "price", "inventory"};
    const auto name = QString::fromLatin1(kNames[static_cast<int>(step)]);
    return withType ? QStringLiteral("GoodsCreateEditStep.") + name : name;
}

QString GoodsCreateEditOptionData::toString() const {
    return goodsRecordText("GoodsCreateEditOptionData",
                           {goodsTextField("id", id), goodsTextField("name", name)});
}

// Even an empty Changes gives a new pointer. As these records compare by identity, the copy then
// counts as different from the record it came from.
Immutable<GoodsBasicFormData> GoodsBasicFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.productName, std::move(changes.productName));
    goodsKeep(next.productNumber, std::move(changes.productNumber));
    goodsKeep(next.category, std::move(changes.category));
    goodsKeep(next.brand, std::move(changes.brand));
    goodsKeep(next.unit, std::move(changes.unit));
    goodsKeep(next.description, std::move(changes.description));
    return std::make_shared<const GoodsBasicFormData>(std::move(next));
}

QString GoodsBasicFormData::toString() const {
    return goodsRecordText(
        "GoodsBasicFormData",
        {goodsTextField("productName", productName), goodsTextField("productNumber", productNumber),
         goodsTextField("category", category), goodsTextField("brand", brand), goodsTextField("unit", unit),
         goodsTextField("description", description)});
}

Immutable<GoodsHiddenFormData> GoodsHiddenFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.rawGoods, std::move(changes.rawGoods));
    goodsKeep(next.rawForm, std::move(changes.rawForm));
    goodsKeep(next.stockAlertConfig, std::move(changes.stockAlertConfig));
    goodsKeep(next.mainImg, std::move(changes.mainImg));
    goodsKeep(next.originalMainImg, std::move(changes.originalMainImg));
    goodsKeep(next.relateDocument, changes.relateDocument);
    return std::make_shared<const GoodsHiddenFormData>(std::move(next));
}

// The three server maps are written out in full as JSON, so this text can grow very long for a
// loaded goods.
QString GoodsHiddenFormData::toString() const {
    return goodsRecordText(
        "GoodsHiddenFormData",
        {QStringLiteral("rawGoods: ") + goodsJsonText(rawGoods.json()),
         QStringLiteral("rawForm: ") + goodsJsonText(rawForm.json()),
         QStringLiteral("stockAlertConfig: ") + goodsJsonText(stockAlertConfig.json()),
         goodsTextField("mainImg", mainImg), goodsTextField("originalMainImg", originalMainImg),
         goodsTextField("relateDocument", relateDocument)});
}

QString GoodsEtimsOptionData::toString() const {
    return goodsRecordText("GoodsEtimsOptionData",
                           {goodsTextField("id", id), goodsTextField("code", code),
                            goodsTextField("name", name), goodsTextField("description", description)});
}

// The four selector fields are optional in the record as well as in Changes, so nullopt here means
// "keep", not "none chosen". Going back to no choice takes a newly built record.
Immutable<GoodsEtimsFormData> GoodsEtimsFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.productType, std::move(changes.productType));
    goodsKeep(next.packagingUnit, std::move(changes.packagingUnit));
    goodsKeep(next.quantityUnit, std::move(changes.quantityUnit));
    goodsKeep(next.originCountry, std::move(changes.originCountry));
    goodsKeep(next.itemClassificationCode, std::move(changes.itemClassificationCode));
    return std::make_shared<const GoodsEtimsFormData>(std::move(next));
}

QString GoodsEtimsFormData::toString() const {
    return goodsRecordText(
        "GoodsEtimsFormData",
        {goodsTextField("productType", productType), goodsTextField("packagingUnit", packagingUnit),
         goodsTextField("quantityUnit", quantityUnit), goodsTextField("originCountry", originCountry),
         goodsTextField("itemClassificationCode", itemClassificationCode)});
}

// Changes has no member for the key, unit, SKU key or specification text, so the copy carries them
// over and still answers to the same rowKey.
Immutable<GoodsPriceRowFormData> GoodsPriceRowFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.purchasePrice, std::move(changes.purchasePrice));
    goodsKeep(next.wholesalePrice, std::move(changes.wholesalePrice));
    goodsKeep(next.retailPrice, std::move(changes.retailPrice));
    // The map is replaced whole, not merged. With levels 1 and 2 filled, a change holding only
    // level 1 drops the text of level 2, so callers start from a copy of the present map.
    goodsKeep(next.levelPrices, std::move(changes.levelPrices));
    return std::make_shared<const GoodsPriceRowFormData>(std::move(next));
}

QString GoodsPriceRowFormData::toString() const {
    return goodsRecordText(
        "GoodsPriceRowFormData",
        {goodsTextField("rowKey", rowKey), goodsTextField("unitId", unitId),
         goodsTextField("unitName", unitName), goodsTextField("skuKey", skuKey),
         goodsTextField("specText", specText), goodsTextField("purchasePrice", purchasePrice),
         goodsTextField("wholesalePrice", wholesalePrice), goodsTextField("retailPrice", retailPrice),
         goodsTextField("levelPrices", levelPrices)});
}

// Nothing is kept in step between the goods-level prices and the rows here. A caller that changes
// the first row's prices has to pass the matching goods-level prices in the same Changes.
Immutable<GoodsPriceFormData> GoodsPriceFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.purchasePrice, std::move(changes.purchasePrice));
    goodsKeep(next.wholesalePrice, std::move(changes.wholesalePrice));
    goodsKeep(next.retailPrice, std::move(changes.retailPrice));
    goodsKeep(next.setPriceBySpecification, changes.setPriceBySpecification);
    goodsKeep(next.setPriceByLevel, changes.setPriceByLevel);
    goodsKeep(next.saleTaxSelection, std::move(changes.saleTaxSelection));
    goodsKeep(next.purchaseTaxType, std::move(changes.purchaseTaxType));
    goodsKeep(next.saleTaxRate, std::move(changes.saleTaxRate));
    goodsKeep(next.purchaseTaxRate, std::move(changes.purchaseTaxRate));
    // Replaces the list of row pointers. When it is absent, the copy shares the same row objects
    // with the former form, which is harmless because rows are immutable.
    goodsKeep(next.rows, std::move(changes.rows));
    return std::make_shared<const GoodsPriceFormData>(std::move(next));
}

QString GoodsPriceFormData::toString() const {
    return goodsRecordText(
        "GoodsPriceFormData",
        {goodsTextField("purchasePrice", purchasePrice), goodsTextField("wholesalePrice", wholesalePrice),
         goodsTextField("retailPrice", retailPrice),
         goodsTextField("setPriceBySpecification", setPriceBySpecification),
         goodsTextField("setPriceByLevel", setPriceByLevel),
         goodsTextField("saleTaxSelection", saleTaxSelection),
         goodsTextField("purchaseTaxType", purchaseTaxType), goodsTextField("saleTaxRate", saleTaxRate),
         goodsTextField("purchaseTaxRate", purchaseTaxRate), goodsTextField("rows", rows)});
}

QString GoodsBarcodeRowFormData::toString() const {
    return goodsRecordText("GoodsBarcodeRowFormData",
                           {goodsTextField("rowKey", rowKey), goodsTextField("unitId", unitId),
                            goodsTextField("unitName", unitName), goodsTextField("skuKey", skuKey),
                            goodsTextField("specText", specText), goodsTextField("barcode", barcode)});
}

// As with prices, barcode and barcodeRows are copied independently, so the caller passes both when
// the first row's barcode changes.
Immutable<GoodsInventoryFormData> GoodsInventoryFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.batchManagement, changes.batchManagement);
    goodsKeep(next.shelfLifeManagement, changes.shelfLifeManagement);
    goodsKeep(next.shelfLifeDays, std::move(changes.shelfLifeDays));
    goodsKeep(next.earlyWarningDays, std::move(changes.earlyWarningDays));
    goodsKeep(next.barcode, std::move(changes.barcode));
    goodsKeep(next.barcodeRows, std::move(changes.barcodeRows));
    return std::make_shared<const GoodsInventoryFormData>(std::move(next));
}

QString GoodsInventoryFormData::toString() const {
    return goodsRecordText(
        "GoodsInventoryFormData",
        {goodsTextField("batchManagement", batchManagement),
         goodsTextField("shelfLifeManagement", shelfLifeManagement),
         goodsTextField("shelfLifeDays", shelfLifeDays), goodsTextField("earlyWarningDays", earlyWarningDays),
         goodsTextField("barcode", barcode), goodsTextField("barcodeRows", barcodeRows)});
}

// A row with a unit but no quantity, or a quantity but no unit, is half filled and not empty.
bool GoodsUnitConversionFormData::isEmpty() const {
    return !unit && goodsIsBlank(quantity);
}

QString GoodsUnitConversionFormData::toString() const {
    return goodsRecordText("GoodsUnitConversionFormData",
                           {goodsTextField("unit", unit), goodsTextField("quantity", quantity)});
}

QString GoodsSpecificationValueFormData::toString() const {
    return goodsRecordText("GoodsSpecificationValueFormData",
                           {goodsTextField("id", id), goodsTextField("name", name)});
}

// Returns a plain value rather than an Immutable, since dimensions are held and compared by value.
GoodsSpecificationDimensionFormData GoodsSpecificationDimensionFormData::withValues(
    std::vector<GoodsSpecificationValueFormData> next) const {
    return {id, name, std::move(next)};
}

QString GoodsSpecificationDimensionFormData::toString() const {
    return goodsRecordText(
        "GoodsSpecificationDimensionFormData",
        {goodsTextField("id", id), goodsTextField("name", name), goodsTextField("values", values)});
}

QString GoodsSpecificationSkuAttributeFormData::toString() const {
    return goodsRecordText("GoodsSpecificationSkuAttributeFormData",
                           {goodsTextField("id", id), goodsTextField("name", name),
                            goodsTextField("attributeGroupId", attributeGroupId),
                            goodsTextField("attributeGroupName", attributeGroupName)});
}

// Attributes are taken in their stored order, so the same values in another order give a different
// key. Group 12 with value 305, then group 14 with value 401, gives "12:305|14:401". The pointers
// must not be null; no attributes give an empty string.
std::string GoodsSpecificationSkuFormData::attributeKey() const {
    std::string key;
    for (const auto& attribute : attributes) {
        // Each attribute adds at least its colon and digits, so an empty key can only mean the
        // first attribute.
        if (!key.empty()) key += '|';
        key += std::to_string(attribute->attributeGroupId) + ':' + std::to_string(attribute->id);
    }
    return key;
}

// The attributes come first so that a row keeps its key when saving gives it a skuId. Only a row
// with neither attributes nor an id is keyed by its code, and its key then changes with the code.
// If that is empty too, the key is empty, which goodsRowKey treats as no SKU.
std::string GoodsSpecificationSkuFormData::rowKey() const {
    if (!attributes.empty()) return attributeKey();
    if (skuId != 0) return "sku:" + std::to_string(skuId);
    return skuCode;
}

// With a blank attributeValue, attributes named Red and XL give "Red / XL". A server text that is
// not blank is returned untrimmed.
std::string GoodsSpecificationSkuFormData::specificationText() const {
    if (!goodsIsBlank(attributeValue)) return attributeValue;
    std::string text;
    for (const auto& attribute : attributes) {
        if (!text.empty()) text += " / ";
        text += attribute->name;
    }
    return text;
}

// Only code and barcode can change; id, attributes and specification text stay, so a row with
// attributes or a saved id keeps its rowKey.
Immutable<GoodsSpecificationSkuFormData> GoodsSpecificationSkuFormData::copyWith(Changes changes) const {
    auto next = *this;
    goodsKeep(next.skuCode, std::move(changes.skuCode));
    goodsKeep(next.barcode, std::move(changes.barcode));
    return std::make_shared<const GoodsSpecificationSkuFormData>(std::move(next));
}

QString GoodsSpecificationSkuFormData::toString() const {
    return goodsRecordText(
        "GoodsSpecificationSkuFormData",
        {goodsTextField("skuId", skuId), goodsTextField("skuCode", skuCode),
         goodsTextField("barcode", barcode), goodsTextField("attributeValue", attributeValue),
         goodsTextField("attributes", attributes)});
}

// The one place that derives the flags from the keys, which is what keeps them in agreement. An
// empty list gives a record with all flags false, not a null pointer.
Immutable<GoodsStructureChangeImpactData> GoodsStructureChangeImpactData::of(
    std::vector<std::string> affectedSkuKeys) {
    // Read before the vector is moved below, because a moved-from vector can no longer be relied
    // on for its size.
    const bool refresh = !affectedSkuKeys.empty();
    return std::make_shared<const GoodsStructureChangeImpactData>(
        GoodsStructureChangeImpactData{refresh, refresh, refresh, std::move(affectedSkuKeys)});
}

QString GoodsStructureChangeImpactData::toString() const {
    return goodsRecordText(
        "GoodsStructureChangeImpactData",
        {goodsTextField("refreshSkus", refreshSkus), goodsTextField("refreshPrices", refreshPrices),
         goodsTextField("refreshBarcodes", refreshBarcodes),
         goodsTextField("affectedSkuKeys", affectedSkuKeys)});
}

// Unit 7 with the SKU key "12:305|14:401" gives "uom:7|sku:12:305|14:401". The SKU part may itself
// contain '|' and ':', or start with "sku:", so compare these keys whole instead of splitting
// them.
std::string goodsRowKey(int64_t unitId, const std::string& skuRowKey) {
    auto key = "uom:" + std::to_string(unitId);
    if (!skuRowKey.empty()) key += "|sku:" + skuRowKey;
    return key;
}

}  // namespace erp_module
