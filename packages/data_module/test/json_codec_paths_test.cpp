// The entity writer builds every value in place and the reader takes texts and whole numbers
// directly; both must give exactly what nlohmann's own conversions and the converter give.

#include "json_test_support.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/store_payment_entity.h"

#include <cmath>
#include <limits>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// One field of every kind the writer distinguishes.
struct CodecProbe {
    PAVU_ENTITY(CodecProbe);
    PAVU_FIELD(std::string, text);
    PAVU_FIELD(Opt<std::string>, maybeText);
    PAVU_FIELD(int64_t, whole) = 0;
    PAVU_FIELD(Opt<int64_t>, maybeWhole);
    PAVU_FIELD(double, real) = 0;
    PAVU_FIELD(Opt<bool>, flag);
    PAVU_FIELD(Number, number) = int64_t{0};
    // Quantities count ten-thousandths, so the default 10000 stands for 1.
    PAVU_FIELD(QuantityElement, quantity) = {10000, false};
    PAVU_FIELD(Opt<QuantityElement>, maybeQuantity);
    PAVU_FIELD(JsonValue, anything);
    PAVU_FIELD(JsonMap, map);
    PAVU_FIELD(List<std::string>, texts);
    PAVU_FIELD(Opt<List<int64_t>>, maybeWholes);
    PAVU_FIELD(List<StorePaymentEntity>, payments);
    PAVU_FIELD(Opt<List<List<double>>>, grid);
    // When empty, this key is left out of the written object, while an empty `maybeText` is still
    // written as null.
    PAVU_FIELD(Opt<std::string>, rare, json::kOmitWhenNull);
    // Has no default: writing the entity while this is unset throws RequiredFieldError.
    PAVU_REQUIRED(std::string, must);
};
PAVU_DEFINE_ENTITY(CodecProbe)

// Fields shared by records of several modules, and one record of them with a field of its own.
struct SharedProbeFields {
    PAVU_FIELDS(SharedProbeFields);
    PAVU_FIELD(int64_t, shared) = 0;
    PAVU_FIELD(Opt<std::string>, sharedText);
};
struct DerivedProbe : SharedProbeFields {
    PAVU_ENTITY_WITH_BASE(DerivedProbe, SharedProbeFields);
    PAVU_FIELD(Opt<std::string>, own);
};
PAVU_DEFINE_ENTITY(DerivedProbe)
struct BaseOnlyProbe : SharedProbeFields {
    PAVU_ENTITY_WITH_BASE(BaseOnlyProbe, SharedProbeFields);
};
PAVU_DEFINE_ENTITY(BaseOnlyProbe)

// The same entity written field by field through nlohmann's conversions.
Json writtenByNlohmann(const CodecProbe& p) {
    // An empty optional becomes an explicit null, so its key still appears in the output.
    auto optional = [](const auto& v) { return v ? Json(*v) : Json(); };
    // Keys are added in the order CodecProbe declares its fields, because the test compares dumped
    // text and a different order would fail it. A field added to the probe needs its line here at
    // the same position.
    Json out = Json::object();
    out["text"] = p.text;
    out["maybeText"] = optional(p.maybeText);
    out["whole"] = p.whole;
    out["maybeWhole"] = optional(p.maybeWhole);
    out["real"] = p.real;
    out["flag"] = optional(p.flag);
    // Visiting keeps the alternative held: int64_t -7 is written as -7, double 12.0 as 12.0 and
    // not 12.
    out["number"] = std::visit([](auto n) { return Json(n); }, p.number);
    out["quantity"] = p.quantity.toJson();
    out["maybeQuantity"] = p.maybeQuantity ? Json(p.maybeQuantity->toJson()) : Json();
    out["anything"] = p.anything.json();
    out["map"] = p.map.json();
    out["texts"] = p.texts;
    out["maybeWholes"] = optional(p.maybeWholes);
    // Starts as an empty array so that a probe without payments gives [] and not null.
    out["payments"] = Json::array();
    for (const auto& payment : p.payments) out["payments"].push_back(payment.toJson());
    out["grid"] = optional(p.grid);
    if (p.rare) out["rare"] = *p.rare;
    // Dereferenced unchecked, so the caller must have set `must`.
    out["must"] = *p.must;
    return out;
}

