// The server's promotions of a goods line as the actions cart lines carry.
#include "entity_test_support.h"

#include "data_module/src/domain/policy/promotion_conversion.h"

namespace data_module::testing {
namespace {

// Builds the server records the tests convert; each test supplies only the flags and parts it is
// about.
class PromotionConversionTest : public JsonTest {
public:
    // A promotion with its common values, the given flags and parts added.
    static PromotionEntity promotion(const char* flagsAndParts) {
        // The identifiers all differ, so a field filled from the wrong source shows up in the
        // comparisons.
        Json map = Json::parse(R"({"id": 501, "storeSkuId": 601, "skuId": 8801, "goodsId": 3301,
            "name": "Basmati Rice", "attributeValue": "5kg", "unitName": "bag", "unitId": 12,
            "retailPrice": 100})");
        // Top-level keys given by the test replace the common ones, which is how a test sets its
        // own retailPrice over the 100 here. The argument must be a whole JSON object, braces
        // included.
        map.update(Json::parse(flagsAndParts));
        return PromotionEntity::fromJson(map);
    }
};

// Members of an object without the braces, to be wrapped by promotionWithParts. Each part has its
// own actId, 11 to 14, and each attached item its own skuId, 71 to 73, so a result tells which
// part it came from.
constexpr const char* kConversionParts = R"(
    "addPurchase": {"actId": 11, "qty": 1, "addPrice": 9.9, "bundledPrice": 0, "bundledItems": [{"skuId": 71}]},
    "bundledSale": {"actId": 12, "qty": 1, "addPrice": 0, "bundledPrice": 180, "bundledItems": [{"skuId": 72}]},
    "giftPurchase": {"actId": 13, "qty": 3, "addPrice": 0, "bundledPrice": 0, "bundledItems": [{"skuId": 73}]},
    "priceDrop": {"actId": 14, "mainItem": {"retailPrice": 100, "activePrice": 79.5, "discountRate": 20}})";

std::string promotionWithParts(const char* flags, bool parts = true) {
    // The comma goes in only when flags come before the parts; with empty flags it would open the
    // object and make the JSON invalid.
    return std::string("{") + flags + (parts ? std::string(*flags ? "," : "") + kConversionParts : "") + "}";
}

// All four parts are present in every row, so the flags and the order in which they are tested are
// all that can decide the kind.
TEST_F(PromotionConversionTest, TheFirstFlagWithItsPartDecidesTheKind) {
    // An empty kind stands for no action at all; actId is then not compared.
    struct Case {
        const char* map;
        std::optional<PromotionKind> kind;
        int64_t actId;
    };
    // The order is add-on, bundle, gift, price drop. The rows with several flags set each kind
    // against the next one down, so swapping two neighbours in the converter fails a row.
    const std::vector<std::pair<std::string, Case>> table = {
        {"add-on", {R"("isAddOn": true)", PromotionKind::addOn, 11}},
        {"bundle", {R"("isBundle": true)", PromotionKind::bundle, 12}},
        {"gift", {R"("isGiftPurchase": true)", PromotionKind::gift, 13}},
        {"price drop", {R"("isPriceDrop": true)", PromotionKind::priceDrop, 14}},
        {"add-on wins over bundle", {R"("isAddOn": true, "isBundle": true)", PromotionKind::addOn, 11}},
        {"bundle wins over gift and drop",
         {R"("isBundle": true, "isGiftPurchase": true, "isPriceDrop": true)", PromotionKind::bundle, 12}},
        {"gift wins over drop", {R"("isGiftPurchase": true, "isPriceDrop": true)", PromotionKind::gift, 13}},
        {"no flag", {"", std::nullopt, 0}},
    };
    for (const auto& [name, c] : table) {
        SCOPED_TRACE(name);
        const auto action = toPromotionAction(promotion(promotionWithParts(c.map).c_str()));
        // Without a kind there is no action whose fields could be compared, so the row ends here.
        if (!c.kind) {
            EXPECT_FALSE(action);
            continue;
        }
        ASSERT_TRUE(action);
        EXPECT_EQ(action->kind(), *c.kind);
        // The actId belongs to the chosen part, while the id and the fields after it come from the
        // promotion record itself.
        EXPECT_EQ(action->actId, c.actId);
        EXPECT_EQ(action->id, 501);
        EXPECT_EQ(action->storeSkuId, 601);
        EXPECT_EQ(action->skuId, 8801);
        EXPECT_EQ(action->goodsId, 3301);
        EXPECT_EQ(action->name, "Basmati Rice");
        EXPECT_EQ(action->attributeValue, "5kg");
        EXPECT_EQ(action->unitName, "bag");
        EXPECT_EQ(action->unitId, 12);
        // The JSON has the integer 100, yet the text carries a decimal: prices are written as
        // floating-point numbers.
        EXPECT_EQ(action->retailPrice, "100.0");
    }
}

