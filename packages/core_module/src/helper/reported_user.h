#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace core_module {

// The signed-in user as the crash and usage-tracking services are told of it.
struct ReportedUser {
    std::optional<QString> id;
    std::optional<QString> userName;
    std::optional<QString> mail;
    QVariantMap extra;  // "isSuper", "permissions"
};

}  // namespace core_module
