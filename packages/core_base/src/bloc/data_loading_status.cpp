/*
 * Words a load status for state texts: a switch picks the bare name, and the public function puts
 * the type in front on request.
 */
#include "core_base/src/bloc/data_loading_status.h"

namespace core_module {

namespace {

QString dataLoadingStatusBareName(DataLoadingStatus status) {
    switch (status) {
        case DataLoadingStatus::initial:
            return QStringLiteral("initial");
        case DataLoadingStatus::loading:
            return QStringLiteral("loading");
        case DataLoadingStatus::success:
            return QStringLiteral("success");
        case DataLoadingStatus::failure:
            return QStringLiteral("failure");
        case DataLoadingStatus::noData:
            return QStringLiteral("noData");
    }
    // Reached only by a value outside the enum, such as a cast integer; without a default label
    // compilers can warn about an enumerator left out above.
    return QStringLiteral("initial");
}

}  // namespace

QString dataLoadingStatusName(DataLoadingStatus status, DataLoadingStatusName form) {
    const QString name = dataLoadingStatusBareName(status);
    return form == DataLoadingStatusName::withType ? QStringLiteral("DataLoadingStatus.") + name : name;
}

}  // namespace core_module
