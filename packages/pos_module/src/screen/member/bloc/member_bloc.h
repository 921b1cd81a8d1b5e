#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"  // held through QPointer
#include "pos_module/src/screen/member/bloc/member_event.h"
#include "pos_module/src/screen/member/bloc/member_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace core_module {
class TextEditingController;
class NumberPaginatorController;
}  // namespace core_module

namespace pos_module {

class MemberRepository;
class OrderRepository;

struct MemberBlocOptions {
    // Selecting a member loads its orders, point records, amount and point account.
    bool needLoadAmountAndOrder = true;
    // Every page of members is followed by the point accounts and levels of all its members.
    bool needLoadMemberListLevel = false;
};

// The member tab's state holder (also the select-member dialog's): pages through the store's
// members, keeps the selected one and loads its records from the server. Handlers are not
// serialised; each builds its next state from the state current when it emits. Repositories come
// from DI (made over the DI's ApiService when none is registered). The owner closes it.
class MemberBloc : public core_module::BaseBloc<MemberEvent, MemberState> {
public:
    explicit MemberBloc(MemberBlocOptions options = {});
    ~MemberBloc() override;

    // Owned by the bloc, released when it closes.
    core_module::TextEditingController* searchController() const { return searchController_; }
    core_module::NumberPaginatorController* memberPageCtrl() const { return memberPageCtrl_; }
    core_module::NumberPaginatorController* orderPageCtrl() const { return orderPageCtrl_; }
    const MemberBlocOptions& options() const { return options_; }

    // The member list back on page 1 with the search field's text: through the page bar, which
    // reports the page, or directly while the bar has no pages and so reports nothing.
    void showFirstPage();
    // The page the bar reports (from 1), with the search field's text.
    void loadPage(int page);

    // The profile tab an index of the tab bar shows; without points the point records tab is absent.
    static MemberTabStatus statusOfTab(int index, bool showMemberPoint);
    // The member a freshly loaded page selects: the selected member's latest record when the page
    // holds its server id, otherwise the first record; none for an empty page.
    static std::optional<data_module::MemberEntity> memberToSelect(
        const std::optional<data_module::MemberEntity>& selected,
        const std::vector<data_module::MemberEntity>& records);

private:
    QCoro::Task<> loadMemberList(const MemberLoadEvent& event);
    void memberSelected(const MemberSelectedEvent& event);
    QCoro::Task<> loadMemberOrderList(const MemberLoadOrderEvent& event);
    void tabChange(const MemberChangeTabEvent& event);
    QCoro::Task<> loadMemberAmount(const MemberLoadAmountEvent& event);
    QCoro::Task<> loadMutlMemberPointLevel(const MemberLoadMutlPointLevelEvent& event);
    QCoro::Task<> loadRedeemRecord(const MemberLoadRedeemRecordEvent& event);
    void loadMemberPointConfig(const MemberLoadPointConfigEvent& event);
    void refresh();

    // A reply may only land while the member it was asked for is still the selected one.
    bool isSelected(int64_t memberId) const;
    // The answered page of one of the member's lists into its fields of the state, or the failure's
    // toast; dropped when the bloc went or another member is chosen.
    template <class Answer, class Item>
    QCoro::Task<> showMemberPage(QCoro::Task<Answer> request, int64_t memberId, int64_t page,
                                 std::vector<Item> MemberState::*list, int64_t MemberState::*total,
                                 int64_t MemberState::*shownPage);

    MemberBlocOptions options_;
    std::shared_ptr<MemberRepository> memberRepository_;
    std::shared_ptr<OrderRepository> orderRepository_;
    QPointer<core_module::TextEditingController> searchController_;
    QPointer<core_module::NumberPaginatorController> memberPageCtrl_;
    QPointer<core_module::NumberPaginatorController> orderPageCtrl_;
    // Cleared when the bloc goes, so that a reply arriving later touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int pageLoads_ = 0;
};

}  // namespace pos_module
