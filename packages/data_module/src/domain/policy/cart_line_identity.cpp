/*
 * Compares goods item ids and promotion ids only, so lines that differ in price or quantity can
 * still match; isSerial of the incoming line picks the adding rule.
 */
#include "data_module/src/domain/policy/cart_line_identity.h"

#include "data_module/src/domain/value_object/sku_item.h"

namespace data_module {

bool isPlainSameLine(const SkuItem& a, const SkuItem& b) {
    return a.id == b.id && !a.promotion && !b.promotion;
}

bool isSameLineForAddingPlain(const SkuItem& existing, const SkuItem& incoming) {
    if (existing.id != incoming.id) return false;
    if (!existing.promotion && !incoming.promotion) return true;
    // At least one side has a promotion here; both are tested before either id is read.
    return existing.promotion && incoming.promotion && existing.promotion->id == incoming.promotion->id;
}

bool isSameLineForAddingSerial(const SkuItem& existing, const SkuItem& incoming) {
    return existing.id == incoming.id;
}

bool isSameLineForAdding(const SkuItem& existing, const SkuItem& incoming) {
    return incoming.isSerial ? isSameLineForAddingSerial(existing, incoming)
                             : isSameLineForAddingPlain(existing, incoming);
}

}  // namespace data_module
