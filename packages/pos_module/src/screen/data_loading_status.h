#pragma once

namespace pos_module {

// Where the last load of a screen's data stands.
enum class DataLoadingStatus { initial, loading, success, failure };

}  // namespace pos_module
