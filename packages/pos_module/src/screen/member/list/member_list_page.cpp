/*
 * Shows the searchable member list, either for browsing or for choosing members, as the route
 * arguments say. Searching, scrolling and ticking rows become bloc events, and the resulting
 * states come back through render, which refreshes items_ and the list built from it. A choice
 * ends in finish, which pops the page with a MemberListResult; selectMembers, which pushed the
 * page, unwraps that for its caller. When browsing, a tap opens the member's profile instead.
 */
#include "pos_module/src/screen/member/list/member_list_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/member/page/member_editor_route_args.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/icon_text_content.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

using data_module::MemberEntity;

// buildRow gives the check icon this object name, and render and rowSelected find it again by the
// same name, so all three must use this constant.
constexpr const char* kMemberListCheckName = "memberListCheck";

QWidget* buildMemberListRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<MemberListRouteArgs>(route, MemberListRouteArgs::kHasDefault);
    return new MemberListPage(*args);
}

// A member without a local id never counts as chosen, since the selection is kept by that id.
bool memberListChosen(const std::vector<int64_t>& ids, const MemberEntity& member) {
    return member.dbID && std::find(ids.begin(), ids.end(), *member.dbID) != ids.end();
}

}  // namespace

// The bloc is created before the controls because their callbacks use it. The confirm button
// exists only when several members may be chosen; in the other modes a tap on a row is enough.
MemberListPage::MemberListPage(MemberListRouteArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("MemberListPage"));
    bloc_ = std::make_unique<MemberListBloc>(args_.selectedIds);

    auto* layout = core_module::columnLayout(this, {}, 0);

    auto* addContent = iconTextContent(QStringLiteral("images/add.svg"), s.add());
    add_ = new core_module::TWOutlineButton(addContent, {.onTap = [this] { addMember(); }, .height = 32});
    add_->setAccessibleName(s.add());
    layout->addWidget(
        new core_module::PavuPosAppbar({.title = s.member_list(), .actions = QList<QWidget*>{add_}}, this));

    // Clearing the search sends an empty string, not a missing one, and reloads from the first
    // page like any other text.
    searchBar_ = core_module::PavuSearchBar::listHead(
        s.hint_search_member(),
        [this](const QString& text) { bloc_->add(MemberListRefreshEvent{text.toStdString()}); }, this);
    layout->addWidget(searchBar_);

    core_module::PavuInfiniteListView::Params list;
    list.itemBuilder = [this](int index) { return buildRow(index); };
    // Uses the search text held in the state, not the one in the search bar, so that further pages
    // continue the search the loaded ones came from.
    list.onLoadMore = [this] { bloc_->add(MemberListLoadMoreEvent{bloc_->state().searchText}); };
    list.onRefresh = [this] { bloc_->add(MemberListRefreshEvent{bloc_->state().searchText}); };
    list.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list.padding = QMargins(12, 0, 12, 12);
    list_ = new core_module::PavuInfiniteListView(std::move(list), this);
    layout->addWidget(list_, 1);

    if (args_.selectedMode && args_.multiple) {
        auto* confirmText =
            new core_module::TextView(s.confirm_t(), core_module::R::style().bodyMedium.withColor(Qt::white));
        confirmText->setAlignment(Qt::AlignCenter);
        confirm_ = new core_module::TWElevatedButton(confirmText, {.onTap =
                                                                       [this] {
                                                                           // The task can be dropped: a QCoro coroutine starts
                                                                           // at once and runs on without its task object.
                                                                           // confirm() itself checks whether the page still
                                                                           // exists.
                                                                           auto confirming = confirm();
                                                                           (void)confirming;
                                                                       },
                                                                   .height = 44});
        confirm_->setAccessibleName(s.confirm_t());
        auto* bottom = new QHBoxLayout;
        bottom->setContentsMargins(12, 8, 12, 12);
        bottom->addWidget(confirm_);
        layout->addLayout(bottom);
    }

    // Comes last, when the list is in place, because render passes every state on to it.
    states_ = renderBlocStates(this, *bloc_, &MemberListPage::render);
}

// States are cut off first so that render cannot run on a half-destroyed page. The list is deleted
// by hand because Qt would otherwise delete it as a child only after this class's members, bloc_
// and items_ among them, are gone.
MemberListPage::~MemberListPage() {
    states_.cancel();
    // the list's rows read the items: they go before the bloc
    delete list_;
    list_ = nullptr;
    bloc_->close();
}

// Gives only the rows that are built at the moment, not one for each loaded member.
std::vector<QWidget*> MemberListPage::rows() const {
    return list_ ? list_->aliveItems() : std::vector<QWidget*>{};
}

// Asks isHidden() and not isVisible(): a check that was never hidden counts as shown even while
// the row or the whole page is off screen.
bool MemberListPage::rowSelected(const QWidget* row) {
    const auto* check = row->findChild<QWidget*>(QString::fromLatin1(kMemberListCheckName));
    return check && !check->isHidden();
}

