#pragma once

#include "user_module/src/domain/exceptions/app_exception.h"
#include "zq_http_kit/src/api_error.h"

namespace user_module {

// AppHttpException when the transport flag is set, otherwise AppServerException; code and message kept.
inline AppException mapApiError(const zq_http_kit::APIError& error) {
    if (error.transport) return AppHttpException{error.code, error.message};
    return AppServerException{error.code, error.message};
}

}  // namespace user_module
