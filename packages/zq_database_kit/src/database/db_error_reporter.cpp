/*
 * Looks up the calling context's reporter afresh on each call and forwards to it, so nothing is
 * cached here and a context without one drops the message silently.
 */
#include "zq_database_kit/src/database/db_error_reporter.h"

#include "core_base/src/di/di.h"

namespace zq_database_kit {

std::shared_ptr<DbErrorReporter> currentDbErrorReporter() {
    return core_module::DI::tryGet<DbErrorReporter>();
}

void logError(const std::string& message, const std::string& error, const std::string& stackTrace,
              bool upload) {
    if (auto reporter = currentDbErrorReporter()) reporter->logError(message, error, stackTrace, upload);
}

void logInfoToMain(const std::string& text) {
    if (auto reporter = currentDbErrorReporter()) reporter->logInfoToMain(text);
}

}  // namespace zq_database_kit
