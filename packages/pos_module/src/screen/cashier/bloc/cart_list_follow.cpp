/*
 * Connects a view to the registered cart list bloc, or shows it an empty cart when there is none.
 */
#include "pos_module/src/screen/cashier/bloc/cart_list_follow.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

namespace pos_module {

std::shared_ptr<CartListBloc> followCartList(core_module::StreamSubscription& subscription,
                                             const std::function<void(const CartListState&)>& render) {
    auto bloc = core_module::DI::tryGet<CartListBloc>();
    if (!bloc) {
        render(CartListState{});
        return nullptr;
    }
    // Listening starts before the first render, so a state emitted during that render is not
    // missed.
    subscription = bloc->stream().listen(render);
    render(bloc->state());
    return bloc;
}

}  // namespace pos_module
