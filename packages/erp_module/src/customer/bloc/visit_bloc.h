#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <variant>

namespace erp_module {

using VisitPagingState = core_module::PagingState<int64_t, VisitLogRecordEntity>;

// A customer's past visits, page by page.
struct VisitState {
    PAVU_STATE(VisitState);
    PAVU_FIELD(VisitPagingState, pagingState);
};

// Page 1 again.
struct VisitRefreshEvent {};
// The page after the loaded ones.
struct VisitLoadMoreEvent {};

using VisitEvent = std::variant<VisitRefreshEvent, VisitLoadMoreEvent>;

// The visit records of one customer, 20 a page. Every refresh numbers a new generation of loads;
// an answer of an older one (a further page still under way when the refresh began) is dropped,
// so the refreshed list never gets rows from before it. An answer without a page ends the list.
class VisitBloc : public core_module::BaseBloc<VisitEvent, VisitState> {
public:
    explicit VisitBloc(int64_t customerId);
    ~VisitBloc() override;

    int64_t customerId() const { return customerId_; }

private:
    QCoro::Task<> refresh(const VisitRefreshEvent& event);
    QCoro::Task<> loadMore(const VisitLoadMoreEvent& event);

    int64_t customerId_;
    int64_t generation_ = 0;
};

}  // namespace erp_module
