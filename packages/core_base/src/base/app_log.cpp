#include "core_base/src/base/app_log.h"

#include "core_base/src/di/di.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QDebug>

namespace core_module::app_log {

void debug(const QString& line) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->debug(line);
    else
        qDebug().noquote() << line;
}

bool debugKept() {
    const auto logger = DI::tryGet<zq_logger_kit::AppLogger>();
    return !logger || logger->keepsDebug();
}

void info(const QString& line, const std::optional<QString>& source) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(line, source);
    else
        qInfo().noquote() << line;
}

void warn(const QString& line) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(line);
    else
        qWarning().noquote() << line;
}

void error(const QString& line) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->error(line);
    else
        qWarning().noquote() << line;
}

}  // namespace core_module::app_log
