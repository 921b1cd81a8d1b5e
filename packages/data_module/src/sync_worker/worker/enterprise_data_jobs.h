#pragma once

// The jobs of the data workers that fill the enterprise database's company settings, devices,
// document-number rules and payment methods. Each asks the server once and stores the answer;
// a failed request, an answer of the wrong shape (settings_answer_shape.h) or a worker stopped
// meanwhile stores nothing and keeps what was stored. The worker classes of the worker manager
// wrap them; they answer whether something was stored (the manager ignores it).

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
class EnterpriseDatabase;

// What a job sees of its worker.
struct EnterpriseJobContext {
    std::string companyId;
    int64_t storeId = 0;
    // Read once the answer is in: the manager may have let the database go meanwhile (null then).
    std::function<std::shared_ptr<EnterpriseDatabase>()> enterpriseDatabase;
    std::function<bool()> stopped;  // the worker's status is die

    bool isStopped() const { return stopped && stopped(); }
    std::shared_ptr<EnterpriseDatabase> database() const {
        return enterpriseDatabase ? enterpriseDatabase() : nullptr;
    }
};

// The company's configuration, then the current store's burden flag.
QCoro::Task<bool> runCompanyConfigJob(std::shared_ptr<zq_http_kit::ApiService> api,
                                      EnterpriseJobContext context);
// The devices; takes the enterprise database from DI, and fails (throws) when none is registered
// or the write fails.
QCoro::Task<bool> runDeviceJob(std::shared_ptr<zq_http_kit::ApiService> api, EnterpriseJobContext context);
// The company's document-number rule; a failed write reaches the caller.
QCoro::Task<bool> runOrderRuleJob(std::shared_ptr<zq_http_kit::ApiService> api, EnterpriseJobContext context);
// The current store's payment methods.
QCoro::Task<bool> runPaymentJob(std::shared_ptr<zq_http_kit::ApiService> api, EnterpriseJobContext context);

}  // namespace data_module
