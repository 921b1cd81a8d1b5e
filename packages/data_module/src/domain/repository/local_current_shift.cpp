#include "data_module/src/domain/repository/local_current_shift.h"

#include "core_base/src/base/app_log.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"

namespace data_module {

QCoro::Task<std::optional<JsonMap>> localCurrentShift(std::shared_ptr<AbsSyncWorker> worker, int64_t storeId,
                                                      int64_t userId) {
    if (!worker) co_return std::nullopt;
    CashierShiftQueryCurrentMessage message;
    message.userId = userId;
    message.storeId = storeId;
    auto request = worker->sendMessage<JsonMap>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) {
        core_module::app_log::error(QString::fromStdString("Local shift not read: " + answer.left().message));
        co_return std::nullopt;
    }
    co_return answer.right();
}

}  // namespace data_module
