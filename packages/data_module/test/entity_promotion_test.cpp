/*
 * Checks how promotions, their offers and the bundled items inside them are read from JSON and
 * written back. The tax fields of a bundled item follow stricter rules than the generic ones, so a
 * table tries them with many kinds of value and expects an empty log. Reading is tolerant: a field
 * or offer that does not convert stays unset, and a missing required field shows itself as
 * RequiredFieldError when toJson is called. The full tax selection is the exception to the round
 * trip, since it is read but not written. A last test asks the converter's registry for the record
 * names it must know.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/promotion_entity.h"

namespace data_module::testing {
namespace {

class PromotionTest : public JsonTest {};

// What a bundled item holds in one tax field, as JSON text; "none" when empty.
std::string heldTaxField(const PromotionBundledItem& item, std::string_view key) {
    // Dumping through Json keeps the kind visible: the number 2 gives 2 and the text gives "2" in
    // quotes. For the same reason a held text "none" would come out quoted and cannot be mistaken
    // for an empty field.
    const auto text = [](const auto& field) -> std::string {
        if (!field) return "none";
        return Json(*field).dump();
    };
    if (key == "taxContractVersion") return text(item.taxContractVersion);
    if (key == "taxSelectionType") return text(item.taxSelectionType);
    if (key == "taxSelectionId") return text(item.taxSelectionId);
    if (key == "taxSelectionName") return text(item.taxSelectionName);
    if (key == "taxAggregateRate") return text(item.taxAggregateRate);
    // The elements are records, so each is written with its own toJson. An empty list gives [] and
    // stays distinct from a list that was not read.
    if (key == "taxComponents") {
        if (!item.taxComponents) return "none";
        Json list = Json::array();
        for (const auto& component : *item.taxComponents) list.push_back(component.toJson());
        return list.dump();
    }
    if (key == "taxSnapshot") return item.taxSnapshot ? item.taxSnapshot->toJson().dump() : "none";
    if (key == "taxSelection") return item.taxSelection ? item.taxSelection->toJson().dump() : "none";
    // A misspelt key in a case gives this text, which matches no expected value, so the case fails
    // instead of passing as empty.
    return "unknown key";
}

TEST_F(PromotionTest, TheEightTaxStepsOfABundledItemTakeOnlyTheirKinds) {
    struct Case {
        const char* key;
        const char* value;  // JSON text
        const char* held;   // what heldTaxField gives; "read" for the contract's own reading of the value
    };
    // In the components case the plain text "x" is skipped and the two maps around it keep their
    // order. Their missing keys get defaults: the second map has just taxItemId "5" and comes out
    // with id 5, rate "0", sortNo 0 and an empty name. For the rate, zeros at the end go only
    // after a decimal point, so "16.000" becomes "16" while "100" stays "100"; "1.5E2" is kept as
    // it is.
    const Case cases[] = {
        // the two whole numbers: a JSON number cut toward zero, nothing else (no text parsing)
        {"taxContractVersion", "2", "2"},
        {"taxContractVersion", "1.9", "1"},
        {"taxContractVersion", "-1.9", "-1"},
        {"taxContractVersion", R"("1")", "none"},
        {"taxContractVersion", "true", "none"},
        {"taxContractVersion", R"({"v":1})", "none"},
        {"taxContractVersion", "[1]", "none"},
        {"taxContractVersion", "null", "none"},
        {"taxContractVersion", "1e30", "none"},      // no whole number beyond 64 bits
        {"taxContractVersion", R"("NaN")", "none"},  // the generic integer rule would complain here
        {"taxSelectionId", "12", "12"},
        {"taxSelectionId", "7.9", "7"},
        {"taxSelectionId", R"("12")", "none"},
        {"taxSelectionId", "false", "none"},
        {"taxSelectionId", "{}", "none"},
        {"taxSelectionId", "[12]", "none"},
        {"taxSelectionId", "null", "none"},
        // the two texts: any value but null as its text form, untrimmed
        {"taxSelectionType", "2", R"("2")"},
        {"taxSelectionType", "1.5", R"("1.5")"},
        {"taxSelectionType", R"(" SINGLE_RATE ")", R"(" SINGLE_RATE ")"},
        {"taxSelectionType", "true", R"("true")"},
        {"taxSelectionType", R"({"a":1})", R"("{\"a\":1}")"},
        {"taxSelectionType", "[]", R"("[]")"},
        {"taxSelectionType", "null", "none"},
        {"taxSelectionName", "7", R"("7")"},
        {"taxSelectionName", "12.0", R"("12.0")"},
        {"taxSelectionName", R"("VAT 16% ")", R"("VAT 16% ")"},
        {"taxSelectionName", "false", R"("false")"},
        {"taxSelectionName", "null", "none"},
        // the rate: canonical decimal text of any value but null
        {"taxAggregateRate", R"("16.000")", R"("16")"},
        {"taxAggregateRate", R"("0.50")", R"("0.5")"},
        {"taxAggregateRate", R"("-0.00")", R"("0")"},
        {"taxAggregateRate", "16.0", R"("16")"},
        {"taxAggregateRate", "8", R"("8")"},
        {"taxAggregateRate", R"("")", R"("0")"},
        {"taxAggregateRate", R"("1.5E2")", R"("1.5E2")"},
        {"taxAggregateRate", R"("100")", R"("100")"},
        {"taxAggregateRate", "true", R"("true")"},
        {"taxAggregateRate", "[]", R"("[]")"},
        {"taxAggregateRate", "null", "none"},
        // components: the map elements of a list, in order; anything else gives none
        {"taxComponents",
         R"([{"taxItemId":2,"taxName":"VAT","rate":"16.0","taxAmount":"1.60"},"x",{"taxItemId":"5"}])",
         R"([{"taxItemId":2,"taxName":"VAT","rate":"16","sortNo":0,"externalTaxCode":null,"taxableAmount":"0","taxAmount":"1.6"},)"
         R"({"taxItemId":5,"taxName":"","rate":"0","sortNo":0,"externalTaxCode":null,"taxableAmount":"0","taxAmount":"0"}])"},
        {"taxComponents", "[]", "[]"},
        {"taxComponents", R"({"taxItemId":2})", "none"},
        {"taxComponents", R"("VAT")", "none"},
        {"taxComponents", "3", "none"},
        {"taxComponents", "true", "none"},
        {"taxComponents", "null", "none"},
        // snapshot and full selection: a map read by the pricing contract, anything else none
        {"taxSnapshot",
         R"({"selectionType":"SINGLE_RATE","selectionId":3,"taxAmount":"1.60","items":[{"taxItemId":3}]})",
         "read"},
        {"taxSnapshot", R"([{"selectionType":"NONE"}])", "none"},
        {"taxSnapshot", R"("NONE")", "none"},
        {"taxSnapshot", "1", "none"},
        {"taxSnapshot", "false", "none"},
        {"taxSnapshot", "null", "none"},
        {"taxSelection",
         R"({"contractVersion":"1","selectionType":"TAX_GROUP","components":[{"taxItemId":2,"sortNo":2},
            {"taxItemId":1,"sortNo":1}]})",
         "read"},
        {"taxSelection", R"([{"contractVersion":1}])", "none"},
        {"taxSelection", R"("SINGLE_RATE")", "none"},
        {"taxSelection", "1.5", "none"},
        {"taxSelection", "true", "none"},
        {"taxSelection", "null", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Json map = Json::object();
        // The value is parsed from its own text and set as the one key of the map, so whatever the
        // item holds or logs comes from that key.
        map[c.key] = Json::parse(c.value);
        const auto item = PromotionBundledItem::fromJson(map);
        std::string expected = c.held;
        // For "read" the expected text comes from calling the contract's reader on the same map.
        // This shows that the item hands the map over whole, and leaves the contract's own rules
        // out of this table.
        if (expected == "read") {
            expected = std::string_view(c.key) == "taxSnapshot"
                           ? TaxSnapshot::fromJson(map[c.key]).toJson().dump()
                           : TaxSelection::fromJson(map[c.key]).toJson().dump();
        }
        EXPECT_EQ(heldTaxField(item, c.key), expected);
        // the generic rules never see these keys, so no conversion complains about them
        EXPECT_TRUE(lines().empty()) << allLines();
        // Without this, a line logged by one case would make the cases after it fail too.
        lines().clear();
    }
}

TEST_F(PromotionTest, ANewBundledItemHoldsItsDefaultsAndNoTaxData) {
    const auto item = PromotionBundledItem::fromJson(Json::object());
    // Reading an empty map must change nothing, so the result equals a freshly made item.
    EXPECT_EQ(item, PromotionBundledItem{});
    EXPECT_EQ(item.name, "");
    EXPECT_EQ(item.skuCode, "");
    // One set field among the eight makes the whole expression true and fails the check.
    EXPECT_FALSE(item.taxContractVersion || item.taxSelectionType || item.taxSelectionId ||
                 item.taxSelectionName || item.taxAggregateRate || item.taxComponents || item.taxSnapshot ||
                 item.taxSelection);
    const Json written = item.toJson();
    // The list ends at couponAmount: an unset tax field is left out of the written map, whereas
    // the other fields are written with their defaults.
    EXPECT_EQ(
        keysOf(written),
        "id,goodsId,skuId,skuCode,retailPrice,saleTaxRate,goodsTaxType,taxTypeId,qty,limitNum,name,"
        "attributeValue,"
        "unitName,unitId,state,isSerial,serial,priceIncludingTax,finalPriceIncludingTax,"
        "originPriceIncludingTax,"
        "finalPriceTaxIncluded,excludingTaxAmount,returnExcludingTaxAmount,originPrice,total,goodTaxRate,"
        "goodTaxAmount,returnGoodTaxAmount,originGoodTaxAmount,excludingTaxDiscount,priceTaxIncluded,price,"
        "couponAmount");
    // Amounts default to the text "0" and the whole numbers below to the number 0. The two compare
    // unequal as JSON, so the two groups cannot be merged into one loop.
    for (const char* zero : {"retailPrice", "saleTaxRate", "priceIncludingTax", "finalPriceIncludingTax",
                             "originPriceIncludingTax", "finalPriceTaxIncluded", "excludingTaxAmount",
                             "originPrice", "total", "price"}) {
        EXPECT_EQ(written[zero], "0") << zero;
    }
    for (const char* whole : {"id", "goodsId", "skuId", "qty", "limitNum", "unitId", "state"}) {
        EXPECT_EQ(written[whole], 0) << whole;
    }
}

TEST_F(PromotionTest, ABundledItemAppendsOnlyItsSetTaxKeysAndNeverTheSelection) {
    struct Case {
        const char* map;
        const char* appended;  // the keys after couponAmount
    };
    // A set field counts even when it holds nothing: the empty list and the empty snapshot map are
    // both written. The order is fixed by the writer and not by the input; the last case sends the
    // keys in reverse and still expects taxContractVersion first. taxSelection is sent twice and
    // expected in neither result.
    const Case cases[] = {
        {R"({"taxSelection":{"contractVersion":1,"selectionType":"NONE"}})", ""},
        {R"({"taxSnapshot":{"selectionType":"NONE"}})", "taxSnapshot"},
        {R"({"taxComponents":[],"taxSelectionName":"VAT"})", "taxSelectionName,taxComponents"},
        {R"({"taxSnapshot":{},"taxComponents":[{}],"taxAggregateRate":"16","taxSelectionName":"VAT","taxSelectionId":3,
            "taxSelectionType":"SINGLE_RATE","taxContractVersion":1,"taxSelection":{}})",
         "taxContractVersion,taxSelectionType,taxSelectionId,taxSelectionName,taxAggregateRate,taxComponents,"
         "taxSnapshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const std::string keys = keysOf(PromotionBundledItem::fromJson(parse(c.map)).toJson());
        // The keys of a default item serve as the common front part, so this test need not repeat
        // the long list above.
        const std::string generated = keysOf(PromotionBundledItem{}.toJson());
        // rfind with position 0 matches only at the very start, so this is a prefix test. It has
        // to be an ASSERT, because the substr below makes sense only when the prefix is there.
        ASSERT_EQ(keys.rfind(generated, 0), 0u) << keys;
        const std::string appended = keys.substr(generated.size());
        // What remains starts with the comma that joined it to couponAmount, and substr(1) drops
        // it. With nothing appended the text is empty and substr(1) would throw, hence the test
        // for empty.
        EXPECT_EQ(appended.empty() ? "" : appended.substr(1), c.appended);
    }

    // a component is written with "rate", a snapshot item with "taxRate"
    const Json written =
        PromotionBundledItem::fromJson(parse(R"({"taxComponents":[{"taxItemId":1,"taxRate":"8"}],
        "taxSnapshot":{"items":[{"taxItemId":1,"rate":"8"}]}})"))
            .toJson();
    // The input uses the other name in both places, taxRate in the component and rate in the
    // snapshot item. So the readers accept either name here, and each writer uses its own.
    EXPECT_EQ(written["taxComponents"][0]["rate"], "8");
    EXPECT_FALSE(written["taxComponents"][0].contains("taxRate"));
    EXPECT_EQ(written["taxSnapshot"]["items"][0]["taxRate"], "8");
    EXPECT_FALSE(written["taxSnapshot"]["items"][0].contains("rate"));
}

TEST_F(PromotionTest, ABundledItemReadWrittenAndReadAgainKeepsItsTaxDataButTheSelection) {
    const Json promotions = seed("store_goods_promotion.json");
    // sent refers into promotions, which has to stay alive while it is used.
    const Json& sent = promotions[0]["addPurchase"]["bundledItems"][0];
    const auto first = PromotionBundledItem::fromJson(sent);
    ASSERT_TRUE(first.taxSelection);
    // The selection is usable after the first reading, which is the one time the item has it: the
    // stored text no longer carries it.
    EXPECT_TRUE(first.taxSelection->enabledForSelection());
    ASSERT_TRUE(first.taxSnapshot && first.taxComponents);
    EXPECT_EQ(first.taxAggregateRate, "16");
    EXPECT_EQ(first.taxSnapshot->items.at(0).rate, "16");
    EXPECT_EQ(first.taxComponents->at(0).externalTaxCode, "B");

    // Dumping and parsing again stands for storing the item as text and loading it later.
    const Json stored = Json::parse(first.toJson().dump());
    EXPECT_FALSE(stored.contains("taxSelection"));
    const auto again = PromotionBundledItem::fromJson(stored);
    EXPECT_FALSE(again.taxSelection);
    // The selection is the one accepted loss, so it is cleared from a copy and all other fields
    // must then match. A field newly left out of the writer would fail this comparison if it held
    // something other than its default.
    auto withoutSelection = first;
    withoutSelection.taxSelection.reset();
    EXPECT_EQ(again, withoutSelection);
    // Writing the second reading gives the same map, so repeated storing does not wear the data
    // down further.
    EXPECT_EQ(again.toJson(), stored);
    EXPECT_EQ(again.goodsTaxType->taxName, "VAT");
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(PromotionTest, APromotionWithUnsetRequiredFieldsFailsItsWriteNamingTheFirst) {
    struct Case {
        const char* map;
        const char* named;  // nullptr: the write succeeds
    };
    // Where several fields are missing, the first in write order is named: the second case lacks
    // both storeSkuId and name, and storeSkuId is reported. The offer cases fill in the
    // promotion's own fields, so the error has to come from inside the offer: qty of the add-on,
    // or activePrice of the price drop's main item. In the last case the texts "2" and "9.5"
    // convert, so nothing is unset and the write succeeds.
    const Case cases[] = {
        {"{}", "id"},
        {R"({"id":1,"skuId":3,"goodsId":4,"attributeValue":"5kg","unitName":"bag","unitId":2,"retailPrice":9.5})",
         "storeSkuId"},
        {R"({"id":1,"storeSkuId":2,"skuId":3,"goodsId":4,"name":"Rice","attributeValue":"5kg","unitName":"bag",
            "unitId":2})",
         "retailPrice"},
        // a value that does not convert leaves the field unset
        {R"({"id":"first","storeSkuId":2,"skuId":3,"goodsId":4,"name":"Rice","attributeValue":"5kg","unitName":"bag",
            "unitId":2,"retailPrice":9.5})",
         "id"},
        // an offer's own required field fails the promotion's write
        {R"({"id":1,"storeSkuId":2,"skuId":3,"goodsId":4,"name":"Rice","attributeValue":"5kg","unitName":"bag",
            "unitId":2,"retailPrice":9.5,"addPurchase":{"actId":1,"addPrice":2,"bundledPrice":0}})",
         "qty"},
        {R"({"id":1,"storeSkuId":2,"skuId":3,"goodsId":4,"name":"Rice","attributeValue":"5kg","unitName":"bag",
            "unitId":2,"retailPrice":9.5,"priceDrop":{"actId":1,"mainItem":{"retailPrice":9.5,"discountRate":90}}})",
         "activePrice"},
        {R"({"id":1,"storeSkuId":2,"skuId":3,"goodsId":4,"name":"Rice","attributeValue":"5kg","unitName":"bag",
            "unitId":"2","retailPrice":"9.5"})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // Reading does not fail on missing fields, so it stands outside the try block; the error
        // belongs to the write.
        const auto promotion = PromotionEntity::fromJson(parse(c.map));
        if (!c.named) {
            EXPECT_NO_THROW(promotion.toJson());
            continue;
        }
        try {
            promotion.toJson();
            // Reached only if toJson returned. ADD_FAILURE does not throw, so the catch below does
            // not swallow it.
            ADD_FAILURE() << "written without " << c.named;
        } catch (const RequiredFieldError& e) {
            // The quotes are part of the search, so a short name such as id is not found inside a
            // longer word of the message.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.named + "'"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(PromotionTest, TheFlagsOfAPromotionDefaultToFalse) {
    struct Case {
        const char* map;
        bool isBundle, isAddOn, isGiftPurchase, isPriceDrop;
    };
    // These flags are plain bools, so null and a missing key both give false and cannot be told
    // apart afterwards. Of the numbers tried, 1 is true while 0 and 2 are false; "1" and "true"
    // count, but "TRUE" and "yes" do not.
    const Case cases[] = {
        {"{}", false, false, false, false},
        {R"({"isBundle":null,"isAddOn":null,"isGiftPurchase":null,"isPriceDrop":null})", false, false, false,
         false},
        {R"({"isBundle":1,"isAddOn":"1","isGiftPurchase":"true","isPriceDrop":true})", true, true, true,
         true},
        {R"({"isBundle":"yes","isAddOn":"TRUE","isGiftPurchase":0,"isPriceDrop":2})", false, false, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto promotion = PromotionEntity::fromJson(parse(c.map));
        EXPECT_EQ(promotion.isBundle, c.isBundle);
        EXPECT_EQ(promotion.isAddOn, c.isAddOn);
        EXPECT_EQ(promotion.isGiftPurchase, c.isGiftPurchase);
        EXPECT_EQ(promotion.isPriceDrop, c.isPriceDrop);
    }
}

TEST_F(PromotionTest, EveryOfferGetsItsOwnList) {
    auto first = PromotionAttachItem::fromJson(parse(R"({"actId":1,"qty":1,"addPrice":2,"bundledPrice":3})"));
    auto second = PromotionAttachItem::fromJson(Json::object());
    EXPECT_TRUE(first.bundledItems.empty());
    // The first offer is changed before the second is looked at, so a default list shared between
    // offers would show up here. The checks that follow do the same for offers made after the
    // change.
    first.bundledItems.push_back(PromotionBundledItem{});
    EXPECT_TRUE(second.bundledItems.empty());
    EXPECT_TRUE(PromotionAttachItem::fromJson(Json::object()).bundledItems.empty());
    EXPECT_TRUE(PromotionAttachItem{}.bundledItems.empty());
    // a null list keeps the empty one, and is written as an empty list
    const auto nullList =
        PromotionAttachItem::fromJson(parse(R"({"actId":1,"qty":1,"addPrice":2,"bundledPrice":3,
        "bundledItems":null})"));
    // The map above sets actId, qty, addPrice and bundledPrice because the write would fail on an
    // unset required field before the list could be checked.
    EXPECT_EQ(nullList.toJson()["bundledItems"].dump(), "[]");
}

TEST_F(PromotionTest, TheServerAnswerConvertsAndABadOfferStaysEmpty) {
    const Json answer = seed("store_goods_promotion.json");
    const auto promotions = fromJsonAsT<List<PromotionEntity>>(answer);
    ASSERT_TRUE(promotions);
    ASSERT_EQ(promotions->size(), 2u);

    const auto& addOn = (*promotions)[0];
    EXPECT_TRUE(addOn.isAddOn);
    EXPECT_FALSE(addOn.isBundle);
    ASSERT_TRUE(addOn.addPurchase);
    // addPrice and retailPrice are optionals, since an unset one has to be noticed at the write,
    // so they are dereferenced here.
    EXPECT_EQ(*addOn.addPurchase->addPrice, 45.5);
    EXPECT_EQ(*addOn.retailPrice, 650.0);
    ASSERT_EQ(addOn.addPurchase->bundledItems.size(), 1u);
    EXPECT_EQ(addOn.addPurchase->bundledItems[0].name, "Cooking Oil 1L");

    const auto& bundle = (*promotions)[1];
    // isGiftPurchase stays true although the gift offer itself is dropped below. The flag is read
    // from its own key, so code that uses an offer must test the offer and not the flag.
    EXPECT_TRUE(bundle.isBundle && bundle.isGiftPurchase && bundle.isPriceDrop);
    EXPECT_FALSE(bundle.isAddOn);
    ASSERT_TRUE(bundle.bundledSale);
    EXPECT_EQ(*bundle.bundledSale->bundledItems[0].serial, (List<std::string>{"RC18-00921", "RC18-00922"}));
    // the gift offer holds a null item: that offer is dropped, the promotion stays
    EXPECT_FALSE(bundle.giftPurchase);
    // The dropped offer leaves a trace in the log under its own type name, while the list around
    // it converts.
    EXPECT_NE(allLines().find("asT<PromotionAttachItem>"), std::string::npos) << allLines();
    ASSERT_TRUE(bundle.priceDrop && bundle.priceDrop->mainItem);
    EXPECT_EQ(*bundle.priceDrop->mainItem->activePrice, 599.9);
    EXPECT_EQ(*bundle.priceDrop->mainItem->discountRate, 92);

    // a serial list with a null element fails its item, and so the offer
    const auto badSerial = PromotionEntity::fromJson(parse(R"({"bundledSale":{"actId":1,"qty":1,"addPrice":0,
        "bundledPrice":5,"bundledItems":[{"id":1,"serial":["a",null]}]}})"));
    // The failure climbs from the null serial to the item and from there to the offer, where it
    // stops: the promotion is still returned, with bundledSale empty.
    EXPECT_FALSE(badSerial.bundledSale);

    // written and read back: the same promotions, offers through their own writers
    for (const auto& promotion : *promotions) {
        const Json written = promotion.toJson();
        // The second reading is compared by its written form, so what counts is that nothing
        // written gets lost or changed on the way back.
        EXPECT_EQ(PromotionEntity::fromJson(Json::parse(written.dump())).toJson(), written);
    }
    const Json written = addOn.toJson();
    // An offer that is not set keeps its key with a null value, unlike the tax keys of a bundled
    // item, which disappear when unset.
    EXPECT_EQ(keysOf(written),
              "id,storeSkuId,skuId,goodsId,name,attributeValue,unitName,unitId,retailPrice,isBundle,isAddOn,"
              "isGiftPurchase,isPriceDrop,addPurchase,bundledSale,giftPurchase,priceDrop");
    EXPECT_EQ(keysOf(written["addPurchase"]), "actId,qty,addPrice,bundledPrice,bundledItems");
    EXPECT_TRUE(written["priceDrop"].is_null());
    EXPECT_EQ(keysOf(bundle.toJson()["priceDrop"]), "actId,mainItem");
    EXPECT_EQ(keysOf(bundle.toJson()["priceDrop"]["mainItem"]), "retailPrice,activePrice,discountRate");
}

}  // namespace
}  // namespace data_module::testing

namespace data_module::testing {
namespace {

// The converter reaches these records by name (nested records, the list dispatch, the sync
// worker's answers).
TEST_F(PromotionTest, TheRecordsOfPromotionsPaymentsPointsAndReceiptTemplatesAreRegistered) {
    // The records are looked up by text, so the receipt types can be checked without including
    // their header. A name must match the registered one exactly, and a renamed record needs its
    // entry here changed too.
    for (const char* name :
         {"OrganizationEntity", "PaymentMethodEntity", "PaymentResultEntity", "PasswordExpiryInfoEntity",
          "PointsConfigEntity", "PointsConfigDeductOrderRule", "PromotionEntity", "PromotionAttachItem",
          "PromotionBundledItem", "PromotionPriceDropEntity", "PromotionPriceDropItem", "ReceiptEntity",
          "ReceiptValue", "ReceiptCompany", "ReceiptDocument", "ReceiptCustomer", "ReceiptTable",
          "ReceiptTotal", "ReceiptOther"}) {
        EXPECT_TRUE(jsonConvert().registry().isRegistered(name)) << name;
    }
}

}  // namespace
}  // namespace data_module::testing
