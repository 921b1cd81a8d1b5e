#include "pos_module/src/helper/pos_storage_provider.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <utility>

namespace pos_module {

namespace {

QString posStorageCounterKey() {
    return QString::fromLatin1(PosStorageProvider::kSerialNumberKey);
}

}  // namespace

QCoro::Task<int64_t> PosStorageProvider::serialNumber() {
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return 1;
    auto reading = storage->get<qint64>(posStorageCounterKey());
    const auto stored = co_await std::move(reading);
    co_return stored ? static_cast<int64_t>(*stored) : 1;
}

QCoro::Task<> PosStorageProvider::increaseSerialNumber() {
    auto reading = serialNumber();
    const int64_t counter = co_await std::move(reading);
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return;
    auto writing = storage->setValue(posStorageCounterKey(), QVariant(static_cast<qint64>(counter + 1)));
    co_await std::move(writing);
}

QCoro::Task<std::string> PosStorageProvider::nextSubNumberSuffix(QDateTime today) {
    auto reading = serialNumber();
    const int64_t counter = co_await std::move(reading);
    auto advancing = increaseSerialNumber();
    co_await std::move(advancing);
    co_return today.toString(QStringLiteral("yyyyMMdd")).toStdString() +
        QStringLiteral("%1").arg(static_cast<qint64>(counter), 5, 10, QLatin1Char('0')).toStdString();
}

QCoro::Task<std::string> PosStorageProvider::currentStoreNumber(int64_t storeId) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::string();
    data_module::StoreSelectByIdMessage message;
    message.storeId = storeId;
    auto request = worker->sendMessage<data_module::StoreEntity>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isRight() && answer.right() && answer.right()->number) co_return *answer.right()->number;
    co_return std::string();
}

std::string PosStorageProvider::subNumber(const std::string& storeNumber, const std::string& suffix) {
    if (storeNumber.empty()) return suffix;
    const std::string code =
        storeNumber.size() > 3 ? storeNumber.substr(storeNumber.size() - 3) : storeNumber;
    return code + "-" + suffix;
}

QCoro::Task<std::string> PosStorageProvider::nextSubNumber(int64_t storeId, QDateTime today) {
    auto asking = currentStoreNumber(storeId);
    const std::string storeNumber = co_await std::move(asking);
    auto taking = nextSubNumberSuffix(std::move(today));
    const std::string suffix = co_await std::move(taking);
    co_return subNumber(storeNumber, suffix);
}

}  // namespace pos_module
