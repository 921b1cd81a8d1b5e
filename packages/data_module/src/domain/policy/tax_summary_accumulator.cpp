#include "data_module/src/domain/policy/tax_summary_accumulator.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/decimal_string.h"
#include "data_module/src/domain/value_object/lenient_json.h"

#include <QString>

#include <algorithm>

namespace data_module {

namespace {

constexpr long kSummaryRateMaxExponent = 4000;  // beyond it the core reads a text as 0

bool isSummaryDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with an optional point, an optional exponent; at least one digit before it.
bool isStrictDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isSummaryDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isSummaryDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t start = i;
        long exponent = 0;
        while (i < s.size() && isSummaryDigit(s[i])) {
            exponent = exponent * 10 + (s[i] - '0');
            if (exponent > kSummaryRateMaxExponent) return false;
            ++i;
        }
        if (i == start) return false;
    }
    return i == s.size();
}

std::string canonicalTaxRateOrThrow(std::optional<std::string_view> value) {
    const std::string normalized = normalizeDecimalString(value);
    if (!isStrictDecimalText(normalized))
        throw PricingFailure::taxContractSyncRequired("Tax summary contains an invalid decimal rate.");
    const std::string text = core_module::decimalText(core_module::parseDecimalOrZero(normalized));
    return text == "-0" ? "0" : text;
}

// Trimmed, every run of white space (Unicode's too) one blank; empty is absent.
std::optional<std::string> normalizeTaxName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    const QString simplified = QString::fromStdString(*name).simplified();
    if (simplified.isEmpty()) return std::nullopt;
    return simplified.toStdString();
}

std::string lowerTaxName(const std::optional<std::string>& name) {
    return name ? QString::fromStdString(*name).toLower().toStdString() : std::string();
}

std::string summedAmount(const std::string& a, const std::string& b) {
    return core_module::decimalText(core_module::parseDecimalOrZero(a) + core_module::parseDecimalOrZero(b));
}

TaxSummaryEntry summaryEntryOf(const TaxSummaryFact& fact) {
    TaxSummaryEntry e;
    static_cast<TaxSummaryFact&>(e) = fact;
    if (e.taxItemId && *e.taxItemId < 1) e.taxItemId.reset();
    e.taxName = normalizeTaxName(fact.taxName);
    e.rate = canonicalTaxRateOrThrow(fact.rate);
    e.externalTaxCode = lenient::trimmed(fact.externalTaxCode.value_or(std::string())).empty()
                            ? std::nullopt
                            : std::optional<std::string>(lenient::trimmed(*fact.externalTaxCode));
    e.taxableAmount = normalizeDecimalString(fact.taxableAmount);
    e.taxAmount = normalizeDecimalString(fact.taxAmount);
    return e;
}

std::optional<int64_t> mergedSortNo(const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    if (!e.sortNo || !n.sortNo) return e.sortNo ? e.sortNo : n.sortNo;
    // a group's own order wins over that of a single rate sharing the item
    if (e.fromTaxGroup == n.fromTaxGroup) return std::min(*e.sortNo, *n.sortNo);
    return e.fromTaxGroup ? e.sortNo : n.sortNo;
}

TaxSummaryEntry mergeSameTaxItem(const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    const bool sameCode = !(e.fromSelection && n.fromSelection) || e.externalTaxCode == n.externalTaxCode;
    if (lowerTaxName(e.taxName) != lowerTaxName(n.taxName) || e.rate != n.rate || !sameCode)
        throw PricingFailure::taxContractSyncRequired("Tax summary facts disagree for the same tax item.");
    // the selection-based fact takes over the descriptive fields of a legacy one
    const bool upgrade = !e.fromSelection && n.fromSelection;
    TaxSummaryEntry m = e;
    if (upgrade) m.taxName = n.taxName;
    m.sortNo = mergedSortNo(e, n);
    if (upgrade || !e.externalTaxCode) m.externalTaxCode = n.externalTaxCode;
    m.fromSelection = e.fromSelection || n.fromSelection;
    m.fromTaxGroup = e.fromTaxGroup || n.fromTaxGroup;
    if (upgrade) m.emptyRateFlag = n.emptyRateFlag;
    m.taxableAmount = summedAmount(e.taxableAmount, n.taxableAmount);
    m.taxAmount = summedAmount(e.taxAmount, n.taxAmount);
    return m;
}

TaxSummaryEntry mergeSameNameAndRate(const TaxSummaryEntry& e, const TaxSummaryEntry& n) {
    TaxSummaryEntry m;
    m.taxName = e.taxName;
    m.rate = e.rate;
    m.emptyRateFlag = e.emptyRateFlag;
    m.taxableAmount = summedAmount(e.taxableAmount, n.taxableAmount);
    m.taxAmount = summedAmount(e.taxAmount, n.taxAmount);
    return m;
}

bool comesBeforeInDisplay(const TaxSummaryEntry& a, const TaxSummaryEntry& b) {
    if (a.sortNo.has_value() != b.sortNo.has_value()) return a.sortNo.has_value();
    if (a.sortNo && *a.sortNo != *b.sortNo) return *a.sortNo < *b.sortNo;
    return a.taxItemId.value_or(0) < b.taxItemId.value_or(0);
}

}  // namespace

PricingResult<PricingDone> TaxSummaryAccumulator::add(const TaxSummaryFact& fact) {
    return catchPricingFailure([&] {
        merge(fact);
        return PricingDone{};
    });
}

void TaxSummaryAccumulator::merge(const TaxSummaryFact& fact) {
    TaxSummaryEntry entry = summaryEntryOf(fact);
    if (entry.taxItemId) {
        const auto [it, fresh] = idIndex_.try_emplace(*entry.taxItemId, byId_.size());
        if (fresh)
            byId_.push_back(std::move(entry));
        else
            byId_[it->second] = mergeSameTaxItem(byId_[it->second], entry);
        return;
    }
    std::string key = lowerTaxName(entry.taxName) + "|" + entry.rate;
    const auto [it, fresh] = nameIndex_.try_emplace(std::move(key), byName_.size());
    if (fresh)
        byName_.push_back(std::move(entry));
    else
        byName_[it->second] = mergeSameNameAndRate(byName_[it->second], entry);
}

std::vector<TaxSummaryEntry> TaxSummaryAccumulator::entries() const {
    std::vector<TaxSummaryEntry> result = byId_;
    std::stable_sort(result.begin(), result.end(), comesBeforeInDisplay);
    result.insert(result.end(), byName_.begin(), byName_.end());
    return result;
}

PricingResult<std::string> canonicalTaxRate(std::optional<std::string_view> value) {
    return catchPricingFailure([&] { return canonicalTaxRateOrThrow(value); });
}

}  // namespace data_module
