/*
 * Writes a warning through the registered logger, looked up on each call, or through Qt's warning
 * output without added quotes.
 */
#include "core_module/src/bloc/base_bloc.h"

#include "core_module/src/di/di.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QDebug>

namespace core_module::detail {

void warnDropped(const QString& line) {
    if (auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(line);
    else
        qWarning().noquote() << line;
}

}  // namespace core_module::detail
