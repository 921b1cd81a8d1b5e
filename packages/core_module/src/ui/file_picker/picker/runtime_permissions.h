#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <map>

namespace core_module {

enum class PermissionStatus { granted, denied, permanentlyDenied };

// The runtime-permission facility. A desktop has none: without one in DI every permission counts
// as granted.
class RuntimePermissions {
public:
    virtual ~RuntimePermissions() = default;
    virtual QCoro::Task<std::map<QString, PermissionStatus>> request(QStringList permissions) = 0;
    virtual void openAppSettings() = 0;
};

inline const QString kCameraPermission = QStringLiteral("camera");

}  // namespace core_module
