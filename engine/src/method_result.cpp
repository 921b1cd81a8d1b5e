/*
 * Ensures that a method call is answered at most once. Success, Error and NotImplemented check and
 * set one shared flag before calling the matching Internal hook, so the first answer wins.
 * MethodResultFunctions implements the hooks by forwarding to three functions.
 */
#include "engine/method_result.h"

namespace engine {

MethodResult::~MethodResult() = default;

void MethodResult::Success(const EncodableValue& result) {
    if (answered_) return;
    // Set before the hook runs, so a further answer given from inside the hook is ignored as well.
    answered_ = true;
    SuccessInternal(result);
}

void MethodResult::Error(const std::string& code, const std::string& message, const EncodableValue& details) {
    if (answered_) return;
    answered_ = true;
    ErrorInternal(code, message, details);
}

void MethodResult::NotImplemented() {
    if (answered_) return;
    answered_ = true;
    NotImplementedInternal();
}

MethodResultFunctions::MethodResultFunctions(ResultHandlerSuccess on_success, ResultHandlerError on_error,
                                             ResultHandlerNotImplemented on_not_implemented)
    : on_success_(std::move(on_success)),
      on_error_(std::move(on_error)),
      on_not_implemented_(std::move(on_not_implemented)) {}

MethodResultFunctions::~MethodResultFunctions() = default;

void MethodResultFunctions::SuccessInternal(const EncodableValue& result) {
    // An empty function is allowed: the call still counts as answered and the result is discarded.
    if (on_success_) on_success_(result);
}

void MethodResultFunctions::ErrorInternal(const std::string& code, const std::string& message,
                                          const EncodableValue& details) {
    if (on_error_) on_error_(code, message, details);
}

void MethodResultFunctions::NotImplementedInternal() {
    if (on_not_implemented_) on_not_implemented_();
}

}  // namespace engine
