#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "pos_module/src/screen/sales_person_select/sales_person_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace core_module {
class NumberPaginatorController;
}

namespace pos_module {

struct SalesPersonLoadDataEvent {
    int64_t page = 1;
    std::optional<std::string> searchText;
};

using SalesPersonEvent = std::variant<SalesPersonLoadDataEvent>;

// The salesperson chooser's pages of employees from the server ("/user/salesman/personElect"), 20 a
// page; offline the pages of the list last pulled (`salesPersonPage`). Loads page 1 when created;
// the owner closes it.
class SalesPersonBloc : public core_module::BaseBloc<SalesPersonEvent, SalesPersonState> {
public:
    SalesPersonBloc();
    ~SalesPersonBloc() override;

    // Released with the bloc.
    core_module::NumberPaginatorController* paginatorController() const { return paginator_; }
    // "Employee ID" on "number" and "Employee Name" on "name".
    const core_module::PlutoColumnList& columns() const { return columns_; }

private:
    QCoro::Task<> handleLoadData(const SalesPersonLoadDataEvent& event);

    QPointer<core_module::NumberPaginatorController> paginator_;
    core_module::PlutoColumnList columns_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
