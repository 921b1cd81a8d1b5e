#include "data_module/src/entity/shift_handover_dto.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ShiftHandoverUserDto)
PAVU_DEFINE_ENTITY(ShiftHandoverStoreDto)
PAVU_DEFINE_ENTITY(ShiftHandoverPaymentDto)
PAVU_DEFINE_ENTITY(ShiftHandoverDto)
PAVU_DEFINE_ENTITY(ShiftHandoverPaymentStatDto)
PAVU_DEFINE_ENTITY(ShiftHandoverOrderRecordDto)
PAVU_DEFINE_ENTITY(ShiftHandoverRecordPageDto)
PAVU_DEFINE_ENTITY(ShiftHandoverOrderRecordPageDto)

}  // namespace data_module
