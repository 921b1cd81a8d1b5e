/*
 * Groups the taxes of document lines into summary rows through a TaxSummaryAccumulator. Saved
 * documents enter as saved facts and edited ones as SkuItem lines priced by ErpSaleTaxCalculator;
 * both become SaleDocumentTaxLine, then summary facts, then rows. Lines that hold a bare rate
 * without a tax bypass the accumulator and are summed by bareRateRows, which documentRows appends
 * after the typed rows. Helpers throw PricingFailure and the public methods that can fail turn it
 * into a result, so one refused line refuses the whole summary.
 */
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/policy/tax_summary_accumulator.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace erp_module {

namespace {

using data_module::orThrow;
using data_module::PricingFailure;

// An empty type compares unequal to taxGroup, so a legacy item gets false for both selection
// flags. The empty-rate flag can be fixed at 0 because documentLineOfSavedFact has already dropped
// taxes without a rate.
data_module::TaxSummaryFact summaryFactOf(const SaleTaxAmountItem& item,
                                          const std::optional<SaleTaxSelectionType>& type) {
    return {.taxItemId = item.taxItemId,
            .taxName = item.taxName,
            .rate = item.taxRate,
            .sortNo = item.sortNo,
            .externalTaxCode = item.externalTaxCode,
            .fromSelection = type && *type != SaleTaxSelectionType::none,
            .fromTaxGroup = type == SaleTaxSelectionType::taxGroup,
            .emptyRateFlag = 0,
            .taxableAmount = item.taxableAmount,
            .taxAmount = item.taxAmount};
}

// A snapshot outranks the line's own type and items, which are then not read. Completeness is
// demanded here only of a tax group; documentLineOfSavedFact demands it of every saved snapshot.
std::vector<data_module::TaxSummaryFact> summaryFactsOf(const SaleDocumentTaxLine& line) {
    const auto type = line.snapshot ? std::optional(line.snapshot->selectionType) : line.selectionType;
    if (line.snapshot && line.snapshot->selectionType == SaleTaxSelectionType::taxGroup &&
        !line.snapshot->isComplete())
        throw PricingFailure::taxSelectionSyncRequired("Saved Tax Group snapshot is incomplete");
    std::vector<data_module::TaxSummaryFact> facts;
    for (const auto& item : line.snapshot ? line.snapshot->items : line.items)
        facts.push_back(summaryFactOf(item, type));
    return facts;
}

void addDocumentLine(data_module::TaxSummaryAccumulator& accumulator, const SaleDocumentTaxLine& line) {
    for (const auto& fact : summaryFactsOf(line)) orThrow(accumulator.add(fact));
}

// Amounts become two-decimal text once per entry, after the lines have been added up. A missing
// item id becomes 0, which taxTypeOfSummaryRow later shows as a blank id.
std::vector<SaleTaxAmountItem> summaryRowsOf(const data_module::TaxSummaryAccumulator& accumulator) {
    std::vector<SaleTaxAmountItem> rows;
    for (const auto& entry : accumulator.entries())
        rows.push_back({.taxItemId = entry.taxItemId.value_or(0),
                        .taxName = entry.taxName.value_or(std::string()),
                        .taxRate = entry.rate,
                        .sortNo = entry.sortNo.value_or(0),
                        .externalTaxCode = entry.externalTaxCode,
                        .taxableAmount = data_module::fixedTwoDecimalText(entry.taxableAmount),
                        .taxAmount = data_module::fixedTwoDecimalText(entry.taxAmount)});
    return rows;
}

// The lines are borrowed: each pointer must be non-null and stay valid for the call.
std::vector<SaleTaxAmountItem> summarizeDocumentLines(const std::vector<const SaleDocumentTaxLine*>& lines) {
    data_module::TaxSummaryAccumulator accumulator;
    for (const auto* line : lines) addDocumentLine(accumulator, *line);
    return summaryRowsOf(accumulator);
}

std::vector<SaleTaxAmountItem> summarizeDocumentLines(const std::vector<SaleDocumentTaxLine>& lines) {
    data_module::TaxSummaryAccumulator accumulator;
    for (const auto& line : lines) addDocumentLine(accumulator, line);
    return summaryRowsOf(accumulator);
}

// A snapshot comes first, then the legacy tax type. A fact with neither gives an empty line, which
// adds nothing here; if it holds a bare rate, bareRateRows picks it up.
SaleDocumentTaxLine documentLineOfSavedFact(const SaleDocumentSavedTaxFact& fact) {
    if (fact.snapshot) {
        if (!fact.snapshot->isComplete())
            throw PricingFailure::taxSelectionSyncRequired("Saved tax snapshot is incomplete");
        return SaleDocumentTaxLine::fromSnapshot(*fact.snapshot);
    }
    // a tax without rate is shown on the line but has no row in the summary
    if (!fact.legacyTaxType || fact.legacyTaxType->emptyRateFlag == 1) return SaleDocumentTaxLine{};
    const TaxTypeEntity& legacy = *fact.legacyTaxType;
    // An id that does not read as a whole number becomes 0.
    SaleTaxAmountItem item{.taxItemId = saleTaxParseInt(nlohmann::ordered_json(legacy.id)).value_or(0),
                           .taxName = legacy.taxName,
                           .taxRate = legacy.taxRate,
                           .sortNo = 0,
                           .externalTaxCode = std::nullopt,
                           .taxableAmount = fact.legacyTaxableAmount,
                           .taxAmount = fact.legacyTaxAmount};
    // The empty type marks the item as legacy, not as part of a selection.
    return SaleDocumentTaxLine::fromItems({std::move(item)}, std::nullopt);
}

// Ids below 1 stand for no known tax item and are written as blank, not as "0".
TaxTypeEntity taxTypeOfSummaryRow(const SaleTaxAmountItem& row) {
    return {.id = row.taxItemId >= 1 ? std::to_string(row.taxItemId) : std::string(),
            .taxName = row.taxName,
            .taxRate = row.taxRate,
            .emptyRateFlag = 0};
}

std::vector<TaxRateObjectValue> rateRowsOf(const std::vector<SaleTaxAmountItem>& summary) {
    std::vector<TaxRateObjectValue> rows;
    rows.reserve(summary.size());
    for (const auto& row : summary)
        rows.push_back(
            {.rate = row.taxRate, .taxType = taxTypeOfSummaryRow(row), .taxAmount = row.taxAmount});
    return rows;
}

}  // namespace

data_module::PricingResult<std::vector<SaleTaxAmountItem>> SaleDocumentTaxSummaryBuilder::summarize(
    const std::vector<SaleDocumentTaxLine>& lines) {
    return data_module::catchPricingFailure([&] { return summarizeDocumentLines(lines); });
}

// The taxable amount is dropped from the pairs; only the tax type and its tax amount are returned.
data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
SaleDocumentTaxSummaryBuilder::build(const std::vector<SaleDocumentSavedTaxFact>& facts) {
    return data_module::catchPricingFailure([&] {
        std::vector<SaleDocumentTaxLine> lines;
        for (const auto& fact : facts) lines.push_back(documentLineOfSavedFact(fact));
        std::vector<std::pair<TaxTypeEntity, std::string>> pairs;
        for (const auto& row : summarizeDocumentLines(lines))
            pairs.emplace_back(taxTypeOfSummaryRow(row), row.taxAmount);
        return pairs;
    });
}

// Rows are keyed by the rate's text, so "5" and "5.0" stay apart although they sort as equals.
std::vector<std::pair<std::string, std::string>> SaleDocumentTaxSummaryBuilder::bareRateRows(
    const std::vector<SaleDocumentSavedTaxFact>& facts, std::optional<int> decimalDigits) {
    std::vector<std::pair<std::string, std::string>> rows;  // in the order rates were first met
    for (const auto& fact : facts) {
        if (!fact.bareRate()) continue;
        const std::string& rate = fact.legacyTaxRate;
        auto row = std::find_if(rows.begin(), rows.end(), [&rate](const auto& r) { return r.first == rate; });
        if (row == rows.end()) {
            // The first amount is kept as its saved text; rounding starts with the second line of
            // the same rate.
            rows.emplace_back(rate, fact.legacyTaxAmount);
            continue;
        }
        // Each addition is rounded before the next: at two digits, 1.111 and 2.222 give 3.33, and
        // a further 1.111 gives 4.441, kept as 4.44. Amounts that cannot be read count as 0.
        const core_module::Decimal sum = core_module::parseDecimalOrZero(row->second) +
                                         core_module::parseDecimalOrZero(fact.legacyTaxAmount);
        const core_module::CalculatorCore calculator(core_module::decimalText(sum), decimalDigits);
        const std::string rounded = core_module::roundDecimalText(calculator.exactText(), calculator.scale());
        row->second = core_module::decimalText(core_module::parseDecimalOrZero(rounded));
    }
    // Highest rate first, compared as numbers: as text, "9" would come before "10". The stable
    // sort leaves rates of equal value in the order they were met.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return core_module::compare(core_module::parseDecimalOrZero(a.first),
                                    core_module::parseDecimalOrZero(b.first)) > 0;
    });
    return rows;
}

