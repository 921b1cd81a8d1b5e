/*
 * Carries a stream of events over a messenger, with both ends on the same channel name. The
 * listening side sets a message handler for events and then calls "listen"; the serving side
 * answers that call and hands its StreamHandler a sink whose events travel back as envelopes. An
 * empty message marks the end of the stream, and "cancel" stops it from the listening side. On
 * each side a shared state with a flag decides whether events still count.
 */
#include "engine/event_channel.h"

#include "engine/method_channel.h"
#include "engine/method_result.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// Shared by a sink and the channel's handler, so the channel can silence a sink that the stream's
// owner still holds.
struct SinkState {
    bool open = true;
};

// Sends each event as a message on the channel's name, to the listening side.
class ChannelEventSink : public EventSink {
public:
    ChannelEventSink(BinaryMessenger* messenger, std::string name, const StandardMethodCodec* codec,
                     std::shared_ptr<SinkState> state)
        : messenger_(messenger), name_(std::move(name)), codec_(codec), state_(std::move(state)) {}

    void Success(const EncodableValue& event) override {
        if (state_->open) send(codec_->EncodeSuccessEnvelope(event));
    }
    void Error(const std::string& code, const std::string& message, const EncodableValue& details) override {
        if (state_->open) send(codec_->EncodeErrorEnvelope(code, message, details));
    }
    void EndOfStream() override {
        if (!state_->open) return;
        // Closed before the marker goes out: later events are dropped, a second EndOfStream sends
        // nothing, and a later "cancel" finds no open stream.
        state_->open = false;
        // Envelopes hold at least a kind byte, so a message of size 0 cannot be mistaken for an
        // event.
        send({});
    }

private:
    void send(const std::vector<uint8_t>& bytes) {
        messenger_->Send(name_, bytes.data(), bytes.size(), nullptr);
    }

    BinaryMessenger* messenger_;
    std::string name_;
    const StandardMethodCodec* codec_;
    std::shared_ptr<SinkState> state_;
};

std::vector<uint8_t> handlerAnswer(const StandardMethodCodec& codec, const std::optional<StreamHandlerError>& error) {
    if (!error) return codec.EncodeSuccessEnvelope();
    return codec.EncodeErrorEnvelope(error->code, error->message, error->details);
}

}  // namespace

EventSink::~EventSink() = default;

// Held by the message handler and by the subscription, so either may go first.
struct EventSubscription::State {
    BinaryMessenger* messenger;
    std::string name;
    const StandardMethodCodec* codec;
    EventCallbacks callbacks;
    bool active = true;
};

void EventSubscription::Cancel() {
    // Does nothing on an empty subscription or after the stream has ended. Going on in that case
    // would remove the handler of a newer listen on the same name.
    if (!state_ || !state_->active) return;
    state_->active = false;
    // The handler goes before "cancel" is sent, so events already on their way no longer reach the
    // callbacks.
    state_->messenger->SetMessageHandler(state_->name, nullptr);
    MethodChannel(state_->messenger, state_->name, state_->codec).InvokeMethod("cancel", nullptr);
}

bool EventSubscription::active() const {
    return state_ && state_->active;
}

EventChannel::EventChannel(BinaryMessenger* messenger, std::string name, const StandardMethodCodec* codec)
    : messenger_(messenger), name_(std::move(name)), codec_(codec) {}

