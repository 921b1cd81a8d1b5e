#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_event.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_page.h"

namespace pos_module {

namespace {

constexpr const char* kDownloadOfflinePackageFailureText = "failure";

}  // namespace

QString DownloadOfflinePackageRouteArgs::toString() const {
    return QStringLiteral("DownloadOfflinePackageRouteArgs{key: null, packageInfo: %1}")
        .arg(offlinePackageInfoText(packageInfo));
}

QVariant downloadOfflinePackageResultValue(DownloadOfflinePackageResult) {
    return QVariant(QString::fromLatin1(kDownloadOfflinePackageFailureText));
}

std::optional<DownloadOfflinePackageResult> downloadOfflinePackageResultOf(
    const std::optional<QVariant>& value) {
    if (value && value->toString() == QLatin1String(kDownloadOfflinePackageFailureText))
        return DownloadOfflinePackageResult::failure;
    return std::nullopt;
}

core_module::PageRouteInfo downloadOfflinePackageRoute(DownloadOfflinePackageRouteArgs args) {
    return core_module::PageRouteInfo(
        QString::fromLatin1(kDownloadOfflinePackageRouteName),
        std::make_shared<const DownloadOfflinePackageRouteArgs>(std::move(args)));
}

QWidget* buildDownloadOfflinePackageRoutePage(const core_module::PageRouteInfo& route) {
    (void)core_module::routeArgs<DownloadOfflinePackageRouteArgs>(route, false);
    return new DownloadOfflinePackagePage();
}

QCoro::Task<std::optional<DownloadOfflinePackageResult>> openDownloadOfflinePackagePage(
    OfflinePackageInfo info) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    auto route = downloadOfflinePackageRoute(DownloadOfflinePackageRouteArgs(std::move(info)));
    auto pushing = navigator->push(std::move(route));
    const auto result = co_await std::move(pushing);
    co_return downloadOfflinePackageResultOf(result);
}

}  // namespace pos_module
