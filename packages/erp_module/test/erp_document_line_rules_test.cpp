// The one rule set every ERP editor's save holds its goods lines to.
#include "erp_module/src/pricing/document_line_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace erp_module::test {
namespace {

// The defaults form an acceptable line, so a case spells out the value under test and whatever
// stands before it in the argument list. The values stay text, which lets a case pass "NaN",
// "1e30" or a blank.
SkuItem ruleLine(const char* quantity, const char* price = "10", const char* discount = "0",
                 const char* cost = "") {
    SkuItem line;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.price = SkuPrice{.price = price, .discount = {.rate = discount}};
    line.cost = cost;
    return line;
}

TEST(DocumentLineRules, EachLineIsRefusedWithItsRowFieldAndFault) {
    using F = DocumentLineField;
    using D = DocumentLineFault;
    struct Case {
        const char* name;
        SkuItem line;
        // An empty {} still checks the price, as the "price -5" case shows; priced = false turns
        // that check off and costed = true turns on the one for cost.
        DocumentLineRules rules;
        // Empty when the line must be accepted.
        std::optional<DocumentLineRefusal> refusal;
    };
    // The cases sit close to the limits: a discount of 100 passes and 100.01 does not, and a
    // quantity of 1000000000 is refused while 999999999 gets as far as the amount check. That
    // amount case needs a quantity and a price that each pass alone, since only their product,
    // about 10^24, is too large.
    const Case cases[] = {
        {"a plain line", ruleLine("2"), {}, std::nullopt},
        {"a blank price counts 0", ruleLine("2", ""), {}, std::nullopt},
        {"a whole discount", ruleLine("2", "10", "100"), {}, std::nullopt},
        {"quantity 0", ruleLine("0"), {}, DocumentLineRefusal{0, F::quantity, D::notPositive}},
        {"quantity -5", ruleLine("-5"), {}, DocumentLineRefusal{0, F::quantity, D::notPositive}},
        {"quantity of ten digits",
         ruleLine("1000000000"),
         {},
         DocumentLineRefusal{0, F::quantity, D::outOfRange}},
        {"quantity 1e30", ruleLine("1e30"), {}, DocumentLineRefusal{0, F::quantity, D::outOfRange}},
        {"price -5", ruleLine("2", "-5"), {}, DocumentLineRefusal{0, F::price, D::negative}},
        {"price NaN", ruleLine("2", "NaN"), {}, DocumentLineRefusal{0, F::price, D::outOfRange}},
        {"price 1e15", ruleLine("2", "1e15"), {}, DocumentLineRefusal{0, F::price, D::outOfRange}},
        {"discount 100.01",
         ruleLine("2", "10", "100.01"),
         {},
         DocumentLineRefusal{0, F::discount, D::outOfRange}},
        {"discount -1", ruleLine("2", "10", "-1"), {}, DocumentLineRefusal{0, F::discount, D::negative}},
        {"an amount past 10^15",
         ruleLine("999999999", "999999999999999"),
         {},
         DocumentLineRefusal{0, F::amount, D::outOfRange}},
        {"an unpriced stock line ignores its price", ruleLine("2", "-5"), {.priced = false}, std::nullopt},
        {"a negative cost",
         ruleLine("2", "10", "0", "-85"),
         {.priced = false, .costed = true},
         DocumentLineRefusal{0, F::cost, D::negative}},
        {"a blank cost is asked later",
         ruleLine("2", "10", "0", " "),
         {.priced = false, .costed = true},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds a single line, so each expected refusal names row 0.
        EXPECT_EQ(documentLinesRefusal({c.line}, c.rules), c.refusal);
    }
}

TEST(DocumentLineRules, TheDocumentsSumsStayInRangeAndTheTextNamesRowAndField) {
    // each line within range, their sum past it: told on the last line
    const std::vector<SkuItem> lines{ruleLine("999999999", "900000"), ruleLine("999999999", "900000")};
    // Each line comes to 999999999 x 900000, about 9 x 10^14, and passes; together they reach
    // about 1.8 x 10^15. The refusal carries row 1, the zero-based index of the second line, and
    // the field total instead of amount.
    const auto refused = documentLinesRefusal(lines);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, (DocumentLineRefusal{1, DocumentLineField::total, DocumentLineFault::outOfRange}));
    // Rows count from 0 in the refusal and from 1 in the text, so row 2 is told as table row 3.
    EXPECT_EQ(documentLineRefusalText({2, DocumentLineField::price, DocumentLineFault::negative}),
              QStringLiteral("The price in table row 3 cannot be negative."));
    // For a discount the out-of-range text states the permitted limits.
    EXPECT_EQ(documentLineRefusalText({0, DocumentLineField::discount, DocumentLineFault::outOfRange}),
              QStringLiteral("The discount in table row 1 must be from 0 to 100."));
}

// A receipt's payment lines: each an amount from 0, and their sum within what the wire carries
// (two lines of 6 x 10^14 each pass, their 1.2 x 10^15 does not).
TEST(DocumentLineRules, AReceiptSumOverTheBoundIsRefused) {
    using F = DocumentLineField;
    using D = DocumentLineFault;
    // The bound itself is already refused: 1000000000000000 is exactly 10^15. A blank amount is
    // refused as notPositive, whereas a blank price on a goods line counts as 0. "1.5e3" would be
    // only 1500, yet the exponent form is turned down as outOfRange. An empty list has nothing to
    // refuse and passes.
    const struct {
        const char* name;
        std::vector<std::string> amounts;
        std::optional<DocumentLineRefusal> refusal;
    } cases[] = {
        {"two lines in range", {"600000000000000", "0.5"}, std::nullopt},
        {"a sum over the bound",
         {"600000000000000", "600000000000000"},
         DocumentLineRefusal{1, F::total, D::outOfRange}},
        {"a line of -5", {"10", "-5"}, DocumentLineRefusal{1, F::amount, D::negative}},
        {"a line past the bound", {"1000000000000000"}, DocumentLineRefusal{0, F::amount, D::outOfRange}},
        {"a blank line", {"10", " "}, DocumentLineRefusal{1, F::amount, D::notPositive}},
        {"a form of another reading", {"1.5e3"}, DocumentLineRefusal{0, F::amount, D::outOfRange}},
        {"no lines", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fault in one amount names that amount's row, while the sum's fault names the row where
        // the total is told, here the last.
        EXPECT_EQ(documentAmountsRefusal(c.amounts), c.refusal);
    }
}

}  // namespace
}  // namespace erp_module::test
