/*
 * Turns each bridge call into one message to the sync worker and its answer into nothing or an
 * error text. Most calls go through sendAndCheck; initDio reads the answer itself because it
 * forgives one kind of failure. Three flags remember which databases were opened or closed with
 * success: initDb uses them to skip a repeated open, and stop uses them to choose how the worker
 * ends. The expected order is start, then the messages, then both closes, then stop.
 */
#include "tallo_win/src/sync_worker_bridge.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_worker.h"

#include <nlohmann/json.hpp>

namespace tallo_win {

namespace {

using data_module::SyncError;

QString errorText(const SyncError& error) {
    return QString::fromStdString(error.type + ": " + error.message);
}

// Sends the message and answers nothing on success, the failure's text otherwise.
template <class M>
QCoro::Task<SyncBridge::Result> sendAndCheck(data_module::SyncWorker& worker, M message) {
    // The message is a by-value parameter, so it lives in the coroutine's frame and can be moved
    // on; the worker is only referenced and must outlive the task.
    auto task = worker.sendMessage<data_module::JsonValue>(std::move(message));
    auto answer = co_await std::move(task);
    if (answer.isLeft()) co_return errorText(answer.left());
    co_return std::nullopt;
}

// Built outside the coroutine: GCC 12 mishandles brace-initialised JSON inside one.
data_module::JsonMap memberHeadValues(const QString& head) {
    // The JSON library reads a list of pairs that begin with strings as an object, so the empty
    // head gives {"head": "", "publish_status": 0}.
    return data_module::JsonMap(data_module::json::Json{{"head", head.toStdString()}, {"publish_status", 0}});
}

}  // namespace

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::start() {
    // Makes a repeated start a success without touching the running worker.
    if (worker_.isStarted()) co_return std::nullopt;
    try {
        auto task = worker_.start();
        co_await std::move(task);
    } catch (const std::exception& e) {
        // A standard exception becomes the error text here, so callers handle a failed start like
        // any other failed step.
        co_return QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::setFlavor(config_module::Flavor flavor) {
    data_module::SetFlavorMessage message;
    message.flavor = config_module::name(flavor).toStdString();
    auto task = sendAndCheck(worker_, std::move(message));
    co_return co_await std::move(task);
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::initDb() {
    if (appDbOpen_) co_return std::nullopt;
    auto task = sendAndCheck(worker_, data_module::InitDbMessage{});
    auto result = co_await std::move(task);
    // Set only from the answer: a failed open leaves the flag false, and the next call sends the
    // message again.
    appDbOpen_ = !result.has_value();
    // An open database is no longer a closed one, so stop() will not take the short way until
    // closeDb succeeds again.
    if (appDbOpen_) appDbClosed_ = false;
    co_return result;
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::initDio(Headers headers) {
    data_module::json::Json map = data_module::json::Json::object();
    // Assigning by key means a header name that occurs twice keeps its last value.
    for (auto& [name, value] : headers) map[name] = std::move(value);
    data_module::InitDioMessage message;
    message.headers = data_module::JsonMap(map);
    auto task = worker_.sendMessage<data_module::JsonValue>(std::move(message));
    auto answer = co_await std::move(task);
    if (answer.isRight()) co_return std::nullopt;
    // Only the missing handler is let through as success with a warning; any other failure goes
    // back to the caller as text.
    if (answer.left().is(data_module::kNoHandlerError)) {
        core_module::app_log::warn(QStringLiteral("the sync worker has no HTTP client yet: ") +
                                   errorText(answer.left()));
        co_return std::nullopt;
    }
    co_return errorText(answer.left());
}

void SyncWorkerBridge::registerWorker() {
    // the worker outlives every lookup: the application's one is never destroyed
    std::shared_ptr<data_module::AbsSyncWorker> handle(&worker_, [](data_module::AbsSyncWorker*) {});
    // The handle's deleter does nothing, so dropping the last reference leaves the worker alive;
    // this class never owns it.
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(std::move(handle));
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::modifyProxy(std::optional<QString> address) {
    data_module::ModifyDIoProxyMessage message;
    // Without an address the message keeps its default proxy field, which is how removal is asked
    // for.
    if (address) message.proxy = address->toStdString();
    auto task = sendAndCheck(worker_, std::move(message));
    co_return co_await std::move(task);
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::closeDb() {
    auto task = sendAndCheck(worker_, data_module::CloseDbMessage{});
    auto result = co_await std::move(task);
    appDbClosed_ = !result.has_value();
    // Clearing the open flag lets a later initDb send its message again; after a failed close the
    // flag keeps its value.
    if (appDbClosed_) appDbOpen_ = false;
    co_return result;
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::closeStoreDb() {
    auto task = sendAndCheck(worker_, data_module::CloseStoreDbMessage{});
    auto result = co_await std::move(task);
    storeDbClosed_ = !result.has_value();
    co_return result;
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::modifyMemberHead(int64_t memberId, QString head) {
    data_module::MemberModifyMessage message;
    message.values = memberHeadValues(head);
    message.id = memberId;
    auto task = sendAndCheck(worker_, std::move(message));
    co_return co_await std::move(task);
}

QCoro::Task<SyncBridge::Result> SyncWorkerBridge::stop() {
    // Both flags start false, so a stop without any earlier close also takes the shutdown()
    // branch, which is awaited.
    if (appDbClosed_ && storeDbClosed_) {
        worker_.stop();
    } else {
        auto task = worker_.shutdown();
        co_await std::move(task);
    }
    co_return std::nullopt;
}

}  // namespace tallo_win
