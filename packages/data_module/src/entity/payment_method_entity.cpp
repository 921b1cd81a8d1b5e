/*
 * Instantiates the JSON reading and writing of the settlement record.
 */
#include "data_module/src/entity/payment_method_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PaymentMethodEntity)

}  // namespace data_module
