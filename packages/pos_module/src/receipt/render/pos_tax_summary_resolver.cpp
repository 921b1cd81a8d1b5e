#include "pos_module/src/receipt/render/pos_tax_summary_resolver.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/domain/value_object/decimal_string.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/domain/value_object/tax_selection_type.h"
#include "data_module/src/vo/pos_info_vo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace pos_module {

namespace {

using data_module::PricingFailure;
using data_module::TaxSelectionType;
using data_module::TaxSummaryEntry;
using data_module::TaxSummaryFact;

std::optional<std::string_view> viewOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

bool isBlankTaxText(const std::optional<std::string_view>& text) {
    return !text || data_module::lenient::trimmed(*text).empty();
}

// At least two components, each a distinct tax item with its name, rate and amounts.
bool taxComponentsComplete(const std::vector<data_module::TaxComponentAmount>* components) {
    if (!components || components->size() < 2) return false;
    std::set<int64_t> ids;
    for (const auto& c : *components) {
        if (c.taxItemId <= 0 || !ids.insert(c.taxItemId).second) return false;
        if (c.taxName.empty() || c.rate.empty() || c.taxableAmount.empty() || c.taxAmount.empty())
            return false;
    }
    return true;
}

template <class Amount>
void addComponentFacts(data_module::TaxSummaryAccumulator& accumulator, const std::vector<Amount>& amounts,
                       bool taxGroup) {
    for (const auto& item : amounts) {
        TaxSummaryFact fact;
        fact.taxItemId = item.taxItemId;
        fact.taxName = item.taxName;
        fact.rate = item.rate;
        fact.sortNo = item.sortNo;
        fact.externalTaxCode = item.externalTaxCode;
        fact.fromSelection = true;
        fact.fromTaxGroup = taxGroup;
        fact.emptyRateFlag = 0;
        fact.taxableAmount = item.taxableAmount;
        fact.taxAmount = item.taxAmount;
        data_module::orThrow(accumulator.add(fact));
    }
}

void addLegacyFact(data_module::TaxSummaryAccumulator& accumulator, const PosTaxLineInput& input) {
    const auto* type = input.legacyTaxType;
    const std::optional<std::string_view> name =
        type ? std::optional<std::string_view>(type->taxName) : std::nullopt;
    const std::optional<std::string_view> rate =
        input.legacyRate ? input.legacyRate
                         : (type ? std::optional<std::string_view>(type->taxRate) : std::nullopt);
    // the tax amount is read as strictly as a rate: an amount that is no number stops the summary
    const bool hasTax = !isBlankTaxText(input.legacyTaxAmount) &&
                        data_module::orThrow(data_module::canonicalTaxRate(input.legacyTaxAmount)) != "0";
    if (isBlankTaxText(name) && isBlankTaxText(rate) && !hasTax) return;

    TaxSummaryFact fact;
    if (type && type->id > 0 && !type->taxName.empty()) fact.taxItemId = type->id;
    if (name) fact.taxName = std::string(*name);
    fact.rate = data_module::normalizeDecimalString(rate);
    fact.fromSelection = false;
    fact.fromTaxGroup = false;
    fact.emptyRateFlag = type ? type->emptyRateFlag : 0;
    fact.taxableAmount = std::string(input.legacyTaxableAmount.value_or("0"));
    fact.taxAmount = std::string(input.legacyTaxAmount.value_or("0"));
    data_module::orThrow(accumulator.add(fact));
}

void addLineOrThrow(data_module::TaxSummaryAccumulator& accumulator, const PosTaxLineInput& input) {
    const auto* snapshot = input.snapshot;
    const bool taxGroup = (input.selectionType && data_module::taxSelectionTypeFromText(
                                                      *input.selectionType) == TaxSelectionType::taxGroup) ||
                          (snapshot && snapshot->selectionType == TaxSelectionType::taxGroup);
    if (taxGroup && snapshot && !snapshot->isComplete())
        throw PricingFailure::taxContractSyncRequired(
            "Tax group receipt requires a complete frozen tax snapshot.");
    if (taxGroup && !snapshot && !taxComponentsComplete(input.components))
        throw PricingFailure::taxContractSyncRequired(
            "Tax group receipt requires complete frozen tax components.");

    // a snapshot's items win even when empty; only then does an empty list fall back to legacy
    if (snapshot) {
        if (!snapshot->items.empty()) return addComponentFacts(accumulator, snapshot->items, taxGroup);
    } else if (input.components && !input.components->empty()) {
        return addComponentFacts(accumulator, *input.components, taxGroup);
    }
    addLegacyFact(accumulator, input);
}

PosTaxLineInput lineInputOf(const PosTaxSummaryLine& line) {
    return {
        .selectionType = viewOf(line.taxSelectionType),
        .snapshot = line.taxSnapshot ? &*line.taxSnapshot : nullptr,
        .components = line.taxComponents ? &*line.taxComponents : nullptr,
        .legacyTaxType = line.taxType ? &*line.taxType : nullptr,
        .legacyRate = viewOf(line.effectiveTaxRate),
        .legacyTaxableAmount = viewOf(line.taxableAmount),
        .legacyTaxAmount = viewOf(line.goodTaxAmount),
    };
}

// A returned item counts with its return amounts.
PosTaxLineInput itemInputOf(const data_module::PromotionBundledItem& item) {
    return {
        .selectionType = viewOf(item.taxSelectionType),
        .snapshot = item.taxSnapshot ? &*item.taxSnapshot : nullptr,
        .components = item.taxComponents ? &*item.taxComponents : nullptr,
        .legacyTaxType = item.goodsTaxType ? &*item.goodsTaxType : nullptr,
        .legacyRate = viewOf(item.goodTaxRate),
        .legacyTaxableAmount = item.returnExcludingTaxAmount
                                   ? viewOf(item.returnExcludingTaxAmount)
                                   : std::optional<std::string_view>(item.excludingTaxAmount),
        .legacyTaxAmount =
            item.returnGoodTaxAmount ? viewOf(item.returnGoodTaxAmount) : viewOf(item.goodTaxAmount),
    };
}

bool idRowComesFirst(const TaxSummaryEntry& a, const TaxSummaryEntry& b) {
    if (a.sortNo.has_value() != b.sortNo.has_value()) return a.sortNo.has_value();
    if (a.sortNo && *a.sortNo != *b.sortNo) return *a.sortNo < *b.sortNo;
    return *a.taxItemId < *b.taxItemId;
}

std::vector<PosTaxSummaryRow> rowsOf(const std::vector<TaxSummaryEntry>& entries,
                                     const PosTaxSummaryResolver::LabelFor& labelFor) {
    std::vector<TaxSummaryEntry> idEntries;
    std::vector<const TaxSummaryEntry*> otherEntries;
    for (const auto& e : entries) {
        if (e.taxItemId && *e.taxItemId >= 1)
            idEntries.push_back(e);
        else
            otherEntries.push_back(&e);
    }
    std::stable_sort(idEntries.begin(), idEntries.end(), idRowComesFirst);

    std::vector<PosTaxSummaryRow> rows;
    rows.reserve(entries.size());
    for (const auto& e : idEntries) {
        const QString label = QString::fromStdString(e.taxName.value_or(std::string())) + QLatin1Char('(') +
                              QString::fromStdString(e.rate) + QStringLiteral("%)");
        rows.push_back({label, e.taxAmount});
    }
    for (const auto* e : otherEntries) {
        std::optional<data_module::TaxTypeEntity> type;
        if (e->taxName) {
            type.emplace();
            type->id = 0;
            type->taxName = *e->taxName;
            type->taxRate = e->rate;
            type->emptyRateFlag = e->emptyRateFlag;
        }
        rows.push_back({labelFor ? labelFor(type, e->rate) : QString(), e->taxAmount});
    }
    return rows;
}

std::optional<std::string> posInfoText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

std::vector<data_module::PromotionBundledItem> posInfoPromotionItems(const nlohmann::ordered_json& line,
                                                                     std::string_view key) {
    std::vector<data_module::PromotionBundledItem> items;
    const auto& itemsJson =
        data_module::lenient::member(data_module::lenient::member(line, key), "bundledItems");
    if (!itemsJson.is_array()) return items;
    for (const auto& element : itemsJson)
        if (auto item = data_module::jsonConvert().convert<data_module::PromotionBundledItem>(element))
            items.push_back(std::move(*item));
    return items;
}

}  // namespace

