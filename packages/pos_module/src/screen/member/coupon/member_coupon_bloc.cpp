/*
 * Loads a member's coupons page by page, and the item range of a single coupon on demand, into one
 * state. A handler copies that state, changes the copy and emits it. Refresh and page change emit
 * an empty loading list and then let loadPage replace the pages, while load-more has it append.
 * Range requests run beside the paging and share only the state with it. After a request has been
 * awaited, the lifetime token is checked before any member is touched, and the changes start from
 * the state as it is by then.
 */
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "pos_module/src/repository/member_repository.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

namespace pos_module {

namespace {

using data_module::OrderCoupon;

std::shared_ptr<MemberRepository> memberCouponRepository() {
    // A repository registered with DI is shared; otherwise the bloc builds one of its own around
    // the registered ApiService.
    if (auto repository = core_module::DI::tryGet<MemberRepository>()) return repository;
    return std::make_shared<MemberRepository>(core_module::DI::tryGet<zq_http_kit::ApiService>());
}

core_module::PagingError memberCouponError(const zq_http_kit::APIError& error) {
    return {.kind = core_module::PagingError::Kind::apiError,
            .message = QString::fromStdString(error.message)};
}

std::string memberCouponJoined(const std::vector<std::string>& names) {
    std::string joined;
    // The separator goes in front of each name but the first: "A" and "B" give "A, B", and no
    // names give an empty text.
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

MemberCouponBloc::MemberCouponBloc()
    : BaseBloc(MemberCouponState{}),
      repository_(memberCouponRepository()),
      pageController_(new core_module::NumberPaginatorController()) {
    // The bloc holds the controller as a raw pointer and its destructor has no delete for it; the
    // dispose bag is what it is handed to.
    disposeBag().add(pageController_);
    on<MemberCouponRefreshEvent>(&MemberCouponBloc::onRefresh);
    on<MemberCouponLoadMoreEvent>(&MemberCouponBloc::onLoadMore);
    on<MemberCouponChangePageEvent>(&MemberCouponBloc::onChangePage);
    on<MemberCouponToggleRangeEvent>(&MemberCouponBloc::onToggleRange);
}

MemberCouponBloc::~MemberCouponBloc() {
    // An owner may have closed the bloc already, as MemberCouponListPage does, so closing is not
    // repeated here.
    if (!isClosed()) close();
}

QString MemberCouponState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            core_module::StateMapsByEntry{},
            [](const MemberCouponPagingState& paging) {
                // Pages and keys are written as counts, not contents. Pages that were never loaded
                // read "null", which differs from a loaded list of 0.
                return QStringLiteral(
                           "PagingState(pages: %1, keys: %2, error: %3, hasNextPage: %4, isLoading: %5)")
                    .arg(paging.pages ? QString::number(paging.pages->size()) : QStringLiteral("null"))
                    .arg(paging.keys.size())
                    .arg(paging.error ? paging.error->message : QStringLiteral("null"))
                    .arg(paging.hasNextPage ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(paging.isLoading ? QStringLiteral("true") : QStringLiteral("false"));
            },
            [](const std::set<int64_t>& ids) {
                // A std::set iterates in ascending order, so the ids 7 and 3 always read "{3, 7}".
                QStringList texts;
                for (const int64_t id : ids) texts << QString::number(id);
                return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
            }});
}

QString MemberCouponRefreshEvent::toString() const {
    return QStringLiteral("MemberCouponEvent.refresh(memberId: %1)").arg(memberId);
}
QString MemberCouponLoadMoreEvent::toString() const {
    return QStringLiteral("MemberCouponEvent.loadMore()");
}
QString MemberCouponChangePageEvent::toString() const {
    return QStringLiteral("MemberCouponEvent.changePage(page: %1)").arg(page);
}
QString MemberCouponToggleRangeEvent::toString() const {
    return QStringLiteral("MemberCouponEvent.toggleRange(couponId: %1, itemScopeType: %2)")
        .arg(couponId)
        .arg(itemScopeType);
}

bool MemberCouponBloc::hasPageAfter(std::optional<int64_t> current, std::optional<int64_t> pages) {
    // Page 1 of 3 has a next one, page 3 of 3 has not. With both values absent 0 < 0 is false, so
    // an answer without paging data ends the list.
    return current.value_or(0) < pages.value_or(0);
}

QCoro::Task<> MemberCouponBloc::loadPage(bool append, int64_t page) {
    if (!state().memberId) co_return;
    // Taken before the first suspension, because afterwards the bloc itself may be gone and could
    // not be asked.
    const auto alive = lifetime();
    const int64_t memberId = *state().memberId;
    auto loading = state();
    loading.pagingState.isLoading = true;
    emit(loading);

    // This local share keeps the repository alive while the request is pending, even if the bloc
    // is destroyed meanwhile.
    const auto repository = repository_;
    auto request = repository->getMemberCouponPage(memberId, page);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // another member was chosen meanwhile: this reply is not theirs
    if (state().memberId != memberId) co_return;
    // Read anew after the wait: a range may have been opened in the meantime, and emitting the
    // earlier copy would drop it.
    auto next = state();
    if (answer.isLeft()) {
        // Pages loaded before the failure stay, as do the keys and the total; only the error and
        // the loading mark change.
        next.pagingState.error = memberCouponError(answer.left());
        next.pagingState.isLoading = false;
        co_return emit(std::move(next));
    }
    const auto& result = answer.right();
    // A successful answer can still carry no result. It counts as an empty page without a
    // successor, and the total becomes 0.
    std::vector<OrderCoupon> records = result ? result->data : std::vector<OrderCoupon>{};
    // Replacing empties pages and keys just before the append, so changing to page 3 leaves one
    // page whose key is 3.
    if (!append) {
        next.pagingState.pages.reset();
        next.pagingState.keys.clear();
    }
    next.pagingState.appendPage(
        page, std::move(records),
        hasPageAfter(result ? result->current : std::nullopt, result ? result->pages : std::nullopt));
    next.total = result ? result->total.value_or(0) : 0;
    emit(std::move(next));
}

QCoro::Task<> MemberCouponBloc::onRefresh(const MemberCouponRefreshEvent& event) {
    // Starting from a default state drops the former member's pages, total, ranges and range
    // loading marks. The id has to be emitted before loadPage runs, which returns at once without
    // one.
    MemberCouponState fresh;
    fresh.memberId = event.memberId;
    fresh.pagingState.isLoading = true;
    emit(std::move(fresh));
    auto loading = loadPage(false, 1);
    co_await std::move(loading);
}

QCoro::Task<> MemberCouponBloc::onLoadMore(const MemberCouponLoadMoreEvent&) {
    const auto& paging = state().pagingState;
    // The loading mark keeps a second scroll event from asking for the same next page while the
    // first request is under way.
    if (!state().memberId || paging.isLoading || !paging.hasNextPage) co_return;
    auto loading = loadPage(true, paging.nextPageIndex());
    co_await std::move(loading);
}

QCoro::Task<> MemberCouponBloc::onChangePage(const MemberCouponChangePageEvent& event) {
    if (!state().memberId) co_return;
    // Unlike a refresh this copies the state, so the member, the total and the opened ranges
    // survive; only the paging starts over.
    auto fresh = state();
    fresh.pagingState = MemberCouponPagingState{};
    fresh.pagingState.isLoading = true;
    emit(std::move(fresh));
    auto loading = loadPage(false, event.page);
    co_await std::move(loading);
}

QCoro::Task<> MemberCouponBloc::onToggleRange(const MemberCouponToggleRangeEvent& event) {
    // a loaded range is kept; scope 0 (every product) has none to ask for
    if (state().ranges.contains(event.couponId) || event.itemScopeType == 0) co_return;
    const auto alive = lifetime();
    auto loading = state();
    // The mark goes out before the request, so the coupon's card can show that it is loading.
    loading.rangeLoadingIds.insert(event.couponId);
    emit(std::move(loading));

    const auto repository = repository_;
    auto request = repository->getMemberCouponRange(event.couponId, event.itemScopeType);
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    auto next = state();
    next.rangeLoadingIds.erase(event.couponId);
    // A failure stores nothing, so the next toggle asks again. A successful answer without names
    // stores an empty text, which counts as loaded.
    if (answer.isRight())
        next.ranges[event.couponId] = memberCouponJoined(answer.right().value_or(std::vector<std::string>{}));
    emit(std::move(next));
}

}  // namespace pos_module
