#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/page_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// A bloc of a list read page by page with a search text, kept in its state's `pagingState` and
// `searchText`. A refresh starts over on page 1; a load-more asks for the page after the last one
// read. A page asked for before the latest refresh is dropped when it comes, so that rows of an
// older search never join the new list.
template <class Event, class State, class Item>
class SearchedPagesBloc : public core_module::BaseBloc<Event, State> {
public:
    using Page = data_module::PageEntity<Item>;
    // The page (none when the answer held none), or why it could not be read.
    using PageAnswer = core_module::Either<core_module::PagingError, std::optional<Page>>;

protected:
    using core_module::BaseBloc<Event, State>::BaseBloc;

    // One page (from 1) with the search text the state holds.
    virtual QCoro::Task<PageAnswer> fetchPage(int64_t page) = 0;

    QCoro::Task<> refreshPages(std::optional<std::string> searchText) {
        const auto alive = this->lifetime();
        const int64_t generation = ++generation_;
        auto loading = this->state();
        loading.pagingState = {};
        loading.pagingState.isLoading = true;
        loading.searchText = searchText;
        this->emit(loading);

        auto request = fetchPage(1);
        const auto answer = co_await std::move(request);
        if (!alive || generation != generation_) co_return;
        auto next = this->state();
        next.searchText = searchText;
        if (answer.isLeft()) {
            next.pagingState = {};
            next.pagingState.error = answer.left();
        } else {
            next.pagingState = decltype(next.pagingState)::firstPageOf(answer.right());
        }
        this->emit(std::move(next));
    }

    QCoro::Task<> loadMorePages(std::optional<std::string> searchText) {
        const auto alive = this->lifetime();
        const int64_t generation = generation_;
        auto loading = this->state();
        loading.pagingState.isLoading = true;
        loading.searchText = searchText;
        this->emit(loading);

        const int64_t pageNumber = loading.pagingState.nextPageIndex();
        auto request = fetchPage(pageNumber);
        const auto answer = co_await std::move(request);
        if (!alive || generation != generation_) co_return;
        auto next = this->state();
        if (answer.isLeft()) {
            next.pagingState.isLoading = false;
            next.pagingState.error = answer.left();
        } else {
            next.pagingState.appendPageOf(pageNumber, answer.right());
        }
        this->emit(std::move(next));
    }

private:
    int64_t generation_ = 0;
};

}  // namespace pos_module
