/*
 * Handles the picker's two events by passing their search text to the paging helpers of the base
 * class, and supplies the request for a single page through fetchPage(). A failed request becomes
 * a paging error that carries the service's message.
 */
#include "pos_module/src/screen/sales_person_select/select_sales_person_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/repository/sales_person_list.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

namespace pos_module {

namespace {

core_module::PagingError selectSalesPersonError(const std::string& message) {
    return {core_module::PagingError::Kind::apiError, QString::fromStdString(message)};
}

}  // namespace

QString SelectSalesPersonState::toString() const {
    return core_module::stateText(*this);
}

SelectSalesPersonBloc::SelectSalesPersonBloc() : SearchedPagesBloc(SelectSalesPersonState{}) {
    on<SelectSalesPersonRefreshEvent>(&SelectSalesPersonBloc::refresh);
    on<SelectSalesPersonLoadMoreEvent>(&SelectSalesPersonBloc::loadMore);
}

// The owner may have closed the bloc already, as the picker page does in its destructor; the check
// avoids closing it twice.
SelectSalesPersonBloc::~SelectSalesPersonBloc() {
    if (!isClosed()) close();
}

// The search text comes from the state and not from an event, so the state must hold the wanted
// text before a page is fetched.
QCoro::Task<SelectSalesPersonBloc::PageAnswer> SelectSalesPersonBloc::fetchPage(int64_t page) {
    // Kept in the coroutine's frame across the await, since the request is made from *api.
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = salesPersonPage(*api, page, state().searchText);
    const auto answer = co_await std::move(request);
    if (answer.isLeft())
        co_return PageAnswer(core_module::Left(selectSalesPersonError(answer.left().message)));
    co_return PageAnswer(core_module::Right(answer.right()));
}

QCoro::Task<> SelectSalesPersonBloc::refresh(const SelectSalesPersonRefreshEvent& event) {
    auto refreshing = refreshPages(event.searchText);
    co_await std::move(refreshing);
}

QCoro::Task<> SelectSalesPersonBloc::loadMore(const SelectSalesPersonLoadMoreEvent& event) {
    auto loading = loadMorePages(event.searchText);
    co_await std::move(loading);
}

}  // namespace pos_module
