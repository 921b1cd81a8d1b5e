#pragma once

#include <QString>

namespace pos_module {

// Where a screen's load stands; noData is a load that found nothing to show.
enum class DataLoadingStatus { initial, loading, success, failure, noData };

// The status as the states' texts print it ("DataLoadingStatus.success").
inline QString dataLoadingStatusName(DataLoadingStatus status) {
    switch (status) {
        case DataLoadingStatus::initial:
            return QStringLiteral("DataLoadingStatus.initial");
        case DataLoadingStatus::loading:
            return QStringLiteral("DataLoadingStatus.loading");
        case DataLoadingStatus::success:
            return QStringLiteral("DataLoadingStatus.success");
        case DataLoadingStatus::failure:
            return QStringLiteral("DataLoadingStatus.failure");
        case DataLoadingStatus::noData:
            return QStringLiteral("DataLoadingStatus.noData");
    }
    return {};
}

}  // namespace pos_module
