// The order body of a checkout (buildSettlementOrder and SettlementPayBloc::buildOrder): golden
// bodies compared as written text, the form's figures, the settlement lines, the edge cases of the
// goods lines and the log lines of the build.
#include "pos_module/src/screen/settlement/settlement_order_snapshot.h"

#include "config_module/src/config.h"
#include "core_module/test/recorded_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "tests/support/test_paths.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::PromotionBundledItem;
using data_module::SettlementAggregate;
using data_module::SkuItem;

// The tax of a line without a contract: a plain record at 16 percent. Its id 3 is repeated as
// taxTypeId in orderBodyItem.
data_module::TaxTypeEntity orderBodyVat() {
    data_module::TaxTypeEntity vat;
    vat.id = 3;
    vat.taxName = "VAT";
    vat.taxRate = "16";
    return vat;
}

// The same 16 percent as a contract describes it: one component that makes up the whole rate. The
// selection id 7 must match the group and selection ids set by withContract and orderBodyItem.
data_module::TaxSelection orderBodySelection() {
    return data_module::TaxSelection({.contractVersion = 1,
                                      .selectionType = data_module::TaxSelectionType::singleRate,
                                      .selectionId = 7,
                                      .selectionName = "VAT",
                                      .aggregateRate = "16",
                                      .components = {data_module::TaxComponent{
                                          .taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

SkuItem orderBodyLine(int64_t skuId, const char* price, const char* quantity, const char* rate = "16") {
    SkuItem line;
    line.id = 500 + skuId;
    line.goodsId = 100 + skuId;
    line.skuId = skuId;
    line.unitId = 9;
    line.baseUnitId = 9;
    // The selling unit is the base unit with factor 1, so no unit conversion enters the expected
    // figures.
    line.unitConvertValue = 1;
    line.unitName = "pc";
    line.uuid = "line-" + std::to_string(skuId);
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    // A line at rate "0" gets no tax record. The rate is made a string first, because comparing
    // two char pointers would compare addresses and not the text.
    if (std::string(rate) != "0") line.saleTaxType = orderBodyVat();
    return line;
}

// Adds the contract to a finished line in place. Version, type, group and selection go together:
// the tax payload test sets the version alone and expects the body to be refused.
void withContract(SkuItem& line) {
    const auto selection = orderBodySelection();
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = "SINGLE_RATE";
    line.saleTaxGroupId = 7;
    line.taxSelection = selection;
}

// An item inside a promotion. Its ids start at 900 and 800 so they do not meet those of a line:
// SKU 51 gives item 951 and goods 851. The quantity is per one unit of the promotion line.
PromotionBundledItem orderBodyItem(int64_t skuId, const char* price, int64_t qty, bool contract = false) {
    PromotionBundledItem item;
    item.id = 900 + skuId;
    item.goodsId = 800 + skuId;
    item.skuId = skuId;
    item.name = "item " + std::to_string(skuId);
    item.unitName = "pc";
    item.retailPrice = price;
    item.qty = qty;
    item.saleTaxRate = "16";
    item.goodsTaxType = orderBodyVat();
    item.taxTypeId = 3;
    // With a contract the item carries the selection beside the plain tax record. Both name 16
    // percent, so its figures can be compared with those of an item without one.
    if (contract) {
        item.taxContractVersion = 1;
        item.taxSelectionType = "SINGLE_RATE";
        item.taxSelectionId = 7;
        item.taxAggregateRate = "16";
        item.taxSelection = orderBodySelection();
    }
    return item;
}

// Returns the pointer with its own type, so the caller can still fill in the prices that only this
// kind has before the line takes it as its promotion. Price drops and pre-sales pass no items.
template <class Kind>
std::shared_ptr<Kind> orderBodyPromotion(int64_t actId, std::vector<PromotionBundledItem> items = {}) {
    auto promotion = std::make_shared<Kind>();
    promotion->actId = actId;
    promotion->bundledItems = std::move(items);
    return promotion;
}

service_module::OpenStorePayment orderBodyMethod(qint64 id, const char* name, qint64 paymentType = 0) {
    service_module::OpenStorePayment method;
    method.id = id;
    method.name = QString::fromLatin1(name);
    method.paymentType = paymentType;
    // Only online methods get a platform id. The settlement line test expects exactly this 61 as
    // the payment type sent for an online payment.
    if (data_module::isOnlinePaymentType(paymentType)) method.platformId = 61;
    return method;
}

data_module::MemberEntity orderBodyMember() {
    data_module::MemberEntity member;
    member.id = 4401;
    member.dbID = 12;
    member.name = "Amina";
    member.phone = "0700111222";
    // Set because the partial payment tests put the unpaid rest on this member's credit.
    member.allowPartialPayment = 1;
    return member;
}

// 2024-03-05 10:20:30 on this device.
data_module::LocalDateTime orderBodyNow() {
    using namespace std::chrono;
    // Built from calendar fields as a local time with no time zone, so texts such as "2024-03-05
    // 10:20:30" hold on a machine in any zone.
    return data_module::LocalDateTime(local_days(year(2024) / 3 / 5).time_since_epoch() + hours(10) +
                                      minutes(20) + seconds(30));
}

// What a test varies about a sale. The tests fill it with designated initialisers, which C++ wants
// in the order of the fields: items, presale, balance, member, salesPersonId, orderDate.
struct OrderSale {
    std::vector<SkuItem> items;
    std::optional<PresaleSettlementParameter> presale;
    std::optional<RetailBalancePaymentParameter> balance;
    std::optional<data_module::MemberEntity> member;
    std::optional<int64_t> salesPersonId;
    data_module::LocalDateTime orderDate = orderBodyNow();
};

// One settlement: the parameter, its aggregate and the state the body is built from.
struct OrderSettlement {
    // The parameter and the aggregate are fed from the same sale so they cannot disagree. The
    // aggregate wants its own pre-sale and credit records, so these are copied over field by
    // field, and only when the sale has them. A salesperson gets a name only together with an id.
    explicit OrderSettlement(OrderSale sale)
        : parameter(7, sale.items, "by the door", sale.member, sale.salesPersonId,
                    sale.salesPersonId ? std::optional<std::string>("Otieno") : std::nullopt, sale.orderDate,
                    sale.presale, sale.balance, false, std::string("100")),
          aggregate(sale.items,
                    sale.presale ? std::optional(data_module::PresaleSettlementParameter{
                                       .orderId = sale.presale->orderId(),
                                       .isDeposit = sale.presale->isDepositPayment()})
                                 : std::nullopt,
                    sale.balance ? std::optional(data_module::RetailCreditSettlementParameter{
                                       .paidAmount = sale.balance->paidAmount(),
                                       .balanceDueAmount = sale.balance->balanceDueAmount(),
                                       .totalAmount = sale.balance->totalAmount(),
                                       .discountAmount = sale.balance->discountAmount(),
                                       .promotionDiscountAmount = sale.balance->promotionDiscountAmount(),
                                       .taxAmount = sale.balance->taxAmount()})
                                 : std::nullopt) {}

    // Sets the amount of one method as text, without checking it against what is due. Tests use
    // this directly for partial payments and for lines of 0.
    void pay(const service_module::OpenStorePayment& method, const char* amount) {
        aggregate.setPaymentAmount(method, amount);
    }
    // Reads the payable amount at the moment of the call. Exemption, discount, coupon and points
    // must be set before it; set afterwards, they would leave a payment that no longer matches the
    // total.
    void payInFull() { pay(orderBodyMethod(5, "Cash"), aggregate.payableAmount().c_str()); }

    // Collects what the body is built from, with fixed numbers, names and times so the golden
    // texts do not change from run to run. It reads the fields at each call, so tests may change
    // them up to the build.
    SettlementOrderSnapshot snapshot() const {
        SettlementOrderSnapshot s{.aggregate = aggregate, .parameter = parameter, .state = state};
        // Taken from the aggregate, so a mode set there with setRetailPaymentMode reaches the body
        // without a second setting.
        s.paymentMode = aggregate.retailPaymentMode();
        s.canDeductPoints = canDeductPoints;
        // The rule id is present only when deduction is offered. The test of points used without
        // that offer expects no rule, no points and no amount in the form.
        s.deductRuleId = canDeductPoints ? std::optional<int64_t>(31) : std::nullopt;
        s.orderNumber = "PO202403050001";
        s.subNumber = "311-0001";
        s.paymentRequestId = "12-1709623230123456";
        s.userId = 88;
        s.userName = "Wanjiru";
        s.enterpriseId = 12;
        s.storeId = 311;
        s.canChooseOrderDate = canChooseOrderDate;
        s.now = orderBodyNow();
        s.companyDateFormat = companyDateFormat;
        s.decimalDigits = 2;
        return s;
    }
    // The default server time lies one day after the local now. A date of 2024-03-06 in a body
    // therefore comes from the server, and 2024-03-05 from the device.
    data_module::OrdersVo build(const std::optional<std::string>& serverTime = "2024-03-06 08:00:05") const {
        auto result = buildSettlementOrder(snapshot(), serverTime);
        // A refused build is reported with its reason and an empty order is returned. Tests that
        // expect a refusal call buildSettlementOrder themselves.
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left().toString() : "");
        return result.isRight() ? std::move(result).right() : data_module::OrdersVo{};
    }

    SettlementParameter parameter;
    SettlementAggregate aggregate;
    // Carries what the builder needs besides the aggregate, here the chosen coupon and the points
    // amount. Tests set both sides, so the two must be kept in step.
    SettlementPayState state;
    bool canDeductPoints = false;
    // Decides whether the sale's own order date is used for the body.
    bool canChooseOrderDate = false;
    QString companyDateFormat = QStringLiteral("dd/MM/yyyy");
};

// A file that is missing or cannot be opened gives an empty text, which expectGolden takes as a
// body that has no golden file yet.
std::string orderBodyGolden(const std::string& name) {
    std::ifstream in(pavu_test::sourceDir() / "packages/pos_module/test/settlement_order_bodies" /
                     (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records the log for the tests on log lines and fixes the currency at two decimals, so rounding
// does not depend on a setting left by another test.
class SettlementOrderBodyTest : public core_module::testing::RecordedLogTest {
protected:
    void SetUp() override {
        RecordedLogTest::SetUp();
        // Registers the conversions of the data module before a body is turned into JSON.
        data_module::initDataJsonConvert();
        // The currency is a setting of the whole process. It is saved here and put back in
        // TearDown.
        savedSymbol = config_module::Config::symbol();
        config_module::SymbolConfig symbol = savedSymbol;
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // Restored before the base is torn down, so the next test finds the currency this one
        // started with.
        config_module::Config::setSymbol(savedSymbol);
        RecordedLogTest::TearDown();
    }
    // The body's text against the golden file; a differing text is kept beside the test's temporary
    // files for comparison.
    void expectGolden(const std::string& name, const data_module::OrdersVo& order) {
        // The golden files are indented by two spaces and end with a line break. Key order, number
        // texts and that last line break all count in the comparison.
        const std::string actual = order.toJson().dump(2) + "\n";
        const std::string expected = orderBodyGolden(name);
        // the text stored and sent, written without the tree, is the golden body's compact form
        if (!expected.empty()) {
            EXPECT_EQ(order.toJsonText(),
                      data_module::json::dumpText(nlohmann::ordered_json::parse(expected)))
                << name;
        }
        if (actual == expected) return;
        const std::string kept = ::testing::TempDir() + name + ".actual.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is reported.
        std::ofstream(kept) << actual;
        // The skip leaves this helper only. In a test with several bodies the loop goes on, and
        // the remaining ones are still compared or written.
        if (expected.empty()) GTEST_SKIP() << name << ": no reviewed golden body yet; written: " << kept;
        ADD_FAILURE() << name << ": the body differs from its golden file; written: " << kept;
    }

    config_module::SymbolConfig savedSymbol;
};

// ---- golden bodies ----

TEST_F(SettlementOrderBodyTest, PlainSaleWithMemberAndSalesperson) {
    // Two pieces at 116 make 232 with tax. The salesperson's id brings the name with it through
    // OrderSettlement.
    OrderSettlement s(
        {.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember(), .salesPersonId = 6});
    s.payInFull();
    expectGolden("plain_sale", s.build());
}

TEST_F(SettlementOrderBodyTest, ExemptSaleUnderATaxContract) {
    SkuItem line = orderBodyLine(1, "116", "2");
    withContract(line);
    OrderSettlement s({.items = {line}});
    // Comes before payInFull, so the payment is the amount without tax.
    s.aggregate.setTaxExempt(true);
    s.payInFull();
    expectGolden("exempt_sale", s.build());
}

TEST_F(SettlementOrderBodyTest, LineWithAChangedPrice) {
    SkuItem line = orderBodyLine(2, "100", "2", "0");
    // Two pieces at 90 in place of 100, with no tax, so the reduction of 20 stands in the body
    // without any tax rounding.
    line.changedPrice = "90";
    OrderSettlement s({.items = {line}});
    s.payInFull();
    expectGolden("changed_price", s.build());
}

TEST_F(SettlementOrderBodyTest, GiftAddOnAndBundleLines) {
    SkuItem gift = orderBodyLine(3, "116", "1");
    // The item costs 11.6 with tax, which is 10 plus 1.6, and carries a contract while its line
    // does not. The body has to write both kinds of tax data side by side.
    auto giftPromotion =
        orderBodyPromotion<data_module::PromotionGift>(41, {orderBodyItem(31, "11.6", 1, true)});
    giftPromotion->qty = 1;
    giftPromotion->retailPrice = "116";
    gift.promotion = giftPromotion;
    // Each kind needs its flag as well as its promotion object; the helpers and tests here set the
    // two together.
    gift.isGiftPurchase = true;
    SkuItem addOn = orderBodyLine(4, "58", "1");
    auto addOnPromotion = orderBodyPromotion<data_module::PromotionAddOn>(42, {orderBodyItem(41, "23.2", 1)});
    addOnPromotion->addPrice = "11.6";
    addOnPromotion->retailPrice = "58";
    addOn.promotion = addOnPromotion;
    addOn.isAddOn = true;
    SkuItem bundle = orderBodyLine(5, "116", "2");
    auto bundlePromotion = orderBodyPromotion<data_module::PromotionBundle>(
        43, {orderBodyItem(51, "58", 1), orderBodyItem(52, "29", 2, true)});
    // One bundle is worth 116 + 58 + 2 x 29 = 232 and sells for 174, so each reduces the price by
    // 58.
    bundlePromotion->bundledPrice = "174";
    bundlePromotion->retailPrice = "116";
    bundle.promotion = bundlePromotion;
    bundle.isBundle = true;
    OrderSettlement s({.items = {gift, addOn, bundle}});
    s.payInFull();
    expectGolden("gift_add_on_bundle", s.build());
}

TEST_F(SettlementOrderBodyTest, PriceDropLine) {
    SkuItem line = orderBodyLine(6, "116", "3");
    auto drop = orderBodyPromotion<data_module::PromotionPriceDrop>(44);
    // 92.8 is 80 percent of 116, in step with the two rates of 80 set on the promotion and on the
    // line.
    drop->activePrice = "92.8";
    drop->discountRate = 80;
    drop->retailPrice = "116";
    line.promotion = drop;
    line.isPriceDrop = true;
    line.priceDropRate = 80;
    OrderSettlement s({.items = {line}});
    s.payInFull();
    expectGolden("price_drop", s.build());
}

SkuItem orderBodyPresaleLine() {
    SkuItem line = orderBodyLine(7, "116", "2");
    auto presale = orderBodyPromotion<data_module::PromotionPresale>(45);
    presale->retailPrice = "116";
    // The deposit of 20 counts as 30 against the price, so the amount paid and the amount deducted
    // differ and cannot be mixed up unnoticed.
    presale->depositAmount = "20";
    presale->deductibleAmount = "30";
    line.promotion = presale;
    line.isPresale = true;
    return line;
}

TEST_F(SettlementOrderBodyTest, PresaleDepositWithoutAnOrderId) {
    // A deposit begins a new order, so there is no order id yet; the form test expects the id to
    // be absent for this case.
    OrderSettlement s(
        {.items = {orderBodyPresaleLine()}, .presale = PresaleSettlementParameter(std::nullopt, true)});
    s.payInFull();
    expectGolden("presale_deposit", s.build());
}

TEST_F(SettlementOrderBodyTest, PresaleBalanceWithAnOrderId) {
    // The balance belongs to an order that exists already, so its id comes with it and the deposit
    // flag is off.
    OrderSettlement s(
        {.items = {orderBodyPresaleLine()}, .presale = PresaleSettlementParameter(70021, false)});
    s.payInFull();
    expectGolden("presale_balance", s.build());
}

data_module::OrderCoupon orderBodyCoupon() {
    data_module::OrderCoupon coupon;
    coupon.couponId = 71;
    coupon.couponName = "Twenty off";
    coupon.couponType = 4;
    coupon.deductionAmount = "23.2";
    coupon.thresholdAmount = "0";
    // Only lines or promotion items with these SKUs take a share. Tests with other goods replace
    // the list.
    coupon.applicableSkuIds = {1, 2};
    return coupon;
}

TEST_F(SettlementOrderBodyTest, CouponSpreadOverTheLines) {
    // Both lines are in the coupon's list but have different rates, 16 and 0, so the shares pass
    // through taxed and untaxed goods.
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2"), orderBodyLine(2, "50", "1", "0")},
                       .member = orderBodyMember()});
    // The state says which coupon it is, the aggregate how much it takes off. The same 23.2 has to
    // be given to both.
    s.state.selectedCoupon = orderBodyCoupon();
    s.aggregate.setCouponAmount("23.2");
    s.payInFull();
    expectGolden("coupon", s.build());
}

TEST_F(SettlementOrderBodyTest, DeductedPoints) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
    // Without this flag the points stay out of the form, even when the aggregate has used them.
    s.canDeductPoints = true;
    s.aggregate.setUsedPoints(500, 100);
    // Copied from the aggregate and not written as a number, so the amount in the body is the one
    // that lowered the payable sum.
    s.state.pointsDeductionAmount = s.aggregate.pointsAmount();
    s.payInFull();
    expectGolden("deducted_points", s.build());
}

TEST_F(SettlementOrderBodyTest, PartialPaymentOnCustomerCredit) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
    s.aggregate.setRetailPaymentMode(data_module::RetailPaymentMode::partiallyPaid);
    // 100 of 232 is paid and 132 stays on the member's account.
    s.pay(orderBodyMethod(5, "Cash"), "100");
    expectGolden("partial_payment", s.build());
}

RetailBalancePaymentParameter orderBodyBalance() {
    // The earlier payment of 132 and the balance of 100 add up to the total of 232, of which 32 is
    // tax. Paying 100 settles the order.
    return RetailBalancePaymentParameter(60512, std::string("PO202403010007"), "132", "100", "232", "0", "0",
                                         "32", {});
}

TEST_F(SettlementOrderBodyTest, RetailBalancePayment) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2")},
                       .balance = orderBodyBalance(),
                       .member = orderBodyMember()});
    // Exactly the balance due, and not the value of the goods line, which is still 232.
    s.pay(orderBodyMethod(5, "Cash"), "100");
    expectGolden("retail_balance", s.build());
}

