#pragma once

namespace pos_module {

// Where a screen's load stands; noData is a load that found nothing to show.
enum class DataLoadingStatus { initial, loading, success, failure, noData };

}  // namespace pos_module
