/*
 * Prices one document line in decimal text, by one of two routes. calculateLine settles the
 * quantity and the tax selection, then sends a tax group through the two-place split and a line
 * with one rate through lineFinanceData at nine places. Both routes pass through
 * saleTaxLineFinanceOf, after which the caller adds the tax identity and the tax items. Inside, a
 * refusal travels as a thrown PricingFailure; calculateLine and previewLine catch it and hand it
 * back as a result. Nothing is kept between calls.
 */
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "erp_module/src/tax/sale_tax_reading.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

using core_module::CalculatorCore;
using data_module::orThrow;
using data_module::PricingFailure;

// Unit prices and discounts use these nine places on both routes, while the two places below apply
// to the totals of a tax group only.
constexpr int kErpLinePlaces = 9;
constexpr int kErpTaxGroupPlaces = 2;

// x ÷ 100, exact (a division by 100 always terminates).
std::string erpHundredth(std::string_view x) {
    // exactText keeps the digits past the ninth place that raw() would round off, so a long rate
    // enters the next product whole.
    return CalculatorCore(x, kErpLinePlaces).divide("100").exactText();
}

// rate / 100 + 1
std::string erpTaxFactor(std::string_view rate) {
    // A rate of 7.25 gives 1.0725. A rate that reads as 0 gives 1, which leaves a price as it was.
    return CalculatorCore(erpHundredth(rate), kErpLinePlaces).add("1").exactText();
}

// Each call rounds its product to nine places, so a chain of calls rounds at every link and the
// order of the factors can show in the last digit.
std::string erpTimes(std::string_view a, std::string_view b) {
    return CalculatorCore(a, kErpLinePlaces).multiply(b).raw();
}

ErpSaleTaxLinePreview previewTaxGroupLine(std::string_view discountRate, bool includeTax,
                                          std::string_view unitPrice, std::string_view quantity,
                                          const SaleTaxSelection& selection) {
    // previewLine arrives here directly, without the check in calculateErpLine, so this one has to
    // stay.
    if (!selection.isComplete())
        throw PricingFailure::taxSelectionSyncRequired("Tax selection is incomplete");
    // The discount is taken from the whole line amount, not from the unit price: 10 × 3 at 10 %
    // gives a line amount of 30 and a discount of 3, both still at nine places when they enter the
    // split.
    const std::string lineAmount = erpTimes(unitPrice, quantity);
    const std::string discount = erpTimes(lineAmount, erpHundredth(discountRate));
    std::vector<std::string> rates;
    for (const auto& c : selection.components()) rates.push_back(c.rate);

    ErpSaleTaxLinePreview preview;
    data_module::TaxGroupFinanceData split;
    if (includeTax) {
        // Discount comes before line amount in both split calls. The two are strings, so swapping
        // them would still compile.
        split = orThrow(data_module::AlgorithmUtils::splitTaxGroupFromGross(rates, kErpTaxGroupPlaces,
                                                                            discount, lineAmount));
        // On the gross basis the total is what the customer was quoted less the discount, 30 − 3 =
        // 27.00, and does not come from the split; on the taxable basis below the split supplies
        // it.
        preview.totalIncludingTax = data_module::fixedTwoDecimalText(
            CalculatorCore(lineAmount, kErpTaxGroupPlaces).subtract(discount).raw());
        preview.unitPriceIncludingTax = std::string(unitPrice);
        // The split works on line amounts only, so the other unit price is derived from the
        // group's aggregate rate and keeps nine places.
        preview.unitPriceExcludingTax = ErpSaleTaxCalculator::removeTax(unitPrice, selection.aggregateRate());
    } else {
        split = orThrow(data_module::AlgorithmUtils::splitTaxGroupFromTaxable(rates, discount, lineAmount));
        preview.totalIncludingTax = split.grossAmount;
        preview.unitPriceExcludingTax = std::string(unitPrice);
        preview.unitPriceIncludingTax = ErpSaleTaxCalculator::addTax(unitPrice, selection.aggregateRate());
    }
    preview.totalExcludingTax = split.taxableAmount;
    preview.taxAmount = split.taxAmount;
    preview.discountRate = std::string(discountRate);
    const auto& components = selection.components();
    // Split parts carry no tax identity: part i belongs to component i because rates was filled in
    // component order. Reordering either list would book amounts under the wrong tax.
    for (std::size_t i = 0; i < components.size() && i < split.components.size(); ++i)
        preview.taxItems.push_back({.taxItemId = components[i].taxItemId,
                                    .taxName = components[i].taxName,
                                    .taxRate = components[i].rate,
                                    .sortNo = components[i].sortNo,
                                    .externalTaxCode = components[i].externalTaxCode,
                                    .taxableAmount = split.components[i].taxableAmount,
                                    .taxAmount = split.components[i].taxAmount});
    return preview;
}

