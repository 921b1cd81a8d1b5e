#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace core_module {

class FileSyncManager;
class UploadFileStore;

using UploadFileStoreOpener = std::function<std::shared_ptr<UploadFileStore>()>;
using FileSyncWorkerRegistration = std::function<void(FileSyncManager&)>;

// A dashboard's start of the upload-file sync, unless the manager runs already: its workers
// registered anew (the manager drops them when it is disposed), then init over the store that
// openStore gives (none: nothing starts). True when it started now.
bool startFileSync(FileSyncManager& manager, const UploadFileStoreOpener& openStore,
                   const FileSyncWorkerRegistration& registerWorkers, std::chrono::milliseconds interval);

}  // namespace core_module
