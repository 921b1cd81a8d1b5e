#include "pos_module/src/screen/download_offline_package/download_offline_package_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "pos_module/src/manager/offline_package/dashboard_offline_package.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_bloc.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_desk_layout.h"
#include "pos_module/src/screen/download_offline_package/download_offline_package_route.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

void removeDownloadOfflinePackageRoutes() {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->removeByName(QString::fromLatin1(kDownloadOfflinePackageRouteName));
}

}  // namespace

DownloadOfflinePackagePage::DownloadOfflinePackagePage(QWidget* parent)
    : BasePageState(parent), bloc_(currentDownloadOfflinePackageBloc()) {
    setObjectName(QStringLiteral("DownloadOfflinePackagePage"));
    layout_ = new DownloadOfflinePackageDeskLayout(
        {.onRetry = [this] { retry(); }, .onCancel = [this] { cancel(); }});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    if (bloc_) {
        layout_->render(bloc_->state());
        QPointer<DownloadOfflinePackagePage> self(this);
        disposeBag().add(bloc_->stream().listen([self](const DownloadOfflinePackageState& state) {
            if (!self) return;
            self->layout_->render(state);
            if (std::holds_alternative<DownloadOfflinePackageSuccessful>(state.status))
                QTimer::singleShot(kRemovalDelay, self.data(), &removeDownloadOfflinePackageRoutes);
        }));
    } else {
        layout_->render(DownloadOfflinePackageState{});
    }
    initState();
}

void DownloadOfflinePackagePage::retry() {
    if (const auto bloc = currentDownloadOfflinePackageBloc()) bloc->add(DownloadOfflineCheckDB{});
}

void DownloadOfflinePackagePage::cancel() {
    // the check goes on behind the closed dialog
    if (const auto bloc = currentDownloadOfflinePackageBloc()) bloc->add(DownloadOfflineCheckDB{});
    // the pop ends this page: nothing of it is read afterwards
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(downloadOfflinePackageResultValue(DownloadOfflinePackageResult::failure), true);
}

}  // namespace pos_module