// Bare-rate rows follow the typed ones and carry a tax type with only its rate filled in. A row is
// skipped only if rate and amount are both zero, so 5 % with no tax, or an amount at rate 0, still
// shows.
data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
SaleDocumentTaxSummaryBuilder::documentRows(const std::vector<SaleDocumentSavedTaxFact>& facts,
                                            std::optional<int> decimalDigits) {
    auto typed = build(facts);
    // A refused snapshot ends the summary here; the bare-rate rows are not returned without the
    // typed ones.
    if (typed.isLeft()) return typed;
    auto rows = typed.right();
    for (const auto& [rate, amount] : bareRateRows(facts, decimalDigits)) {
        // a line with neither a tax nor a rate adds no row
        if (core_module::isZero(core_module::parseDecimalOrZero(rate)) &&
            core_module::isZero(core_module::parseDecimalOrZero(amount)))
            continue;
        rows.emplace_back(TaxTypeEntity{.taxRate = rate}, amount);
    }
    return data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>(
        core_module::Right{std::move(rows)});
}

data_module::PricingResult<std::vector<TaxRateObjectValue>> SaleDocumentTaxSummaryBuilder::taxRateRows(
    bool includeTax, const std::vector<SkuItem>& lines) {
    std::vector<SaleDocumentTaxLine> taxLines;
    taxLines.reserve(lines.size());
    for (const auto& line : lines) {
        auto tax = editedLineTax(includeTax, line);
        // The first line that cannot be priced ends the call, and its failure is passed on
        // unchanged.
        if (tax.isLeft()) return core_module::Left{std::move(tax).left()};
        taxLines.push_back(std::move(tax).right());
    }
    // The pointers are taken only once taxLines is complete, so no later push_back can move the
    // lines they point to.
    std::vector<const SaleDocumentTaxLine*> read;
    read.reserve(taxLines.size());
    for (const auto& line : taxLines) read.push_back(&line);
    return taxRateRowsOf(read);
}

