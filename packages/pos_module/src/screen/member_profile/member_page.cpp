/*
 * Turns the member bloc's states into a searchable, paged list and keeps the profile and its
 * coupons in step with the chosen row. A row's tap goes from MemberItemView through onRowTap to
 * MemberPage, which sends events to the bloc; the new state then reaches the list's render and the
 * page's followSelection. Searching, paging, adding and editing end in a page load on the same
 * bloc. Subscriptions start once the widgets they touch exist, and the destructors cancel them
 * before the views and then the blocs go.
 */
#include "pos_module/src/screen/member_profile/member_page.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/member/dialogs/member_editor_dialog.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/member_profile/view/member_header_link.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/promotion_scroll_area.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kMemberPageGap = 12;

}  // namespace

// ---- row ----

MemberItemView::MemberItemView(const data_module::MemberEntity& member, bool selected,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), selected_(selected), onTap_(std::move(onTap)) {
    setFixedHeight(kHeight);
    const QString name = QString::fromStdString(member.name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* line = core_module::rowLayout(body, {12, 0, 12, 0}, 8);
    auto* nameText = new TextView(name, R::style().bodyMedium);
    nameText->setMaxLines(2);
    line->addWidget(nameText, 1);
    line->addWidget(new TextView(maskPhoneNumber(QString::fromStdString(member.phone)),
                                 R::style().bodyMedium.withColor(R::color().text2)));
    // The tap area carries the member's name for accessibility and reports back through tap(), so
    // every kind of tap takes one path.
    auto* tapArea = core_module::namedTapArea(body, name, [this] { tap(); });
    layout->addWidget(tapArea);
}

void MemberItemView::tap() {
    if (onTap_) onTap_();
}

void MemberItemView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(selected_ ? R::color().theme8 : R::color().backgroundGray);
    // Only the selected row gets an outline; the others are a plain grey fill.
    p.setPen(selected_ ? QPen(R::color().theme, 0.5) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// ---- list ----

MemberListView::MemberListView(MemberBloc& bloc, Options options, QWidget* parent)
    : QWidget(parent), bloc_(bloc), options_(std::move(options)) {
    setObjectName(QStringLiteral("MemberListView"));
    setFixedWidth(kWidth);
    const auto s = pos_module::PosTexts::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new RoundedFill(R::color().backgroundWhite, 8, this);
    outer->addWidget(panel);
    auto* column = core_module::columnLayout(panel, {12, 12, 12, 12}, 10);

    auto* header = new QHBoxLayout;
    headerName_ = new TextView(QString(), R::style().titleMedium.bold());
    headerName_->setMaxLines(1);
    header->addWidget(headerName_, 1);
    // onAdd is checked at the tap, so a list without it still shows the link, which then does
    // nothing.
    add_ = memberHeaderLink(QStringLiteral("images/add.svg"), s.add_member(), [this] {
        if (options_.onAdd) options_.onAdd();
    });
    header->addWidget(add_);
    column->addLayout(header);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #EBEEF5;"));
    column->addWidget(divider);

    // Typing and pressing search both go back to page 1, because a page number from the old text
    // means nothing for the new result. The text itself is not passed on: the bar edits the bloc's
    // own searchController.
    searchBar_ = new core_module::PavuSearchBar({.hintText = s.phone_member_name(),
                                                 .onChanged = [this](const QString&) { showFirstPage(); },
                                                 .onSearch = [this](const QString&) { showFirstPage(); },
                                                 .showScanButton = false,
                                                 .searchText = s.search_t(),
                                                 .hideSortFilterButton = true,
                                                 .hideFilterButton = true,
                                                 .controller = bloc_.searchController(),
                                                 .look = core_module::PavuSearchBar::Look::panel},
                                                this);
    searchBar_->setAccessibleName(s.phone_member_name());
    column->addWidget(searchBar_);

    auto* rowsBox = new QWidget;
    rowsLayout_ = core_module::columnLayout(rowsBox, {}, 10);
    // The stretch stays last and keeps a short page of rows at the top; render inserts its widgets
    // before it.
    rowsLayout_->addStretch(1);
    auto* scroll = detail::makePromotionScrollArea(rowsBox, QStringLiteral("memberListRows"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listArea_ = scroll;
    column->addWidget(scroll, 1);

    pager_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = kPageSize,
                                                 .controller = bloc_.memberPageCtrl(),
                                                 .onPageChanged = [this](int page) { loadPage(page); },
                                                 // the chosen member's records have a page bar too
                                                 .label = pos_module::PosTexts::current().member_list()},
                                                this);
    column->addLayout(core_module::pagerRowAtRight(pager_));
    // Hidden until a state reports at least one member.
    pager_->hide();

    // Subscribed last, as render writes to the header, the rows layout and the pager made above.
    states_ = renderBlocStates(this, bloc_, &MemberListView::render);
}

MemberListView::~MemberListView() {
    // Stops render before the child widgets it writes to are destroyed.
    states_.cancel();
}

void MemberListView::showFirstPage() {
    bloc_.showFirstPage();
}

void MemberListView::loadPage(int page) {
    bloc_.loadPage(page);
}

// The header and the pager are updated on every state, ahead of the early return, because the name
// or the total can change while the rows stay the same.
void MemberListView::render(const MemberState& state) {
    const auto& selected = state.selectedMember;
    headerName_->setText(selected ? QString::fromStdString(selected->name) : QString());
    const std::optional<int64_t> selectedDbId = selected ? selected->dbID : std::nullopt;
    pager_->setTotal(static_cast<int>(state.memberTotal));
    pager_->setVisible(state.memberTotal > 0);
    // Skips the rebuild when neither the rows nor the selection changed. rendered_ covers the
    // first state: an empty list with no selection equals the initial fields, and without the flag
    // the empty view would never be made.
    if (rendered_ && state.memberList == shownMembers_ && selectedDbId == shownSelected_) return;
    rendered_ = true;
    shownMembers_ = state.memberList;
    shownSelected_ = selectedDbId;
    for (auto* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        // Deletion waits for the event loop, so a row whose tap handler is still running is not
        // destroyed under it. Hiding it first keeps it from showing beside the new rows.
        row->deleteLater();
    }
    rows_.clear();
    if (empty_) {
        empty_->hide();
        empty_->deleteLater();
        empty_ = nullptr;
    }
    if (shownMembers_.empty()) {
        empty_ =
            new core_module::ListEmptyView({.text = pos_module::PosTexts::current().nothing_to_see_here()});
        rowsLayout_->insertWidget(0, empty_);
        return;
    }
    for (std::size_t i = 0; i < shownMembers_.size(); ++i) {
        // A copy, which the tap handler keeps for itself, so it does not depend on shownMembers_
        // being replaced later.
        const auto member = shownMembers_[i];
        // Without the first test a member lacking a dbID would count as chosen when nothing is
        // selected, since two empty optionals compare equal.
        const bool chosen = selectedDbId && member.dbID == selectedDbId;
        auto* row = new MemberItemView(member, chosen, [this, member] {
            if (options_.onRowTap) options_.onRowTap(member);
        });
        // The old rows have left the layout, so index i is also the row's place: the first goes to
        // 0 and the stretch moves down.
        rowsLayout_->insertWidget(static_cast<int>(i), row);
        rows_.push_back(row);
    }
}

// ---- page ----

MemberPage::MemberPage(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      bloc_(std::make_unique<MemberBloc>()),
      couponBloc_(std::make_unique<MemberCouponBloc>()) {
    setObjectName(QStringLiteral("MemberPage"));
    auto* row = core_module::rowLayout(this, {}, kMemberPageGap);
    list_ = new MemberListView(
        *bloc_,
        {.onAdd =
             [this] {
                 auto adding = addMember();
                 (void)adding;
             },
         .onRowTap = [this](const data_module::MemberEntity& member) { selectMember(member); }},
        this);
    row->addWidget(list_);
    // Works on a copy of the options; an onEdit given by the caller wins over the page's own
    // editor.
    auto profileOptions = options_.profile;
    if (!profileOptions.onEdit)
        profileOptions.onEdit = [this] {
            auto editing = editMember();
            (void)editing;
        };
    profile_ = new MemberProfileView(*bloc_, *couponBloc_, std::move(profileOptions), this);
    row->addWidget(profile_, 1);

    states_ = renderBlocStates(this, *bloc_, &MemberPage::followSelection);
    // The hub's callback holds a QPointer, which turns null with the page, so a late event finds
    // no dangling pointer.
    QPointer<MemberPage> self(this);
    tabChanges_ = core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [self](const core_module::AppTabDidChangedEvent& event) {
            if (!self || event.name != "MemberTab") return;
            // The search text is cleared before the load, so that coming back to the tab lists the
            // members unfiltered.
            if (auto* search = self->bloc_->searchController()) search->clear();
            self->list_->showFirstPage();
        });
}

MemberPage::~MemberPage() {
    *alive_ = false;
    // With both streams cut, no state or tab event can reach the page while its views are being
    // deleted.
    states_.cancel();
    tabChanges_.cancel();
    // the views listen to the blocs: they go first
    delete profile_;
    profile_ = nullptr;
    delete list_;
    list_ = nullptr;
    couponBloc_->close();
    bloc_->close();
}

// Runs on every member state but asks for coupons only when the selected id changes; searching or
// paging with the same member costs no coupon request. Clearing the selection is remembered
// without a refresh, so choosing the same member again afterwards does load.
void MemberPage::followSelection(const MemberState& state) {
    const std::optional<int64_t> id = state.selectedMember ? state.selectedMember->id : std::nullopt;
    if (id == selectedId_) return;
    selectedId_ = id;
    if (id && !couponBloc_->isClosed()) couponBloc_->add(MemberCouponRefreshEvent{*id});
}

void MemberPage::selectMember(const data_module::MemberEntity& member) {
    if (bloc_->isClosed()) return;
    // The tab event goes ahead of the selection, in the order in which the profile should change.
    bloc_->add(MemberChangeTabEvent{0});
    bloc_->add(MemberSelectedEvent{member});
}

// Waits for the editor, then reloads from page 1 if it returned a result; a cancelled editor
// leaves the list alone.
QCoro::Task<> MemberPage::addMember() {
    // A shared copy of the flag outlives the page, so it can still be read after the wait.
    const auto alive = alive_;
    auto editing = options_.editor ? options_.editor(std::nullopt) : MemberEditorDialog::show(false);
    const auto result = co_await std::move(editing);
    // The flag is tested first, because everything after it touches members of the page.
    if (!*alive || !result) co_return;
    list_->showFirstPage();
}

QCoro::Task<> MemberPage::editMember() {
    // A copy taken before the wait; a selection made meanwhile does not change which member is
    // edited.
    const auto member = bloc_->state().selectedMember;
    if (!member) co_return;
    const auto alive = alive_;
    auto editing = options_.editor ? options_.editor(member) : MemberEditorDialog::show(false, member);
    const auto result = co_await std::move(editing);
    if (!*alive || !result || bloc_->isClosed()) co_return;
    // The controller counts pages from 0 and loadPage from 1: with currentPage() at 2 the list
    // reloads page 3, so the user stays where the edited member was listed. Without a controller
    // page 1 is loaded.
    const int page = bloc_->memberPageCtrl() ? bloc_->memberPageCtrl()->currentPage() + 1 : 1;
    bloc_->loadPage(page);
}

QWidget* buildMemberRoutePage(const core_module::PageRouteInfo&) {
    return new MemberPage;
}

}  // namespace pos_module
