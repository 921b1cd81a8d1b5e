/*
 * Turns a tax-inclusive amount and a tax selection into a snapshot in two stages: split does the
 * arithmetic, and the write methods copy its figures and the selection's own fields into a
 * TaxSnapshot. The writers are nested, so writeSnapshot covers writeSelection, which covers
 * writeSelectionFields. No state is kept between calls. Both stages must be given the same
 * selection, because component taxes are matched to items by position alone.
 */
#include "data_module/src/domain/policy/tax_snapshot_calculator.h"

#include "core_base/src/helper/assign_text.h"

namespace data_module {

GrossTaxSplit TaxSnapshotCalculator::split(int currencyPrecision, const core_module::Decimal& discountAmount,
                                           const core_module::Decimal& grossAmount,
                                           const TaxSelection& selection,
                                           core_module::Decimal* undiscountedTaxable) {
    // Completeness is checked in this stage only; the write methods take the selection as it
    // comes.
    if (!selection.isComplete())
        throw PricingFailure::taxContractSyncRequired(
            "A complete v1 tax selection is required to calculate component amounts.");
    return splitGrossAmount(selection, currencyPrecision, discountAmount, grossAmount, undiscountedTaxable);
}

TaxSnapshot TaxSnapshotCalculator::snapshotOf(const GrossTaxSplit& split, int currencyPrecision,
                                              const TaxSelection& selection) {
    TaxSnapshot snapshot;
    writeSnapshot(snapshot, split, currencyPrecision, selection);
    return snapshot;
}

void TaxSnapshotCalculator::writeSnapshot(TaxSnapshot& snapshot, const GrossTaxSplit& split,
                                          int currencyPrecision, const TaxSelection& selection) {
    // Has to run before the amounts are set: it sizes the items to the selection's components, and
    // the loop below goes by that size.
    writeSelection(snapshot, currencyPrecision, selection);
    snapshot.grossAmount = split.grossAmount;
    snapshot.discountAmount = split.discountAmount;
    snapshot.taxableAmount = split.taxableAmount;
    snapshot.taxAmount = split.taxAmount;
    for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
        // Each item carries the whole taxable amount, so these must not be summed: two components
        // on 100.00 both show 100.00 and differ only in their tax.
        snapshot.items[i].taxableAmount = split.taxableAmount;
        snapshot.items[i].taxAmount = split.componentTaxes[i];
    }
}

void TaxSnapshotCalculator::writeSelection(TaxSnapshot& snapshot, int currencyPrecision,
                                           const TaxSelection& selection) {
    writeSelectionFields(snapshot, currencyPrecision, selection);
    const auto& components = selection.components();
    // the items of a snapshot written before keep their texts' room
    snapshot.items.resize(components.size());
    // The resize above makes both lists equally long, so one index serves both.
    for (std::size_t i = 0; i < components.size(); ++i) assignComponent(snapshot.items[i], components[i]);
}

void TaxSnapshotCalculator::writeSelectionFields(TaxSnapshot& snapshot, int currencyPrecision,
                                                 const TaxSelection& selection) {
    snapshot.selectionType = selection.selectionType();
    snapshot.selectionId = selection.selectionId();
    core_module::assignText(snapshot.selectionName, selection.selectionName());
    core_module::assignText(snapshot.aggregateRate, selection.aggregateRate());
    snapshot.currencyPrecision = currencyPrecision;
}

PricingResult<TaxSnapshot> TaxSnapshotCalculator::calculate(int currencyPrecision,
                                                            std::string_view discountAmount,
                                                            std::string_view grossAmount,
                                                            const TaxSelection& selection) {
    // A PricingFailure thrown by either stage leaves here as the returned result, not as an
    // exception.
    return catchPricingFailure([&] {
        const auto amounts = split(currencyPrecision, core_module::parseDecimalOrZero(discountAmount),
                                   core_module::parseDecimalOrZero(grossAmount), selection);
        return snapshotOf(amounts, currencyPrecision, selection);
    });
}

}  // namespace data_module
