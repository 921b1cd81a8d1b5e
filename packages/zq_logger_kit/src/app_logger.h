#pragma once

#include "zq_logger_kit/src/abs_logger.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zq_logger_kit {

class LocalLogger;

// The one logging facade. Each record gets the current store and the device context and goes to
// every sink in order: the error-tracking sink first, the local daily files after init().
class AppLogger {
public:
    explicit AppLogger(std::vector<std::shared_ptr<AbsLogger>> loggers = {});
    ~AppLogger();

    // Creates the local daily-file sink in LocalLogger::logDirectory() (or the given folder) and
    // appends it. False when it was done before.
    bool init();
    bool init(const QString& folder);

    void debug(const QString& message);
    // Whether any sink keeps debug records.
    bool keepsDebug() const;
    void info(const QString& message, const std::optional<QString>& source = std::nullopt);
    void warn(const QString& message);
    void error(const QString& message, const std::optional<LogAttributes>& attr = std::nullopt);
    // Hands the error to every sink without waiting for them.
    void recordError(const RecordedError& error, const std::optional<QString>& stackTrace = std::nullopt,
                     const QString& message = QString(), const std::optional<QString>& source = std::nullopt);

    // False when the local sink is not initialised.
    bool flush();
    QString logDirectory() const;

    const std::shared_ptr<LocalLogger>& localLogger() const { return localLogger_; }
    const std::vector<std::shared_ptr<AbsLogger>>& loggers() const { return loggers_; }
    QString logPath() const { return logPath_; }

    void setStoreId(std::optional<QString> storeId) { storeId_ = std::move(storeId); }
    const std::optional<QString>& storeId() const { return storeId_; }
    void setContext(std::optional<LogAttributes> context) { context_ = std::move(context); }
    const std::optional<LogAttributes>& context() const { return context_; }

    // The attributes of one record: "logger_source", "storeId", then the context entries.
    LogAttributes attributes(const std::optional<QString>& source = std::nullopt,
                             LogAttributes start = LogAttributes()) const;

private:
    template <class F>
    void forEachSink(F&& f) const;

    std::shared_ptr<LocalLogger> localLogger_;
    std::vector<std::shared_ptr<AbsLogger>> loggers_;
    QString logPath_;
    std::optional<QString> storeId_;
    std::optional<LogAttributes> context_;
};

}  // namespace zq_logger_kit
