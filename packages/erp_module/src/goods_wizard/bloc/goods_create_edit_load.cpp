/*
 * Converts a loaded goods record and its option lists into the starting data of the goods wizard.
 * goodsInitialDataFromInfo is the entry that ties it together: it builds the dimensions and SKU
 * rows first, resolves unit, category and brand against the options, then passes the same SKU rows
 * to the price and inventory builders. Those two place each record entry through goodsLoadPlaceOf,
 * so their rows get unit, SKU and key by the same rules. The input is only read, and the functions
 * keep no state between calls.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_load.h"

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/entity/goods_info_v3_readers.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/price_grade_entity.h"

#include <QString>

#include <cmath>
#include <unordered_map>

namespace erp_module {

namespace {

// Counts white space as blank as well as empty text: "  " is blank, " a " is not.
bool goodsLoadBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

// A level price as the price step shows it: empty for 0, whole numbers without a fraction.
std::string goodsLoadLevelPriceText(double price) {
    // Negative zero compares equal to 0 and gives empty text too.
    if (price == 0) return {};
    // Prints 12.0 as "12", where std::to_string on the double would give "12.000000". The bound
    // lies just below 2 to the power 53, so the whole number is exact and the cast to int64_t
    // stays in range; the finite test keeps NaN and infinity out.
    if (std::isfinite(price) && std::floor(price) == price && std::fabs(price) < 9.0e15)
        return std::to_string(static_cast<int64_t>(price));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as "0.3". Whole numbers
    // past the bound come here too and turn into exponent form, 1e16 as "1e+16".
    return QString::number(price, 'g', 15).toStdString();
}

// Compares in whichever type the number currently holds, so an integer 0 and a 0.0 both count as
// zero.
bool goodsLoadIsZero(const GoodsInfoV3Number& number) {
    return std::visit([](auto value) { return value == 0; }, number);
}

// The map borrows raw pointers from the rows, so it must not outlive them. Rows with id 0 are left
// out, and when two share an id the first is kept, because try_emplace does not overwrite.
std::unordered_map<int64_t, const GoodsSpecificationSkuFormData*> goodsLoadSkusById(
    const GoodsSkuRows& skus) {
    std::unordered_map<int64_t, const GoodsSpecificationSkuFormData*> byId;
    for (const auto& sku : skus)
        if (sku->skuId != 0) byId.try_emplace(sku->skuId, sku.get());
    return byId;
}

// The place of one entry in the form. An empty skuKey means that the row belongs to the unit as a
// whole.
struct GoodsLoadRowPlace {
    std::string key;
    int64_t unitId = 0;
    std::string unitName;
    std::string skuKey;
    std::string specText;
};

// Where a price or barcode entry goes; none for an entry without a unit.
std::optional<GoodsLoadRowPlace> goodsLoadPlaceOf(
    const GoodsInfoV3FormData& form, int64_t skuId, int64_t unitId, const std::string& unitName, bool perSku,
    const std::unordered_map<int64_t, const GoodsSpecificationSkuFormData*>& skus) {
    GoodsLoadRowPlace place;
    // An entry without a unit of its own belongs to the goods' base unit. It is dropped only when
    // that is 0 as well.
    place.unitId = unitId != 0 ? unitId : form.goodUnitId;
    if (place.unitId == 0) return std::nullopt;
    place.unitName = unitName.empty() ? form.goodUnitName : unitName;
    // An id missing from the map, 0 included, leaves the specification text and SKU key empty and
    // the entry becomes a unit row.
    const auto sku = skus.find(skuId);
    if (sku != skus.end()) {
        place.specText = sku->second->attributeValue;
        // Without perSku the key stays empty, so all SKUs of a unit end up with one key; the
        // callers then decide which entry survives.
        if (perSku) place.skuKey = sku->second->rowKey();
    }
    place.key = goodsRowKey(place.unitId, place.skuKey);
    return place;
}

// Returns a reference, not a copy, so the JSON passed in has to live as long as the result is
// used.
const Json& goodsLoadAt(const Json& object, const char* key) {
    return goods_v3::valueAt(object, key);
}

// The first of the keys whose value is a number or an integer text.
int64_t goodsLoadEtimsId(const Json& object) {
    // A value that is neither a number nor an integer text moves on to the next key: {"id": "abc",
    // "itemId": "7"} gives 7. A numeric 0 ends the search, and with no usable key the result is 0
    // too.
    for (const char* key : {"id", "itemId", "itemClassificationId"}) {
        const Json& value = goodsLoadAt(object, key);
        // A fraction is cut off toward zero, so 7.9 becomes 7.
        if (value.is_number())
            return value.is_number_float() ? static_cast<int64_t>(value.get<double>()) : value.get<int64_t>();
        if (value.is_string()) {
            if (const auto whole = attributeWholeNumber(value)) return *whole;
        }
    }
    return 0;
}

// Reads an option either from an object or from a plain value, and gives none when no text can be
// found.
std::optional<GoodsEtimsOptionData> goodsLoadEtimsOption(const Json& detail, const char* dataKey,
                                                         const char* plainKey) {
    const Json* value = &goodsLoadAt(detail, dataKey);
    // Only a null under dataKey leads to plainKey. A pointer is used because a reference could not
    // be made to refer to the second value.
    if (value->is_null()) value = &goodsLoadAt(detail, plainKey);
    if (value->is_object()) {
        GoodsEtimsOptionData option;
        option.id = goodsLoadEtimsId(*value);
        option.code = goods_v3::jsonText(
            *value, {"code", "value", "countryCode", "itemClsCd", "itemClassificationCode"});
        option.name = goods_v3::jsonText(
            *value, {"name", "label", "codeName", "countryNameEn", "itemClsNm", "itemClassificationName"});
        option.description = goods_v3::jsonText(
            *value, {"description", "desc", "codeDescription", "countryNameCn", "itemClsNmDescription"});
        // An id is not enough for an option: {"id": 5} alone gives none, since there would be
        // nothing to show.
        if (option.code.empty() && option.name.empty() && option.description.empty()) return std::nullopt;
        return option;
    }
    // jsonText looks values up by key, so the plain value is wrapped as {"v": value} to go through
    // the same conversion to text.
    const Json holder = Json{{"v", *value}};
    auto text = goods_v3::jsonText(holder, {"v"});
    if (text.empty()) return std::nullopt;
    // A plain "KE" becomes an option with id 0 and that one text; the other texts stay empty.
    return GoodsEtimsOptionData{0, std::move(text), {}, {}};
}

}  // namespace

// Yields one option per category in the same order and drops none, unlike the brand and unit
// lists. An unset id becomes 0 and an unset name becomes empty text.
GoodsOptionList goodsCategoryOptions(const std::vector<BaseCategoryEntity>& categories) {
    GoodsOptionList options;
    options.reserve(categories.size());
    for (const auto& category : categories)
        options.push_back(makeImmutable<GoodsCreateEditOptionData>(
            category.id.isSet() ? *category.id : int64_t{0}, category.name.isSet() ? *category.name : ""));
    return options;
}

// Skips brands without a name. A missing id does not drop the brand but becomes 0.
GoodsOptionList goodsBrandOptions(const std::vector<BrandEntity>& brands) {
    GoodsOptionList options;
    for (const auto& brand : brands) {
        auto name = brand.name.value_or("");
        if (name.empty()) continue;
        options.push_back(makeImmutable<GoodsCreateEditOptionData>(brand.id.value_or(0), std::move(name)));
    }
    return options;
}

// A unit needs both a nonzero id and a name to be offered.
GoodsOptionList goodsUnitOptions(const std::vector<GoodsUnitData>& units) {
    GoodsOptionList options;
    for (const auto& unit : units) {
        if (unit.goodUnitId == 0 || unit.name.empty()) continue;
        options.push_back(makeImmutable<GoodsCreateEditOptionData>(unit.goodUnitId, unit.name));
    }
    return options;
}

// goodsPriceLevels picks and orders the levels; the names are moved out of its result, leaving the
// grades untouched.
GoodsOptionList goodsPriceLevelOptions(const std::vector<PriceGradeEntity>& grades) {
    GoodsOptionList options;
    for (auto& [id, name] : goodsPriceLevels(grades))
        options.push_back(makeImmutable<GoodsCreateEditOptionData>(id, std::move(name)));
    return options;
}

// Copies the group's id and name and keeps just the values that call themselves usable, so the
// dimension may end up with no values.
GoodsSpecificationDimensionFormData goodsDimensionOf(
    const GoodsAttributeReferenceGroupEntity& group,
    const std::vector<GoodsAttributeReferenceValueEntity>& values) {
    GoodsSpecificationDimensionFormData dimension{group.id, group.name, {}};
    for (const auto& value : values)
        if (value.isUsable()) dimension.values.push_back({value.id, value.name});
    return dimension;
}

// Resolves a stored id and name to a listed option, or makes a new one so that a choice absent
// from the list is not lost. Returns null when id and name are both unset, so callers must expect
// null.
Immutable<GoodsCreateEditOptionData> findOrCreateOptionData(int64_t id, const std::string& name,
                                                            const GoodsOptionList& options) {
    for (const auto& option : options) {
        // The guards keep unset parts from matching: without them id 0 would pick any option whose
        // id is 0, and an empty name any nameless one.
        if ((id != 0 && option->id == id) || (!name.empty() && option->name == name)) return option;
    }
    if (id == 0 && name.empty()) return nullptr;
    return makeImmutable<GoodsCreateEditOptionData>(id, name);
}

// Returns kGoodsUnitConversionRows rows, cutting or padding as needed, so the form can address
// rows by position whatever the record holds.
GoodsUnitConversions GoodsCreateEditUnitConversionHelper::fromGoodsInfo(const GoodsInfoV3FormData& form,
                                                                        const GoodsOptionList& units) {
    GoodsUnitConversions rows;
    for (const auto& entry : form.multiUnitData) {
        if (static_cast<int>(rows.size()) == kGoodsUnitConversionRows) break;
        // The base unit needs no conversion to itself. Skipped entries do not use up a row,
        // because the limit counts the rows built so far.
        if (entry.goodUnitId == 0 || entry.goodUnitId == form.goodUnitId) continue;
        auto name = goodsLoadBlank(entry.name) ? std::string() : entry.name;
        // A blank name is looked up by unit id among the options. If none has it, the row keeps
        // the id with an empty name.
        if (name.empty()) {
            for (const auto& unit : units) {
                if (unit->id == entry.goodUnitId && !goodsLoadBlank(unit->name)) {
                    name = unit->name;
                    break;
                }
            }
        }
        rows.push_back(makeImmutable<GoodsUnitConversionFormData>(
            makeImmutable<GoodsCreateEditOptionData>(entry.goodUnitId, std::move(name)),
            goodsLoadIsZero(entry.nums) ? std::string() : numToText(entry.nums)));
    }
    while (static_cast<int>(rows.size()) < kGoodsUnitConversionRows)
        rows.push_back(makeImmutable<GoodsUnitConversionFormData>());
    return rows;
}

// Joins two lists by dimension id without changing either. With available Color {Red} and chosen
// Color {Red, Blue} plus Size {M}, the result is Color {Red, Blue}, Size {M}. Dimensions found in
// both keep the name and position from available.
std::vector<GoodsSpecificationDimensionFormData> mergeSpecificationDimensions(
    const std::vector<GoodsSpecificationDimensionFormData>& available,
    const std::vector<GoodsSpecificationDimensionFormData>& chosen) {
    auto merged = available;
    for (const auto& dimension : chosen) {
        auto it =
            std::find_if(merged.begin(), merged.end(), [&](const auto& d) { return d.id == dimension.id; });
        if (it == merged.end()) {
            merged.push_back(dimension);
            // The iterator is the end one here and push_back may have moved the storage, so the
            // value loop below must not run.
            continue;
        }
        for (const auto& value : dimension.values) {
            if (std::find(it->values.begin(), it->values.end(), value) == it->values.end())
                it->values.push_back(value);
        }
    }
    return merged;
}

// Collects the dimensions in use from the attributes of all SKUs, in order of first appearance.
// SKUs Red/M and Red/L give Color {Red} and Size {M, L}.
std::vector<GoodsSpecificationDimensionFormData> goodsDimensionsFromInfo(const GoodsInfoV3Entity& goods) {
    std::vector<GoodsSpecificationDimensionFormData> dimensions;
    for (const auto& sku : goods.skuData) {
        for (const auto& attribute : sku.attributeList) {
            if (attribute.attributeGroupId == 0 || attribute.id == 0 || attribute.name.empty()) continue;
            auto it = std::find_if(dimensions.begin(), dimensions.end(),
                                   [&](const auto& d) { return d.id == attribute.attributeGroupId; });
            if (it == dimensions.end()) {
                dimensions.push_back({attribute.attributeGroupId, attribute.attributeGroupName, {}});
                // push_back can move the elements, so the iterator is taken afresh before values
                // are added through it.
                it = std::prev(dimensions.end());
            }
            // Values are told apart by id alone; a repeated id keeps the name seen first.
            const bool known = std::any_of(it->values.begin(), it->values.end(),
                                           [&](const auto& value) { return value.id == attribute.id; });
            if (!known) it->values.push_back({attribute.id, attribute.name});
        }
    }
    // The checks in the loop already rule out id 0 and empty value lists, so in effect this
    // removes groups whose first attribute had no group name.
    std::erase_if(dimensions, [](const auto& d) { return d.id == 0 || d.name.empty() || d.values.empty(); });
    return dimensions;
}

// Makes one row per SKU in record order, each with its own copy of the attributes. The rows are
// shared as const, so a change needs a new row.
GoodsSkuRows goodsSkuRowsFromInfo(const GoodsInfoV3Entity& goods) {
    GoodsSkuRows rows;
    rows.reserve(goods.skuData.size());
    for (const auto& sku : goods.skuData) {
        GoodsSpecificationSkuFormData row;
        row.skuId = sku.skuId;
        row.skuCode = sku.skuCode;
        // Takes the first barcode entry of this SKU; later ones, for other units for instance, are
        // not used for the row.
        for (const auto& barcode : goods.barcodeData) {
            if (barcode.skuId == sku.skuId) {
                row.barcode = barcode.barcode;
                break;
            }
        }
        row.attributeValue = sku.attributeValue;
        for (const auto& attribute : sku.attributeList)
            row.attributes.push_back(makeImmutable<GoodsSpecificationSkuAttributeFormData>(
                attribute.id, attribute.name, attribute.attributeGroupId, attribute.attributeGroupName));
        rows.push_back(std::make_shared<const GoodsSpecificationSkuFormData>(std::move(row)));
    }
    return rows;
}

// Builds the price rows plus the prices and taxes of the goods as a whole. The lookup map points
// into skus, which outlives it because the caller holds the rows during the call.
Immutable<GoodsPriceFormData> goodsPriceFormFromInfo(const GoodsInfoV3Entity& goods,
                                                     const GoodsSkuRows& skus) {
    const auto& form = goods.form;
    const auto byId = goodsLoadSkusById(skus);
    // Both conditions must hold. If not, the SKU key is left out of the row keys and the entries
    // of a unit fall together.
    const bool perSku = goods.hasSkuAttributes() && form.attributePrice;
    GoodsPriceFormData price;
    std::unordered_map<std::string, std::size_t> seen;
    for (const auto& entry : goods.priceData) {
        const auto place =
            goodsLoadPlaceOf(form, entry.skuId, entry.goodUnitId, entry.goodUnitName, perSku, byId);
        // With prices not per SKU, two SKUs of one unit bought at 10 and 12 share a key, and the
        // row keeps 10.
        if (!place || seen.contains(place->key)) continue;  // the first entry of a key wins
        seen.emplace(place->key, price.rows.size());
        GoodsPriceRowFormData row{
            place->key, place->unitId, place->unitName, place->skuKey, place->specText, {}, {}, {}, {}};
        row.purchasePrice = entry.buyPrice;
        // The sell price has precedence as the wholesale price; the field named wholesalePrice
        // fills in only when it is empty.
        row.wholesalePrice = entry.sellPrice.empty() ? entry.wholesalePrice : entry.sellPrice;
        row.retailPrice = entry.retailPrice;
        // A level priced 0 still gets a map entry, with empty text. If a level id repeats, the
        // later price replaces the earlier.
        for (const auto& level : entry.levePriceData)
            if (level.id != 0) row.levelPrices[level.id] = goodsLoadLevelPriceText(level.price);
        price.rows.push_back(std::make_shared<const GoodsPriceRowFormData>(std::move(row)));
    }
    // The overall prices come from the first entry in the record, even if that entry had no unit
    // and so made no row.
    if (!goods.priceData.empty()) {
        const auto& first = goods.priceData.front();
        price.purchasePrice = first.buyPrice;
        price.wholesalePrice = first.sellPrice.empty() ? first.wholesalePrice : first.sellPrice;
        price.retailPrice = first.retailPrice;
    }
    price.setPriceBySpecification = perSku;
    price.setPriceByLevel = form.levelPrice;
    // A stored selection is used as it is; otherwise one is derived from the tax type and rate.
    price.saleTaxSelection = form.saleTaxSelectionData
                                 ? form.saleTaxSelectionData
                                 : SaleTaxSelection::fromTaxType(form.saleTaxTypeData, form.saleTaxRate);
    price.purchaseTaxType = form.purchaseTaxTypeData;
    price.saleTaxRate = form.saleTaxRate;
    price.purchaseTaxRate = form.purchaseTaxRate;
    return std::make_shared<const GoodsPriceFormData>(std::move(price));
}

// Builds one barcode row per key and the stock settings. Here a repeated key takes the later
// entry, the opposite of the price form.
Immutable<GoodsInventoryFormData> goodsInventoryFormFromInfo(const GoodsInfoV3Entity& goods,
                                                             const GoodsSkuRows& skus) {
    const auto& form = goods.form;
    const auto byId = goodsLoadSkusById(skus);
    // Does not look at attributePrice: barcodes are split by SKU whenever the goods have SKU
    // attributes.
    const bool perSku = goods.hasSkuAttributes();
    GoodsInventoryFormData inventory;
    std::unordered_map<std::string, std::size_t> at;
    for (const auto& entry : goods.barcodeData) {
        const auto place =
            goodsLoadPlaceOf(form, entry.skuId, entry.goodUnitId, entry.goodUnitName, perSku, byId);
        if (!place) continue;
        auto row = makeImmutable<GoodsBarcodeRowFormData>(place->key, place->unitId, place->unitName,
                                                          place->skuKey, place->specText, entry.barcode);
        // Barcodes A, B, C with keys x, y, x give the rows C, B: C replaces A but stays in its
        // position, so the stored indexes remain right.
        const auto known = at.find(place->key);
        if (known != at.end()) {
            inventory.barcodeRows[known->second] = std::move(row);  // the last entry wins, in the first place
            continue;
        }
        // The size before push_back is the index the new row will get, so this must come first.
        at.emplace(place->key, inventory.barcodeRows.size());
        inventory.barcodeRows.push_back(std::move(row));
    }
    inventory.batchManagement = form.batch;
    inventory.shelfLifeManagement = form.validityStatus;
    // 0 days shows as an empty field, 30 as "30"; the warning days follow the same rule.
    inventory.shelfLifeDays = form.expirationDate == 0 ? std::string() : std::to_string(form.expirationDate);
    inventory.earlyWarningDays = form.warningDays == 0 ? std::string() : std::to_string(form.warningDays);
    // The first row may already hold a later entry's code, put there by the replacement above. The
    // raw list is used only when no entry could be given a unit.
    if (!inventory.barcodeRows.empty())
        inventory.barcode = inventory.barcodeRows.front()->barcode;
    else if (!goods.barcodeData.empty())
        inventory.barcode = goods.barcodeData.front().barcode;
    return std::make_shared<const GoodsInventoryFormData>(std::move(inventory));
}

Immutable<GoodsEtimsFormData> goodsEtimsFormFromInfo(const nlohmann::ordered_json& record) {
    const Json& detail = goodsLoadAt(record, "etimsDetail");
    GoodsEtimsFormData etims;
    // Without details the form keeps its default values, and the product type is not derived at
    // all.
    if (!detail.is_object() || detail.empty())
        return std::make_shared<const GoodsEtimsFormData>(std::move(etims));
    const auto type = QString::fromStdString(goods_v3::jsonText(detail, {"etimsProductType"}));
    // The exact constant, a text containing "raw" in any letter case, and "1" mean raw materials.
    // Everything else, an empty text included, becomes finished products.
    const bool raw = type == QLatin1String(kGoodsEtimsRawMaterials) ||
                     type.toLower().contains(QLatin1String("raw")) || type == QLatin1String("1");
    etims.productType = raw ? kGoodsEtimsRawMaterials : kGoodsEtimsFinishedProducts;
    etims.packagingUnit = goodsLoadEtimsOption(detail, "packagingUnitData", "packagingUnit");
    etims.quantityUnit = goodsLoadEtimsOption(detail, "quantityUnitData", "quantityUnit");
    etims.originCountry = goodsLoadEtimsOption(detail, "originCountryData", "originCountry");
    etims.itemClassificationCode =
        goodsLoadEtimsOption(detail, "itemClassificationData", "itemClassificationCode");
    return std::make_shared<const GoodsEtimsFormData>(std::move(etims));
}

// Drops blank entries but keeps the others in order and untrimmed.
std::vector<std::string> goodsImagesFromInfo(const GoodsInfoV3Entity& goods) {
    std::vector<std::string> images;
    for (const auto& image : goods.form.img)
        if (!goodsLoadBlank(image)) images.push_back(image);
    return images;
}

// Fills the wizard's data from the record. The SKU rows must be built before the price and
// inventory forms, which look SKUs up in them and take their keys.
GoodsCreateEditInitialData goodsInitialDataFromInfo(const GoodsInfoV3Entity& goods,
                                                    const GoodsLoadedOptions& options) {
    const auto& form = goods.form;
    GoodsCreateEditInitialData data;
    data.specificationDimensions = goodsDimensionsFromInfo(goods);
    data.specificationSkus = goodsSkuRowsFromInfo(goods);
    // Null when the record has neither id nor name for the unit; the same goes for category and
    // brand below.
    auto unit = findOrCreateOptionData(form.goodUnitId, form.goodUnitName, options.units);
    auto category = findOrCreateOptionData(form.categoryId, form.categoryName, options.categories);
    auto brand = findOrCreateOptionData(form.brandId, form.brandName, options.brands);
    data.basicForm = makeImmutable<GoodsBasicFormData>(form.name, form.number, std::move(category),
                                                       std::move(brand), std::move(unit), form.note);
    data.unitConversions = GoodsCreateEditUnitConversionHelper::fromGoodsInfo(form, options.units);
    data.priceForm = goodsPriceFormFromInfo(goods, data.specificationSkus);
    data.inventoryForm = goodsInventoryFormFromInfo(goods, data.specificationSkus);
    data.etimsForm = goodsEtimsFormFromInfo(goods.rawJson.json());
    data.hiddenForm =
        makeImmutable<GoodsHiddenFormData>(goods.rawJson, form.rawJson, goods.stockAlertConfig, form.mainImg,
                                           form.originalMainImg, form.relateDocument);
    // The number of rows says nothing, since fromGoodsInfo pads the list to a fixed length, so the
    // rows themselves are asked whether they are empty.
    data.enableMultiUnits = std::any_of(data.unitConversions.begin(), data.unitConversions.end(),
                                        [](const auto& row) { return !row->isEmpty(); });
    data.enableMultiSpecification = goods.hasSkuAttributes();
    data.enableSerialNumberManagement = form.serialGoodStatus;
    data.markAsGift = form.type == 1;
    // Every custom field on offer gets a map entry, even if the record holds no value for it;
    // values in the record without an offered field are not put in this map.
    for (const auto& field : options.customFields)
        data.customFieldValueMap[field.field] =
            goods_v3::jsonRawText(goods.customFields.json(), {field.field});
    return data;
}

}  // namespace erp_module
