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
inline const QString kBluetoothPermission = QStringLiteral("bluetooth");
inline const QString kBluetoothConnectPermission = QStringLiteral("bluetoothConnect");
inline const QString kBluetoothScanPermission = QStringLiteral("bluetoothScan");
inline const QString kLocationWhenInUsePermission = QStringLiteral("locationWhenInUse");

// Asks the facility in DI for the permissions (none there: all granted). Throws
// PermissionDeniedException when one is refused; a permanently refused one also opens the Tip
// dialog whose action opens the application's settings, without waiting for it.
QCoro::Task<> requestPermissions(QStringList permissions);

}  // namespace core_module
