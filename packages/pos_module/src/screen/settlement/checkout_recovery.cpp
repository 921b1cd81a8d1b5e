/*
 * Takes up checkout records left in the store when the application starts again, and finishes
 * sales that were already delivered. resumeInterruptedCheckouts walks the store's keys and passes
 * records in stage sent or done to finishDeliveredSale, which removes the cart, shows the result
 * if it is still owed, and ends in finishShownSale. That last step deletes the record, or keeps it
 * as done while the cart is still there. Sales not yet delivered are left untouched here; at most
 * one of their carts is handed to openSettlement. The record key doubles as the cart's uuid, which
 * ties the two stores together.
 */
#include "pos_module/src/screen/settlement/checkout_recovery.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <algorithm>
#include <vector>

namespace pos_module {

namespace {

// Matches the record key against the uuids of the open carts. An empty answer covers both no
// registered cart manager and no cart with that uuid.
std::optional<int64_t> checkoutRecoveryCartOf(const std::string& uuid) {
    const auto carts = core_module::DI::tryGet<CartDataManager>();
    if (!carts) return std::nullopt;
    for (const auto& cart : carts->carts())
        if (cart.uuid == uuid) return cart.id;
    return std::nullopt;
}

void checkoutRecoveryLog(const QString& what, const std::string& key) {
    core_module::app_log::info(what + QLatin1Char(' ') + QString::fromStdString(key));
}

// Default way to show a result. False means no navigator is registered, and finishDeliveredSale
// then leaves the record in stage sent.
bool checkoutRecoveryPush(std::shared_ptr<PaymentDataSource> source) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return false;
    // The push is not awaited, so true means the page was handed over, not that the cashier has
    // closed it.
    auto pushing = navigator->push(paymentResultRoute(std::move(source)));
    (void)pushing;  // the page is the cashier's now
    return true;
}

}  // namespace

QCoro::Task<> finishShownSale(std::shared_ptr<CheckoutRecordStore> store, int64_t storeId, std::string key,
                              CheckoutRecord record, bool cartGone) {
    if (cartGone) {
        auto removing = store->remove(storeId, key);
        const auto removed = co_await std::move(removing);
        checkoutRecoveryLog(removed ? QStringLiteral("结算记录删除 ") : QStringLiteral("结算记录删除失败 "),
                            key);
        co_return;
    }
    // Stage done is what keeps the next start from showing the result again: finishDeliveredSale
    // then retries the cart removal alone.
    record.stage = CheckoutRecord::Stage::done;
    auto writing = store->write(storeId, key, std::move(record));
    const auto written = co_await std::move(writing);
    // still sent: a restart shows the sale once more and removes its cart
    checkoutRecoveryLog(written ? QStringLiteral("结算记录完成 ") : QStringLiteral("结算记录完成失败 "), key);
}

QCoro::Task<> finishDeliveredSale(std::shared_ptr<CheckoutRecordStore> store, int64_t storeId,
                                  std::string key, CheckoutRecord record, std::optional<int64_t> cartId,
                                  CheckoutResultShow show) {
    auto order = data_module::OrdersVo::fromJson(zq_json_kit::parseJsonText(*record.order));
    // An order that cannot be parsed ends the work before the cart or the record is touched, so
    // both stay as they were.
    if (order.isLeft()) {
        checkoutRecoveryLog(QStringLiteral("结算记录订单无法读取 "), key);
        co_return;
    }
    // The receipt fields are stored beside the order JSON, so they have to be laid over the parsed
    // order before it reaches the result page.
    record.receipt.applyTo(order.right());
    if (!cartId) cartId = checkoutRecoveryCartOf(key);
    // Having no cart to remove counts as gone, which lets finishShownSale delete the record.
    bool cartGone = true;
    if (cartId) {
        if (const auto carts = core_module::DI::tryGet<CartDataManager>()) {
            auto removing = carts->removeCart(*cartId);
            cartGone = co_await std::move(removing);
            checkoutRecoveryLog(
                cartGone ? QStringLiteral("结算购物车已删除 成功") : QStringLiteral("结算购物车已删除 失败"),
                key);
        }
    }
    // A record in stage done skips the page. For example, a sale shown earlier whose cart could
    // not be removed comes here as done, tries the removal again and goes straight to
    // finishShownSale.
    if (record.stage == CheckoutRecord::Stage::sent) {
        auto source = std::make_shared<PaymentPaySource>(record.paidAmount, std::move(order.right()));
        if (!show(std::move(source))) co_return;  // not seen: the record keeps it for the next start
        checkoutRecoveryLog(QStringLiteral("结算结果已显示 "), key);
    }
    auto finishing = finishShownSale(store, storeId, key, std::move(record), cartGone);
    co_await std::move(finishing);
}

QCoro::Task<> resumeInterruptedCheckouts(CheckoutRecoveryOptions options) {
    const auto store = std::make_shared<CheckoutRecordStore>(
        options.folder.empty() ? CheckoutRecordStore::defaultFolder() : options.folder);
    const CheckoutResultShow show =
        options.showResult ? options.showResult : CheckoutResultShow(&checkoutRecoveryPush);
    std::optional<int64_t> openCart;
    for (const auto& key : store->keys(options.storeId)) {
        auto record = store->read(options.storeId, key);
        if (!record) continue;
        const bool delivered =
            record->stage == CheckoutRecord::Stage::sent || record->stage == CheckoutRecord::Stage::done;
        if (delivered) {
            checkoutRecoveryLog(QStringLiteral("结算记录恢复 "), key);
            auto finishing =
                finishDeliveredSale(store, options.storeId, key, std::move(*record), std::nullopt, show);
            // Awaited inside the loop, so one sale is finished before the next record is read.
            co_await std::move(finishing);
            continue;
        }
        const auto cart = checkoutRecoveryCartOf(key);
        if (record->stage == CheckoutRecord::Stage::unknown && !cart) {
            // a cart goes only once its sale was delivered (or said paid): an unreadable record
            // without its cart names no sale to take up, and would stay for good
            auto removing = store->remove(options.storeId, key);
            const auto removed = co_await std::move(removing);
            checkoutRecoveryLog(removed ? QStringLiteral("结算记录无法读取 购物车已删除 记录删除 ")
                                        : QStringLiteral("结算记录无法读取 购物车已删除 记录删除失败 "),
                                key);
            continue;
        }
        // one settlement at a time: the first open sale with a cart
        if (!openCart) openCart = cart;
    }
    auto sweeping = store->removeLeftovers(options.storeId);
    const auto swept = co_await std::move(sweeping);
    if (!swept) checkoutRecoveryLog(QStringLiteral("结算记录残留删除失败 "), std::to_string(options.storeId));
    // Runs last, after the delivered sales are finished and the leftovers swept, because it moves
    // the cashier to another screen.
    if (openCart && options.openSettlement) options.openSettlement(*openCart);
}

}  // namespace pos_module
