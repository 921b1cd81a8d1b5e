#include "data_module/src/vo/relation_pos_vo.h"

#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

nlohmann::ordered_json RelationPosVo::toJson() const {
    using vo_rules::orNull;
    using vo_rules::put;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    put(map, "form", orNull(form));
    put(map, "id", orNull(id));
    put(map, "model", orNull(model));
    put(map, "user", orNull(user));
    put(map, "info", orNull(info));
    put(map, "type", orNull(type));
    put(map, "time", orNull(time));
    put(map, "timeStr", orNull(timeStr));
    put(map, "number", orNull(number));
    put(map, "state", orNull(state));
    put(map, "ainfoId", orNull(ainfoId));
    return map;
}

}  // namespace data_module