PosTaxSummaryLine PosTaxSummaryLine::fromPosInfoJson(const nlohmann::ordered_json& line,
                                                     std::optional<std::string> effectiveTaxRate) {
    using data_module::lenient::member;
    PosTaxSummaryLine l;
    const auto& selection = member(line, "taxSelectionType");
    if (selection.is_string())
        l.taxSelectionType = selection.get<std::string>();
    else if (selection.is_number())
        l.taxSelectionType = selection.dump();
    if (const auto& snapshot = member(line, "taxSnapshot"); snapshot.is_object())
        l.taxSnapshot = data_module::TaxSnapshot::fromJson(snapshot);
    if (const auto& components = member(line, "taxComponents"); components.is_array()) {
        l.taxComponents.emplace();
        for (const auto& element : components)
            if (element.is_object())
                l.taxComponents->push_back(data_module::TaxComponentAmount::fromJson(element));
    }
    if (const auto& type = member(line, "taxType"); type.is_object())
        l.taxType = data_module::jsonConvert().convert<data_module::TaxTypeEntity>(type);
    l.effectiveTaxRate = std::move(effectiveTaxRate);
    l.taxableAmount = posInfoText(member(line, "taxableAmount"));
    l.goodTaxAmount = posInfoText(member(line, "goodTaxAmount"));
    l.bundleItems = posInfoPromotionItems(line, "promotionBundledSale");
    l.addOnItems = posInfoPromotionItems(line, "promotionAddPurchase");
    l.giftItems = posInfoPromotionItems(line, "promotionGiftPurchase");
    return l;
}

