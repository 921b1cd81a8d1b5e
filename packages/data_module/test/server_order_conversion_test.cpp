// Sale and refund details the server holds, turned back into local order bodies and cart lines.
#include "entity_test_support.h"

#include "data_module/src/domain/policy/sku_item_conversion.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/src/vo/presale_order_line.h"

#include <QUuid>

#include <set>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// Exercises the conversion of a parsed server order detail into an OrdersVo body, and of a single
// order line into a SkuItem cart line. JSON from a seed file or an inline literal becomes an
// entity, the entity goes through a static conversion, and the resulting fields are compared with
// literal values. The status text given to fromOrderDetail picks the figures, "1" for a sale and
// "2" for a refund, so several tests push the same JSON through both. The tests share no state:
// each one builds its own input and changes a seed only in its own Json copy before parsing.
class ServerOrderConversionTest : public JsonTest {
public:
    // A failed parse is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The test then goes on with an empty entity, so later mismatches may only be
    // a consequence of the first failure.
    static OrderDetailEntity detail(const Json& map) {
        auto read = fromJsonAsT<OrderDetailEntity>(map);
        EXPECT_TRUE(read) << map.dump();
        return read.value_or(OrderDetailEntity{});
    }
    static OrderDetailEntity seedDetail(const char* file) { return detail(seed(file)); }
    // The entity lives only for this call, so tests using this helper rely on the returned body
    // holding its own values and no pointers into the entity.
    static OrdersVo converted(const char* status, const Json& map) {
        const auto d = detail(map);
        return OrdersVo::fromOrderDetail(status, &d);
    }
    // Malformed text makes Json::parse throw, which ends the test at once instead of yielding an
    // empty line.
    static OrderDetailInfoList line(const char* map) {
        return OrderDetailInfoList::fromJson(Json::parse(map));
    }
};