// A flag alone does not settle the kind: when its part is absent the converter goes on to the next
// flag, and gives no action when none of them has its part.
TEST_F(PromotionConversionTest, AFlagWithoutItsPartPassesToTheNextTest) {
    struct Case {
        const char* name;
        std::string map;
        std::optional<PromotionKind> kind;
    };
    // The first row falls through one step and the second through three, down to the price drop.
    // The last row is the reverse case, parts with no flag to select them.
    const Case cases[] = {
        {"add-on without part, bundle with",
         R"({"isAddOn": true, "isBundle": true, "bundledSale": {"actId": 12, "qty": 0, "addPrice": 0,
             "bundledPrice": 5}})",
         PromotionKind::bundle},
        {"every flag, only the drop's part",
         R"({"isAddOn": true, "isBundle": true, "isGiftPurchase": true, "isPriceDrop": true,
             "priceDrop": {"actId": 14}})",
         PromotionKind::priceDrop},
        {"every flag, no part",
         R"({"isAddOn": true, "isBundle": true, "isGiftPurchase": true, "isPriceDrop": true})", std::nullopt},
        {"parts without flags", promotionWithParts(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = toPromotionAction(promotion(c.map.c_str()));
        // Comparing optionals checks the kind and its absence in one step, without reading through
        // an empty action.
        EXPECT_EQ(action ? std::optional<PromotionKind>(action->kind()) : std::nullopt, c.kind);
    }
}

TEST_F(PromotionConversionTest, PricesAreNumberText) {
    const auto all = promotion(promotionWithParts(R"("isAddOn": true)").c_str());
    // The cast gives null for an action of another kind as well as for none, so the assertion
    // after it checks the concrete type too.
    const auto addOn = std::dynamic_pointer_cast<PromotionAddOn>(toPromotionAction(all));
    ASSERT_TRUE(addOn);
    EXPECT_EQ(addOn->addPrice, "9.9");

    // The retailPrice given here replaces the common one, which shows that a fraction keeps its
    // digits while the whole 180 of the part gains ".0".
    auto bundleRecord = promotion(promotionWithParts(R"("isBundle": true, "retailPrice": 12.5)").c_str());
    const auto bundle = std::dynamic_pointer_cast<PromotionBundle>(toPromotionAction(bundleRecord));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundledPrice, "180.0");
    EXPECT_EQ(bundle->retailPrice, "12.5");

    const auto gift = std::dynamic_pointer_cast<PromotionGift>(
        toPromotionAction(promotion(promotionWithParts(R"("isGiftPurchase": true)").c_str())));
    ASSERT_TRUE(gift);
    // Quantities stay integers; only prices turn into text.
    EXPECT_EQ(gift->qty, 3);

    auto drop = std::dynamic_pointer_cast<PromotionPriceDrop>(toPromotionAction(
        promotion(promotionWithParts(R"("isPriceDrop": true, "retailPrice": 0.0000001)").c_str())));
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->discountRate, 20);
    EXPECT_EQ(drop->activePrice, "79.5");
    // A very small price comes out in exponent form, so code that reads these texts has to accept
    // exponents.
    EXPECT_EQ(drop->retailPrice, "1e-7");
    // The record also holds three parts with items, but none of them may leak into a price drop.
    EXPECT_TRUE(drop->bundledItems.empty());
}

// The prices of a drop sit in its mainItem. When that is absent the action is still made, with the
// actId of the part, a zero rate and the zero price in its usual text form "0.0".
TEST_F(PromotionConversionTest, APriceDropWithoutMainItemTakesZero) {
    const auto drop = std::dynamic_pointer_cast<PromotionPriceDrop>(
        toPromotionAction(promotion(R"({"isPriceDrop": true, "priceDrop": {"actId": 14}})")));
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->actId, 14);
    EXPECT_EQ(drop->discountRate, 0);
    EXPECT_EQ(drop->activePrice, "0.0");
    EXPECT_TRUE(drop->bundledItems.empty());
}

