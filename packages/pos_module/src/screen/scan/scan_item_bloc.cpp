/*
 * Looks a scanned code up, adds the line found to the cart and emits a line for the card. The two
 * lines can differ: the cart gets just what was scanned, while the card shows it together with
 * what the cart already held. A failed lookup shows a toast and changes neither the cart nor the
 * state.
 */
#include "pos_module/src/screen/scan/scan_item_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/services/scan_code_service.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace pos_module {

using data_module::SkuItem;

// Hashes the uuid alone, so a line whose quantity has changed keeps its hash; 0 stands for no
// item.
std::size_t ScanItemState::hash() const {
    return item ? std::hash<std::string>()(item->uuid) : 0;
}

QString ScanItemState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const SkuItem& line) {
        return QString::fromStdString(line.toJson().dump());
    }});
}

// Without a cart list here or in DI, cartList_ stays null: scans are then shown but added to no
// cart.
ScanItemBloc::ScanItemBloc(std::shared_ptr<CartListBloc> cartList, std::shared_ptr<ScanCodeService> service)
    : BaseBloc(ScanItemState{}),
      cartList_(cartList ? std::move(cartList) : core_module::DI::tryGet<CartListBloc>()),
      service_(service ? std::move(service) : std::make_shared<ScanCodeService>()) {
    on<SalesOrderScanItemScanEvent>(&ScanItemBloc::handleScan);
    on<ScanItemTimeoutEvent>(&ScanItemBloc::handleTimeout);
}

ScanItemBloc::~ScanItemBloc() {
    *alive_ = false;
    if (!isClosed()) close();
}

QCoro::Task<> ScanItemBloc::handleScan(const SalesOrderScanItemScanEvent& event) {
    // The bloc can be destroyed during the await. These copies outlive it, and *alive must be
    // tested before isClosed(), which already reads the object.
    const auto alive = alive_;
    const auto service = service_;
    auto scanning = service->scan(event.code);
    auto answer = co_await std::move(scanning);
    if (!*alive || isClosed()) co_return;
    if (answer.isLeft()) {
        core_module::showToast(scanCodeMessage(answer.left()));
        co_return;
    }
    SkuItem line = answer.right();
    SkuItem shown = line;
    if (cartList_) {
        // the lines as the cart holds them before the cart list bloc applies this one
        for (const auto& existing : cartList_->cart().items) {
            // Promotion lines are passed over, and the first other line with the same id is the
            // one counted in.
            if (existing.id != line.id || existing.promotion) continue;
            if (!existing.isSerial) {
                // With 2 in the cart and 1 scanned, the card shows 3 while the cart list gets the
                // scanned 1.
                shown.quantity = line.quantity + existing.quantity;
            } else {
                // The new serials go before those in the cart: scanning "S2" with "S1" in the cart
                // shows S2, S1.
                std::vector<std::string> serials = line.serials;
                serials.insert(serials.end(), existing.serials.begin(), existing.serials.end());
                shown = line.copyWith({.serials = std::move(serials)});
            }
            break;
        }
        // Moved from only here, after the loop has read it for the last time.
        cartList_->add(CartListAddScanSkuItem{std::move(line)});
    }
    emit(state().copyWith(std::move(shown)));
}

void ScanItemBloc::handleTimeout(const ScanItemTimeoutEvent&) {
    // This copyWith replaces the item rather than keeping the old one for nullopt, so the call
    // empties the card.
    emit(state().copyWith(std::nullopt));
}

}  // namespace pos_module
