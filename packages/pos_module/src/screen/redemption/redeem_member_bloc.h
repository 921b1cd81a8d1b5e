#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/redemption/redeem_common.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>

namespace pos_module {

// What both redeem blocs do with the member: the chosen customer, and their points read again
// whenever one with an account is chosen. An answer for a member no longer chosen is dropped.
template <class Event, class State, class LoadPointsEvent>
class RedeemMemberBloc : public core_module::BaseBloc<Event, State> {
protected:
    explicit RedeemMemberBloc(State initial) : core_module::BaseBloc<Event, State>(std::move(initial)) {
        this->template on<LoadPointsEvent>(&RedeemMemberBloc::onLoadCustomerPoint);
    }

    void chooseCustomer(std::optional<data_module::MemberEntity> customer) {
        auto next = this->state();
        const auto pointsOf = chooseRedeemCustomer(next, std::move(customer));
        this->emit(std::move(next));
        if (pointsOf) this->add(LoadPointsEvent{*pointsOf});
    }

    void loadPointsOf(const std::optional<data_module::MemberEntity>& customer) {
        if (customer && customer->id && *customer->id != 0) this->add(LoadPointsEvent{*customer->id});
    }

private:
    QCoro::Task<> onLoadCustomerPoint(const LoadPointsEvent& event) {
        const auto alive = this->lifetime();
        const int64_t memberId = event.memberId;
        auto loading = loadRedeemAvailablePoints(memberId);
        const int64_t points = co_await std::move(loading);
        if (!alive) co_return;
        auto next = this->state();
        if (takeRedeemPoints(next, memberId, points)) this->emit(std::move(next));
    }
};

}  // namespace pos_module
