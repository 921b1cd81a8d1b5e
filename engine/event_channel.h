#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/binary_messenger.h"
#include "engine/encodable_value.h"
#include "engine/engine_export.h"
#include "engine/standard_method_codec.h"

namespace engine {

// The sending end of one listen on an event channel. Events sent after the listen was cancelled
// (or after EndOfStream) are dropped.
class ENGINE_EXPORT EventSink {
public:
    virtual ~EventSink();
    virtual void Success(const EncodableValue& event = EncodableValue()) = 0;
    virtual void Error(const std::string& code, const std::string& message = "",
                       const EncodableValue& details = EncodableValue()) = 0;
    virtual void EndOfStream() = 0;
};

// An error a stream handler answers "listen" or "cancel" with.
struct StreamHandlerError {
    std::string code;
    std::string message;
    EncodableValue details;
};

// The serving side's handler: onListen gets the listen's arguments and the sink; onCancel is
// called when the listener cancels (or listens again). None: the call succeeded.
struct StreamHandler {
    std::function<std::optional<StreamHandlerError>(const EncodableValue& arguments,
                                                    std::unique_ptr<EventSink> events)>
        onListen;
    std::function<std::optional<StreamHandlerError>(const EncodableValue& arguments)> onCancel;
};

// What a listener receives, on the UI thread.
struct EventCallbacks {
    std::function<void(const EncodableValue& event)> onEvent;
    // An error event, or the refused "listen" call.
    std::function<void(const std::string& code, const std::string& message, const EncodableValue& details)>
        onError;
    std::function<void()> onDone;
};

// Ends one listen: sends "cancel" once and stops delivery at once.
class ENGINE_EXPORT EventSubscription {
public:
    EventSubscription() = default;
    void Cancel();
    bool active() const;

private:
    friend class EventChannel;
    struct State;
    explicit EventSubscription(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// A stream of events over a messenger. The listener sends the method call "listen" (with its
// arguments) on the channel's name and then receives each event as a message on that same name,
// encoded as a success envelope (an event), an error envelope (an error event) or an empty
// message (the end of the stream); "cancel" ends it. Like MethodChannel the object is a handle:
// handlers live in the messenger.
class ENGINE_EXPORT EventChannel {
public:
    EventChannel(BinaryMessenger* messenger, std::string name,
                 const StandardMethodCodec* codec = &StandardMethodCodec::GetInstance());

    const std::string& name() const { return name_; }

    // The serving side (a plug-in). None removes the handler.
    void SetStreamHandler(std::optional<StreamHandler> handler) const;

    // The listening side: one listener per channel and side at a time (a second listen takes the
    // channel over).
    EventSubscription Listen(const EncodableValue& arguments, EventCallbacks callbacks) const;

private:
    BinaryMessenger* messenger_;
    std::string name_;
    const StandardMethodCodec* codec_;
};

}  // namespace engine
