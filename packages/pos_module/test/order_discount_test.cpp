#include "pos_module/src/screen/cashier/discount/order_discount.h"

#include "config_module/src/config.h"
#include "core_module/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "pos_module/src/helper/utils/order_utils.h"
#include "pos_module/src/router/pos_route_args.h"
#include "pos_module/src/router/pos_route_pages.h"
#include "pos_module/src/screen/cashier/discount/set_order_discount_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using data_module::SkuItem;
using pos_module::DiscountType;
using pos_module::OrderDiscountParameter;
using pos_module::OrderDiscountState;

class OrderDiscountCurrency {
public:
    explicit OrderDiscountCurrency(int digits) : saved_(config_module::Config::symbol()) {
        auto symbol = saved_;
        symbol.decimalDigits = digits;
        config_module::Config::setSymbol(symbol);
    }
    ~OrderDiscountCurrency() { config_module::Config::setSymbol(saved_); }

private:
    config_module::SymbolConfig saved_;
};

SkuItem odLine(int64_t skuId, const char* price, const char* quantity, const char* rate = "0") {
    SkuItem line;
    line.skuId = skuId;
    line.id = skuId;
    line.name = "goods " + std::to_string(skuId);
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = rate;
    return line;
}

OrderDiscountParameter odParameter(std::string orderAmount, DiscountType type, std::string amount = "0",
                                   std::optional<std::string> rate = std::nullopt, bool exempt = false) {
    OrderDiscountParameter p;
    p.orderAmount = std::move(orderAmount);
    p.discountAmount = std::move(amount);
    p.discountRate = std::move(rate);
    p.isExempt = exempt;
    p.skuItems = {odLine(1, "50", "2", "10"), odLine(2, "30", "1", "0")};
    p.discountType = type;
    return p;
}

std::pair<std::string, std::string> odSums(const std::vector<SkuItem>& lines, const std::string& discount) {
    auto vos = data_module::FinanceUtils::calculateSkuVoList(lines, discount).right();
    core_module::CalculatorCore taxable("0", 9), total("0", 9);
    for (const auto& vo : vos) {
        for (const auto& child : vo.sub) {
            taxable.add(child.taxableAmount);
            total.add(child.totalAmount);
        }
        taxable.add(vo.taxableAmount);
        total.add(vo.totalAmount);
    }
    return {taxable.raw(), total.raw()};
}

TEST(OrderDiscountState, OpeningComputesTheAppliedDiscountAtOnce) {
    OrderDiscountCurrency currency(2);
    {
        SCOPED_TRACE("percent");
        OrderDiscountState state(odParameter("130", DiscountType::percent, "0", "10"));
        EXPECT_EQ(state.percentText(), "10");
        EXPECT_EQ(state.percentToAmount(), "13");
        EXPECT_EQ(state.afterDiscountAmount(),
                  core_module::roundDecimalText(odSums(state.parameter().skuItems, "13").second));
        EXPECT_FALSE(state.afterDiscountAmount().empty());
    }
    {
        SCOPED_TRACE("amount");
        OrderDiscountState state(odParameter("130", DiscountType::fixAmount, "30"));
        EXPECT_EQ(state.amountText(), "30");
        EXPECT_EQ(state.afterDiscountAmount(), "100");
    }
    {
        SCOPED_TRACE("empty rate computes nothing");
        OrderDiscountState state(odParameter("130", DiscountType::percent));
        EXPECT_TRUE(state.afterDiscountAmount().empty());
    }
}

TEST(OrderDiscountState, ExemptionSumsTaxableAmountsOtherwiseTotals) {
    OrderDiscountCurrency currency(2);
    for (bool exempt : {false, true}) {
        SCOPED_TRACE(exempt);
        OrderDiscountState state(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, exempt));
        state.setAmountText("20");
        const auto [taxable, total] = odSums(state.parameter().skuItems, "20");
        EXPECT_EQ(state.afterDiscountAmount(), core_module::roundDecimalText(exempt ? taxable : total));
    }
    OrderDiscountState exempt(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, true));
    exempt.setAmountText("1");
    OrderDiscountState plain(odParameter("130", DiscountType::fixAmount, "0", std::nullopt, false));
    plain.setAmountText("1");
    EXPECT_NE(exempt.afterDiscountAmount(), plain.afterDiscountAmount());
}

