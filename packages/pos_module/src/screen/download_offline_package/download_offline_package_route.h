#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace pos_module {

// What the download dialog closes with; a dialog removed after its success closes with nothing.
enum class DownloadOfflinePackageResult { failure };

// The arguments of the download dialog's route. The page does not read them: everything it
// shows comes from the bloc.
class DownloadOfflinePackageRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "DownloadOfflinePackageRouteArgs";

    explicit DownloadOfflinePackageRouteArgs(OfflinePackageInfo info) : packageInfo(std::move(info)) {}

    OfflinePackageInfo packageInfo;

    QString className() const override { return kClassName; }
    // "DownloadOfflinePackageRouteArgs{key: null, packageInfo: …}"
    QString toString() const override;
};

// The result as the navigator carries it, and back.
QVariant downloadOfflinePackageResultValue(DownloadOfflinePackageResult result);
std::optional<DownloadOfflinePackageResult> downloadOfflinePackageResultOf(
    const std::optional<QVariant>& value);

// The typed route object of the dialog.
core_module::PageRouteInfo downloadOfflinePackageRoute(DownloadOfflinePackageRouteArgs args);

// The page of the route: it requires its arguments but builds the dialog without them.
QWidget* buildDownloadOfflinePackageRoutePage(const core_module::PageRouteInfo& route);

// Pushes the dialog on the application router; completes with what it closed with.
QCoro::Task<std::optional<DownloadOfflinePackageResult>> openDownloadOfflinePackagePage(
    OfflinePackageInfo info);

}  // namespace pos_module
