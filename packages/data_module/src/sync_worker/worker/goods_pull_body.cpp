/*
 * Builds the JSON body for one page request from the store id and the cursor, sending a missing
 * cursor part as an explicit null so that its key stays in the body.
 */
#include "data_module/src/sync_worker/worker/goods_pull_body.h"

namespace data_module {

zq_http_kit::Json goodsPullBody(int64_t storeId, const CursorPageRequest& request) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["page"] = nullptr;
    body["size"] = kCursorPullPageSize;
    body["pageType"] = 1;
    body["storeId"] = storeId;
    body["lastUpdateTime"] = request.lastUpdateTime ? zq_http_kit::Json(*request.lastUpdateTime) : nullptr;
    body["lastMaxId"] = request.lastMaxId ? zq_http_kit::Json(*request.lastMaxId) : nullptr;
    body["forceRefresh"] = request.forceRefresh;
    return body;
}

}  // namespace data_module