TEST_F(PromotionConversionTest, AttachedKindsCarryTheItemsOfTheirPart) {
    struct Case {
        const char* flag;
        int64_t skuId;
    };
    // Since the record carries all three lists each time, the skuId proves that the list of the
    // flagged part was taken and not merely some list.
    const Case cases[] = {
        {R"("isAddOn": true)", 71}, {R"("isBundle": true)", 72}, {R"("isGiftPurchase": true)", 73}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        const auto action = toPromotionAction(promotion(promotionWithParts(c.flag).c_str()));
        ASSERT_TRUE(action);
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(action->bundledItems.size(), 1u);
        EXPECT_EQ(action->bundledItems[0].skuId, c.skuId);
    }
    // a part whose items never came from the server gives none, still its own list
    const auto bare = toPromotionAction(promotion(
        R"({"isAddOn": true, "addPurchase": {"actId": 1, "qty": 0, "addPrice": 1, "bundledPrice": 0}})"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->bundledItems.empty());
}

// Beyond equal contents, the action and the offer must refer to one and the same list. A converter
// that copied the items would pass the test above and fail here.
TEST_F(PromotionConversionTest, AttachedKindsHoldTheVeryListOfTheirPart) {
    struct Case {
        const char* flag;
        // A pointer to member lets one loop reach the matching part of each record.
        Opt<PromotionAttachItem> PromotionEntity::*part;
    };
    const Case cases[] = {{R"("isAddOn": true)", &PromotionEntity::addPurchase},
                          {R"("isBundle": true)", &PromotionEntity::bundledSale},
                          {R"("isGiftPurchase": true)", &PromotionEntity::giftPurchase}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // The record is kept in a variable, unlike in the tests above, because its list is changed
        // after the conversion.
        auto record = promotion(promotionWithParts(c.flag).c_str());
        const auto action = toPromotionAction(record);
        ASSERT_TRUE(action);
        // Taken by reference, so that the push below changes the list inside the record. The
        // parentheses are needed because -> binds tighter than .*
        auto& items = (record.*c.part)->bundledItems;
        EXPECT_TRUE(action->bundledItems.sharesWith(items));
        PromotionBundledItem later;
        later.skuId = 99;
        items.push_back(later);  // a later change to the offer's list is seen through the action
        // One item came with the part and one was added after the conversion; a copied list would
        // still hold one.
        ASSERT_EQ(action->bundledItems.size(), 2u);
        EXPECT_EQ(action->bundledItems[1].skuId, 99);
    }
    // a price drop gets a new list of its own
    auto record = promotion(promotionWithParts(R"("isPriceDrop": true)").c_str());
    const auto drop = toPromotionAction(record);
    // The add-on part is there to compare with because promotionWithParts adds every part,
    // whichever flag is set.
    EXPECT_FALSE(drop->bundledItems.sharesWith(record.addPurchase->bundledItems));
    record.addPurchase->bundledItems.push_back(PromotionBundledItem{});
    EXPECT_TRUE(drop->bundledItems.empty());
}

// An absent list and a malformed one are kept apart: null reads as empty, while anything else that
// is not an array, or an array with an element that is not an object, makes the whole offer fail.
TEST_F(PromotionConversionTest, AnOfferReadsItsItemsAsAListFieldWould) {
    struct Case {
        const char* items;   // JSON value of "bundledItems"
        const char* result;  // the items' sku ids, or "fails"
    };
    const Case cases[] = {
        {R"([{"skuId": 7}, {"skuId": 8}])", "7,8"},
        {"[]", ""},
        {"null", ""},
        {R"("7")", "fails"},
        {R"({"skuId": 7})", "fails"},
        {R"([{"skuId": 7}, null])", "fails"},
        {"[7]", "fails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        Json map = Json::parse(R"({"actId": 1, "qty": 1, "addPrice": 2, "bundledPrice": 3})");
        // Only this value varies; the other fields are valid in every row, so a failure can come
        // only from the items.
        map["bundledItems"] = Json::parse(c.items);
        std::string result;
        try {
            const auto offer = PromotionAttachItem::fromJson(map);
            for (const auto& item : offer.bundledItems)
                result += (result.empty() ? "" : ",") + std::to_string(item.skuId);
            // The key bundledItems is written in every row that reads, including the one where the
            // input was null.
            EXPECT_EQ(keysOf(offer.toJson()), "actId,qty,addPrice,bundledPrice,bundledItems");
            // Reading the written form back must give an equal offer, so an empty list has to
            // survive the round trip too.
            EXPECT_EQ(PromotionAttachItem::fromJson(offer.toJson()), offer);
        } catch (const std::exception&) {
            // Replaces whatever was collected before the exception, so a failure never looks like
            // a partial list.
            result = "fails";
        }
        EXPECT_EQ(result, c.result);
    }
    // through the converter a failing offer comes out as none, as any record does
    EXPECT_FALSE(jsonConvert().convert<PromotionAttachItem>(
        Json::parse(R"({"actId": 1, "qty": 1, "addPrice": 2, "bundledPrice": 3, "bundledItems": "x"})")));

    // copies of an offer share its list; a new list given to one leaves the other alone
    auto offer = PromotionAttachItem::fromJson(Json::parse(
        R"({"actId": 1, "qty": 1, "addPrice": 2, "bundledPrice": 3, "bundledItems": [{"skuId": 7}]})"));
    auto copy = offer;
    EXPECT_TRUE(copy.bundledItems.sharesWith(offer.bundledItems));
    // Assignment gives the copy another list instead of emptying the shared one, unlike push_back,
    // which changes the list for every holder. Had it emptied the list in place, the size checked
    // last would be 0.
    copy.bundledItems = std::vector<PromotionBundledItem>{};
    EXPECT_FALSE(copy.bundledItems.sharesWith(offer.bundledItems));
    EXPECT_EQ(offer.bundledItems.size(), 1u);
}

}  // namespace
}  // namespace data_module::testing
