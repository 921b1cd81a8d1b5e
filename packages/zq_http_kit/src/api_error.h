#pragma once

#include <optional>
#include <string>

namespace zq_http_kit {

// Codes every caller may compare against; all travel as text.
inline constexpr const char* kSuccessCode = "1";
inline constexpr const char* kDataEnvelopeSuccessCode = "200";
inline constexpr const char* kDefaultErrorCode = "-10000000011";
inline constexpr const char* kNoNetworkCode = "-1001";
inline constexpr const char* kCancelledCode = "-1002";
inline constexpr const char* kDefaultErrorMessage = "The server is currently busy, please try again later";

// A failed request. `message` is what the user is shown; a client's error hook may
// replace it after creation.
struct APIError {
    std::string code = kDefaultErrorCode;
    std::string message = kDefaultErrorMessage;

    APIError() = default;
    APIError(std::optional<std::string> code, std::optional<std::string> message)
        : code(code.value_or(kDefaultErrorCode)), message(message.value_or(kDefaultErrorMessage)) {}

    std::string toString() const { return "APIError(code: " + code + ", message: " + message + ")"; }
    bool operator==(const APIError&) const = default;
};

}  // namespace zq_http_kit
