#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace pos_module {

// How far a rebuild of the local resources got before it failed.
enum class ResourceRebuildStage {
    nothingChanged,     // sync and databases as they were
    schedulingStopped,  // the background sync no longer schedules
    databaseClosed,     // the store database is closed too (a download may have started)
};

struct ResourceRebuildFailure {
    QString error;
    QString stackTrace;  // the step that failed
    ResourceRebuildStage stage = ResourceRebuildStage::nothingChanged;
};

// "Update resource library": unless members of the company wait for upload, stops the scheduling,
// closes the store database, downloads the store's and the enterprise's databases afresh and opens
// the download page. None when it was started or refused for waiting members.
QCoro::Task<std::optional<ResourceRebuildFailure>> rebuildResourceLibrary();

// Records the failure with "重新生成资源文件报错" and sends it to the server's error log.
void reportResourceRebuildFailure(const ResourceRebuildFailure& failure);

// Gives back what the failed rebuild took: the scheduling when only that was stopped, else the
// offline package check, which reconnects the files in place and so starts the scheduling again.
QCoro::Task<> restoreAfterResourceRebuildFailure(ResourceRebuildFailure failure);

}  // namespace pos_module
