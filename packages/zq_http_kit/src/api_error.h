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

// Why an answer that arrived could not be read; each has its own text for the user.
enum class AnswerFault { none, tooDeep, tooBig, tooManyRows };

// The English text of a fault (none: the default message).
std::string answerFaultMessage(AnswerFault fault);

// A failed request. `message` is what the user is shown; a client's error hook may
// replace it after creation. `transport` is set when no usable answer arrived (a status outside
// 200..299, a time-out, a connection failure, a cancellation, any other exception) and clear when
// the server answered with an error code of its own.
struct APIError {
    std::string code = kDefaultErrorCode;
    std::string message = kDefaultErrorMessage;
    bool transport = false;
    // Set when the answer came but was refused unread (too deep, too big, a list too long).
    AnswerFault answerFault = AnswerFault::none;

    APIError() = default;
    APIError(std::optional<std::string> code, std::optional<std::string> message, bool transport = false,
             AnswerFault answerFault = AnswerFault::none)
        : code(code.value_or(kDefaultErrorCode)),
          message(message.value_or(kDefaultErrorMessage)),
          transport(transport),
          answerFault(answerFault) {}

    std::string toString() const { return "APIError(code: " + code + ", message: " + message + ")"; }
    bool operator==(const APIError&) const = default;
};

}  // namespace zq_http_kit
