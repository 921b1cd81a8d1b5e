#pragma once

// The commands the ERP documents' servers take on documents by id (approve, void, delete, ...):
// their body and their call, and the times of the documents' list queries, for every document's
// endpoints alike.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// {"id": ids}, then `key: value` when a key is given.
zq_json_kit::Json erpIdsBody(const std::vector<int64_t>& ids, const char* key = nullptr,
                             zq_json_kit::Json value = nullptr);

// {"id": id}: the query of one document.
zq_json_kit::Json erpIdQuery(int64_t id);

// A time of a list query's body: "yyyy-MM-dd HH:mm:ss", or null.
zq_json_kit::Json erpBodyTime(const std::optional<QDateTime>& time);

// Posts a command's body to `path`; the server's answer as it came.
QCoro::Task<ErpResult<zq_json_kit::Json>> erpPostCommand(zq_http_kit::ApiService& api, std::string path,
                                                         zq_json_kit::Json body);

}  // namespace erp_module
