/*
 * Keeps the member list's pages, search text and chosen ids. Refresh and load-more events run the
 * paging of the base class, which gets its pages through fetchPage; selection events change only
 * the ids. Refreshes come from the page itself and from the event bus, and both take the same
 * handler.
 */
#include "pos_module/src/screen/member/list/member_list_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <algorithm>

namespace pos_module {

namespace {

using data_module::MemberEntity;

// No preselection and an empty one both start with an empty id list.
MemberListState memberListInitial(std::optional<std::vector<int64_t>> selectedIds) {
    MemberListState state;
    state.selectedIds = selectedIds.value_or(std::vector<int64_t>{});
    return state;
}

}  // namespace

QString MemberListState::toString() const {
    return core_module::stateText(*this);
}

MemberListBloc::MemberListBloc(std::optional<std::vector<int64_t>> selectedIds)
    : SearchedPagesBloc(memberListInitial(std::move(selectedIds))) {
    on<MemberListRefreshEvent>(&MemberListBloc::handleRefresh);
    on<MemberListLoadMoreEvent>(&MemberListBloc::handleLoadMore);
    on<MemberListSelectedEvent>(&MemberListBloc::handleSelect);
    // a member saved in the editor: the bus event goes to the bloc as it is
    disposeBag().add(core_module::EventHub::on<MemberListRefreshEvent>().listen(
        [this](const MemberListRefreshEvent& event) {
            if (!isClosed()) add(event);
        }));
}

// The owner may have closed the bloc already, so it is closed here only if still open.
MemberListBloc::~MemberListBloc() {
    if (!isClosed()) close();
}

QCoro::Task<std::optional<data_module::PageEntity<MemberEntity>>> MemberListBloc::loadPage(int64_t page) {
    const auto repository = registeredMemberRepository();
    auto request = repository->getMemberPage(page, state().searchText);
    co_return co_await std::move(request);
}

// The answer is wrapped as Right even when it holds no page, so a failed read reaches the paging
// code as an empty optional and not as a Left.
QCoro::Task<MemberListBloc::PageAnswer> MemberListBloc::fetchPage(int64_t page) {
    auto request = loadPage(page);
    auto answer = co_await std::move(request);
    co_return PageAnswer(core_module::Right(std::move(answer)));
}

// Unlike handleLoadMore, this does not wait for or skip a running load: a new search has to start
// at once.
QCoro::Task<> MemberListBloc::handleRefresh(const MemberListRefreshEvent& event) {
    auto refreshing = refreshPages(event.searchText);
    co_await std::move(refreshing);
}

QCoro::Task<> MemberListBloc::handleLoadMore(const MemberListLoadMoreEvent& event) {
    // the list sees the state a turn late: a load under way (a refresh among them) is not doubled
    if (state().pagingState.isLoading) co_return;
    auto loading = loadMorePages(event.searchText);
    co_await std::move(loading);
}

// Toggles one id. With [3, 7] chosen, id 7 leaves [3] and id 9 gives [3, 7, 9], so the ids stay in
// the order they were chosen. The pages are carried over unchanged.
void MemberListBloc::handleSelect(const MemberListSelectedEvent& event) {
    auto next = state();
    auto& ids = next.selectedIds;
    const auto at = std::find(ids.begin(), ids.end(), event.id);
    if (at != ids.end())
        ids.erase(at);
    else
        ids.push_back(event.id);
    emit(std::move(next));
}

}  // namespace pos_module
