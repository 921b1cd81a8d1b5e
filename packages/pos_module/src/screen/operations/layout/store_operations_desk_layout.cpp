/*
 * Builds the tabbed workspace from the bloc's state: a home grid of cards, a strip of tabs and a
 * stack with one page per open tab. Taps on cards, tabs and close marks, as well as hub events,
 * become bloc events and change no widget themselves; the bloc's next state comes back through
 * render, which reconciles the pages and redraws the strip. The home cards depend on the user's
 * permissions, read once in the constructor. Subscriptions live in the dispose bag, since their
 * handlers use the layout.
 */
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/page/store_operations_tab_pages.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/clear_layout.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pos_module {

namespace {

using zu_devora_zar::SingleGestureDetector;

// The home cards in their fixed order, each with the permission code that offers it.
const std::pair<StoreOperationsItem, const char*> kStoreOperationsCards[] = {
    {StoreOperationsItem::shiftHandover, "ShiftHandover_see"},
    {StoreOperationsItem::itemReceive, "transfer_see"},
    {StoreOperationsItem::inventoryReport, "stock_see"},
    {StoreOperationsItem::orderVerification, "OrderChannel_see"},
    {StoreOperationsItem::redemption, "posRedemption_see"},
    {StoreOperationsItem::exportHistory, "stock_export"},
};

// Turns a card's running number into its place in the grid; with all six cards permitted the grid
// is two full rows.
constexpr int kStoreOperationsColumns = 3;
constexpr int kStoreOperationsCardHeight = 120;

// Read again at every strip render, so a changed theme colour appears with the next state.
QColor storeOperationsPrimary() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// A light tile colour per card; decoration only.
QColor storeOperationsTile(StoreOperationsItem item) {
    // The default serves items without a home card, such as the home tab itself and the redemption
    // records.
    switch (item) {
        case StoreOperationsItem::shiftHandover:
            return QColor(0xEC, 0xFD, 0xF3);
        case StoreOperationsItem::itemReceive:
            return QColor(0xEF, 0xF8, 0xFF);
        case StoreOperationsItem::inventoryReport:
            return QColor(0xEC, 0xFD, 0xF3);
        case StoreOperationsItem::orderVerification:
            return QColor(0xFF, 0xFA, 0xEB);
        case StoreOperationsItem::redemption:
            return QColor(0xFF, 0xF6, 0xED);
        case StoreOperationsItem::exportHistory:
            return QColor(0xF4, 0xF3, 0xFF);
        default:
            return QColor(0xF2, 0xF4, 0xF7);
    }
}

// Returns the card without a parent and without a tap handler: the caller sets the handler and
// adds the card to a layout, which gives it its owner.
SingleGestureDetector* storeOperationsCard(StoreOperationsItem item) {
    auto* card = new SingleGestureDetector;
    card->setObjectName(QStringLiteral("storeOperationsCard_") + storeOperationsItemName(item));
    card->setAccessibleName(storeOperationsItemTitle(item));
    card->setAccessibleDescription(storeOperationsItemDescription(item));
    card->setFixedHeight(kStoreOperationsCardHeight);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("storeOperationsCardBody"));
    // The selector names the body, so the border and white background are not inherited by the
    // tile and labels inside it.
    body->setStyleSheet(
        QStringLiteral("#storeOperationsCardBody { background: white; border: 1px solid #EAECF0; "
                       "border-radius: 8px; }"));
    auto* row = core_module::rowLayout(body, {16, 16, 16, 16}, 12);
    auto* tile = new QWidget;
    tile->setFixedSize(48, 48);
    tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(storeOperationsTile(item).name()));
    // Margins of 12 on both sides of a 48 tile leave exactly the 24 by 24 the icon is drawn at.
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(12, 12, 12, 12);
    // Redemption's icon alone is tinted; the others are handed on with no tint.
    const std::optional<QColor> tint = item == StoreOperationsItem::redemption
                                           ? std::optional<QColor>(QColor(0xF7, 0x90, 0x09))
                                           : std::nullopt;
    tileRow->addWidget(new core_module::AssetImage(storeOperationsItemIcon(item), QSizeF(24, 24), tint));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QLabel(storeOperationsItemTitle(item));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px; color: #101828; border: none;"));
    texts->addWidget(title);
    auto* description = new QLabel(storeOperationsItemDescription(item));
    description->setWordWrap(true);
    // The card's height is fixed, so a long wrapped description is capped at four line spacings
    // rather than squeezing the title.
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 4);
    description->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px; border: none;"));
    texts->addWidget(description);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    card->setChild(body);
    return card;
}

}  // namespace

