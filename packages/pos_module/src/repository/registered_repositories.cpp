/*
 * Hands out repositories from DI and builds one on the spot when DI has none. The built one is not
 * registered, so two such calls give two separate objects.
 */
#include "pos_module/src/repository/registered_repositories.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {

using core_module::DI;

std::shared_ptr<GoodsRepository> registeredGoodsRepository() {
    if (auto registered = DI::tryGet<GoodsRepository>()) return registered;
    return std::make_shared<GoodsRepository>();
}

std::shared_ptr<MemberRepository> registeredMemberRepository() {
    if (auto registered = DI::tryGet<MemberRepository>()) return registered;
    // The service is looked up just for this fallback; a registered repository keeps whatever
    // service it was made with.
    return std::make_shared<MemberRepository>(DI::tryGet<zq_http_kit::ApiService>());
}

std::shared_ptr<OrderRepository> registeredOrderRepository() {
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::tryGet<zq_http_kit::ApiService>());
}

}  // namespace pos_module
