#include "data_module/src/sync_worker/worker/upload_order_worker.h"

#include "core_base/src/helper/app_date_format.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/app/pending_order.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker_manager/run_queued.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_json_kit/src/json_text_writer.h"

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

// The body with the form's customer set to the local member that now has its server id; none when
// the stored body does not read as an order.
std::optional<std::string> uploadOrderWithMember(const PendingOrder& order, MemberEntity member) {
    auto read = OrdersVo::fromJson(zq_json_kit::parseJsonText(order.body));
    if (read.isLeft() || !read.right().form) {
        logInfo("订单[" + order.orderNo + "]数据解析失败");
        return std::nullopt;
    }
    OrdersVo vo = std::move(read).right();
    vo.form->customerId = member.id;
    vo.form->customer = std::move(member);
    return vo.toJsonText();
}

// Whether the order may go now; sets its customer from the local member once that member has
// its server id.
bool uploadOrderReady(PendingOrder& order, const WorkerManager& manager) {
    if (!order.hasForm || !order.customer || order.customer->id) return true;
    // Without a local id no upload of the member can ever make it ready: holding it would keep
    // the sale from the server for good.
    if (!order.customer->dbID) return true;
    std::optional<MemberEntity> member;
    if (auto enterprise = manager.enterpriseDatabase())
        member = enterprise->call<MemberTable>()->findById(*order.customer->dbID);
    if (!member) {
        logInfo("会员[" + order.customer->name + "]本地不存在");
        return false;
    }
    if (!member->id) {
        logInfo("订单[" + order.orderNo + "]会员未上报");
        return false;
    }
    auto body = uploadOrderWithMember(order, std::move(*member));
    if (!body) return false;
    order.body = std::move(*body);
    return true;
}

// Where the value of `key` begins among the members of the JSON object whose '{' is at `open`, or
// where the object's '}' is when it has no such member. The text is JSON already checked whole.
struct UploadOrderMember {
    std::size_t begin = 0;
    std::size_t end = 0;  // past the value; both at the '}' when the member is missing
    bool found = false;
};

std::size_t uploadOrderSkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

std::size_t uploadOrderSkipString(std::string_view text, std::size_t at) {
    for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
    return at + 1;
}

std::size_t uploadOrderSkipValue(std::string_view text, std::size_t at) {
    if (text[at] == '"') return uploadOrderSkipString(text, at);
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = uploadOrderSkipString(text, at) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return at;
            if (--depth == 0) return at + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return at;
        }
    }
    return at;
}

UploadOrderMember uploadOrderFindMember(std::string_view text, std::size_t open, std::string_view key) {
    std::size_t at = uploadOrderSkipSpace(text, open + 1);
    while (at < text.size() && text[at] == '"') {
        const std::size_t keyEnd = uploadOrderSkipString(text, at);
        const std::string_view name = text.substr(at + 1, keyEnd - at - 2);
        const std::size_t begin = uploadOrderSkipSpace(text, uploadOrderSkipSpace(text, keyEnd) + 1);
        const std::size_t end = uploadOrderSkipValue(text, begin);
        if (name == key) return {begin, end, true};
        at = uploadOrderSkipSpace(text, end);
        if (at < text.size() && text[at] == ',') at = uploadOrderSkipSpace(text, at + 1);
    }
    return {at, at, false};
}

// Sets the form's "uploadAt" inside the stored text, everything else as it was stored.
void uploadOrderStampUploadAt(std::string& body, const std::string& stamp) {
    const auto form = uploadOrderFindMember(body, uploadOrderSkipSpace(body, 0), "form");
    if (!form.found || body[form.begin] != '{') return;
    const auto uploadAt = uploadOrderFindMember(body, form.begin, "uploadAt");
    std::string value;
    zq_json_kit::appendJsonText(value, stamp);
    if (uploadAt.found) {
        body.replace(uploadAt.begin, uploadAt.end - uploadAt.begin, value);
        return;
    }
    const bool empty = uploadOrderSkipSpace(body, form.begin + 1) == uploadAt.begin;
    body.insert(uploadAt.begin, (empty ? "\"uploadAt\":" : ",\"uploadAt\":") + value);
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
    std::stable_partition(pending.begin(), pending.end(),
                          [storeId](const PendingOrder& p) { return p.hasForm && p.retailerId == storeId; });

    std::vector<PendingOrder> ready;
    for (auto& order : pending)
        if (uploadOrderReady(order, *manager)) ready.push_back(std::move(order));

    const auto timeout = saveTimeout();
    for (std::size_t first = 0; first < ready.size(); first += kUploadPageSize) {
        auto page = std::make_shared<UploadOrderPage>();
        const auto begin = ready.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end =
            ready.begin() + static_cast<std::ptrdiff_t>(std::min(ready.size(), first + kUploadPageSize));
        page->orders.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
        page->accepted.assign(page->orders.size(), 0);
        std::vector<QueuedJob> uploads;
        for (std::size_t i = 0; i < page->orders.size(); ++i)
            uploads.push_back([page, i, timeout]() { return uploadOrder(page, i, timeout); });
        auto all = runQueued(kMaxConcurrentUploads, std::move(uploads));
        co_await all;
        uploadOrderDeleteAccepted(*manager, *page);
    }
    co_return status() != WorkerStatus::die;
}

QCoro::Task<> UploadOrderWorker::uploadOrder(std::shared_ptr<UploadOrderPage> page, std::size_t index,
                                             std::chrono::milliseconds timeout) {
    PendingOrder& order = page->orders[index];
    if (order.hasForm && !order.hasServerTime)
        uploadOrderStampUploadAt(order.body, core_module::formatAs(QDateTime::currentDateTime(),
                                                                   core_module::AppDateFormat::format6)
                                                 .toStdString());
    // sent as it is stored: a JSON string body goes as it is
    const std::string& text = order.body;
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