// Prices the line afresh and keeps only its tax items and selection type. The type comes back as
// wire text and is parsed again; a line without a selection has none and so counts as legacy in
// the summary.
data_module::PricingResult<SaleDocumentTaxLine> SaleDocumentTaxSummaryBuilder::editedLineTax(
    bool includeTax, const SkuItem& line) {
    return data_module::catchPricingFailure([&] {
        ErpSaleDocumentLineFinance finance = orThrow(ErpSaleTaxCalculator::calculateLine(includeTax, line));
        std::optional<SaleTaxSelectionType> type;
        if (finance.selectionType) type = orThrow(parseSaleTaxSelectionTypeText(*finance.selectionType));
        return SaleDocumentTaxLine::fromItems(std::move(finance.taxItems), type);
    });
}

data_module::PricingResult<std::vector<TaxRateObjectValue>> SaleDocumentTaxSummaryBuilder::taxRateRowsOf(
    const std::vector<const SaleDocumentTaxLine*>& lines) {
    return data_module::catchPricingFailure([&] { return rateRowsOf(summarizeDocumentLines(lines)); });
}

data_module::PricingResult<data_module::PricingDone> SaleDocumentTaxSummaryBuilder::putLineTax(
    data_module::TaxSummaryAccumulator& summary, std::size_t place, const SaleDocumentTaxLine& line) {
    // The facts are built before put is called, so an incomplete tax-group snapshot is refused
    // while the summary is still untouched.
    return data_module::catchPricingFailure([&] {
        orThrow(summary.put(place, summaryFactsOf(line)));
        return data_module::PricingDone{};
    });
}

// Uses the same conversion as the overload that takes lines, so a summary kept up line by line
// gives rows of the same form.
std::vector<TaxRateObjectValue> SaleDocumentTaxSummaryBuilder::taxRateRowsOf(
    const data_module::TaxSummaryAccumulator& summary) {
    return rateRowsOf(summaryRowsOf(summary));
}

}  // namespace erp_module
