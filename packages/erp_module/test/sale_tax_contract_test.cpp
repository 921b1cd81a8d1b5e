// The ERP tax contract: reading selections and saved line snapshots with their alternative keys,
// the selection types, completeness, and where the ERP rules differ from the point of sale.

#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace erp_module {
namespace {

using Json = nlohmann::ordered_json;
using data_module::PricingFailure;

// Reads a selection that the test expects to be valid. A refusal is recorded as a failure with its
// message, and an empty selection is returned so that the caller never touches the right side of a
// refused result. Text that is not JSON throws from parse and fails the test that way.
SaleTaxSelection selectionOf(const char* text) {
    auto read = SaleTaxSelection::fromJson(Json::parse(text));
    EXPECT_TRUE(read.isRight()) << read.left().toString();
    return read.isRight() ? read.right() : SaleTaxSelection();
}

// The same for snapshots: a refusal fails the test but still hands back an empty snapshot to go on
// with.
SaleLineTaxSnapshot snapshotOf(const char* text) {
    auto read = SaleLineTaxSnapshot::fromJson(Json::parse(text));
    EXPECT_TRUE(read.isRight()) << read.left().toString();
    return read.isRight() ? read.right() : SaleLineTaxSnapshot();
}

TEST(SaleTaxContractTest, TheSelectionTypeIsReadTrimmedInAnyCaseAndAnUnknownOneRefusesAsItCame) {
    struct Case {
        // Held as JSON and not as text, because the null row has to reach the parser as a real
        // null.
        Json value;
        SaleTaxSelectionType type;
    };
    // Null, empty and blank all mean that no tax was selected, which is different from an unknown
    // word. The parser refuses only the latter.
    const Case cases[] = {
        {nullptr, SaleTaxSelectionType::none},
        {"", SaleTaxSelectionType::none},
        {"  ", SaleTaxSelectionType::none},
        {"none", SaleTaxSelectionType::none},
        {" single_rate ", SaleTaxSelectionType::singleRate},
        {"Tax_Group", SaleTaxSelectionType::taxGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const auto parsed = parseSaleTaxSelectionType(c.value);
        ASSERT_TRUE(parsed.isRight());
        EXPECT_EQ(parsed.right(), c.type);
    }
    const auto vat = parseSaleTaxSelectionType(Json(" VAT"));
    ASSERT_TRUE(vat.isLeft());
    EXPECT_EQ(vat.left().kind(), PricingFailure::Kind::taxSelectionSyncRequired);
    // There are two spaces before VAT: one belongs to the message and one to the value. The value
    // is trimmed for matching but reported untouched.
    EXPECT_EQ(vat.left().toString(), "TaxSelectionSyncRequired: Unknown tax selection type:  VAT");
    // toString gives the name used in messages and wireValue the spelling written to JSON. They
    // are not interchangeable, since the reader knows only the second form.
    EXPECT_EQ(toString(SaleTaxSelectionType::taxGroup), "SaleTaxSelectionType.taxGroup");
    EXPECT_EQ(wireValue(SaleTaxSelectionType::singleRate), "SINGLE_RATE");
}

TEST(SaleTaxContractTest, AnUnknownTypeFailsTheWholeSelectionOrSnapshot) {
    // The type is the only key here, so the refusal comes from it alone. It is not turned into a
    // selection of type none.
    const auto selection = SaleTaxSelection::fromJson(Json::parse(R"({"taxSelectionType": "VAT"})"));
    ASSERT_TRUE(selection.isLeft());
    EXPECT_EQ(selection.left().message(), "Unknown tax selection type: VAT");
    // The bad type sits one level down and is a number. It still fails the outer read, and the
    // message shows it as the text 5.
    const auto snapshot = SaleLineTaxSnapshot::fromJson(Json::parse(R"({"snapshot": {"selectionType": 5}})"));
    ASSERT_TRUE(snapshot.isLeft());
    EXPECT_EQ(snapshot.left().message(), "Unknown tax selection type: 5");
}

TEST(SaleTaxContractTest, ASelectionIsReadFromPlainOrPrefixedKeysAndFromUnderTaxSelection) {
    const auto prefixed = selectionOf(R"({"id": 1, "taxSelection": {
        "taxContractVersion": "1", "taxSelectionType": "tax_group", "taxSelectionId": 7.9,
        "taxSelectionName": " Group A ", "taxAggregateRate": "10.50",
        "components": [{"taxItemId": 3, "taxName": " VAT ", "taxRate": "5.250", "sortNo": 2,
                        "externalTaxCode": "  "},
                       "skipped",
                       {"taxItemId": "0x2", "taxName": "City", "rate": 5.25, "taxRate": "9",
                        "externalTaxCode": " C1"}]}})");
    // The version arrives as the string "1" and is read as a number.
    EXPECT_EQ(prefixed.contractVersion(), 1);
    EXPECT_EQ(prefixed.selectionType(), SaleTaxSelectionType::taxGroup);
    // 7.9 loses its fraction and is not rounded to 8.
    EXPECT_EQ(prefixed.selectionId(), 7);
    EXPECT_EQ(prefixed.selectionName(), " Group A ");  // names as sent
    // Rates are brought to a plain form on reading, so "10.50" turns into "10.5". A snapshot keeps
    // its aggregate rate as sent.
    EXPECT_EQ(prefixed.aggregateRate(), "10.5");
    // Three entries were sent. The bare string is not an object and is dropped without failing the
    // selection.
    ASSERT_EQ(prefixed.components().size(), 2u);  // in the order sent, not by sortNo
    // The rate came under taxRate as "5.250", and the blank external code is read as no code at
    // all.
    EXPECT_EQ(prefixed.components()[0],
              (SaleTaxComponent{.taxItemId = 3, .taxName = " VAT ", .rate = "5.25", .sortNo = 2}));
    // The id "0x2" is read as hexadecimal 2. Both rate keys are present, and rate with 5.25 wins
    // over taxRate with "9". An external code that is not blank keeps its leading space.
    EXPECT_EQ(
        prefixed.components()[1],
        (SaleTaxComponent{.taxItemId = 2, .taxName = "City", .rate = "5.25", .externalTaxCode = " C1"}));
    EXPECT_TRUE(prefixed.enabledForSelection());
    // The components add up to 5.25 + 5.25 = 10.5, which matches the aggregate.
    EXPECT_TRUE(prefixed.isComplete());

