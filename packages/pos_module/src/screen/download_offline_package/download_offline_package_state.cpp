#include "pos_module/src/screen/download_offline_package/download_offline_package_state.h"

#include "core_base/src/base/type_text.h"
#include "core_base/src/bloc/state_text.h"
#include "pos_module/src/screen/property_list.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

namespace pos_module {

QString downloadOfflinePackageStatusName(const DownloadOfflinePackageStatus& status) {
    return std::visit([](const auto& kind) { return core_module::shortTypeName(typeid(kind)); }, status);
}

QString downloadOfflinePackageStatusText(const DownloadOfflinePackageStatus& status) {
    if (const auto* progress = std::get_if<DownloadOfflinePackageProgress>(&status))
        return QStringLiteral("DownloadOfflinePackageProgress(progress: %1)").arg(progress->progress);
    if (const auto* failure = std::get_if<DownloadOfflinePackageFailure>(&status))
        return QStringLiteral("DownloadOfflinePackageFailure(failureType: %1)")
            .arg(QLatin1String(failureTypeName(failure->failureType)));
    return downloadOfflinePackageStatusName(status);
}

std::size_t downloadOfflinePackageStatusHash(const DownloadOfflinePackageStatus& status) {
    std::size_t fields = 0;
    if (const auto* progress = std::get_if<DownloadOfflinePackageProgress>(&status))
        fields = std::hash<double>{}(progress->progress);
    if (const auto* failure = std::get_if<DownloadOfflinePackageFailure>(&status))
        fields = std::hash<int>{}(static_cast<int>(failure->failureType));
    return propertyHashCombine(status.index(), fields);
}

std::size_t DownloadOfflinePackageState::hash() const {
    return downloadOfflinePackageStatusHash(status);
}

QString DownloadOfflinePackageState::toString() const {
    return core_module::stateText(*this,
                                  core_module::StateWords{[](const DownloadOfflinePackageStatus& status) {
                                      return downloadOfflinePackageStatusText(status);
                                  }});
}

double downloadOfflinePackageProgressValue(const DownloadOfflinePackageStatus& status) {
    if (std::holds_alternative<DownloadOfflinePackageLoading>(status)) return 0.01;
    if (const auto* progress = std::get_if<DownloadOfflinePackageProgress>(&status))
        return progress->progress;
    if (std::holds_alternative<DownloadOfflinePackageSuccessful>(status)) return 1.0;
    return 0.0;
}

QString downloadOfflinePackagePercentText(double value) {
    // a fraction past the ends (or no number at all) still reads as a share of the whole
    const double percent = std::isnan(value) ? 0.0 : std::clamp(value * 100.0, 0.0, 100.0);
    return QString::number(static_cast<int>(std::trunc(percent))) + QLatin1Char('%');
}

}  // namespace pos_module
