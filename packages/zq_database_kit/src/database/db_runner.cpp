#include "zq_database_kit/src/database/db_runner.h"

#include "zq_database_kit/src/database/db_error_reporter.h"

namespace zq_database_kit {

void logDbError(const std::string& error, const std::string& stackTrace) {
    logError(kDbErrorMessage, error, stackTrace, true);
}

namespace detail {

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace detail

}  // namespace zq_database_kit
