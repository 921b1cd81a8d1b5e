#include "pos_module/src/screen/member/bloc/member_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "zq_http_kit/src/api_service.h"

namespace pos_module {

namespace {

using core_module::DI;

std::shared_ptr<MemberRepository> memberBlocMemberRepository() {
    if (auto registered = DI::tryGet<MemberRepository>()) return registered;
    return std::make_shared<MemberRepository>(DI::get<zq_http_kit::ApiService>());
}

std::shared_ptr<OrderRepository> memberBlocOrderRepository() {
    if (auto registered = DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(DI::get<zq_http_kit::ApiService>());
}

std::string memberBlocStoreIdText() {
    const auto session = DI::tryGet<PosSession>();
    return std::to_string(session ? session->storeId() : 0);
}

void memberBlocToast(const zq_http_kit::APIError& error) {
    core_module::showToast(QString::fromStdString(error.message));
}

// A page of the chosen member's records (none: no records) into a list of the state, with its total
// and page.
template <class Page, class Item>
void memberBlocShowPage(const std::optional<Page>& records, int64_t page, std::vector<Item>& list,
                        int64_t& total, int64_t& shownPage) {
    list = records ? std::vector<Item>(records->data) : std::vector<Item>{};
    total = records ? records->total.value_or(0) : 0;
    shownPage = page;
}

}  // namespace

MemberBloc::MemberBloc(MemberBlocOptions options) : BaseBloc(MemberState{}), options_(options) {
    memberRepository_ = memberBlocMemberRepository();
    orderRepository_ = memberBlocOrderRepository();
    searchController_ = new core_module::TextEditingController();
    auto refreshSubscription = core_module::EventHub::on<MemberRefreshEvent>().listen(
        [this](const MemberRefreshEvent&) { refresh(); });
    memberPageCtrl_ = new core_module::NumberPaginatorController();
    orderPageCtrl_ = new core_module::NumberPaginatorController();
    disposeBag().add(searchController_.data());
    disposeBag().add(memberPageCtrl_.data());
    disposeBag().add(orderPageCtrl_.data());
    disposeBag().add(std::move(refreshSubscription));

    on<MemberLoadEvent>(&MemberBloc::loadMemberList);
    on<MemberSelectedEvent>(&MemberBloc::memberSelected);
    on<MemberLoadOrderEvent>(&MemberBloc::loadMemberOrderList);
    on<MemberChangeTabEvent>(&MemberBloc::tabChange);
    on<MemberLoadAmountEvent>(&MemberBloc::loadMemberAmount);
    on<MemberLoadMutlPointLevelEvent>(&MemberBloc::loadMutlMemberPointLevel);
    on<MemberLoadRedeemRecordEvent>(&MemberBloc::loadRedeemRecord);
    on<MemberLoadPointConfigEvent>(&MemberBloc::loadMemberPointConfig);

    add(MemberLoadEvent{.page = 0});
    add(MemberLoadPointConfigEvent{});
}

MemberBloc::~MemberBloc() {
    *alive_ = false;
    // an owner that forgot to close still must not leave the subscription reaching a dead bloc
    if (!isClosed()) close();
}

MemberTabStatus MemberBloc::statusOfTab(int index, bool showMemberPoint) {
    switch (index) {
        case 0:
            return MemberTabStatus::info;
        case 1:
            return MemberTabStatus::record;
        case 2:
            return showMemberPoint ? MemberTabStatus::pointRecord : MemberTabStatus::coupon;
        case 3:
            return MemberTabStatus::coupon;
        default:
            return MemberTabStatus::info;
    }
}

std::optional<data_module::MemberEntity> MemberBloc::memberToSelect(
    const std::optional<data_module::MemberEntity>& selected,
    const std::vector<data_module::MemberEntity>& records) {
    std::optional<data_module::MemberEntity> chosen;
    if (!records.empty()) chosen = records.front();
    if (selected && selected->id) {
        // the last record of the same server id, so a reload keeps the member with its fresh data
        for (const auto& record : records)
            if (record.id == selected->id) chosen = record;
    }
    return chosen;
}

bool MemberBloc::isSelected(int64_t memberId) const {
    const auto& selected = state().selectedMember;
    return selected && selected->id == memberId;
}

QCoro::Task<> MemberBloc::loadMemberList(const MemberLoadEvent& event) {
    const auto alive = alive_;
    const auto repository = memberRepository_;
    auto request = repository->getMemberPage(event.page, event.keyword);
    auto page = co_await std::move(request);
    if (!*alive || isClosed() || !page) co_return;

    std::vector<data_module::MemberEntity> records = page->data;
    const auto chosen = memberToSelect(state().selectedMember, records);

    MemberState next = state();
    next.memberList = records;
    next.memberTotal = page->total.value_or(0);
    next.memberPage = event.page;
    next.selectedMember = chosen;
    emit(std::move(next));

    if (chosen) add(MemberSelectedEvent{.member = *chosen});
    if (options_.needLoadMemberListLevel) {
        std::vector<int64_t> ids;
        for (const auto& record : records) {
            const int64_t id = record.id.value_or(0);
            if (id != 0) ids.push_back(id);
        }
        add(MemberLoadMutlPointLevelEvent{.memberIds = std::move(ids)});
    }
}

void MemberBloc::memberSelected(const MemberSelectedEvent& event) {
    MemberState next = state();
    next.selectedMember = event.member;
    emit(std::move(next));
    if (!options_.needLoadAmountAndOrder) return;

    const auto memberId = event.member.id;
    add(MemberLoadOrderEvent{.memberId = memberId, .page = 1});
    add(MemberLoadRedeemRecordEvent{.memberId = memberId, .page = 1});
    add(MemberLoadAmountEvent{.memberId = memberId});
    add(MemberLoadMutlPointLevelEvent{.memberIds = memberId ? std::vector<int64_t>{*memberId}
                                                            : std::vector<int64_t>{}});
}

template <class Answer, class Item>
QCoro::Task<> MemberBloc::showMemberPage(QCoro::Task<Answer> request, int64_t memberId, int64_t page,
                                         std::vector<Item> MemberState::*list, int64_t MemberState::*total,
                                         int64_t MemberState::*shownPage) {
    const auto alive = alive_;
    auto answer = co_await std::move(request);
    // another member's records must never fill this profile, nor its failure toast
    if (!*alive || isClosed() || !isSelected(memberId)) co_return;
    if (answer.isLeft()) {
        memberBlocToast(answer.left());
        co_return;
    }
    MemberState next = state();
    memberBlocShowPage(answer.right(), page, next.*list, next.*total, next.*shownPage);
    emit(std::move(next));
}

QCoro::Task<> MemberBloc::loadMemberOrderList(const MemberLoadOrderEvent& event) {
    if (!event.memberId) {
        MemberState next = state();
        next.orderList.clear();
        next.orderTotal = 0;
        next.orderPage = 1;
        emit(std::move(next));
        co_return;
    }
    const int64_t memberId = *event.memberId;
    const int64_t page = event.page;
    OrderListVo query;
    query.page = page;
    query.size = kMemberPageSize;
    query.customerIdList = std::vector<int64_t>{memberId};
    query.retailerIdList = std::vector<std::string>{memberBlocStoreIdText()};

    // the repository stays while its request runs, even when the bloc goes
    const auto repository = orderRepository_;
    auto request = repository->getOrderRecord(std::move(query));
    co_await showMemberPage(std::move(request), memberId, page, &MemberState::orderList,
                            &MemberState::orderTotal, &MemberState::orderPage);
}

void MemberBloc::tabChange(const MemberChangeTabEvent& event) {
    MemberState next = state();
    next.status = statusOfTab(event.index, next.showMemberPoint);
    emit(std::move(next));
}

QCoro::Task<> MemberBloc::loadMemberAmount(const MemberLoadAmountEvent& event) {
    if (!event.memberId) co_return;
    const int64_t memberId = *event.memberId;
    const auto alive = alive_;
    const auto repository = memberRepository_;
    auto request = repository->getMemberSaleActualAmount({memberId});
    auto answer = co_await std::move(request);
    if (!*alive || isClosed() || answer.isLeft() || !isSelected(memberId)) co_return;
    const auto& amounts = answer.right();
    MemberState next = state();
    next.amount = amounts && !amounts->empty() ? amounts->front().actual : std::string("0");
    emit(std::move(next));
}

QCoro::Task<> MemberBloc::loadMutlMemberPointLevel(const MemberLoadMutlPointLevelEvent& event) {
    const auto alive = alive_;
    const auto repository = memberRepository_;
    auto request = repository->loadMemberPointAccounts(event.memberIds);
    auto answer = co_await std::move(request);
    if (!*alive || isClosed() || answer.isLeft()) co_return;
    MemberState next = state();
    if (const auto& accounts = answer.right()) {
        for (const auto& account : *accounts) {
            next.memberLevels[account.memberId] = account.memberLevel;
            next.memberPoints[account.memberId] = account.pointAccount;
            next.memberTags[account.memberId] = account.tag;
            next.memberBalanceDues[account.memberId] = account.balanceDue;
        }
    }
    emit(std::move(next));
}

QCoro::Task<> MemberBloc::loadRedeemRecord(const MemberLoadRedeemRecordEvent& event) {
    if (!event.memberId) {
        MemberState next = state();
        next.redeemRecordList.clear();
        next.redeemRecordTotal = 0;
        next.redeemRecordPage = 0;
        next.amount = "0";
        emit(std::move(next));
        co_return;
    }
    const int64_t memberId = *event.memberId;
    const int64_t page = event.page;
    const auto repository = memberRepository_;
    auto request = repository->pointTransactionPage(memberId, page);
    co_await showMemberPage(std::move(request), memberId, page, &MemberState::redeemRecordList,
                            &MemberState::redeemRecordTotal, &MemberState::redeemRecordPage);
}

void MemberBloc::loadMemberPointConfig(const MemberLoadPointConfigEvent&) {
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    MemberState next = state();
    next.showMemberPoint = config && config->pointsConfig().pointsEnabled;
    emit(std::move(next));
}

void MemberBloc::refresh() {
    loadPage(1);
}

void MemberBloc::showFirstPage() {
    if (!memberPageCtrl_) return;
    const int before = pageLoads_;
    memberPageCtrl_->setCurrentPage(0);
    memberPageCtrl_->notifyListeners();
    if (pageLoads_ == before) loadPage(1);
}

void MemberBloc::loadPage(int page) {
    ++pageLoads_;
    if (isClosed()) return;
    const QString text = searchController_ ? searchController_->text().trimmed() : QString();
    add(MemberLoadEvent{.page = page, .keyword = text.toStdString()});
}

}  // namespace pos_module