// items_ is replaced before setPagingState, since the list may then call buildRow, which reads
// items_ by index. A row not yet built gives a null widget and is skipped here; buildRow sets its
// check from the bloc's state when its turn comes.
void MemberListPage::render(const MemberListState& state) {
    items_ = state.pagingState.items();
    if (!list_) return;
    // rows already built follow the selection; the list builds the others from items_
    for (size_t i = 0; i < items_.size(); ++i)
        if (auto* row = list_->itemWidget(int(i)))
            if (auto* check = row->findChild<QWidget*>(QString::fromLatin1(kMemberListCheckName)))
                check->setHidden(!memberListChosen(state.selectedIds, items_[i]));
    list_->setPagingState(state.pagingState.snapshot());
}

// Works on a copy of the member, which the tap handler captures too. A later state may replace
// items_, so a reference or the index could then point to another member or to none.
QWidget* MemberListPage::buildRow(int index) {
    const MemberEntity member = items_.at(static_cast<size_t>(index));
    const QString name = QString::fromStdString(member.name);
    auto* row = new QWidget;
    core_module::styleWhiteCard(*row, QStringLiteral("memberListRow"), 8);
    row->setAccessibleName(name);
    auto* line = core_module::rowLayout(row, {16, 14, 16, 14}, 8);
    auto* nameText = new core_module::TextView(name, core_module::R::style().bodyMedium);
    nameText->setMaxLines(1);
    nameText->setToolTip(name);
    line->addWidget(nameText, 1);
    line->addWidget(new core_module::TextView(maskPhoneNumber(QString::fromStdString(member.phone)),
                                              core_module::R::style().bodyMedium));
    auto* check = new CellIcon(QStringLiteral("images/checkbox_select.svg"), {18, 18});
    check->setObjectName(QString::fromLatin1(kMemberListCheckName));
    // Sets the starting value only; later changes of the selection reach this icon through render.
    check->setHidden(!memberListChosen(bloc_->state().selectedIds, member));
    line->addWidget(check);
    return core_module::namedTapArea(row, name, [this, member] { tapMember(member); });
}

// Picking several: a tap toggles the member by local id, does nothing if it has none, and keeps
// the page open. Picking one: the tap closes the page with that member as the only result.
// Browsing: the profile opens on top of the list, provided a navigator is registered.
void MemberListPage::tapMember(const MemberEntity& member) {
    if (args_.selectedMode && args_.multiple) {
        if (member.dbID) bloc_->add(MemberListSelectedEvent{*member.dbID});
        return;
    }
    if (args_.selectedMode) return finish(MemberListResult{{member}});
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    MemberProfileRouteArgs profile;
    profile.member = member;
    auto opening = navigator->push(core_module::PageRouteInfo(
        QStringLiteral("MemberProfileRoute"), std::make_shared<const MemberProfileRouteArgs>(profile)));
    (void)opening;  // the profile lives on by itself
}

// Reads the chosen members from the repository by id and not from items_, because preselected ids,
// or ones ticked under an earlier search, may belong to members that are not in the loaded pages.
QCoro::Task<> MemberListPage::confirm() {
    const QPointer<MemberListPage> self(this);
    const auto repository = registeredMemberRepository();
    auto reading = repository->getMembersByIds(bloc_->state().selectedIds);
    auto members = co_await std::move(reading);
    // The page may be destroyed while the read runs; after that no member of it, closed_ included,
    // may be touched.
    if (!self) co_return;
    finish(MemberListResult{std::move(members)});
}

// Only the order option is passed on; the route arguments otherwise keep their defaults.
void MemberListPage::addMember() {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    MemberEditorRouteArgs editor;
    editor.supportOrder = args_.supportOrder;
    // the editor's save reaches the list through the bus, not through its result
    auto opening = navigator->push(core_module::PageRouteInfo(
        QStringLiteral("MemberEditorRoute"), std::make_shared<const MemberEditorRouteArgs>(editor)));
    (void)opening;
}

// Pops at most once. A second tap on a row, or on confirm while the first read still runs, would
// otherwise pop again and could close whatever lies beneath. Without a result the page closes with
// no value.
void MemberListPage::finish(std::optional<MemberListResult> result) {
    if (closed_) return;
    closed_ = true;
    std::optional<QVariant> value;
    if (result) value = QVariant::fromValue(*result);
    core_module::popRootDialog(this, std::move(value));
}

// Opens the list in picking mode and waits until it closes. None means that nothing was chosen:
// there is no navigator, or the page was left without a MemberListResult. With `multiple` off, a
// result holds exactly the one member tapped.
QCoro::Task<std::optional<std::vector<MemberEntity>>> selectMembers(SelectMembersParams params) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    MemberListRouteArgs args;
    args.selectedMode = true;
    args.multiple = params.multiple;
    args.selectedIds = params.selectedIds;
    args.supportOrder = params.supportOrder;
    auto pushing = navigator->push(core_module::PageRouteInfo(
        QStringLiteral("MemberListRoute"), std::make_shared<const MemberListRouteArgs>(args)));
    const auto result = co_await std::move(pushing);
    // The route's answer is an untyped QVariant, so its type is checked before the cast;
    // qvariant_cast would turn a foreign value into a default-constructed result.
    if (!result || !result->canConvert<MemberListResult>()) co_return std::nullopt;
    co_return qvariant_cast<MemberListResult>(*result).members;
}

// The name must match the one selectMembers pushes, as the route is looked up by it.
core_module::RouteDeclaration memberListRouteDeclaration() {
    return {.name = QStringLiteral("MemberListRoute"), .builder = &buildMemberListRoutePage};
}

}  // namespace pos_module
