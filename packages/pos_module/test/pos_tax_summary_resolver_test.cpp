/*
 * Checks how stored order lines become the tax rows of a receipt. linesOf parses JSON texts into
 * PosTaxSummaryLine values, PosTaxSummaryResolver::resolve sums them, and rowsOf flattens the
 * outcome into label and amount pairs. The cases cover three sources of tax facts (frozen
 * snapshot, component list, legacy type and amount fields), the promotion items nested in a line,
 * and inputs that must be refused with a definite message. The last test goes one level lower and
 * feeds an accumulator through addLine directly.
 */
#include "pos_module/src/receipt/render/pos_tax_summary_resolver.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using Json = nlohmann::ordered_json;
using data_module::PricingFailure;

// The expected messages are compared for exact equality, so a changed wording in the resolver has
// to be changed here too.
constexpr const char* kSnapshotFailure = "Tax group receipt requires a complete frozen tax snapshot.";
constexpr const char* kComponentsFailure = "Tax group receipt requires complete frozen tax components.";
// Also expected for a malformed legacy tax amount such as 1,00, although the text speaks of a
// rate.
constexpr const char* kRateFailure = "Tax summary contains an invalid decimal rate.";
constexpr const char* kDisagreeFailure = "Tax summary facts disagree for the same tax item.";

// A frozen VAT 16% + levy 2% group on a taxable 100.00, as a sold line stores it.
constexpr const char* kGroupSnapshot = R"({
  "selectionType": "TAX_GROUP", "selectionId": 40, "selectionName": "VAT + Levy",
  "aggregateRate": "18", "grossAmount": "118.00", "discountAmount": "0.00",
  "taxableAmount": "100.00", "taxAmount": "18.00", "currencyPrecision": 2,
  "items": [
    {"taxItemId": 3, "taxName": "VAT", "taxRate": "16", "sortNo": 2, "externalTaxCode": "B",
     "taxableAmount": "100.00", "taxAmount": "16.00"},
    {"taxItemId": 7, "taxName": "Levy", "taxRate": "2", "sortNo": 1, "externalTaxCode": null,
     "taxableAmount": "100.00", "taxAmount": "2.00"}
  ]})";

// A stored order line (its map as the local order keeps it) with the rate its reader sets.
struct Fixture {
    // Points into text owned elsewhere: a literal, or a std::string that must live until linesOf
    // has parsed it.
    const char* line;
    // Handed over beside the JSON, not inside it. With nullopt a case can try a line whose rate
    // has to come from its tax type, or is absent altogether.
    std::optional<std::string> effectiveTaxRate;
};

// Keeps the order of the fixtures. Json::parse throws on malformed text, so a slip in a case's
// JSON stops the test while its table is being built instead of showing up as a wrong row.
std::vector<PosTaxSummaryLine> linesOf(std::initializer_list<Fixture> fixtures) {
    std::vector<PosTaxSummaryLine> lines;
    for (const auto& f : fixtures)
        lines.push_back(PosTaxSummaryLine::fromPosInfoJson(Json::parse(f.line), f.effectiveTaxRate));
    return lines;
}

// Shows what the caller's label rule was given.
QString testLabel(const std::optional<data_module::TaxTypeEntity>& type, const std::string& rate) {
    // The label spells out the arguments it was given: none@2 means no type and rate 2, while
    // GST@5 id=0 empty=0 means a type whose own rate equals the separate rate. If the two rates
    // differ, a suffix is added that no expected row contains, so the case fails.
    if (!type) return QStringLiteral("none@") + QString::fromStdString(rate);
    return QStringLiteral("%1@%2 id=%3 empty=%4")
               .arg(QString::fromStdString(type->taxName), QString::fromStdString(type->taxRate))
               .arg(type->id)
               .arg(type->emptyRateFlag) +
           (rate == type->taxRate ? QString() : QStringLiteral(" rate differs"));
}