// The expected literals repeat the figures of the sale seed, so a change to that seed needs the
// same change here.
TEST_F(ServerOrderConversionTest, ASaleTakesTheSaleFiguresOfItsHeader) {
    const auto sale = seedDetail("pos_order_order_info.json");
    const OrdersVo body = OrdersVo::fromOrderDetail("1", &sale);
    ASSERT_TRUE(body.form);
    const OrdersFormVo& form = *body.form;
    EXPECT_EQ(form.status, "1");
    EXPECT_EQ(form.cashierName, "Peter Otieno");
    // the server's amount before points; what was paid is after them
    EXPECT_EQ(form.actual, "1255.50");
    // Amounts are compared as text, so "1245.5" and "1245.50" would not be equal here. By value,
    // 1255.50 less the 10.00 paid with points gives 1245.50.
    EXPECT_EQ(form.actualAmount, "1245.5");
    EXPECT_EQ(form.promotionDiscountAmount, "4.50");
    EXPECT_EQ(form.pointDeductAmount, "10.00");
    EXPECT_EQ(form.pointDeductPoints, 100);
    EXPECT_EQ(form.pointDeductRuleId, 3);
    EXPECT_EQ(form.pointEarnPoints, 12);
    EXPECT_EQ(form.couponAmount, "12.50");
    EXPECT_EQ(form.total, "1270.50");
    EXPECT_EQ(form.discount, "25.00");
    // This agrees with the discount above at the 16 percent rate of the lines: 25.00 / 1.16 =
    // 21.55 after rounding.
    EXPECT_EQ(form.excludingTaxDiscount, "21.55");
    EXPECT_EQ(form.number, "PS2403050012");
    EXPECT_EQ(form.subNumber, "PS2403050012-1");
    EXPECT_EQ(form.gmtCreateSecStr, "2024-03-05 09:12:44");
    EXPECT_EQ(form.data, "--");  // the server sent no remark
    // The order type of the header is separate from that of a line: the header has 3 while the
    // rice line below has 1.
    EXPECT_EQ(form.orderType, 3);
    EXPECT_EQ(form.isTaxFree, 0);
    EXPECT_EQ(form.peopleName, "Grace Wanjiru");
    // The order of the identifiers counts too. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(form.paymentIdentifier, (std::vector<std::string>{"MP-QK3X9", "CASH"}));
    // the refund figures stay out of a sale
    EXPECT_FALSE(form.returnDiscount);
    EXPECT_FALSE(form.actualRefundAmount);
    EXPECT_FALSE(form.returnTimeSecStr);
    // the identifiers of a new document stay none
    EXPECT_FALSE(form.id);
    EXPECT_FALSE(form.userId);
    EXPECT_FALSE(form.shiftId);
    EXPECT_FALSE(form.customerId);

    ASSERT_TRUE(form.customer);
    EXPECT_EQ(form.customer->name, "Amina Njoroge");
    EXPECT_EQ(form.customer->phone, "0712345678");
    EXPECT_EQ(form.customer->vatNo, "P051234567X");
    EXPECT_EQ(form.customer->email, "amina@example.test");
    EXPECT_FALSE(form.customer->id);

    ASSERT_TRUE(body.settlementList);
    // The exact size is asserted before at(1) is read, so a shorter list stops the test here and
    // not with an exception.
    ASSERT_EQ(body.settlementList->size(), 2u);
    const SettlementVo& mpesa = body.settlementList->at(1);
    EXPECT_EQ(mpesa.paymentType, 7);
    EXPECT_EQ(mpesa.paymentTypeDesc, "M-Pesa");
    EXPECT_EQ(mpesa.amount, "745.50");
    EXPECT_EQ(mpesa.paymentStage, 2);
    EXPECT_EQ(mpesa.timeSecStr, "2024-03-05 09:13:02");
    EXPECT_FALSE(mpesa.id);
    EXPECT_FALSE(mpesa.orderId);

    ASSERT_TRUE(body.posInfoList);
    ASSERT_EQ(body.posInfoList->size(), 2u);
    const PosInfoVo& rice = body.posInfoList->at(0);
    EXPECT_FALSE(rice.id);
    EXPECT_EQ(rice.goodsId, 3301);
    EXPECT_EQ(rice.goodsName, "Basmati Rice 5kg");
    EXPECT_EQ(rice.goodSpecificsInfoId, 8801);
    EXPECT_EQ(rice.specificationAttribute, "5kg");
    EXPECT_EQ(rice.multiUnitInfoId, 12);
    EXPECT_EQ(rice.multiUnitName, "bag");
    EXPECT_EQ(rice.baseUnitId, 11);
    EXPECT_EQ(rice.unitConvertValue, 5);
    EXPECT_EQ(rice.priceIncludingTax, "612.50");
    EXPECT_EQ(rice.finalPriceIncludingTax, "600.00");
    // The line figures fit together: 2 bags at 600.00 make 1200.00, and the price cut of 612.50 -
    // 600.00 = 12.50 on each bag makes the discount of 25.00.
    EXPECT_EQ(rice.total, "1200.00");
    // The raw value counts ten-thousandths, so a quantity of 2 is 20000.
    EXPECT_EQ(rice.nums.value, 20000);
    EXPECT_EQ(rice.goodTaxRate, "16");
    EXPECT_EQ(rice.saleTaxRate, "16");
    EXPECT_EQ(rice.goodTaxAmount, "165.52");
    // Tax is contained in the line total: 1200.00 / 1.16 = 1034.48, and the remaining 165.52 is
    // the tax amount above.
    EXPECT_EQ(rice.taxableAmount, "1034.48");
    EXPECT_EQ(rice.discountAmount, "25.00");
    EXPECT_EQ(rice.taxSelectionType, "SINGLE_RATE");
    EXPECT_EQ(rice.taxSelectionId, 3);
    EXPECT_EQ(rice.orderType, 1);
    EXPECT_EQ(rice.pointRedeemEnabled, 0);
    EXPECT_FALSE(rice.isFullReturn);
    // A sale line has no list of returned serials at all, which differs from the empty list that a
    // refund line gets.
    EXPECT_FALSE(rice.returnSerial);
    EXPECT_EQ(body.posInfoList->at(1).serial, (std::vector<std::string>{"356938035643809"}));
    // a converted body is still one this system writes and reads back
    const auto again = OrdersVo::fromJson(body.toJson());
    ASSERT_TRUE(again.isRight());
    EXPECT_EQ(again.right().posInfoList->size(), 2u);
}

