#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "PosSerialDetailRoute".
struct PosSerialDetailRouteArgs : core_module::NamedRouteArgs<"PosSerialDetailRouteArgs", false> {
    QStringList serial;  // empty when there are none
    QString toString() const override;
};

}  // namespace pos_module