TEST(OrderDiscountState, SwitchingTypeEmptiesTheOtherFieldAndRecomputes) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("130", DiscountType::percent, "0", "10"));
    state.setDiscountType(DiscountType::fixAmount);
    EXPECT_TRUE(state.percentText().isEmpty());
    EXPECT_EQ(state.afterDiscountAmount(), "130");
    state.setAmountText("30");
    state.setDiscountType(DiscountType::percent);
    EXPECT_TRUE(state.amountText().isEmpty());
    // An emptied rate falls back to the rate applied before.
    EXPECT_EQ(state.percentToAmount(), "13");
    const auto data = state.confirm();
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, (pos_module::OrderDiscountData{"13", "", DiscountType::percent}));
}

TEST(OrderDiscountState, ExceededAmountBlocksConfirmUntilLowered) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("130", DiscountType::fixAmount));
    state.setAmountText("200");
    EXPECT_TRUE(state.isExceeded());
    EXPECT_EQ(state.afterDiscountAmount(), "0");
    EXPECT_FALSE(state.confirm());
    state.setAmountText("130");
    EXPECT_FALSE(state.isExceeded());
    state.setAmountText(" 20 ");
    ASSERT_TRUE(state.confirm());
    EXPECT_EQ(*state.confirm(), (pos_module::OrderDiscountData{"20", "", DiscountType::fixAmount}));
    // Exact comparison beyond double precision.
    EXPECT_TRUE(pos_module::isDiscountExceeded("130.000000001", "130"));
    EXPECT_FALSE(pos_module::isDiscountExceeded("abc", "130"));
}

TEST(OrderDiscountState, RateAmountKeepsNinePlaces) {
    OrderDiscountCurrency currency(2);
    OrderDiscountState state(odParameter("99.99", DiscountType::percent));
    state.setPercentText("15");
    EXPECT_EQ(state.percentToAmount(), "14.9985");
    OrderDiscountState other(odParameter("200", DiscountType::percent));
    other.setPercentText(" 15");
    EXPECT_EQ(*other.confirm(), (pos_module::OrderDiscountData{"30", "15", DiscountType::percent}));
}

TEST(OrderDiscountKeys, AmountKeyTable) {
    struct Case {
        const char* text;
        const char* key;
        int digits;
        const char* bound;
        bool isAdd;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"", "0", 2, "80", false, "0"},
        {"0", ".", 2, "80", false, "0."},
        {"0.", "5", 2, "80", false, "0.5"},
        {"0.5", "5", 2, "80", false, "0.55"},
        {"0.55", "5", 2, "80", false, std::nullopt},
        {"0", "7", 2, "80", false, "7"},
        {"0", "7", 0, "80", false, "7"},
        {"7", ".", 0, "80", false, std::nullopt},
        {"", ".", 0, "80", false, std::nullopt},
        {"", "50", 2, "80", true, "50"},
        {"50", "50", 2, "80", true, "80"},
        {"5", "9", 2, "80", false, "59"},
        {"59", "9", 2, "80", false, "80"},
        {"12", "", 2, "80", false, "1"},
        {"", "", 2, "80", false, std::nullopt},
        {"0.555", "", 3, "80", false, "0.55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key + " digits " + std::to_string(c.digits));
        EXPECT_EQ(pos_module::applyDiscountAmountKey(c.text, c.key, c.digits, c.bound, c.isAdd), c.expected);
    }
}

TEST(OrderDiscountKeys, RateKeyTable) {
    struct Case {
        const char* text;
        const char* key;
        bool isAdd;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"", "9", false, "9"},     {"9", "9", false, "99"}, {"99", "9", false, "100"},
        {"95", "10", true, "100"}, {"", "20", true, "20"},  {"5", ".", false, std::nullopt},
        {"0", "4", false, "4"},    {"45", "", false, "4"},  {"", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        EXPECT_EQ(pos_module::applyDiscountRateKey(c.text, c.key, c.isAdd), c.expected);
    }
}