    // the plain key wins; a null plain key falls back to the prefixed one
    const auto plain = selectionOf(R"({"selectionType": "SINGLE_RATE", "taxSelectionType": "TAX_GROUP",
        "selectionId": null, "taxSelectionId": 12, "aggregateRate": "abc", "enabledForSelection": "false"})");
    EXPECT_EQ(plain.selectionType(), SaleTaxSelectionType::singleRate);
    EXPECT_EQ(plain.selectionId(), 12);
    EXPECT_EQ(plain.selectionName(), "");
    // A rate that is not a number is read as zero and does not refuse the selection.
    EXPECT_EQ(plain.aggregateRate(), "0");
    EXPECT_TRUE(plain.enabledForSelection());  // only the boolean false turns it off
    EXPECT_FALSE(selectionOf(R"({"enabledForSelection": false})").enabledForSelection());

    const auto empty = selectionOf("{}");
    EXPECT_EQ(empty.selectionType(), SaleTaxSelectionType::none);
    EXPECT_EQ(empty.contractVersion(), 0);
    // A missing id stays absent and does not become 0, because 0 counts as a real id in the
    // completeness check.
    EXPECT_FALSE(empty.selectionId());
    EXPECT_TRUE(empty.components().empty());
}

TEST(SaleTaxContractTest, ASelectionIsWrittenWithThePlainKeys) {
    const auto selection = selectionOf(R"({"taxContractVersion": 1, "taxSelectionType": "single_rate",
        "taxSelectionId": 12, "taxSelectionName": "VAT", "taxAggregateRate": "16.0",
        "components": [{"taxItemId": 12, "taxName": "VAT", "taxRate": "16.00", "sortNo": 1}]})");
    // The text is compared as a whole, so the key order is part of what is fixed here. Keys read
    // with the tax prefix are written without it, a component's taxRate becomes rate, "16.00"
    // becomes "16", and a missing external code is written as null instead of being left out.
    EXPECT_EQ(
        selection.toJson().dump(),
        R"({"contractVersion":1,"selectionType":"SINGLE_RATE","selectionId":12,"selectionName":"VAT",)"
        R"("aggregateRate":"16","enabledForSelection":true,"components":[{"taxItemId":12,"taxName":"VAT",)"
        R"("rate":"16","sortNo":1,"externalTaxCode":null}]})");
    // What was written must read back to the same selection. The JSON forms are compared because
    // equality of selections looks at type and id alone and would miss a lost name, rate or
    // component.
    EXPECT_EQ(selectionOf(selection.toJson().dump().c_str()).toJson(), selection.toJson());
}

