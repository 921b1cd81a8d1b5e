/*
 * Helpers shared by the kit's tests: a reporter that records what it is told, its registration,
 * and functions that handle whole files as bytes. A test installs the recorder before the code
 * under test runs, reads it through the returned pointer, and removes the registration at the end.
 */
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core_base/src/di/di.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

namespace zq_database_kit::testing {

// Keeps every report the kit makes in this thread.
class RecordingReporter : public DbErrorReporter {
public:
    struct Report {
        std::string message;
        std::string error;
        bool upload;
    };
    // The third text is ignored, so tests cannot check it.
    void logError(const std::string& message, const std::string& error, const std::string&,
                  bool upload) override {
        errors.push_back({message, error, upload});
    }
    void logInfoToMain(const std::string& text) override { infos.push_back(text); }

    std::vector<Report> errors;
    std::vector<std::string> infos;
};

inline std::shared_ptr<RecordingReporter> installRecordingReporter() {
    auto reporter = std::make_shared<RecordingReporter>();
    // Registered under the interface type, since that is the type removeReporter unregisters. The
    // caller and the registry share one object.
    core_module::DI::registerSingleton<DbErrorReporter>(reporter);
    return reporter;
}

inline void removeReporter() {
    core_module::DI::unregister<DbErrorReporter>();
}

inline std::filesystem::path tempPath(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdString());
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files in the folder whose names start with the prefix.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching at position 0 alone makes this a prefix test. The order of the results is not
        // defined.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

}  // namespace zq_database_kit::testing
