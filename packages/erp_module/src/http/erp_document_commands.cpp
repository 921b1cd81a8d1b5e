/*
 * Builds the small JSON values that document requests are made of and posts a finished command
 * body to the caller's path.
 */
#include "erp_module/src/http/erp_document_commands.h"

#include "erp_module/src/http/erp_request.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace erp_module {

zq_json_kit::Json erpIdsBody(const std::vector<int64_t>& ids, const char* key, zq_json_kit::Json value) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    // An array even for one document: ids {5} give {"id": [5]}.
    body["id"] = ids;
    // With a key given, a null value is still written.
    if (key) body[key] = std::move(value);
    return body;
}

zq_json_kit::Json erpIdQuery(int64_t id) {
    zq_json_kit::Json query = zq_json_kit::Json::object();
    query["id"] = id;
    return query;
}

zq_json_kit::Json erpBodyTime(const std::optional<QDateTime>& time) {
    if (!time) return nullptr;
    // No zone or offset is written; a set but invalid time gives an empty string.
    return time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> erpPostCommand(zq_http_kit::ApiService& api, std::string path,
                                                         zq_json_kit::Json body) {
    return data_module::apiPost<zq_json_kit::Json>(api, std::move(path), std::move(body));
}

}  // namespace erp_module
