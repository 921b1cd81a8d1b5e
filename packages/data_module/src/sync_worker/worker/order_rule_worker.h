#pragma once

#include "data_module/src/sync_worker/worker/settings_job_worker.h"

namespace data_module {

// The data worker that pulls the document number rules.
class OrderRuleWorker : public SettingsJobWorker {
public:
    static constexpr int64_t kPriority = 2;
    OrderRuleWorker() : SettingsJobWorker(kPriority, runOrderRuleJob) {}
    std::string_view kind() const override { return "OrderRuleWorker"; }
};

}  // namespace data_module
