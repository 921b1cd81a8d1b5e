// When checkout, receipts and refunds may trust the stored tax data of a line.

#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace data_module {
namespace {

using Json = nlohmann::ordered_json;

// This map and the two below are complete as they stand, so a case that patches one and turns
// incomplete owes that to its patch. The NONE map has neither id nor components, and its rate is a
// JSON number rather than text: 0.00 reads as "0".
constexpr const char* kNoneSelection =
    R"({"contractVersion": 1, "selectionType": "NONE", "aggregateRate": 0.00})";
// The aggregate "16" and the rate "16.00" are spelled differently on purpose: they match because
// trailing zeros are dropped on reading. The component's taxItemId must equal the selectionId,
// here 4. No selectionName is given, so a single rate is complete without one.
constexpr const char* kSingleSelection =
    R"({"contractVersion": 1, "selectionType": "SINGLE_RATE", "selectionId": 4,
    "aggregateRate": "16", "components": [{"taxItemId": 4, "taxName": "VAT", "rate": "16.00", "sortNo": 1}]})";
// 5.25 + 5.25 = 10.5, the two taxItemIds differ, and neither equals the selectionId 9: a group's
// id is not compared with its components' ids. Unlike a single rate, a group needs a
// selectionName.
constexpr const char* kGroupSelection =
    R"({"contractVersion": 1, "selectionType": "TAX_GROUP", "selectionId": 9,
    "selectionName": "Group", "aggregateRate": "10.5", "components": [
        {"taxItemId": 1, "taxName": "A", "rate": "5.25", "sortNo": 1},
        {"taxItemId": 2, "taxName": "B", "rate": "5.25", "sortNo": 2}]})";

// A base map with some keys replaced (null removes a key; arrays are replaced whole).
Json patched(const char* base, const char* patch) {
    // Parsing gives a fresh map on each call, so one case cannot leak its patch into the next. A
    // patch of "{}" returns the base unchanged.
    Json map = Json::parse(base);
    // A null in a patch deletes the key, so these cases test an absent key and cannot store a null
    // value. Since arrays are not merged element by element, a patch that alters one component has
    // to spell out all those it wants to keep.
    map.merge_patch(Json::parse(patch));
    return map;
}

// One row of either table below, for selections and snapshots alike. Base and patch stay JSON text
// until the row runs, so the table itself cannot throw while it is built.
struct CompletenessCase {
    // Shown in the failure message through SCOPED_TRACE, so it should tell the rows apart.
    const char* rule;
    const char* base;
    const char* patch;
    // What isComplete() must return for the patched map.
    bool complete;
};

