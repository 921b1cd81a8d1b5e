/*
 * Loads a store's serial numbers for one goods and keeps the list of chosen ones. A load event
 * sets the loading flag and the earlier choice, asks the API and then stores either the goods'
 * numbers or an error. A toggle event changes the choice alone. Both handlers copy the state,
 * change the copy and emit it, so a listener gets whole states.
 */
#include "pos_module/src/screen/redemption/redeem_serial_select_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/api_service.h"

#include <algorithm>

namespace pos_module {

// The compare is exact, so case and spaces count.
bool RedeemSerialSelectState::isChosen(const std::string& serial) const {
    return std::find(serials.begin(), serials.end(), serial) != serials.end();
}

QString RedeemSerialSelectState::toString() const {
    // the lists by their counts: a goods may have thousands of numbers
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const std::vector<data_module::SerialGoodsEntity>& goods) {
                       return QString::number(goods.size());
                   },
                   [](const std::vector<std::string>& serials) { return QString::number(serials.size()); }});
}

RedeemSerialSelectBloc::RedeemSerialSelectBloc() : BaseBloc(RedeemSerialSelectState{}) {
    on<RedeemSerialSelectLoadEvent>(&RedeemSerialSelectBloc::onLoad);
    on<RedeemSerialSelectToggleEvent>(&RedeemSerialSelectBloc::onToggle);
}

RedeemSerialSelectBloc::~RedeemSerialSelectBloc() {
    // An owner may have closed the bloc already, as the select page does in its own destructor.
    if (!isClosed()) close();
}

QCoro::Task<> RedeemSerialSelectBloc::onLoad(const RedeemSerialSelectLoadEvent& event) {
    // Taken before the wait, because the bloc may be gone when the answer comes; nothing of `this`
    // may be touched until it is checked.
    const auto alive = lifetime();
    auto next = state();
    next.loading = true;
    next.error.clear();
    // Set before the request, so the earlier choice stays even when the load fails.
    next.serials = event.serials;
    emit(std::move(next));
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    const auto session = core_module::DI::tryGet<PosSession>();
    // With nothing to ask, the loading flag must still be turned off; the choice is kept and no
    // error is set.
    if (!api || event.goodsId == 0) {
        auto done = state();
        done.loading = false;
        co_return emit(std::move(done));
    }
    auto asking = storeSerialsOfGoods(*api, event.goodsId, session ? session->storeId() : 0);
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    // The state is read afresh after the wait, so numbers toggled meanwhile are not lost. A
    // failure leaves the old goods list in place, and an answer without a value counts as an empty
    // list.
    auto done = state();
    done.loading = false;
    if (answer.isLeft())
        done.error = QString::fromStdString(answer.left().message);
    else
        done.serialGoods = answer.right().value_or(std::vector<data_module::SerialGoodsEntity>{});
    emit(std::move(done));
}

// The choice keeps the order of picking: from [A, B], toggling A gives [B], and toggling A again
// gives [B, A].
void RedeemSerialSelectBloc::onToggle(const RedeemSerialSelectToggleEvent& event) {
    auto next = state();
    const auto found = std::find(next.serials.begin(), next.serials.end(), event.serial);
    if (found != next.serials.end())
        next.serials.erase(found);
    else
        next.serials.push_back(event.serial);
    emit(std::move(next));
}

}  // namespace pos_module
