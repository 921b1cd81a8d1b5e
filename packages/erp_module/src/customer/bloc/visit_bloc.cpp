/*
 * Loads one customer's visits page by page into the paging state. A refresh raises generation_ and
 * asks for page 1, while a further load only remembers the current number. After its wait each
 * stops if the bloc is gone or a newer refresh has begun. Changes are made on a copy of the state,
 * which is then emitted.
 */
#include "erp_module/src/customer/bloc/visit_bloc.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/ui/erp_paging_updates.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

VisitBloc::VisitBloc(int64_t customerId) : BaseBloc(VisitState{}), customerId_(customerId) {
    on<VisitRefreshEvent>(&VisitBloc::refresh);
    on<VisitLoadMoreEvent>(&VisitBloc::loadMore);
}

VisitBloc::~VisitBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> VisitBloc::refresh(const VisitRefreshEvent&) {
    // Taken before the wait and tested first after it, since generation_ may be read only while
    // the bloc still exists.
    const auto alive = lifetime();
    const int64_t generation = ++generation_;
    auto loading = state();
    loading.pagingState.isLoading = true;
    emit(std::move(loading));
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto request = appCustomerVisitRecordPage(*api, customerId_, 1);
    auto answer = co_await std::move(request);
    if (!alive || generation != generation_) co_return;  // a newer refresh owns the list
    // Read again, as the state may have changed during the wait.
    auto next = state();
    erpPagingTakeFirst(next.pagingState, answer);
    emit(std::move(next));
}

QCoro::Task<> VisitBloc::loadMore(const VisitLoadMoreEvent&) {
    const auto alive = lifetime();
    // Not raised, as a further page adds to the list: if 3 is remembered and a refresh makes it 4,
    // this answer is dropped.
    const int64_t generation = generation_;
    auto loading = state();
    const int64_t page = erpPagingStartMore(loading.pagingState);
    emit(std::move(loading));
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto request = appCustomerVisitRecordPage(*api, customerId_, page);
    auto answer = co_await std::move(request);
    // a page asked for before a refresh belongs to the list it replaced
    if (!alive || generation != generation_) co_return;
    auto next = state();
    erpPagingTakeMore(next.pagingState, page, answer);
    emit(std::move(next));
}

}  // namespace erp_module
