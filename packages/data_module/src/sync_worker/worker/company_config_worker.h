#pragma once

#include "data_module/src/sync_worker/worker/settings_job_worker.h"

namespace data_module {

// The data worker that pulls the company's business configuration.
class CompanyConfigWorker : public SettingsJobWorker {
public:
    static constexpr int64_t kPriority = 4;
    CompanyConfigWorker() : SettingsJobWorker(kPriority, runCompanyConfigJob) {}
    std::string_view kind() const override { return "CompanyConfigWorker"; }
};

}  // namespace data_module
