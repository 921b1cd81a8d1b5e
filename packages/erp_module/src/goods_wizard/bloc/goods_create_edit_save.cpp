/*
 * Turns the wizard's state and the image addresses into the JSON body that saves a goods.
 * goodsBuildSavePayload starts from a copy of the loaded goods, so keys the wizard does not know
 * survive, and then overwrites the form, price, SKU, barcode, stock alert, custom field and eTIMS
 * parts. A shared context resolves row keys to SKUs, and three indexes of the loaded entries put
 * back values the wizard does not edit. Typed text becomes numbers through goods_save_number,
 * which tries a quick ASCII reading before the QString one. Within the form and the body a null
 * stands for "leave this key out", and a last pass at the top level of each removes such keys.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_save.h"
#include "erp_module/src/text/document_name_text.h"

#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <unordered_map>

namespace erp_module {

namespace {

using GoodsSaveJson = nlohmann::ordered_json;

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return. That is what QString::trimmed strips from ASCII text, so both trimming paths agree.
bool goodsSaveAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Every byte of a multi-byte UTF-8 character is 0x80 or higher. The cast is needed because char
// may be signed, and such bytes would then compare as negative.
bool goodsSaveAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The result points into the caller's text and must not outlive it. Text of nothing but spaces
// ends as an empty view.
std::string_view goodsSaveAsciiTrimmed(std::string_view text) {
    while (!text.empty() && goodsSaveAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && goodsSaveAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Plain ASCII text trims the same without a trip through QString; other text may hold Unicode spaces.
std::string goodsSaveTrimmed(const std::string& text) {
    if (goodsSaveAscii(text)) return std::string(goodsSaveAsciiTrimmed(text));
    return QString::fromStdString(text).trimmed().toStdString();
}

// The text after one sign; a '+' is dropped from `text`, as from_chars reads none.
std::string_view goodsSaveUnsigned(std::string_view& text) {
    // The result is for checking digits, while `text` stays what from_chars will parse, so a minus
    // must remain there. "-5" returns "5" and leaves "-5"; "+5" returns "5" and leaves "5". "+-5"
    // returns "-5", which then fails the callers' digit check.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    else if (!text.empty() && text.front() == '-')
        return text.substr(1);
    return text;
}

// Most typed numbers are plain ASCII: read those without a trip through QString.
std::optional<std::optional<int64_t>> goodsSaveAsciiWhole(std::string_view text) {
    // Two levels of answer: an empty outer optional means the text is not ASCII and the QString
    // path must decide, while an empty inner one means it is ASCII but no whole number, which is
    // final.
    if (!goodsSaveAscii(text)) return std::nullopt;
    text = goodsSaveAsciiTrimmed(text);
    const auto digits = goodsSaveUnsigned(text);
    // The empty check is needed because all_of is true for no characters, so "" or a lone "-"
    // would otherwise pass. "12.0" fails here on its point.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::optional<int64_t>();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits beyond the int64_t range end here as no whole number. numberOr0 and numberOrAbsent
    // then still read them as a double.
    if (error != std::errc() || end != text.data() + text.size()) return std::optional<int64_t>();
    return std::optional<int64_t>(value);
}

// Reads a signed whole number, or nothing when the text is empty, has other characters or
// overflows. Non-ASCII text gets here with, say, a no-break space around the digits, which QString
// trims away.
std::optional<int64_t> goodsSaveWhole(const std::string& text) {
    if (const auto ascii = goodsSaveAsciiWhole(text)) return *ascii;
    // The pattern admits ASCII digits alone, so both paths accept the same numbers. It is static
    // to be compiled once.
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
    const auto trimmed = QString::fromStdString(text).trimmed();
    if (!kWhole.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const auto value = trimmed.toLongLong(&ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

// A plain decimal such as "95.5" or "-3" reads without QString; an exponent, a group separator
// or anything else goes the long way.
std::optional<std::optional<double>> goodsSaveAsciiDecimal(std::string_view text) {
    // Unlike the whole-number reader, each failure here returns the empty outer optional, so
    // goodsSaveReal gives the text a second chance through QString.
    if (!goodsSaveAscii(text)) return std::nullopt;
    text = goodsSaveAsciiTrimmed(text);
    const auto body = goodsSaveUnsigned(text);
    const auto point = body.find('.');
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Without a point, find gives npos and substr(0, npos) takes the whole body. "95.5" splits
    // into "95" and "5"; "5." and ".5" have an empty side and are left to the QString path, as is
    // a body of more than 30 characters.
    const auto whole = body.substr(0, point);
    const bool bare = point == std::string_view::npos;
    const auto fraction = bare ? std::string_view() : body.substr(point + 1);
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit) || (!bare && fraction.empty()) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit) || body.size() > 30)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return std::optional<double>(value);
}

// Reads a finite decimal, or nothing. "1e3" misses the quick path and becomes 1000 through
// QString.
std::optional<double> goodsSaveReal(const std::string& text) {
    if (const auto ascii = goodsSaveAsciiDecimal(text)) return *ascii;
    bool ok = false;
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An ordered object's pairs have a const key, so its vector copies them, trees and all, whenever it
// grows: room is made first for the parts a body or entry gains.
void goodsSaveMakeRoom(GoodsSaveJson& object, std::size_t more) {
    // `object` must already be a JSON object, as get_ref throws for another type. `more` is the
    // number of keys to be added, not the total.
    auto& pairs = object.get_ref<GoodsSaveJson::object_t&>();
    pairs.reserve(pairs.size() + more);
}

// An entry's fields in their order, each key written once, its room made before the first.
class GoodsSaveFields {
public:
    // The room is a hint for speed: fields beyond it still fit, but growing then copies those
    // already there.
    explicit GoodsSaveFields(std::size_t room) { goodsSaveMakeRoom(object_, room); }
    GoodsSaveFields& add(const char* key, GoodsSaveJson value) {
        // Appends straight to the underlying vector without looking for the key, so adding a key
        // twice would leave two pairs in the object.
        object_.get_ref<GoodsSaveJson::object_t&>().emplace_back(key, std::move(value));
        return *this;
    }
    // Ends the builder: the move leaves object_ null, and a later add would throw in get_ref.
    GoodsSaveJson take() { return std::move(object_); }

private:
    GoodsSaveJson object_ = GoodsSaveJson::object();
};

// A list with room for `size` items made first.
GoodsSaveJson goodsSaveList(std::size_t size) {
    GoodsSaveJson list = GoodsSaveJson::array();
    list.get_ref<GoodsSaveJson::array_t&>().reserve(size);
    return list;
}

// A missing key, a null value and a parent that is no object all read as the same shared null, so
// callers need one check. The reference otherwise points into `object` and holds while that is
// alive and unchanged.
const GoodsSaveJson& goodsSaveAt(const GoodsSaveJson& object, const char* key) {
    static const GoodsSaveJson kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// The fallback also replaces a key that is present but null. False, 0 and "" count as values and
// are kept.
GoodsSaveJson goodsSaveOr(const GoodsSaveJson& object, const char* key, GoodsSaveJson fallback) {
    const GoodsSaveJson& value = goodsSaveAt(object, key);
    return value.is_null() ? std::move(fallback) : value;
}

// Reads an id however the answer wrote it: 12 and "12" both give 12, and a float loses its
// fraction. Everything else gives 0, which callers treat as no id.
int64_t goodsSaveInt(const GoodsSaveJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) return static_cast<int64_t>(value.get<double>());
    if (value.is_string()) return goodsSaveWhole(value.get<std::string>()).value_or(0);
    return 0;
}

GoodsSaveJson goodsSaveAttributes(const GoodsSpecificationSkuFormData& sku) {
    GoodsSaveJson list = goodsSaveList(sku.attributes.size());
    for (const auto& attribute : sku.attributes)
        list.push_back(GoodsSaveFields(4)
                           .add("id", attribute->id)
                           .add("name", attribute->name)
                           .add("attributeGroupId", attribute->attributeGroupId)
                           .add("attributeGroupName", attribute->attributeGroupName)
                           .take());
    return list;
}

// A row without a SKU and a SKU not saved yet (id 0) are both sent as null, so no made-up 0
// reaches the body as an id.
GoodsSaveJson goodsSaveSkuId(const GoodsSpecificationSkuFormData* sku) {
    return sku && sku->skuId != 0 ? GoodsSaveJson(sku->skuId) : GoodsSaveJson(nullptr);
}

// What a loaded goods keeps that the wizard never shows: its entries' costs, channel prices, sales
// channels and eTIMS registration. An entry of the body takes them from the loaded entry of the
// same unit (where entries have one) and the same saved SKU.
class GoodsSaveLoadedEntries {
public:
    // Indexes copies of the entries found under `list` in the loaded goods. For a new goods, or a
    // value that is no array, the index stays empty and keepInto changes nothing.
    GoodsSaveLoadedEntries(const GoodsSaveJson& raw, const char* list, bool byUnit) : byUnit_(byUnit) {
        const GoodsSaveJson& entries = goodsSaveAt(raw, list);
        if (!entries.is_array()) return;
        for (const auto& entry : entries) {
            if (!entry.is_object()) continue;
            const int64_t sku = goodsSaveInt(goodsSaveAt(entry, "skuId"));
            if (sku == 0) continue;
            skuIds_.insert(sku);
            // With two entries for the same key the first one wins. Lists without units use unit 0
            // in the key, so SKU 70 is "70/3" in a list by unit and "70/0" otherwise.
            byKey_.try_emplace(key(sku, byUnit ? goodsSaveInt(goodsSaveAt(entry, "goodUnitId")) : 0), entry);
        }
    }

    // Sent skuId null: the one saved SKU of a single-specification goods.
    void keepInto(GoodsSaveJson& sent, int64_t unitId) const {
        int64_t sku = goodsSaveInt(goodsSaveAt(sent, "skuId"));
        // skuIds_ holds distinct ids, so one SKU priced in three units still counts as one here.
        if (sku == 0 && skuIds_.size() == 1) sku = *skuIds_.begin();
        if (sku == 0) return;
        const auto it = byKey_.find(key(sku, byUnit_ ? unitId : 0));
        if (it == byKey_.end()) return;
        // The reserve matches the spare room the callers made, so an entry that was built with it
        // does not grow again.
        goodsSaveMakeRoom(sent, 6);
        for (const char* kept : {"cost", "channelPrice", "etimsItemCode", "etimsFailRemark",
                                 "etimsPushStatus", "salesChannel"}) {
            // The check must come first because reading a missing key of a const object is
            // undefined. A kept key replaces what the entry was built with, even when the loaded
            // value is null.
            if (it->second.contains(kept)) sent[kept] = it->second[kept];
        }
    }

private:
    // The slash keeps pairs apart that would otherwise run together, such as SKU 1 with unit 23
    // and SKU 12 with unit 3.
    static std::string key(int64_t sku, int64_t unit) {
        return std::to_string(sku) + '/' + std::to_string(unit);
    }

    bool byUnit_;
    std::set<int64_t> skuIds_;
    std::unordered_map<std::string, GoodsSaveJson> byKey_;
};

// What the parts of one save share. It refers to the state and holds plain pointers to its SKUs,
// so the state must outlive it and stay unchanged. `number` is the trimmed product number, which
// serves as the SKU code wherever a row has no SKU.
struct GoodsSaveContext {
    const GoodsCreateEditState& state;
    std::unordered_map<std::string, const GoodsSpecificationSkuFormData*> skusByKey;
    std::string number;

    explicit GoodsSaveContext(const GoodsCreateEditState& s)
        : state(s), number(goodsSaveTrimmed(s.basicForm->productNumber)) {
        for (const auto& sku : s.specificationSkus) skusByKey.try_emplace(sku->rowKey(), sku.get());
    }
    // Null means the row belongs to no known SKU: its key is empty, as for a goods without
    // specifications, or matches none of the current SKUs.
    const GoodsSpecificationSkuFormData* skuOf(const std::string& skuKey) const {
        if (skuKey.empty()) return nullptr;
        const auto it = skusByKey.find(skuKey);
        return it == skusByKey.end() ? nullptr : it->second;
    }
};

// Lists the further units with their conversion quantity. With base unit 1 and rows for units 1,
// none and 5, just unit 5 is sent, since the base unit goes into the form's own unit fields. A
// quantity that cannot be read becomes 0.
GoodsSaveJson goodsSaveUnits(const GoodsCreateEditState& state) {
    GoodsSaveJson units = GoodsSaveJson::array();
    if (!state.enableMultiUnits) return units;
    const int64_t base = state.basicForm->unit ? state.basicForm->unit->id : 0;
    for (const auto& row : state.unitConversions) {
        if (!row->unit || row->unit->id == 0 || row->unit->id == base) continue;
        units.push_back(GoodsSaveJson{{"goodUnitId", row->unit->id},
                                      {"id", row->unit->id},
                                      {"name", row->unit->name},
                                      {"nums", goods_save_number::numberOr0(row->quantity)}});
    }
    return units;
}

// A loaded configuration is returned as it came. Null, {} and [] all count as empty and give the
// switched-off default.
GoodsSaveJson goodsSaveStockAlert(const GoodsHiddenFormData& hidden) {
    if (!hidden.stockAlertConfig.json().empty()) return hidden.stockAlertConfig.json();
    return GoodsSaveJson{{"type", 1},
                         {"multiWarehouseAlter", 0},
                         {"multiVariantAlter", 0},
                         {"state", false},
                         {"configInfoList", GoodsSaveJson::array()}};
}

// Starts from the loaded goods' custom fields, else those of the loaded form, so values of fields
// not in the current list survive. Each listed field is then overwritten, and one without a typed
// value becomes "", even if a value was loaded.
GoodsSaveJson goodsSaveCustomFields(const GoodsCreateEditState& state) {
    const auto& raw = state.hiddenForm->rawGoods.json();
    GoodsSaveJson fields = goodsSaveAt(raw, "customFields");
    if (!fields.is_object()) fields = goodsSaveAt(state.hiddenForm->rawForm.json(), "customFields");
    if (!fields.is_object()) fields = GoodsSaveJson::object();
    for (const auto& field : state.customFields) {
        const auto it = state.customFieldValueMap.find(field.field);
        fields[field.field] =
            it == state.customFieldValueMap.end() ? std::string() : goodsSaveTrimmed(it->second);
    }
    return fields;
}

// Lays the wizard's values over the loaded form: existing keys keep their place and new ones are
// appended. rawForm stays untouched, so loaded values can be read from it after the same key in
// `form` was set.
GoodsSaveJson goodsSaveForm(const GoodsSaveContext& c, const std::vector<std::string>& images) {
    const auto& s = c.state;
    const auto& basic = *s.basicForm;
    const auto& price = *s.priceForm;
    const auto& inventory = *s.inventoryForm;
    const auto& rawForm = s.hiddenForm->rawForm.json();
    GoodsSaveJson form = rawForm.is_object() ? rawForm : GoodsSaveJson::object();
    goodsSaveMakeRoom(form, 64);
    if (s.goodsId) {
        // A loaded id is kept, while goodsId is set whenever the state has one. A goods being
        // created gets neither from here.
        if (goodsSaveAt(form, "id").is_null()) form["id"] = *s.goodsId;
        form["goodsId"] = *s.goodsId;
    }
    form["name"] = goodsSaveTrimmed(savedNameText(basic.productName));
    form["number"] = c.number;
    // Null here removes the key at the end, which also clears a category that was loaded before.
    // The name is sent as "" instead and so stays in the form.
    form["categoryId"] = basic.category ? GoodsSaveJson(basic.category->id) : GoodsSaveJson(nullptr);
    form["categoryName"] = basic.category ? basic.category->name : std::string();
    form["brandId"] = basic.brand ? GoodsSaveJson(basic.brand->id) : GoodsSaveJson(nullptr);
    form["brandName"] = basic.brand ? GoodsSaveJson(basic.brand->name) : GoodsSaveJson(nullptr);
    form["goodUnitId"] = basic.unit ? GoodsSaveJson(basic.unit->id) : GoodsSaveJson(nullptr);
    form["goodUnitName"] = basic.unit ? basic.unit->name : std::string();
    // The detail is sent as text: a loaded object or array is written out as its JSON text, and a
    // missing one becomes "".
    const GoodsSaveJson& detail = goodsSaveAt(rawForm, "detail");
    form["detail"] = detail.is_string() ? detail.get<std::string>()
                     : detail.is_null() ? std::string()
                                        : detail.dump();
    form["data"] = goodsSaveTrimmed(basic.description);
    form["img"] = images;
    form["serialGoodStatus"] = s.enableSerialNumberManagement;
    form["batch"] = inventory.batchManagement;
    form["validityStatus"] = inventory.shelfLifeManagement;
    // With shelf life management off both day counts are null and leave the form, so days loaded
    // earlier do not linger.
    form["expirationDate"] = inventory.shelfLifeManagement
                                 ? GoodsSaveJson(goods_save_number::integerOr0(inventory.shelfLifeDays))
                                 : GoodsSaveJson(nullptr);
    form["warningDays"] = inventory.shelfLifeManagement
                              ? GoodsSaveJson(goods_save_number::integerOr0(inventory.earlyWarningDays))
                              : GoodsSaveJson(nullptr);
    form["productType"] = goodsSaveOr(rawForm, "productType", 0);
    form["type"] = s.markAsGift ? 1 : 0;
    form["state"] = goodsSaveOr(rawForm, "state", true);
    form["unitType"] = s.enableMultiUnits ? 1 : 0;
    form["attributeType"] = s.enableMultiSpecification ? 1 : 0;
    form["attributePrice"] = price.setPriceBySpecification;
    form["levelPrice"] = price.setPriceByLevel;
    form["saleTaxRate"] = goods_save_number::decimalOr0(price.saleTaxRate);
    const auto& tax = price.saleTaxSelection;
    // The selection type decides which id is sent: a tax group fills saleTaxGroupId, a single rate
    // fills saleTaxTypeId. The other is null and drops out, so the two do not appear together.
    form["saleTaxSelectionType"] =
        tax ? GoodsSaveJson(std::string(wireValue(tax->selectionType()))) : GoodsSaveJson(nullptr);
    form["saleTaxGroupId"] =
        tax && tax->selectionType() == SaleTaxSelectionType::taxGroup && tax->selectionId()
            ? GoodsSaveJson(*tax->selectionId())
            : GoodsSaveJson(nullptr);
    const bool singleRate = tax && tax->selectionType() == SaleTaxSelectionType::singleRate;
    form["saleTaxTypeId"] =
        singleRate && tax->selectionId() ? GoodsSaveJson(*tax->selectionId()) : GoodsSaveJson(nullptr);
    form["purchaseTaxRate"] = goods_save_number::decimalOr0(price.purchaseTaxRate);
    // Without a purchase tax type the id is 0, not null, and therefore stays in the form, while
    // purchaseTaxTypeData drops out.
    form["purchaseTaxTypeId"] =
        price.purchaseTaxType ? goods_save_number::integerOr0(price.purchaseTaxType->id) : int64_t{0};
    // The id is text in this object but a number in saleTaxTypeId: 12 is sent as "12" here.
    form["saleTaxTypeData"] = singleRate && tax->selectionId()
                                  ? GoodsSaveJson{{"id", std::to_string(*tax->selectionId())},
                                                  {"taxName", tax->selectionName()},
                                                  {"taxRate", tax->aggregateRate()},
                                                  {"emptyRateFlag", 0}}
                                  : GoodsSaveJson(nullptr);
    form["purchaseTaxTypeData"] =
        price.purchaseTaxType ? price.purchaseTaxType->toJson() : GoodsSaveJson(nullptr);
    form["multiUnitData"] = goodsSaveUnits(s);
    form["goodUnitData"] =
        basic.unit
            ? GoodsSaveJson{{"id", basic.unit->id}, {"name", basic.unit->name}, {"state", true}, {"data", ""}}
            : GoodsSaveJson(nullptr);
    form["stockAlertConfig"] = goodsSaveStockAlert(*s.hiddenForm);
    form["customFields"] = goodsSaveCustomFields(s);
    // The nulls inside this default are sent, because the last pass looks at the form's own keys
    // and not into nested objects.
    form["priceBackup"] = goodsSaveOr(
        rawForm, "priceBackup",
        GoodsSaveJson{{"sellPrice", nullptr}, {"retailPrice", nullptr}, {"levePriceData", nullptr}});
    // An empty or unreadable price is left out of the form, while a typed 0 is sent as 0.
    form["buyPrice"] = goods_save_number::numberOrAbsent(price.purchasePrice);
    form["sellPrice"] = goods_save_number::numberOrAbsent(price.wholesalePrice);
    form["relateDocument"] = goodsSaveOr(rawForm, "relateDocument", true);
    form["stdSpuId"] = goodsSaveAt(rawForm, "stdSpuId");
    const GoodsSaveJson& push = goodsSaveAt(rawForm, "etimsPushStatus");
    // The status is sent as text whatever type it was loaded as, so a loaded 3 becomes "3".
    form["etimsPushStatus"] = push.is_null()     ? std::string("1")
                              : push.is_string() ? push.get<std::string>()
                                                 : push.dump();

    // The first image is the main one. Without images the remembered address is used, and if that
    // is empty too, the loaded form's mainImg stays as it is.
    const std::string mainImg = images.empty() ? s.hiddenForm->mainImg : images.front();
    if (!mainImg.empty()) form["mainImg"] = mainImg;
    const std::string originalMainImg = images.empty() ? s.hiddenForm->originalMainImg : images.front();
    if (!originalMainImg.empty()) form["originalMainImg"] = originalMainImg;

    if (!s.enableMultiSpecification) {
        // The form began as a copy of the loaded one, so specifications loaded earlier must be
        // taken out when they are switched off. Erasing an absent key does nothing.
        form.erase("attributeData");
        form.erase("attributeValue");
    } else {
        // The same values go out twice: grouped by dimension in attributeData and as one flat list
        // of names in attributeValue. Color with Red and Blue and Size with S give "Red", "Blue",
        // "S" in the flat list.
        GoodsSaveJson data = GoodsSaveJson::array();
        GoodsSaveJson values = GoodsSaveJson::array();
        for (const auto& dimension : s.specificationDimensions) {
            GoodsSaveJson list = GoodsSaveJson::array();
            for (const auto& value : dimension.values) {
                list.push_back(GoodsSaveJson{{"id", value.id}, {"name", value.name}});
                values.push_back(value.name);
            }
            data.push_back(GoodsSaveJson{{"attributeGroupId", dimension.id},
                                         {"attributeGroupName", dimension.name},
                                         {"attributeList", std::move(list)}});
        }
        form["attributeData"] = std::move(data);
        form["attributeValue"] = std::move(values);
    }
    // erase returns the following element, so the iterator must be taken from it and not advanced
    // as well.
    for (auto it = form.begin(); it != form.end();) it = it->is_null() ? form.erase(it) : std::next(it);
    return form;
}

// One entry per price row, in row order. The barcode comes from the inventory form's row with the
// same rowKey, so both forms must build their keys alike; a row without a match gets "".
GoodsSaveJson goodsSavePrices(const GoodsSaveContext& c, const GoodsSaveLoadedEntries& loaded) {
    const auto& price = *c.state.priceForm;
    std::unordered_map<std::string, std::string> barcodes;
    for (const auto& row : c.state.inventoryForm->barcodeRows)
        barcodes.try_emplace(row->rowKey, row->barcode);
    std::unordered_map<int64_t, std::string> levelNames;
    for (const auto& level : c.state.priceLevelOptions) levelNames.try_emplace(level->id, level->name);
    GoodsSaveJson list = goodsSaveList(price.rows.size());
    for (const auto& row : price.rows) {
        const auto* sku = c.skuOf(row->skuKey);
        const auto barcode = barcodes.find(row->rowKey);
        // With level pricing off the list is empty even if the row still holds level prices. A
        // level missing from the options keeps its id and price and gets an empty name.
        GoodsSaveJson levels = goodsSaveList(price.setPriceByLevel ? row->levelPrices.size() : 0);
        if (price.setPriceByLevel) {
            for (const auto& [id, text] : row->levelPrices) {
                const auto name = levelNames.find(id);
                levels.push_back(GoodsSaveFields(3)
                                     .add("id", id)
                                     .add("name", name == levelNames.end() ? std::string() : name->second)
                                     .add("price", goods_save_number::decimalOr0(text))
                                     .take());
            }
        }
        auto entry =
            GoodsSaveFields(20)
                .add("goodUnitId", row->unitId)
                .add("goodUnitName", row->unitName)
                .add("skuId", goodsSaveSkuId(sku))
                .add("skuCode", sku ? sku->skuCode : c.number)
                .add("attributeValue", row->specText)
                .add("cost", nullptr)
                .add("buyPrice", goods_save_number::numberOr0(row->purchasePrice))
                .add("sellPrice", goods_save_number::numberOr0(row->wholesalePrice))
                .add("wholesalePrice", goods_save_number::numberOr0(row->wholesalePrice))
                .add("retailPrice", goods_save_number::numberOr0(row->retailPrice))
                .add("channelPrice", goods_save_number::numberOr0(row->wholesalePrice))
                .add("goodUnitData", nullptr)
                .add("barcode", barcode == barcodes.end() ? std::string() : goodsSaveTrimmed(barcode->second))
                .add("levePriceData", std::move(levels))
                .take();
        // Must follow the building of the entry: cost starts as null and channelPrice as the
        // wholesale price, and the loaded values replace both.
        loaded.keepInto(entry, row->unitId);
        list.push_back(std::move(entry));
    }
    return list;
}

// The eTIMS fields a new SKU or barcode entry starts with, after its own.
GoodsSaveFields& goodsSaveAddEtimsFields(GoodsSaveFields& fields) {
    // Appends to the caller's builder and returns it, so more fields can follow. For an entry that
    // was loaded before, keepInto later overwrites these starting values.
    return fields.add("etimsPushStatus", 1)
        .add("etimsItemCode", nullptr)
        .add("etimsFailRemark", nullptr)
        .add("salesChannel", nullptr);
}

// Without specifications the goods is one SKU under the product number, sent with a null id; with
// them, each SKU of the state gives an entry. SKU entries are not split by unit, hence unit 0 for
// keepInto.
GoodsSaveJson goodsSaveSkus(const GoodsSaveContext& c, const GoodsSaveLoadedEntries& loaded) {
    const auto& s = c.state;
    GoodsSaveJson list = GoodsSaveJson::array();
    if (!s.enableMultiSpecification) {
        // Until a base unit is chosen the SKU list is sent empty.
        if (!s.basicForm->unit) return list;
        GoodsSaveFields fields(15);
        fields.add("skuCode", c.number)
            .add("skuId", nullptr)
            .add("barcode", goodsSaveTrimmed(s.inventoryForm->barcode))
            .add("attributeValue", "")
            .add("attributeList", nullptr);
        auto entry = goodsSaveAddEtimsFields(fields).take();
        loaded.keepInto(entry, 0);
        list.push_back(std::move(entry));
        return list;
    }
    // a SKU's barcode is its first non-blank barcode row's
    std::unordered_map<std::string_view, std::string> firstBarcodes;
    for (const auto& row : s.inventoryForm->barcodeRows) {
        // The map's keys are views into the rows' skuKey, which the state keeps alive. Blank
        // barcodes are not recorded, so a later row can still supply one: "", " 111 ", "222" for
        // one SKU give "111".
        if (row->skuKey.empty() || firstBarcodes.contains(row->skuKey)) continue;
        auto trimmed = goodsSaveTrimmed(row->barcode);
        if (!trimmed.empty()) firstBarcodes.emplace(row->skuKey, std::move(trimmed));
    }
    for (const auto& sku : s.specificationSkus) {
        const auto key = sku->rowKey();
        const auto found = firstBarcodes.find(key);
        // A SKU with no filled barcode row falls back to the barcode it already carries.
        const std::string barcode = found == firstBarcodes.end() ? sku->barcode : found->second;
        GoodsSaveFields fields(15);
        fields.add("skuId", goodsSaveSkuId(sku.get()))
            .add("skuCode", sku->skuCode)
            .add("barcode", barcode)
            .add("attributeValue", goodsSkuSpecText(sku.get()))
            .add("attributeList", goodsSaveAttributes(*sku));
        auto entry = goodsSaveAddEtimsFields(fields).take();
        loaded.keepInto(entry, 0);
        list.push_back(std::move(entry));
    }
    return list;
}

// Each row is sent, also one with a blank barcode, which becomes "". Nulls in an entry, such as
// the attribute list of a row without a SKU, stay in the body.
GoodsSaveJson goodsSaveBarcodes(const GoodsSaveContext& c, const GoodsSaveLoadedEntries& loaded) {
    const auto& rows = c.state.inventoryForm->barcodeRows;
    GoodsSaveJson list = goodsSaveList(rows.size());
    for (const auto& row : rows) {
        const auto* sku = c.skuOf(row->skuKey);
        // Room for the 11 fields of the entry and the 6 that keepInto reserves.
        GoodsSaveFields fields(17);
        fields.add("goodUnitId", row->unitId)
            .add("goodUnitName", row->unitName)
            .add("skuId", goodsSaveSkuId(sku))
            .add("skuCode", sku ? sku->skuCode : c.number)
            .add("attributeList", sku ? goodsSaveAttributes(*sku) : GoodsSaveJson(nullptr))
            .add("attributeValue", row->specText);
        auto entry = goodsSaveAddEtimsFields(fields).add("barcode", goodsSaveTrimmed(row->barcode)).take();
        loaded.keepInto(entry, row->unitId);
        list.push_back(std::move(entry));
    }
    return list;
}

// Builds the object that goes with a chosen code, using key names that differ per option. A null
// idKey or an id of 0 writes no id.
GoodsSaveJson goodsSaveOption(const std::optional<GoodsEtimsOptionData>& option, const GoodsSaveJson& detail,
                              const char* dataKey, const char* idKey, const char* codeKey,
                              const char* nameKey, const char* descriptionKey) {
    // With nothing chosen the loaded object is passed on, or null when there was none.
    if (!option) return goodsSaveAt(detail, dataKey);
    GoodsSaveJson data = GoodsSaveJson::object();
    if (idKey && option->id != 0) data[idKey] = option->id;
    data[codeKey] = option->code;
    data[nameKey] = option->name;
    data[descriptionKey] = option->description;
    return data;
}

// Starts from the eTIMS detail of the loaded goods, else of the loaded form, so its other keys
// survive. Each option is sent as a code and a data object, and both fall back to the loaded
// values when nothing is chosen, so they stay a pair.
GoodsSaveJson goodsSaveEtims(const GoodsCreateEditState& s) {
    GoodsSaveJson detail = goodsSaveAt(s.hiddenForm->rawGoods.json(), "etimsDetail");
    if (!detail.is_object()) detail = goodsSaveAt(s.hiddenForm->rawForm.json(), "etimsDetail");
    if (!detail.is_object()) detail = GoodsSaveJson::object();
    const auto& form = *s.etimsForm;
    const auto code = [&](const std::optional<GoodsEtimsOptionData>& option, const char* key) {
        return option ? GoodsSaveJson(option->code) : goodsSaveOr(detail, key, std::string());
    };
    // A copy of the loaded detail, so the fallback data objects are read from an object that does
    // not change while `detail` is filled.
    const GoodsSaveJson original = detail;
    detail["etimsProductType"] = form.productType == kGoodsEtimsRawMaterials ? "1" : "2";
    detail["packagingUnit"] = code(form.packagingUnit, "packagingUnit");
    detail["packagingUnitData"] = goodsSaveOption(form.packagingUnit, original, "packagingUnitData", nullptr,
                                                  "code", "codeName", "codeDescription");
    detail["quantityUnit"] = code(form.quantityUnit, "quantityUnit");
    detail["quantityUnitData"] = goodsSaveOption(form.quantityUnit, original, "quantityUnitData", nullptr,
                                                 "code", "codeName", "codeDescription");
    detail["originCountry"] = code(form.originCountry, "originCountry");
    detail["originCountryData"] = goodsSaveOption(form.originCountry, original, "originCountryData", "id",
                                                  "countryCode", "countryNameEn", "countryNameCn");
    detail["itemClassificationCode"] = code(form.itemClassificationCode, "itemClassificationCode");
    detail["itemClassificationData"] =
        goodsSaveOption(form.itemClassificationCode, original, "itemClassificationData", "id", "itemClsCd",
                        "itemClsNm", "itemClsNmDescription");
    return detail;
}

}  // namespace

namespace goods_save_number {

// A decimal is not rounded: "12.5" is no whole number and gives 0.
int64_t integerOr0(const std::string& text) {
    return goodsSaveWhole(text).value_or(0);
}

// The result is a JSON float even for whole input: "16" gives 16.0.
nlohmann::ordered_json decimalOr0(const std::string& text) {
    return GoodsSaveJson(goodsSaveReal(text).value_or(0.0));
}

// Whole numbers are tried first so that "12" stays the integer 12, while "12.5" becomes a float.
// Empty or unreadable text gives 0.
nlohmann::ordered_json numberOr0(const std::string& text) {
    if (const auto whole = goodsSaveWhole(text)) return GoodsSaveJson(*whole);
    if (const auto real = goodsSaveReal(text)) return GoodsSaveJson(*real);
    return GoodsSaveJson(int64_t{0});
}

// Reads as numberOr0 does but answers null for unreadable text, which lets the form leave the key
// out.
nlohmann::ordered_json numberOrAbsent(const std::string& text) {
    if (const auto whole = goodsSaveWhole(text)) return GoodsSaveJson(*whole);
    if (const auto real = goodsSaveReal(text)) return GoodsSaveJson(*real);
    return GoodsSaveJson(nullptr);
}

}  // namespace goods_save_number

// Expects the state's basic, price, inventory, eTIMS and hidden forms to be set. An empty image
// list sends an empty "img" and falls back to the hidden form's main image.
nlohmann::ordered_json goodsBuildSavePayload(const GoodsCreateEditState& state,
                                             const std::vector<std::string>& imageUrls) {
    const GoodsSaveContext context(state);
    const auto& raw = state.hiddenForm->rawGoods.json();
    // Prices and barcodes exist per unit and SKU, SKU entries per SKU alone, hence the differing
    // flag.
    const GoodsSaveLoadedEntries loadedPrices(raw, "priceData", true);
    const GoodsSaveLoadedEntries loadedSkus(raw, "skuData", false);
    const GoodsSaveLoadedEntries loadedBarcodes(raw, "barcodeData", true);
    // Where the loaded goods already has one of the seven parts, it is replaced in its place;
    // otherwise the part is appended, for which the room is made.
    GoodsSaveJson body = raw.is_object() ? raw : GoodsSaveJson::object();
    goodsSaveMakeRoom(body, 7);
    body["form"] = goodsSaveForm(context, imageUrls);
    body["priceData"] = goodsSavePrices(context, loadedPrices);
    body["skuData"] = goodsSaveSkus(context, loadedSkus);
    body["barcodeData"] = goodsSaveBarcodes(context, loadedBarcodes);
    body["stockAlertConfig"] = goodsSaveStockAlert(*state.hiddenForm);
    body["customFields"] = goodsSaveCustomFields(state);
    body["etimsDetail"] = goodsSaveEtims(state);
    // None of the seven parts is null, so this drops the null keys that came with the loaded
    // goods.
    for (auto it = body.begin(); it != body.end();) it = it->is_null() ? body.erase(it) : std::next(it);
    return body;
}

}  // namespace erp_module