// The same header type is filled from the refund keys here, so fields that a sale leaves none are
// set, and some sale fields are none.
TEST_F(ServerOrderConversionTest, ARefundTakesTheRefundFiguresOfItsHeader) {
    const auto refund = seedDetail("pos_order_return_info.json");
    const OrdersVo body = OrdersVo::fromOrderDetail("2", &refund);
    ASSERT_TRUE(body.form);
    const OrdersFormVo& form = *body.form;
    EXPECT_EQ(form.status, "2");
    EXPECT_EQ(form.cashierName, "Peter Otieno");
    EXPECT_EQ(form.actual, "306.25");
    EXPECT_EQ(form.actualAmount, "306.25");
    EXPECT_EQ(form.actualRefundAmount, "306.25");
    // A zero discount sent by the server stays "0". The placeholder "--" is kept for a missing
    // value, as the next test shows.
    EXPECT_EQ(form.returnDiscount, "0");
    EXPECT_EQ(form.returnTotal, "306.25");
    EXPECT_EQ(form.pointDeductAmount, "0");
    EXPECT_EQ(form.pointDeductPoints, 0);
    EXPECT_EQ(form.pointEarnPoints, 3);
    EXPECT_FALSE(form.pointDeductRuleId);
    EXPECT_FALSE(form.promotionDiscountAmount);
    EXPECT_FALSE(form.couponAmount);
    ASSERT_TRUE(form.customer);
    EXPECT_EQ(form.customer->name, "Amina Njoroge");
    EXPECT_EQ(form.customer->phone, "");  // the server sent none

    ASSERT_TRUE(body.posInfoList);
    ASSERT_EQ(body.posInfoList->size(), 1u);
    const PosInfoVo& rice = body.posInfoList->at(0);
    EXPECT_EQ(rice.isFullReturn, false);
    // In ten-thousandths again: 5000 is half a unit.
    EXPECT_EQ(rice.returnNums.value, 5000);
    EXPECT_EQ(rice.goodTaxAmount, "42.24");
    // Taxable amount and tax add up to the refund: 264.01 + 42.24 = 306.25, with 306.25 / 1.16 =
    // 264.01 after rounding.
    EXPECT_EQ(rice.taxableAmount, "264.01");
    EXPECT_EQ(rice.serial, std::vector<std::string>{});
    // Both serial lists are present but empty on a refund line, so callers can tell "nothing
    // returned by serial" from "not a refund".
    EXPECT_EQ(rice.returnSerial, std::vector<std::string>{});
}

// One header carries sale and refund keys with different values and is converted under both kinds.
// A key read for the wrong kind would therefore show up as the other kind's value.
TEST_F(ServerOrderConversionTest, TheKindDecidesWhichHeaderKeysCount) {
    Json map = seed("pos_order_return_info.json");
    // A null must count like a missing key: the refund then shows "--", and the sale does not fill
    // the field under either condition.
    map["form"]["returnDiscount"] = nullptr;
    map["form"]["pointEarnPoints"] = 8;
    map["form"]["userName"] = "Sale Cashier";
    const OrdersVo refund = converted("2", map);
    EXPECT_EQ(refund.form->returnDiscount, "--");
    // The refund takes its 3 points from a key of its own, so the 8 written into pointEarnPoints
    // must not reach it.
    EXPECT_EQ(refund.form->pointEarnPoints, 3);
    EXPECT_EQ(refund.form->cashierName, "Peter Otieno");

    const OrdersVo sale = converted("1", map);
    EXPECT_FALSE(sale.form->returnDiscount);
    EXPECT_EQ(sale.form->pointEarnPoints, 8);
    EXPECT_EQ(sale.form->cashierName, "Sale Cashier");
    // The expected text is read from the same Json, so this follows the seed without a literal to
    // maintain.
    EXPECT_EQ(sale.form->actual, map["form"]["actual"].get<std::string>());
    EXPECT_FALSE(sale.form->actualRefundAmount);
}

// A sale's earned points are the sum of two optional header keys, each counting as zero when
// absent: 10 + 5 = 15, and 5 alone stays 5.
TEST_F(ServerOrderConversionTest, EarnedPointsOfASaleAddTheMarginPoints) {
    struct Case {
        const char* form;
        std::optional<int64_t> points;
    };
    const Case cases[] = {
        {R"({"pointEarnPoints":10})", 10},
        {R"({"pointEarnPoints":10,"profitMarginEarnPoints":5})", 15},
        {R"({"profitMarginEarnPoints":5})", 5},
        {"{}", 0},  // a header without either still earns 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Json map = Json::object();
        map["form"] = Json::parse(c.form);
        // The converted body is a temporary that lives until the end of this statement, so its
        // form can be read here but must not be kept by reference.
        EXPECT_EQ(converted("1", map).form->pointEarnPoints, c.points);
    }
    // without a header there is nothing to add up
    EXPECT_FALSE(converted("1", Json::object()).form->pointEarnPoints);
}

