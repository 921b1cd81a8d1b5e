#pragma once

// Packs the local log files and the store database into one zip archive for a log backup: copies
// them into a staging folder below the backup folder and zips that folder beside it. The file work
// runs on a pool thread while the sync context serves other requests.

#include "config_module/src/flavor.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <string>

namespace data_module {

class BackupLoggerHelper {
public:
    // The staging folders of a flavor: "backup_" + its name in the system's temporary folder.
    static std::filesystem::path backupFolderOf(config_module::Flavor flavor);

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