std::vector<std::pair<std::string, std::string>> rowsOf(const std::vector<PosTaxSummaryLine>& lines) {
    const auto result = PosTaxSummaryResolver::resolve(lines, testLabel);
    // A failure becomes one row holding its message. A table case that fails by surprise then
    // prints the message in the comparison, and right() is not read from a failed result.
    if (result.isLeft()) return {{"failed", result.left().message()}};
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : result.right()) rows.emplace_back(row.label.toStdString(), row.taxAmount);
    return rows;
}

using Rows = std::vector<std::pair<std::string, std::string>>;

// Guards the fixture itself: the failure cases change this snapshot in one place, which proves
// something only if the unchanged one is complete. Its sums agree: 16.00 + 2.00 = 18.00 of tax,
// and 100.00 + 18.00 = 118.00 gross.
TEST(PosTaxSummaryResolverTest, FixtureSnapshotIsComplete) {
    EXPECT_TRUE(data_module::TaxSnapshot::fromJson(Json::parse(kGroupSnapshot)).isComplete());
}

// Lines that have no snapshot or components and carry their tax in the older fields. Amounts come
// back without trailing zeros, so 0.80 gives 0.8 and 2.00 gives 2, and a rate of 16.00 is labelled
// 16%. Types with a real id get a name and rate label; id 0 or no type goes to the caller's label
// rule.
TEST(PosTaxSummaryResolverTest, LegacyLines) {
    struct Case {
        const char* name;
        std::vector<PosTaxSummaryLine> lines;
        Rows rows;
    };
    // Without ids, lines merge by name and rate. GST at 5 and gst at 5.00 become one row under the
    // first spelling, and 0.10 + 0.20 gives exactly 0.3, which a sum in binary floating point
    // would miss. Runs of spaces in a name shrink to one, as the Sales tax label shows.
    const Case kCases[] = {
        {"a typed line gives its id row",
         linesOf({{R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0},
                      "taxableAmount": "86.21", "goodTaxAmount": "13.79"})",
                   "16"}}),
         {{"VAT(16%)", "13.79"}}},
        {"the type's rate stands in for an absent line rate",
         linesOf({{R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16.00"}, "goodTaxAmount": "1.6"})",
                   std::nullopt}}),
         {{"VAT(16%)", "1.6"}}},
        {"a type with id 0 is labelled by the caller, after the id rows",
         linesOf({{R"({"taxType": {"id": 0, "taxName": " Sales   tax ", "taxRate": "8", "emptyRateFlag": 1},
                      "goodTaxAmount": "0.80"})",
                   "8.0"},
                  {R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxAmount": "13.79"})",
                   "16"}}),
         {{"VAT(16%)", "13.79"}, {"Sales tax@8 id=0 empty=1", "0.8"}}},
        {"a rate without a type is labelled by the caller with no type",
         linesOf({{R"({"goodTaxAmount": "2.00"})", "2"}}),
         {{"none@2", "2"}}},
        {"no type, rate or tax adds nothing", linesOf({{R"({"taxableAmount": "10"})", std::nullopt}}), {}},
        {"a tax of 0.00 alone adds nothing", linesOf({{R"({"goodTaxAmount": "0.00"})", std::nullopt}}), {}},
        {"same name and rate without ids merge",
         linesOf(
             {{R"({"taxType": {"id": 0, "taxName": "GST", "taxRate": "5"}, "goodTaxAmount": "0.10"})", "5"},
              {R"({"taxType": {"id": 0, "taxName": "gst", "taxRate": "5.00"}, "goodTaxAmount": "0.20"})",
               "5"}}),
         {{"GST@5 id=0 empty=0", "0.3"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsOf(c.lines), c.rows);
    }
}