TEST_F(ServerOrderConversionTest, ADetailWithoutHeaderOrListsGivesTheFallbacks) {
    const OrderDetailEntity empty = detail(Json::object());
    // The empty entity and the null pointer have to give the same body. The cast is needed because
    // a bare nullptr has a type of its own, and the list's element type could not be deduced.
    for (const OrderDetailEntity* d : {&empty, static_cast<const OrderDetailEntity*>(nullptr)}) {
        for (const char* status : {"1", "2"}) {
            SCOPED_TRACE(std::string(status) + (d ? " empty detail" : " no detail"));
            const OrdersVo body = OrdersVo::fromOrderDetail(status, d);
            ASSERT_TRUE(body.form);
            EXPECT_EQ(body.form->data, "--");
            // The status comes from the argument, which is why it is set even when there is no
            // header to read.
            EXPECT_EQ(body.form->status, status);
            EXPECT_EQ(body.form->isTaxFree, 0);
            EXPECT_EQ(body.form->validInventory, 0);
            EXPECT_FALSE(body.form->orderType);  // taken from the header, which has none
            EXPECT_FALSE(body.form->total);
            ASSERT_TRUE(body.form->customer);
            // The fallbacks differ by field: name and phone become empty text, while the VAT
            // number stays none.
            EXPECT_EQ(body.form->customer->name, "");
            EXPECT_EQ(body.form->customer->phone, "");
            EXPECT_FALSE(body.form->customer->vatNo);
            ASSERT_TRUE(body.settlementList);  // payment lines are always a list
            EXPECT_TRUE(body.settlementList->empty());
            // Product lines stay none without an infoList, in contrast to the payment lines, so
            // readers must test posInfoList before using it.
            EXPECT_FALSE(body.posInfoList);
        }
    }
    EXPECT_EQ(OrdersVo::fromOrderDetail("2", nullptr).form->returnDiscount, "--");
}

// Each line gets a bundle, an add-on and a gift part even when the server sent no promotion. The
// status decides whether the plain keys or those with the return prefix fill them.
TEST_F(ServerOrderConversionTest, EveryLineHasItsThreePromotionPartsOfItsKind) {
    Json map = Json::object();
    map["form"] = Json::object();
    map["infoList"] = Json::parse(R"([
        {"goodsId": 1},
        {"goodsId": 2,
         "promotionBundledSale": {"actId": 7, "bundledPrice": "30", "bundledItems": [{"skuId": 71, "qty": 2}]},
         "promotionAddPurchase": {"actId": 8, "addPrice": "5.5"},
         "promotionGiftPurchase": {"actId": 9, "bundledItems": [{"skuId": 91}]},
         "returnPromotionBundledSale": {"actId": 17, "bundledPrice": "13"},
         "returnPromotionAddPurchase": {"actId": 18, "addPrice": "1.5", "bundledItems": [{"skuId": 81}]},
         "returnPromotionGiftPurchase": {"actId": 19}}
    ])");
    // One row holds the status, the line index and the expected act id, price and item count of
    // each part. Act ids 7 to 9 belong to the sale keys and 17 to 19 to the refund keys, so a
    // mix-up is visible.
    struct Case {
        const char* status;
        std::size_t line;
        int64_t bundleAct;
        const char* bundledPrice;
        std::size_t bundleItems;
        int64_t addOnAct;
        const char* addPrice;
        std::size_t addOnItems;
        int64_t giftAct;
        std::size_t giftItems;
    };
    const Case cases[] = {
        {"1", 0, 0, "", 0, 0, "", 0, 0, 0},  // no promotions: the parts all the same
        {"2", 0, 0, "", 0, 0, "", 0, 0, 0},
        {"1", 1, 7, "30", 1, 8, "5.5", 0, 9, 1},
        {"2", 1, 17, "13", 0, 18, "1.5", 1, 19, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " line " + std::to_string(c.line));
        // The line is copied out because the converted body is a temporary; a reference into its
        // list would dangle after this statement. The local name also hides the fixture's line()
        // helper inside the loop.
        const PosInfoVo line = converted(c.status, map).posInfoList->at(c.line);
        ASSERT_TRUE(line.bundleVo && line.addOnVo && line.giftVo);
        EXPECT_EQ(line.bundleVo->actId, c.bundleAct);
        EXPECT_EQ(line.bundleVo->bundledPrice, c.bundledPrice);
        EXPECT_EQ(line.bundleVo->bundledItems.size(), c.bundleItems);
        EXPECT_EQ(line.addOnVo->actId, c.addOnAct);
        EXPECT_EQ(line.addOnVo->addPrice, c.addPrice);
        EXPECT_EQ(line.addOnVo->bundledItems.size(), c.addOnItems);
        EXPECT_EQ(line.giftVo->actId, c.giftAct);
        // The gift price is "0" in all four cases, unlike the bundle and add-on prices, which fall
        // back to empty text.
        EXPECT_EQ(line.giftVo->giftPrice, "0");
        EXPECT_EQ(line.giftVo->bundledItems.size(), c.giftItems);
    }
    EXPECT_EQ(converted("1", map).posInfoList->at(1).bundleVo->bundledItems[0].skuId, 71);
}

