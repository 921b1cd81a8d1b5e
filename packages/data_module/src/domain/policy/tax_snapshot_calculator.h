#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <string_view>

namespace data_module {

// Freezes a cart line's tax: its complete version-1 selection split over a tax-inclusive amount.
struct TaxSnapshotCalculator {
    // An incomplete selection fails with taxContractSyncRequired before any arithmetic; otherwise
    // the failures of AlgorithmUtils::splitTaxGroupFromGross. Items follow the selection's order.
    static PricingResult<TaxSnapshot> calculate(int currencyPrecision, std::string_view discountAmount,
                                                std::string_view grossAmount, const TaxSelection& selection);

    // The two steps of calculate on numbers, for pricing loops; failures are thrown. With
    // `undiscountedTaxable`, the split also gives the taxable amount it would have without the
    // discount (the figure of a line before its discount share).
    static GrossTaxSplit split(int currencyPrecision, const core_module::Decimal& discountAmount,
                               const core_module::Decimal& grossAmount, const TaxSelection& selection,
                               core_module::Decimal* undiscountedTaxable = nullptr);
    static TaxSnapshot snapshotOf(const GrossTaxSplit& split, int currencyPrecision,
                                  const TaxSelection& selection);
    // The same snapshot written over `snapshot`, into the room its texts and items have.
    static void writeSnapshot(TaxSnapshot& snapshot, const GrossTaxSplit& split, int currencyPrecision,
                              const TaxSelection& selection);
    // Its selection's part alone: all but the amounts of the snapshot and its items, whose room
    // it keeps (the fixed-point reprice sets the amounts from its own split).
    static void writeSelection(TaxSnapshot& snapshot, int currencyPrecision, const TaxSelection& selection);
    // The selection's own fields of writeSelection, without its items.
    static void writeSelectionFields(TaxSnapshot& snapshot, int currencyPrecision,
                                     const TaxSelection& selection);
};

}  // namespace data_module
