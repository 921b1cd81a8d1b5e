// A cart repriced again and again into the same values, its texts changed between: names,
// specifications, rates, promotions and tax selections of every length (short or held on the heap, the same
// length as before or not), so the texts written in place over an earlier reprice's are checked
// against fresh values on decimals, end and size included.

#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/test/priced_as_on_decimals.h"
#include "data_module/test/pricing_test_fixture.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;
using testing::compareWithDecimals;
using testing::RandomCart;
using testing::underContract;

class RepriceReusedTextsTest : public testing::PricingTest {};

// Texts of a length of 0 to 40, or the length of the one they replace with other characters.
class RandomTexts {
public:
    explicit RandomTexts(uint32_t seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }

    std::string text(std::size_t length) {
        std::string out(length, ' ');
        for (char& c : out) c = static_cast<char>('A' + below(58));
        return out;
    }
    std::string over(std::string_view earlier) {
        return text(chance(50) ? earlier.size() : static_cast<std::size_t>(below(41)));
    }
    std::optional<std::string> absentOr(const std::optional<std::string>& earlier) {
        if (chance(25)) return std::nullopt;
        return over(earlier.value_or(""));
    }

    std::string rate(std::string_view earlier) {
        static const char* const kRates[] = {"0",  "5",     "7.5",          "9",           "12.125",
                                             "18", "100",   "13.123456789", "99.99999995", "0.000000001",
                                             "-5", "250.5", "6.0",          "18.00"};
        // a rate of the same length as the earlier one, where there is one
        for (int tries = 0; tries < 4; ++tries) {
            const std::string r = kRates[below(std::size(kRates))];
            if (!chance(50) || r.size() == earlier.size()) return r;
        }
        return kRates[below(std::size(kRates))];
    }

    QuantityElement quantity() {
        static const char* const kQuantities[] = {"1",      "-1",         "-2.5",
                                                  "0.0001", "123456.789", "-0.5",
                                                  "0",      "99999999",   "900719925474.0991",
                                                  "3.125",  "1000",       "-900719925474.0991"};
        if (chance(10))
            return QuantityElement::from(chance(50) ? QuantityElement::kExactWhole
                                                    : -QuantityElement::kExactWhole);
        return QuantityElement::from(std::string(kQuantities[below(std::size(kQuantities))]));
    }

    int64_t itemCount() {
        static const int64_t kCounts[] = {0, 1, 3, -2, 1000000, 90071992547, -90071992547};
        return kCounts[below(std::size(kCounts))];
    }

    // Another complete selection with as many components as the earlier one, texts changed.
    TaxSelection swapped(const TaxSelection& earlier) {
        std::vector<TaxComponent> components = earlier.components();
        std::vector<std::string_view> rates;
        for (TaxComponent& c : components) {
            c.taxItemId += 100;
            c.taxName = over(c.taxName);
            c.rate = rate(c.rate);
            c.externalTaxCode = chance(50) ? std::optional<std::string>(text(1 + below(40))) : std::nullopt;
        }
        for (const TaxComponent& c : components) rates.push_back(c.rate);
        return TaxSelection({.contractVersion = 1,
                             .selectionType = earlier.selectionType(),
                             .selectionId = earlier.selectionId(),
                             .selectionName = absentOr(earlier.selectionName()),
                             .aggregateRate = detail::summedTaxRateText(rates),
                             .components = std::move(components)});
    }

private:
    std::mt19937 random_;
};

void changeTexts(PromotionBundledItem& item, RandomTexts& texts) {
    item.name = texts.over(item.name);
    item.attributeValue = texts.over(item.attributeValue);
    if (texts.chance(30)) item.retailPrice = texts.chance(50) ? "" : "12.5";
    if (texts.chance(30)) item.saleTaxRate = texts.chance(40) ? "" : texts.rate(item.saleTaxRate);
    if (texts.chance(20)) item.qty = texts.itemCount();
    if (item.taxSelection && texts.chance(50)) underContract(item, texts.swapped(*item.taxSelection));
    if (texts.chance(10)) item.taxSelection.reset();
}

void changeTexts(SkuItem& line, RandomTexts& texts) {
    line.name = texts.over(line.name);
    line.specificationAttribute = texts.over(line.specificationAttribute);
    if (texts.chance(30))
        line.saleTaxRate = texts.chance(40)
                               ? std::nullopt
                               : std::optional<std::string>(texts.rate(line.saleTaxRate.value_or("")));
    if (texts.chance(20)) line.quantity = texts.quantity();
    if (line.taxSelection && texts.chance(50)) underContract(line, texts.swapped(*line.taxSelection));
    if (texts.chance(10)) line.taxSelection.reset();
    if (!line.promotion) return;
    std::vector<PromotionBundledItem> items(line.promotion->bundledItems.begin(),
                                            line.promotion->bundledItems.end());
    for (PromotionBundledItem& item : items)
        if (texts.chance(70)) changeTexts(item, texts);
    auto promotion = line.promotion->copyWithBundledItems(std::move(items));
    // a presale shows this text as it is: short, or past a figure's inline room
    static const char* const kRetailPrices[] = {"8", "12.50", "00000000000000012.5", "-3.25", ""};
    if (texts.chance(30)) promotion->retailPrice = kRetailPrices[texts.below(std::size(kRetailPrices))];
    line.promotion = std::move(promotion);
}

