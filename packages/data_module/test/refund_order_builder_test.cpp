// The refund order sent to the server: its header, one line per refunded sale line with the
// promotion children that go back, the tax fields of contract lines, and the made-to-order check.

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/test/pricing_test_fixture.h"
#include "service_module/src/user/open_user.h"
#include "zq_logger_kit/src/app_logger.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;

// A contract line writes these six keys together; on other lines, and on a tax-free order, they
// are missing from the JSON altogether, not written as null.
constexpr const char* kOrderTaxKeys[] = {"taxContractVersion", "taxSelectionType", "taxSelectionId",
                                         "taxSelectionName",   "taxAggregateRate", "taxComponents"};

class RefundOrderTest : public testing::PricingTest {
protected:
    // The base fixture is set up first. The user's ids then come back in the header, userId as
    // userId and storeId as retailerId.
    void SetUp() override {
        PricingTest::SetUp();
        user.userId = 88;
        user.storeId = 311;
    }

    // Unwraps the builder's result for tests that expect success. A refusal is recorded with its
    // text and an empty order returned, because GoogleTest's fatal assertions cannot be used in a
    // function that returns a value. Tests that expect a refusal call the builder directly.
    OrdersVo built(const OrderDetailEntity& sale,
                   std::optional<std::string> serverTime = "2024-03-05T10:20:30") {
        auto result =
            RefundFinanceUtils::buildRefundOrdersVo(sale, 1, std::move(serverTime), {}, "2024-03-06", user);
        if (result.isLeft()) {
            ADD_FAILURE() << result.left().toString();
            return {};
        }
        return result.right();
    }

    service_module::OpenUser user;
};

// The goods id is 1000 + id, so id 1 gives 1001 and a mix-up of line id and goods id shows. A
// refunded quantity of 0 makes a line that must stay out of the refund order.
OrderDetailInfoList orderLine(int64_t id, const char* price, const char* sold, const char* refunded,
                              const char* rate = "0") {
    OrderDetailInfoList line;
    line.id = id;
    line.goodsId = 1000 + id;
    line.priceIncludingTax = price;
    line.frontPriceIncludingTax = price;
    line.nums = QuantityElement::from(sold);
    line.returnNums = QuantityElement::from(refunded);
    line.goodTaxRate = rate;
    return line;
}

// Sets only what the promotion kinds share; a test that needs addPrice or bundledPrice sets it on
// the result.
PromotionItem orderPromotion(int64_t actId, std::vector<PromotionBundledItem> children) {
    PromotionItem promotion;
    promotion.actId = actId;
    promotion.bundledItems = std::move(children);
    return promotion;
}

// Tax goes on top of a child's price, unlike a line's own: a child of 20 at rate 10 becomes 20 + 2
// = 22, while a line of 116 at rate 16 splits into 100 + 16.
PromotionBundledItem orderChild(int64_t id, const char* retail, const char* rate) {
    PromotionBundledItem child;
    child.id = id;
    child.skuId = id;
    child.retailPrice = retail;
    child.priceIncludingTax = retail;
    child.qty = 1;
    child.goodTaxRate = rate;
    return child;
}

OrderDetailEntity saleOf(std::vector<OrderDetailInfoList> lines, OrderDetailForm form = {}) {
    // The form gets id 500 unless it brings its own; the refund lines carry this id back in
    // relation->form as their link to the sale.
    if (!form.id) form.id = 500;
    OrderDetailEntity sale;
    sale.form = std::move(form);
    sale.infoList = std::move(lines);
    return sale;
}

// The tax of the whole sold line, two units of 116: 232 gross is 200 taxable plus 32 tax at 16
// percent. A refund of one unit must therefore be given half of it. The single item repeats the
// totals, as there is one rate.
TaxSnapshot orderVatSnapshot() {
    TaxSnapshot s;
    s.selectionType = TaxSelectionType::singleRate;
    s.selectionId = 5;
    s.selectionName = "VAT";
    s.aggregateRate = "16";
    s.grossAmount = "232";
    s.taxableAmount = "200";
    s.taxAmount = "32";
    TaxSnapshotItem item;
    item.taxItemId = 5;
    item.taxName = "VAT";
    item.rate = "16";
    item.taxableAmount = "200";
    item.taxAmount = "32";
    s.items = {item};
    return s;
}

