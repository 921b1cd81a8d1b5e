#pragma once

// The POS repositories as the binding registers them (a new one at each look-up), or one made here
// over the registered ApiService where nothing is registered (a test without the binding).

#include <memory>

namespace pos_module {

class GoodsRepository;
class MemberRepository;
class OrderRepository;

std::shared_ptr<GoodsRepository> registeredGoodsRepository();
std::shared_ptr<MemberRepository> registeredMemberRepository();
std::shared_ptr<OrderRepository> registeredOrderRepository();

}  // namespace pos_module
