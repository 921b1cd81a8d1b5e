/*
 * Writes a relation record as a JSON tree or as text, both through one template so that the keys
 * and their order are the same.
 */
#include "data_module/src/vo/relation_pos_vo.h"

#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"

namespace data_module {

namespace {

template <class Out>
void writeRelation(const RelationPosVo& relation, Out& out) {
    out.field("form", relation.form);
    out.field("id", relation.id);
    out.field("model", relation.model);
    out.field("user", relation.user);
    out.field("info", relation.info);
    out.field("type", relation.type);
    out.field("time", relation.time);
    out.field("timeStr", relation.timeStr);
    out.field("number", relation.number);
    out.field("state", relation.state);
    out.field("ainfoId", relation.ainfoId);
}

}  // namespace

nlohmann::ordered_json RelationPosVo::toJson() const {
    // 11 is the number of fields writeRelation puts out; keep it in step when adding one.
    vo_rules::TreeOut out(11);
    writeRelation(*this, out);
    return out.take();
}

void RelationPosVo::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writeRelation(*this, out);
    // Ends the object after its last field; the writer itself remains the caller's.
    out.close();
}

}  // namespace data_module