TEST_F(RefundOrderTest, TheHeaderCarriesTheSaleCustomerUserAndRefundFigures) {
    OrderDetailForm form;
    form.customerId = "42";
    form.customerName = "Ann";
    form.customerVatNo = "P051";
    form.number = "SO-1";
    form.subNumber = "R-1";
    form.data = "note";
    form.excludingTaxDiscount = "10";
    form.peopleName = "Bob";
    // Only one of the two units comes back, which makes this line take half of its discount share,
    // while its coupon of 2 reaches the header unhalved.
    OrderDetailInfoList couponLine = orderLine(2, "50", "2", "1");
    couponLine.couponAmount = "2";
    const OrdersVo order = built(saleOf({orderLine(1, "100", "1", "1"), couponLine}, form));
    ASSERT_TRUE(order.form);
    const OrdersFormVo& header = *order.form;
    // The server's time is written with a space in place of the T.
    EXPECT_EQ(header.gmtCreate, "2024-03-05 10:20:30");
    EXPECT_EQ(header.userId, 88);
    EXPECT_EQ(header.retailerId, 311);
    // The form holds the customer id as text and the header as a number.
    EXPECT_EQ(header.customerId, 42);
    EXPECT_EQ(header.number, "SO-1");
    EXPECT_EQ(header.subNumber, "R-1");
    EXPECT_EQ(header.data, "note");
    EXPECT_EQ(header.status, "2");
    // This is the refund date handed to the builder, a day later than the server time used for
    // gmtCreate.
    EXPECT_EQ(header.time, "2024-03-06");
    EXPECT_EQ(header.refundType, 1);
    ASSERT_TRUE(header.customer);
    EXPECT_EQ(header.customer->name, "Ann");
    // The sale has no phone for the customer, and the header carries empty text for it.
    EXPECT_EQ(header.customer->phone, "");
    EXPECT_EQ(header.customer->vatNo, "P051");
    EXPECT_EQ(header.isTaxFree, 0);
    // goods of 200, 10 off; the first line goes back whole, half of the second
    EXPECT_EQ(header.excludingTaxDiscount, "7.5");
    EXPECT_EQ(header.discount, "7.5");
    EXPECT_EQ(header.returnDiscount, "7.5");
    EXPECT_EQ(header.couponAmount, "2");
    EXPECT_EQ(header.originGoodTaxAmount, "0");
    EXPECT_EQ(header.peopleName, "Bob");
    EXPECT_EQ(header.orderType, 1);
    // The sale's id of 500 is not copied to the header, so the refund does not pass for the sale
    // itself; the link to it is on the lines.
    EXPECT_FALSE(header.id);
    EXPECT_TRUE(order.settlementList && order.settlementList->empty());

    const auto written = header.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    // The exact set of header keys, so a key added to or dropped from toJson fails the test.
    // returnDiscount and peopleName are set on the header above but are not among the written
    // keys.
    std::vector<std::string> sent = {"gmtCreate",
                                     "userId",
                                     "retailerId",
                                     "customerId",
                                     "number",
                                     "subNumber",
                                     "data",
                                     "status",
                                     "time",
                                     "refundType",
                                     "customer",
                                     "isTaxFree",
                                     "discount",
                                     "excludingTaxDiscount",
                                     "couponAmount",
                                     "originGoodTaxAmount",
                                     "paymentRequestId",
                                     "actual",
                                     "actualRefundAmount",
                                     "pointDeductPoints",
                                     "pointDeductAmount",
                                     "shiftId",
                                     "shiftHandoverId",
                                     "orderType",
                                     "validInventory",
                                     "nucleus",
                                     "versionCode",
                                     "id",
                                     "paidDepositAmount",
                                     "balanceDueAmount",
                                     "paymentStatus",
                                     "orderStatus",
                                     "enterpriseId",
                                     "couponId",
                                     "total",
                                     "taxAmount",
                                     "changeAmount",
                                     "cashierName",
                                     "promotionDiscountAmount",
                                     "uploadAt",
                                     "serverTime",
                                     "peopleId",
                                     "pointDeductRuleId",
                                     "pointEarnPoints"};
    // Both lists are sorted before the comparison, so the keys above can stand in any order.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(keys, sent);
    // A field without a value is still written, as null, so its key counts in the set above.
    EXPECT_TRUE(written.at("paymentRequestId").is_null());
    EXPECT_EQ(written.at("nucleus"), 2);
    EXPECT_EQ(written.at("versionCode"), 1);
}

