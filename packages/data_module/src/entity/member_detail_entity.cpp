#include "data_module/src/entity/member_detail_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(MemberDetailEntity)

}  // namespace data_module
