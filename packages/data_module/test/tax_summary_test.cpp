// Tax summaries, the canonical texts of tax values and the legacy tax type's display text.

#include "config_module/src/config.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/domain/value_object/decimal_string.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace data_module {
namespace {

// Members not named here keep their defaults, so a test sets the group flag, sortNo, code or
// emptyRateFlag itself when it needs them.
TaxSummaryFact selectionFact(int64_t id, const char* name, const char* rate, const char* taxable,
                             const char* tax) {
    return {.taxItemId = id,
            .taxName = name,
            .rate = rate,
            .fromSelection = true,
            .taxableAmount = taxable,
            .taxAmount = tax};
}

// Leaves fromSelection at its default, which makes the fact a legacy one. The id is optional
// because such facts may be keyed by name and rate instead.
TaxSummaryFact legacyFact(std::optional<int64_t> id, const char* name, const char* rate, const char* taxable,
                          const char* tax) {
    return {.taxItemId = id, .taxName = name, .rate = rate, .taxableAmount = taxable, .taxAmount = tax};
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a refusal it
// therefore goes on and still returns the entries.
std::vector<TaxSummaryEntry> summaryOf(const std::vector<TaxSummaryFact>& facts) {
    TaxSummaryAccumulator accumulator;
    for (const auto& fact : facts) {
        const auto added = accumulator.add(fact);
        EXPECT_TRUE(added.isRight()) << added.left().toString();
    }
    return accumulator.entries();
}

// Stops at the first refused fact and answers its text, or "none" when all were taken. It also
// checks the failure's kind, so callers compare only the text.
std::string failureOf(const std::vector<TaxSummaryFact>& facts) {
    TaxSummaryAccumulator accumulator;
    for (const auto& fact : facts)
        if (const auto added = accumulator.add(fact); added.isLeft()) {
            EXPECT_EQ(added.left().kind(), PricingFailure::Kind::taxContractSyncRequired);
            return added.left().toString();
        }
    return "none";
}

TEST(TaxSummaryTest, FactsOfOneTaxItemMergeIntoOneEntry) {
    const auto entries = summaryOf({
        selectionFact(5, "VAT", "16", "86.2", "13.8"),
        selectionFact(5, "  vat ", "16.00", "10.005", "1.6000"),
    });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxItemId, 5);
    EXPECT_EQ(entries[0].taxName, "VAT");
    EXPECT_EQ(entries[0].rate, "16");
    EXPECT_EQ(entries[0].taxableAmount, "96.205");
    EXPECT_EQ(entries[0].taxAmount, "15.4");
    EXPECT_TRUE(entries[0].fromSelection);
}

// For one id, rate and name must agree, and a blank name does not match a given one. Codes are
// compared after trimming and only between two selection facts, where a code against none is a
// conflict too; a legacy code may differ from a selection's in either order.
TEST(TaxSummaryTest, ConflictingFactsOfOneTaxItemAreASyncRefusal) {
    const char* disagree = "TaxContractSyncRequired: Tax summary facts disagree for the same tax item.";
    auto b1 = selectionFact(5, "VAT", "16", "1", "0.16");
    b1.externalTaxCode = "B1";
    auto b2 = b1;
    b2.externalTaxCode = " B2 ";
    auto legacyOther = legacyFact(5, "VAT", "16", "1", "0.16");
    legacyOther.externalTaxCode = "L9";
    auto noCode = selectionFact(5, "VAT", "16", "1", "0.16");

    struct Case {
        const char* name;
        std::vector<TaxSummaryFact> facts;
        const char* failure;
    };
    const Case cases[] = {
        {"rates 16 and 8",
         {selectionFact(5, "VAT", "16", "1", "0"), selectionFact(5, "VAT", "8", "1", "0")},
         disagree},
        {"names VAT and GST",
         {selectionFact(5, "VAT", "16", "1", "0"), selectionFact(5, "GST", "16", "1", "0")},
         disagree},
        {"a name and none",
         {selectionFact(5, "VAT", "16", "1", "0"), selectionFact(5, " ", "16", "1", "0")},
         disagree},
        {"selection codes B1 and B2", {b1, b2}, disagree},
        {"selection codes B1 and none", {b1, noCode}, disagree},
        {"a selection code and a legacy one", {b1, legacyOther}, "none"},
        {"a legacy code and a selection one", {legacyOther, b1}, "none"},
        {"same code after trimming",
         {b1,
          [&] {
              auto f = b1;
              f.externalTaxCode = "B1  ";
              return f;
          }()},
         "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.facts), c.failure);
    }
}

// The selection's name, code and flags replace the legacy ones, while the amounts still add up: 10
// + 20 and 1.6 + 3.2. The names must match first; "Old VAT" and "old  vat" do, and the stored name
// has its inner spaces collapsed to "old vat".
TEST(TaxSummaryTest, ASelectionFactUpgradesALegacyOne) {
    auto legacy = legacyFact(5, "Old VAT", "16", "10", "1.6");
    legacy.emptyRateFlag = 1;
    auto selection = selectionFact(5, "old  vat", "16", "20", "3.2");
    selection.externalTaxCode = "B1";
    selection.fromTaxGroup = true;
    auto entries = summaryOf({legacy, selection});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxName, "old vat");
    EXPECT_EQ(entries[0].externalTaxCode, "B1");
    EXPECT_EQ(entries[0].emptyRateFlag, 0);
    EXPECT_TRUE(entries[0].fromSelection);
    EXPECT_TRUE(entries[0].fromTaxGroup);
    EXPECT_EQ(entries[0].taxableAmount, "30");
    EXPECT_EQ(entries[0].taxAmount, "4.8");

    // the other way round nothing is taken over but a missing code
    legacy.taxName = "vat";
    // legacy still carries emptyRateFlag 1 from above, so the 0 expected below shows that the flag
    // is not taken over, while the code L1 fills the gap.
    legacy.externalTaxCode = "L1";
    entries = summaryOf({selectionFact(5, "VAT", "16", "1", "0"), legacy});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxName, "VAT");
    EXPECT_EQ(entries[0].externalTaxCode, "L1");
    EXPECT_EQ(entries[0].emptyRateFlag, 0);
}

