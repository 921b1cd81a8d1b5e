/*
 * Turns a scanned code into a cart line and publishes the new cart state. The code is first
 * resolved by a scan service, whose failure ends in a toast with the cart untouched here; the
 * found item then goes to the shared cart operations.
 */
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/services/scan_code_service.h"

#include <utility>

namespace pos_module {

QCoro::Task<> CartListBloc::onScan(const CartListScanCodeEvent& event) {
    if (refusedWhileLocked()) co_return;
    const auto alive = alive_;
    ScanCodeService service(repository_, carts_);
    auto scanning = service.scan(event.code);
    auto answer = co_await std::move(scanning);
    // The flag is read first: after a suspension the bloc may be gone, and isClosed() would touch
    // it.
    if (!*alive || isClosed()) co_return;
    if (answer.isLeft()) {
        core_module::showToast(scanCodeMessage(answer.left()));
        co_return;
    }
    const int64_t storeId = currentStoreId();
    // Captures the repository and store by value, so the lookup does not need the bloc.
    cart::PriceLookup lookup = [repository = repository_, storeId](int64_t goodsId, int64_t skuId) {
        return repository->queryGoodsPrice(storeId, goodsId, skuId);
    };
    auto adding = cart::addSku(*cart_, std::move(answer.right()), std::move(lookup), true);
    co_await std::move(adding);
    if (!*alive || isClosed()) co_return;
    emitCartState();
}

void CartListBloc::onUpdateServerTime(const CartListUpdateServerTimeEvent& event) {
    cart_->setTime(event.time);
    emitCartState();
}

}  // namespace pos_module
