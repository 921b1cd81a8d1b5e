#pragma once

#include "data_module/generated/json/json_value.h"
#include "data_module/src/sync_worker/message/sync_error.h"

#include <optional>
#include <string>

namespace data_module {

class SyncMailbox;
struct Envelope;

// The handle of a side's mailbox: the other side uses it for posting and nothing else.
class SendPort {
public:
    SendPort() = default;
    explicit SendPort(SyncMailbox* mailbox) : mailbox_(mailbox) {}

    bool isValid() const { return mailbox_ != nullptr; }
    // A queued invocation on the mailbox's thread, carrying the envelope.
    void post(Envelope envelope) const;

private:
    SyncMailbox* mailbox_ = nullptr;
};

enum class EnvelopeKind { port, request, answer, event };

// What crosses between the contexts. Posting moves one envelope to the peer: the sender keeps
// nothing of it.
struct Envelope {
    EnvelopeKind kind = EnvelopeKind::request;
    std::string type;  // the message's type name (requests and events; answers: the request's)
    std::string id;
    JsonValue fields;                // a request's or event's fields, an answer's data (null: absent)
    std::optional<SyncError> error;  // failure answers only
    SendPort port;                   // the handshake only
};

}  // namespace data_module
