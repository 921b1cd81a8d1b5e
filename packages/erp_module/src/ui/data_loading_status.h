#pragma once

namespace erp_module {

// How far the first load of an ERP screen got.
enum class DataLoadingStatus { initial, loading, success, failure, noData };

}  // namespace erp_module