// The legacy tax type's id is text; the summary wants the tax item's number.
std::optional<int64_t> legacyTaxItemId(const std::optional<TaxTypeEntity>& taxType) {
    if (!taxType) return std::nullopt;
    return saleTaxParseInt(nlohmann::ordered_json(taxType->id));
}

// The figures of a line priced either way (a tax group's preview or the legacy finance data)
// as a document line holds them, without its tax identity.
template <class LineFigures>
ErpSaleDocumentLineFinance saleTaxLineFinanceOf(const LineFigures& figures, std::string_view quantity,
                                                std::string taxRate) {
    // The figures are read by member name, so FinanceData and ErpSaleTaxLinePreview must keep
    // these names alike. The discount may differ from the one the split used: at 110 including 10
    // % tax, quantity 2 and 10 % off, the split takes 22 while 100 × 0.1 × 2 = 20 is stored here.
    return {
        .unitPriceExcludingTax = figures.unitPriceExcludingTax,
        .unitPriceIncludingTax = figures.unitPriceIncludingTax,
        .totalExcludingTax = figures.totalExcludingTax,
        .taxAmount = figures.taxAmount,
        .totalIncludingTax = figures.totalIncludingTax,
        .discountRate = figures.discountRate,
        // stored on the tax-exclusive price, whatever basis the split used
        .discountAmount = ErpSaleTaxCalculator::lineDiscountAmount(figures.discountRate, quantity,
                                                                   figures.unitPriceExcludingTax),
        .taxRate = std::move(taxRate),
    };
}

// The order of the tests matters: no selection means the legacy rate, an incomplete selection is
// refused before any rate is read from it, and only a complete tax group goes on to the split. A
// given quantity takes the place of the line's own.
ErpSaleDocumentLineFinance calculateErpLine(bool includeTax, const SkuItem& line,
                                            const std::optional<core_module::QuantityElement>& given) {
    const std::string quantity = given.value_or(line.quantity).toJson();
    const std::string& discountRate = line.price.discount.rate;
    const std::optional<SaleTaxSelection> selection = orThrow(line.effectiveTaxSelection());
    if (!selection)
        return ErpSaleTaxCalculator::calculateLegacyLine(discountRate, includeTax, quantity, line);
    if (!selection->isComplete())
        throw PricingFailure::taxSelectionSyncRequired("Tax selection is incomplete");
    if (selection->selectionType() != SaleTaxSelectionType::taxGroup)
        return ErpSaleTaxCalculator::calculateLegacyLine(discountRate, includeTax, quantity, line, selection);

    ErpSaleTaxLinePreview preview =
        previewTaxGroupLine(discountRate, includeTax, line.price.price, quantity, *selection);
    // taxTypeId is left unset on this route; a group is told by its selection type, id and tax
    // items.
    ErpSaleDocumentLineFinance result = saleTaxLineFinanceOf(preview, quantity, selection->aggregateRate());
    result.selectionType = std::string(wireValue(SaleTaxSelectionType::taxGroup));
    result.selectionId = selection->selectionId();
    result.taxItems = std::move(preview.taxItems);
    return result;
}

}  // namespace

// The lambda runs before this returns, so capturing the arguments by reference is sound.
data_module::PricingResult<ErpSaleDocumentLineFinance> ErpSaleTaxCalculator::calculateLine(
    bool includeTax, const SkuItem& line, std::optional<core_module::QuantityElement> quantity) {
    return data_module::catchPricingFailure([&] { return calculateErpLine(includeTax, line, quantity); });
}

data_module::PricingResult<ErpSaleTaxLinePreview> ErpSaleTaxCalculator::previewLine(
    std::string_view discountRate, bool includeTax, std::string_view unitPrice, std::string_view quantity,
    const SaleTaxSelection& selection) {
    return data_module::catchPricingFailure(
        [&] { return previewTaxGroupLine(discountRate, includeTax, unitPrice, quantity, selection); });
}

