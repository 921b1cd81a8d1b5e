/*
 * Passes the warning about a dropped event or state on to app_log.
 */
#include "core_base/src/bloc/base_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"

#include <QDebug>

namespace core_module::detail {

void warnDropped(const QString& line) {
    app_log::warn(line);
}

}  // namespace core_module::detail