// An absent number gives way to a present one, whichever fact is from a group. With two numbers a
// group's beats a single item's, so 7 wins over 2; between two of the same sort the smaller wins.
TEST(TaxSummaryTest, MergedSortNoPrefersTheGroupsOrder) {
    struct Case {
        const char* name;
        std::optional<int64_t> first;
        bool firstGroup;
        std::optional<int64_t> second;
        bool secondGroup;
        std::optional<int64_t> merged;
    };
    const Case cases[] = {
        {"only the first", 3, false, std::nullopt, true, 3},
        {"only the second", std::nullopt, true, 4, false, 4},
        {"both single: the smaller", 3, false, 2, false, 2},
        {"both group: the smaller", 3, true, 2, true, 2},
        {"the group's, first", 7, true, 2, false, 7},
        {"the group's, second", 2, false, 7, true, 7},
        {"neither", std::nullopt, false, std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = selectionFact(5, "VAT", "16", "1", "0");
        a.sortNo = c.first;
        a.fromTaxGroup = c.firstGroup;
        auto b = a;
        b.sortNo = c.second;
        b.fromTaxGroup = c.secondGroup;
        const auto entries = summaryOf({a, b});
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].sortNo, c.merged);
    }
}

// Entries with an id sort by sortNo, then by id, with those lacking a sortNo behind: 4 and 7 share
// sortNo 1, 9 has 2, then come 2 and 3. Entries without an id follow in the order they were added,
// so Zeta stays before Alpha.
TEST(TaxSummaryTest, EntriesComeInDisplayOrderThenNameEntries) {
    auto fact = [](int64_t id, std::optional<int64_t> sortNo) {
        auto f = selectionFact(id, "T", "1", "1", "0");
        f.sortNo = sortNo;
        return f;
    };
    const auto entries = summaryOf({
        legacyFact(std::nullopt, "Zeta", "1", "1", "0"),
        fact(9, 2),
        fact(7, 1),
        legacyFact(0, "Alpha", "1", "1", "0"),  // an id below 1 counts as none
        fact(3, std::nullopt),
        fact(4, 1),
        fact(2, std::nullopt),
    });
    // Labels an entry by its id, or else by its name. Alpha came in with id 0, so its label also
    // shows that the entry holds no id.
    std::vector<std::string> order;
    for (const auto& e : entries)
        order.push_back(e.taxItemId ? std::to_string(*e.taxItemId) : e.taxName.value_or("?"));
    EXPECT_EQ(order, (std::vector<std::string>{"4", "7", "9", "2", "3", "Zeta", "Alpha"}));
}

