// The stored tax data of order lines: how selections and snapshots read and write back.

#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace data_module {
namespace {

using Json = nlohmann::ordered_json;

// Json::parse throws on malformed text. Most callers use this outside EXPECT_NO_THROW, so a typo
// in a test map ends that test at once.
TaxSelection selectionOf(const char* text) {
    return TaxSelection::fromJson(Json::parse(text));
}
// Takes either stored form, since fromJson itself finds out whether the fields sit at the top or
// under "snapshot".
TaxSnapshot snapshotOf(const char* text) {
    return TaxSnapshot::fromJson(Json::parse(text));
}

// Keeps a missing number apart from a stored 0, which prints as "0".
std::string optionalInt(const std::optional<int64_t>& v) {
    return v ? std::to_string(*v) : "absent";
}
// The brackets make leftover blanks at either end visible and keep a stored text "absent" distinct
// from a missing one.
std::string optionalText(const std::optional<std::string>& v) {
    return v ? "[" + *v + "]" : "absent";
}

// One reading rule: a selection map and what one of its fields reads as.
struct ReadCase {
    // Doubles as the trace message, so a failure shows the exact input.
    const char* map;
    // Turns the field under test into text, which lets one table hold integers, Booleans, texts,
    // types and whole components.
    std::function<std::string(const TaxSelection&)> field;
    const char* read;
};

// Each row reads a map with little more than the field it is about, so the other fields take their
// defaults. No row throws: an unreadable value reads as absent or as the field's default.
TEST(TaxContractJsonTest, SelectionFieldsReadByTheirRules) {
    const auto selectionId = [](const TaxSelection& s) { return optionalInt(s.selectionId()); };
    const auto version = [](const TaxSelection& s) { return std::to_string(s.contractVersion()); };
    const auto name = [](const TaxSelection& s) { return optionalText(s.selectionName()); };
    const auto enabled = [](const TaxSelection& s) {
        return std::string(s.enabledForSelection() ? "true" : "false");
    };
    const auto aggregate = [](const TaxSelection& s) { return s.aggregateRate(); };
    // Shows the name that toString gives, such as TaxSelectionType.taxGroup, which is not the wire
    // value TAX_GROUP that is read and written.
    const auto type = [](const TaxSelection& s) {
        return s.selectionType() ? toString(*s.selectionType()) : std::string("absent");
    };
    const auto firstComponent = [](const TaxSelection& s) {
        // front() on an empty list is undefined behaviour, so the empty case must leave first.
        // Both returns have to be std::string, or the lambda's return type could not be deduced.
        if (s.components().empty()) return std::string("none");
        const auto& c = s.components().front();
        // Joins id, name, rate, sortNo and external code. "0||8|0|absent" thus means id 0, an
        // empty name, rate 8, sortNo 0 and no code: the missing numbers of a component read as 0,
        // not as absent.
        return std::to_string(c.taxItemId) + "|" + c.taxName + "|" + c.rate + "|" + std::to_string(c.sortNo) +
               "|" + optionalText(c.externalTaxCode);
    };
    // A number and its text may read differently: 1.9 is cut to 1, but "1.9" is no integer literal
    // and reads as absent. 9223372036854775808 is one more than int64_t can hold and must read as
    // absent rather than wrap to a negative id. An unreadable contractVersion becomes 0, which is
    // not the version 1 that completeness asks for. Entries of "components" that are no objects
    // are skipped, so {"taxItemId": 4} comes first in its row although four others precede it.
    const ReadCase cases[] = {
        // integers: numbers truncated toward zero, integer literals in text, nothing else
        {R"({"selectionId": 12})", selectionId, "12"},
        {R"({"selectionId": 1.9})", selectionId, "1"},
        {R"({"selectionId": -1.9})", selectionId, "-1"},
        {R"({"selectionId": " 42 "})", selectionId, "42"},
        {R"({"selectionId": "+7"})", selectionId, "7"},
        {R"({"selectionId": "-3"})", selectionId, "-3"},
        {R"({"selectionId": "0x1F"})", selectionId, "31"},
        {R"({"selectionId": "-0x10"})", selectionId, "-16"},
        {R"({"selectionId": "1.9"})", selectionId, "absent"},
        {R"({"selectionId": "12abc"})", selectionId, "absent"},
        {R"({"selectionId": "0x"})", selectionId, "absent"},
        {R"({"selectionId": ""})", selectionId, "absent"},
        {R"({"selectionId": true})", selectionId, "absent"},
        {R"({"selectionId": [1]})", selectionId, "absent"},
        {R"({"selectionId": null})", selectionId, "absent"},
        {R"({"selectionId": 9223372036854775808})", selectionId, "absent"},
        {R"({"selectionId": "99999999999999999999"})", selectionId, "absent"},
        {R"({"selectionId": 1e300})", selectionId, "absent"},
        {R"({})", selectionId, "absent"},
        {R"({"contractVersion": "1"})", version, "1"},
        {R"({"contractVersion": 1.9})", version, "1"},
        {R"({"contractVersion": "v1"})", version, "0"},
        {R"({})", version, "0"},
        // texts: trimmed, absent when empty; other values by their text
        {R"({"selectionName": "  Group A \t"})", name, "[Group A]"},
        {R"({"selectionName": "   "})", name, "absent"},
        {R"({"selectionName": 12})", name, "[12]"},
        {R"({"selectionName": null})", name, "absent"},
        {R"({})", name, "absent"},
        // Booleans: the JSON true and the text "true" exactly
        {R"({"enabledForSelection": true})", enabled, "true"},
        {R"({"enabledForSelection": "true"})", enabled, "true"},
        {R"({"enabledForSelection": "TRUE"})", enabled, "false"},
        {R"({"enabledForSelection": " true"})", enabled, "false"},
        {R"({"enabledForSelection": 1})", enabled, "false"},
        {R"({})", enabled, "false"},
        // decimals: normalised text, no validation
        {R"({"aggregateRate": 0.00})", aggregate, "0"},
        {R"({"aggregateRate": "16.500"})", aggregate, "16.5"},
        {R"({"aggregateRate": 16})", aggregate, "16"},
        {R"({"aggregateRate": "1.50E2"})", aggregate, "1.50E2"},
        {R"({"aggregateRate": "abc"})", aggregate, "abc"},
        {R"({})", aggregate, "0"},
        // selection types: the trimmed wire value, case-sensitive
        {R"({"selectionType": " TAX_GROUP "})", type, "TaxSelectionType.taxGroup"},
        {R"({"selectionType": "SINGLE_RATE"})", type, "TaxSelectionType.singleRate"},
        {R"({"selectionType": "NONE"})", type, "TaxSelectionType.none"},
        {R"({"selectionType": "tax_group"})", type, "absent"},
        {R"({"selectionType": 1})", type, "absent"},
        {R"({})", type, "absent"},
        // components: objects only; "rate", else "taxRate"
        {R"({"components": [{"taxItemId": "7", "taxName": " VAT ", "rate": "8.00", "sortNo": 2.5,
                             "externalTaxCode": " B1 "}]})",
         firstComponent, "7|VAT|8|2|[B1]"},
        {R"({"components": [{"taxRate": 8.00}]})", firstComponent, "0||8|0|absent"},
        {R"({"components": [{"rate": null, "taxRate": "5.50"}]})", firstComponent, "0||5.5|0|absent"},
        {R"({"components": [{"rate": "3", "taxRate": "9"}]})", firstComponent, "0||3|0|absent"},
        {R"({"components": [{"externalTaxCode": "  "}]})", firstComponent, "0||0|0|absent"},
        {R"({"components": [1, "x", null, [], {"taxItemId": 4}]})", firstComponent, "4||0|0|absent"},
        {R"({"components": {"taxItemId": 4}})", firstComponent, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // The left side is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(c.field(selectionOf(c.map)), c.read);
    }
}

