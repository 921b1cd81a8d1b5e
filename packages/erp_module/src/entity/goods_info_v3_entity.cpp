/*
 * Builds the goods item from the server's answer, one section at a time, without letting a badly
 * shaped value fail the whole read. The entity's fromJson splits the answer into the form, the row
 * lists and the free maps, and hands each part to the reader of its type. Plain fields go through
 * the goods_v3 helpers, which supply defaults. Types that bring a stricter conversion of their own
 * are wrapped by the local helpers, which turn a failure into a default record or an absent value.
 * Copies of the form and of the answer are kept beside the typed fields.
 */
#include "erp_module/src/entity/goods_info_v3_entity.h"

#include "erp_module/src/entity/goods_info_v3_readers.h"
#include "erp_module/src/json/json_convert_content.h"

#include <exception>
#include <utility>

namespace erp_module {

namespace {

// A record converted through its own conversion; its defaults when that fails.
template <class E>
E goodsV3Record(const Json& object) {
    // These conversions report bad content by throwing, so the exception has to stop here;
    // otherwise one bad stock or level price row would abort the read of the whole goods.
    try {
        return E::fromJson(object);
    } catch (const std::exception&) {
        return E{};
    }
}

std::optional<TaxTypeEntity> goodsV3TaxType(const Json& value) {
    const Json object = goods_v3::jsonObject(value);
    // An empty object, and anything that is not an object, counts as no tax type at all.
    if (object.empty()) return std::nullopt;
    try {
        return TaxTypeEntity::fromJson(object);
    } catch (const std::exception&) {
        // A failed conversion gives an absent tax type, not a default one, so callers can tell
        // "none" from a real selection.
        return std::nullopt;
    }
}

std::optional<SaleTaxSelection> goodsV3TaxSelection(const Json& value) {
    const Json object = goods_v3::jsonObject(value);
    if (object.empty()) return std::nullopt;
    // This conversion reports failure through an Either and not by throwing, so the left side is
    // tested before right() is taken.
    auto read = SaleTaxSelection::fromJson(object);
    if (read.isLeft()) return std::nullopt;
    return std::move(read.right());
}

std::vector<std::string> goodsV3Images(const Json& value) {
    std::vector<std::string> images;
    // Only an array is read; a single image given as a plain text yields an empty list.
    if (!value.is_array()) return images;
    for (const Json& element : value) {
        // Null elements become empty texts and are dropped with the other empty ones, so ["a.jpg",
        // null, ""] gives one image. The order is kept, because the first image serves as the
        // fallback main image.
        std::string text = element.is_null() ? std::string() : textForm(element);
        if (!text.empty()) images.push_back(std::move(text));
    }
    return images;
}

// The item's own image wins; otherwise the first of the list, or the empty text when the list is
// empty too.
std::string goodsV3ImageOr(std::string own, const std::vector<std::string>& images) {
    if (!own.empty()) return own;
    return images.empty() ? std::string() : images.front();
}

}  // namespace

GoodsInfoV3SkuAttributeData GoodsInfoV3SkuAttributeData::fromJson(const Json& object) {
    GoodsInfoV3SkuAttributeData a;
    a.id = goods_v3::jsonInt(object, {"id"});
    a.name = goods_v3::jsonText(object, {"name"});
    a.attributeGroupId = goods_v3::jsonInt(object, {"attributeGroupId"});
    a.attributeGroupName = goods_v3::jsonText(object, {"attributeGroupName"});
    return a;
}

GoodsInfoV3SkuData GoodsInfoV3SkuData::fromJson(const Json& object) {
    GoodsInfoV3SkuData s;
    s.skuId = goods_v3::jsonInt(object, {"skuId"});
    s.skuCode = goods_v3::jsonText(object, {"skuCode"});
    s.attributeValue = goods_v3::jsonText(object, {"attributeValue"});
    s.attributeList = goods_v3::jsonList<GoodsInfoV3SkuAttributeData>(
        goods_v3::valueAt(object, "attributeList"), &GoodsInfoV3SkuAttributeData::fromJson);
    return s;
}

GoodsInfoV3PriceData GoodsInfoV3PriceData::fromJson(const Json& object) {
    GoodsInfoV3PriceData p;
    p.skuId = goods_v3::jsonInt(object, {"skuId"});
    p.goodUnitId = goods_v3::jsonInt(object, {"goodUnitId"});
    p.goodUnitName = goods_v3::jsonText(object, {"goodUnitName"});
    p.buyPrice = goods_v3::jsonRawText(object, {"buyPrice"});
    // The fallback key is used only when "sellPrice" is absent or null. An empty text is a value
    // here and stays empty.
    p.sellPrice = goods_v3::jsonRawText(object, {"sellPrice", "channelPrice"});
    // With no "wholesalePrice", a "sellPrice" of "8.50" is taken over as it was written;
    // "channelPrice" is asked last.
    p.wholesalePrice = goods_v3::jsonRawText(object, {"wholesalePrice", "sellPrice", "channelPrice"});
    p.retailPrice = goods_v3::jsonRawText(object, {"retailPrice"});
    // Level prices have a conversion of their own that can throw, hence the guarding wrapper in
    // place of a direct fromJson.
    p.levePriceData = goods_v3::jsonList<SkuDataLevePriceData>(goods_v3::valueAt(object, "levePriceData"),
                                                               &goodsV3Record<SkuDataLevePriceData>);
    return p;
}

GoodsInfoV3BarcodeData GoodsInfoV3BarcodeData::fromJson(const Json& object) {
    GoodsInfoV3BarcodeData b;
    b.skuId = goods_v3::jsonInt(object, {"skuId"});
    b.barcode = goods_v3::jsonText(object, {"barcode"});
    b.goodUnitId = goods_v3::jsonInt(object, {"goodUnitId"});
    b.goodUnitName = goods_v3::jsonText(object, {"goodUnitName"});
    return b;
}

GoodsInfoV3UnitData GoodsInfoV3UnitData::fromJson(const Json& object) {
    GoodsInfoV3UnitData u;
    u.nums = goods_v3::jsonNum(object, "nums");
    // The unit's own keys come first, then the names used in other rows, so both shapes of a unit
    // entry read alike.
    u.name = goods_v3::jsonText(object, {"name", "goodUnitName"});
    u.goodUnitId = goods_v3::jsonInt(object, {"goodUnitId", "id"});
    return u;
}

GoodsInfoV3FormData GoodsInfoV3FormData::fromJson(const Json& f) {
    GoodsInfoV3FormData form;
    // The images first: the main images fall back to the first of them.
    form.img = goodsV3Images(goods_v3::valueAt(f, "img"));
    form.name = goods_v3::jsonText(f, {"name"});
    form.number = goods_v3::jsonText(f, {"number"});
    form.categoryId = goods_v3::jsonInt(f, {"categoryId"});
    form.categoryName = goods_v3::jsonText(f, {"categoryName"});
    form.brandId = goods_v3::jsonInt(f, {"brandId"});
    form.brandName = goods_v3::jsonText(f, {"brandName"});
    form.goodUnitId = goods_v3::jsonInt(f, {"goodUnitId"});
    form.goodUnitName = goods_v3::jsonText(f, {"goodUnitName"});
    form.attributeType = goods_v3::jsonInt(f, {"attributeType"});
    form.attributePrice = goods_v3::jsonBool(f, {"attributePrice"});
    form.levelPrice = goods_v3::jsonBool(f, {"levelPrice"});
    form.serialGoodStatus = goods_v3::jsonBool(f, {"serialGoodStatus"});
    form.batch = goods_v3::jsonBool(f, {"batch"});
    form.validityStatus = goods_v3::jsonBool(f, {"validityStatus"});
    form.expirationDate = goods_v3::jsonInt(f, {"expirationDate"});
    form.warningDays = goods_v3::jsonInt(f, {"warningDays"});
    form.inventoryWarning = goods_v3::jsonInt(f, {"inventoryWarning"});
    form.saleTaxRate = goods_v3::jsonText(f, {"saleTaxRate"});
    form.purchaseTaxRate = goods_v3::jsonText(f, {"purchaseTaxRate"});
    form.saleTaxTypeData = goodsV3TaxType(goods_v3::valueAt(f, "saleTaxTypeData"));
    form.purchaseTaxTypeData = goodsV3TaxType(goods_v3::valueAt(f, "purchaseTaxTypeData"));
    form.saleTaxSelectionData = goodsV3TaxSelection(goods_v3::valueAt(f, "saleTaxSelectionData"));
    // The note is looked up under "data" first; "note" is used only when that gives no text.
    form.note = goods_v3::jsonText(f, {"data", "note"});
    form.detail = goods_v3::jsonText(f, {"detail"});
    // With no own "mainImg" and images "a.jpg" and "b.jpg", this becomes "a.jpg". It relies on
    // form.img having been filled above.
    form.mainImg = goodsV3ImageOr(goods_v3::jsonText(f, {"mainImg"}), form.img);
    form.originalMainImg = goodsV3ImageOr(goods_v3::jsonText(f, {"originalMainImg"}), form.img);
    form.type = goods_v3::jsonInt(f, {"type"});
    form.relateDocument = goods_v3::jsonBool(f, {"relateDocument"});
    form.multiUnitData = goods_v3::jsonList<GoodsInfoV3UnitData>(goods_v3::valueAt(f, "multiUnitData"),
                                                                 &GoodsInfoV3UnitData::fromJson);
    // Keeps the form as it came, including keys that have no typed field; anything but an object
    // is stored as an empty map.
    form.rawJson = JsonMap(goods_v3::jsonObject(f));
    return form;
}

GoodsInfoV3Entity GoodsInfoV3Entity::fromJson(const Json& answer) {
    GoodsInfoV3Entity goods;
    // Held as a local copy because it is used twice: for the typed form and for the stock alert
    // fallback below. A form that is not an object becomes an empty one, so the form fields take
    // their defaults.
    const Json form = goods_v3::jsonObject(goods_v3::valueAt(answer, "form"));
    goods.form = GoodsInfoV3FormData::fromJson(form);
    goods.skuData = goods_v3::jsonList<GoodsInfoV3SkuData>(goods_v3::valueAt(answer, "skuData"),
                                                           &GoodsInfoV3SkuData::fromJson);
    goods.priceData = goods_v3::jsonList<GoodsInfoV3PriceData>(goods_v3::valueAt(answer, "priceData"),
                                                               &GoodsInfoV3PriceData::fromJson);
    goods.barcodeData = goods_v3::jsonList<GoodsInfoV3BarcodeData>(goods_v3::valueAt(answer, "barcodeData"),
                                                                   &GoodsInfoV3BarcodeData::fromJson);
    goods.stockData = goods_v3::jsonList<GoodsStockData>(goods_v3::valueAt(answer, "stockData"),
                                                         &goodsV3Record<GoodsStockData>);
    // The alert settings may stand beside the form or inside it. The outer one wins unless it is
    // empty or no object; if neither holds entries, the map stays empty.
    const Json alert = goods_v3::jsonObject(goods_v3::valueAt(answer, "stockAlertConfig"));
    goods.stockAlertConfig =
        JsonMap(alert.empty() ? goods_v3::jsonObject(goods_v3::valueAt(form, "stockAlertConfig")) : alert);
    goods.customFields = JsonMap(goods_v3::jsonObject(goods_v3::valueAt(answer, "customFields")));
    // The complete answer is copied, so rawJson stays valid after the caller's Json is gone.
    goods.rawJson = JsonMap(goods_v3::jsonObject(answer));
    return goods;
}

}  // namespace erp_module