// Name and aggregate rate differ between a and b and still do not matter. Code that has to notice
// changed rates or components therefore cannot rely on this equality.
TEST(SaleTaxContractTest, SelectionsAreEqualByTypeAndIdAlone) {
    const auto a = selectionOf(R"({"selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "A"})");
    const auto b = selectionOf(R"({"selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "B",
        "aggregateRate": "3"})");
    const auto c = selectionOf(R"({"selectionType": "SINGLE_RATE", "selectionId": 7, "selectionName": "A"})");
    EXPECT_EQ(a, b);
    // Equal selections must hash alike, or a hashed container could hold the same selection twice.
    EXPECT_EQ(std::hash<SaleTaxSelection>{}(a), std::hash<SaleTaxSelection>{}(b));
    EXPECT_NE(a, c);
}

// The point-of-sale rules differ: these rows hold the ERP side of each difference.
TEST(SaleTaxContractTest, SelectionCompletenessFollowsTheErpRules) {
    // The %s is only a marker that the lambda below replaces; no printf formatting takes place.
    const char* group =
        R"({"contractVersion": 1, "selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "G",
            "aggregateRate": "%s", "components": [
              {"taxItemId": 1, "taxName": "A", "rate": "5.25"}, {"taxItemId": 2, "taxName": "B", "rate": "5.25"}]})";
    // Works on a fresh copy of the text for each call, so the marker is there every time. The 2 is
    // the length of the marker.
    auto groupWithAggregate = [&](const char* aggregate) {
        std::string text = group;
        text.replace(text.find("%s"), 2, aggregate);
        return selectionOf(text.c_str());
    };
    struct Case {
        const char* name;
        SaleTaxSelection selection;
        bool complete;
    };
    const Case cases[] = {
        {"aggregate 10.5 as a decimal", groupWithAggregate("10.5"), true},
        {"aggregate 10.50 as a decimal", groupWithAggregate("10.50"), true},
        {"aggregate 1.05E1 as a decimal", groupWithAggregate("1.05E1"), true},
        {"aggregate not the sum", groupWithAggregate("10"), false},
        {"single rate with two components of other ids",
         selectionOf(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE", "selectionId": 9,
             "selectionName": "S", "aggregateRate": "8", "components": [
             {"taxItemId": 1, "taxName": "A", "rate": "3"}, {"taxItemId": 2, "taxName": "B", "rate": "5"}]})"),
         true},
        {"selection id 0 is present",
         selectionOf(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE", "selectionId": 0,
             "selectionName": "S", "aggregateRate": "1.5E1", "components": [
             {"taxItemId": 1, "taxName": "A", "rate": "15"}]})"),
         true},
        {"none with only a version 0 and an aggregate", selectionOf(R"({"aggregateRate": "5"})"), true},
        {"none with an id", selectionOf(R"({"selectionId": 3})"), false},
        {"version 2", selectionOf(R"({"contractVersion": 2, "selectionType": "SINGLE_RATE", "selectionId": 1,
             "selectionName": "S", "aggregateRate": "1", "components": [{"taxItemId": 1, "taxName": "A", "rate": "1"}]})"),
         false},
        {"blank selection name", selectionOf(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE",
             "selectionId": 1, "selectionName": " ", "aggregateRate": "1",
             "components": [{"taxItemId": 1, "taxName": "A", "rate": "1"}]})"),
         false},
        {"group of one", selectionOf(R"({"contractVersion": 1, "selectionType": "TAX_GROUP", "selectionId": 1,
             "selectionName": "G", "aggregateRate": "1", "components": [{"taxItemId": 1, "taxName": "A", "rate": "1"}]})"),
         false},
        {"repeated component id", selectionOf(R"({"contractVersion": 1, "selectionType": "TAX_GROUP",
             "selectionId": 1, "selectionName": "G", "aggregateRate": "2", "components": [
             {"taxItemId": 4, "taxName": "A", "rate": "1"}, {"taxItemId": 4, "taxName": "B", "rate": "1"}]})"),
         false},
        {"negative component rate", selectionOf(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE",
             "selectionId": 1, "selectionName": "S", "aggregateRate": "-1",
             "components": [{"taxItemId": 1, "taxName": "A", "rate": "-1"}]})"),
         false},
        {"blank component name", selectionOf(R"({"contractVersion": 1, "selectionType": "SINGLE_RATE",
             "selectionId": 1, "selectionName": "S", "aggregateRate": "1",
             "components": [{"taxItemId": 1, "taxName": "\u3000", "rate": "1"}]})"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.selection.isComplete(), c.complete);
    }
}

