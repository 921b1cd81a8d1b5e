#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "engine/binary_messenger.h"

namespace engine::detail {

// The routes between the two sides of one engine. Handlers of each side are kept
// by channel name; every delivery and every reply is posted to the UI thread's
// event queue, so nothing runs inside Send or inside a reply call.
class MessageRouter : public std::enable_shared_from_this<MessageRouter> {
public:
    enum Side { kPlatform = 0, kApp = 1 };

    static std::shared_ptr<MessageRouter> Create();
    ~MessageRouter();

    BinaryMessenger* messenger(Side side) { return endpoints_[side].get(); }

    void Send(Side from, const std::string& channel, std::vector<uint8_t> message, BinaryReply reply);
    void SetHandler(Side side, const std::string& channel, BinaryMessageHandler handler);

private:
    MessageRouter();
    void Post(std::function<void()> task);
    void Deliver(Side to, const std::string& channel, const std::vector<uint8_t>& message, BinaryReply reply);

    // Posted work is bound to this object: it is dropped when the router goes.
    QObject context_;
    std::map<std::string, BinaryMessageHandler> handlers_[2];
    std::unique_ptr<BinaryMessenger> endpoints_[2];
};

}  // namespace engine::detail
