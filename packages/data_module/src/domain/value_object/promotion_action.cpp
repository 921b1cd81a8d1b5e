#include "data_module/src/domain/value_object/promotion_action.h"

namespace data_module {

bool hasCompleteTaxSelection(const PromotionBundledItem& item) {
    if (item.taxContractVersion != 1 || !item.taxSelection || !item.taxSelection->isComplete()) return false;
    const TaxSelection& selection = *item.taxSelection;
    return selection.selectionType() && item.taxSelectionType == wireValue(*selection.selectionType()) &&
           item.taxSelectionId == selection.selectionId() &&
           item.taxAggregateRate == selection.aggregateRate();
}

bool hasTaxContractField(const PromotionBundledItem& item) {
    return item.taxContractVersion || item.taxSelectionType || item.taxSelectionId || item.taxSelection ||
           item.taxSnapshot;
}

}  // namespace data_module