// The order matters here: the permitted items must be known before the grid is built, and the
// strip, the stack and the home page must exist before states are rendered, because render writes
// into all of them.
StoreOperationsDeskLayout::StoreOperationsDeskLayout(std::shared_ptr<StoreOperationsBloc> bloc,
                                                     QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("StoreOperationsDeskLayout"));
    // Without a registered user service the list stays empty and the home page shows no cards.
    // Permissions that change later do not alter the cards of a running layout.
    if (const auto user = core_module::DI::tryGet<service_module::UserOpenService>()) {
        const auto permission = user->permission();
        for (const auto& [item, code] : kStoreOperationsCards)
            if (permission.has(QLatin1String(code))) operationItems_.push_back(item);
    }
    auto* column = core_module::columnLayout(this, {}, 8);
    auto* scroll = new QScrollArea;
    // Lets the strip widen to the scroll area, so the stretch at its end has room to push the tabs
    // to the left.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // a finger-high tab between the strip's margins
    scroll->setFixedHeight(core_module::kMinTouchTarget + 12);
    strip_ = new QWidget;
    // The 6 above and 6 below are the 12 added to the touch height of the scroll area.
    stripRow_ = core_module::rowLayout(strip_, {12, 6, 12, 6}, 8);
    scroll->setWidget(strip_);
    column->addWidget(scroll);
    stack_ = new QStackedWidget;
    column->addWidget(stack_, 1);
    buildHomeGrid();
    // Entered by hand so that syncPages finds a page for the home item and does not ask the page
    // factory for one.
    pages_[StoreOperationsItem::all] = {home_, StoreOperationsParameter{}};
    stack_->addWidget(home_);
    disposeBag().add(renderBlocStates(this, *bloc_, &StoreOperationsDeskLayout::render));
    subscribe();
    // Takes the waiting item and empties its slot in one step, so a request made before this
    // layout was listening opens its tab once.
    if (const auto pending = std::exchange(pendingStoreOperationsItem(), std::nullopt))
        bloc_->add(StoreOperationsAddTabEvent{*pending});
}

// Members such as pages_ and tabs_ are destroyed before the base classes, so waiting for the
// mixin's own destructor would leave a time in which a handler could reach dead members.
StoreOperationsDeskLayout::~StoreOperationsDeskLayout() {
    disposeBag().dispose();  // no state reaches a half-destroyed layout
}

