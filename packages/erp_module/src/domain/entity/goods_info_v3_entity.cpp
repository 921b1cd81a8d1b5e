/*
 * Turns the JSON answer for one goods into a tree of typed records. GoodsInfoV3Entity::fromJson is
 * the entry: it takes the answer apart by key and hands the form and each list to the matching
 * fromJson, which builds a fresh value and returns it. Nested records with a conversion of their
 * own pass through the helpers at the top, so that a bad one ends as defaults or as an absent
 * value. The converters share no state; order matters where one value falls back on another, as
 * the main images do on the image list. The source objects of the form and the answer are kept
 * beside the typed fields.
 */
#include "erp_module/src/domain/entity/goods_info_v3_entity.h"

#include "erp_module/src/domain/entity/goods_info_v3_readers.h"
#include "erp_module/src/domain/generated/base/json_convert_content.h"

#include <exception>
#include <utility>

namespace erp_module {

using namespace goods_v3;

namespace {

// A record converted through its own conversion; its defaults when that fails.
template <class E>
E goodsV3Record(const Json& object) {
    try {
        return E::fromJson(object);
    } catch (const std::exception&) {
        // Swallowing the exception here confines a bad price level or stock record to its own
        // defaults; otherwise it would leave GoodsInfoV3Entity::fromJson and lose the whole goods.
        return E{};
    }
}

// Unlike goodsV3Record, a failure gives no value instead of a default record, so a reader of the
// form can tell "no tax type" from one whose fields are all defaults. An object without keys
// counts as none too, before any conversion is tried.
std::optional<TaxTypeEntity> goodsV3TaxType(const Json& value) {
    const Json object = jsonObject(value);
    if (object.empty()) return std::nullopt;
    try {
        return TaxTypeEntity::fromJson(object);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<SaleTaxSelection> goodsV3TaxSelection(const Json& value) {
    const Json object = jsonObject(value);
    if (object.empty()) return std::nullopt;
    auto read = SaleTaxSelection::fromJson(object);
    // This conversion reports failure in its left side, so the result is tested, not caught;
    // right() may be read only after this check.
    if (read.isLeft()) return std::nullopt;
    return std::move(read.right());
}

// Anything but an array gives an empty list. Null elements and empty texts are dropped and the
// order is kept, so the front is the first usable image: [null, "a.png"] leaves one entry, which
// goodsV3ImageOr can then use.
std::vector<std::string> goodsV3Images(const Json& value) {
    std::vector<std::string> images;
    if (!value.is_array()) return images;
    for (const Json& element : value) {
        std::string text = element.is_null() ? std::string() : textForm(element);
        if (!text.empty()) images.push_back(std::move(text));
    }
    return images;
}

// The goods' own image wins; with none, the first of the list stands in, and with an empty list
// the result is empty.
std::string goodsV3ImageOr(std::string own, const std::vector<std::string>& images) {
    if (!own.empty()) return own;
    return images.empty() ? std::string() : images.front();
}

}  // namespace

GoodsInfoV3SkuAttributeData GoodsInfoV3SkuAttributeData::fromJson(const Json& object) {
    GoodsInfoV3SkuAttributeData a;
    a.id = jsonInt(object, {"id"});
    a.name = jsonText(object, {"name"});
    a.attributeGroupId = jsonInt(object, {"attributeGroupId"});
    a.attributeGroupName = jsonText(object, {"attributeGroupName"});
    return a;
}

GoodsInfoV3SkuData GoodsInfoV3SkuData::fromJson(const Json& object) {
    GoodsInfoV3SkuData s;
    s.skuId = jsonInt(object, {"skuId"});
    s.skuCode = jsonText(object, {"skuCode"});
    s.attributeValue = jsonText(object, {"attributeValue"});
    s.attributeList = jsonList<GoodsInfoV3SkuAttributeData>(valueAt(object, "attributeList"),
                                                            &GoodsInfoV3SkuAttributeData::fromJson);
    return s;
}

GoodsInfoV3PriceData GoodsInfoV3PriceData::fromJson(const Json& object) {
    GoodsInfoV3PriceData p;
    p.skuId = jsonInt(object, {"skuId"});
    p.goodUnitId = jsonInt(object, {"goodUnitId"});
    p.goodUnitName = jsonText(object, {"goodUnitName"});
    // Prices stay as text here. The parsing waits until priceRangeText, which can then still tell
    // a blank price from a zero.
    p.buyPrice = jsonRawText(object, {"buyPrice"});
    p.sellPrice = jsonRawText(object, {"sellPrice", "channelPrice"});
    // The last two keys are those of sellPrice above, so an entry that carries only "channelPrice"
    // fills both the sell and the wholesale price.
    p.wholesalePrice = jsonRawText(object, {"wholesalePrice", "sellPrice", "channelPrice"});
    p.retailPrice = jsonRawText(object, {"retailPrice"});
    p.levePriceData = jsonList<SkuDataLevePriceData>(valueAt(object, "levePriceData"),
                                                     &goodsV3Record<SkuDataLevePriceData>);
    return p;
}

GoodsInfoV3BarcodeData GoodsInfoV3BarcodeData::fromJson(const Json& object) {
    GoodsInfoV3BarcodeData b;
    b.skuId = jsonInt(object, {"skuId"});
    b.barcode = jsonText(object, {"barcode"});
    b.goodUnitId = jsonInt(object, {"goodUnitId"});
    b.goodUnitName = jsonText(object, {"goodUnitName"});
    return b;
}

GoodsInfoV3UnitData GoodsInfoV3UnitData::fromJson(const Json& object) {
    GoodsInfoV3UnitData u;
    // How many of the form's goodUnitName one such unit holds, as unitConversionEntry prints it.
    u.nums = jsonNum(object, "nums");
    u.name = jsonText(object, {"name", "goodUnitName"});
    u.goodUnitId = jsonInt(object, {"goodUnitId", "id"});
    return u;
}

GoodsInfoV3FormData GoodsInfoV3FormData::fromJson(const Json& f) {
    GoodsInfoV3FormData form;
    // The images first: the main images fall back to the first of them.
    form.img = goodsV3Images(valueAt(f, "img"));
    form.name = jsonText(f, {"name"});
    form.number = jsonText(f, {"number"});
    form.categoryId = jsonInt(f, {"categoryId"});
    form.categoryName = jsonText(f, {"categoryName"});
    form.brandId = jsonInt(f, {"brandId"});
    form.brandName = jsonText(f, {"brandName"});
    form.goodUnitId = jsonInt(f, {"goodUnitId"});
    form.goodUnitName = jsonText(f, {"goodUnitName"});
    form.attributeType = jsonInt(f, {"attributeType"});
    form.attributePrice = jsonBool(f, {"attributePrice"});
    form.levelPrice = jsonBool(f, {"levelPrice"});
    form.serialGoodStatus = jsonBool(f, {"serialGoodStatus"});
    form.batch = jsonBool(f, {"batch"});
    form.validityStatus = jsonBool(f, {"validityStatus"});
    form.expirationDate = jsonInt(f, {"expirationDate"});
    form.warningDays = jsonInt(f, {"warningDays"});
    form.inventoryWarning = jsonInt(f, {"inventoryWarning"});
    form.saleTaxRate = jsonText(f, {"saleTaxRate"});
    form.purchaseTaxRate = jsonText(f, {"purchaseTaxRate"});
    form.saleTaxTypeData = goodsV3TaxType(valueAt(f, "saleTaxTypeData"));
    form.purchaseTaxTypeData = goodsV3TaxType(valueAt(f, "purchaseTaxTypeData"));
    form.saleTaxSelectionData = goodsV3TaxSelection(valueAt(f, "saleTaxSelectionData"));
    // The note may come under either key, "data" being listed first.
    form.note = jsonText(f, {"data", "note"});
    form.detail = jsonText(f, {"detail"});
    // Needs form.img already filled; read any earlier, the fallback would find an empty list and
    // the main image would stay empty.
    form.mainImg = goodsV3ImageOr(jsonText(f, {"mainImg"}), form.img);
    form.originalMainImg = goodsV3ImageOr(jsonText(f, {"originalMainImg"}), form.img);
    form.type = jsonInt(f, {"type"});
    form.relateDocument = jsonBool(f, {"relateDocument"});
    form.multiUnitData =
        jsonList<GoodsInfoV3UnitData>(valueAt(f, "multiUnitData"), &GoodsInfoV3UnitData::fromJson);
    // The whole form object is kept, including keys that have no typed field above.
    form.rawJson = JsonMap(jsonObject(f));
    return form;
}

GoodsInfoV3Entity GoodsInfoV3Entity::fromJson(const Json& answer) {
    GoodsInfoV3Entity goods;
    // Held in a local because it is used twice: for the typed form and, further down, as the
    // second place to look for the stock alert settings.
    const Json form = jsonObject(valueAt(answer, "form"));
    goods.form = GoodsInfoV3FormData::fromJson(form);
    goods.skuData = jsonList<GoodsInfoV3SkuData>(valueAt(answer, "skuData"), &GoodsInfoV3SkuData::fromJson);
    goods.priceData =
        jsonList<GoodsInfoV3PriceData>(valueAt(answer, "priceData"), &GoodsInfoV3PriceData::fromJson);
    goods.barcodeData =
        jsonList<GoodsInfoV3BarcodeData>(valueAt(answer, "barcodeData"), &GoodsInfoV3BarcodeData::fromJson);
    goods.stockData = jsonList<GoodsStockData>(valueAt(answer, "stockData"), &goodsV3Record<GoodsStockData>);
    const Json alert = jsonObject(valueAt(answer, "stockAlertConfig"));
    // The settings beside the form win when they hold at least one key; an empty object there
    // counts as missing, and the form's own "stockAlertConfig" is taken instead.
    goods.stockAlertConfig = JsonMap(alert.empty() ? jsonObject(valueAt(form, "stockAlertConfig")) : alert);
    goods.customFields = JsonMap(jsonObject(valueAt(answer, "customFields")));
    goods.rawJson = JsonMap(jsonObject(answer));
    return goods;
}

}  // namespace erp_module