// The name is compared with case folded and whitespace collapsed, including tabs, the no-break
// space and the em space, and "5.0" equals "5". The first fact sets all its optional members so
// that the test shows which survive a merge: name, rate and emptyRateFlag do.
TEST(TaxSummaryTest, FactsWithoutIdMergeByNameAndRate) {
    auto first = legacyFact(std::nullopt, "Sales Tax", "5", "100", "5");
    first.emptyRateFlag = 1;
    first.sortNo = 3;
    first.externalTaxCode = "S";
    first.fromSelection = true;
    first.fromTaxGroup = true;
    auto entries = summaryOf({first, legacyFact(std::nullopt, "\u00a0SALES \t\u2003TAX", "5.0", "40", "2")});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxName, "Sales Tax");
    EXPECT_EQ(entries[0].rate, "5");
    EXPECT_EQ(entries[0].emptyRateFlag, 1);
    EXPECT_EQ(entries[0].taxableAmount, "140");
    EXPECT_EQ(entries[0].taxAmount, "7");
    // a merge forgets id, order, code and flags
    EXPECT_FALSE(entries[0].taxItemId || entries[0].sortNo || entries[0].externalTaxCode);
    EXPECT_FALSE(entries[0].fromSelection || entries[0].fromTaxGroup);

    // The rate is part of the key here, so 5 and 6 make two entries; under one id they would be a
    // refusal.
    entries = summaryOf({legacyFact(std::nullopt, "Sales Tax", "5", "1", "0"),
                         legacyFact(std::nullopt, "SALES  TAX", "6", "1", "0")});
    EXPECT_EQ(entries.size(), 2u);
    // nameless facts share the empty name
    entries = summaryOf(
        {legacyFact(std::nullopt, "", "0", "1", "0"), legacyFact(std::nullopt, " ", "0", "2", "0")});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].taxName.has_value());
    EXPECT_EQ(entries[0].taxableAmount, "3");
}

TEST(TaxSummaryTest, AmountsThatAreNoDecimalsCountAsZero) {
    const auto entries =
        summaryOf({selectionFact(1, "A", "1", "abc", "1.50"), selectionFact(1, "A", "1", "2", "")});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxableAmount, "2");
    EXPECT_EQ(entries[0].taxAmount, "1.5");
}

// Amounts fall back to zero, but a rate decides which facts belong together, so a bad one is
// refused, with or without an id.
TEST(TaxSummaryTest, ARateThatIsNoDecimalIsASyncRefusal) {
    EXPECT_EQ(failureOf({selectionFact(1, "A", "sixteen", "1", "0")}),
              "TaxContractSyncRequired: Tax summary contains an invalid decimal rate.");
    EXPECT_EQ(failureOf({legacyFact(std::nullopt, "A", "5%", "1", "0")}),
              "TaxContractSyncRequired: Tax summary contains an invalid decimal rate.");
}

// Equal numbers must give equal text, as rates are compared by it: "1.6E1" and "16.00" both become
// "16", and a negative zero loses its sign. Absent and empty mean "0", but the word "null" is
// refused, and so is the exponent in "1e9999".
TEST(TaxSummaryTest, CanonicalTaxRate) {
    struct Case {
        std::optional<std::string> value;
        const char* rate;  // nullptr: refused
    };
    const Case cases[] = {
        {"16", "16"},      {"16.0", "16"},      {"16.00", "16"},     {"1.6E1", "16"},  {" 7.50 ", "7.5"},
        {"-0", "0"},       {"-0.00", "0"},      {"-0e3", "0"},       {"1e-2", "0.01"}, {"+5", "5"},
        {".5", "0.5"},     {"5.", "5"},         {std::nullopt, "0"}, {"", "0"},        {"0.000", "0"},
        {"abc", nullptr},  {"5%", nullptr},     {"1e", nullptr},     {".", nullptr},   {"1 2", nullptr},
        {"null", nullptr}, {"1e9999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<absent>"));
        const auto r = canonicalTaxRate(c.value);
        if (c.rate) {
            ASSERT_TRUE(r.isRight()) << r.left().toString();
            EXPECT_EQ(r.right(), c.rate);
        } else {
            ASSERT_TRUE(r.isLeft());
            EXPECT_EQ(r.left().message(), "Tax summary contains an invalid decimal rate.");
        }
    }
}