// The input order is 5, 9, 3. Ids 3 and 9 share sortNo 1 and are settled by the lower taxItemId;
// id 5 has sortNo 2 and goes last.
TEST(TaxContractJsonTest, ComponentsAreOrderedBySortNoThenTaxItemId) {
    const auto s = selectionOf(R"({"components": [
        {"taxItemId": 5, "sortNo": 2, "rate": "1"},
        {"taxItemId": 9, "sortNo": 1, "rate": "2"},
        {"taxItemId": 3, "sortNo": 1, "rate": "3"}]})");
    // ASSERT rather than EXPECT, because indexing a shorter list below would be undefined
    // behaviour.
    ASSERT_EQ(s.components().size(), 3u);
    EXPECT_EQ(s.components()[0].taxItemId, 3);
    EXPECT_EQ(s.components()[1].taxItemId, 9);
    EXPECT_EQ(s.components()[2].taxItemId, 5);
    // Writing keeps the sorted order, so the stored array can differ from the one that was read.
    const Json written = s.toJson();
    EXPECT_EQ(written["components"][0]["taxItemId"], 3);
    EXPECT_EQ(written["components"][1]["taxItemId"], 9);
    EXPECT_EQ(written["components"][2]["taxItemId"], 5);

    // also when built by hand
    const TaxSelection built({.components = {{.taxItemId = 2, .sortNo = 1}, {.taxItemId = 1, .sortNo = 1}}});
    // Here nothing was read from JSON, so the sorting has to happen in the constructor too. The
    // sortNo values tie at 1 and the lower id moves to the front.
    EXPECT_EQ(built.components()[0].taxItemId, 1);
}