// Equal text is not enough: 1 and 1.0 compare equal, so the kinds are held against each other too.
void expectSameKinds(const Json& a, const Json& b) {
    // A fatal failure leaves only this call; the caller goes on to the next pair, so one run can
    // report several mismatches.
    ASSERT_EQ(a.type(), b.type()) << a.dump() << " vs " << b.dump();
    if (a.is_object()) {
        auto ia = a.begin(), ib = b.begin();
        // Stops at the shorter of the two. A difference in length goes unreported here and is
        // caught by the comparison of dumped text that the test makes first.
        for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
            EXPECT_EQ(ia.key(), ib.key());
            expectSameKinds(*ia, *ib);
        }
    } else if (a.is_array()) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) expectSameKinds(a[i], b[i]);
    }
}

class JsonCodecPathsTest : public JsonTest {};

TEST_F(JsonCodecPathsTest, WrittenInPlaceAsNlohmannWritesIt) {
    StorePaymentEntity cash;
    cash.id = 1;
    cash.name = "Cash";
    StorePaymentEntity mobile = cash;
    mobile.name = "a name longer than fifteen characters";
    mobile.children = {cash};

    std::vector<CodecProbe> probes(4, CodecProbe{});
    // Without this both toJson() and the expected-value writer would meet an unset required field.
    for (auto& p : probes) p.must = "m";
    // everything at its default or absent
    // texts around the short-string size, extreme numbers
    probes[1].text = "fifteen chars!!";
    probes[1].maybeText = "sixteen chars!!!";
    probes[1].whole = std::numeric_limits<int64_t>::min();
    probes[1].maybeWhole = std::numeric_limits<int64_t>::max();
    // Negative zero equals 0.0 in a comparison, but its sign shows in the dumped text.
    probes[1].real = -0.0;
    probes[1].flag = false;
    probes[1].number = 12.0;
    probes[1].quantity = QuantityElement(-1234567, false);
    // One ten-thousandth, the smallest step a quantity can hold.
    probes[1].maybeQuantity = QuantityElement::from("0.0001");
    probes[1].anything = JsonValue(Json::parse(R"({"b":[1,2.5,"x",null],"a":{}})"));
    probes[1].map = JsonMap(Json::parse(R"({"z":1,"y":"2"})"));
    probes[1].texts = {"", "one"};
    // Present but empty, which must be written as [], unlike the null of an absent list in probe
    // 0.
    probes[1].maybeWholes = std::vector<int64_t>{};
    probes[1].grid = std::vector<std::vector<double>>{{1.5, 2.0}, {}};
    probes[1].rare = "kept";
    // nested entities and lists of them; a whole number held as a number
    probes[2].text = "";
    probes[2].maybeText = "";
    probes[2].real = 1e300;
    probes[2].flag = true;
    probes[2].number = int64_t{-7};
    probes[2].anything = JsonValue(Json("just text"));
    probes[2].payments = {cash, mobile};
    probes[2].maybeWholes = std::vector<int64_t>{0, -1, 42};
    // values JSON has no text for are written as nlohmann writes them
    probes[3].real = std::numeric_limits<double>::quiet_NaN();
    // nlohmann dumps NaN and infinity as null while the value itself keeps its floating-point
    // type. A writer that stored a real null would pass the text comparison and fail only in
    // expectSameKinds.
    probes[3].number = std::numeric_limits<double>::infinity();
    probes[3].anything = JsonValue(Json::array());

    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(i);
        const Json written = probes[i].toJson();
        const Json expected = writtenByNlohmann(probes[i]);
        EXPECT_EQ(written.dump(), expected.dump());
        expectSameKinds(written, expected);
        // Writes the same list outside an entity, which must match what the field inside the
        // entity gives.
        EXPECT_EQ(json::codec::writeValue(probes[i].payments).dump(), expected["payments"].dump());
    }
    EXPECT_THROW(CodecProbe{}.toJson(), RequiredFieldError);
}