// ---- edge cases ----

SkuItem orderBodyBundleLine(const char* quantity) {
    // The bundle of the golden test with a free quantity. Its goods and items are worth 232 per
    // bundle against a price of 174, and only the second item carries a contract.
    SkuItem bundle = orderBodyLine(5, "116", quantity);
    auto promotion = orderBodyPromotion<data_module::PromotionBundle>(
        43, {orderBodyItem(51, "58", 1), orderBodyItem(52, "29", 2, true)});
    promotion->bundledPrice = "174";
    promotion->retailPrice = "116";
    bundle.promotion = promotion;
    bundle.isBundle = true;
    return bundle;
}

// The pricing behind the body, pinned by carts that reach its rounding and promotion paths: each
// body's keys and number texts stay as they are.
struct PricedCartCase {
    const char* golden;
    // May be empty, for a cart that is priced as it is. It runs before payInFull, so what it sets
    // is part of the amount paid.
    std::function<void(OrderSettlement&)> setUp;
    std::vector<SkuItem> items;
};

// One line of each promotion kind and a plain one, with prices chosen to leave remainders. Several
// golden bodies use the same cart, so changing a number here changes all of them.
std::vector<SkuItem> pricedCartMixed() {
    SkuItem drop = orderBodyLine(11, "19.99", "3");
    auto dropPromotion = orderBodyPromotion<data_module::PromotionPriceDrop>(51);
    dropPromotion->activePrice = "16.66";
    dropPromotion->retailPrice = "19.99";
    drop.promotion = dropPromotion;
    drop.isPriceDrop = true;
    SkuItem addOn = orderBodyLine(12, "7.77", "2");
    withContract(addOn);
    auto addOnPromotion = orderBodyPromotion<data_module::PromotionAddOn>(
        52, {orderBodyItem(121, "3.33", 1, true), orderBodyItem(122, "0", 2)});
    addOnPromotion->addPrice = "1.01";
    addOnPromotion->retailPrice = "7.77";
    addOn.promotion = addOnPromotion;
    addOn.isAddOn = true;
    // A line of one cent leaves hardly anything to take a share of a discount from.
    SkuItem gift = orderBodyLine(13, "0.01", "1");
    auto giftPromotion =
        orderBodyPromotion<data_module::PromotionGift>(53, {orderBodyItem(131, "0.99", 3, true)});
    giftPromotion->qty = 3;
    giftPromotion->retailPrice = "0.01";
    gift.promotion = giftPromotion;
    gift.isGiftPurchase = true;
    // 33.333 x 1.5 = 49.9995, which does not fit the two decimals of the currency.
    SkuItem plain = orderBodyLine(14, "33.333", "1.5", "8");
    withContract(plain);
    return {drop, addOn, orderBodyBundleLine("3"), gift, plain, orderBodyPresaleLine()};
}

