#pragma once

#include "data_module/src/sync_worker/worker/settings_job_worker.h"

namespace data_module {

// The data worker that pulls the store's payment types.
class PaymentWorker : public SettingsJobWorker {
public:
    static constexpr int64_t kPriority = 3;
    PaymentWorker() : SettingsJobWorker(kPriority, runPaymentJob) {}
    std::string_view kind() const override { return "PaymentWorker"; }
};

}  // namespace data_module
