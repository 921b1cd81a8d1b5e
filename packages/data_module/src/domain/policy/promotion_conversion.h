#pragma once

#include "data_module/src/domain/value_object/promotion_action.h"

#include <memory>

namespace data_module {

// The server's promotion of a goods line as the action a cart line carries. The first flag whose
// part is present decides the kind, in the order add-on, bundle, gift, price drop; a record none
// of these yields is null. Prices become number text (12 -> "12.0").
std::shared_ptr<PromotionAction> toPromotionAction(const PromotionEntity& promotion);

}  // namespace data_module
