#pragma once

// The head of an answer's envelope, {"code", "message", ...}, read before its payload.

#include "zq_http_kit/src/http_types.h"

#include <optional>
#include <string>

namespace zq_http_kit {

struct EnvelopeHead {
    std::string code;
    std::string message;
};

// Code and message of an envelope (an absent or null code is kDefaultErrorCode); a body that is
// not an object, or a code or message that is not text, is no envelope.
std::optional<EnvelopeHead> readEnvelopeHead(const Json& body);

}  // namespace zq_http_kit
