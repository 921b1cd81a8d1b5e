/*
 * Stands in for a worker by answering every message with success and writing down what it was
 * asked. Each call that sends a message appends one text to `sent`, so the order of entries is the
 * order of calls. QCoro tasks run eagerly, so an entry is there even when the caller drops the
 * task without awaiting it.
 */
#include "tallo_win/src/sync_bridge.h"

namespace tallo_win {

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::start() {
    sent.push_back(QStringLiteral("start"));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::setFlavor(config_module::Flavor flavor) {
    sent.push_back(QStringLiteral("setFlavor ") + config_module::name(flavor));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::initDb() {
    sent.push_back(QStringLiteral("initDb"));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::initDio(Headers h) {
    sent.push_back(QStringLiteral("initDio"));
    // The log entry carries no values; the headers themselves are kept here, and a later call
    // replaces them.
    headers = std::move(h);
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::modifyProxy(std::optional<QString> address) {
    // No address is logged as "proxy none".
    sent.push_back(QStringLiteral("proxy ") + address.value_or(QStringLiteral("none")));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::closeDb() {
    sent.push_back(QStringLiteral("closeDb"));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::closeStoreDb() {
    sent.push_back(QStringLiteral("closeStoreDb"));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::modifyMemberHead(int64_t memberId, QString head) {
    sent.push_back(QStringLiteral("member %1 %2").arg(memberId).arg(head));
    co_return std::nullopt;
}

QCoro::Task<SyncBridge::Result> ImmediateSyncBridge::stop() {
    sent.push_back(QStringLiteral("stop"));
    co_return std::nullopt;
}

}  // namespace tallo_win
