#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine_export.h"

namespace engine {

// Answers one message. Call it at most once; an empty reply (size 0) means the
// receiver has no answer for it ("not implemented"). Dropping it unanswered sends nothing.
using BinaryReply = std::function<void(const uint8_t* reply, size_t reply_size)>;
using BinaryMessageHandler =
    std::function<void(const uint8_t* message, size_t message_size, BinaryReply reply)>;

// One side of the engine's message routes. A message sent on one side reaches the
// handler set for that channel on the other side (platform <-> app). Delivery is
// always asynchronous, queued on the receiving side's (UI) thread: Send never calls
// a handler or a reply before it returns. A message to a channel without a handler
// is answered with an empty reply.
class ENGINE_EXPORT BinaryMessenger {
public:
    virtual ~BinaryMessenger();

    virtual void Send(const std::string& channel, const uint8_t* message, size_t message_size,
                      BinaryReply reply = nullptr) const = 0;
    // A null handler removes the channel's handler.
    virtual void SetMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace engine
