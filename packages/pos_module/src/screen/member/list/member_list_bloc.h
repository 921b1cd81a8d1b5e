#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "pos_module/src/screen/member/member_list_refresh_event.h"
#include "pos_module/src/screen/searched_pages_bloc.h"
#include "pos_module/src/screen/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

using MemberPagingState = core_module::PagingState<int64_t, data_module::MemberEntity>;

// The narrow-screen member list: the pages read so far, the search text they were read with and
// the local ids chosen in multiple picker mode.
struct MemberListState {
    PAVU_STATE(MemberListState);
    PAVU_FIELD(MemberPagingState, pagingState);
    PAVU_FIELD(std::optional<std::string>, searchText);
    PAVU_FIELD(std::vector<int64_t>, selectedIds);

    // "MemberListState(pagingState: PagingState(items: 0, ...), searchText: null, selectedIds: [...])"
    QString toString() const;
};

// Loads the next page with the search text; ignored while a load runs.
struct MemberListLoadMoreEvent {
    std::optional<std::string> searchText;
};
// Chooses or un-chooses the member of that local id.
struct MemberListSelectedEvent {
    int64_t id = 0;
};

// MemberListRefreshEvent (shared with the event bus) reloads page 1 with its search text.
using MemberListEvent =
    std::variant<MemberListRefreshEvent, MemberListLoadMoreEvent, MemberListSelectedEvent>;

// The member list's state holder over the local member table. A save in the member editor (a
// MemberListRefreshEvent on the bus) reloads it for as long as the bloc is open.
class MemberListBloc : public SearchedPagesBloc<MemberListEvent, MemberListState, data_module::MemberEntity> {
public:
    explicit MemberListBloc(std::optional<std::vector<int64_t>> selectedIds = std::nullopt);
    ~MemberListBloc() override;

    // One page (from 1) with the state's search text; none when the worker could not be asked.
    QCoro::Task<std::optional<data_module::PageEntity<data_module::MemberEntity>>> loadPage(int64_t page = 1);

private:
    QCoro::Task<PageAnswer> fetchPage(int64_t page) override;
    QCoro::Task<> handleRefresh(const MemberListRefreshEvent& event);
    QCoro::Task<> handleLoadMore(const MemberListLoadMoreEvent& event);
    void handleSelect(const MemberListSelectedEvent& event);
};

}  // namespace pos_module
