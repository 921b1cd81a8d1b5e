#pragma once

#include "zq_logger_kit/src/log_attributes.h"

#include <QString>

#include <exception>
#include <optional>

namespace zq_logger_kit {

// An error handed to recordError: its text and the name of its type.
struct RecordedError {
    QString text;
    QString typeName;

    static RecordedError from(const std::exception& error);
    // The error held by an exception pointer; anything that is not a std::exception is named "unknown".
    static RecordedError from(const std::exception_ptr& error);
    bool operator==(const RecordedError&) const = default;
};

// One destination of log records.
class AbsLogger {
public:
    virtual ~AbsLogger() = default;
    virtual void debug(const QString& message, const LogAttributes& attributes) = 0;
    // Whether debug records are kept anywhere: callers may skip building lines nobody keeps.
    virtual bool keepsDebug() const { return true; }
    virtual void info(const QString& message, const LogAttributes& attributes) = 0;
    virtual void warn(const QString& message, const LogAttributes& attributes) = 0;
    virtual void error(const QString& message, const LogAttributes& attributes) = 0;
    // Must not block: sinks that send somewhere do it in the background.
    virtual void recordError(const RecordedError& error, const LogAttributes& attributes,
                             const QString& message, const std::optional<QString>& stackTrace) = 0;
};

// The report text that the error-tracking sink sends for recordError.
QString errorReportText(const RecordedError& error, const LogAttributes& attributes, const QString& message,
                        const std::optional<QString>& stackTrace);

}  // namespace zq_logger_kit
