// How a line's tax splits over its components, and the failures of the pricing code.

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/tax_snapshot_calculator.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace data_module {
namespace {

using Json = nlohmann::ordered_json;
using Rates = std::vector<std::string>;

// Joins the components in vector order, so one comparison checks their number, order and amounts:
// taxes 8.7 and 4.35 on 86.95 read "86.95/8.7 86.95/4.35". No components give an empty text.
std::string componentsText(const TaxGroupFinanceData& d) {
    std::string text;
    for (const auto& c : d.components)
        text += (text.empty() ? "" : " ") + c.taxableAmount + "/" + c.taxAmount;
    return text;
}

struct SplitCase {
    const char* name;
    Rates rates;
    int precision;
    const char* discount;
    const char* gross;
    const char* grossOut;
    const char* discountOut;
    const char* taxable;
    const char* tax;
    const char* components;  // taxable/tax per rate
};

// The tax is the sum of the rounded component taxes, and the taxable amount is what then remains
// of gross less discount, so the parts add up exactly. For 100 at 10 and 5, about 8.6957 and
// 4.3478 become 8.7 and 4.35, the tax is 13.05 and the taxable amount 86.95, though the base
// itself would round to 86.96.
TEST(TaxSplitTest, GrossBasisExtractsTheTaxAndLeavesTheRemainderInTheTaxableAmount) {
    // Results drop trailing zeros (11.50 comes back as 11.5) and are compared as text, so spelling
    // counts. For the two rates of 8, (10.99 - 1) / 1.16 is about 8.612, 8% of it rounds to 0.69,
    // twice that is 1.38, and 9.99 - 1.38 leaves 8.61.
    const SplitCase cases[] = {
        // base 100 / 1.15 = 86.956521739130434782 (cut after 18 places); each component rounded on its own
        {"group of 10 and 5",
         {"10", "5"},
         2,
         "0",
         "100",
         "100",
         "0",
         "86.95",
         "13.05",
         "86.95/8.7 86.95/4.35"},
        {"one rate of 15", {"15"}, 2, "0", "11.50", "11.5", "0", "10", "1.5", "10/1.5"},
        {"one rate of 7.5", {"7.5"}, 2, "0", "10", "10", "0", "9.3", "0.7", "9.3/0.7"},
        {"discount, two rates of 8",
         {"8", "8"},
         2,
         "1",
         "10.99",
         "10.99",
         "1",
         "8.61",
         "1.38",
         "8.61/0.69 8.61/0.69"},
        {"no rates", {}, 2, "1.5", "10", "10", "1.5", "8.5", "0", ""},
        {"an empty rate counts as 0", {"", "10"}, 2, "0", "110", "110", "0", "100", "10", "100/0 100/10"},
        {"texts that are no decimal count as 0",
         {"null", "abc"},
         2,
         "x",
         "12.345",
         "12.35",
         "0",
         "12.35",
         "0",
         "12.35/0 12.35/0"},
        {"precision 0", {"16"}, 0, "0.4", "100.4", "100", "0", "86", "14", "86/14"},
        {"precision 8", {"16"}, 8, "0", "1", "1", "0", "0.86206897", "0.13793103", "0.86206897/0.13793103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = AlgorithmUtils::splitTaxGroupFromGross(c.rates, c.precision, c.discount, c.gross);
        // The streamed text is evaluated only when the assertion fails, so left() is not called on
        // a right result. The assertion ends the test on a failure, which keeps r.right() below
        // from being reached with a left.
        ASSERT_TRUE(r.isRight()) << r.left().toString();
        const auto& d = r.right();
        EXPECT_EQ(d.grossAmount, c.grossOut);
        EXPECT_EQ(d.discountAmount, c.discountOut);
        EXPECT_EQ(d.taxableAmount, c.taxable);
        EXPECT_EQ(d.taxAmount, c.tax);
        EXPECT_EQ(componentsText(d), c.components);
    }
}

// The cut goes toward zero, hence -0.666666666666666666 and not a last digit of 7. The limit does
// not touch quotients that terminate: 1 / 2^40 keeps its 40 places. A quotient cut to nothing
// loses its sign, and a divisor that is zero or no decimal gives "0" instead of a failure.
TEST(TaxSplitTest, PricingQuotientCutsANonTerminatingQuotientAfterEighteenPlaces) {
    struct Case {
        const char* dividend;
        const char* divisor;
        const char* quotient;
    };
    const Case cases[] = {
        {"100", "1.15", "86.956521739130434782"},
        {"-2", "3", "-0.666666666666666666"},
        {"1", "1099511627776", "0.0000000000009094947017729282379150390625"},  // terminates: kept whole
        {"21.98", "4", "5.495"},
        {"0.0000000000000000001", "3", "0"},
        {"-0.0000000000000000001", "3", "0"},
        {"5", "0", "0"},
        {"5", "abc", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dividend) + " / " + c.divisor);
        EXPECT_EQ(pricingQuotient(c.dividend, c.divisor), c.quotient);
    }
}

// The discount comes off first and the tax goes on top: 100 - 10 = 90, taxes 9.00 and 4.50, gross
// 103.50. This split takes no precision and keeps two decimals in its texts, "4.50" where the
// split from gross gives "4.5".
TEST(TaxSplitTest, TaxableBasisAddsTheTaxOnTopWithTwoDecimals) {
    const auto r = AlgorithmUtils::splitTaxGroupFromTaxable({"10", "5"}, "10", "100");
    ASSERT_TRUE(r.isRight());
    const auto& d = r.right();
    EXPECT_EQ(d.taxableAmount, "90.00");
    EXPECT_EQ(d.taxAmount, "13.50");
    EXPECT_EQ(d.grossAmount, "103.50");
    EXPECT_EQ(d.discountAmount, "10.00");
    EXPECT_EQ(componentsText(d), "90.00/9.00 90.00/4.50");

    // each component and each partial sum rounded to 2 places: 33.33 at 0.5% is 0.17 twice
    const auto halves = AlgorithmUtils::splitTaxGroupFromTaxable({"0.5", "0.5", ""}, "0", "33.333");
    // 33.33 at 0.5% is 0.16665, so two rounded components make 0.34, while 1% taken at once would
    // make 0.33. The empty rate counts as 0 and still yields a component.
    ASSERT_TRUE(halves.isRight());
    EXPECT_EQ(halves.right().taxableAmount, "33.33");
    EXPECT_EQ(componentsText(halves.right()), "33.33/0.17 33.33/0.17 33.33/0.00");
    EXPECT_EQ(halves.right().taxAmount, "0.34");
    EXPECT_EQ(halves.right().grossAmount, "33.67");
}

// Serves both splits, so `amount` is the gross in one table and the taxable amount in the other.
// The split from taxable takes no precision; the 2 in its cases is not passed on.
struct FailureCase {
    const char* name;
    Rates rates;
    int precision;
    const char* discount;
    const char* amount;
    const char* text;
};

// The first case of each table breaks several rules at once, so its text shows which check runs
// first. The rule 0 <= discount <= gross also catches a negative gross: with discount 0 and gross
// -0.01 the upper bound fails.
TEST(TaxSplitTest, BadArgumentsFailInOrderPrecisionAmountsRates) {
    const FailureCase gross[] = {
        {"precision 9 before everything",
         {"-5"},
         9,
         "20",
         "-10",
         "Invalid argument (currencyPrecision): Must be between zero and eight: 9"},
        {"precision -1",
         {"10"},
         -1,
         "0",
         "10",
         "Invalid argument (currencyPrecision): Must be between zero and eight: -1"},
        {"discount above gross before rates",
         {"-5"},
         2,
         "11",
         "10",
         "Invalid argument(s): Gross and discount amounts must satisfy 0 <= discount <= gross"},
        {"negative gross",
         {"10"},
         2,
         "0",
         "-0.01",
         "Invalid argument(s): Gross and discount amounts must satisfy 0 <= discount <= gross"},
        {"negative discount",
         {"10"},
         2,
         "-1",
         "10",
         "Invalid argument(s): Gross and discount amounts must satisfy 0 <= discount <= gross"},
        {"the first negative rate",
         {"10", "-5", "-6"},
         2,
         "0",
         "10",
         "Invalid argument (componentRates): Tax rates must not be negative: -5"},
    };
    for (const auto& c : gross) {
        SCOPED_TRACE(c.name);
        const auto r = AlgorithmUtils::splitTaxGroupFromGross(c.rates, c.precision, c.discount, c.amount);
        ASSERT_TRUE(r.isLeft());
        EXPECT_EQ(r.left().kind(), PricingFailure::Kind::invalidArgument);
        EXPECT_EQ(r.left().toString(), c.text);
    }
    const FailureCase taxable[] = {
        {"discount above taxable before rates",
         {"-5"},
         2,
         "11",
         "10",
         "Invalid argument(s): Taxable and discount amounts must satisfy 0 <= discount <= taxable"},
        {"negative taxable",
         {"10"},
         2,
         "0",
         "-1",
         "Invalid argument(s): Taxable and discount amounts must satisfy 0 <= discount <= taxable"},
        {"negative discount",
         {"10"},
         2,
         "-1",
         "10",
         "Invalid argument(s): Taxable and discount amounts must satisfy 0 <= discount <= taxable"},
        {"negative rate",
         {"-0.5"},
         2,
         "0",
         "10",
         "Invalid argument (componentRates): Tax rates must not be negative: -0.5"},
    };
    for (const auto& c : taxable) {
        SCOPED_TRACE(c.name);
        const auto r = AlgorithmUtils::splitTaxGroupFromTaxable(c.rates, c.discount, c.amount);
        ASSERT_TRUE(r.isLeft());
        EXPECT_EQ(r.left().toString(), c.text);
    }
    // message(), name() and invalidValue() give the separate parts that toString() joins. The
    // value is held as text, "9" for the int 9.
    const auto precision = AlgorithmUtils::splitTaxGroupFromGross({}, 9, "0", "1").left();
    EXPECT_EQ(precision.message(), "Must be between zero and eight");
    EXPECT_EQ(precision.name(), "currencyPrecision");
    EXPECT_EQ(precision.invalidValue(), "9");
}

// Halves round away from zero: 1.235 and -1.235 become 1.24 and -1.24. An exponent is read as a
// number, while an absent value, an empty text or one that is no decimal gives "0.00".
TEST(TaxSplitTest, FixedTwoDecimalText) {
    struct Case {
        std::optional<std::string> value;
        const char* text;
    };
    const Case cases[] = {
        {"5", "5.00"},       {"1.5", "1.50"},        {"1.234", "1.23"}, {"1.235", "1.24"},
        {"-1.235", "-1.24"}, {"0.005", "0.01"},      {"1e2", "100.00"}, {"12.3456", "12.35"},
        {"abc", "0.00"},     {std::nullopt, "0.00"}, {"", "0.00"},      {"null", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<absent>"));
        EXPECT_EQ(fixedTwoDecimalText(c.value), c.text);
    }
}

TaxSelection splitSelectionOf(const char* text) {
    return TaxSelection::fromJson(Json::parse(text));
}

// The components stand against their sortNo, so a test can see whether the snapshot sorts them.
// Levy has no externalTaxCode, which the snapshot writes as null.
constexpr const char* kGroupOfTenAndFive = R"({"contractVersion": 1, "selectionType": "TAX_GROUP",
    "selectionId": 30, "selectionName": "VAT and levy", "aggregateRate": "15", "enabledForSelection": true,
    "components": [{"taxItemId": 8, "taxName": "Levy", "rate": "5", "sortNo": 2},
                   {"taxItemId": 7, "taxName": "VAT", "rate": "10", "sortNo": 1, "externalTaxCode": "B"}]})";

TEST(TaxSplitTest, CalculatorFreezesACompleteSelection) {
    const auto r = TaxSnapshotCalculator::calculate(2, "0", "100", splitSelectionOf(kGroupOfTenAndFive));
    ASSERT_TRUE(r.isRight()) << r.left().toString();
    const auto& s = r.right();
    // Comparing the dumped text also pins the order of keys and items: VAT with sortNo 1 comes
    // before Levy, though the input lists it second.
    EXPECT_EQ(
        s.toJson().dump(),
        R"({"selectionType":"TAX_GROUP","selectionId":30,"selectionName":"VAT and levy","aggregateRate":"15",)"
        R"("grossAmount":"100","discountAmount":"0","taxableAmount":"86.95","taxAmount":"13.05",)"
        R"("currencyPrecision":2,"items":[)"
        R"({"taxItemId":7,"taxName":"VAT","taxRate":"10","sortNo":1,"externalTaxCode":"B",)"
        R"("taxableAmount":"86.95","taxAmount":"8.7"},)"
        R"({"taxItemId":8,"taxName":"Levy","taxRate":"5","sortNo":2,"externalTaxCode":null,)"
        R"("taxableAmount":"86.95","taxAmount":"4.35"}]})");
    EXPECT_TRUE(s.isComplete());

    // NONE counts as a complete selection too: it has no items and no tax, and the taxable amount
    // is gross less discount, 10 - 1.25 = 8.75.
    const auto none = TaxSnapshotCalculator::calculate(
        2, "1.25", "10", splitSelectionOf(R"({"contractVersion": 1, "selectionType": "NONE"})"));
    ASSERT_TRUE(none.isRight());
    EXPECT_TRUE(none.right().items.empty());
    EXPECT_EQ(none.right().taxAmount, "0");
    EXPECT_EQ(none.right().taxableAmount, "8.75");
    EXPECT_TRUE(none.right().isComplete());
}

// Contract version 2 makes the selection incomplete. That is reported as taxContractSyncRequired
// and not as a bad argument, even with precision 9 and a discount of 5 on a gross of -1.
TEST(TaxSplitTest, CalculatorRefusesAnIncompleteSelectionBeforeAnyArithmetic) {
    // precision, amounts and selection all bad: the selection is reported
    const auto r = TaxSnapshotCalculator::calculate(
        9, "5", "-1", splitSelectionOf(R"({"contractVersion": 2, "selectionType": "NONE"})"));
    ASSERT_TRUE(r.isLeft());
    EXPECT_EQ(r.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
    EXPECT_EQ(r.left().message(), "A complete v1 tax selection is required to calculate component amounts.");
    EXPECT_EQ(
        r.left().toString(),
        "TaxContractSyncRequired: A complete v1 tax selection is required to calculate component amounts.");

    // The same precision with a complete selection gets past that check and is now reported as a
    // bad argument.
    const auto precision =
        TaxSnapshotCalculator::calculate(9, "0", "10", splitSelectionOf(kGroupOfTenAndFive));
    ASSERT_TRUE(precision.isLeft());
    EXPECT_EQ(precision.left().kind(), PricingFailure::Kind::invalidArgument);
    EXPECT_EQ(precision.left().name(), "currencyPrecision");
}

// PricingFailure is both a value and an exception: catchPricingFailure turns a thrown one into a
// left, and orThrow throws the failure a left holds. Equality takes in the kind, not the message
// alone.
TEST(TaxSplitTest, FailuresCrossAsValuesAndRethrowInsidePricingLoops) {
    const auto failure = PricingFailure::taxContractSyncRequired("stale");
    EXPECT_STREQ(failure.what(), "TaxContractSyncRequired: stale");
    EXPECT_EQ(failure, PricingFailure::taxContractSyncRequired("stale"));
    EXPECT_FALSE(failure == PricingFailure::invalidArgument("stale"));

    // The `-> int` is needed: a lambda that only throws would otherwise return void, and the
    // result would have no int on its right side.
    const auto caught =
        catchPricingFailure([]() -> int { throw PricingFailure::invalidArgument("bad", "x", "1"); });
    ASSERT_TRUE(caught.isLeft());
    EXPECT_EQ(caught.left().toString(), "Invalid argument (x): bad: 1");
    EXPECT_EQ(catchPricingFailure([] { return 3; }).right(), 3);

    // a loop over lines stops at the first failure and hands it over once
    const auto total = catchPricingFailure([] {
        int lines = 0;
        for (const char* gross : {"10", "-1", "5"}) {
            // The second gross, -1, is refused, so orThrow leaves the loop and the lambda; the
            // count of 1 is lost and 5 is not priced.
            orThrow(AlgorithmUtils::splitTaxGroupFromGross({"16"}, 2, "0", gross));
            ++lines;
        }
        return lines;
    });
    ASSERT_TRUE(total.isLeft());
    EXPECT_EQ(total.left().message(), "Gross and discount amounts must satisfy 0 <= discount <= gross");
    // other exceptions are bugs and pass on
    EXPECT_THROW(catchPricingFailure([]() -> int { throw std::logic_error("bug"); }), std::logic_error);
}

}  // namespace
}  // namespace data_module
