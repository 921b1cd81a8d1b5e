/*
 * Recognises made-to-order goods by an exact, case-sensitive match of the production method.
 */
#include "data_module/src/entity/request_body_helpers.h"

#include "data_module/src/domain/value_object/sku_item.h"

namespace data_module {

bool isMadeToOrder(const SkuItem& item) {
    return item.productionMethod == "MADE_TO_ORDER";
}

}  // namespace data_module