// A failing row should break one rule and keep the others, or it would still pass after its own
// rule was lost. That is why some patches change more than their rule names: the group with one
// component also lowers the aggregate to 5.25 so that the sum still matches, the single rate with
// id 0 sets the component's id to 0 too, and the rate of -5 is paired with 15.5 to keep the sum at
// 10.5.
TEST(TaxContractCompletenessTest, SelectionFailsOnEachRuleAlone) {
    // Rates are judged by their written form as well as their value. "1.6E1" equals 16 but does
    // not match, and "-0" is not accepted as the zero of a NONE selection, while "5." passes as 5
    // and 5 + 5.5 = 10.5. In the 5% row the aggregate is 5.25, so the sum would match if the
    // unreadable rate were counted as 0; the row must fail on the rate itself.
    const CompletenessCase cases[] = {
        {"complete none (0.00 reads as 0)", kNoneSelection, "{}", true},
        {"complete single rate", kSingleSelection, "{}", true},
        {"complete group of 5.25 and 5.25", kGroupSelection, "{}", true},
        {"version other than 1", kSingleSelection, R"({"contractVersion": 2})", false},
        {"version absent", kSingleSelection, R"({"contractVersion": null})", false},
        {"type absent", kSingleSelection, R"({"selectionType": null})", false},
        {"unknown type", kSingleSelection, R"({"selectionType": "single_rate"})", false},
        {"rates do not sum to the aggregate", kSingleSelection, R"({"aggregateRate": "15"})", false},
        {"aggregate in exponent form never matches", kSingleSelection, R"({"aggregateRate": "1.6E1"})",
         false},
        {"none with an id", kNoneSelection, R"({"selectionId": 1})", false},
        {"none with one component", kNoneSelection,
         R"({"components": [{"taxItemId": 1, "taxName": "Zero", "rate": "0"}]})", false},
        {"none whose aggregate is -0", kNoneSelection, R"({"aggregateRate": "-0"})", false},
        {"single rate without id", kSingleSelection, R"({"selectionId": null})", false},
        {"single rate with id 0", kSingleSelection,
         R"({"selectionId": 0, "components": [{"taxItemId": 0, "taxName": "VAT", "rate": "16"}]})", false},
        {"single rate whose component has another id", kSingleSelection,
         R"({"components": [{"taxItemId": 5, "taxName": "VAT", "rate": "16"}]})", false},
        {"single rate with two components", kSingleSelection,
         R"({"components": [{"taxItemId": 4, "taxName": "VAT", "rate": "16"},
                            {"taxItemId": 5, "taxName": "Zero", "rate": "0"}]})",
         false},
        {"single rate with a nameless component", kSingleSelection,
         R"({"components": [{"taxItemId": 4, "taxName": "  ", "rate": "16"}]})", false},
        {"single rate whose rate is no plain decimal", kSingleSelection,
         R"({"components": [{"taxItemId": 4, "taxName": "VAT", "rate": "+16"}]})", false},
        {"group with one component", kGroupSelection,
         R"({"aggregateRate": "5.25", "components": [{"taxItemId": 1, "taxName": "A", "rate": "5.25"}]})",
         false},
        {"group with two components of one id", kGroupSelection,
         R"({"components": [{"taxItemId": 1, "taxName": "A", "rate": "5.25"},
                            {"taxItemId": 1, "taxName": "B", "rate": "5.25"}]})",
         false},
        {"group without a name", kGroupSelection, R"({"selectionName": " "})", false},
        {"group without id", kGroupSelection, R"({"selectionId": null})", false},
        {"group with a component of id 0", kGroupSelection,
         R"({"components": [{"taxItemId": 0, "taxName": "A", "rate": "5.25"},
                            {"taxItemId": 2, "taxName": "B", "rate": "5.25"}]})",
         false},
        {"group with a rate of -5", kGroupSelection,
         R"({"components": [{"taxItemId": 1, "taxName": "A", "rate": "-5"},
                            {"taxItemId": 2, "taxName": "B", "rate": "15.5"}]})",
         false},
        {"group with a rate of 5%", kGroupSelection,
         R"({"aggregateRate": "5.25", "components": [{"taxItemId": 1, "taxName": "A", "rate": "5%"},
                                                     {"taxItemId": 2, "taxName": "B", "rate": "5.25"}]})",
         false},
        {"group with a rate in exponent form", kGroupSelection,
         R"({"components": [{"taxItemId": 1, "taxName": "A", "rate": "5.25e0"},
                            {"taxItemId": 2, "taxName": "B", "rate": "5.25"}]})",
         false},
        {"a rate of 5. reads as 5", kGroupSelection,
         R"({"components": [{"taxItemId": 1, "taxName": "A", "rate": "5."},
                            {"taxItemId": 2, "taxName": "B", "rate": "5.5"}]})",
         true},
    };
    for (const auto& c : cases) {
        // The rows share the same two assertions, so without this trace a failure would not say
        // which row it came from. It lasts until the end of the iteration.
        SCOPED_TRACE(c.rule);
        // Starts as the opposite of the expected result. If the call below throws, the assignment
        // never happens and the comparison fails too, instead of passing on a lucky default.
        bool complete = !c.complete;
        // patched() runs inside the macro as well, so a row with malformed JSON is reported under
        // its own rule and the loop goes on to the next row.
        EXPECT_NO_THROW(complete = TaxSelection::fromJson(patched(c.base, c.patch)).isComplete());
        EXPECT_EQ(complete, c.complete);
    }
}

