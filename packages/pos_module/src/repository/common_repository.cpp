/*
 * Answers whether the company is integrated with Digitax by passing the question on to an
 * OrderRepository that is settled once, at construction.
 */
#include "pos_module/src/repository/common_repository.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/order_repository.h"
#include "zq_http_kit/src/api_service.h"

#include <utility>

namespace pos_module {

namespace {

std::shared_ptr<OrderRepository> commonRepositoryOrders() {
    if (auto registered = core_module::DI::tryGet<OrderRepository>()) return registered;
    // The new instance is not registered in DI, so only this repository holds it.
    return std::make_shared<OrderRepository>(core_module::DI::tryGet<zq_http_kit::ApiService>());
}

}  // namespace

CommonRepository::CommonRepository(std::shared_ptr<OrderRepository> orders)
    : orders_(orders ? std::move(orders) : commonRepositoryOrders()) {}

QCoro::Task<bool> CommonRepository::isDigitaxIntegrated() {
    const auto orders = orders_;  // the repository may go while the server answers
    auto asking = orders->isDigitaxIntegrated();
    co_return co_await std::move(asking);
}

}  // namespace pos_module
