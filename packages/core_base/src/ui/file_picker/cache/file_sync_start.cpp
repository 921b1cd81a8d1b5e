/*
 * Starts the sync manager once, with its store and workers, and reports whether it did.
 */
#include "core_base/src/ui/file_picker/cache/file_sync_start.h"

#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"

namespace core_module {

bool startFileSync(FileSyncManager& manager, const UploadFileStoreOpener& openStore,
                   const FileSyncWorkerRegistration& registerWorkers, std::chrono::milliseconds interval) {
    if (manager.isInitialized() || !openStore) return false;
    auto store = openStore();
    // The store is opened before the workers are registered, so a failed opening leaves no workers
    // behind to be added again next time.
    if (!store) return false;
    // Must come before init, whose first run skips rows without a worker.
    if (registerWorkers) registerWorkers(manager);
    manager.init(std::move(store), interval);
    return true;
}

}  // namespace core_module
