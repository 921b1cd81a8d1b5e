#include "data_module/src/domain/policy/tax_snapshot_calculator.h"

namespace data_module {

GrossTaxSplit TaxSnapshotCalculator::split(int currencyPrecision, const core_module::Decimal& discountAmount,
                                           const core_module::Decimal& grossAmount,
                                           const TaxSelection& selection,
                                           core_module::Decimal* undiscountedTaxable) {
    if (!selection.isComplete())
        throw PricingFailure::taxContractSyncRequired(
            "A complete v1 tax selection is required to calculate component amounts.");
    return splitGrossAmount(selection.components(), currencyPrecision, discountAmount, grossAmount,
                            undiscountedTaxable);
}

TaxSnapshot TaxSnapshotCalculator::snapshotOf(const GrossTaxSplit& split, int currencyPrecision,
                                              const TaxSelection& selection) {
    TaxSnapshot snapshot{
        .selectionType = selection.selectionType(),
        .selectionId = selection.selectionId(),
        .selectionName = selection.selectionName(),
        .aggregateRate = selection.aggregateRate(),
        .grossAmount = core_module::decimalText(split.grossAmount),
        .discountAmount = core_module::decimalText(split.discountAmount),
        .taxableAmount = core_module::decimalText(split.taxableAmount),
        .taxAmount = core_module::decimalText(split.taxAmount),
        .currencyPrecision = currencyPrecision,
    };
    snapshot.items.reserve(selection.components().size());
    for (std::size_t i = 0; i < selection.components().size(); ++i) {
        TaxSnapshotItem item;
        static_cast<TaxComponent&>(item) = selection.components()[i];
        item.taxableAmount = snapshot.taxableAmount;
        item.taxAmount = core_module::decimalText(split.componentTaxes[i]);
        snapshot.items.push_back(std::move(item));
    }
    return snapshot;
}

PricingResult<TaxSnapshot> TaxSnapshotCalculator::calculate(int currencyPrecision,
                                                            std::string_view discountAmount,
                                                            std::string_view grossAmount,
                                                            const TaxSelection& selection) {
    return catchPricingFailure([&] {
        const auto amounts = split(currencyPrecision, core_module::parseDecimalOrZero(discountAmount),
                                   core_module::parseDecimalOrZero(grossAmount), selection);
        return snapshotOf(amounts, currencyPrecision, selection);
    });
}

}  // namespace data_module
