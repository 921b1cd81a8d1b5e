/*
 * Sends every log record to a list of sinks after adding the current store id and context to its
 * attributes. Each logging method builds the attributes once and hands the same set to the sinks
 * in list order. init() appends a local file sink to that list and also keeps a typed pointer to
 * it, which flush() needs. Store and context are read when a record is logged, so changing them
 * affects only later records.
 */
#include "zq_logger_kit/src/app_logger.h"

#include "zq_logger_kit/src/local_logger.h"

namespace zq_logger_kit {

AppLogger::AppLogger(std::vector<std::shared_ptr<AbsLogger>> loggers) : loggers_(std::move(loggers)) {}
AppLogger::~AppLogger() = default;

bool AppLogger::init() {
    return init(LocalLogger::logDirectory());
}

bool AppLogger::init(const QString& folder) {
    // The pointer doubles as the "already done" mark; a second call would otherwise append another
    // file sink and write each record twice.
    if (localLogger_) return false;
    auto local = std::make_shared<LocalLogger>();
    local->init(folder);
    localLogger_ = local;
    logPath_ = local->logPath();
    loggers_.push_back(std::move(local));
    return true;
}

// Entries already in start keep the front places. Context is applied last, so its "storeId"
// replaces the value of storeId_ but stays in that position.
LogAttributes AppLogger::attributes(const std::optional<QString>& source, LogAttributes start) const {
    if (source) start.set(QStringLiteral("logger_source"), *source);
    if (storeId_) start.set(QStringLiteral("storeId"), *storeId_);
    if (context_)
        for (const auto& [key, value] : *context_) start.set(key, value);
    return start;
}

template <class F>
void AppLogger::forEachSink(F&& f) const {
    // A sink that registers another sink while logging must not invalidate this walk.
    const auto sinks = loggers_;
    for (const auto& sink : sinks) f(*sink);
}

void AppLogger::debug(const QString& message) {
    const auto attrs = attributes();
    forEachSink([&](AbsLogger& s) { s.debug(message, attrs); });
}

bool AppLogger::keepsDebug() const {
    for (const auto& sink : loggers_)
        if (sink->keepsDebug()) return true;
    return false;
}

void AppLogger::info(const QString& message, const std::optional<QString>& source) {
    const auto attrs = attributes(source);
    forEachSink([&](AbsLogger& s) { s.info(message, attrs); });
}

void AppLogger::warn(const QString& message) {
    const auto attrs = attributes();
    forEachSink([&](AbsLogger& s) { s.warn(message, attrs); });
}

void AppLogger::error(const QString& message, const std::optional<LogAttributes>& attr) {
    const auto attrs = attributes(std::nullopt, attr.value_or(LogAttributes()));
    forEachSink([&](AbsLogger& s) { s.error(message, attrs); });
}

void AppLogger::recordError(const RecordedError& error, const std::optional<QString>& stackTrace,
                            const QString& message, const std::optional<QString>& source) {
    const auto attrs = attributes(source);
    forEachSink([&](AbsLogger& s) { s.recordError(error, attrs, message, stackTrace); });
}

bool AppLogger::flush() {
    // Other sinks are not flushed here.
    return localLogger_ && localLogger_->flush();
}

QString AppLogger::logDirectory() const {
    return LocalLogger::logDirectory();
}

}  // namespace zq_logger_kit
