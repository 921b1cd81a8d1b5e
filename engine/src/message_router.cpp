/*
 * Moves messages between the platform side and the app side of an engine through the Qt event
 * queue. An Endpoint is one side's messenger: its Send copies the bytes and posts a delivery to
 * the opposite side, where Deliver looks up the handler by channel name and gives it a reply that
 * is posted back in the same way.
 */
#include "engine/src/message_router.h"

#include <QMetaObject>

namespace engine {

BinaryMessenger::~BinaryMessenger() = default;

namespace detail {

namespace {

class Endpoint : public BinaryMessenger {
public:
    Endpoint(MessageRouter* router, MessageRouter::Side side) : router_(router), side_(side) {}

    void Send(const std::string& channel, const uint8_t* message, size_t message_size,
              BinaryReply reply) const override {
        // Copied because delivery happens after Send has returned, when the caller's buffer may be
        // gone.
        std::vector<uint8_t> bytes(message, message + message_size);
        router_->Send(side_, channel, std::move(bytes), std::move(reply));
    }
    void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
        router_->SetHandler(side_, channel, std::move(handler));
    }

private:
    // A plain pointer is enough, as the router owns its endpoints.
    MessageRouter* router_;
    MessageRouter::Side side_;
};

}  // namespace

std::shared_ptr<MessageRouter> MessageRouter::Create() {
    // The constructor is private, so make_shared cannot be used. The router must be held by a
    // shared_ptr, or weak_from_this in Deliver would give replies nothing to lock.
    return std::shared_ptr<MessageRouter>(new MessageRouter());
}

MessageRouter::MessageRouter() {
    endpoints_[kPlatform] = std::make_unique<Endpoint>(this, kPlatform);
    endpoints_[kApp] = std::make_unique<Endpoint>(this, kApp);
}

MessageRouter::~MessageRouter() = default;

void MessageRouter::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

void MessageRouter::Send(Side from, const std::string& channel, std::vector<uint8_t> message,
                         BinaryReply reply) {
    const Side to = from == kPlatform ? kApp : kPlatform;
    // The raw this holds because the task is bound to context_ and is discarded with it. The
    // lambda is mutable so that the reply can be moved on.
    Post([this, to, channel, message = std::move(message), reply = std::move(reply)]() mutable {
        Deliver(to, channel, message, std::move(reply));
    });
}

void MessageRouter::SetHandler(Side side, const std::string& channel, BinaryMessageHandler handler) {
    if (handler)
        handlers_[side][channel] = std::move(handler);
    else
        handlers_[side].erase(channel);
}

void MessageRouter::Deliver(Side to, const std::string& channel, const std::vector<uint8_t>& message,
                            BinaryReply reply) {
    // The answer goes back through the queue too; a reply that outlives the router is dropped.
    BinaryReply answer;
    if (reply) {
        answer = [weak = weak_from_this(), reply = std::move(reply), used = false](const uint8_t* data,
                                                                                   size_t size) mutable {
            auto router = weak.lock();
            // Only the first answer goes out; the flag also guards the reply, which is moved away
            // below.
            if (used || !router) return;
            used = true;
            // The bytes are copied, as the handler's buffer need only last for the call.
            router->Post([reply = std::move(reply), bytes = std::vector<uint8_t>(data, data + size)] {
                reply(bytes.data(), bytes.size());
            });
        };
    }
    // Looked up at delivery, not at sending: a handler set after Send but before the queue gets
    // here still receives the message.
    const auto found = handlers_[to].find(channel);
    if (found == handlers_[to].end()) {
        // With no handler the sender still gets an answer, an empty one, which a method channel
        // reports as not implemented.
        if (answer) answer(nullptr, 0);
        return;
    }
    // A copy: the handler may replace or remove itself while it runs.
    const BinaryMessageHandler handler = found->second;
    handler(message.data(), message.size(), std::move(answer));
}

}  // namespace detail
}  // namespace engine