// Runs once, from the constructor. home_ has no parent until the stack takes it.
void StoreOperationsDeskLayout::buildHomeGrid() {
    home_ = new QWidget;
    home_->setObjectName(QStringLiteral("storeOperationsHome"));
    auto* outer = new QVBoxLayout(home_);
    outer->setContentsMargins(16, 8, 16, 16);
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    for (int i = 0; i < static_cast<int>(operationItems_.size()); ++i) {
        const auto item = operationItems_[i];
        auto* card = storeOperationsCard(item);
        card->setOnTap([this, item] {
            if (!bloc_->isClosed()) bloc_->add(StoreOperationsAddTabEvent{item});
        });
        homeCards_.push_back(card);
        // Counts permitted cards only, so a missing permission leaves no gap: the fifth card shown
        // (i = 4) goes to row 1, column 1.
        grid->addWidget(card, i / kStoreOperationsColumns, i % kStoreOperationsColumns);
    }
    // All three columns get the same share even when fewer cards exist, so a single card keeps
    // about a third of the width.
    for (int c = 0; c < kStoreOperationsColumns; ++c) grid->setColumnStretch(c, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
}

// Turns requests from other screens into add-tab events. Each listener holds its own copy of the
// add helper, which captures this, so the subscriptions must not outlive the layout.
void StoreOperationsDeskLayout::subscribe() {
    auto& bag = disposeBag();
    const auto add = [this](StoreOperationsItem item,
                            std::optional<data_module::MemberEntity> customer = {}) {
        // A hub event can still arrive after the bloc has closed, hence the check before each add.
        if (!bloc_->isClosed()) bloc_->add(StoreOperationsAddTabEvent{item, std::move(customer)});
    };
    bag.add(core_module::EventHub::on<AddExportHistoryViewEvent>().listen(
        [add](const AddExportHistoryViewEvent&) { add(StoreOperationsItem::exportHistory); }));
    bag.add(core_module::EventHub::on<AddRedemptionRecordsViewEvent>().listen(
        [add](const AddRedemptionRecordsViewEvent&) { add(StoreOperationsItem::redemptionRecords); }));
    bag.add(core_module::EventHub::on<OpenRedemptionFromMemberEvent>().listen(
        [add](const OpenRedemptionFromMemberEvent& e) { add(StoreOperationsItem::redemption, e.member); }));
    bag.add(core_module::EventHub::on<OpenShiftHandoverViewEvent>().listen(
        [add](const OpenShiftHandoverViewEvent&) {
            // This event already answers the request; an item left in the slot would be opened
            // again by the next layout that is constructed.
            pendingStoreOperationsItem().reset();
            add(StoreOperationsItem::shiftHandover);
        }));
    bag.add(core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [this](const core_module::AppTabDidChangedEvent& e) {
            // The shift page is refreshed only when the store tab comes forward and shift handover
            // is the tab showing in it; a shift page hidden behind another tab is left alone.
            if (e.name != "StoreTab") return;
            const auto& state = bloc_->state();
            // The bounds are checked first, so an empty tab list or an index outside it simply
            // fires nothing.
            if (state.currentIndex >= 0 && state.currentIndex < static_cast<int>(state.parameter.size()) &&
                state.parameter[state.currentIndex].item == StoreOperationsItem::shiftHandover)
                core_module::EventHub::fire(RefreshShiftHandoverEvent{});
        }));
}

// Pages are reconciled in place to keep what the user has done in them, while the strip holds
// nothing worth keeping and is rebuilt for each state.
void StoreOperationsDeskLayout::render(const StoreOperationsState& state) {
    syncPages(state);
    renderStrip(state);
}

// Works in three steps: drop pages whose tab is gone, add or update the rest, then show the
// current one. Pages are keyed by item and not by position, so positions shifting after a close do
// not touch the remaining pages.
void StoreOperationsDeskLayout::syncPages(const StoreOperationsState& state) {
    // pages of closed tabs go; the others stay as they are
    for (auto it = pages_.begin(); it != pages_.end();) {
        const bool open = std::any_of(state.parameter.begin(), state.parameter.end(),
                                      [&](const auto& tab) { return tab.item == it->first; });
        // The home page is kept even if a state lists no home tab, since home_ is built only once.
        if (open || it->first == StoreOperationsItem::all) {
            ++it;
            continue;
        }
        stack_->removeWidget(it->second.first);
        // removeWidget does not delete the page. Deletion waits for the event loop, because the
        // page may still be handling the event that closed its tab.
        it->second.first->deleteLater();
        // erase returns the next entry; advancing the erased iterator would be undefined.
        it = pages_.erase(it);
    }
    for (const auto& tab : state.parameter) {
        auto found = pages_.find(tab.item);
        if (found == pages_.end()) {
            QWidget* page = buildStoreOperationsTabPage(tab, *bloc_);
            stack_->addWidget(page);
            pages_[tab.item] = {page, tab};
            continue;
        }
        // An equal parameter means nothing new for the page, so it is not disturbed by states that
        // only switch tabs.
        if (found->second.second == tab) continue;
        // Stored before the update runs, so the same parameter in the next state is not applied
        // twice. For example, a redemption tab given another customer keeps its widget and gets
        // one update call.
        found->second.second = tab;
        const auto& factories = storeOperationsTabPages();
        if (const auto factory = factories.find(tab.item);
            factory != factories.end() && factory->second.update)
            factory->second.update(found->second.first, tab);
    }
    // The loop above has made an entry for each listed tab, so at() finds the page. An index out
    // of range leaves the shown page as it is.
    if (state.currentIndex >= 0 && state.currentIndex < static_cast<int>(state.parameter.size()))
        stack_->setCurrentWidget(pages_.at(state.parameter[state.currentIndex].item).first);
}