// The first text of the value (or of its snapshot, components or children) whose end is not
// where its size says; "" when every one ends there.
std::string badlyEndedText(const SkuVoItem& value) {
    std::string found;
    const auto check = [&found](const char* name, const std::string& text) {
        if (found.empty() && std::strlen(text.c_str()) != text.size()) found = name;
    };
    const auto checkComponent = [&](const TaxComponent& c) {
        check("component name", c.taxName);
        check("component rate", c.rate);
        if (c.externalTaxCode) check("component code", *c.externalTaxCode);
    };
    check("name", value.name);
    check("rate", value.rate);
    check("retail price", value.retailPrice);
    if (value.specificationName) check("specification", *value.specificationName);
    for (const TaxComponent& c : value.taxComponents) checkComponent(c);
    if (value.taxSnapshot) {
        if (value.taxSnapshot->selectionName) check("selection name", *value.taxSnapshot->selectionName);
        check("aggregate rate", value.taxSnapshot->aggregateRate);
        for (const TaxComponent& c : value.taxSnapshot->items) checkComponent(c);
    }
    for (const SkuVoItem& child : value.sub)
        if (found.empty()) found = badlyEndedText(child);
    return found;
}

// The first text of the value (or its snapshot, components or children) that is not the one its
// line, promotion item or tax selection gives: checked against the cart itself, as the decimal
// reprice writes its texts through the same helpers.
std::string textNotAsGiven(const SkuVoItem& value, const std::string& name, const std::string& specification,
                           const std::optional<TaxSelection>& selection) {
    if (value.name != name) return "name";
    if (value.specificationName != specification) return "specification";
    if (!value.taxSnapshot || !selection) return "";
    if (value.taxSnapshot->selectionName != selection->selectionName()) return "selection name";
    if (value.taxSnapshot->aggregateRate != selection->aggregateRate() ||
        value.rate != selection->aggregateRate())
        return "aggregate rate";
    const auto& components = selection->components();
    if (value.taxSnapshot->items.size() != components.size() ||
        value.taxComponents.size() != components.size())
        return "component count";
    for (std::size_t i = 0; i < components.size(); ++i)
        if (!(static_cast<const TaxComponent&>(value.taxSnapshot->items[i]) == components[i]) ||
            !(static_cast<const TaxComponent&>(value.taxComponents[i]) == components[i]))
            return "component " + std::to_string(i);
    return "";
}

std::string textNotAsGiven(const SkuVoItem& value, const SkuItem& line) {
    if (const std::string found =
            textNotAsGiven(value, line.name, line.specificationAttribute, line.taxSelection);
        !found.empty())
        return found;
    if (value.sub.empty()) return "";
    const auto& items = line.promotion->bundledItems;
    for (std::size_t k = 0; k < value.sub.size(); ++k) {
        const SkuVoItem& child = value.sub[k];
        const std::string found =
            textNotAsGiven(child, items[k].name, items[k].attributeValue, items[k].taxSelection);
        if (!found.empty()) return "child " + std::to_string(k) + " " + found;
        if (child.retailPrice != (items[k].retailPrice.empty() ? "0" : items[k].retailPrice))
            return "child " + std::to_string(k) + " retail price";
    }
    return "";
}

TEST_F(RepriceReusedTextsTest, TextsChangedBetweenRepricesAreWrittenAsOnFreshValues) {
    // each cart repriced five times into the same values, its texts changed each time; now and
    // then a price of 10 places sends a reprice to the decimal path and the next one back
    for (const bool contracts : {false, true}) {
        RandomCart random(20270111u + (contracts ? 1 : 0));
        if (contracts) random.underContracts();
        RandomTexts texts(7u + (contracts ? 1 : 0));
        int priced = 0;
        int onDecimals = 0;
        int fitting = 0;
        for (int cart = 0; cart < 150; ++cart) {
            testing::CartToPrice r{.lines = random.cart(), .discount = random.discount()};
            r.coupon = random.coupon(r.lines);
            std::vector<SkuVoItem> values;
            for (int round = 0; round < 5; ++round) {
                SCOPED_TRACE(std::string(contracts ? "under contracts, " : "") + "cart " +
                             std::to_string(cart) + ", reprice " + std::to_string(round));
                const bool fits = r.fitsFixedPoint();
                onDecimals += fits ? 0 : 1;
                fitting += fits ? 1 : 0;
                const auto compared = compareWithDecimals(r, values);
                ASSERT_EQ(compared.difference, "");
                priced += compared.priced ? 1 : 0;
                for (std::size_t i = 0; i < values.size(); ++i) {
                    ASSERT_EQ(badlyEndedText(values[i]), "") << "line " << i;
                    ASSERT_EQ(textNotAsGiven(values[i], r.lines[i]), "") << "line " << i;
                }
                for (SkuItem& line : r.lines) {
                    if (texts.chance(10)) random.promote(line);  // another kind, other children or none
                    if (texts.chance(70)) changeTexts(line, texts);
                }
                if (texts.chance(20)) std::rotate(r.lines.begin(), r.lines.begin() + 1, r.lines.end());
                SkuItem& first = r.lines.front();
                if (texts.chance(15))
                    first.changedPrice = "0.1234567891";
                else if (first.changedPrice == "0.1234567891")
                    first.changedPrice.reset();
            }
        }
        EXPECT_GT(priced, 300) << (contracts ? "under contracts" : "");
        EXPECT_GT(onDecimals, 50) << (contracts ? "under contracts" : "");
        EXPECT_GT(fitting, 300) << (contracts ? "under contracts" : "");
    }
}

}  // namespace
}  // namespace data_module
