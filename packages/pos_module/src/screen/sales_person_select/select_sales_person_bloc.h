#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/employee_entity.h"
#include "pos_module/src/screen/searched_pages_bloc.h"
#include "pos_module/src/screen/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pos_module {

using SalesPersonPagingState = core_module::PagingState<int64_t, data_module::EmployeeEntity>;

// The salesperson picker of the narrow cashier: the pages read so far and the search they were
// read with.
struct SelectSalesPersonState {
    PAVU_STATE(SelectSalesPersonState);
    PAVU_FIELD(SalesPersonPagingState, pagingState);
    PAVU_FIELD(std::optional<std::string>, searchText);

    // "SelectSalesPersonState(pagingState: PagingState(items: 0, ...), searchText: null)"
    QString toString() const;
};

// Page 1 again with the search text.
struct SelectSalesPersonRefreshEvent {
    std::optional<std::string> searchText;
};
// The page after the last one read.
struct SelectSalesPersonLoadMoreEvent {
    std::optional<std::string> searchText;
};

using SelectSalesPersonEvent = std::variant<SelectSalesPersonRefreshEvent, SelectSalesPersonLoadMoreEvent>;

// The company's salespersons page by page, through the request the desktop salesperson dialog
// reads ("/user/salesman/personElect", 20 a page). Loads nothing by itself: the list asks for the
// first page.
class SelectSalesPersonBloc
    : public SearchedPagesBloc<SelectSalesPersonEvent, SelectSalesPersonState, data_module::EmployeeEntity> {
public:
    SelectSalesPersonBloc();
    ~SelectSalesPersonBloc() override;

private:
    QCoro::Task<PageAnswer> fetchPage(int64_t page) override;
    QCoro::Task<> refresh(const SelectSalesPersonRefreshEvent& event);
    QCoro::Task<> loadMore(const SelectSalesPersonLoadMoreEvent& event);
};

}  // namespace pos_module
