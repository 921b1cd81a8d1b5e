#include "data_module/src/domain/policy/tax_snapshot_calculator.h"

#include "data_module/src/helper/algorithm_utils.h"

namespace data_module {

namespace {

TaxSnapshot calculateTaxSnapshot(int currencyPrecision, std::string_view discountAmount,
                                 std::string_view grossAmount, const TaxSelection& selection) {
    if (!selection.isComplete())
        throw PricingFailure::taxContractSyncRequired(
            "A complete v1 tax selection is required to calculate component amounts.");
    std::vector<std::string> rates;
    for (const auto& c : selection.components()) rates.push_back(c.rate);
    const auto split = orThrow(
        AlgorithmUtils::splitTaxGroupFromGross(rates, currencyPrecision, discountAmount, grossAmount));

    TaxSnapshot snapshot{
        .selectionType = selection.selectionType(),
        .selectionId = selection.selectionId(),
        .selectionName = selection.selectionName(),
        .aggregateRate = selection.aggregateRate(),
        .grossAmount = split.grossAmount,
        .discountAmount = split.discountAmount,
        .taxableAmount = split.taxableAmount,
        .taxAmount = split.taxAmount,
        .currencyPrecision = currencyPrecision,
    };
    for (std::size_t i = 0; i < selection.components().size(); ++i) {
        TaxSnapshotItem item;
        static_cast<TaxComponent&>(item) = selection.components()[i];
        item.taxableAmount = split.components[i].taxableAmount;
        item.taxAmount = split.components[i].taxAmount;
        snapshot.items.push_back(std::move(item));
    }
    return snapshot;
}

}  // namespace

PricingResult<TaxSnapshot> TaxSnapshotCalculator::calculate(int currencyPrecision,
                                                            std::string_view discountAmount,
                                                            std::string_view grossAmount,
                                                            const TaxSelection& selection) {
    return catchPricingFailure(
        [&] { return calculateTaxSnapshot(currencyPrecision, discountAmount, grossAmount, selection); });
}

}  // namespace data_module