// Covers where each value is taken from when the saved line holds items both beside and inside its
// snapshot, and when there is no inner snapshot at all.
TEST(SaleTaxContractTest, ASnapshotIsReadFromUnderSnapshotWithOuterOrInnerItems) {
    const auto nested = snapshotOf(R"({"items": null, "snapshot": {
        "taxSelectionType": "tax_group", "taxSelectionId": "7", "taxSelectionName": "G",
        "taxAggregateRate": "10.50", "grossAmount": "1", "currencyPrecision": 2,
        "items": [{"taxItemId": 1, "taxName": "A", "rate": "5.25", "taxRate": null, "taxableAmount": 86.95,
                   "taxAmount": "4.35"},
                  {"taxItemId": 2, "taxName": "B", "taxRate": "5.250", "rate": "1", "externalTaxCode": "X"}]}})");
    EXPECT_EQ(nested.selectionType, SaleTaxSelectionType::taxGroup);
    EXPECT_EQ(nested.selectionId, 7);
    EXPECT_EQ(nested.aggregateRate, "10.50");  // as sent
    // The outer items key is null, so the inner list is used.
    ASSERT_EQ(nested.items.size(), 2u);
    // A null taxRate falls back to rate, and the taxable amount sent as a number is held as text.
    EXPECT_EQ(nested.items[0], (SaleTaxAmountItem{.taxItemId = 1,
                                                  .taxName = "A",
                                                  .taxRate = "5.25",
                                                  .taxableAmount = "86.95",
                                                  .taxAmount = "4.35"}));
    // Here taxRate wins over rate, the reverse of the order used for a selection's components. The
    // rate also keeps its trailing zero.
    EXPECT_EQ(
        nested.items[1],
        (SaleTaxAmountItem{.taxItemId = 2, .taxName = "B", .taxRate = "5.250", .externalTaxCode = "X"}));

    const auto outerItems = snapshotOf(R"({"items": [{"taxItemId": 5}], "snapshot": {"items": [{}, {}]}})");
    // The outer list wins as a whole: one item and not two, with nothing merged from the inner
    // list.
    ASSERT_EQ(outerItems.items.size(), 1u);
    EXPECT_EQ(outerItems.items[0].taxItemId, 5);
    // An outer value that is present but not a list still hides the inner one, so the result is
    // empty and does not fall back to the inner item.
    EXPECT_TRUE(snapshotOf(R"({"items": {"taxItemId": 5}, "snapshot": {"items": [{}]}})").items.empty());

    const auto flat =
        snapshotOf(R"({"selectionType": "SINGLE_RATE", "selectionId": 3, "items": [{"taxItemId": 3}]})");
    EXPECT_EQ(flat.selectionType, SaleTaxSelectionType::singleRate);
    EXPECT_EQ(flat.selectionName, "");
    // Rates and amounts that were not sent read as "0" and never as empty text, so later
    // arithmetic has a number to work with.
    EXPECT_EQ(flat.aggregateRate, "0");
    EXPECT_EQ(flat.items[0].taxRate, "0");
    EXPECT_EQ(flat.items[0].taxableAmount, "0");
}

