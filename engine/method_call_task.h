#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "engine/encodable_value.h"
#include "engine/engine_export.h"
#include "engine/method_channel.h"

namespace engine {

// How one method call ended.
struct MethodCallOutcome {
    enum class Kind {
        Success,
        Error,
        NotImplemented,
        NoReply,  // the receiver dropped the call without answering
    };
    Kind kind = Kind::NoReply;
    EncodableValue value;   // Success
    std::string errorCode;  // Error
    std::string errorMessage;
    EncodableValue errorDetails;

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
};

// Invokes `method` on `channel` and completes with the outcome, on the UI thread.
// The channel is a small handle (messenger pointer and name), taken by value.
ENGINE_EXPORT QCoro::Task<MethodCallOutcome> invokeMethodAsync(MethodChannel channel, std::string method,
                                                               EncodableValue args = EncodableValue());

}  // namespace engine