TEST_F(SettlementOrderBodyTest, PricedCartBodies) {
    SkuItem thirds = orderBodyLine(21, "10", "3");
    // Nine places, a third of 10 cut off: times 3 it gives 9.999999999 and not 10.
    thirds.changedPrice = "3.333333333";
    // A large price with a tiny quantity: 9999999.99 x 0.001 = 9999.99999.
    SkuItem dear = orderBodyLine(24, "9999999.99", "0.001", "0");
    // 2.675 x 0.25 = 0.66875, which has more places than the currency on a line at 16 percent.
    SkuItem fraction = orderBodyLine(22, "2.675", "0.25");
    // 0.333 x 1.125 = 0.374625, less than one unit of currency and, unlike the line above, with a
    // contract.
    SkuItem contractFraction = orderBodyLine(23, "0.333", "1.125");
    withContract(contractFraction);
    SkuItem overBundle = orderBodyBundleLine("1");
    // One bundle's goods are worth 232, so 500 lies 268 above them.
    overBundle.changedPrice = "500";  // above the items' value: a negative discount
    SkuItem overAddOn = orderBodyLine(25, "5", "1");
    auto addOnPromotion =
        orderBodyPromotion<data_module::PromotionAddOn>(54, {orderBodyItem(251, "1", 2, true)});
    // The two items at 1 are worth 2 together, half of what is asked for them.
    addOnPromotion->addPrice = "4";  // above the items' value
    addOnPromotion->retailPrice = "5";
    overAddOn.promotion = addOnPromotion;
    overAddOn.isAddOn = true;
    // A quantity of -1 makes the amounts of this line negative while the rest of the cart stays
    // positive.
    SkuItem returned = orderBodyLine(26, "12.5", "-1");
    SkuItem raised = orderBodyLine(27, "10", "2");
    // Above the price of 10 and with a third decimal, so it is a raise that also needs rounding.
    raised.changedPrice = "10.015";

    // Makes the set-up of a fixed discount, giving the amount and the entered figure the same
    // text. Only the pointer is captured, so pass string literals.
    const auto discount = [](const char* amount) {
        return [amount](OrderSettlement& s) {
            s.aggregate.setOrderDiscount(amount, std::string(amount), data_module::DiscountType::fixAmount);
        };
    };
    const std::vector<PricedCartCase> cases = {
        {"pricing_mixed_promotions", nullptr, pricedCartMixed()},
        {"pricing_mixed_with_discount", discount("13.57"), pricedCartMixed()},
        {"pricing_mixed_with_coupon_and_points",
         [](OrderSettlement& s) {
             auto coupon = orderBodyCoupon();
             // The list mixes lines (11, 12, 14) with items inside promotions: 122 is the free
             // add-on item and 51 belongs to the bundle. The coupon has to be shared across both
             // levels.
             coupon.applicableSkuIds = {11, 12, 122, 14, 51};
             coupon.deductionAmount = "9.99";
             s.state.selectedCoupon = coupon;
             s.aggregate.setCouponAmount("9.99");
             s.canDeductPoints = true;
             s.aggregate.setUsedPoints(777, 100);
             s.state.pointsDeductionAmount = s.aggregate.pointsAmount();
         },
         pricedCartMixed()},
        {"pricing_mixed_exempt_with_discount",
         [](OrderSettlement& s) {
             s.aggregate.setTaxExempt(true);
             s.aggregate.setOrderDiscount("5", std::string("5"), data_module::DiscountType::fixAmount);
         },
         pricedCartMixed()},
        {"pricing_thirds_and_fractions", discount("0.01"), {thirds, fraction, contractFraction, dear}},
        {"pricing_percent_discount",
         [](OrderSettlement& s) {
             // For a percentage the amount 3.3 is given ready beside the entered 7. The amount is
             // not worked out from the cart here.
             s.aggregate.setOrderDiscount("3.3", std::string("7"), data_module::DiscountType::percent);
         },
         {fraction, contractFraction, thirds}},
        {"pricing_negative_adjustments", discount("1"), {overBundle, overAddOn, returned, raised}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each case gets a settlement of its own, so no discount or payment carries over from the
        // case before.
        OrderSettlement s({.items = c.items, .member = orderBodyMember()});
        if (c.setUp) c.setUp(s);
        s.payInFull();
        expectGolden(c.golden, s.build());
    }
}

TEST_F(SettlementOrderBodyTest, EdgeCases) {
    // Each case brings its own check. An ASSERT that fails inside leaves only that function, so
    // the cases after it still run.
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"an exempt sale keeps the tax only in originGoodTaxAmount",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             s.aggregate.setTaxExempt(true);
             s.payInFull();
             const auto order = s.build();
             EXPECT_EQ(order.form.value().taxAmount, "0");
             // 116 with tax is 100 plus 16, so two pieces hold 32. The exemption empties the tax
             // charged, yet this field still tells what it would have been.
             EXPECT_EQ(order.form.value().originGoodTaxAmount, "32");
             EXPECT_EQ(order.form.value().isTaxFree, 1);
             ASSERT_EQ(order.posInfoList.value().size(), 1u);
             const auto& line = order.posInfoList.value()[0];
             EXPECT_EQ(line.goodTaxAmount, "0");
             EXPECT_EQ(line.originGoodTaxAmount, "32");
             EXPECT_EQ(line.finalPriceTaxIncluded, line.taxableAmount);
             // The price of one piece once its tax of 16 is gone.
             EXPECT_EQ(line.finalPriceIncludingTax, "100");
         }},
        {"a coupon that covers everything still sends its one payment line of 0",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
             auto coupon = orderBodyCoupon();
             // Equal to the whole sale, 2 x 116, so nothing is left to pay.
             coupon.deductionAmount = "232";
             s.state.selectedCoupon = coupon;
             s.aggregate.setCouponAmount("232");
             s.pay(orderBodyMethod(5, "Cash"), "0");
             const auto order = s.build();
             EXPECT_EQ(order.form.value().couponAmount, "232");
             // The line of 0 has to stay because it is the only one; the next case shows that it
             // is dropped when another line exists.
             ASSERT_EQ(order.settlementList.value().size(), 1u);
             EXPECT_EQ(order.settlementList.value()[0].paymentType, 5);
             EXPECT_EQ(order.settlementList.value()[0].amount, "0");
         }},
        {"a payment line of 0 beside another is left out",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             // The zero line is entered first, so the line that remains must be picked by its
             // amount and not by its place.
             s.pay(orderBodyMethod(5, "Cash"), "0");
             s.pay(orderBodyMethod(6, "Card"), "232");
             const auto order = s.build();
             ASSERT_EQ(order.settlementList.value().size(), 1u);
             EXPECT_EQ(order.settlementList.value()[0].paymentType, 6);
             EXPECT_EQ(order.settlementList.value()[0].amount, "232");
         }},
        {"a price changed from 100 to 90 on 2 reduces by 20 of 200",
         [] {
             SkuItem line = orderBodyLine(2, "100", "2", "0");
             line.changedPrice = "90";
             OrderSettlement s({.items = {line}});
             s.payInFull();
             const auto order = s.build();
             ASSERT_EQ(order.posInfoList.value().size(), 1u);
             // (100 - 90) x 2 = 20, against the original 100 x 2 = 200.
             EXPECT_EQ(order.posInfoList.value()[0].discountAmount, "20");
             EXPECT_EQ(order.posInfoList.value()[0].total, "200");
         }},
        {"a changed bundle price is reduced from the bundle price",
         [] {
             SkuItem line = orderBodyBundleLine("2");
             line.changedPrice = "150";
             OrderSettlement s({.items = {line}});
             s.payInFull();
             const auto order = s.build();
             ASSERT_EQ(order.posInfoList.value().size(), 1u);
             // Counted from the bundle price of 174 and not from the goods' value of 232: (174 -
             // 150) x 2 = 48.
             EXPECT_EQ(order.posInfoList.value()[0].discountAmount, "48");
         }},
        {"bundle items of a line of 2: totals and coupon shares per child quantity times 2",
         [] {
             OrderSettlement s({.items = {orderBodyBundleLine("2")}});
             auto coupon = orderBodyCoupon();
             // Only the two items are named and not the bundle's own SKU 5, so the whole coupon
             // has to land on them.
             coupon.applicableSkuIds = {51, 52};
             coupon.deductionAmount = "34.8";
             s.state.selectedCoupon = coupon;
             s.aggregate.setCouponAmount("34.8");
             s.payInFull();
             const auto order = s.build();
             ASSERT_EQ(order.posInfoList.value().size(), 1u);
             const auto& record = order.posInfoList.value()[0].bundleVo;
             ASSERT_TRUE(record.has_value());
             ASSERT_EQ(record->bundledItems.size(), 2u);
             // The totals cover the whole line: 58 x 1 x 2 = 116 and 29 x 2 x 2 = 116. The
             // quantities checked below stay per one bundle, 1 and 2.
             EXPECT_EQ(record->bundledItems[0].total, "116");
             EXPECT_EQ(record->bundledItems[1].total, "116");
             EXPECT_EQ(record->bundledItems[0].qty, 1);
             EXPECT_EQ(record->bundledItems[1].qty, 2);
             // the whole coupon lands on the two items: each share times its dividing quantity
             const auto share0 = record->bundledItems[0].couponAmount.value_or("");
             const auto share1 = record->bundledItems[1].couponAmount.value_or("");
             ASSERT_FALSE(share0.empty());
             ASSERT_FALSE(share1.empty());
             // A share is written per piece. The line of 2 holds 1 x 2 = 2 pieces of the first
             // item and 2 x 2 = 4 of the second, hence the factors.
             const double spread = std::stod(share0) * 2 + std::stod(share1) * 4;
             // The shares are rounded, so their sum is compared with a small tolerance.
             EXPECT_NEAR(spread, 34.8, 1e-6);
         }},
        {"the chosen order date needs the permission",
         [] {
             using namespace std::chrono;
             // A date well before both the server's and the device's, so the source of the date in
             // the body is plain.
             const data_module::LocalDateTime chosen(local_days(year(2024) / 1 / 15).time_since_epoch() +
                                                     hours(9));
             OrderSettlement without({.items = {orderBodyLine(1, "116", "2")}, .orderDate = chosen});
             without.payInFull();
             // Without the permission the chosen day is passed over and the server's day is used.
             EXPECT_EQ(without.build().form.value().time, "2024-03-06");
             OrderSettlement with({.items = {orderBodyLine(1, "116", "2")}, .orderDate = chosen});
             with.canChooseOrderDate = true;
             with.payInFull();
             const auto order = with.build();
             EXPECT_EQ(order.form.value().time, "2024-01-15");
             // The permission moves only the order's day. The time of creation still comes from
             // the server.
             EXPECT_EQ(order.form.value().gmtCreate, "2024-03-06 08:00:05");
         }},
        {"without a server time the local now dates the order",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             s.payInFull();
             const auto order = s.build(std::nullopt);
             EXPECT_EQ(order.form.value().gmtCreate, "2024-03-05 10:20:30");
             // Day first, after the company pattern, with the time added behind it.
             EXPECT_EQ(order.form.value().gmtCreateSecStr, "05/03/2024 10:20:30");
             EXPECT_EQ(order.form.value().time, "2024-03-05");
             EXPECT_FALSE(order.form.value().serverTime.has_value());
         }},
        {"a company pattern that carries the time shows it once",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             // The pattern already ends in the time, so adding it again would give the time twice.
             s.companyDateFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
             s.payInFull();
             EXPECT_EQ(s.build(std::nullopt).form.value().gmtCreateSecStr, "05/03/2024 10:20:30");
         }},
        {"an unreadable server time is treated as none",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             s.payInFull();
             // The same results as with no server time at all: the build does not fail but falls
             // back to the device's time.
             const auto order = s.build("yesterday-ish");
             EXPECT_EQ(order.form.value().gmtCreate, "2024-03-05 10:20:30");
             EXPECT_EQ(order.form.value().time, "2024-03-05");
             EXPECT_FALSE(order.form.value().serverTime.has_value());
         }},
        {"the form's fixed values",
         [] {
             OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
             s.payInFull();
             const auto json = s.build().toJson();
             EXPECT_EQ(json["form"]["nucleus"], 2);
             EXPECT_EQ(json["form"]["versionCode"], 1);
             EXPECT_EQ(json["form"]["status"], "1");
             // The key itself must be absent. A key written with null would fail this check.
             EXPECT_FALSE(json["form"].contains("paidAmount"));
             EXPECT_FALSE(json["posInfoList"][0].contains("preparedQuantity"));
             EXPECT_FALSE(json["posInfoList"][0].contains("taxSelectionType"));
         }},
    };
    // The trace names the case in a failure message, since the checks are functions without a name
    // of their own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// ---- form figures ----