// One source supplies a line's tax facts. When a single-rate snapshot has no items, the legacy
// fields are used and the component list beside it is ignored: the Excise amount of 1 must not
// appear, only the 4.80 of VAT.
TEST(PosTaxSummaryResolverTest, FrozenSnapshotsAndComponentLists) {
    // Built as a string because the snapshot constant is spliced into the line's JSON. The
    // fixtures below take its c_str(), so it has to stay alive until the table is built.
    const std::string groupLine = std::string(R"({"taxSelectionType": "TAX_GROUP", "taxSnapshot": )") +
                                  kGroupSnapshot + R"(, "goodTaxAmount": "18.00"})";
    struct Case {
        const char* name;
        std::vector<PosTaxSummaryLine> lines;
        Rows rows;
    };
    // Rows are ordered by sort number, then by id; a row without a sort number comes last, so
    // Tourism ends the list despite having the lowest id and standing first in the input. In the
    // case of several generations, VAT with id 3 arrives as 16.00 from the snapshot, 0.01 from the
    // component list and 0.02 from the legacy fields, which makes one row of 16.03.
    const Case kCases[] = {
        {"a frozen group snapshot gives one row per component, by sort number",
         linesOf({{groupLine.c_str(), "18"}}),
         {{"Levy(2%)", "2"}, {"VAT(16%)", "16"}}},
        {"a component list without a snapshot",
         linesOf({{R"({"taxSelectionType": "TAX_GROUP", "taxComponents": [
                      {"taxItemId": 3, "taxName": "VAT", "rate": "16.0", "sortNo": 2, "taxableAmount": "50", "taxAmount": "8"},
                      {"taxItemId": 9, "taxName": "Excise", "rate": "5", "sortNo": 2, "taxableAmount": "50", "taxAmount": "2.5"}]})",
                   "21"}}),
         {{"VAT(16%)", "8"}, {"Excise(5%)", "2.5"}}},  // same sort number: by id
        {"generations of one tax sum exactly into one row",
         linesOf({{groupLine.c_str(), "18"},
                  {R"({"taxSelectionType": "SINGLE_RATE", "taxComponents": [
                      {"taxItemId": 3, "taxName": "VAT", "rate": "16", "sortNo": 2, "externalTaxCode": "B",
                       "taxableAmount": "0.1", "taxAmount": "0.01"}]})",
                   "16"},
                  {R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxAmount": "0.02"})",
                   "16"}}),
         {{"Levy(2%)", "2"}, {"VAT(16%)", "16.03"}}},
        {"a single-rate snapshot without items falls back to the legacy fields",
         linesOf({{R"({"taxSelectionType": "SINGLE_RATE",
                      "taxSnapshot": {"selectionType": "SINGLE_RATE", "selectionId": 3, "items": []},
                      "taxComponents": [{"taxItemId": 9, "taxName": "Excise", "rate": "5", "taxableAmount": "1", "taxAmount": "1"}],
                      "taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxAmount": "4.80"})",
                   "16"}}),
         {{"VAT(16%)", "4.8"}}},
        {"sort numbers 1, 2 and absent",
         linesOf(
             {{R"({"taxType": {"id": 2, "taxName": "Tourism", "taxRate": "1"}, "goodTaxAmount": "0.5"})",
               "1"},
              {R"({"taxComponents": [{"taxItemId": 5, "taxName": "B", "rate": "8", "sortNo": 2, "taxableAmount": "1", "taxAmount": "0.08"}]})",
               "8"},
              {R"({"taxComponents": [{"taxItemId": 6, "taxName": "A", "rate": "4", "sortNo": 1, "taxableAmount": "1", "taxAmount": "0.04"}]})",
               "4"}}),
         {{"A(4%)", "0.04"}, {"B(8%)", "0.08"}, {"Tourism(1%)", "0.5"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsOf(c.lines), c.rows);
    }
}

