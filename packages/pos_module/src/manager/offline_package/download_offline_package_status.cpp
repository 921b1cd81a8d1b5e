/*
 * Maps each failure type to a fixed text spelled like its enumerator; the texts are string
 * literals, so a caller may keep the pointer and must not free it.
 */
#include "pos_module/src/manager/offline_package/download_offline_package_status.h"

namespace pos_module {

const char* failureTypeName(DownloadOfflineFailureType type) {
    switch (type) {
        case DownloadOfflineFailureType::cancel:
            return "cancel";
        case DownloadOfflineFailureType::packageUnavailable:
            return "packageUnavailable";
        case DownloadOfflineFailureType::downloadFailed:
            return "downloadFailed";
        case DownloadOfflineFailureType::other:
            return "other";
        case DownloadOfflineFailureType::verificationFailed:
            return "verificationFailed";
        case DownloadOfflineFailureType::unzipFailed:
            return "unzipFailed";
        case DownloadOfflineFailureType::fileNotFound:
            return "fileNotFound";
        case DownloadOfflineFailureType::createDirFailed:
            return "createDirFailed";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new enumerator has no text.
    return "other";
}

}  // namespace pos_module
