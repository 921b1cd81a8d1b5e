#include "data_module/src/sync_worker/cart_order_handlers.h"

#include "core_base/src/base/type_text.h"
#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/app/order_table.h"
#include "data_module/src/db/table/enterprise/order_number_table.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/worker/enterprise_data_jobs.h"
#include "data_module/src/vo/orders_vo.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

// The table of the registered user database; throws while none is registered.
template <class T>
std::shared_ptr<T> cartOrderAppTable() {
    return core_module::DI::get<AppDatabase>()->call<T>();
}

// The rule and the devices a number is made of, pulled into an enterprise file made anew, so that
// the next number keeps its form. A failure leaves the default rule to the draw.
QCoro::Task<> pullNumberingAgain(std::shared_ptr<EnterpriseDatabase> db, std::string companyId) {
    const auto api = getOrNull<zq_http_kit::ApiService>();
    if (!api) co_return;
    const EnterpriseJobContext context{.companyId = std::move(companyId),
                                       .enterpriseDatabase = [db] { return db; }};
    try {
        co_await runOrderRuleJob(api, context);
        co_await runDeviceJob(api, context);
    } catch (...) {
        logError("单号规则重新拉取失败", {.error = core_module::currentExceptionText()});
    }
}

// The company's rule as stored; a row that can't be read (a damaged value in a page that still
// reads) is dropped, and none is answered for it.
std::optional<StoredOrderRule> readRuleOrDropIt(EnterpriseDatabase& db, const std::string& companyId,
                                                bool& dropped) {
    const auto read = [&] { return db.call<OrderNumberTable>()->queryRule(companyId); };
    try {
        return db.readRecovering(read);
    } catch (...) {
        logError("单号规则无法读取，已丢弃并重新拉取", {.error = core_module::currentExceptionText()});
    }
    dropped = true;
    try {
        db.call<OrderNumberTable>()->removeRule(companyId);
    } catch (...) {
        db.recoverIfDamaged();
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<bool> CartDeleteHandler::handle(CartDeleteMessage message) {
    co_return cartOrderAppTable<CartTable>()->remove(message.storeId, message.userId, message.uuid);
}

QCoro::Task<bool> CartUpsertHandler::handle(CartUpsertMessage message) {
    co_return cartOrderAppTable<CartTable>()->upsert(message.cart, message.storeId, message.userId,
                                                     message.uuid);
}

QCoro::Task<std::optional<bool>> CartMarkCheckoutHandler::handle(CartMarkCheckoutMessage message) {
    co_return cartOrderAppTable<CartTable>()->markCheckout(
        message.storeId, message.userId, message.uuid, {.number = message.number, .began = message.began});
}

QCoro::Task<std::optional<JsonMap>> CartCheckoutMarkHandler::handle(CartCheckoutMarkMessage message) {
    const auto mark =
        cartOrderAppTable<CartTable>()->checkoutMark(message.storeId, message.userId, message.uuid);
    if (!mark) co_return std::nullopt;
    co_return JsonMap(json::Json{{"number", mark->number}, {"began", mark->began}});
}

QCoro::Task<std::vector<JsonMap>> OrderQueryAllByStoreIdHandler::handle(
    OrderQueryAllByStoreIdMessage message) {
    const auto users = core_module::DI::get<AppDatabase>();
    auto orders = users->call<OrderTable>()->queryAllByStoreId(message.storeId, message.includePosInfoList);
    // a damaged page hides the waiting sales: the file is set aside and they are salvaged
    if (users->recoverIfDamaged())
        orders = users->call<OrderTable>()->queryAllByStoreId(message.storeId, message.includePosInfoList);
    std::vector<JsonMap> maps;
    maps.reserve(orders.size());
    for (const auto& order : orders) maps.emplace_back(order.toJson());
    co_return maps;
}

QCoro::Task<std::optional<JsonMap>> DatabaseSalvageQueryHandler::handle(DatabaseSalvageQueryMessage) {
    const auto users = getOrNull<AppDatabase>();
    if (!users) co_return std::nullopt;
    // a damaged page no read has met yet is met here, so that the cashier hears of it now
    if (const auto& connection = users->connection()) readEveryOrderRow(*connection);
    users->recoverIfDamaged();
    const auto salvage = users->takeSalvage();
    // rows damaged inside a page that still reads: the upload skips them, so the cashier hears of them
    const auto unsendable = users->call<OrderTable>()->queryUnsendable();
    if (!salvage && unsendable.empty()) co_return std::nullopt;
    json::Json answer = json::Json::object();
    if (salvage)
        answer = json::Json{{"aside", zq_database_kit::pathText(salvage->aside)},
                            {"kept", salvage->kept},
                            {"unreadable", salvage->unreadable},
                            {"nothingRead", salvage->nothingRead}};
    json::Json unsent = json::Json::array();
    for (const auto& order : unsendable) {
        json::Json lines = json::Json::array();
        for (const auto& line : order.lines.read)
            lines.push_back({{"name", line.name},
                             {"goodsId", line.goodsId},
                             {"quantity", line.quantity},
                             {"total", line.total}});
        json::Json payments = json::Json::array();
        for (const auto& payment : order.payments.read)
            payments.push_back({{"method", payment.method}, {"amount", payment.amount}});
        unsent.push_back({{"number", order.number},
                          {"time", order.time},
                          {"amount", order.amount},
                          {"lines", std::move(lines)},
                          {"linesWhole", order.lines.whole},
                          {"payments", std::move(payments)},
                          {"paymentsWhole", order.payments.whole},
                          {"row", order.rowId},
                          {"sendable", order.salvaged.sendable()},
                          {"refusal", salvageRefusalText(order.salvaged.refusal)},
                          {"missing", order.salvaged.missing}});
    }
    answer["unsent"] = std::move(unsent);
    co_return JsonMap(std::move(answer));
}

QCoro::Task<std::optional<JsonMap>> DamagedOrderReleaseHandler::handle(DamagedOrderReleaseMessage message) {
    const auto released = cartOrderAppTable<OrderTable>()->releaseSalvaged(message.rowId);
    if (!released) co_return std::nullopt;
    logInfo("受损订单确认上传 row " + std::to_string(message.rowId) + " refusal " +
            salvageRefusalText(released->refusal));
    co_return JsonMap(json::Json{{"released", released->sendable()},
                                 {"refusal", salvageRefusalText(released->refusal)},
                                 {"missing", released->missing}});
}

QCoro::Task<std::vector<std::string>> OrderQueryShiftOrdersHandler::handle(
    OrderQueryShiftOrdersMessage message) {
    co_return cartOrderAppTable<OrderTable>()->queryShiftOrders(message.storeId, message.shiftId);
}

QCoro::Task<std::optional<JsonMap>> OrderNumberQueryOrderNumberRuleHandler::handle(
    OrderNumberQueryOrderNumberRuleMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return std::nullopt;
    // whatever the damage, selling goes on: a damaged page makes the file anew, a damaged row is
    // dropped, and the rule is pulled again (offline, the default rule draws past every used number)
    bool dropped = false;
    auto stored = readRuleOrDropIt(*db, message.companyId, dropped);
    if (db->takeRemade() || dropped) {
        co_await pullNumberingAgain(db, message.companyId);
        bool droppedAgain = false;
        stored = readRuleOrDropIt(*db, message.companyId, droppedAgain);
    }
    if (!stored) co_return std::nullopt;
    json::Json pair = json::Json::object();
    pair["rule"] = stored->rule ? *stored->rule : json::Json(nullptr);
    pair["retailNumber"] = stored->retailNumber ? json::Json(*stored->retailNumber) : json::Json(nullptr);
    co_return JsonMap(pair);
}

}  // namespace data_module
