#pragma once

#include <QString>

namespace core_module {

// Where a screen's load stands; noData is a load that found nothing to show.
enum class DataLoadingStatus { initial, loading, success, failure, noData };

// How a state's text names the status: "success", or with its type, "DataLoadingStatus.success".
enum class DataLoadingStatusName { bare, withType };

QString dataLoadingStatusName(DataLoadingStatus status,
                              DataLoadingStatusName form = DataLoadingStatusName::bare);

}  // namespace core_module
