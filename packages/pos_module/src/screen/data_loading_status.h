#pragma once

namespace pos_module {

// Where a page's one load stands.
enum class DataLoadingStatus { initial, loading, success, failure };

}  // namespace pos_module
