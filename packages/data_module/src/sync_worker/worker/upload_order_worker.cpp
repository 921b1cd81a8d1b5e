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

// The orders of one page and which of them the server accepted.
struct UploadOrderPage {
    std::vector<PendingOrder> orders;
    std::vector<char> accepted;
};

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

// Removes the rows of the page's accepted orders in one transaction; a failure leaves them all,
// to be sent again.
void uploadOrderDeleteAccepted(const WorkerManager& manager, UploadOrderPage& page) {
    std::vector<PendingOrder> accepted;
    for (std::size_t i = 0; i < page.orders.size(); ++i)
        if (page.accepted[i]) accepted.push_back(std::move(page.orders[i]));
    if (accepted.empty()) return;
    if (auto app = uploadOrderAppDatabase(manager)) app->call<OrderTable>()->deletePending(accepted);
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

    std::vector<PendingOrder> ready;
    for (auto& order : pending)
        if (uploadOrderReady(order.order, *manager)) ready.push_back(std::move(order));

    const auto timeout = saveTimeout();
    for (std::size_t first = 0; first < ready.size(); first += kUploadPageSize) {
        auto page = std::make_shared<UploadOrderPage>();
        const auto begin = ready.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end =
            ready.begin() + static_cast<std::ptrdiff_t>(std::min(ready.size(), first + kUploadPageSize));
        page->orders.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
        page->accepted.assign(page->orders.size(), 0);
        core_module::TaskQueue<void> queue(kMaxConcurrentUploads);
        for (std::size_t i = 0; i < page->orders.size(); ++i) {
            auto added = queue.add([page, i, timeout]() { return uploadOrder(page, i, timeout); });
            runDetached(std::move(added));
        }
        auto idle = queue.whenIdle();
        co_await idle;
        uploadOrderDeleteAccepted(*manager, *page);
    }
    co_return status() != WorkerStatus::die;
}

QCoro::Task<> UploadOrderWorker::uploadOrder(std::shared_ptr<UploadOrderPage> page, std::size_t index,
                                             std::chrono::milliseconds timeout) {
    OrdersVo& order = page->orders[index].order;
    if (auto& form = order.form; form && (!form->serverTime || form->serverTime->empty()))
        form->uploadAt =
            core_module::formatAs(QDateTime::currentDateTime(), core_module::AppDateFormat::format6)
                .toStdString();
    // written as text straight from the order, as it is stored: a JSON string body goes as it is
    const std::string text = order.toJsonText();
    auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) {
        logInfo("订单数据上传失败: " + text + "  失败原因: no http client");
        co_return;
    }
    auto saving = saveOrder(*api, json::Json(text), timeout);
    const auto saved = co_await std::move(saving);
    if (saved.isLeft()) {
        logInfo("订单数据上传失败: " + text + "  失败原因: " + saved.left().message);
        co_return;
    }
    logInfo("订单数据上传成功: " + text);
    page->accepted[index] = 1;
}

}  // namespace data_module
