#pragma once

#include "data_module/src/sync_worker/envelope.h"

#include <QObject>

#include <deque>
#include <functional>

namespace data_module {

// A side's receive port: a QObject living on that side's thread. Envelopes that arrive before
// anyone listens wait, in order, and are delivered when listen() is called.
class SyncMailbox : public QObject {
public:
    using Listener = std::function<void(Envelope)>;

    SyncMailbox() = default;

    SendPort port() { return SendPort(this); }
    void listen(Listener listener);
    void receive(Envelope envelope);

private:
    Listener listener_;
    std::deque<Envelope> waiting_;
};

}  // namespace data_module
