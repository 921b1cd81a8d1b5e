#pragma once

#include "core_base/src/base/stream.h"

#include <functional>
#include <memory>

namespace pos_module {

class CartListBloc;
struct CartListState;

// The shared cart list's bloc, with `subscription` rendering each of its states from the current
// one on; none registered: an empty cart is rendered once and no bloc answered.
std::shared_ptr<CartListBloc> followCartList(core_module::StreamSubscription& subscription,
                                             const std::function<void(const CartListState&)>& render);

}  // namespace pos_module
