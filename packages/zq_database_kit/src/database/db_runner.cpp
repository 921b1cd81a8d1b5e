/*
 * Turns a failure into one logError call with a fixed message and the upload flag set, the
 * exception's text as its error.
 */
#include "zq_database_kit/src/database/db_runner.h"

#include "core_base/src/base/type_text.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

namespace zq_database_kit {

void logDbError(const std::string& error, const std::string& stackTrace) {
    logError(kDbErrorMessage, error, stackTrace, true);
}

void logCurrentDbError() {
    logDbError(core_module::currentExceptionText());
}

}  // namespace zq_database_kit
