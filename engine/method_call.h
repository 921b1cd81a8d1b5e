#pragma once

#include <string>
#include <utility>

#include "engine/encodable_value.h"

namespace engine {

// One call on a method channel: the method's name and its arguments (null when none).
class MethodCall {
public:
    MethodCall(std::string method_name, EncodableValue arguments = EncodableValue())
        : method_name_(std::move(method_name)), arguments_(std::move(arguments)) {}

    const std::string& method_name() const { return method_name_; }
    // Never null; a call without arguments has a null value here.
    const EncodableValue* arguments() const { return &arguments_; }

private:
    std::string method_name_;
    EncodableValue arguments_;
};

}  // namespace engine