// Trims spaces and drops zeros at the end of a fraction, without reading a number: "ab.c0" becomes
// "ab.c". "-0" has no fraction and keeps its sign, while "-0.00" becomes "0"; the texts with an
// exponent here pass unchanged.
TEST(TaxSummaryTest, NormalizeDecimalStringWorksOnTextAndValidatesNothing) {
    struct Case {
        std::optional<std::string> value;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, "0"}, {"", "0"},      {" \t ", "0"},     {" 12.500 ", "12.5"}, {"10.0", "10"},
        {"0.000", "0"},      {"-0.00", "0"}, {"-0", "-0"},      {"1.50E2", "1.50E2"}, {"100", "100"},
        {"5.", "5"},         {"abc", "abc"}, {"ab.c0", "ab.c"}, {"-1.250", "-1.25"},  {"1e5.0", "1e5.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<absent>"));
        EXPECT_EQ(normalizeDecimalString(c.value), c.text);
    }
}

// A fact of a small pool where lines mostly agree: the same tax items in other spellings, orders
// and codes, legacy and selection facts, facts without an id, amounts of many places, rarely a
// rate that disagrees.
TaxSummaryFact keyedPoolFact(std::mt19937& random) {
    static const std::vector<std::optional<int64_t>> ids{std::nullopt, 0, 1, 2, 3};
    static const std::vector<const char*> names{"VAT", "vat", " VAT  ", "Excise", "excise"};
    static const std::vector<std::optional<int64_t>> sortNos{std::nullopt, 1, 2};
    TaxSummaryFact fact;
    fact.taxItemId = ids[random() % ids.size()];
    // The id decides the name and rate, so facts sharing an id mostly agree: id 2 is the excise at
    // 8, the others are VAT at 16. Absent and 0 both mean no id.
    const bool vat = fact.taxItemId.value_or(0) != 2;
    fact.taxName = names[(vat ? 0 : 3) + random() % (vat ? 3 : 2)];
    fact.rate = vat ? (random() % 2 ? "16" : "16.00") : "8";
    // Kept rare because a disagreement makes the whole summary refuse, and the entries are not
    // compared while it lasts. On a fact without an id the other rate only opens another entry.
    if (random() % 400 == 0) fact.rate = "5";  // another version of the contract
    fact.fromSelection = random() % 2 == 0;
    fact.fromTaxGroup = fact.fromSelection && random() % 3 == 0;
    fact.sortNo = sortNos[random() % sortNos.size()];
    // Only legacy facts get codes, since two selection facts with different codes would refuse and
    // drown the rate conflicts.
    if (!fact.fromSelection && random() % 8 == 0) fact.externalTaxCode = random() % 2 ? "L1" : " L2 ";
    fact.taxableAmount = std::to_string(random() % 100000) + "." + std::to_string(random() % 10000);
    fact.taxAmount =
        random() % 50 == 0 ? "n/a" : std::to_string(random() % 9000) + ".0" + std::to_string(random() % 1000);
    return fact;
}

