#include "pos_module/src/screen/sales_person_select/select_sales_person_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/api/pos_api.h"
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

SelectSalesPersonBloc::SelectSalesPersonBloc() : BaseBloc(SelectSalesPersonState{}) {
    on<SelectSalesPersonRefreshEvent>(&SelectSalesPersonBloc::refresh);
    on<SelectSalesPersonLoadMoreEvent>(&SelectSalesPersonBloc::loadMore);
}

SelectSalesPersonBloc::~SelectSalesPersonBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> SelectSalesPersonBloc::refresh(const SelectSalesPersonRefreshEvent& event) {
    const auto alive = lifetime();
    const int64_t generation = ++generation_;
    SelectSalesPersonState loading;
    loading.pagingState.isLoading = true;
    loading.searchText = event.searchText;
    emit(loading);

    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = personElect(*api, 1, event.searchText);
    const auto answer = co_await std::move(request);
    if (!alive || generation != generation_) co_return;
    SelectSalesPersonState next;
    next.searchText = event.searchText;
    if (answer.isLeft()) {
        next.pagingState.isLoading = false;
        next.pagingState.error = selectSalesPersonError(answer.left().message);
        emit(std::move(next));
        co_return;
    }
    const auto page = answer.right();
    next.pagingState = SalesPersonPagingState::firstPageOf(page);
    emit(std::move(next));
}

QCoro::Task<> SelectSalesPersonBloc::loadMore(const SelectSalesPersonLoadMoreEvent& event) {
    const auto alive = lifetime();
    const int64_t generation = generation_;
    auto loading = state();
    loading.pagingState.isLoading = true;
    loading.searchText = event.searchText;
    emit(loading);

    const int64_t pageNumber = loading.pagingState.nextPageIndex();
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto request = personElect(*api, pageNumber, state().searchText);
    const auto answer = co_await std::move(request);
    if (!alive || generation != generation_) co_return;
    auto next = state();
    next.pagingState.isLoading = false;
    if (answer.isLeft()) {
        next.pagingState.error = selectSalesPersonError(answer.left().message);
        emit(std::move(next));
        co_return;
    }
    const auto page = answer.right();
    next.pagingState.appendPageOf(pageNumber, page);
    emit(std::move(next));
}

}  // namespace pos_module