// The rows tell rounding at each step from rounding once at the end. Step by step, 10 +
// 0.0000000004 rounds back to 10, and so does the next addition, which matches the aggregate.
// Summed first, the total 10.0000000008 would round to 10.000000001 and miss it.
TEST(TaxContractCompletenessTest, SelectionRateSumRoundsEachPartialSumToNinePlaces) {
    // 0.0000000004 alone rounds away at 9 places; twice, each partial sum still rounds to 0
    EXPECT_TRUE(TaxSelection::fromJson(patched(kGroupSelection, R"({"aggregateRate": "10", "components": [
        {"taxItemId": 1, "taxName": "A", "rate": "10"},
        {"taxItemId": 2, "taxName": "B", "rate": "0.0000000004"},
        {"taxItemId": 3, "taxName": "C", "rate": "0.0000000004"}]})"))
                    .isComplete());
}

// The amounts must balance as gross - discount = taxable + tax, here 10 - 0 = 10 + 0. Snapshots
// are complete without a contractVersion, which selections require.
constexpr const char* kNoneSnapshot = R"({"selectionType": "NONE", "aggregateRate": "0", "grossAmount": "10",
    "discountAmount": "0", "taxableAmount": "10", "taxAmount": "0", "currencyPrecision": 2, "items": []})";
// Balances as 10.99 - 1 = 9.99 = 9.25 + 0.74. The currencyPrecision is left out so that the
// default of 2 is used, and the item's id equals the selectionId.
constexpr const char* kSingleSnapshot =
    R"({"selectionType": "SINGLE_RATE", "selectionId": 4, "aggregateRate": "8",
    "grossAmount": "10.99", "discountAmount": "1", "taxableAmount": "9.25", "taxAmount": "0.74",
    "items": [{"taxItemId": 4, "taxName": "VAT", "taxRate": "8", "taxableAmount": "9.25", "taxAmount": "0.74"}]})";