ErpSaleDocumentLineFinance ErpSaleTaxCalculator::calculateLegacyLine(
    std::string_view discountRate, bool includeTax, std::string_view quantity, const SkuItem& line,
    const std::optional<SaleTaxSelection>& selection) {
    const std::string rate = selection ? selection->aggregateRate() : line.taxRate;
    FinanceData data = lineFinanceData(discountRate, includeTax, line.price.price, quantity, rate);

    // A selection without an id falls back to the legacy tax type's id, yet the name below comes
    // from the selection whenever there is one. The taxTypeId further down follows the same
    // fallback as the id.
    const std::optional<int64_t> itemId =
        selection && selection->selectionId() ? selection->selectionId() : legacyTaxItemId(line.taxType);
    const std::string itemName =
        selection ? selection->selectionName() : (line.taxType ? line.taxType->taxName : std::string());
    // Points into the caller's selection and is read only within this call.
    const SaleTaxComponent* first =
        selection && !selection->components().empty() ? &selection->components().front() : nullptr;

    ErpSaleDocumentLineFinance result = saleTaxLineFinanceOf(data, quantity, rate);
    if (selection && selection->selectionId())
        result.taxTypeId = std::to_string(*selection->selectionId());
    else if (line.taxType)
        result.taxTypeId = line.taxType->id;
    if (selection) {
        result.selectionType = std::string(wireValue(selection->selectionType()));
        result.selectionId = selection->selectionId();
    }
    // a line taxed at zero under an unnamed tax adds nothing to the document's summary
    const bool zeroTax = core_module::isZero(core_module::parseDecimalOrZero(data.taxAmount));
    // A 0 % tax with a name keeps its row with a tax of 0, and an unnamed tax with an amount keeps
    // its row too; only zero and unnamed together are dropped.
    if (!zeroTax || !detail::isBlankSaleTaxText(itemName))
        result.taxItems.push_back({.taxItemId = itemId.value_or(0),
                                   .taxName = itemName,
                                   .taxRate = rate,
                                   .sortNo = first ? first->sortNo : 0,
                                   .externalTaxCode = first ? first->externalTaxCode : std::nullopt,
                                   .taxableAmount = data.totalExcludingTax,
                                   .taxAmount = data.taxAmount});
    return result;
}

// Works from the tax-exclusive price whichever price was typed. With 110 including tax, rate 10,
// discount 5 and quantity 2: exclusive price 100, factor 0.95, discounted 95, taxable 190, tax 19,
// total 209.
FinanceData ErpSaleTaxCalculator::lineFinanceData(std::string_view discountRate, bool includeTax,
                                                  std::string_view unitPrice, std::string_view quantity,
                                                  std::string_view rate) {
    FinanceData data;
    if (includeTax) {
        data.unitPriceIncludingTax = std::string(unitPrice);
        data.unitPriceExcludingTax = removeTax(unitPrice, rate);
    } else {
        data.unitPriceExcludingTax = std::string(unitPrice);
        data.unitPriceIncludingTax = addTax(unitPrice, rate);
    }
    const std::string factor = CalculatorCore("1", kErpLinePlaces).subtract(erpHundredth(discountRate)).raw();
    const std::string discounted = erpTimes(data.unitPriceExcludingTax, factor);
    const std::string taxable = erpTimes(discounted, quantity);
    data.taxAmount = erpTimes(taxable, erpHundredth(rate));
    // The total is built up from the rounded exclusive price, so it can differ from the typed
    // price in the ninth place: 10 including 7 % gives 9.345794393 + 0.654205608 = 10.000000001.
    data.totalIncludingTax = CalculatorCore(taxable, kErpLinePlaces).add(data.taxAmount).raw();
    // Taking the tax back off the total keeps the three figures in step: excluding plus tax equals
    // including.
    data.totalExcludingTax =
        CalculatorCore(data.totalIncludingTax, kErpLinePlaces).subtract(data.taxAmount).raw();
    data.discountRate = std::string(discountRate);
    return data;
}

std::string ErpSaleTaxCalculator::addTax(std::string_view amount, std::string_view rate) {
    return erpTimes(amount, erpTaxFactor(rate));
}

// The quotient may not terminate, so it is rounded here: 100 at 10 % gives 90.909090909.
std::string ErpSaleTaxCalculator::removeTax(std::string_view amount, std::string_view rate) {
    return core_module::roundDecimalText(data_module::pricingQuotient(amount, erpTaxFactor(rate)),
                                         kErpLinePlaces);
}

std::string ErpSaleTaxCalculator::lineDiscountAmount(std::string_view discountRate, std::string_view quantity,
                                                     std::string_view unitPrice) {
    // The discount per unit stays exact so that only the final product is rounded. For 0.333333333
    // at 12.5 % and quantity 3 the result is 0.125; rounding 0.041666666625 per unit first would
    // give 0.125000001.
    const std::string perUnit =
        CalculatorCore(unitPrice, kErpLinePlaces).multiply(erpHundredth(discountRate)).exactText();
    return erpTimes(perUnit, quantity);
}

}  // namespace erp_module
