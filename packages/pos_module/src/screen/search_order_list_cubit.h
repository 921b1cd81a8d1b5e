#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/screen/search_order_list_query.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace pos_module {

class OrderRepository;

// Toasts a failed list or detail request of the order panel.
void searchOrderToast(const std::string& message);

// The list half of the orders and refund tabs: a state whose `isLoading` covers the list, and the
// list requests, newest only. The owner is kept alive by its handler while a request runs.
template <class State>
class SearchOrderListCubit : public core_module::BaseCubit<State> {
public:
    using core_module::BaseCubit<State>::BaseCubit;

    void close() override {
        listRequests_.cancel();
        core_module::BaseCubit<State>::close();
    }

protected:
    // The page asked for, with the state loading meanwhile; none when the cubit closed, a newer
    // request replaced this one (its answer would show a page nobody asked for) or it failed (toasted,
    // the state no longer loading).
    QCoro::Task<std::optional<SearchOrderPage>> fetchOrderPage(std::shared_ptr<OrderRepository> repository,
                                                               OrderListVo query) {
        auto loading = this->state();
        loading.isLoading = true;
        this->emit(std::move(loading));
        auto fetching = listRequests_.fetch(std::move(repository), std::move(query));
        const auto answer = co_await std::move(fetching);
        if (this->isClosed() || !answer) co_return std::nullopt;
        if (answer->isLeft()) {
            auto failed = this->state();
            failed.isLoading = false;
            this->emit(std::move(failed));
            searchOrderToast(answer->left().message);
            co_return std::nullopt;
        }
        co_return searchOrderPageOf(answer->right());
    }

private:
    SearchOrderListRequests listRequests_;
};

}  // namespace pos_module
