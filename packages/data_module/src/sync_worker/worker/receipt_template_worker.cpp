#include "data_module/src/sync_worker/worker/receipt_template_worker.h"

#include "data_module/src/api/data_module_api.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/receipt_table.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace data_module {

namespace {

// The template of a print configuration: its "templateValue" decoded; an absent, empty or
// non-object value is a template with nothing set. None when the text is no JSON at all, or
// nests deeper than any answer may (the HTTP layer never saw it as JSON).
std::optional<ReceiptEntity> receiptTemplateOf(const std::optional<zq_http_kit::Json>& config) {
    zq_http_kit::Json value = zq_http_kit::Json::object();
    if (config && config->is_object()) {
        const auto found = config->find("templateValue");
        if (found != config->end() && found->is_string() && !found->get<std::string>().empty()) {
            const auto& text = found->get_ref<const std::string&>();
            value = zq_json_kit::parseJsonText(text);
            if (value.is_discarded()) return std::nullopt;
        } else if (found != config->end() && found->is_object()) {
            value = *found;
        }
    }
    if (!value.is_object()) value = zq_http_kit::Json::object();
    return ReceiptEntity::fromJson(value);
}

}  // namespace

QCoro::Task<bool> ReceiptTemplateWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return false;
    const std::string companyId = manager->companyId();
    // both in flight at once: the tasks start when made
    auto refundRequest = saleOrderReturnInvoicePrintConfig(*api);
    auto saleRequest = saleOrderInvoicePrintConfig(*api);
    auto refundAnswer = co_await refundRequest;
    auto saleAnswer = co_await saleRequest;
    if (status() == WorkerStatus::die) co_return false;

    bool bothAnswered = true;
    const std::pair<decltype(refundAnswer)*, bool> answers[] = {{&refundAnswer, true}, {&saleAnswer, false}};
    for (const auto& [answer, isRefund] : answers) {
        if (answer->isLeft()) {
            bothAnswered = false;
            continue;
        }
        const auto receipt = receiptTemplateOf(answer->right());
        if (!receipt) {
            logError(std::string("receipt template is no JSON: ") + (isRefund ? "refund" : "sale"));
            bothAnswered = false;
            continue;
        }
        if (auto enterprise = manager->enterpriseDatabase())
            enterprise->call<ReceiptTable>()->saveTemplate(companyId, *receipt, isRefund);
    }
    co_return bothAnswered;
}

}  // namespace data_module
