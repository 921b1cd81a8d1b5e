#include "zq_http_kit/src/envelope_head.h"

#include "zq_http_kit/src/api_error.h"

#include <nlohmann/json.hpp>

namespace zq_http_kit {

std::optional<EnvelopeHead> readEnvelopeHead(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    EnvelopeHead head{kDefaultErrorCode, ""};
    if (auto it = body.find("code"); it != body.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        head.code = it->get<std::string>();
    }
    if (auto it = body.find("message"); it != body.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        head.message = it->get<std::string>();
    }
    return head;
}

}  // namespace zq_http_kit
