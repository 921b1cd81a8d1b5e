/*
 * Fills the enterprise database from four server requests, one per job. The jobs share one order:
 * await the answer, leave on a stop or an error, check the content, and only then fetch the
 * database and write. The stop flag and the database are read after the await because either can
 * change while the request is out.
 */
#include "data_module/src/sync_worker/worker/enterprise_data_jobs.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/api/enterprise_pull_api.h"
#include "data_module/src/api/settings_answer_shape.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/db/table/enterprise/order_number_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/entity/company_config_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

// A wrong answer keeps what is stored; the line says why the settings did not change.
bool settingsJobRefused(const std::string& what, const std::string& fault) {
    logInfo(what + "数据格式错误，保留本地数据: " + fault);
    return false;
}

}  // namespace

QCoro::Task<bool> runCompanyConfigJob(std::shared_ptr<zq_http_kit::ApiService> api,
                                      EnterpriseJobContext context) {
    auto answer = co_await getBusinessConfigMap(*api);
    // The error side is ruled out before the payload is read. A missing payload ends the job
    // silently here, while the device and payment jobs log it.
    if (context.isStopped() || answer.isLeft() || !answer.right()) co_return false;
    const auto& config = *answer.right();
    if (const auto fault = companyConfigShapeFault(config)) co_return settingsJobRefused("公司配置", *fault);
    const auto db = context.database();
    if (!db) co_return false;
    // Both writes are tried even if the first answers false, and the job succeeds only when both
    // do.
    const bool configStored = db->call<CompanyConfigTable>()->upsert(context.companyId, config);
    const auto entity = fromJsonAsT<CompanyConfigEntity>(config);
    // If the configuration yields no entity, false is written as the store's burden flag.
    const bool burdenStored =
        db->call<StoreConfigTable>()->updateBurden(context.storeId, entity && entity->burden);
    co_return configStored&& burdenStored;
}

QCoro::Task<bool> runDeviceJob(std::shared_ptr<zq_http_kit::ApiService> api, EnterpriseJobContext context) {
    auto answer = co_await posDeviceMappingList(*api);
    if (context.isStopped() || answer.isLeft()) co_return false;
    // Only a missing list is refused; an empty one goes on to the upsert.
    if (!answer.right()) co_return settingsJobRefused("设备列表", "no list of devices");
    const auto db = core_module::DI::get<EnterpriseDatabase>();
    db->call<DeviceIdentifierTable>()->upsertAll(*answer.right());
    co_return true;
}

QCoro::Task<bool> runOrderRuleJob(std::shared_ptr<zq_http_kit::ApiService> api,
                                  EnterpriseJobContext context) {
    auto answer = co_await getDocNumberRule(*api);
    if (context.isStopped() || answer.isLeft() || !answer.right()) co_return false;
    // The shape is checked before the database is fetched, so a malformed rule never reaches the
    // table.
    if (const auto fault = orderRuleShapeFault(*answer.right()))
        co_return settingsJobRefused("单号规则", *fault);
    const auto db = context.database();
    if (!db) co_return false;
    // The rule is keyed by company, while payment methods are keyed by store.
    db->call<OrderNumberTable>()->upsert(context.companyId, *answer.right());
    co_return true;
}

QCoro::Task<bool> runPaymentJob(std::shared_ptr<zq_http_kit::ApiService> api, EnterpriseJobContext context) {
    auto answer = co_await getStorePayType(*api);
    if (context.isStopped() || answer.isLeft()) co_return false;
    if (!answer.right()) co_return settingsJobRefused("支付方式", "no list of payment methods");
    const auto db = context.database();
    if (!db) co_return false;
    // The table's own answer becomes the job's result, unlike the device and rule jobs, which
    // answer true once the write has returned.
    co_return db->call<StoreConfigTable>()->updatePayTypes(context.storeId, *answer.right());
}

}  // namespace data_module
