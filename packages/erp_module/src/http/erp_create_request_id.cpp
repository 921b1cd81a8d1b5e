/*
 * Draws a random UUID once per object and can write such an id into a JSON body.
 */
#include "erp_module/src/http/erp_create_request_id.h"

#include <nlohmann/json.hpp>

#include <QUuid>

namespace erp_module {

ErpCreateRequestId::ErpCreateRequestId()
    : text_(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {}

nlohmann::ordered_json withRequestId(nlohmann::ordered_json body,
                                     const std::optional<std::string>& requestId) {
    // Replaces an id the body already has; an array or null passes through.
    if (requestId && body.is_object()) body[kErpRequestIdKey] = *requestId;
    return body;
}

}  // namespace erp_module