// Bundle, add-on and gift items of a line, with and without return amounts.
TEST(PosTaxSummaryResolverTest, PromotionItemsCountWithTheirLine) {
    // Item 12 has components, so their 0.06 counts and its own goodTaxAmount of 9.99 does not.
    // Item 13 has a type with rate 0 and still makes a row of 0, unlike a bare amount of 0.00
    // without type or rate, which adds nothing.
    const auto lines = linesOf({{R"({
      "taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "taxableAmount": "100", "goodTaxAmount": "16.00",
      "promotionBundledSale": {"actId": 1, "bundledPrice": "20", "bundledItems": [
        {"id": 11, "goodsTaxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxRate": "16",
         "excludingTaxAmount": "10", "goodTaxAmount": "1.60",
         "returnExcludingTaxAmount": "5", "returnGoodTaxAmount": "0.80"}]},
      "promotionAddPurchase": {"actId": 2, "addPrice": "3", "bundledItems": [
        {"id": 12, "taxSelectionType": "SINGLE_RATE", "taxComponents": [
          {"taxItemId": 7, "taxName": "Levy", "rate": "2", "sortNo": 1, "taxableAmount": "3", "taxAmount": "0.06"}],
         "excludingTaxAmount": "3", "goodTaxAmount": "9.99"}]},
      "promotionGiftPurchase": {"actId": 3, "giftPrice": "0", "bundledItems": [
        {"id": 13, "goodsTaxType": {"id": 0, "taxName": "Zero", "taxRate": "0", "emptyRateFlag": 1},
         "goodTaxRate": "0", "excludingTaxAmount": "0", "goodTaxAmount": "0"},
        {"id": 14, "goodsTaxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxRate": "16",
         "excludingTaxAmount": "1", "goodTaxAmount": "0.16"}]}
    })",
                                 "16"}});
    // An item lost in parsing would otherwise show only as a smaller sum. Checking the counts
    // first tells a parsing mistake from a summing one.
    ASSERT_EQ(lines[0].bundleItems.size(), 1u);
    ASSERT_EQ(lines[0].addOnItems.size(), 1u);
    ASSERT_EQ(lines[0].giftItems.size(), 2u);
    // VAT: 16.00 + 0.80 (the bundle item's return amount, not its 1.60) + 0.16
    EXPECT_EQ(rowsOf(lines),
              (Rows{{"Levy(2%)", "0.06"}, {"VAT(16%)", "16.96"}, {"Zero@0 id=0 empty=1", "0"}}));
}

