#include "user_module/src/route/app_upgrade_dialog_args.h"

namespace user_module {

namespace {
QString upgradeCallbackText(const std::function<void()>& callback) {
    return callback ? QStringLiteral("Closure") : QStringLiteral("null");
}
}  // namespace

QString AppUpgradeDialogArgs::toString() const {
    return QStringLiteral("AppUpgradeDialogArgs{key: ") + key.value_or(QStringLiteral("null")) +
           QStringLiteral(", onClose: ") + upgradeCallbackText(onClose) + QStringLiteral(", onDownload: ") +
           upgradeCallbackText(onDownload) + QStringLiteral(", onInstall: ") +
           upgradeCallbackText(onInstall) + QStringLiteral("}");
}

core_module::PageRouteInfo appUpgradeDialogRoute(std::shared_ptr<const AppUpgradeDialogArgs> args) {
    return core_module::PageRouteInfo(QString::fromLatin1(kAppUpgradeDialogRouteName), std::move(args));
}

}  // namespace user_module
