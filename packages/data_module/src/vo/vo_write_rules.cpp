#include "data_module/src/vo/vo_write_rules.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/promotion_entity.h"

namespace data_module::vo_rules {

// One customer a body: its tree is cheap enough, and the member records nested in it keep a
// single writer.
void writePartText(zq_json_kit::JsonTextWriter& out, const MemberEntity& member) {
    out.value(member.toJson());
}

void writePartText(zq_json_kit::JsonTextWriter& out, const TaxTypeEntity& type) {
    json::codec::writeEntityText(type, out);
}

void writePartText(zq_json_kit::JsonTextWriter& out, const PromotionBundledItem& item) {
    json::codec::writeEntityText(item, out);
}

}  // namespace data_module::vo_rules