TEST_F(SettlementOrderBodyTest, ActualAndTheAmountAfterPoints) {
    {
        SCOPED_TRACE("no points");
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
        s.payInFull();
        const auto form = s.build().form.value();
        // With no points the amount before and after them is the same 232.
        EXPECT_EQ(form.actual, "232");
        EXPECT_EQ(form.actualAmount, "232");
    }
    {
        // a tax-inclusive price through its tax-exclusive part comes back a hair off: the books take
        // what was paid
        SCOPED_TRACE("a price whose tax-exclusive part does not divide");
        OrderSettlement s({.items = {orderBodyLine(1, "235", "1")}});
        // 235 / 1.16 to nine places is 202.586206897, and that times 1.16 is 235.00000000052, not
        // 235. The guard makes sure this price still shows such a remainder; without it the checks
        // below would prove nothing.
        ASSERT_NE(s.aggregate.payableAmount(), "235") << "the case no longer shows the 9-place remainder";
        s.payInFull();
        const auto form = s.build().form.value();
        EXPECT_EQ(form.actual, "235");
        EXPECT_EQ(form.actualAmount, "235");
    }
    {
        SCOPED_TRACE("points deducted");
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
        s.canDeductPoints = true;
        s.aggregate.setUsedPoints(500, 100);
        s.state.pointsDeductionAmount = s.aggregate.pointsAmount();
        s.payInFull();
        const auto form = s.build().form.value();
        // The amount after points is what the customer really pays, while `actual` below stays at
        // the 232 before points.
        EXPECT_EQ(form.actualAmount, s.aggregate.payableAmount());
        EXPECT_EQ(form.actual, "232");
        EXPECT_EQ(form.pointDeductPoints, 500);
        EXPECT_EQ(form.pointDeductRuleId, 31);
    }
    {
        SCOPED_TRACE("points used but deduction not offered");
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
        // The aggregate has used the points, but canDeductPoints stays false. The offer decides
        // and not the points, so all three fields must be absent.
        s.aggregate.setUsedPoints(500, 100);
        s.payInFull();
        const auto form = s.build().form.value();
        EXPECT_FALSE(form.pointDeductPoints.has_value());
        EXPECT_FALSE(form.pointDeductAmount.has_value());
        EXPECT_FALSE(form.pointDeductRuleId.has_value());
    }
    {
        SCOPED_TRACE("a pre-sale with points");
        OrderSettlement s({.items = {orderBodyPresaleLine()},
                           .presale = PresaleSettlementParameter(std::nullopt, true),
                           .member = orderBodyMember()});
        s.canDeductPoints = true;
        s.aggregate.setUsedPoints(500, 100);
        s.state.pointsDeductionAmount = s.aggregate.pointsAmount();
        s.payInFull();
        const auto form = s.build().form.value();
        // A pre-sale is paid in two parts, so the whole amount is put together from the balance
        // and the deposit.
        const double total =
            std::stod(s.aggregate.presaleBalanceAmount()) + std::stod(s.aggregate.presaleDepositAmount());
        EXPECT_NEAR(std::stod(form.actual.value_or("0")), total, 1e-9);
        // The points come off the whole amount of both parts, even though only the deposit is
        // being paid. Compared as numbers with a tolerance, since the sum is made here in floating
        // point.
        EXPECT_NEAR(std::stod(form.actualAmount.value_or("0")), total - std::stod(s.aggregate.pointsAmount()),
                    1e-9);
        EXPECT_FALSE(form.id.has_value());
        EXPECT_TRUE(form.paidDepositAmount.has_value());
        EXPECT_TRUE(form.balanceDueAmount.has_value());
    }
}