// The flag sits on the header but changes a field of each line: saleTaxRate turns to "0", while
// goodTaxRate keeps the line's own "16".
TEST_F(ServerOrderConversionTest, ATaxFreeOrderShowsRateZeroWhileEachLineKeepsItsRate) {
    Json map = seed("pos_order_order_info.json");
    map["form"]["isTaxFree"] = 1;
    // Only the first line gets a tax type, so the second can show that no id is made up when the
    // type is missing.
    map["infoList"][0]["goodsTaxType"] = Json::parse(R"({"id":4,"taxName":"VAT","taxRate":"16"})");
    // The sale seed is also converted as a refund, since the tax-free flag must work the same for
    // both kinds.
    for (const char* status : {"1", "2"}) {
        SCOPED_TRACE(status);
        const OrdersVo body = converted(status, map);
        EXPECT_EQ(body.form->isTaxFree, 1);
        for (const auto& line : *body.posInfoList) {
            EXPECT_EQ(line.saleTaxRate, "0");
            EXPECT_EQ(line.goodTaxRate, "16");
        }
        const PosInfoVo& rice = body.posInfoList->at(0);
        ASSERT_TRUE(rice.taxType);
        EXPECT_EQ(rice.taxType->taxName, "VAT");
        EXPECT_EQ(rice.taxTypeId, 4);
        EXPECT_FALSE(body.posInfoList->at(1).taxTypeId);  // no tax type, no id
    }
}

// The quantities may arrive as text or as numbers and with different decimals, so they have to be
// compared after parsing: "2" equals "2.0000", but not "0.5".
TEST_F(ServerOrderConversionTest, AFullReturnComparesTheQuantitiesByValue) {
    struct Case {
        const char* line;
        bool full;
    };
    const Case cases[] = {
        {R"({"nums":"2","returnNums":"2.0000"})", true},
        {R"({"nums":2,"returnNums":"2"})", true},
        {R"({"nums":"2","returnNums":"0.5"})", false},
        {"{}", true},  // both absent: both zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PosInfoVo refund = PosInfoVo::fromOrderLine(line(c.line), "2", nullptr);
        EXPECT_EQ(refund.isFullReturn, c.full);
        // For a sale the flag is not raised even when the quantities match, so the status matters
        // before the comparison does.
        EXPECT_FALSE(PosInfoVo::fromOrderLine(line(c.line), "1", nullptr).isFullReturn);
    }
}

