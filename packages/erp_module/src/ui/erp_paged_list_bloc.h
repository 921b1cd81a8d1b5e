#pragma once

// The bloc of a paged ERP list. Its requests belong to one generation, which a refresh renews: the
// requests of the last one end cancelled, and an answer counts only while the bloc is open and its
// generation is still the list's. Each list says how it asks a page and what a page tells it beside
// its rows; the steps of a refresh's first page, a load-more and a figure beside the list are here.

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/ui/erp_paging_updates.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// What a request made by send(api, token) answers.
template <class Send>
using ErpAnswerOf = typename decltype(std::declval<Send&>()(
    std::declval<zq_http_kit::ApiService&>(), std::shared_ptr<zq_http_kit::APIDisposeBag>{}))::value_type;

template <class Event, class State, class Item>
class ErpPagedListBloc : public core_module::BaseBloc<Event, State> {
public:
    using Token = std::shared_ptr<zq_http_kit::APIDisposeBag>;
    using PageAnswer = ErpPageAnswer<Item>;

    explicit ErpPagedListBloc(State initial)
        : core_module::BaseBloc<Event, State>(std::move(initial)),
          generation_(std::make_shared<zq_http_kit::APIDisposeBag>()) {}
    ~ErpPagedListBloc() override { generation_->cancel(); }

protected:
    // Page `page` (1 first) of the list the state shows now.
    virtual QCoro::Task<PageAnswer> requestPage(zq_http_kit::ApiService& api, int64_t page, Token token) = 0;
    // What a page tells beside its rows (its total, ...); `first` for a refresh's page.
    virtual void takePage(State& next, const PageEntity<Item>& page, bool first) = 0;

    // A refresh's start: shows `loading` with its list emptied and loading, under a new generation
    // (the requests still running under the last one end cancelled). Answers that generation, for
    // loadFirstPage.
    Token showRefreshing(State loading) {
        const auto token = erpPagingRenewToken(generation_);
        loading.pagingState = {};
        erpPagingStartRefresh(loading.pagingState);
        this->emit(std::move(loading));
        return token;
    }
    const Token& generation() const { return generation_; }

    // Shows page 1 of a refresh whose loading state is out, asked under its generation `token`.
    QCoro::Task<> loadFirstPage(Token token) {
        const auto alive = this->lifetime();
        auto asking = ask(alive, token, [this](zq_http_kit::ApiService& api, Token sent) {
            return requestPage(api, 1, std::move(sent));
        });
        auto answer = co_await std::move(asking);
        if (!answer) co_return;
        auto next = this->state();
        if (const auto page = erpPagingTakeFirst(next.pagingState, *answer)) takePage(next, *page, true);
        this->emit(std::move(next));
    }

    // A load-more: marks the list loading and appends the page after the last loaded.
    QCoro::Task<> loadNextPage() {
        const auto token = generation_;
        const auto alive = this->lifetime();
        auto loading = this->state();
        const int64_t pageNumber = erpPagingStartMore(loading.pagingState);
        this->emit(loading);
        auto asking = ask(alive, token, [this, pageNumber](zq_http_kit::ApiService& api, Token sent) {
            return requestPage(api, pageNumber, std::move(sent));
        });
        // a page asked for before a refresh never reaches the refreshed list
        auto answer = co_await std::move(asking);
        if (!answer) co_return;
        auto next = this->state();
        if (const auto page = erpPagingTakeMore(next.pagingState, pageNumber, *answer))
            takePage(next, *page, false);
        this->emit(std::move(next));
    }

    // A figure beside the list (its amount, statistics), asked through send(api, token) for the
    // state shown now: the value when it came for this generation; a failure shows its message.
    template <class Send>
    auto askFigure(Send send) -> QCoro::Task<std::optional<ErpAnswerOf<Send>>> {
        const auto alive = this->lifetime();
        auto asking = ask(alive, generation_, std::move(send));
        const auto answer = co_await std::move(asking);
        if (!answer || !erpPagingTakeStat(*answer)) co_return std::nullopt;
        co_return *answer;
    }

private:
    // The answer of send(api, token); none without an API service, once the bloc closed, a newer
    // refresh took the list over, or cancelled the request.
    template <class Send>
    auto ask(core_module::BlocAlive alive, Token token, Send send)
        -> QCoro::Task<std::optional<ErpAnswerOf<Send>>> {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return std::nullopt;
        auto request = send(*api, token);
        auto answer = co_await std::move(request);
        if (!alive || token != generation_) co_return std::nullopt;
        if (answer.isLeft() && answer.left().code == zq_http_kit::kCancelledCode) co_return std::nullopt;
        co_return std::move(answer);
    }

    Token generation_;
};

}  // namespace erp_module
