#pragma once

#include "core_module/src/router/route.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pos_module {

// The arguments of "PosSerialDetailRoute".
struct PosSerialDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosSerialDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    QStringList serial;  // empty when there are none
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