// tabs_ and closeMarks_ run parallel to state.parameter. The tap handlers capture a position in
// that list, which stays right only because every new state rebuilds the strip.
void StoreOperationsDeskLayout::renderStrip(const StoreOperationsState& state) {
    clearLayoutNow(stripRow_);
    // These lists hold plain pointers to the widgets of the row just cleared, so they are emptied
    // along with it.
    tabs_.clear();
    closeMarks_.clear();
    const QColor primary = storeOperationsPrimary();
    for (int index = 0; index < static_cast<int>(state.parameter.size()); ++index) {
        const auto item = state.parameter[index].item;
        const bool current = index == state.currentIndex;
        const QColor text = current ? primary : QColor(0x34, 0x40, 0x54);
        auto* tab = new SingleGestureDetector;
        tab->setObjectName(QStringLiteral("storeOperationsTab_") + storeOperationsItemName(item));
        // a tab of the strip, not the navigation's or the top bar's entry of the same name
        tab->setProperty("accessibleRole", QStringLiteral("pageTab"));
        tab->setProperty("selected", current);
        tab->setAccessibleName(storeOperationsItemTitle(item));
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("storeOperationsTabBody"));
        // The 8 percent tint is written as HexArgb because the plain colour name drops the alpha
        // and would give a solid fill.
        body->setStyleSheet(
            QStringLiteral("#storeOperationsTabBody { border: 1px solid %1; border-radius: 6px; "
                           "background: %2; }")
                .arg(current ? primary.name() : QStringLiteral("#D0D5DD"),
                     current ? core_module::withOpacity(primary, 0.08).name(QColor::HexArgb)
                             : QStringLiteral("white")));
        auto* row = new QHBoxLayout(body);
        // a closable tab ends in its close mark's finger-wide square
        row->setContentsMargins(10, 0, index > 0 ? 0 : 10, 0);
        row->setSpacing(0);
        tab->setMinimumHeight(core_module::kMinTouchTarget);
        auto* title = new QLabel(storeOperationsItemTitle(item));
        title->setStyleSheet(
            QStringLiteral("color: %1; font-size: 12px; border: none; background: transparent;")
                .arg(text.name()));
        row->addWidget(title);
        SingleGestureDetector* close = nullptr;
        // Position 0 is the home tab, which gets no close mark and so cannot be closed from the
        // strip.
        if (index > 0) {
            close = new SingleGestureDetector;
            close->setObjectName(QStringLiteral("storeOperationsTabClose"));
            close->setAccessibleName(QStringLiteral("Close ") + storeOperationsItemTitle(item));
            close->setChild(
                new core_module::AssetImage(QStringLiteral("images/xthin_bold.svg"), QSizeF(12, 12), text));
            close->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
            close->setOnTap([this, index] {
                if (!bloc_->isClosed()) bloc_->add(StoreOperationsRemoveTabEvent{index});
            });
            row->addWidget(close);
        }
        tab->setChild(body);
        tab->setOnTap([this, index] {
            // The current index is read at the time of the tap, and only after the closed check.
            if (bloc_->isClosed() || bloc_->state().currentIndex == index)
                return;  // the current tab: nothing
            bloc_->add(StoreOperationsChangeTabEvent{index});
        });
        stripRow_->addWidget(tab);
        tabs_.push_back(tab);
        // The null of the home tab is stored too, so closeMarks_[i] belongs to tabs_[i].
        closeMarks_.push_back(close);
    }
    stripRow_->addStretch(1);
}

// For the home item this gives the home page, whose entry is never erased.
QWidget* StoreOperationsDeskLayout::pageOf(StoreOperationsItem item) const {
    const auto found = pages_.find(item);
    return found == pages_.end() ? nullptr : found->second.first;
}

QWidget* StoreOperationsDeskLayout::currentPage() const {
    return stack_->currentWidget();
}

}  // namespace pos_module
