/*
 * Defines the JSON handling of the member points record entity.
 */
#include "data_module/src/entity/member_redeem_record_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(MemberRedeemRecordEntity)

}  // namespace data_module