TEST(SaleTaxContractTest, SnapshotCompletenessNeedsNamedItemsButNotDistinctIds) {
    struct Case {
        const char* name;
        const char* json;
        bool complete;
    };
    // Snapshots are judged more loosely than selections. The first row repeats an item id and has
    // an aggregate of 99 against items that add up to 10, and is still complete. Type none with an
    // id is complete here too, though a selection like that is not. What remains required is an id
    // and name for a taxed selection, at least two items for a group, no items for none, and items
    // with an id and no rate below zero.
    const Case cases[] = {
        {"group with two items of one id",
         R"({"selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "G", "aggregateRate": "99",
             "items": [{"taxItemId": 1, "taxName": "A", "taxRate": "5"}, {"taxItemId": 1, "taxName": "A", "taxRate": "5"}]})",
         true},
        {"group with one item",
         R"({"selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "G",
             "items": [{"taxItemId": 1, "taxName": "A", "taxRate": "5"}]})",
         false},
        {"none with one item", R"({"items": [{"taxItemId": 1, "taxName": "A", "taxRate": "5"}]})", false},
        {"none without items", R"({"selectionId": 4})", true},
        {"single rate without id",
         R"({"selectionType": "SINGLE_RATE", "selectionName": "S", "items": [{"taxItemId": 1, "taxName": "A"}]})",
         false},
        {"item rate below zero",
         R"({"selectionType": "SINGLE_RATE", "selectionId": 1, "selectionName": "S",
             "items": [{"taxItemId": 1, "taxName": "A", "taxRate": "-0.1"}]})",
         false},
        {"item without id",
         R"({"selectionType": "SINGLE_RATE", "selectionId": 1, "selectionName": "S",
             "items": [{"taxName": "A", "taxRate": "1"}]})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snapshotOf(c.json).isComplete(), c.complete);
    }
}

// The selection is rebuilt from the snapshot alone. Item amounts have no place in a component and
// are left behind, while id, name, rate, sortNo and external code carry over.
TEST(SaleTaxContractTest, ASnapshotGivesTheSelectionItWasSavedUnder) {
    const auto snapshot = snapshotOf(R"({"selectionType": "TAX_GROUP", "selectionId": 7, "selectionName": "G",
        "aggregateRate": "10.50", "items": [
        {"taxItemId": 1, "taxName": "A", "taxRate": "5.25", "sortNo": 2, "externalTaxCode": "X", "taxAmount": "1"},
        {"taxItemId": 2, "taxName": "B", "taxRate": "5.25"}]})");
    const SaleTaxSelection selection = snapshot.toSelection();
    // The snapshot text has no version, so the conversion sets it to 1. A taxed selection has to
    // carry a supported version to count as complete.
    EXPECT_EQ(selection.contractVersion(), 1);
    EXPECT_EQ(selection.selectionType(), SaleTaxSelectionType::taxGroup);
    EXPECT_EQ(selection.selectionId(), 7);
    EXPECT_EQ(selection.selectionName(), "G");
    // Passed on as it stood, without the trimming that reading a selection from JSON would apply.
    EXPECT_EQ(selection.aggregateRate(), "10.50");
    EXPECT_TRUE(selection.enabledForSelection());
    ASSERT_EQ(selection.components().size(), 2u);
    EXPECT_EQ(selection.components()[0],
              (SaleTaxComponent{
                  .taxItemId = 1, .taxName = "A", .rate = "5.25", .sortNo = 2, .externalTaxCode = "X"}));
    EXPECT_EQ(selection.components()[1].rate, "5.25");
    // "10.50" still matches 5.25 + 5.25 because the comparison is by value.
    EXPECT_TRUE(selection.isComplete());
}

}  // namespace
}  // namespace erp_module
