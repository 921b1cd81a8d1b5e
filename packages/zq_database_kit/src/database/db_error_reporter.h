#pragma once

#include <memory>
#include <string>

namespace zq_database_kit {

// Where database failures go. The sync worker registers one in its service locator that posts
// the reports to the UI context's log; a context without one (the UI context) stays silent.
class DbErrorReporter {
public:
    virtual ~DbErrorReporter() = default;
    virtual void logError(const std::string& message, const std::string& error, const std::string& stackTrace,
                          bool upload) = 0;
    virtual void logInfoToMain(const std::string& text) = 0;
};

// The reporter registered in the calling context's service locator, or null.
std::shared_ptr<DbErrorReporter> currentDbErrorReporter();

// Forward to the context's reporter; nothing happens without one.
void logError(const std::string& message, const std::string& error, const std::string& stackTrace = {},
              bool upload = false);
void logInfoToMain(const std::string& text);

}  // namespace zq_database_kit