void EventChannel::SetStreamHandler(std::optional<StreamHandler> handler) const {
    if (!handler) {
        messenger_->SetMessageHandler(name_, nullptr);
        return;
    }
    // the open listen's sink; a new listen or a cancel closes it first
    auto current = std::make_shared<std::shared_ptr<SinkState>>();
    // whether a listen was open (a stream that ended by itself is not)
    auto closeCurrent = [current] {
        // Nothing has been listened to yet, or the last listen was already closed.
        if (!*current) return false;
        // A sink that called EndOfStream has already cleared the flag, so the result is false
        // although current still points to its state.
        const bool wasOpen = std::exchange((*current)->open, false);
        *current = nullptr;
        return wasOpen;
    };
    // The lambda captures copies of all it needs, so the EventChannel itself may be a temporary.
    messenger_->SetMessageHandler(
        name_, [handler = std::move(*handler), current, closeCurrent, messenger = messenger_, name = name_,
                codec = codec_](const uint8_t* message, size_t size, BinaryReply reply) {
            auto answer = [&reply](const std::vector<uint8_t>& bytes) {
                if (reply) reply(bytes.data(), bytes.size());
            };
            const auto call = codec->DecodeMethodCall(message, size);
            if (!call) {
                answer(codec->EncodeErrorEnvelope("invalid_call", "The method call could not be decoded."));
                return;
            }
            const EncodableValue& arguments = *call->arguments();
            if (call->method_name() == "listen") {
                // A second listen replaces the first: the old sink falls silent and its handler is
                // told with a null argument. A stream that ended by itself gets no onCancel.
                if (closeCurrent() && handler.onCancel) (void)handler.onCancel(EncodableValue());
                // Each listen has its own state, so closing one cannot affect the sink of the
                // next. It is stored before onListen runs, which lets the sink send events from
                // inside that call.
                auto state = std::make_shared<SinkState>();
                *current = state;
                std::optional<StreamHandlerError> error;
                if (handler.onListen)
                    error = handler.onListen(arguments,
                                             std::make_unique<ChannelEventSink>(messenger, name, codec, state));
                // A refused listen must not leave a working sink behind. onCancel is not called,
                // since the stream never started.
                if (error) closeCurrent();
                answer(handlerAnswer(*codec, error));
            } else if (call->method_name() == "cancel") {
                if (!closeCurrent()) {
                    answer(codec->EncodeErrorEnvelope("error", "No active stream to cancel"));
                    return;
                }
                std::optional<StreamHandlerError> error;
                if (handler.onCancel) error = handler.onCancel(arguments);
                answer(handlerAnswer(*codec, error));
            } else {
                // An empty answer is what the calling side reads as not implemented.
                answer({});
            }
        });
}

EventSubscription EventChannel::Listen(const EncodableValue& arguments, EventCallbacks callbacks) const {
    auto state = std::make_shared<EventSubscription::State>(
        EventSubscription::State{messenger_, name_, codec_, std::move(callbacks)});
    // The handler keeps the listen alive until it is cancelled or the stream ends, whether or not
    // the caller keeps its subscription.
    messenger_->SetMessageHandler(name_, [state](const uint8_t* message, size_t size, BinaryReply reply) {
        // Acknowledged before the callbacks run, whatever they do.
        if (reply) reply(nullptr, 0);
        if (!state->active) return;
        // The end of the stream. The flag and the handler are cleared before onDone, so onDone may
        // start a new listen on the same name without losing its handler.
        if (size == 0) {
            state->active = false;
            state->messenger->SetMessageHandler(state->name, nullptr);
            if (state->callbacks.onDone) state->callbacks.onDone();
            return;
        }
        // Made anew for each event, because a MethodResult accepts one answer only. An envelope
        // that cannot be decoded arrives at onError as "invalid_reply"; the empty message was
        // handled above, so no third function is needed.
        MethodResultFunctions delivery(
            [state](const EncodableValue& event) {
                if (state->callbacks.onEvent) state->callbacks.onEvent(event);
            },
            [state](const std::string& code, const std::string& text, const EncodableValue& details) {
                if (state->callbacks.onError) state->callbacks.onError(code, text, details);
            },
            nullptr);
        state->codec->DecodeAndProcessResponseEnvelope(message, size, &delivery);
    });
    // The pending reply holds the state weakly, so it does not keep the callbacks alive after a
    // cancel.
    std::weak_ptr<EventSubscription::State> weak = state;
    auto refused = [weak](const std::string& code, const std::string& text, const EncodableValue& details) {
        auto s = weak.lock();
        if (s && s->active && s->callbacks.onError) s->callbacks.onError(code, text, details);
    };
    // Sent after the handler is in place, so events sent from within onListen find it. Success
    // needs no action; an error envelope, or no handler on the other side, is reported through
    // onError.
    MethodChannel(messenger_, name_, codec_)
        .InvokeMethod("listen", std::make_unique<EncodableValue>(arguments),
                      std::make_unique<MethodResultFunctions>(
                          nullptr, refused,
                          [refused, name = name_] {
                              refused("not_implemented", "Nothing serves the stream " + name, EncodableValue());
                          }));
    return EventSubscription(std::move(state));
}

}  // namespace engine