PosTaxSummaryLine PosTaxSummaryLine::from(const data_module::PosInfoVo& line,
                                          std::optional<std::string> effectiveTaxRate) {
    PosTaxSummaryLine l;
    l.taxSelectionType = line.taxSelectionType;
    l.taxSnapshot = line.taxSnapshot;
    l.taxComponents = line.taxComponents;
    l.taxType = line.taxType;
    l.effectiveTaxRate = std::move(effectiveTaxRate);
    l.taxableAmount = line.taxableAmount;
    l.goodTaxAmount = line.goodTaxAmount;
    if (line.bundleVo) l.bundleItems = line.bundleVo->bundledItems;
    if (line.addOnVo) l.addOnItems = line.addOnVo->bundledItems;
    if (line.giftVo) l.giftItems = line.giftVo->bundledItems;
    return l;
}

data_module::PricingResult<data_module::PricingDone> PosTaxSummaryResolver::addLine(
    data_module::TaxSummaryAccumulator& accumulator, const PosTaxLineInput& input) {
    return data_module::catchPricingFailure([&] {
        addLineOrThrow(accumulator, input);
        return data_module::PricingDone{};
    });
}

data_module::PricingResult<std::vector<PosTaxSummaryRow>> PosTaxSummaryResolver::resolve(
    const std::vector<PosTaxSummaryLine>& lines, const LabelFor& labelFor) {
    return data_module::catchPricingFailure([&] {
        data_module::TaxSummaryAccumulator accumulator;
        for (const auto& line : lines) {
            addLineOrThrow(accumulator, lineInputOf(line));
            for (const auto* items : {&line.bundleItems, &line.addOnItems, &line.giftItems})
                for (const auto& item : *items) addLineOrThrow(accumulator, itemInputOf(item));
        }
        return rowsOf(accumulator.entries(), labelFor);
    });
}

}  // namespace pos_module
