/*
 * Reads, writes and checks the tax breakdown of one sold line. fromJson picks the flat or wrapped
 * layout and hands both to readFlatSnapshot, which fills what it can without judging it.
 * isComplete does the judging: it checks the line's amounts first, then settles a none selection
 * itself or passes the others to snapshotItemsPass. Sums are made at the snapshot's own
 * currencyPrecision.
 */
#include "data_module/src/domain/value_object/tax_snapshot.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/domain/value_object/tax_contract_checks.h"

#include <nlohmann/json.hpp>

#include <set>

namespace data_module {

namespace {

using core_module::CalculatorCore;
using core_module::roundDecimalText;

// Bounds currencyPrecision before isComplete narrows it from int64_t to int.
constexpr int64_t kMaxSnapshotPrecision = 8;

// The items come separately from the object because in the wrapped form they may lie outside it.
TaxSnapshot readFlatSnapshot(const nlohmann::ordered_json& object, const nlohmann::ordered_json& items) {
    using lenient::member;
    TaxSnapshot s;
    // Elements that are no objects are dropped, so the list may be shorter than the one sent;
    // snapshotItemsPass then judges what is left.
    if (items.is_array())
        for (const auto& element : items)
            if (element.is_object()) s.items.push_back(TaxSnapshotItem::fromJson(element));
    s.selectionType = taxSelectionTypeFromValue(member(object, "selectionType"));
    s.selectionId = lenient::integer(member(object, "selectionId"));
    s.selectionName = lenient::optionalText(member(object, "selectionName"));
    s.aggregateRate = lenient::decimal(member(object, "aggregateRate"));
    s.grossAmount = lenient::decimal(member(object, "grossAmount"));
    s.discountAmount = lenient::decimal(member(object, "discountAmount"));
    s.taxableAmount = lenient::decimal(member(object, "taxableAmount"));
    s.taxAmount = lenient::decimal(member(object, "taxAmount"));
    s.currencyPrecision = lenient::integer(member(object, "currencyPrecision")).value_or(2);
    return s;
}

// Relies on isComplete having checked p and the line's amounts, and having dealt with a missing or
// none selection.
bool snapshotItemsPass(const TaxSnapshot& s, int p) {
    if (!s.selectionId || *s.selectionId <= 0 || s.items.empty()) return false;
    if (s.selectionType == TaxSelectionType::singleRate &&
        (s.items.size() != 1 || s.items[0].taxItemId != *s.selectionId))
        return false;
    if (s.selectionType == TaxSelectionType::taxGroup &&
        (!s.selectionName || s.selectionName->empty() || s.items.size() < 2))
        return false;
    // Rounded once here, so that each item's amount is compared with it at the same precision.
    const std::string taxable = roundDecimalText(s.taxableAmount.text(), p);
    std::set<int64_t> ids;
    std::vector<std::string_view> rates;
    std::string taxSum = "0";
    for (const auto& item : s.items) {
        // A repeated tax id fails the snapshot, since its tax would count twice in the sum.
        if (!ids.insert(item.taxItemId).second) return false;
        if (item.taxItemId <= 0 || item.taxName.empty()) return false;
        const std::string itemTaxable = item.taxableAmount.text(), itemTax = item.taxAmount.text();
        if (!detail::isNotNegative(item.rate) || !detail::isNotNegative(itemTaxable) ||
            !detail::isNotNegative(itemTax))
            return false;
        // every component is taxed on the whole line's taxable amount
        if (roundDecimalText(itemTaxable, p) != taxable) return false;
        rates.push_back(item.rate);
        taxSum = CalculatorCore(taxSum, p).add(itemTax).raw();
    }
    // Compared as text, not as numbers: a rate of equal value written another way fails.
    if (detail::summedTaxRateText(rates) != s.aggregateRate) return false;
    return taxSum == roundDecimalText(s.taxAmount.text(), p);
}

}  // namespace

TaxSnapshot TaxSnapshot::fromJson(const nlohmann::ordered_json& object) {
    const auto& inner = lenient::member(object, "snapshot");
    if (!inner.is_object()) return readFlatSnapshot(object, lenient::member(object, "items"));
    const auto& outerItems = lenient::member(object, "items");
    // An empty outer array still replaces the inner items; only an outer value of another kind
    // falls back to them.
    return readFlatSnapshot(inner, outerItems.is_array() ? outerItems : lenient::member(inner, "items"));
}

nlohmann::ordered_json TaxSnapshot::toJson() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // Absent selection values are written as null, so the keys are present in every written
    // snapshot.
    map["selectionType"] =
        selectionType ? nlohmann::ordered_json(std::string(wireValue(*selectionType))) : nullptr;
    map["selectionId"] = selectionId ? nlohmann::ordered_json(*selectionId) : nullptr;
    map["selectionName"] = selectionName ? nlohmann::ordered_json(*selectionName) : nullptr;
    map["aggregateRate"] = aggregateRate;
    map["grossAmount"] = grossAmount.text();
    map["discountAmount"] = discountAmount.text();
    map["taxableAmount"] = taxableAmount.text();
    map["taxAmount"] = taxAmount.text();
    map["currencyPrecision"] = currencyPrecision;
    auto list = nlohmann::ordered_json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    map["items"] = std::move(list);
    return map;
}

bool TaxSnapshot::isComplete() const {
    if (!selectionType || currencyPrecision < 0 || currencyPrecision > kMaxSnapshotPrecision) return false;
    const int p = static_cast<int>(currencyPrecision);
    const std::string gross = grossAmount.text(), discount = discountAmount.text(),
                      taxable = taxableAmount.text(), tax = taxAmount.text();
    for (const std::string* amount : {&gross, &discount, &taxable, &tax})
        if (!detail::isNotNegative(*amount)) return false;
    // Compared unrounded, so a discount above the gross by less than one currency unit's fraction
    // fails too.
    if (core_module::compare(discountAmount.number(), grossAmount.number()) > 0) return false;
    // The tax is included in the gross: gross 116 less discount 11.60 leaves 104.40, which must
    // equal taxable 90 plus tax 14.40.
    const std::string net = CalculatorCore(gross, p).subtract(discount).raw();
    const std::string balanced = CalculatorCore(taxable, p).add(tax).raw();
    if (net != balanced) return false;
    // An untaxed line must carry no trace of a tax: no id, no items, zero rate and zero tax. A
    // leftover selectionName does not matter.
    if (*selectionType == TaxSelectionType::none) {
        const auto zero = core_module::Decimal{};
        return !selectionId &&
               core_module::compare(core_module::parseDecimalOrZero(aggregateRate), zero) == 0 &&
               core_module::compare(taxAmount.number(), zero) == 0 && items.empty();
    }
    return snapshotItemsPass(*this, p);
}

}  // namespace data_module
