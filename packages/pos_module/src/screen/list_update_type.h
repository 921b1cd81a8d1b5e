#pragma once

namespace pos_module {

// How a paged list loads: from its first page again, or the page after the last one.
enum class ListUpdateType { refresh, loadMore };

}  // namespace pos_module
