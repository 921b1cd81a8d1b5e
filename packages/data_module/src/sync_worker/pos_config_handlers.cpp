/*
 * Answers requests by turning message fields into one table call each. The settings handlers go
 * through posConfigTable(), so they fail there without a user database; the template and payment
 * handlers ask with getOrNull, answer empty instead, and read through readRecovering. Payment
 * methods leave as JSON maps built recursively, while the optional entities need the codecs at the
 * end.
 */
#include "data_module/src/sync_worker/pos_config_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/app/pos_config_table.h"
#include "data_module/src/db/table/enterprise/receipt_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "service_module/src/pos/open_store_payment.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

// The settings table of the registered user database; throws while none is registered.
std::shared_ptr<PosConfigTable> posConfigTable() {
    return core_module::DI::get<AppDatabase>()->call<PosConfigTable>();
}

// Writes an absent value as JSON null instead of leaving its key out, so a reader finds the same
// keys in each method's map.
template <class T>
json::Json openPaymentOptional(const std::optional<T>& value) {
    if (!value) return nullptr;
    // The branch is chosen at compile time: a QString has to become a UTF-8 std::string for the
    // JSON library, while the other types are handed over as they are.
    if constexpr (std::is_same_v<T, QString>) {
        return value->toStdString();
    } else {
        return *value;
    }
}

// The method under the names of its fields, children included.
json::Json openStorePaymentJson(const service_module::OpenStorePayment& method) {
    // Children go through this same function, so a method with two children yields a "children"
    // array of two full maps. A method without children ends the recursion and gets an empty
    // array, not null.
    json::Json children = json::Json::array();
    for (const auto& child : method.children) children.push_back(openStorePaymentJson(child));
    json::Json map = json::Json::object();
    map["id"] = method.id;
    map["name"] = method.name.toStdString();
    map["status"] = method.status;
    map["isDefault"] = method.isDefault;
    map["accountType"] = method.accountType;
    map["paymentType"] = method.paymentType;
    map["icon"] = method.icon.toStdString();
    map["children"] = std::move(children);
    map["platformId"] = openPaymentOptional(method.platformId);
    map["platformName"] = openPaymentOptional(method.platformName);
    map["customerNumber"] = openPaymentOptional(method.customerNumber);
    map["countryCode"] = openPaymentOptional(method.countryCode);
    map["valueVal"] = method.valueVal;
    return map;
}

}  // namespace

QCoro::Task<std::optional<PosConfig>> PosConfigQueryConfigHandler::handle(
    PosConfigQueryConfigMessage message) {
    co_return posConfigTable()->queryConfig(message.userId);
}

QCoro::Task<> PosConfigUpdateSalesTrendSelectorsHandler::handle(
    PosConfigUpdateSalesTrendSelectorsMessage message) {
    // The table call runs to its end before co_return, so the empty answer means that it returned;
    // what it throws fails the request.
    posConfigTable()->updateSalesTrendSelectors(message.userId, message.salesTrendSelectors);
    co_return;
}

QCoro::Task<> PosConfigUpdateSalesMetricsSelectorsHandler::handle(
    PosConfigUpdateSalesMetricsSelectorsMessage message) {
    posConfigTable()->updateSalesMetricsSelectors(message.userId, message.salesMetricsSelectors);
    co_return;
}

QCoro::Task<> PosConfigUpdateSalesProductFieldHandler::handle(
    PosConfigUpdateSalesProductFieldMessage message) {
    posConfigTable()->updateSalesProductField(message.userId, message.salesProductField);
    co_return;
}

QCoro::Task<> PosConfigUpdateDateHandler::handle(PosConfigUpdateDateMessage message) {
    // The tag and both chart dates go in one call, so a sender that wants to change just one of
    // them still has to fill in the other two.
    posConfigTable()->updateDate(message.userId, message.dateTag, message.chartStartDate,
                                 message.chartEndDate);
    co_return;
}

QCoro::Task<std::optional<ReceiptEntity>> ReceiptQueryReceiptTemplateHandler::handle(
    ReceiptQueryReceiptTemplateMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return std::nullopt;
    // The table is fetched inside the lambda, so a repeated read would start from the database
    // again and not from a table object taken earlier.
    co_return db->readRecovering(
        [&] { return db->call<ReceiptTable>()->queryTemplate(message.companyId, message.isRefund); });
}

QCoro::Task<std::vector<JsonMap>> StoreGetPaymentListHandler::handle(StoreGetPaymentListMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return std::vector<JsonMap>{};
    std::vector<JsonMap> maps;
    // The methods are read completely before the first map is built, so the conversion below lies
    // outside the recovery. The maps keep the order that queryPayTypes gives.
    const auto methods =
        db->readRecovering([&] { return db->call<StoreConfigTable>()->queryPayTypes(message.storeId); });
    for (const auto& method : methods) maps.emplace_back(openStorePaymentJson(method));
    co_return maps;
}

}  // namespace data_module

PAVU_SYNC_CODEC(std::optional<data_module::PosConfig>);
PAVU_SYNC_CODEC(std::optional<data_module::ReceiptEntity>);
