#include "data_module/src/vo/relation_pos_vo.h"

#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

nlohmann::ordered_json RelationPosVo::toJson() const {
    using vo_rules::orNull;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["form"] = orNull(form);
    map["id"] = orNull(id);
    map["model"] = orNull(model);
    map["user"] = orNull(user);
    map["info"] = orNull(info);
    map["type"] = orNull(type);
    map["time"] = orNull(time);
    map["timeStr"] = orNull(timeStr);
    map["number"] = orNull(number);
    map["state"] = orNull(state);
    map["ainfoId"] = orNull(ainfoId);
    return map;
}

}  // namespace data_module