TEST_F(JsonCodecPathsTest, TextAndWholeFieldsReadAsTheConverterReadsThem) {
    // nlohmann parses whole numbers without a sign as unsigned and negative ones as signed. The
    // long ones sit on the borders: the largest int64_t, one past it, the smallest int64_t and the
    // largest uint64_t.
    const char* values[] = {
        R"("abc")",
        R"("")",
        R"("a text longer than fifteen characters")",
        R"("12.50")",
        R"("42")",
        "1203",
        "-5",
        "0",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "18446744073709551615",
        "12.5",
        "12.0",
        "1e21",
        "true",
        "false",
        "[1]",
        R"({"a":1})",
    };
    for (const char* text : values) {
        SCOPED_TRACE(text);
        const Json value = Json::parse(text);
        // The converter's own answers serve as the expected values, so this test proves agreement
        // between the two paths, not that a given result is right.
        const auto asText = jsonConvert().convert<std::string>(value);
        const auto asWhole = jsonConvert().convert<int64_t>(value);
        Json map = Json::object();
        // One value goes under five keys, so each reading path sees the same input, whether or not
        // its type suits the field.
        for (const char* key : {"text", "maybeText", "whole", "maybeWhole", "must"}) map[key] = value;
        const CodecProbe read = CodecProbe::fromJson(map);
        // A value that does not convert leaves a plain field at its default and an optional one
        // empty. For "abc", `whole` stays 0 and `maybeWhole` is absent.
        EXPECT_EQ(read.text, asText.value_or(""));
        EXPECT_EQ(read.maybeText, asText);
        // Reading does not throw when the required text is missing; the field just stays unset, so
        // it is dereferenced only after the check below.
        EXPECT_EQ(read.must.isSet(), asText.has_value());
        if (asText) {
            EXPECT_EQ(*read.must, *asText);
        }
        EXPECT_EQ(read.whole, asWhole.value_or(0));
        // Tells a real 0 from a failed conversion, which `whole` cannot do since both leave it at
        // 0.
        EXPECT_EQ(read.maybeWhole, asWhole);
    }
}

TEST_F(JsonCodecPathsTest, WhatIsWrittenReadsBackTheSame) {
    // `maybeWhole`, `maybeQuantity` and `rare` stay empty on purpose: the first two are written as
    // null, the last not at all, and all must read back as absent.
    CodecProbe p;
    p.text = "t";
    p.maybeText = "a text longer than fifteen characters";
    p.whole = -3;
    p.real = 2.25;
    p.flag = true;
    p.number = 4.5;
    p.quantity = QuantityElement::from("3.1416");
    p.anything = JsonValue(Json::parse(R"([1,"2"])"));
    p.map = JsonMap(Json::parse(R"({"k":"v"})"));
    p.texts = {"x", "y"};
    p.maybeWholes = std::vector<int64_t>{7};
    StorePaymentEntity cash;
    cash.id = 1;
    cash.name = "Cash";
    p.payments = {cash};
    p.must = "m";  // `grid` stays absent: the reader has no rule for a list of lists
    const Json written = p.toJson();
    // Going through text matters: the 7 in `maybeWholes` is written from a signed integer but
    // comes back from the parser as an unsigned one.
    const CodecProbe again = CodecProbe::fromJson(Json::parse(written.dump()));
    EXPECT_TRUE(again == p);
    EXPECT_EQ(again.toJson().dump(), written.dump());
    EXPECT_TRUE(lines().empty()) << allLines();
}

// A record's own fields come first, then the base's, each once, read and compared alike.
TEST_F(JsonCodecPathsTest, ARecordWithABaseWalksItsOwnFieldsThenTheBases) {
    // The keys are deliberately out of declaration order, so the order in the output can only come
    // from the entity.
    const Json map = Json::parse(R"({"sharedText":"s","own":"o","shared":7})");
    const auto derived = DerivedProbe::fromJson(map);
    EXPECT_EQ(derived.toJson().dump(), R"({"own":"o","shared":7,"sharedText":"s"})");
    const auto baseOnly = BaseOnlyProbe::fromJson(map);
    EXPECT_EQ(baseOnly.toJson().dump(), R"({"shared":7,"sharedText":"s"})");
    auto other = baseOnly;
    // The only difference is in a base field, so equality has to look past the record's own, here
    // empty, field list.
    other.sharedText = "t";
    EXPECT_FALSE(other == baseOnly);
    EXPECT_TRUE(lines().empty()) << allLines();
}

}  // namespace
}  // namespace data_module::testing