// The input gives the keys in reverse, with numbers and a Boolean as text, a blank-padded name and
// an unknown key. The output must depend on none of that.
TEST(TaxContractJsonTest, SelectionWritesItsKeysInOrder) {
    const auto s =
        selectionOf(R"({"components": [{"taxRate": "8.00", "taxItemId": 2, "sortNo": 1, "taxName": "VAT"}],
        "aggregateRate": "8.0", "selectionName": " VAT 8 ", "selectionId": "2", "selectionType": "SINGLE_RATE",
        "enabledForSelection": "true", "contractVersion": 1, "ignored": 1})");
    // Comparing the dumped text checks the key order, which ordered_json keeps as inserted. The
    // "2" comes out as the number 2, "taxRate" as "rate", the key "ignored" is dropped, and the
    // missing external code is written as null instead of being left out.
    EXPECT_EQ(
        s.toJson().dump(),
        R"({"contractVersion":1,"selectionType":"SINGLE_RATE","selectionId":2,"selectionName":"VAT 8",)"
        R"("aggregateRate":"8","enabledForSelection":true,"components":[{"taxItemId":2,"taxName":"VAT",)"
        R"("rate":"8","sortNo":1,"externalTaxCode":null}]})");
    // What was written must read back as an equal value, or saving a line again would change it.
    EXPECT_EQ(TaxSelection::fromJson(s.toJson()), s);
    // An empty selection still writes its whole set of keys. Its version is 0 and its type null,
    // so it reads back as incomplete.
    EXPECT_EQ(TaxSelection().toJson().dump(),
              R"({"contractVersion":0,"selectionType":null,"selectionId":null,"selectionName":null,)"
              R"("aggregateRate":"0","enabledForSelection":false,"components":[]})");
}

