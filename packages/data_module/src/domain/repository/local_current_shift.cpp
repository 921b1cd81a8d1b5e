#include "data_module/src/domain/repository/local_current_shift.h"

#include "core_base/src/base/app_log.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

// Far above any real number of open rows of one cashier; ends the walk should a delete not take.
constexpr int kLocalShiftMaxStaleRows = 64;

std::optional<std::string> localShiftIdOf(const JsonMap& row) {
    const auto& json = row.json();
    const auto found = json.find("shift_id");
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Sends one write of the shift table: false, with a warning that begins with `failure`, when the
// worker fails it.
template <class M>
QCoro::Task<bool> writeLocalShift(std::shared_ptr<AbsSyncWorker> worker, M message, std::string failure) {
    if (!worker) co_return false;
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft()) {
        core_module::app_log::warn(QString::fromStdString(failure + answer.left().message));
        co_return false;
    }
    co_return answer.right().value_or(false);
}

}  // namespace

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

QCoro::Task<bool> upsertLocalShift(std::shared_ptr<AbsSyncWorker> worker, CashierShiftUpsertMessage message) {
    auto write = writeLocalShift(std::move(worker), std::move(message), "Shift not stored locally: ");
    co_return co_await std::move(write);
}

QCoro::Task<bool> removeLocalShift(std::shared_ptr<AbsSyncWorker> worker, std::string shiftId) {
    CashierShiftCloseMessage message;
    message.shiftId = std::move(shiftId);
    auto write = writeLocalShift(std::move(worker), std::move(message), "Local shift not removed: ");
    co_return co_await std::move(write);
}

QCoro::Task<bool> mirrorServerShift(std::shared_ptr<AbsSyncWorker> worker, int64_t storeId, int64_t userId,
                                    std::optional<CashierShiftUpsertMessage> open) {
    if (!worker) co_return false;
    // the query answers one open row at a time, so the server's own row goes too and is written
    // again right after
    for (int walked = 0; walked < kLocalShiftMaxStaleRows; ++walked) {
        auto query = localCurrentShift(worker, storeId, userId);
        const auto row = co_await std::move(query);
        const auto shiftId = row ? localShiftIdOf(*row) : std::nullopt;
        if (!shiftId) break;
        auto removal = removeLocalShift(worker, *shiftId);
        const bool removed = co_await std::move(removal);
        if (!removed) co_return false;
    }
    if (!open) co_return true;
    auto write = upsertLocalShift(worker, std::move(*open));
    co_return co_await std::move(write);
}

}  // namespace data_module
