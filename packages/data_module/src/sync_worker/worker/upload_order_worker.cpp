#include "data_module/src/sync_worker/worker/upload_order_worker.h"

#include "core_base/src/download/task_queue.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/app/pending_order.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <algorithm>
#include <cstdlib>

namespace data_module {

namespace {

// Where the accepted order is deleted: the sync context keeps its app database registered after
// the manager has stopped and dropped its own reference.
std::shared_ptr<AppDatabase> uploadOrderAppDatabase(const WorkerManager& manager) {
    auto app = getOrNull<AppDatabase>();
    if (!app) app = manager.appDatabase();
    if (!app || !app->connection() || !app->connection()->isOpen()) return nullptr;
    return app;
}

// Whether the order may go now; sets its customer from the local member once that member has
// its server id.
bool uploadOrderReady(OrdersVo& order, const WorkerManager& manager) {
    if (!order.form || !order.form->customer || order.form->customer->id) return true;
    auto& form = *order.form;
    // Without a local id no upload of the member can ever make it ready: holding it would keep
    // the sale from the server for good.
    if (!form.customer->dbID) return true;
    std::optional<MemberEntity> member;
    if (auto enterprise = manager.enterpriseDatabase())
        member = enterprise->call<MemberTable>()->findById(*form.customer->dbID);
    if (!member) {
        logInfo("会员[" + form.customer->name + "]本地不存在");
        return false;
    }
    if (!member->id) {
        logInfo("订单[" + form.number.value_or("") + "]会员未上报");
        return false;
    }
    form.customerId = member->id;
    form.customer = std::move(member);
    return true;
}

}  // namespace

std::chrono::milliseconds UploadOrderWorker::saveTimeout() {
    if (const char* text = std::getenv(kSaveTimeoutSetting)) {
        char* end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        if (end != text && *end == '\0' && value > 0) return std::chrono::milliseconds(value);
    }
    return kSaveOrderTimeout;
}

QCoro::Task<bool> UploadOrderWorker::doWork(std::shared_ptr<WorkerManager> manager) {
    logInfo("开始上传订单数据");
    std::vector<PendingOrder> pending;
    if (auto app = manager->appDatabase()) {
        pending = app->call<OrderTable>()->queryUnsynced();
        // a damaged page hides the waiting sales: the file is set aside and they are salvaged
        if (app->recoverIfDamaged()) pending = app->call<OrderTable>()->queryUnsynced();
    }
    const int64_t storeId = manager->storeId();
    std::stable_partition(pending.begin(), pending.end(), [storeId](const PendingOrder& p) {
        return p.order.form && p.order.form->retailerId == storeId;
    });

    const auto timeout = saveTimeout();
    core_module::TaskQueue<void> queue(kMaxConcurrentUploads);
    for (auto& order : pending) {
        if (!uploadOrderReady(order.order, *manager)) continue;
        auto added = queue.add([manager, order, timeout]() { return uploadOrder(manager, order, timeout); });
        runDetached(std::move(added));
    }
    auto idle = queue.whenIdle();
    co_await idle;
    co_return status() != WorkerStatus::die;
}

QCoro::Task<> UploadOrderWorker::uploadOrder(std::shared_ptr<WorkerManager> manager, PendingOrder pending,
                                             std::chrono::milliseconds timeout) {
    if (auto& form = pending.order.form; form && (!form->serverTime || form->serverTime->empty()))
        form->uploadAt =
            core_module::formatAs(QDateTime::currentDateTime(), core_module::AppDateFormat::format6)
                .toStdString();
    json::Json body = pending.order.toJson();
    const std::string text = json::dumpText(body);
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) {
        logInfo("订单数据上传失败: " + text + "  失败原因: no http client");
        co_return;
    }
    auto saving = saveOrder(*api, std::move(body), timeout);
    const auto saved = co_await std::move(saving);
    if (saved.isLeft()) {
        logInfo("订单数据上传失败: " + text + "  失败原因: " + saved.left().message);
        co_return;
    }
    logInfo("订单数据上传成功: " + text);
    if (auto app = uploadOrderAppDatabase(*manager)) app->call<OrderTable>()->deletePending(pending);
}

}  // namespace data_module
