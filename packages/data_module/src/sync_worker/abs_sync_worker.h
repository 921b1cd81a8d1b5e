#pragma once

#include "data_module/src/sync_worker/message/base_message.h"
#include "data_module/src/sync_worker/sync_endpoint.h"

#include <QCoro/QCoroTask>

namespace data_module {

// The UI context's handle on the sync context, registered in DI by the splash page.
//   auto r = co_await DI::get<AbsSyncWorker>()->sendMessage<bool>(CheckStoreDbConnectedMessage{});
//   if (r.isLeft() && r.left().is("DatabaseError")) ...
//   bool connected = r.isRight() && r.right().value_or(false);
// The answer is absent when the handler returned nothing; a failure of the handler (or of the
// protocol) is the left side. Nothing is thrown and there is no time-out.
class AbsSyncWorker {
public:
    virtual ~AbsSyncWorker() = default;

    template <class T = JsonValue, class M>
    QCoro::Task<core_module::Either<SyncError, std::optional<T>>> sendMessage(M message) {
        static_assert(!kIsSyncEvent<M>, "events are never sent to the sync context");
        std::string id = static_cast<const BaseMessage&>(message).id();
        JsonValue fields = writeSyncValue<M>(message);
        auto task = sendRequest(std::string(M::kName), std::move(id), std::move(fields));
        SyncAnswer answer = co_await std::move(task);
        auto result = readSyncAnswer<T>(std::move(answer));
        co_return result;
    }

protected:
    virtual QCoro::Task<SyncAnswer> sendRequest(std::string type, std::string id, JsonValue fields) = 0;
};

}  // namespace data_module
