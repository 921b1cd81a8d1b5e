/*
 * Makes named method calls over a binary messenger. InvokeMethod encodes the name and arguments,
 * sends them and decodes the reply into the caller's MethodResult; on the other side,
 * SetMethodCallHandler decodes the call and gives the handler a ReplyMethodResult that encodes the
 * answer. The codec is held by plain pointer and must outlive handlers and pending replies.
 */
#include "engine/method_channel.h"

namespace engine {

namespace {

// Answers a call through the messenger's reply; dropping it unanswered sends nothing.
class ReplyMethodResult : public MethodResult {
public:
    ReplyMethodResult(BinaryReply reply, const StandardMethodCodec* codec)
        : reply_(std::move(reply)), codec_(codec) {}

protected:
    void SuccessInternal(const EncodableValue& result) override {
        send(codec_->EncodeSuccessEnvelope(result));
    }
    void ErrorInternal(const std::string& code, const std::string& message,
                       const EncodableValue& details) override {
        send(codec_->EncodeErrorEnvelope(code, message, details));
    }
    // Empty bytes stand for not implemented; success and error envelopes have at least a kind
    // byte.
    void NotImplementedInternal() override { send({}); }

private:
    void send(const std::vector<uint8_t>& bytes) {
        // The reply may be empty, as when the caller passed no result; the answer is then dropped.
        if (reply_) reply_(bytes.data(), bytes.size());
        // Releases whatever the callback holds as soon as it has been used.
        reply_ = nullptr;
    }

    BinaryReply reply_;
    const StandardMethodCodec* codec_;
};

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger* messenger, std::string name, const StandardMethodCodec* codec)
    : messenger_(messenger), name_(std::move(name)), codec_(codec) {}

void MethodChannel::SetMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        messenger_->SetMessageHandler(name_, nullptr);
        return;
    }
    // Copies of the codec pointer and the handler live in the messenger, not in this object.
    const StandardMethodCodec* codec = codec_;
    messenger_->SetMessageHandler(
        name_, [handler = std::move(handler), codec](const uint8_t* message, size_t size, BinaryReply reply) {
            // Made before decoding, so that a malformed call can be answered through it too.
            auto result = std::make_unique<ReplyMethodResult>(std::move(reply), codec);
            auto call = codec->DecodeMethodCall(message, size);
            if (!call) {
                result->Error("invalid_call", "The method call could not be decoded.");
                return;
            }
            // The handler takes ownership of the result and may keep it to answer later, after
            // this lambda has returned.
            handler(*call, std::move(result));
        });
}

void MethodChannel::InvokeMethod(const std::string& method, std::unique_ptr<EncodableValue> arguments,
                                 std::unique_ptr<MethodResult> result) const {
    // Null arguments are sent as a null value, so the receiver always finds an argument to decode.
    const auto bytes =
        codec_->EncodeMethodCall(MethodCall(method, arguments ? std::move(*arguments) : EncodableValue()));
    if (!result) {
        messenger_->Send(name_, bytes.data(), bytes.size(), nullptr);
        return;
    }
    // A lambda that captured the unique_ptr could not be copied; a shared pointer lets the reply
    // callback be stored in a copyable function. When the last copy goes, the result is destroyed,
    // answered or not, which AwaitedResult relies on.
    std::shared_ptr<MethodResult> shared(std::move(result));
    const StandardMethodCodec* codec = codec_;
    messenger_->Send(name_, bytes.data(), bytes.size(), [shared, codec](const uint8_t* reply, size_t size) {
        codec->DecodeAndProcessResponseEnvelope(reply, size, shared.get());
    });
}

}  // namespace engine
