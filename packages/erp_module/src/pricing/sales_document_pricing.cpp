/*
 * Sales figures are worked out here as decimal text, from the single line up to the document
 * total. Each line is first turned into a share, its amount and its tax; the shares are folded
 * into a subtotal and tax rows, and salesDocumentFigures derives the total from those two. A
 * caller that already holds shares, or a subtotal with its tax rows, can enter at the later step
 * and gets the same arithmetic. The remaining functions handle the adjustment cap, the exchange
 * rate and changes to the lines. They keep no state between calls and, apart from mergeSkuLine,
 * leave their arguments unchanged.
 */
#include "erp_module/src/pricing/sales_document_pricing.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"
#include "erp_module/src/pricing/tax_label.h"

namespace erp_module {

namespace {

// SkuItem rounds its line amounts to 9 places too, so adding them here at the same scale drops no
// digits.
constexpr int kDocumentPlaces = 9;

std::string sum9(std::string_view a, std::string_view b) {
    return core_module::CalculatorCore(a, kDocumentPlaces).add(b).raw();
}

void logTotals(const char* step, const SalesDocumentTotals& t, const std::string& adjustment) {
    core_module::app_log::debug(QString::fromStdString(step + t.total + " _adjustment:" + adjustment +
                                                       "  _subTotalAmount:" + t.subTotal +
                                                       "  totalTax:" + t.totalTax));
}

}  // namespace

std::string subtotalFold(std::string_view running, const SkuItem& line) {
    return sum9(running, line.totalAmount());
}

std::string subtotalFold(std::string_view running, std::string_view amount) {
    return sum9(running, amount);
}

// The first line whose tax fails ends the computation with that failure, so there are no partial
// totals.
data_module::PricingResult<SalesDocumentTotals> computeSalesDocumentTotals(bool includeTax,
                                                                           const std::vector<SkuItem>& lines,
                                                                           const std::string& adjustment,
                                                                           SalesDocumentLog log) {
    std::vector<SalesDocumentLineShare> shares;
    shares.reserve(lines.size());
    for (const auto& line : lines) {
        auto share = salesDocumentLineShare(includeTax, line);
        if (share.isLeft()) return core_module::Left{std::move(share).left()};
        shares.push_back(std::move(share).right());
    }
    // The pointers refer into shares, which must therefore stay unchanged and alive until the call
    // below returns.
    std::vector<const SalesDocumentLineShare*> read;
    read.reserve(shares.size());
    for (const auto& share : shares) read.push_back(&share);
    return salesDocumentTotalsOf(includeTax, read, adjustment, log);
}

data_module::PricingResult<SalesDocumentLineShare> salesDocumentLineShare(bool includeTax,
                                                                          const SkuItem& line) {
    auto tax = SaleDocumentTaxSummaryBuilder::editedLineTax(includeTax, line);
    if (tax.isLeft()) return core_module::Left{std::move(tax).left()};
    return core_module::Right{
        SalesDocumentLineShare{.amount = line.totalAmount(), .tax = std::move(tax).right()}};
}

// The pointers must not be null. With no shares the subtotal stays "0".
data_module::PricingResult<SalesDocumentTotals> salesDocumentTotalsOf(
    bool includeTax, const std::vector<const SalesDocumentLineShare*>& shares, const std::string& adjustment,
    SalesDocumentLog log) {
    std::string subTotal = "0";
    std::vector<const SaleDocumentTaxLine*> taxLines;
    taxLines.reserve(shares.size());
    // One pass fills both lists, so the tax lines keep the order of the shares, which is the order
    // the tax rows follow.
    for (const auto* share : shares) {
        subTotal = sum9(subTotal, share->amount);
        taxLines.push_back(&share->tax);
    }
    auto rows = SaleDocumentTaxSummaryBuilder::taxRateRowsOf(taxLines);
    if (rows.isLeft()) return core_module::Left{std::move(rows).left()};
    return core_module::Right{
        salesDocumentFigures(includeTax, std::move(subTotal), std::move(rows).right(), adjustment, log)};
}

// Cannot fail: whatever could go wrong with the tax was settled when the rows were built. For a
// subtotal of 100, one tax row of 10 and an adjustment of 5, the total is 105 when tax comes on
// top and 95 when prices include it.
SalesDocumentTotals salesDocumentFigures(bool includeTax, std::string subTotal,
                                         std::vector<TaxRateObjectValue> taxRows,
                                         const std::string& adjustment, SalesDocumentLog log) {
    const bool debug = log == SalesDocumentLog::debugLines;
    SalesDocumentTotals totals;
    totals.subTotal = std::move(subTotal);
    if (debug) core_module::app_log::debug(QString::fromStdString("_subTotalAmount:" + totals.subTotal));
    totals.taxRows = std::move(taxRows);
    // The tax total is the sum of the rows' own amounts, not a fresh computation from the lines,
    // so it agrees with the rows shown: 1.23 and 0.45 give 1.68.
    for (const auto& row : totals.taxRows) {
        if (debug) core_module::app_log::debug(QString::fromStdString("totalRate:" + row.taxAmount));
        totals.totalTax = sum9(totals.totalTax, row.taxAmount);
    }

    totals.total = totalBeforeAdjustment(includeTax, totals.subTotal, totals.totalTax);
    if (debug) logTotals("1_totalAmount:", totals, adjustment);
    // The adjustment is subtracted, so a positive one lowers the total and a negative one raises
    // it.
    totals.total = core_module::CalculatorCore(totals.total, kDocumentPlaces).subtract(adjustment).raw();
    if (debug) logTotals("2_totalAmount:", totals, adjustment);
    return totals;
}

// Hiding the tax affects the rows alone; totals.total still contains it.
std::vector<SalesOrdersStaticObject> salesDocumentSummaryHead(const SalesDocumentTotals& totals,
                                                              bool showTax) {
    std::vector<SalesOrdersStaticObject> rows;
    rows.push_back(SalesOrdersStaticSubTotal{totals.subTotal});
    if (showTax) {
        for (const auto& tax : totals.taxRows)
            rows.push_back(
                SalesOrdersStaticTax{.amount = tax.taxAmount, .rate = tax.rate, .taxType = tax.taxType});
    }
    // Labels are set over the whole block, so this has to run after the last tax row is added.
    labelTaxRows(rows);
    return rows;
}

// With tax-inclusive prices the subtotal already holds the tax, and adding totalTax would count it
// twice.
std::string totalBeforeAdjustment(bool includeTax, std::string_view subTotal, std::string_view totalTax) {
    return includeTax ? std::string(subTotal) : sum9(subTotal, totalTax);
}

// The comparison is by decimal value but the answer is one of the two texts unchanged: "5.00"
// against a maximum of "5" stays "5.00". Unreadable text compares as 0, and a negative adjustment
// below the maximum passes through.
std::string cappedAdjustment(const std::string& typed, const std::string& maxAdjustment) {
    const bool aboveMax = core_module::compare(core_module::parseDecimalOrZero(typed),
                                               core_module::parseDecimalOrZero(maxAdjustment)) > 0;
    return aboveMax ? maxAdjustment : typed;
}

// A latest operation that holds no rate yet gives an empty date. An operation that is not custom
// must be the latest kind, as std::get throws otherwise.
std::string rateDateOf(const ExChangeRateOperation& operation) {
    if (const auto* custom = std::get_if<ExChangeRateCustomOperation>(&operation)) return custom->date;
    const auto& latest = std::get<ExChangeRateLatestOperation>(operation);
    return latest.rate ? latest.rate->effectiveDate : std::string();
}

std::string companyCurrencyTotal(std::string_view total, std::string_view rate) {
    return core_module::CalculatorCore(total, config_module::Config::symbol().decimalDigits)
        .multiply(rate)
        .raw();
}

// The absent case is tested first, which keeps the dereference valid.
bool isOtherCurrencyThanConfigured(const std::optional<CurrencyEntity>& currency) {
    return !currency || currency->id != config_module::Config::symbol().currencyId;
}

std::vector<SkuItem> repricedLines(const std::vector<SkuItem>& lines, std::string_view rate, bool keepPrices,
                                   const std::function<std::string(const SkuItem&)>& basePrice) {
    // Unreadable rate text parses as 0 and so also leaves the lines as they are; the check also
    // keeps the division below from a zero divisor.
    if (core_module::compare(core_module::parseDecimalOrZero(rate), core_module::parseDecimalOrZero("0")) <=
        0)
        return lines;
    std::vector<SkuItem> repriced;
    repriced.reserve(lines.size());
    for (const auto& line : lines) {
        if (keepPrices) {
            // The product goes to modifyPrice while price stays put, so a later rate starts again
            // from the same price instead of compounding: price 10 at rate 7 gives 70, then at
            // rate 8 gives 80.
            const std::string modified =
                core_module::CalculatorCore(line.price.price, kDocumentPlaces).multiply(rate).raw();
            repriced.push_back(line.copyWith({.modifyPrice = modified}));
            continue;
        }
        // The base price is converted by division: 70 at rate 7 becomes 10. The callback is asked
        // once for each line.
        std::string price = core_module::CalculatorCore(basePrice(line), kDocumentPlaces).divide(rate).raw();
        // An empty result is stored as "0" so that the line keeps a numeric price.
        if (price.empty()) price = "0";
        repriced.push_back(line.copyWith({.price = SkuPrice{.price = price, .discount = {.rate = "0"}}}));
    }
    return repriced;
}

// Equality ignores the quantity, which is what lets a line match one already present with another
// count: 2 merged with 3 leaves one line of 5. Only the first match is raised, and it keeps its
// position and its other values.
void mergeSkuLine(std::vector<SkuItem>& lines, const SkuItem& line) {
    for (auto& present : lines) {
        if (present == line) {
            present = present.copyWith({.quantity = present.quantity + line.quantity});
            return;
        }
    }
    lines.push_back(line);
}

core_module::QuantityElement totalQuantityOf(const std::vector<SkuItem>& lines) {
    core_module::QuantityElement total;
    for (const auto& line : lines) total = total + line.quantity;
    return total;
}

}  // namespace erp_module