TEST_F(SettlementOrderBodyTest, TaxSumsCoverLinesAndPromotionItems) {
    SkuItem line = orderBodyLine(1, "116", "3");
    SkuItem bundle = orderBodyBundleLine("2");
    // A plain line, a bundle and a price of 10.01 whose tax does not come out even, so the form's
    // sum has remainders to gather.
    OrderSettlement s({.items = {line, bundle, orderBodyLine(2, "10.01", "3")}});
    auto coupon = orderBodyCoupon();
    // SKU 5 is the bundle line itself, so here the coupon goes to the line and not to its items by
    // name.
    coupon.applicableSkuIds = {1, 2, 5};
    coupon.deductionAmount = "33.33";
    s.state.selectedCoupon = coupon;
    s.aggregate.setCouponAmount("33.33");
    // Coupon and order discount together, so each line's tax is worked out after two reductions.
    s.aggregate.setOrderDiscount("17.77", std::string("17.77"), data_module::DiscountType::fixAmount);
    s.payInFull();
    const auto order = s.build();
    EXPECT_EQ(order.form.value().discount, "17.77");
    const auto json = order.toJson();
    // the same sums taken over the written lines and items
    double tax = 0;
    for (const auto& posLine : json["posInfoList"]) {
        tax += std::stod(posLine["originGoodTaxAmount"].get<std::string>());
        // Lines without a promotion write null here. Items of a bundle carry their own tax, and
        // leaving them out would make the sum too small.
        if (!posLine["promotionBundledSale"].is_null())
            for (const auto& item : posLine["promotionBundledSale"]["bundledItems"])
                tax += std::stod(item["originGoodTaxAmount"].get<std::string>());
    }
    // The form's tax and this sum are rounded at different points, so a tiny difference is
    // allowed.
    EXPECT_NEAR(std::stod(order.form.value().taxAmount.value_or("0")), tax, 1e-8);
    // Equal because the sale is not exempt; the exempt case above has 0 beside 32.
    EXPECT_EQ(order.form.value().taxAmount, order.form.value().originGoodTaxAmount);
    EXPECT_NE(order.form.value().excludingTaxDiscount, "0");
    // Counts the digits behind the point: 2 for "17.77" and 0 for a text without a point.
    const auto places = [](const std::string& text) {
        const auto dot = text.find('.');
        return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    };
    // The amounts inside the body may be finer than the currency's two decimals, but not finer
    // than nine.
    EXPECT_LE(places(order.form.value().excludingTaxDiscount.value_or("")), 9);
    EXPECT_LE(places(order.form.value().taxAmount.value_or("")), 9);
}