// In the wrapped form the fields sit under "snapshot" and the items may sit beside it. Both forms
// end up in the same flat TaxSnapshot.
TEST(TaxContractJsonTest, SnapshotReadsFlatAndWrappedForms) {
    const auto flat =
        snapshotOf(R"({"selectionType": "TAX_GROUP", "selectionId": "0x0A", "selectionName": "G",
        "aggregateRate": "15.00", "grossAmount": 100, "discountAmount": "0.0", "taxableAmount": "86.950",
        "taxAmount": 13.05, "currencyPrecision": "3",
        "items": [{"taxItemId": 1, "rate": "10", "taxableAmount": "86.95", "taxAmount": "8.70"}, 5]})");
    EXPECT_EQ(flat.selectionType, TaxSelectionType::taxGroup);
    // "0x0A" is hexadecimal text for 10; snapshots read integers by the same rules as selections.
    EXPECT_EQ(flat.selectionId, 10);
    EXPECT_EQ(flat.aggregateRate, "15");
    EXPECT_EQ(flat.grossAmount, "100");
    EXPECT_EQ(flat.discountAmount, "0");
    EXPECT_EQ(flat.taxableAmount, "86.95");
    EXPECT_EQ(flat.taxAmount, "13.05");
    EXPECT_EQ(flat.currencyPrecision, 3);
    // The second entry of the array is the bare number 5, which is skipped, so one item remains.
    ASSERT_EQ(flat.items.size(), 1u);
    EXPECT_EQ(flat.items[0].taxAmount, "8.7");

    // A missing or unreadable precision falls back to 2, not to 0, which would be a valid
    // precision and would round the amounts to whole units.
    EXPECT_EQ(snapshotOf("{}").currencyPrecision, 2);
    EXPECT_EQ(snapshotOf(R"({"currencyPrecision": "two"})").currencyPrecision, 2);

    // the outer items win when they are an array
    const auto wrapped = snapshotOf(R"({"snapshot": {"taxAmount": "1.380", "items": [{"taxItemId": 1}]},
                                        "items": [{"taxItemId": 7}, {"taxItemId": 8}]})");
    // The amount comes from the inner object even though the items are taken from the outer one.
    EXPECT_EQ(wrapped.taxAmount, "1.38");
    ASSERT_EQ(wrapped.items.size(), 2u);
    EXPECT_EQ(wrapped.items[0].taxItemId, 7);
    // The outer "items" is a text and not an array, so it does not hide the inner list.
    const auto innerItems = snapshotOf(R"({"snapshot": {"items": [{"taxItemId": 1}]}, "items": "none"})");
    ASSERT_EQ(innerItems.items.size(), 1u);
    EXPECT_EQ(innerItems.items[0].taxItemId, 1);
    const auto withoutOuter = snapshotOf(R"({"snapshot": {"items": [{"taxItemId": 2}]}})");
    ASSERT_EQ(withoutOuter.items.size(), 1u);
    EXPECT_EQ(withoutOuter.items[0].taxItemId, 2);
    // a "snapshot" that is no object: the outer object is the snapshot
    EXPECT_EQ(snapshotOf(R"({"snapshot": "x", "taxAmount": "2"})").taxAmount, "2");

    // the caller's object is not changed
    const Json source = Json::parse(R"({"snapshot": {"items": []}, "items": [{"taxItemId": 3}]})");
    // Copying a Json value is deep, so a change to the source's nested items would show up in the
    // comparison below.
    const Json copy = source;
    // The result is dropped on purpose. Putting the outer items in place of the inner ones is the
    // step that could alter the source, and this input has both.
    TaxSnapshot::fromJson(source);
    EXPECT_EQ(source, copy);
}

// The inner object lists its keys in reverse and has an empty "items", so the output shows both
// the fixed key order and that the outer item was used.
TEST(TaxContractJsonTest, SnapshotWritesTheFlatFormInOrder) {
    const auto wrapped = snapshotOf(R"({"snapshot": {"items": [], "currencyPrecision": 2, "taxAmount": "0.69",
        "taxableAmount": "8.61", "discountAmount": "1", "grossAmount": "10.99", "aggregateRate": "8",
        "selectionName": null, "selectionId": 4, "selectionType": "SINGLE_RATE"},
        "items": [{"taxItemId": 4, "taxName": "VAT", "rate": "8", "sortNo": 1, "externalTaxCode": "B",
                   "taxableAmount": "8.61", "taxAmount": "0.69"}]})");
    // The wrapper is gone after one read and write. The item was read with "rate" but is written
    // with "taxRate".
    EXPECT_EQ(wrapped.toJson().dump(),
              R"({"selectionType":"SINGLE_RATE","selectionId":4,"selectionName":null,"aggregateRate":"8",)"
              R"("grossAmount":"10.99","discountAmount":"1","taxableAmount":"8.61","taxAmount":"0.69",)"
              R"("currencyPrecision":2,"items":[{"taxItemId":4,"taxName":"VAT","taxRate":"8","sortNo":1,)"
              R"("externalTaxCode":"B","taxableAmount":"8.61","taxAmount":"0.69"}]})");
    // Reads the flat form just written and must arrive at the same value as the wrapped input did.
    EXPECT_EQ(TaxSnapshot::fromJson(wrapped.toJson()), wrapped);
}