TEST_F(RefundOrderTest, TheCreationTimeIsTheServersElseTheDevicesAndAnUnreadableOneIsRefused) {
    const auto sale = saleOf({orderLine(1, "10", "1", "1")});
    // A missing time and an empty one are treated alike: both fall back to the device's clock.
    for (const std::optional<std::string>& none :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const OrdersVo order = built(sale, none);
        ASSERT_TRUE(order.form && order.form->gmtCreate);
        // The clock's value is not known in advance, so only the shape is checked. regex_match
        // must match the whole text, so a T, a fraction or a zone at the end would fail.
        EXPECT_TRUE(
            std::regex_match(*order.form->gmtCreate, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    }
    // Text that is present but no time does not fall back to the clock; the builder returns a
    // format error instead of an order.
    const auto refused = RefundFinanceUtils::buildRefundOrdersVo(sale, 1, "yesterday", {}, "", user);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().kind(), PricingFailure::Kind::formatError);
}

TEST_F(RefundOrderTest, OnlyRefundedLinesGoWithAllThreePromotionsAndTheirLinkToTheSale) {
    OrderDetailInfoList plain = orderLine(1, "116", "2", "1", "16");
    // Blank serials are dropped on the way, so only A is left in the refund line.
    plain.serial = std::vector<std::string>{"", "A", ""};
    TaxTypeEntity vat;
    vat.id = 5;
    plain.goodsTaxType = vat;
    OrderDetailInfoList drop = orderLine(3, "90", "2", "2");
    drop.promotionActType = 4;
    drop.dropPrice = "10";
    drop.dropPercent = "10";
    const OrdersVo order = built(saleOf({plain, orderLine(2, "10", "1", "0"), drop}));
    ASSERT_TRUE(order.posInfoList);
    ASSERT_EQ(order.posInfoList->size(), 2u);

    const PosInfoVo& first = order.posInfoList->at(0);
    EXPECT_EQ(first.goodsId, 1001);
    // nums on a refund line is the refunded quantity, 1, the same as returnNums; the sold quantity
    // of 2 moves to goodsNum.
    EXPECT_EQ(first.nums, QuantityElement::from(1));
    EXPECT_EQ(first.returnNums, QuantityElement::from(1));
    EXPECT_EQ(first.goodsNum, QuantityElement::from(2));
    EXPECT_EQ(first.priceIncludingTax, "116");
    EXPECT_EQ(first.finalPriceIncludingTax, "116");
    // The price of 116 includes 16 percent tax: 116 / 1.16 = 100 taxable, which leaves 16 as tax.
    EXPECT_EQ(first.taxableAmount, "100");
    EXPECT_EQ(first.goodTaxAmount, "16");
    EXPECT_EQ(first.finalPriceTaxIncluded, "116");
    EXPECT_EQ(first.taxTypeId, 5);
    EXPECT_EQ(first.serial, (std::vector<std::string>{"A"}));
    ASSERT_TRUE(first.relation);
    EXPECT_EQ(first.relation->form, 500);
    EXPECT_EQ(first.relation->info, 1);
    EXPECT_FALSE(first.dropPrice);
    // The three promotion objects are there even on lines without a promotion, filled with neutral
    // values that differ by field: 0 for the id, empty text for addPrice and the text 0 for
    // giftPrice.
    for (const PosInfoVo& line : *order.posInfoList) {
        ASSERT_TRUE(line.bundleVo && line.addOnVo && line.giftVo);
        EXPECT_EQ(line.bundleVo->actId, 0);
        EXPECT_EQ(line.addOnVo->addPrice, "");
        EXPECT_EQ(line.giftVo->giftPrice, "0");
        EXPECT_TRUE(line.bundleVo->bundledItems.empty());
        const auto written = line.toJson();
        for (const char* key : kOrderTaxKeys) EXPECT_FALSE(written.contains(key)) << key;
        // Two ways of having no value: preparedQuantity loses its key, while productionMethod
        // keeps it with null.
        EXPECT_FALSE(written.contains("preparedQuantity"));
        EXPECT_TRUE(written.at("productionMethod").is_null());
    }
    const PosInfoVo& second = order.posInfoList->at(1);
    EXPECT_EQ(second.dropPrice, "10");
    EXPECT_EQ(second.dropPercent, "10");
    // The drop of 10 a unit times the two refunded units.
    EXPECT_EQ(second.dropAmount, "20");
    // The first line's 16 is the whole sum, as the dropped line has a rate of 0.
    EXPECT_EQ(order.form->originGoodTaxAmount, "16");
}

TEST_F(RefundOrderTest, AddOnChildrenGoOnlyWithTheWholeLineBundleChildrenAlways) {
    // Two units are sold, so 1 is a partial refund and 2 a whole one. The line's own rate is 0, so
    // tax in the header can come only from the child.
    const auto addOnLine = [](const char* refunded) {
        OrderDetailInfoList line = orderLine(1, "50", "2", refunded);
        line.promotionAddPurchase = orderPromotion(7, {orderChild(21, "20", "10")});
        line.promotionAddPurchase->addPrice = "22";
        return line;
    };
    const OrdersVo part = built(saleOf({addOnLine("1")}));
    const PosInfoVo& partLine = part.posInfoList->at(0);
    EXPECT_EQ(partLine.addOnVo->actId, 7);
    EXPECT_EQ(partLine.addOnVo->addPrice, "22");
    // The partial refund still names the add-on promotion and its price; just the list of children
    // is emptied.
    EXPECT_TRUE(partLine.addOnVo->bundledItems.empty());
    EXPECT_EQ(part.form->originGoodTaxAmount, "0");  // the child's tax stays out

    const OrdersVo whole = built(saleOf({addOnLine("2")}));
    ASSERT_EQ(whole.posInfoList->at(0).addOnVo->bundledItems.size(), 1u);
    const PromotionBundledItem& child = whole.posInfoList->at(0).addOnVo->bundledItems[0];
    EXPECT_EQ(child.id, 21);
    EXPECT_EQ(child.goodTaxRate, "10");
    EXPECT_EQ(child.excludingTaxAmount, "20");
    EXPECT_EQ(child.goodTaxAmount, "2");
    EXPECT_EQ(child.finalPriceTaxIncluded, "22");
    // The child's tax of 2 counts once, not once for each of the two refunded units of the line.
    EXPECT_EQ(whole.form->originGoodTaxAmount, "2");

    OrderDetailInfoList bundleLine = orderLine(1, "60", "3", "1");
    bundleLine.promotionBundledSale = orderPromotion(8, {orderChild(31, "40", "0")});
    bundleLine.promotionBundledSale->bundledPrice = "100";
    const OrdersVo bundle = built(saleOf({bundleLine}));
    const auto& bundleVo = *bundle.posInfoList->at(0).bundleVo;
    EXPECT_EQ(bundleVo.actId, 8);
    EXPECT_EQ(bundleVo.bundledPrice, "100");
    ASSERT_EQ(bundleVo.bundledItems.size(), 1u);
    EXPECT_EQ(bundleVo.bundledItems[0].finalPriceTaxIncluded, "40");  // one bundle of three
}

// The snapshot covers two sold units and one is refunded, so the written component has half of the
// tax, 32 / 2 = 16. On a tax-free order the same line loses its tax keys although the sale line
// still holds the snapshot.
TEST_F(RefundOrderTest, ContractLinesCarryTheAllocatedSelectionExceptOnATaxFreeOrder) {
    OrderDetailInfoList line = orderLine(1, "116", "2", "1", "16");
    line.taxSelectionType = "SINGLE_RATE";
    line.taxSelectionId = 5;
    line.taxSnapshot = orderVatSnapshot();
    const OrdersVo taxed = built(saleOf({line}));
    const auto written = taxed.posInfoList->at(0).toJson();
    for (const char* key : kOrderTaxKeys) EXPECT_TRUE(written.contains(key)) << key;
    EXPECT_EQ(written.at("taxSelectionType"), "SINGLE_RATE");
    EXPECT_EQ(written.at("taxComponents").at(0).at("taxAmount"), "16");

    OrderDetailForm taxFree;
    taxFree.isTaxFree = 1;
    const OrdersVo free = built(saleOf({line}, taxFree));
    const PosInfoVo& freeLine = free.posInfoList->at(0);
    EXPECT_EQ(freeLine.goodTaxAmount, "0");
    EXPECT_EQ(freeLine.taxableAmount, "0");
    // A tax-free refund pays back the price without its tax, 116 - 16 = 100, and the taxable
    // amount is 0 as well, not 100.
    EXPECT_EQ(freeLine.finalPriceTaxIncluded, "100");
    EXPECT_EQ(freeLine.saleTaxRate, "0");
    const auto freeWritten = freeLine.toJson();
    for (const char* key : kOrderTaxKeys) EXPECT_FALSE(freeWritten.contains(key)) << key;
    EXPECT_EQ(free.form->isTaxFree, 1);
}

// The prepared quantity must lie between 0 and the refunded quantity, both ends allowed. With one
// unit refunded, 0 and 1 pass. It has to be given: a missing quantity is refused and not read as
// 0.
TEST_F(RefundOrderTest, MadeToOrderLinesNeedTheirPreparedQuantityWithinTheRefund) {
    const auto madeToOrder = [](std::optional<const char*> prepared) {
        OrderDetailInfoList line = orderLine(1, "10", "2", "1");
        line.productionMethod = "MADE_TO_ORDER";
        // An empty argument leaves the field unset, which the check tells apart from a quantity of
        // 0.
        if (prepared) line.preparedQuantity = QuantityElement::from(*prepared);
        return line;
    };
    const auto accepted = mtoRefundPosInfo(madeToOrder("1"));
    ASSERT_TRUE(accepted.isRight());
    EXPECT_EQ(accepted.right().preparedQuantity, QuantityElement::from(1));
    const OrdersVo order = built(saleOf({madeToOrder("0")}));
    EXPECT_EQ(order.posInfoList->at(0).preparedQuantity, QuantityElement::from(0));
    // The production method decides whether the check runs but is not itself carried to the refund
    // line.
    EXPECT_FALSE(order.posInfoList->at(0).productionMethod);

    struct Case {
        const char* name;
        std::optional<const char*> prepared;
        PricingFailure::Kind kind;
        const char* text;
    };
    // The upper bound is the refunded quantity of 1, not the sold one: 2 is refused although two
    // units were sold. A missing quantity gives a state error, one outside the range a range
    // error.
    const Case refused[] = {
        {"none", std::nullopt, PricingFailure::Kind::stateError,
         "Bad state: MTO refund line requires preparedQuantity"},
        {"above", "2", PricingFailure::Kind::rangeError,
         "RangeError (preparedQuantity): Expected a value between 0 and 1: 2"},
        {"below", "-1", PricingFailure::Kind::rangeError,
         "RangeError (preparedQuantity): Expected a value between 0 and 1: -1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // One refused line makes the builder return the failure in place of the whole order, with
        // the same kind and text the line check gave.
        const auto result = RefundFinanceUtils::buildRefundOrdersVo(saleOf({madeToOrder(c.prepared)}), 1,
                                                                    std::nullopt, {}, "", user);
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().kind(), c.kind);
        EXPECT_EQ(result.left().toString(), c.text);
    }

    OrderDetailInfoList plain = orderLine(1, "10", "2", "1");
    // A quantity of 5 is above the one refunded unit, yet the line is accepted because it has no
    // production method, and the quantity is not copied to the result.
    plain.preparedQuantity = QuantityElement::from(5);  // never looked at
    const auto notMadeToOrder = mtoRefundPosInfo(plain);
    ASSERT_TRUE(notMadeToOrder.isRight());
    EXPECT_FALSE(notMadeToOrder.right().preparedQuantity);
}

}  // namespace
}  // namespace data_module