TEST_F(SettlementOrderBodyTest, PaymentAndOrderStatusByMode) {
    {
        SCOPED_TRACE("paid");
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
        s.payInFull();
        const auto form = s.build().form.value();
        // A paid sale has 2 for both statuses and order type 1. A partly paid one has 1 and 1 with
        // type 2.
        EXPECT_EQ(form.paymentStatus, 2);
        EXPECT_EQ(form.orderStatus, 2);
        EXPECT_EQ(form.orderType, 1);
    }
    {
        SCOPED_TRACE("partially paid");
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}, .member = orderBodyMember()});
        s.aggregate.setRetailPaymentMode(data_module::RetailPaymentMode::partiallyPaid);
        s.pay(orderBodyMethod(5, "Cash"), "100");
        const auto form = s.build().form.value();
        EXPECT_EQ(form.paymentStatus, 1);
        EXPECT_EQ(form.orderStatus, 1);
        EXPECT_EQ(form.orderType, 2);
        EXPECT_EQ(form.paidDepositAmount, "100");
        // 232 - 100 = 132 is left.
        EXPECT_EQ(form.balanceDueAmount, "132");
    }
    // The balance due is 100: paying 100 settles the order, and 60 leaves 40 open.
    for (const auto& [amount, settles] : {std::pair{"100", true}, std::pair{"60", false}}) {
        SCOPED_TRACE(std::string("a balance payment of ") + amount);
        OrderSettlement s({.items = {orderBodyLine(1, "116", "2")},
                           .balance = orderBodyBalance(),
                           .member = orderBodyMember()});
        s.pay(orderBodyMethod(5, "Cash"), amount);
        const auto form = s.build().form.value();
        EXPECT_EQ(form.paymentStatus, settles ? 2 : 1);
        EXPECT_EQ(form.orderStatus, settles ? 2 : 1);
        // The type stays 2 even when the balance is settled, so it tells how the sale was made and
        // not whether it is paid.
        EXPECT_EQ(form.orderType, 2);
        // The payment goes to the order that exists already, so its id has to be sent back.
        EXPECT_EQ(form.id, 60512);
    }
}

