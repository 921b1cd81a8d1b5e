/*
 * Checks how a cost line becomes the JSON that is stored or sent with a sales document, and how a
 * stored line turns back into a CostVO. The fixture sets one company currency with two decimal
 * digits before each test and clears it afterwards, since the setting is shared by the whole
 * process and the default digits come from it. Amounts and rates travel as decimal text
 * throughout, so expected values are exact strings. The last test covers a related display rule:
 * the amount text of a stock record row.
 */
#include "erp_module/src/entity/cost_vo.h"

#include "config_module/src/config.h"
#include "erp_module/src/delivery/vo/delivery_orders_vo.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_amount_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace erp_module {
namespace {

// Sets just the three fields that the written lines carry as foreignCurrencyId,
// foreignCurrencyCode and foreignCurrencySymbol.
CurrencyEntity costVoCurrency(int64_t id, const char* code, const char* symbol) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    currency.currencySymbol = symbol;
    return currency;
}

// The rate is quoted for magnify units of the foreign currency, so local money is money * rate /
// magnify: 200 at 130.5 per 100 gives 200 * 130.5 / 100 = 261.
ExchangeRateEntity costVoRate(const char* rate, int64_t magnify, const char* date) {
    ExchangeRateEntity exchange;
    exchange.rate = rate;
    exchange.magnifyNum = magnify;
    exchange.effectiveDate = date;
    return exchange;
}

// The stored line as one JSON text, so a case compares every key at once.
std::string storedCostText(const CostVO& vo, int digits) {
    // The digits matter only when local money has to be worked out; an amount already known goes
    // through unrounded, as "99.999" does at two digits.
    return vo.toStoredCost(digits).toJson().dump();
}

class ErpCostVoTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
    }
    // Puts an empty symbol back, so that the shillings set here do not leak into other tests of
    // the same process.
    void TearDown() override { config_module::Config::setSymbol({}); }
};

TEST_F(ErpCostVoTest, StoredCostLinesCarryTheLocalMoneyAtTheCompanysDigits) {
    // Builds a line with a fixed kind and note, leaving only the amounts, currency and rate to
    // vary. The id is never set, which is why the stored texts expect null for it.
    const auto line = [](const char* money, const char* localMoney, std::optional<CurrencyEntity> currency,
                         std::optional<ExchangeRateEntity> rate) {
        CostVO vo;
        vo.exp = 14;
        vo.data = "fuel";
        vo.money = money;
        vo.localMoney = localMoney;
        vo.currency = std::move(currency);
        vo.exchangeRate = std::move(rate);
        return vo;
    };
    struct Case {
        const char* name;
        CostVO vo;
        int digits;
        const char* stored;
    };
    // The table runs through the choice of local money. A given amount wins; otherwise money is
    // multiplied by the rate and divided by the magnification, then rounded: 1 * 1 / 3 at three
    // digits is 0.333. Trailing zeros are dropped, so 261 is not written as 261.00. A
    // magnification of 0 cannot be divided by, so 10 stays 10 although the stored rate is still
    // "130". Empty money stays empty in its own key while the local amount becomes "0".
    const Case cases[] = {
        {"no currency, no rate: money times 1, half away from zero",
         line("12.345", "", std::nullopt, std::nullopt), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"12.345","localMoney":"12.35","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":null,"foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":null})"},
        {"a negative half goes away from zero too", line("-0.005", "", std::nullopt, std::nullopt), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"-0.005","localMoney":"-0.01","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":null,"foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":null})"},
        {"known local money is kept",
         line("200", "99.999", costVoCurrency(3, "USD", "$"), costVoRate("130.5", 100, "2024-05-01")), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"200","localMoney":"99.999","data":"fuel",)"
         R"("exchangeDate":"2024-05-01","exchangeRate":"130.5","foreignCurrencyCode":"USD","foreignCurrencyId":3,)"
         R"("foreignCurrencySymbol":"$","magnifyNum":100})"},
        {"rate per 100 units",
         line("200", "", costVoCurrency(3, "USD", "$"), costVoRate("130.5", 100, "2024-05-01")), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"200","localMoney":"261","data":"fuel",)"
         R"("exchangeDate":"2024-05-01","exchangeRate":"130.5","foreignCurrencyCode":"USD","foreignCurrencyId":3,)"
         R"("foreignCurrencySymbol":"$","magnifyNum":100})"},
        {"rounded to the company's three digits", line("1", "", std::nullopt, costVoRate("1", 3, "")), 3,
         R"({"id":null,"documentId":null,"exp":14,"money":"1","localMoney":"0.333","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":"1","foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":3})"},
        {"magnification 0 counts as rate 1", line("10", "", std::nullopt, costVoRate("130", 0, "")), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"10","localMoney":"10","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":"130","foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":0})"},
        {"a rate that is no number is stored as null",
         line("10", "5", std::nullopt, costVoRate("abc", 1, "")), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"10","localMoney":"5","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":null,"foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":1})"},
        {"empty money counts as 0", line("", "", std::nullopt, std::nullopt), 2,
         R"({"id":null,"documentId":null,"exp":14,"money":"","localMoney":"0","data":"fuel",)"
         R"("exchangeDate":"","exchangeRate":null,"foreignCurrencyCode":null,"foreignCurrencyId":null,)"
         R"("foreignCurrencySymbol":null,"magnifyNum":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are parsed first, so spacing does not matter, yet a number and its text stay
        // different: the id 3 would not equal "3".
        EXPECT_EQ(nlohmann::ordered_json::parse(storedCostText(c.vo, c.digits)),
                  nlohmann::ordered_json::parse(c.stored));
    }
    // without digits: the configured company currency's
    EXPECT_EQ(line("0.125", "", std::nullopt, std::nullopt).localMoneyText(), "0.13");
}

