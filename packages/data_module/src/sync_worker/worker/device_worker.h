#pragma once

#include "data_module/src/sync_worker/worker/settings_job_worker.h"

namespace data_module {

// The data worker that pulls the device identifiers.
class DeviceWorker : public SettingsJobWorker {
public:
    static constexpr int64_t kPriority = 2;
    DeviceWorker() : SettingsJobWorker(kPriority, runDeviceJob) {}
    std::string_view kind() const override { return "DeviceWorker"; }
};

}  // namespace data_module
