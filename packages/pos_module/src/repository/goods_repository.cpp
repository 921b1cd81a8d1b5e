#include "pos_module/src/repository/goods_repository.h"

#include "core_module/src/di/di.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/inventory_verify.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/connection_checker_service.h"

namespace pos_module {

namespace {

using core_module::DI;
using data_module::AbsSyncWorker;

QCoro::Task<bool> goodsRepositoryInternetReachable() {
    auto check = zq_http_kit::ConnectionCheckerService::instance().check();
    co_return co_await std::move(check);
}

// A yes only when the worker answered exactly true.
template <class M>
QCoro::Task<bool> goodsRepositoryAskYes(M message) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return false;
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    co_return answer.isRight() && answer.right().value_or(false);
}

// The company's verification mode; none when the worker gave no answer.
QCoro::Task<std::optional<data_module::InventoryVerify>> goodsRepositoryVerifyMode(std::string companyId) {
    const auto worker = DI::tryGet<AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::CompanyQueryMandatoryInventoryVerificationMessage message;
    message.companyId = std::move(companyId);
    auto request = worker->sendMessage<std::string>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return data_module::inventoryVerifyFromName(*answer.right());
}

}  // namespace

GoodsRepository::GoodsRepository(ReachabilityProbe probe) : probe_(std::move(probe)) {
    if (!probe_) probe_ = goodsRepositoryInternetReachable;
}

QCoro::Task<bool> GoodsRepository::needsStockCheck() {
    // copied before the first suspension: the repository may go while the sync worker answers
    const auto probe = probe_;
    const auto session = DI::tryGet<PosSession>();
    const std::string companyId = session ? session->companyId() : std::string();
    const int64_t storeId = session ? session->storeId() : 0;

    auto modeRequest = goodsRepositoryVerifyMode(companyId);
    const auto mode = (co_await std::move(modeRequest)).value_or(data_module::InventoryVerify::always);
    bool applies = false;
    switch (mode) {
        case data_module::InventoryVerify::none:
            applies = false;
            break;
        case data_module::InventoryVerify::always:
            applies = true;
            break;
        case data_module::InventoryVerify::onlineOnly: {
            auto reachable = probe();
            applies = co_await std::move(reachable);
            break;
        }
    }
    if (!applies) co_return false;
    data_module::StoreQueryStoreBurdenMessage burden;
    burden.storeId = storeId;
    auto burdenRequest = goodsRepositoryAskYes(std::move(burden));
    const bool exempt = co_await std::move(burdenRequest);
    co_return !exempt;
}

QCoro::Task<bool> GoodsRepository::isCustomerCreditEnabled(std::string companyId) {
    data_module::CompanyQueryPosCustomerCreditEnabledMessage message;
    message.companyId = std::move(companyId);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<bool> GoodsRepository::isAutoAuthorizeCustomerCredit(std::string companyId) {
    data_module::CompanyQueryAutoAuthorizeCustomerCreditMessage message;
    message.companyId = std::move(companyId);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<bool> GoodsRepository::markSerialsSold(std::vector<std::string> numbers, int64_t storeId) {
    data_module::SerialUpdateSerialsStockStatusMessage message;
    message.storeId = storeId;
    message.numbers = std::move(numbers);
    message.inStock = false;
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

QCoro::Task<bool> GoodsRepository::flushRetailPrices(int64_t storeId,
                                                     std::vector<data_module::GoodsPosPullSpuItem> items) {
    data_module::GoodsFlushRetailPricesMessage message;
    message.storeId = storeId;
    message.items = std::move(items);
    auto request = goodsRepositoryAskYes(std::move(message));
    co_return co_await std::move(request);
}

}  // namespace pos_module