TEST_F(ErpCostVoTest, ALineReadFromAStoredCostTakesItsCurrencyAndRateOnlyWhenComplete) {
    struct Case {
        const char* name;
        const char* stored;
        const char* currency;  // "id code symbol", or "-"
        const char* rate;      // "rate magnify date", or "-"
    };
    // An id without a code, or a code without an id, is enough for a currency: the missing id
    // reads as 0 and missing texts as empty, hence the two blanks after "3". A rate needs its
    // magnification as well; only the date may be absent. The stored rate is a JSON number that
    // becomes text, so 13 turns into "13.0".
    const Case cases[] = {
        {"nothing stored", R"({})", "-", "-"},
        {"currency id alone", R"({"foreignCurrencyId": 3})", "3  ", "-"},
        {"currency code alone", R"({"foreignCurrencyCode": "USD", "foreignCurrencySymbol": "$"})", "0 USD $",
         "-"},
        {"a rate without magnification is none", R"({"exchangeRate": 130.5})", "-", "-"},
        {"rate, magnification and date",
         R"({"exchangeRate": 130.5, "magnifyNum": 100, "exchangeDate": "2024-05-01"})", "-",
         "130.5 100 2024-05-01"},
        {"a whole rate is written with one place", R"({"exchangeRate": 13, "magnifyNum": 1})", "-",
         "13.0 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CostVO vo = CostVO::fromStored(
            TransferStockOrderDetailCost::fromJson(nlohmann::ordered_json::parse(c.stored)));
        EXPECT_EQ(vo.currency ? std::to_string(vo.currency->id) + " " + vo.currency->currencyCode + " " +
                                    vo.currency->currencySymbol
                              : "-",
                  c.currency);
        EXPECT_EQ(vo.exchangeRate
                      ? vo.exchangeRate->rate + " " + std::to_string(vo.exchangeRate->magnifyNum) + " " +
                            vo.exchangeRate->effectiveDate
                      : "-",
                  c.rate);
    }
    // With nothing stored, money is "0" but local money stays empty, which marks it as still to be
    // worked out from the rate.
    const CostVO defaults = CostVO::fromStored(TransferStockOrderDetailCost{});
    EXPECT_EQ(defaults.exp, 0);
    EXPECT_EQ(defaults.money, "0");
    EXPECT_EQ(defaults.data, "");
    EXPECT_EQ(defaults.localMoney, "");
    // std::get throws if the variant holds another alternative, so this also checks that the
    // default is a text.
    EXPECT_EQ(std::get<std::string>(defaults.expValue), "");
}

TEST_F(ErpCostVoTest, TheSalesDocumentCostLineWritesItsKeysInOrder) {
    CostVO vo;
    vo.exp = 14;
    vo.money = "200";
    vo.data = "fuel";
    vo.currency = costVoCurrency(3, "USD", "$");
    vo.exchangeRate = costVoRate("130.5", 100, "2024-05-01");
    // Compares the raw text, so key order counts. It differs from the stored line: the currency id
    // comes before its code, and local money is last.
    EXPECT_EQ(
        documentCostLineJson(vo, 2).dump(),
        R"({"exp":14,"money":"200","data":"fuel","exchangeDate":"2024-05-01","exchangeRate":"130.5",)"
        R"("foreignCurrencyId":3,"foreignCurrencyCode":"USD","foreignCurrencySymbol":"$","magnifyNum":100,)"
        R"("localMoney":"261"})");
    // Without a currency and rate, the date is null here, whereas the stored line writes an empty
    // text for it.
    CostVO plain;
    plain.money = "3";
    EXPECT_EQ(
        documentCostLineJson(plain, 2).dump(),
        R"({"exp":0,"money":"3","data":"","exchangeDate":null,"exchangeRate":null,"foreignCurrencyId":null,)"
        R"("foreignCurrencyCode":null,"foreignCurrencySymbol":null,"magnifyNum":null,"localMoney":"3"})");
}

TEST_F(ErpCostVoTest, TheListAmountTextShowsMoneyOrTwoDashes) {
    struct Case {
        std::optional<std::string> total;
        const char* text;
    };
    // Absent and empty totals look the same to the user. Others are rounded to the company's two
    // digits, padded and grouped by thousands: 637.5 becomes 637.50, and 1234567.891 becomes
    // 1,234,567.89.
    const Case cases[] = {
        {std::nullopt, "--"},
        {"", "--"},
        {"637.5", "KSh637.50"},
        {"1234567.891", "KSh1,234,567.89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total.value_or("(none)"));
        OtherStockRecordEntity row;
        row.total = c.total;
        EXPECT_EQ(otherStockAmountText(row).toStdString(), c.text);
    }
}

}  // namespace
}  // namespace erp_module
