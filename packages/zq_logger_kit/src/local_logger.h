#pragma once

#include "zq_logger_kit/src/abs_logger.h"

#include <QString>

#include <memory>

namespace zq_logger_kit {

class Spdlogger;

// Writes records at info level and above to one file per day, "log_" + yyyy-MM-dd, through the
// native logger library. Only the message reaches the file; store and device context do not.
class LocalLogger : public AbsLogger {
public:
    LocalLogger();
    ~LocalLogger() override;

    // The application-support folder joined with "com.dorvantis.logger".
    static QString logDirectory();

    // Opens the daily files in logDirectory() (or the given folder) and starts the clean-up of
    // old files in the background. False when this logger was initialised before.
    bool init();
    bool init(const QString& folder);
    bool isInitialized() const { return logger_ != nullptr; }
    QString logPath() const { return logPath_; }

    void debug(const QString& message, const LogAttributes& attributes) override;
    bool keepsDebug() const override;
    void info(const QString& message, const LogAttributes& attributes) override;
    void warn(const QString& message, const LogAttributes& attributes) override;
    void error(const QString& message, const LogAttributes& attributes) override;
    void recordError(const RecordedError& error, const LogAttributes& attributes, const QString& message,
                     const std::optional<QString>& stackTrace) override;

    // False (and nothing written) before init.
    bool flush();

    // The text handed to the library for one record.
    static QString recordText(const QString& message, const LogAttributes& attributes);

    // Deletes every file of the folder whose name does not begin with "log_" and keeps the newest 7
    // dated log files. Reports only to the debug console.
    static void cleanOldLogFiles(const QString& folder);

    static constexpr const char* kPattern = "[%H:%M:%S.%e %z] [%L] %v";
    static constexpr int kKeptFiles = 7;

private:
    std::unique_ptr<Spdlogger> logger_;
    QString logPath_;
};

}  // namespace zq_logger_kit
