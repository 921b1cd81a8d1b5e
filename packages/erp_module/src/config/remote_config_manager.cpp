/*
 * Holds one copy of the business configuration and answers yes-or-no questions from it without a
 * request. A refresh fetches a new record and overwrites the copy, so answers given earlier don't
 * change by themselves. The approval checks combine the general switch with one bit of the mask
 * for the document's area.
 */
#include "erp_module/src/config/remote_config_manager.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {
// Taking the pointer by value keeps the manager alive until the answer has been stored.
QCoro::Task<> remoteConfigRefreshed(std::shared_ptr<RemoteConfigManager> config) {
    auto refreshing = config->refreshBusinessConfig();
    const auto answer = co_await std::move(refreshing);
    (void)answer;
}
}  // namespace

std::shared_ptr<RemoteConfigManager> RemoteConfigManager::registeredOrNew() {
    if (auto held = core_module::DI::tryGet<RemoteConfigManager>()) return held;
    return std::make_shared<RemoteConfigManager>();
}

void RemoteConfigManager::refreshUnwaited(std::shared_ptr<RemoteConfigManager> config) {
    auto refreshing = remoteConfigRefreshed(std::move(config));
    (void)refreshing;
}

QCoro::Task<ErpResult<BusinessConfigEntity>> RemoteConfigManager::refreshBusinessConfig() {
    // A service given at construction wins over the registered one.
    auto api = api_ ? api_ : core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return core_module::Left<zq_http_kit::APIError>{zq_http_kit::APIError()};
    auto loading = getBusinessConfigAll(*api);
    auto result = co_await loading;
    if (result.isRight() && result.right()) config_ = *result.right();
    co_return result;
}

bool RemoteConfigManager::isDocumentMaskEnabled(SalesBizType type) const {
    // A sales mask of 0 answers false here, before maskSelects is asked.
    return isBillAutoAudit() && config_.documentMaskSales != 0 &&
           maskSelects(config_.documentMaskSales, bizTypePosition(type));
}

bool RemoteConfigManager::isInventoryDocumentMaskEnabled(InventoryBizType type) const {
    return isBillAutoAudit() && maskSelects(config_.documentMaskInventory, bizTypePosition(type));
}

bool RemoteConfigManager::isFinanceDocumentMaskEnabled(FinanceBizType type) const {
    return isBillAutoAudit() && maskSelects(config_.documentMaskFinance, bizTypePosition(type));
}

}  // namespace erp_module