// Both items are taxed on the same full taxable amount of 8.62, not on shares of it. The rates add
// up to 16 and the taxes to 0.69 + 0.69 = 1.38, which with 8.62 gives the gross of 10.
constexpr const char* kGroupSnapshot =
    R"({"selectionType": "TAX_GROUP", "selectionId": 9, "selectionName": "G",
    "aggregateRate": "16", "grossAmount": "10", "discountAmount": "0", "taxableAmount": "8.62", "taxAmount": "1.38",
    "currencyPrecision": 2, "items": [
        {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
        {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"}]})";

TEST(TaxContractCompletenessTest, SnapshotFailsOnEachRuleAlone) {
    // Amounts are compared after rounding to currencyPrecision, which may run from 0 to 8. At 2
    // places 8.615 becomes 8.62 and so agrees with the items' taxable amount, whereas 8.60 + 1.38
    // = 9.98 is not 10. A NONE snapshot is laxer about its rate than a NONE selection: "abc"
    // counts as zero, though "0.5" fails. For a group the aggregate must still be a plain decimal,
    // so "1.6E1" fails.
    const CompletenessCase cases[] = {
        {"complete none", kNoneSnapshot, "{}", true},
        {"complete single rate (precision 2 when absent)", kSingleSnapshot, "{}", true},
        {"complete group: 10 = 8.62 + 1.38", kGroupSnapshot, "{}", true},
        {"none whose rate is no decimal counts as zero", kNoneSnapshot, R"({"aggregateRate": "abc"})", true},
        {"amounts equal once rounded to the precision", kGroupSnapshot, R"({"taxableAmount": "8.615"})",
         true},
        {"precision 0", kNoneSnapshot, R"({"currencyPrecision": 0})", true},
        {"precision 8", kNoneSnapshot, R"({"currencyPrecision": 8})", true},
        {"type absent", kGroupSnapshot, R"({"selectionType": null})", false},
        {"precision 9", kNoneSnapshot, R"({"currencyPrecision": 9})", false},
        {"precision -1", kNoneSnapshot, R"({"currencyPrecision": -1})", false},
        {"gross below zero", kNoneSnapshot, R"({"grossAmount": "-10", "taxableAmount": "-10"})", false},
        {"discount below zero", kNoneSnapshot, R"({"discountAmount": "-1", "taxableAmount": "11"})", false},
        {"discount above gross", kNoneSnapshot, R"({"discountAmount": "11", "taxableAmount": "-1"})", false},
        {"taxable plus tax is not gross minus discount", kGroupSnapshot,
         R"({"taxableAmount": "8.60", "items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.60", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.60", "taxAmount": "0.69"}]})",
         false},
        {"none with an id", kNoneSnapshot, R"({"selectionId": 3})", false},
        {"none with a rate", kNoneSnapshot, R"({"aggregateRate": "0.5"})", false},
        {"none with tax", kNoneSnapshot, R"({"taxableAmount": "9", "taxAmount": "1"})", false},
        {"none with an item", kNoneSnapshot, R"({"items": [{"taxItemId": 1, "taxName": "Z"}]})", false},
        {"single rate without id", kSingleSnapshot, R"({"selectionId": null})", false},
        {"group with id 0", kGroupSnapshot, R"({"selectionId": 0})", false},
        {"group without items", kGroupSnapshot, R"({"items": []})", false},
        {"single rate whose item has another id", kSingleSnapshot, R"({"items": [
            {"taxItemId": 5, "taxName": "VAT", "taxRate": "8", "taxableAmount": "9.25", "taxAmount": "0.74"}]})",
         false},
        {"single rate with two items", kSingleSnapshot, R"({"items": [
            {"taxItemId": 4, "taxName": "VAT", "taxRate": "8", "taxableAmount": "9.25", "taxAmount": "0.74"},
            {"taxItemId": 5, "taxName": "Zero", "taxRate": "0", "taxableAmount": "9.25", "taxAmount": "0"}]})",
         false},
        {"group without a name", kGroupSnapshot, R"({"selectionName": null})", false},
        {"group with one item", kGroupSnapshot, R"({"aggregateRate": "8", "taxAmount": "0.69",
            "taxableAmount": "9.31", "items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "9.31", "taxAmount": "0.69"}]})",
         false},
        {"two items of one id", kGroupSnapshot, R"({"items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 1, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"}]})",
         false},
        {"an item with id 0", kGroupSnapshot, R"({"items": [
            {"taxItemId": 0, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"}]})",
         false},
        {"an item without a name", kGroupSnapshot, R"({"items": [
            {"taxItemId": 1, "taxName": "", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"}]})",
         false},
        {"an item with a negative rate", kGroupSnapshot, R"({"aggregateRate": "0", "items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "-8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"}]})",
         false},
        {"an item with a negative tax", kGroupSnapshot, R"({"taxAmount": "1.38", "items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "-0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "2.07"}]})",
         false},
        {"an item taxed on another amount", kGroupSnapshot, R"({"items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.61", "taxAmount": "0.69"}]})",
         false},
        {"item rates do not sum to the aggregate", kGroupSnapshot, R"({"aggregateRate": "16.5"})", false},
        {"aggregate in exponent form", kGroupSnapshot, R"({"aggregateRate": "1.6E1"})", false},
        {"item taxes do not sum to the tax", kGroupSnapshot, R"({"items": [
            {"taxItemId": 1, "taxName": "A", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.69"},
            {"taxItemId": 2, "taxName": "B", "taxRate": "8", "taxableAmount": "8.62", "taxAmount": "0.7"}]})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        bool complete = !c.complete;
        // Reading must accept even the bad rows without throwing; the verdict comes from
        // isComplete() alone. Code that reads stored data therefore has to ask for it and cannot
        // rely on an exception.
        EXPECT_NO_THROW(complete = TaxSnapshot::fromJson(patched(c.base, c.patch)).isComplete());
        EXPECT_EQ(complete, c.complete);
    }
}

}  // namespace
}  // namespace data_module
