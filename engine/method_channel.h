#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/binary_messenger.h"
#include "engine/encodable_value.h"
#include "engine/engine_export.h"
#include "engine/method_call.h"
#include "engine/method_result.h"
#include "engine/standard_method_codec.h"

namespace engine {

using MethodCallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;

// A named route for method calls over a messenger. The channel object is a thin
// handle: the handler it sets lives in the messenger, so it stays registered after
// the channel is destroyed (set a null handler to remove it). The messenger and the
// codec must outlive every handler and pending call.
class ENGINE_EXPORT MethodChannel {
public:
    MethodChannel(BinaryMessenger* messenger, std::string name,
                  const StandardMethodCodec* codec = &StandardMethodCodec::GetInstance());

    const std::string& name() const { return name_; }
    BinaryMessenger* messenger() const { return messenger_; }

    // A result the handler drops without answering sends no reply at all.
    // A call the handler cannot decode is answered with an error "invalid_call".
    void SetMethodCallHandler(MethodCallHandler handler) const;

    // `result` (optional) receives the answer later, on the UI thread.
    void InvokeMethod(const std::string& method, std::unique_ptr<EncodableValue> arguments,
                      std::unique_ptr<MethodResult> result = nullptr) const;

private:
    BinaryMessenger* messenger_;
    std::string name_;
    const StandardMethodCodec* codec_;
};

}  // namespace engine
