/*
 * Fetches a module's print templates with one GET request, whose reply convertErpList turns into
 * records.
 */
#include "erp_module/src/pdf/erp_print_config_api.h"

#include "erp_module/src/entity/print_template_record_entity.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// The coroutine keeps its own copy of module, but holds api by reference, so the service has to
// outlive the returned task.
QCoro::Task<ErpResult<List<PrintTemplateRecordEntity>>> printConfigByTypeWeb(zq_http_kit::ApiService& api,
                                                                             std::string module) {
    auto builder = api.get<List<PrintTemplateRecordEntity>>("/base/printConfig/getConfigByTypeWeb");
    Json query = Json::object();
    query["module"] = module;
    query["type"] = 1;
    builder.query(query).converter(&convertErpList<PrintTemplateRecordEntity>);
    co_return co_await builder.execute();
}

}  // namespace erp_module
