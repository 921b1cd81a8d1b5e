#pragma once

// Packs the local log files and the store database into one zip archive for a log backup: copies
// them into a staging folder below the backup folder and zips that folder beside it. The file work
// runs on a pool thread while the sync context serves other requests.
//
// The backup folder lies in the application's data folder and is private to the account (0700,
// files 0600): it holds a copy of the store database. Every path is used as resolved, links are
// never followed out of it, and only regular files are packed.

#include "config_module/src/flavor.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <optional>
#include <string>

namespace data_module {

class BackupLoggerHelper {
public:
    // The staging folder and the archive of one upload id.
    struct Target {
        std::filesystem::path staging;
        std::filesystem::path archive;
    };

    // "backup_" + the flavor's name in the application's data folder.
    static std::filesystem::path backupFolderOf(config_module::Flavor flavor);
    // None when the upload id is not a plain file name (a separator, NUL, "." or ".." would lead
    // out of the backup folder).
    static std::optional<Target> targetOf(const std::filesystem::path& backupFolder,
                                          const std::string& uploadId);
    // Deletes the upload's archive and staging folder inside the resolved backup folder; a link there
    // is removed, never followed. Blocking: run it on a pool thread. Whether nothing of them is left.
    static bool removeUpload(std::filesystem::path backupFolder, std::string uploadId);

    explicit BackupLoggerHelper(std::filesystem::path backupFolder);

    // Whether the archive was written. `dst` is built from an upload id the server sent, and it is
    // deleted with everything in it: only a plain folder name directly below the backup folder
    // is taken, with `zipPath` = `dst` + ".zip"; anything else answers false and touches nothing.
    QCoro::Task<bool> copyAndCompressionFile(std::string dst, std::string logPath, std::string dbPath,
                                             std::string zipPath);

private:
    std::filesystem::path backupFolder_;
};

}  // namespace data_module
