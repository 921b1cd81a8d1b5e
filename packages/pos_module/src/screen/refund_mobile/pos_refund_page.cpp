/*
 * Lists saved refunds as cards grouped by day, and provides the helpers that the select page
 * shares: pushing a route, choosing a filter, building the searched list and asking for the next
 * page. Typing, scrolling, pulling and filtering add events to a PosRefundBloc, and the states it
 * streams come back through render. The helpers work on a bloc they do not own, so the page
 * holding it must keep it alive while its widgets can still call back.
 */
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/pos_order/order_filter_bottom_sheet.h"
#include "pos_module/src/screen/pos_order/pos_order_page.h"
#include "pos_module/src/screen/refund_mobile/refund_mobile_route_args.h"
#include "pos_module/src/ui/grouped_pages_list_frame.h"

#include <QVBoxLayout>

#include <tuple>

namespace pos_module {

namespace {

constexpr int kPosRefundSearchLength = 250;
constexpr qreal kPosRefundPullStroke = 2.5;

QWidget* buildPosRefundRoutePage(const core_module::PageRouteInfo&) {
    return new PosRefundPage;
}

// A record shown by the order list's card: the refund document's number and the refunded amount.
data_module::OrderEntity posRefundRecordShown(data_module::OrderEntity record) {
    // The record arrives by value, so these overwrites leave the state's own record alone. Without
    // a relation the number is emptied instead of still showing the order's.
    record.number = record.relationDTO ? record.relationDTO->number : std::nullopt;
    record.actual = record.actualRefundAmount;
    return record;
}

}  // namespace

// Does nothing when DI holds no AppNavigator.
void posRefundPush(core_module::PageRouteInfo route) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto opening = navigator->push(std::move(route));
    (void)opening;  // the page lives on by itself
}

// Actions and the flag are taken by value because the coroutine may still be waiting on the sheet
// after its caller has returned or the page has been destroyed.
QCoro::Task<> posRefundChooseFilter(PosRefundPageActions actions, std::weak_ptr<bool> alive,
                                    PosRefundBloc* bloc) {
    auto showing = actions.showFilter(bloc->filter());
    const auto chosen = co_await std::move(showing);
    // The lock fails once the page has released its flag, and then the bloc pointer must not be
    // touched. It tests that the flag exists, not the bool inside it. No choice means no event, so
    // the current filter and list stay.
    if (!alive.lock() || !chosen) co_return;
    bloc->add(PosRefundFilterEvent{*chosen});
}

core_module::PavuSearchBar* posRefundSearchBar(PosRefundBloc* bloc, std::function<void()> onFilter,
                                               QWidget* parent) {
    return orderListSearchBar({.onText =
                                   [bloc](const QString& text) {
                                       bloc->add(PosRefundRefreshEvent{text.toStdString(), true});
                                   },
                               .onFilter = std::move(onFilter),
                               .maxLength = kPosRefundSearchLength,
                               .hideSearchButton = true},
                              parent);
}

std::pair<core_module::PavuSearchBar*, GroupedPagesListFrame*> addPosRefundSearchedList(
    QVBoxLayout* layout, PosRefundBloc* bloc, std::function<void()> onFilter,
    std::function<void()> onScrolled, std::function<void()> onPull, QWidget* parent) {
    auto* searchBar = posRefundSearchBar(bloc, std::move(onFilter), parent);
    layout->addWidget(searchBar);
    // The frame has no parent here; adding it to a layout installed on a widget gives it one. Its
    // stretch of 1 lets it take the height left under the search bar.
    auto* frame = new GroupedPagesListFrame({.onScrolled = std::move(onScrolled),
                                             .onPull = std::move(onPull),
                                             .nextPageColor = core_module::R::color().theme,
                                             .nextPageStroke = kPosRefundPullStroke});
    layout->addWidget(frame, 1);
    return {searchBar, frame};
}

void posRefundLoadMoreNearEnd(PosRefundBloc& bloc, const GroupedPagesListFrame& frame,
                              std::optional<bool> needGoodsItem) {
    const auto& state = bloc.state();
    // The loading test keeps repeated scroll events from asking again while a page is on its way.
    // The event repeats the state's search text so that the next page belongs to the same search.
    if (frame.isNearEnd() && state.pageStatus != core_module::DataLoadingStatus::loading && state.hasNextPage)
        bloc.add(PosRefundLoadMoreEvent{state.searchText, needGoodsItem});
}

PosRefundPage::PosRefundPage(Params params, QWidget* parent)
    : OrderCardsPage(parent), actions_(std::move(params.actions)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PosRefundPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PosRefundPage { background: #F6F6F6; }"));
    if (!actions_.push) actions_.push = &posRefundPush;
    if (!actions_.showFilter) actions_.showFilter = &OrderFilterBottomSheet::show;
    // Must follow the default for push, because the lambda captures a copy of push as it is at
    // this point.
    if (!actions_.openDetail)
        actions_.openDetail = [push = actions_.push](std::optional<QString> id) {
            PosRefundDetailRouteArgs args;
            args.id = std::move(id);
            push(core_module::argsRoute("PosRefundDetailRoute", std::move(args)));
        };
    // Set before the params are moved into the bloc, so a caller's own value is overridden.
    params.bloc.isRecord = true;
    bloc_ = std::make_unique<PosRefundBloc>(std::move(params.bloc));

    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = s.refunded_list()}, this));
    std::tie(searchBar_, frame_) = addPosRefundSearchedList(
        layout, bloc_.get(), [this] { (void)onFilter(); }, [this] { scrollListener(); },
        [this] { pullToRefresh(); }, this);

    // Draws the state the bloc already has; the subscription below handles the ones that follow.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const PosRefundState& state) { render(state); });
}

PosRefundPage::~PosRefundPage() {
    *alive_ = false;
    // Cancelled before the bloc closes, so that closing it cannot call render on a page being torn
    // down.
    states_.cancel();
    bloc_->close();
}

void PosRefundPage::render(const PosRefundState& state) {
    showCards(
        state,
        [](const QString& date, const QString& value) {
            return core_module::DateGroupHeader::refundDay(date, value);
        },
        [this](const data_module::OrderEntity& record) {
            // Stays empty when the relation or its id is missing, and openDetail is still called,
            // with no id.
            std::optional<QString> id;
            if (record.relationDTO && record.relationDTO->id) id = QString::number(*record.relationDTO->id);
            return new PosOrderCard(posRefundRecordShown(record), showsEtims(),
                                    [open = actions_.openDetail, id] { open(id); });
        });
}

void PosRefundPage::scrollListener() {
    posRefundLoadMoreNearEnd(*bloc_, *frame_, std::nullopt);
}

void PosRefundPage::pullToRefresh() {
    bloc_->add(PosRefundRefreshEvent{bloc_->state().searchText, std::nullopt});
}

QCoro::Task<> PosRefundPage::onFilter() {
    // Passes a copy of the actions and a weak reference to the flag, so the waiting coroutine
    // never reads this page's members.
    return posRefundChooseFilter(actions_, alive_, bloc_.get());
}

core_module::RouteDeclaration posRefundRouteDeclaration() {
    return {.name = QStringLiteral("PosRefundRoute"), .builder = &buildPosRefundRoutePage};
}

}  // namespace pos_module