// A numeric id becomes text, 42 giving "42", and a text id passes through unchanged. A missing or
// null id leaves both fields none and must not become the text "null".
TEST_F(ServerOrderConversionTest, TheShiftIdGoesIntoBothShiftFieldsAsText) {
    struct Case {
        const char* shift;  // JSON object, or nullptr for none
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"{}", std::nullopt},
        {R"({"shift_id":null,"status":0})", std::nullopt},
        {R"({"shift_id":42})", "42"},
        {R"({"shift_id":"S-7","status":0})", "S-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift ? c.shift : "none");
        OrdersVo body;
        // The header has to exist first, because setShiftFrom does not create one, as the last
        // check of this test shows.
        body.form = OrdersFormVo{};
        // The first branch spells out the optional so that both sides of the conditional have a
        // common type with nullopt.
        body.setShiftFrom(c.shift ? std::optional<JsonMap>(JsonMap(Json::parse(c.shift))) : std::nullopt);
        EXPECT_EQ(body.form->shiftId, c.id);
        EXPECT_EQ(body.form->shiftHandoverId, c.id);
    }
    // a shift found without a header to hold it changes nothing
    OrdersVo headless;
    headless.setShiftFrom(JsonMap(Json::parse(R"({"shift_id":42})")));
    EXPECT_FALSE(headless.form);
}

TEST_F(ServerOrderConversionTest, APresaleLineIsOneOfActType5) {
    EXPECT_TRUE(isPresaleOrderLine(line(R"({"promotionActType":5})")));
    EXPECT_FALSE(isPresaleOrderLine(line(R"({"promotionActType":4})")));
    EXPECT_FALSE(isPresaleOrderLine(line("{}")));
}

// The cart line takes its own id from the order line and its skuId from goodSpecificsInfoId. The
// presale terms travel in the attached promotion object.
TEST_F(ServerOrderConversionTest, AnOrderLineBecomesAPresaleCartLine) {
    const OrderDetailInfoList presale = line(R"({
        "id": 77001, "goodsId": 3301, "goodsName": "Basmati Rice 5kg", "goodsMainImg": "https://img/rice.png",
        "goodSpecificsInfoId": 8801, "goodSpecificsInfo": "5kg", "multiUnitInfoId": 12, "multiUnitName": "bag",
        "baseUnitId": 11, "unitConvertValue": 5, "originPriceIncludingTax": "650.00", "nums": "2",
        "goodTaxRate": "16", "goodsTaxType": {"id": 4, "taxName": "VAT", "taxRate": "16"},
        "serial": ["SN-1", "SN-2"], "promotionActType": 5,
        "promotionPresale": {"actId": 31, "depositAmount": "100", "deductibleAmount": "150"}})");
    const SkuItem item = SkuItemConversion::toSkuItem(presale);
    EXPECT_EQ(item.id, 77001);
    EXPECT_EQ(item.skuId, 8801);
    EXPECT_EQ(item.goodsId, 3301);
    EXPECT_EQ(item.name, "Basmati Rice 5kg");
    EXPECT_EQ(item.originPrice, "650.00");
    // Both price fields get the one original price of the line, since an order line carries no
    // separate maximum.
    EXPECT_EQ(item.maxOriginPrice, "650.00");
    EXPECT_EQ(item.imageURL, "https://img/rice.png");
    EXPECT_EQ(item.quantity, QuantityElement::from(2));
    // The serial flag follows from the list: two serials set it, and the empty list of the next
    // test does not.
    EXPECT_TRUE(item.isSerial);
    EXPECT_EQ(item.serials, (std::vector<std::string>{"SN-1", "SN-2"}));
    EXPECT_EQ(item.unitId, 12);
    EXPECT_EQ(item.baseUnitId, 11);
    EXPECT_EQ(item.unitConvertValue, 5);
    EXPECT_EQ(item.unitName, "bag");
    EXPECT_EQ(item.specificationAttribute, "");  // the specification goes with the promotion
    EXPECT_EQ(item.saleTaxRate, "16");
    ASSERT_TRUE(item.saleTaxType);
    EXPECT_EQ(item.saleTaxType->id, 4);
    EXPECT_TRUE(item.isPresale);
    // One combined check covers the remaining kind flags, so a failure here tells that some flag
    // is set but not which one.
    EXPECT_FALSE(item.isTriggerPresale || item.isBundle || item.isAddOn || item.isGiftPurchase ||
                 item.isPriceDrop || item.isSubBundle || item.isSubAddOn || item.isSingleSku ||
                 item.isMulUnit || item.isMulSpecification);
    EXPECT_EQ(item.priceDropRate, 0);
    EXPECT_EQ(item.pointRedeemEnabled, 0);
    EXPECT_EQ(item.orderType, 1);
    EXPECT_FALSE(item.changedPrice || item.stock || item.taxSelection || item.pointDeductPoints ||
                 item.couponAmount || item.productionMethod);

    ASSERT_TRUE(item.promotion);
    // The static_cast below does no runtime check, so the kind must be confirmed before the
    // promotion is read as a presale.
    ASSERT_EQ(item.promotion->kind(), PromotionKind::presale);
    const auto& promotion = static_cast<const PromotionPresale&>(*item.promotion);
    EXPECT_EQ(promotion.id, 0);
    // The order line's id lands in storeSkuId, while the promotion's own id stays 0.
    EXPECT_EQ(promotion.storeSkuId, 77001);
    EXPECT_EQ(promotion.actId, 31);
    EXPECT_EQ(promotion.name, "Basmati Rice 5kg");
    EXPECT_EQ(promotion.attributeValue, "5kg");
    EXPECT_EQ(promotion.skuId, 8801);
    EXPECT_EQ(promotion.goodsId, 3301);
    EXPECT_EQ(promotion.unitName, "bag");
    EXPECT_EQ(promotion.unitId, 12);
    EXPECT_EQ(promotion.retailPrice, "650.00");
    EXPECT_TRUE(promotion.bundledItems.empty());
    EXPECT_EQ(promotion.depositAmount, "100");
    EXPECT_EQ(promotion.deductibleAmount, "150");
}

