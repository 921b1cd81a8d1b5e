/*
 * Turns one page request for export tasks into a JSON body whose keys keep the order in which they
 * are assigned here.
 */
#include "pos_module/src/api/vo/export_history_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json ExportHistoryVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["size"] = size;
    if (fileName) body["fileName"] = *fileName;
    if (startDate) body["startDate"] = *startDate;
    if (endDate) body["endDate"] = *endDate;
    return body;
}

}  // namespace pos_module
