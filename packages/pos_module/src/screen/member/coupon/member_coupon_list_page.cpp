/*
 * Shows a member's coupons as a scrolling list of cards driven by a MemberCouponBloc that the page
 * owns. Refreshing, reaching the end of the list and toggling a card's scope become bloc events,
 * and the resulting states come back through render. That method stores the coupons in items_,
 * brings the living cards up to date and then passes the paging state to the list. The list builds
 * further cards through buildCard, which reads items_, so the two have to stay in step.
 */
#include "pos_module/src/screen/member/coupon/member_coupon_list_page.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/settlement/view/coupon_card.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QWidget* buildMemberCouponListRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<MemberCouponListRouteArgs>(route, MemberCouponListRouteArgs::kHasDefault);
    return new MemberCouponListPage(args->memberId);
}

// Only products (1) and categories (2) have a range to show.
bool memberCouponHasRange(const data_module::OrderCoupon& coupon) {
    const auto scope = coupon.itemScopeType.value_or(0);
    // A coupon without an id is ruled out too, since the id is both what the request asks by and
    // the key its range is stored under.
    return coupon.couponId && (scope == 1 || scope == 2);
}

}  // namespace

MemberCouponListPage::MemberCouponListPage(int64_t memberId, QWidget* parent)
    : BasePageState(parent), memberId_(memberId), bloc_(std::make_unique<MemberCouponBloc>()) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("MemberCouponListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MemberCouponListPage { background: #F5F6F7; }"));
    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = s.coupon_list()}, this));

    auto* panel = new QWidget(this);
    core_module::styleWhiteCard(*panel, QStringLiteral("memberCouponPanel"), 8);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    // The callbacks hold the bare page pointer, which works because the destructor deletes the
    // list while the page still exists.
    core_module::PavuInfiniteListView::Params list;
    list.itemBuilder = [this](int index) { return buildCard(index); };
    list.onRefresh = [this] { bloc_->add(MemberCouponRefreshEvent{memberId_}); };
    list.onLoadMore = [this] { bloc_->add(MemberCouponLoadMoreEvent{}); };
    list.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list.emptyView = new QLabel(s.nothing_to_see_here());
    list_ = new core_module::PavuInfiniteListView(std::move(list), panel);
    panelLayout->addWidget(list_);
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(panel);
    layout->addLayout(outer, 1);

    // The subscription comes after list_ is set, as render feeds it, and before the first refresh,
    // so that the loading state is shown as well.
    states_ = renderBlocStates(this, *bloc_, &MemberCouponListPage::render);
    bloc_->add(MemberCouponRefreshEvent{memberId_});
    initState();
}

// the list goes before the bloc closes, the bloc before the base page disposal
MemberCouponListPage::~MemberCouponListPage() {
    // Cancelled first, so that nothing emitted from here on reaches render while the page is being
    // taken down.
    states_.cancel();
    delete list_;  // its cards read the items
    // render and cards() both test this pointer, so clearing it keeps them off the deleted list.
    list_ = nullptr;
    bloc_->close();
}

std::vector<CouponCard*> MemberCouponListPage::cards() const {
    std::vector<CouponCard*> built;
    // The cast leaves out living items that are not coupon cards.
    if (list_)
        for (QWidget* item : list_->aliveItems())
            if (auto* card = qobject_cast<CouponCard*>(item)) built.push_back(card);
    return built;
}

void MemberCouponListPage::render(const MemberCouponState& state) {
    // Stored before the list hears of the new state, because cards it builds in response take
    // their coupon from items_ by index.
    items_ = state.pagingState.items();
    if (!list_) return;
    // Cards that exist already are not rebuilt for a changed range or loading mark, so they get
    // fresh parameters here. Indexes without a living card are skipped and pick up the current
    // state when built.
    for (size_t i = 0; i < items_.size(); ++i)
        if (auto* card = qobject_cast<CouponCard*>(list_->itemWidget(int(i))))
            card->update(cardParams(items_[i], state));
    list_->setPagingState(state.pagingState.snapshot());
}

CouponCard::Params MemberCouponListPage::cardParams(const data_module::OrderCoupon& coupon,
                                                    const MemberCouponState& state) {
    // A missing id becomes 0, used just to look up the loading mark and the range. It never
    // reaches an event, because memberCouponHasRange refuses such a coupon.
    const int64_t id = coupon.couponId.value_or(0);
    CouponCard::Params params;
    params.coupon = coupon;
    params.showSelectionMark = false;
    params.loading = state.rangeLoadingIds.contains(id);
    // Until onToggleRange has stored a range for this coupon, scopeDetail keeps its default.
    if (const auto range = state.ranges.find(id); range != state.ranges.end())
        params.scopeDetail = QString::fromStdString(range->second);
    // For any other scope the callback stays unset, so the card has nothing to call. The id and
    // scope are captured by value, since the coupon reference does not outlive this call.
    if (memberCouponHasRange(coupon))
        params.onToggleScope = [this, id, scope = coupon.itemScopeType.value_or(0)] {
            bloc_->add(MemberCouponToggleRangeEvent{id, scope});
        };
    return params;
}

QWidget* MemberCouponListPage::buildCard(int index) {
    // at() throws on an index beyond items_, so the list may only ask for indexes of the last
    // rendered state.
    return new CouponCard(cardParams(items_.at(static_cast<size_t>(index)), bloc_->state()));
}

core_module::RouteDeclaration memberCouponListRouteDeclaration() {
    return {.name = QStringLiteral("MemberCouponListRoute"), .builder = &buildMemberCouponListRoutePage};
}

}  // namespace pos_module