// ---- tax payload failures ----

TEST_F(SettlementOrderBodyTest, AnIncompleteTaxPayloadIsReturnedAsTheTaxContractFailure) {
    SkuItem line = orderBodyLine(1, "116", "2");
    line.taxContractVersion = 1;  // no selection to go with it
    SkuItem bundle = orderBodyBundleLine("1");
    // The line's promotion is copied into a new object to be changed there. The cast is sound
    // because orderBodyBundleLine puts a PromotionBundle on the line.
    auto promotion = std::make_shared<data_module::PromotionBundle>(
        static_cast<const data_module::PromotionBundle&>(*bundle.promotion));
    // The first item was made without a contract, so it now has a version but no selection, the
    // same gap as in the goods line above.
    promotion->bundledItems[0].taxContractVersion = 1;
    bundle.promotion = promotion;
    for (const auto& [name, item] : {std::pair{"a goods line", line}, std::pair{"a bundle item", bundle}}) {
        SCOPED_TRACE(name);
        OrderSettlement s({.items = {item}});
        s.payInFull();
        // Called directly and not through build(), which would report the expected refusal as a
        // failure.
        const auto result = buildSettlementOrder(s.snapshot(), std::nullopt);
        ASSERT_TRUE(result.isLeft());
        // Both gaps must end in the same kind of failure, whether they sit on the line or one
        // level down in a bundle.
        EXPECT_EQ(result.left().kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
    }
}

// ---- settlement lines ----

TEST_F(SettlementOrderBodyTest, SettlementLinesFollowThePaymentLines) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
    // Type 1 is online, so the method also gets platform id 61. Together with the cash, 100 + 132
    // pays the 232.
    s.pay(orderBodyMethod(9, "Mobile money", 1), "100");
    s.pay(orderBodyMethod(5, "Cash"), "132");
    const auto lines = s.build().settlementList.value();
    ASSERT_EQ(lines.size(), 2u);
    // An online line sends the platform's id as its payment type and its own id 9 as the channel.
    // Cash sends its own id 5 and has no channel.
    EXPECT_EQ(lines[0].paymentType, 61);
    EXPECT_EQ(lines[0].channelType, 9);
    EXPECT_EQ(lines[0].paymentTypeDesc, "Mobile money");
    EXPECT_EQ(lines[0].amount, "100");
    EXPECT_EQ(lines[1].paymentType, 5);
    EXPECT_FALSE(lines[1].channelType.has_value());
    EXPECT_EQ(lines[1].amount, "132");
    // These fields must be left unset and not filled with a default.
    for (const auto& line : lines) {
        EXPECT_FALSE(line.id.has_value());
        EXPECT_FALSE(line.confirmStatus.has_value());
        EXPECT_FALSE(line.paymentStage.has_value());
        EXPECT_FALSE(line.timeSecStr.has_value());
    }
}

