#include "zq_http_kit/src/http_method.h"

namespace zq_http_kit {

std::string_view name(HttpMethod method) {
    switch (method) {
        case HttpMethod::connect:
            return "CONNECT";
        case HttpMethod::head:
            return "HEAD";
        case HttpMethod::options:
            return "OPTIONS";
        case HttpMethod::patch:
            return "PATCH";
        case HttpMethod::trace:
            return "TRACE";
        case HttpMethod::get:
            return "GET";
        case HttpMethod::post:
            return "POST";
        case HttpMethod::put:
            return "PUT";
        case HttpMethod::delete_:
            return "DELETE";
    }
    return "GET";
}

}  // namespace zq_http_kit