// One map feeds three classes that share most fields. The input says "taxRate", so a class that
// merely echoed the key it found would fail on the two that write "rate".
TEST(TaxContractJsonTest, ComponentClassesWriteTheirOwnRateKey) {
    const Json map =
        Json::parse(R"({"taxRate": "8.00", "taxItemId": 1, "taxableAmount": "5", "taxAmount": "0.4"})");
    // TaxComponent has no amounts, so the two in the map are not written.
    EXPECT_EQ(TaxComponent::fromJson(map).toJson().dump(),
              R"({"taxItemId":1,"taxName":"","rate":"8","sortNo":0,"externalTaxCode":null})");
    EXPECT_EQ(TaxComponentAmount::fromJson(map).toJson().dump(),
              R"({"taxItemId":1,"taxName":"","rate":"8","sortNo":0,"externalTaxCode":null,)"
              R"("taxableAmount":"5","taxAmount":"0.4"})");
    // The same fields as TaxComponentAmount in the same order, apart from the rate key. Swapping
    // the two classes would change the stored format.
    EXPECT_EQ(TaxSnapshotItem::fromJson(map).toJson().dump(),
              R"({"taxItemId":1,"taxName":"","taxRate":"8","sortNo":0,"externalTaxCode":null,)"
              R"("taxableAmount":"5","taxAmount":"0.4"})");
}

// Covers values of the wrong kind at each level: the whole input, single fields, list entries and
// a "snapshot" nested in another. None of the inputs yields a selection type, so neither a
// selection nor a snapshot may come out complete.
TEST(TaxContractJsonTest, NoInputMakesAReaderFail) {
    const char* inputs[] = {
        "null",
        "[]",
        "[1, 2]",
        "3",
        "-1.5",
        "\"text\"",
        "true",
        "{}",
        R"({"contractVersion": {}, "selectionType": [], "selectionId": {"a": 1}, "selectionName": [1],
            "aggregateRate": {"x": []}, "enabledForSelection": {}, "components": [{"taxItemId": {}, "taxName": [],
            "rate": {}, "taxRate": [], "sortNo": "0xZZ", "externalTaxCode": {}}]})",
        R"({"snapshot": [], "items": {"a": 1}, "grossAmount": [], "currencyPrecision": {}, "selectionType": null})",
        R"({"snapshot": {"snapshot": {"items": 5}, "items": [[], {"taxRate": {}}]}, "items": [null, {}]})",
        R"({"selectionId": -1e300, "currencyPrecision": 1e19, "contractVersion": -9223372036854775809})",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        // Parsed once outside the checks, so an exception caught below can come from the readers
        // or writers but not from the parser.
        const Json value = Json::parse(input);
        // Writing is part of the check: a value read from unusable input must still serialise. Its
        // result is not needed.
        EXPECT_NO_THROW({
            const auto s = TaxSelection::fromJson(value);
            EXPECT_FALSE(s.isComplete());
            s.toJson();
        });
        EXPECT_NO_THROW({
            const auto t = TaxSnapshot::fromJson(value);
            EXPECT_FALSE(t.isComplete());
            t.toJson();
        });
        // Called directly, the component readers also get values that are no objects, which the
        // list readers would have skipped.
        EXPECT_NO_THROW(TaxComponent::fromJson(value));
        EXPECT_NO_THROW(TaxSnapshotItem::fromJson(value));
    }
    // values no parser makes, but a caller can build
    Json odd = Json::object();
    // JSON text has no NaN or infinity, but a double in a Json object can hold them. Converting
    // one to an integer is undefined behaviour in C++, so it must be ruled out before the cast.
    odd["selectionId"] = std::nan("");
    odd["contractVersion"] = std::numeric_limits<double>::infinity();
    odd["currencyPrecision"] = -std::numeric_limits<double>::infinity();
    // Each field falls back just as for unreadable text: the id to absent, the version to 0 and
    // the precision to 2.
    EXPECT_FALSE(TaxSelection::fromJson(odd).selectionId().has_value());
    EXPECT_EQ(TaxSelection::fromJson(odd).contractVersion(), 0);
    EXPECT_EQ(TaxSnapshot::fromJson(odd).currencyPrecision, 2);
}

}  // namespace
}  // namespace data_module