// ---- log lines ----

TEST_F(SettlementOrderBodyTest, LogsTheServerTimeDiscountsAndPromotionRecords) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2"), orderBodyBundleLine("2")}});
    s.payInFull();
    // Empties the record, so lines logged while the settlement was prepared do not count.
    takeLines();
    s.build();
    const QStringList lines = takeLines();
    // Level and text are compared as one whole line. Changing a log text in the builder, even its
    // punctuation, breaks this test.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("info 下单时服务器时间：2024-03-06 08:00:05")))
        << lines.join('\n').toStdString();
    // Both discounts are 0, the one with tax and the one without, and the line has to be logged
    // all the same.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("debug 订单含税折扣: 0 订单不含税折扣: 0")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("debug promotion is PromotionBundle:true 2 2")))
        << lines.join('\n').toStdString();
}

TEST_F(SettlementOrderBodyTest, AnUnreadableServerTimeIsLogged) {
    OrderSettlement s({.items = {orderBodyLine(1, "116", "2")}});
    s.payInFull();
    takeLines();
    // Only the log matters here, so the order is dropped; the fall-back to the local time is
    // checked in the edge cases.
    s.build("yesterday-ish");
    const QString all = takeLines().join('\n');
    // Looks only for the received text somewhere in the log, so the wording around it may change.
    EXPECT_TRUE(all.contains(QStringLiteral("yesterday-ish"))) << all.toStdString();
}

}  // namespace
}  // namespace pos_module
