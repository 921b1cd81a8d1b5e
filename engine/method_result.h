#pragma once

#include <functional>
#include <string>

#include "engine/encodable_value.h"
#include "engine/engine_export.h"

namespace engine {

// The answer to one method call. Answer exactly once; later answers are ignored.
// A result destroyed without an answer answers nothing: the caller's reply callback
// is never called (an awaiting invokeMethodAsync sees MethodCallOutcome::Kind::NoReply).
class ENGINE_EXPORT MethodResult {
public:
    MethodResult() = default;
    virtual ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void Success(const EncodableValue& result = EncodableValue());
    void Error(const std::string& code, const std::string& message = "",
               const EncodableValue& details = EncodableValue());
    void NotImplemented();

    bool answered() const { return answered_; }

protected:
    virtual void SuccessInternal(const EncodableValue& result) = 0;
    virtual void ErrorInternal(const std::string& code, const std::string& message,
                               const EncodableValue& details) = 0;
    virtual void NotImplementedInternal() = 0;

private:
    bool answered_ = false;
};

using ResultHandlerSuccess = std::function<void(const EncodableValue& result)>;
using ResultHandlerError =
    std::function<void(const std::string& code, const std::string& message, const EncodableValue& details)>;
using ResultHandlerNotImplemented = std::function<void()>;

// A MethodResult made of three callbacks; an empty callback ignores that kind of answer.
class ENGINE_EXPORT MethodResultFunctions : public MethodResult {
public:
    MethodResultFunctions(ResultHandlerSuccess on_success, ResultHandlerError on_error,
                          ResultHandlerNotImplemented on_not_implemented);
    ~MethodResultFunctions() override;

protected:
    void SuccessInternal(const EncodableValue& result) override;
    void ErrorInternal(const std::string& code, const std::string& message,
                       const EncodableValue& details) override;
    void NotImplementedInternal() override;

private:
    ResultHandlerSuccess on_success_;
    ResultHandlerError on_error_;
    ResultHandlerNotImplemented on_not_implemented_;
};

}  // namespace engine
