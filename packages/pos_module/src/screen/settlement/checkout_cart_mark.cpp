/*
 * Writes and reads the checkout mark in a cart's database row by sending messages to the sync
 * worker. Both coroutines first resolve the key through checkoutCartRowOf, which supplies the
 * worker and the store and user ids that address the row. They differ on trouble: writing reports
 * a refused save as a failure, while reading answers with no mark.
 */
#include "pos_module/src/screen/settlement/checkout_cart_mark.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <algorithm>
#include <memory>

namespace pos_module {

namespace {

// Holds the worker by shared pointer, so it stays alive while a coroutine is suspended waiting for
// its answer.
struct CheckoutCartRow {
    std::shared_ptr<data_module::AbsSyncWorker> worker;
    int64_t storeId = 0;
    int64_t userId = 0;
};

// None when the cart manager or the worker is not registered, or when no cart of the manager has
// this key.
std::optional<CheckoutCartRow> checkoutCartRowOf(const std::string& key) {
    const auto carts = core_module::DI::tryGet<CartDataManager>();
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!carts || !worker) return std::nullopt;
    const auto& all = carts->carts();
    if (std::none_of(all.begin(), all.end(), [&](const auto& cart) { return cart.uuid == key; }))
        return std::nullopt;
    return CheckoutCartRow{.worker = worker, .storeId = carts->storeId(), .userId = carts->userId()};
}

}  // namespace

QCoro::Task<CheckoutStepResult> markCheckoutCart(std::string key, data_module::CartCheckoutMark mark) {
    const auto row = checkoutCartRowOf(key);
    // A key without a row counts as done, so the checkout goes on without a mark.
    if (!row) co_return CheckoutStepResult::done();
    data_module::CartMarkCheckoutMessage message;
    message.uuid = key;
    message.storeId = row->storeId;
    message.userId = row->userId;
    message.number = std::move(mark.number);
    message.began = std::move(mark.began);
    auto request = row->worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    // An error or an empty answer fails the step; a plain false means only that no stored row was
    // found, which is logged below and still counts as done.
    if (answer.isLeft() || !answer.right()) {
        core_module::app_log::error(QStringLiteral("结算购物车标记写入失败 ") + QString::fromStdString(key));
        co_return CheckoutStepResult::failed(data_module::LocalSaveFailure::other);
    }
    // a cart never stored sells on: its record's own files still name the sale
    if (!*answer.right())
        core_module::app_log::warn(QStringLiteral("结算购物车未保存 无法标记 ") +
                                   QString::fromStdString(key));
    co_return CheckoutStepResult::done();
}

QCoro::Task<std::optional<data_module::CartCheckoutMark>> checkoutCartMark(std::string key) {
    const auto row = checkoutCartRowOf(key);
    if (!row) co_return std::nullopt;
    data_module::CartCheckoutMarkMessage message;
    message.uuid = key;
    message.storeId = row->storeId;
    message.userId = row->userId;
    auto request = row->worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    const auto& map = answer.right()->json();
    const auto number = map.value("number", std::string());
    // The number is what makes a mark: a row with only a start time gives none, while a number
    // without a start time gives a mark whose began is empty.
    if (number.empty()) co_return std::nullopt;
    co_return data_module::CartCheckoutMark{.number = number, .began = map.value("began", std::string())};
}

}  // namespace pos_module
