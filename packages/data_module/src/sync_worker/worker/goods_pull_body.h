#pragma once

#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "zq_http_kit/src/http_types.h"

#include <cstdint>

namespace data_module {

// The request body of both goods pulls (goods, prices and publish statuses), keys in the server's
// order.
zq_http_kit::Json goodsPullBody(int64_t storeId, const CursorPageRequest& request);

}  // namespace data_module
