#pragma once

// The tax a sold line (or a promotion child of it) carries, as a refund reads it.

#include "data_module/src/domain/value_object/tax_snapshot.h"

namespace data_module {

// The line was sold under a tax selection or its snapshot: a refund must follow them.
template <class SoldLine>
bool carriesSaleTaxContract(const SoldLine& line) {
    return line.taxSelectionType || line.taxSelectionId || line.taxSnapshot;
}

// The line's snapshot is complete and the one of the selection it was sold under: it can be trusted.
template <class SoldLine>
bool holdsMatchingSaleSnapshot(const SoldLine& line) {
    if (!line.taxSnapshot || !line.taxSnapshot->selectionType) return false;
    const TaxSnapshot& snapshot = *line.taxSnapshot;
    return line.taxSelectionType == wireValue(*snapshot.selectionType) &&
           line.taxSelectionId == snapshot.selectionId && snapshot.isComplete();
}

}  // namespace data_module