TEST(OrderDiscountKeys, TypingRules) {
    EXPECT_TRUE(pos_module::acceptsDiscountAmountInput("123456789.12", 2, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("123456789.12", 2, true));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1.123", 2, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1.5", 0, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("-1", 2, false));
    EXPECT_FALSE(pos_module::acceptsDiscountAmountInput("1234567890", 0, false));
    EXPECT_TRUE(pos_module::acceptsDiscountAmountInput("123456789", 0, true));
    EXPECT_TRUE(pos_module::acceptsDiscountRateInput(""));
    EXPECT_TRUE(pos_module::acceptsDiscountRateInput("100"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("101"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("1a"));
    EXPECT_FALSE(pos_module::acceptsDiscountRateInput("1.5"));
}

}  // namespace

namespace {

TEST(SetOrderDiscountPage, ExceededAmountShowsTheLimitAndBackReturnsNothing) {
    OrderDiscountCurrency currency(2);
    pos_module::SetOrderDiscountPage page(odParameter("130", DiscountType::fixAmount, ""));
    std::vector<std::optional<pos_module::OrderDiscountData>> results;
    QObject::connect(&page, &pos_module::SetOrderDiscountPage::finished,
                     [&](std::optional<pos_module::OrderDiscountData> r) { results.push_back(r); });
    page.show();
    page.amountField()->setFocus();
    QTest::keyClicks(page.amountField(), "200");
    EXPECT_TRUE(page.exceededLabel()->isVisible());
    EXPECT_TRUE(page.exceededLabel()->text().contains("130.00"));
    EXPECT_FALSE(page.confirmButton()->isEnabled());
    QTest::keyClick(page.amountField(), Qt::Key_Backspace);
    QTest::keyClick(page.amountField(), Qt::Key_Backspace);
    EXPECT_FALSE(page.exceededLabel()->isVisible());
    page.confirmButton()->click();
    page.backButton()->click();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (pos_module::OrderDiscountData{"2", "", DiscountType::fixAmount}));
    EXPECT_FALSE(results[1]);
}

TEST(SetOrderDiscountPage, TypeMenuSwitchesTheFieldAndTypingRulesHold) {
    OrderDiscountCurrency currency(2);
    pos_module::SetOrderDiscountPage page(odParameter("130", DiscountType::percent, "0", "10"));
    page.show();
    EXPECT_TRUE(page.rateField()->isVisible());
    EXPECT_FALSE(page.amountField()->isVisible());
    QTest::keyClicks(page.rateField(), "5");  // "105" is refused
    EXPECT_EQ(page.rateField()->text(), "10");
    page.typeMenu()->activated(1);
    EXPECT_TRUE(page.rateField()->text().isEmpty());
    EXPECT_TRUE(page.amountField()->isVisible());
    EXPECT_TRUE(page.afterDiscountLabel()->text().endsWith("130.00"));
    QTest::keyClicks(page.amountField(), "1.234");  // the third decimal is refused
    EXPECT_EQ(page.amountField()->text(), "1.23");
    page.typeMenu()->activated(0);
    EXPECT_TRUE(page.amountField()->text().isEmpty());
}

TEST(SetOrderDiscountPage, RouteNeedsItsArguments) {
    const auto& pages = pos_module::posRoutePages();
    const auto builder = pages.at(QStringLiteral("SetOrderDiscountRoute"));
    try {
        delete builder(core_module::PageRouteInfo(QStringLiteral("SetOrderDiscountRoute")));
        ADD_FAILURE() << "no error";
    } catch (const core_module::MissingOrInvalidParameterError& e) {
        EXPECT_EQ(e.argsClass(), "SetOrderDiscountRouteArgs");
    }
    pos_module::SetOrderDiscountRouteArgs args;
    args.parameter = odParameter("130", DiscountType::percent, "0", "10");
    std::unique_ptr<QWidget> page(builder(pos_module::posRoute("SetOrderDiscountRoute", args)));
    auto* discount = qobject_cast<pos_module::SetOrderDiscountPage*>(page.get());
    ASSERT_TRUE(discount);
    EXPECT_EQ(discount->rateField()->text(), "10");
}

}  // namespace