// Checks put and take against a plain model: after each step the kept accumulator must equal one
// filled anew from the lines in `lines`. The fixed seeds and the step in the message let a failure
// be replayed.
TEST(TaxSummaryTest, LinesPutAndTakenAtTheirPlacesSumAsTheSameLinesAddedAfresh) {
    for (const unsigned seed : {3u, 17u, 2027u}) {
        std::mt19937 random(seed);
        TaxSummaryAccumulator kept;
        // An ordered map, so the fresh accumulator gets the facts by ascending place, whatever
        // order they were put in. Order matters, because the first fact of an entry can give it
        // its spelling.
        std::map<std::size_t, std::vector<TaxSummaryFact>> lines;
        for (int step = 0; step < 1500; ++step) {
            const std::size_t place = random() % 40;
            if (random() % 4 == 0) {
                EXPECT_EQ(kept.take(place), lines.erase(place) == 1);
            } else {
                // Zero to two facts. A line put without facts still occupies its place, so a later
                // take of it must answer true.
                std::vector<TaxSummaryFact> facts(random() % 3);
                for (auto& fact : facts) fact = keyedPoolFact(random);
                lines[place] = facts;
                EXPECT_EQ(kept.put(place, facts).isLeft(), kept.disagrees());
            }
            TaxSummaryAccumulator afresh;
            // The || stops adding after the first refusal, so a refused accumulator holds only
            // part of the facts; that is why entries are compared only when nothing was refused.
            bool refused = false;
            for (const auto& [at, facts] : lines)
                for (const auto& fact : facts) refused = refused || afresh.add(fact).isLeft();
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            ASSERT_EQ(kept.disagrees(), refused) << where;
            if (!refused) {
                ASSERT_EQ(kept.entries(), afresh.entries()) << where;
            }
        }
    }
}

// Place 0 is already taken, so this shows that the rate is checked before the old line is
// replaced: the earlier facts stay.
TEST(TaxSummaryTest, APutWhoseRateIsNoDecimalChangesNothing) {
    TaxSummaryAccumulator kept;
    ASSERT_TRUE(kept.put(0, {selectionFact(5, "VAT", "16", "10", "1.6")}).isRight());
    const auto before = kept.entries();
    const auto refused = kept.put(0, {selectionFact(5, "VAT", "sixteen", "20", "3.2")});
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().toString(),
              "TaxContractSyncRequired: Tax summary contains an invalid decimal rate.");
    EXPECT_EQ(kept.entries(), before);
}

// A line whose rate disagrees is kept although put answers left, so take(1) finds it and the
// summary agrees again. This differs from a rate that is no decimal, which is not stored. The new
// line then adds 5.005 to 10 and 0.8008 to 1.6.
TEST(TaxSummaryTest, ADisagreeingLineTakenOutMendsTheSummary) {
    TaxSummaryAccumulator kept;
    ASSERT_TRUE(kept.put(0, {selectionFact(5, "VAT", "16", "10", "1.6")}).isRight());
    EXPECT_TRUE(kept.put(1, {selectionFact(5, "VAT", "8", "10", "0.8")}).isLeft());
    EXPECT_TRUE(kept.disagrees());
    EXPECT_TRUE(kept.take(1));
    EXPECT_FALSE(kept.disagrees());
    ASSERT_TRUE(kept.put(1, {selectionFact(5, "vat", "16.0", "5.005", "0.8008")}).isRight());
    const auto entries = kept.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].taxableAmount, "15.005");
    EXPECT_EQ(entries[0].taxAmount, "2.4008");
}

class TaxTypeDisplayTest : public ::testing::Test {
protected:
    // The symbol is static state shared by the tests in the process. TearDown also runs after a
    // failed assertion, so the separators set below do not reach later tests.
    void TearDown() override { config_module::Config::setSymbol({}); }
};

TEST_F(TaxTypeDisplayTest, DisplayTextFollowsTheCurrencySeparators) {
    TaxTypeEntity vat;
    vat.taxName = "VAT";
    vat.taxRate = "16";
    EXPECT_EQ(vat.displayText(), QStringLiteral("VAT(16.00%)"));

    config_module::Config::setSymbol(
        config_module::SymbolConfig::from({.decimalDigits = 0, .format = "#.###,##"}));
    vat.taxRate = "1234.567";
    EXPECT_EQ(vat.displayText(),
              QStringLiteral("VAT(1.234,57%)"));  // always 2 digits, whatever the currency's

    // The flag hides the rate together with its brackets, although taxRate is still set.
    vat.emptyRateFlag = 1;
    EXPECT_EQ(vat.displayText(), QStringLiteral("VAT"));
}

}  // namespace
}  // namespace data_module