// Absent keys and keys that are present but empty must lead to the same cart line. Amounts fall
// back to "0", texts to an empty string, and tax rate and tax type to none.
TEST_F(ServerOrderConversionTest, ABareOrderLineTakesTheCartLineFallbacks) {
    for (const char* map : {"{}", R"({"serial":[],"promotionPresale":{}})"}) {
        SCOPED_TRACE(map);
        const SkuItem item = SkuItemConversion::toSkuItem(line(map));
        EXPECT_EQ(item.id, 0);
        EXPECT_EQ(item.skuId, 0);
        EXPECT_EQ(item.name, "");
        EXPECT_EQ(item.originPrice, "0");
        EXPECT_EQ(item.maxOriginPrice, "0");
        EXPECT_EQ(item.imageURL, "");
        EXPECT_EQ(item.unitName, "");
        EXPECT_FALSE(item.isSerial);
        EXPECT_TRUE(item.serials.empty());
        EXPECT_FALSE(item.saleTaxRate);
        EXPECT_FALSE(item.saleTaxType);
        // The promotion is created even when the line has no promotionPresale, with zero amounts
        // in place of the terms.
        const auto& promotion = static_cast<const PromotionPresale&>(*item.promotion);
        EXPECT_EQ(promotion.actId, 0);
        EXPECT_EQ(promotion.depositAmount, "0");
        EXPECT_EQ(promotion.deductibleAmount, "0");
        EXPECT_EQ(promotion.retailPrice, "0");
        EXPECT_EQ(promotion.attributeValue, "");
    }
}

TEST_F(ServerOrderConversionTest, EveryConversionMakesANewRandomUuid) {
    const OrderDetailInfoList same = line(R"({"id":1,"goodsId":2})");
    std::set<std::string> uuids;
    for (int i = 0; i < 3; ++i) {
        const std::string uuid = SkuItemConversion::toSkuItem(same).uuid;
        // Text that is no UUID parses to a null QUuid, whose version is not Random, so malformed
        // output fails here as well.
        EXPECT_EQ(QUuid::fromString(QString::fromStdString(uuid)).version(), QUuid::Random) << uuid;
        // 32 hex digits and 4 hyphens make 36 characters; the braces that QUuid adds by default
        // would make 38.
        EXPECT_EQ(uuid.size(), 36u) << uuid;
        uuids.insert(uuid);
    }
    EXPECT_EQ(uuids.size(), 3u);

    EXPECT_TRUE(SkuItemConversion::toSkuItems({}).empty());
    // The results keep the order of the input, which the index checks below depend on.
    const auto items = SkuItemConversion::toSkuItems({line(R"({"id":1})"), line(R"({"id":2})"), same});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 2);
    // Both of these lines have id 1, so the difference shows that the uuid does not depend on the
    // line's content.
    EXPECT_NE(items[2].uuid, items[0].uuid);
}

}  // namespace
}  // namespace data_module::testing