TEST(PosTaxSummaryResolverTest, EachContractFailureComesFromItsInput) {
    // The lambda runs at once, so the text can be built in steps and still be const. It changes a
    // freshly parsed copy and leaves the shared snapshot text as it is.
    const std::string brokenSnapshot = [] {
        auto s = Json::parse(kGroupSnapshot);
        s["items"][1].erase("taxAmount");  // the levy's amount lost: the sums no longer agree
        return std::string(R"({"taxSelectionType": "TAX_GROUP", "taxSnapshot": )") + s.dump() + "}";
    }();
    // The line calls itself SINGLE_RATE, but the snapshot inside still says TAX_GROUP, and that is
    // enough to demand a complete group snapshot. A gross of 119.00 breaks it, since 100.00 +
    // 18.00 is 118.00.
    const std::string snapshotMarksTheGroup = [] {
        auto s = Json::parse(kGroupSnapshot);
        s["grossAmount"] = "119.00";
        return std::string(R"({"taxSelectionType": "SINGLE_RATE", "taxSnapshot": )") + s.dump() + "}";
    }();
    struct Case {
        const char* name;
        std::vector<PosTaxSummaryLine> lines;
        const char* message;
    };
    // A group needs at least two components with different tax item ids, so a single one fails,
    // and so do two that both have id 3. Spaces around TAX_GROUP do not stop it from counting as a
    // group. A gift item without data fails the whole result, although its line has a usable
    // amount. Id 3 at 16 and again at 8 cannot share a row, so that is refused too.
    const Case kCases[] = {
        {"group snapshot missing an amount", linesOf({{brokenSnapshot.c_str(), "18"}}), kSnapshotFailure},
        {"snapshot of a group under a single-rate line", linesOf({{snapshotMarksTheGroup.c_str(), "18"}}),
         kSnapshotFailure},
        {"group line with a single component",
         linesOf({{R"({"taxSelectionType": "TAX_GROUP", "taxComponents": [
                      {"taxItemId": 3, "taxName": "VAT", "rate": "16", "taxableAmount": "1", "taxAmount": "0.16"}]})",
                   "16"}}),
         kComponentsFailure},
        {"group line with two components of one tax item",
         linesOf({{R"({"taxSelectionType": " TAX_GROUP ", "taxComponents": [
                      {"taxItemId": 3, "taxName": "VAT", "rate": "16", "taxableAmount": "1", "taxAmount": "0.16"},
                      {"taxItemId": 3, "taxName": "VAT", "rate": "16", "taxableAmount": "1", "taxAmount": "0.16"}]})",
                   "16"}}),
         kComponentsFailure},
        {"group line without any tax data", linesOf({{R"({"taxSelectionType": "TAX_GROUP"})", "16"}}),
         kComponentsFailure},
        {"a gift item of a group without data",
         linesOf({{R"({"goodTaxAmount": "1", "promotionGiftPurchase": {"actId": 1, "giftPrice": "0",
                      "bundledItems": [{"id": 1, "taxSelectionType": "TAX_GROUP"}]}})",
                   "16"}}),
         kComponentsFailure},
        {"legacy rate with a percent sign",
         linesOf({{R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxAmount": "1.00"})",
                   "16%"}}),
         kRateFailure},
        {"legacy tax amount that is no number",
         linesOf({{R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "16"}, "goodTaxAmount": "1,00"})",
                   "16"}}),
         kRateFailure},
        {"one tax item at two rates",
         linesOf(
             {{R"({"taxComponents": [{"taxItemId": 3, "taxName": "VAT", "rate": "16", "sortNo": 1, "taxableAmount": "1", "taxAmount": "0.16"}]})",
               "16"},
              {R"({"taxType": {"id": 3, "taxName": "VAT", "taxRate": "8"}, "goodTaxAmount": "0.08"})", "8"}}),
         kDisagreeFailure},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto result = PosTaxSummaryResolver::resolve(c.lines, testLabel);
        // Asserted because the checks below read left(), which needs a failed result.
        ASSERT_TRUE(result.isLeft());
        // The kind is the same for all of these inputs; only the message tells which rule refused
        // them.
        EXPECT_EQ(result.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
        EXPECT_EQ(result.left().message(), c.message);
    }
}

// The per-line step feeds one accumulator; a failing line leaves its result on the left.
TEST(PosTaxSummaryResolverTest, AddLineTakesNamedArguments) {
    // One accumulator takes both calls, so what the first line added is kept outside the result
    // that addLine returns.
    data_module::TaxSummaryAccumulator accumulator;
    data_module::TaxTypeEntity vat;
    vat.id = 3;
    vat.taxName = "VAT";
    vat.taxRate = "16";
    // vat is passed by address and has to stay alive during the call.
    EXPECT_TRUE(PosTaxSummaryResolver::addLine(accumulator, {.selectionType = std::nullopt,
                                                             .snapshot = nullptr,
                                                             .components = nullptr,
                                                             .legacyTaxType = &vat,
                                                             .legacyRate = "16",
                                                             .legacyTaxableAmount = std::nullopt,
                                                             .legacyTaxAmount = "13.79"})
                    .isRight());
    const auto entries = accumulator.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxItemId, 3);
    // A missing taxable amount counts as 0 and does not fail the line.
    EXPECT_EQ(entries[0].taxableAmount, "0");
    // Facts read from the legacy fields are marked as not coming from a tax selection.
    EXPECT_FALSE(entries[0].fromSelection);

    // The members left out take their defaults, which leaves a group with neither snapshot nor
    // components; hence the components message and not the snapshot one.
    const auto failed = PosTaxSummaryResolver::addLine(accumulator, {.selectionType = "TAX_GROUP"});
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().message(), kComponentsFailure);
}

}  // namespace
}  // namespace pos_module
