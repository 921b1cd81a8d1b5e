#include "data_module/src/repository/payment_method_repository.h"

#include "core_base/src/di/di.h"
#include "data_module/src/api/enterprise_pull_api.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/store_payment_methods.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "service_module/src/pos/open_store_payment.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <string>

namespace data_module {

namespace {

using service_module::OpenStorePayment;

QString paymentRepositoryText(const json::Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) return {};
    return QString::fromStdString(found->get<std::string>());
}

qint64 paymentRepositoryInteger(const json::Json& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_number_integer() ? found->get<qint64>() : 0;
}

// The sync worker writes each method under the names of its fields; this reads that form back.
OpenStorePayment paymentRepositoryMethodOf(const json::Json& map) {
    OpenStorePayment method;
    if (!map.is_object()) return method;
    method.id = paymentRepositoryInteger(map, "id");
    method.name = paymentRepositoryText(map, "name");
    method.status = paymentRepositoryInteger(map, "status");
    method.isDefault = paymentRepositoryInteger(map, "isDefault");
    method.accountType = paymentRepositoryInteger(map, "accountType");
    method.paymentType = paymentRepositoryInteger(map, "paymentType");
    method.icon = paymentRepositoryText(map, "icon");
    if (const auto children = map.find("children"); children != map.end() && children->is_array()) {
        for (const auto& child : *children) method.children.push_back(paymentRepositoryMethodOf(child));
    }
    if (const auto id = map.find("platformId"); id != map.end() && id->is_number_integer())
        method.platformId = id->get<qint64>();
    if (const auto name = map.find("platformName"); name != map.end() && name->is_string())
        method.platformName = QString::fromStdString(name->get<std::string>());
    if (const auto number = map.find("customerNumber"); number != map.end() && number->is_string())
        method.customerNumber = QString::fromStdString(number->get<std::string>());
    if (const auto code = map.find("countryCode"); code != map.end() && code->is_string())
        method.countryCode = QString::fromStdString(code->get<std::string>());
    method.valueVal = paymentRepositoryInteger(map, "valueVal");
    return method;
}

// No worker, no answer or a failed one: nothing stored.
QCoro::Task<std::vector<OpenStorePayment>> paymentRepositoryLocal(std::shared_ptr<AbsSyncWorker> worker,
                                                                  int64_t storeId) {
    std::vector<OpenStorePayment> methods;
    if (!worker) co_return methods;
    StoreGetPaymentListMessage message;
    message.storeId = storeId;
    auto request = worker->sendMessage<std::vector<JsonMap>>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return methods;
    for (const auto& map : *answer.right()) methods.push_back(paymentRepositoryMethodOf(map.json()));
    co_return methods;
}

// The server's entities; empty when it could not be asked or sent none.
QCoro::Task<std::vector<StorePaymentEntity>> paymentRepositoryRemote(
    std::shared_ptr<zq_http_kit::ApiService> api) {
    if (!api) co_return std::vector<StorePaymentEntity>{};
    auto request = getStorePayType(*api);
    auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return std::vector<StorePaymentEntity>{};
    co_return std::move(*answer.right());
}

}  // namespace

QCoro::Task<std::vector<OpenStorePayment>> PaymentMethodRepository::getStorePayments(int64_t storeId) {
    const auto worker = core_module::DI::tryGet<AbsSyncWorker>();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();

    auto localRequest = paymentRepositoryLocal(worker, storeId);
    auto local = co_await std::move(localRequest);
    if (!local.empty()) co_return local;

    auto remoteRequest = paymentRepositoryRemote(api);
    auto entities = co_await std::move(remoteRequest);
    if (entities.empty()) co_return local;

    if (worker) {
        StoreUpdatePaymentListMessage update;
        update.storeId = storeId;
        update.payments = entities;
        // a failed write only means the next call asks the server again
        auto stored = worker->sendMessage<bool>(std::move(update));
        (void)co_await std::move(stored);
    }
    co_return toOpenStorePayments(entities);
}

QCoro::Task<std::vector<OpenStorePayment>> PaymentMethodRepository::getLocalStorePayments(int64_t storeId) {
    auto reading = paymentRepositoryLocal(core_module::DI::tryGet<AbsSyncWorker>(), storeId);
    co_return co_await std::move(reading);
}

}  // namespace data_module
