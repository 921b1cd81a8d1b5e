/*
 * Builds the receiving order lists for wide and narrow windows and turns taps, searches and page
 * changes into events on a ReceiptListBloc. Data runs one way: a widget adds an event, the bloc
 * publishes a new state, and a render step redraws from that state, so the widgets keep little of
 * their own. The desktop list shows one numbered page in a table, while the narrow pages embed
 * ReceiptSingleListLayout, an endless list with its own bloc. The narrow pages own one search
 * subject and lend it to their lists by pointer, so the lists must be destroyed before it.
 * Destructors cancel the stream subscriptions before they close the bloc.
 */
#include "pos_module/src/screen/receive/layout/receipt_list_layouts.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/receive/page/receipt_pages.h"
#include "pos_module/src/screen/receive/view/receipt_list_views.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/load_state_stack.h"
#include "zu_devora_zar/src/keep_alive_wrapper.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using core_module::R;
using data_module::ReceiptStatus;

// An empty std::function tests false, so a caller that passes no handler gets openReceiptOrder.
// The result is therefore callable, and openRow calls it without a check.
ReceiptOpen receiptOpenOr(ReceiptOpen open) {
    return open ? std::move(open) : ReceiptOpen(&openReceiptOrder);
}

// The returned widget is the gesture detector and the content is its child. Code that restyles a
// chip later has to look inside for the content, as renderChips does by object name.
QWidget* receiptListTapChip(QWidget* content, const QString& name, std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setInterval(std::chrono::milliseconds(150));
    tap->setAccessibleName(name);
    tap->setCursor(Qt::PointingHandCursor);
    tap->setChild(content);
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

// Only options.open is moved from in the initializer list, so options.debounce can still be read
// further down. The controller is parented to this widget, and Qt deletes it with the other
// children.
ReceiptListDeskLayout::ReceiptListDeskLayout(Options options, QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<ReceiptListBloc>()),
      open_(receiptOpenOr(std::move(options.open))),
      controller_(new core_module::NumberPaginatorController(this)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ReceiptListDeskLayout"));
    // The bloc gets the same controller as the pager below, so both work on one current page.
    bloc_->attachPageController(controller_);
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);

    struct Card {
        QString title;
        const char* icon;
        QRgb color;
    };
    // The order here is a contract with render, which fills the views by position: total,
    // submitted, approved, in transit, completed. Adding or moving a card means changing the
    // counts array there in the same way.
    const std::vector<Card> cards{{s.total_orders(), "images/package.svg", 0xFFEDFFF0u},
                                  {s.submitted(), "images/plane.svg", 0xFFECF5FFu},
                                  {s.approved(), "images/checks.svg", 0xFFFEF8ECu},
                                  {s.in_transit(), "images/truck.svg", 0xFFFEF8ECu},
                                  {s.completed(), "images/check_circle.svg", 0xFFEDFFF0u}};
    auto* strip = new QHBoxLayout;
    strip->setSpacing(8);
    for (const auto& card : cards) {
        auto* view = new ReceiptStatisticsSubView(card.title, QString::fromLatin1(card.icon),
                                                  QColor::fromRgba(card.color));
        statistics_.push_back(view);
        strip->addWidget(view, 1);
    }
    column->addLayout(strip);

    filter_ = new ReceiptListFilterView(
        [this](QString keyword, std::optional<ReceiptStatus> status, std::optional<QDate> start,
               std::optional<QDate> end) {
            bloc_->add(ReceiptSearchEvent{
                .keyword = keyword.toStdString(), .status = status, .startDate = start, .endDate = end});
        },
        options.debounce);
    column->addWidget(filter_);

    // The row handler is given here and again on each rebuild in render, because a rebuild
    // replaces the table's whole set of parameters.
    area_ =
        new TableStateArea(new core_module::TableViewPro({.onSelected = [this](int row) { openRow(row); }}));
    column->addWidget(area_, 1);

    pager_ = new core_module::PaginationWrapper(
        {.total = 0,
         .pageSize = int(ReceiptListBloc::kPageSize),
         .controller = controller_,
         .onPageChanged = [this](int page) { bloc_->add(ReceiptPageIndexEvent{page}); },
         .showPageInput = true,
         .showShadow = true});
    column->addLayout(core_module::pagerRowKeepingPlace(pager_));

    // The current state is drawn by hand first, so the widgets have content before the bloc
    // publishes anything. It has to come after the area, the pager and the statistics views exist,
    // since render uses them all.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ReceiptListState& state) { render(state); });
    tabChanges_ = core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [this](const core_module::AppTabDidChangedEvent& event) { onTabChanged(event.index); });
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("Products Receive")});
}

// With the subscriptions cancelled first, no state or tab event can call into a half-destroyed
// widget. The controller is detached before the bloc closes, so the bloc no longer holds a pointer
// to it during shutdown.
ReceiptListDeskLayout::~ReceiptListDeskLayout() {
    states_.cancel();
    tabChanges_.cancel();
    bloc_->attachPageController(nullptr);
    bloc_->close();
}

QWidget* ReceiptListDeskLayout::shownArea() const {
    return area_->shown();
}

// The layout learns its own tab at the first tab event, by asking the navigator for the current
// index, and keeps that value from then on. If the navigator says 2, later events for 1 are
// ignored and those for 2 refresh the counts and the list. When the index can't be read nothing is
// stored, so the next event tries again.
void ReceiptListDeskLayout::onTabChanged(int index) {
    if (!currentActiveIndex_) {
        const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
        try {
            if (!navigator) throw core_module::NoTabRouterError();
            currentActiveIndex_ = navigator->currentTabIndex();
        } catch (const std::logic_error& error) {
            core_module::app_log::warn(QString::fromUtf8(error.what()));
            return;
        }
    }
    if (index != *currentActiveIndex_) return;
    bloc_->add(ReceiptRefreshStatisticsEvent{});
    // Pages count from 0 here. The explicit notification runs even when page 0 was already
    // current, so listeners hear of the return to the tab in that case too.
    controller_->setCurrentPage(0);
    controller_->notifyListeners();
}

void ReceiptListDeskLayout::render(const ReceiptListState& state) {
    // Same order and number as the cards in the constructor; the loop below pairs them by index.
    const int64_t counts[] = {state.totalOrdersNum, state.submittedNum, state.approvedNum, state.inTransitNum,
                              state.completedNum};
    for (size_t i = 0; i < statistics_.size(); ++i) statistics_[i]->setCount(counts[i]);
    const auto& paging = state.pagingState;
    area_->show(paging.isLoading, paging.itemCount() == 0);
    // During loading the table is not rebuilt, so it keeps its previous rows behind whatever the
    // area shows. Rows or columns missing from the state count as empty lists. The user's right to
    // receive transfers is read again at each rebuild and shapes the columns.
    if (!paging.isLoading) {
        QList<QVariantMap> rows;
        for (const auto& row : state.rowsMaps.value_or(std::vector<nlohmann::ordered_json>{}))
            rows << stockRowMap(row);
        area_->table()->rebuild(
            {.columns = receiptListPlutoColumns(state.columnList.value_or(std::vector<ReceiptTableColumn>{}),
                                                userMayReceiveTransfers()),
             .rows = rows,
             .onSelected = [this](int row) { openRow(row); }});
    }
    // A total of 0 hides the pager altogether.
    pager_->setTotal(int(state.totalSize));
    pager_->setVisible(state.totalSize > 0);
}

// The table reports only a row number, which is looked up in the bloc's current items and not in
// the rows last drawn. The bounds check covers a row that no longer exists: with 20 items, 19 is
// the last one opened, while 20 and -1 do nothing.
void ReceiptListDeskLayout::openRow(int rowIdx) {
    const auto items = bloc_->state().pagingState.items();
    if (rowIdx < 0 || size_t(rowIdx) >= items.size()) return;
    open_(items[size_t(rowIdx)]);
}

// The status and the search subject go straight to the bloc, which does the filtering. A null
// subject is allowed and leaves the list without a search subscription.
ReceiptSingleListLayout::ReceiptSingleListLayout(std::optional<ReceiptStatus> status,
                                                 ReceiptSearchSubject* searchSubject, ReceiptOpen open,
                                                 QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<ReceiptListBloc>(status, searchSubject)),
      open_(receiptOpenOr(std::move(open))) {
    setObjectName(QStringLiteral("ReceiptSingleListLayout"));
    core_module::PavuInfiniteListView::Params params;
    params.itemBuilder = [this](int index) { return buildCell(index); };
    params.onRefresh = [this] { bloc_->add(ReceiptListUpdateEvent{ListUpdateType::refresh}); };
    params.onLoadMore = [this] { bloc_->add(ReceiptListUpdateEvent{ListUpdateType::loadMore}); };
    params.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list_ = new core_module::PavuInfiniteListView(std::move(params));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(list_);
    const auto render = [this](const ReceiptListState& state) {
        // The items must be stored before the list view is updated, because buildCell reads items_
        // when the view asks for cells. The other way round, it could build cells from the
        // previous items.
        items_ = state.pagingState.items();
        list_->setPagingState(state.pagingState.snapshot());
        list_->reloadItems();
    };
    render(bloc_->state());
    states_ = bloc_->stream().listen(render);
    // a new text reloads the list at once, after the bloc has taken it
    if (searchSubject)
        if (auto stream = searchSubject->stream())
            searches_ = stream->listen([this](const std::optional<std::string>& text) {
                // An unset value means nobody has searched yet and causes no reload. A cleared
                // search box still sends a set, empty text, so it does reload. The closed check is
                // there because the subject belongs to the parent page and can outlive this bloc.
                if (text && !bloc_->isClosed()) bloc_->add(ReceiptListUpdateEvent{ListUpdateType::refresh});
            });
}

ReceiptSingleListLayout::~ReceiptSingleListLayout() {
    states_.cancel();
    searches_.cancel();
    bloc_->close();
}

// An index outside the stored items gets a blank widget, so the builder never returns null.
QWidget* ReceiptSingleListLayout::buildCell(int index) {
    if (index < 0 || size_t(index) >= items_.size()) return new QWidget;
    return new ReceiptListCell(items_[size_t(index)], userMayReceiveTransfers(), open_);
}

// The search box and the list are joined only through searchSubject_: the box writes to it, the
// list listens.
ReceiptListMobileLayout::ReceiptListMobileLayout(ReceiptOpen open, QWidget* parent) : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ReceiptListMobileLayout"));
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("receiptAllChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("#receiptAllChip { background: #F2F4F7; border-radius: 6px; }"));
    auto* chipRow = core_module::rowLayout(chip, {8, 4, 8, 4}, 4);
    chipRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/squares_four.svg"), QSizeF(16, 16)));
    chipRow->addWidget(new core_module::TextView(s.all(), R::style().bodySmall.bold()));
    // The navigator is looked up at tap time, not when the page is built. Without one the tap does
    // nothing. The result of the push is dropped on purpose, as nothing here waits for the opened
    // page.
    all_ = receiptListTapChip(chip, s.all(), [] {
        if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
            auto pushing = navigator->push(core_module::PageRouteInfo(QStringLiteral("ReceiptAllListRoute")));
            (void)pushing;
        }
    });
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(
        new core_module::PavuPosAppbar({.title = s.item_receive(), .actions = QList<QWidget*>{all_}}));
    column->addWidget(core_module::PavuSearchBar::listHead(s.transfer_no(), [this](const QString& text) {
        searchSubject_.setValue(text.toStdString());  // an equal text is not passed on
    }));
    list_ = new ReceiptSingleListLayout(ReceiptStatus::inTransit, &searchSubject_, std::move(open));
    column->addWidget(list_, 1);
}

// Left to Qt, the list would be deleted in the QWidget base destructor, after the member
// searchSubject_ is already gone. Deleting it by hand lets it cancel its subscription while the
// subject still exists.
ReceiptListMobileLayout::~ReceiptListMobileLayout() {
    delete list_;
    searchSubject_.close();
}

// One index ties together tabs_, chips_ and the pages in the stack, so all three are filled in the
// order of tabs_.
ReceiptAllListPage::ReceiptAllListPage(ReceiptOpen open, QWidget* parent) : BasePageState(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ReceiptAllListPage"));
    // Each status appears once. The unset status stands for all orders and equals the initial
    // selectedStatus_, which is why the first chip is highlighted without any selection call.
    tabs_ = {{s.all(), std::nullopt},
             {s.submitted(), ReceiptStatus::submitted},
             {s.approved(), ReceiptStatus::approved},
             {s.in_transit(), ReceiptStatus::inTransit},
             {s.rejected(), ReceiptStatus::rejected},
             {s.completed(), ReceiptStatus::completed}};
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.item_receive()}));
    column->addWidget(core_module::PavuSearchBar::listHead(
        s.transfer_no(), [this](const QString& text) { searchSubject_.setValue(text.toStdString()); }));

    auto* chipsBox = new QWidget;
    auto* chipsRow = core_module::rowLayout(chipsBox, {12, 0, 12, 0}, 8);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        auto* chip = new QWidget;
        chip->setObjectName(QStringLiteral("receiptTabChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(14, 6, 14, 6);
        chipRow->addWidget(new core_module::TextView(tabs_[i].title, R::style().bodyMedium));
        // Copied into a constant so that each tap handler keeps its own tab number and not the
        // loop counter.
        const int index = int(i);
        auto* tap = receiptListTapChip(chip, tabs_[i].title, [this, index] { selectTab(index); });
        chips_.push_back(tap);
        chipsRow->addWidget(tap);
    }
    tabScroll_ = new QScrollArea;
    tabScroll_->setFrameShape(QFrame::NoFrame);
    tabScroll_->setWidgetResizable(true);
    // Both bars are hidden, but the horizontal one still holds the scroll position, and the
    // animation below moves its value.
    tabScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll_->setFixedHeight(44);
    tabScroll_->setWidget(chipsBox);
    column->addWidget(tabScroll_);
    tabScrollAnimation_ = new QPropertyAnimation(tabScroll_->horizontalScrollBar(), "value", this);
    tabScrollAnimation_->setDuration(100);

    pages_ = new QStackedWidget;
    // All the lists are created now, each with its own bloc, and they share one search subject. A
    // search text therefore reloads every list, including those out of view. The open handler is
    // copied, not moved, because each list needs it.
    for (const auto& tab : tabs_)
        pages_->addWidget(new zu_devora_zar::KeepAliveWrapper(
            new ReceiptSingleListLayout(tab.status, &searchSubject_, open)));
    pages_->setCurrentIndex(0);
    column->addWidget(pages_, 1);
    renderChips();
    initState();
}

// The order matters: the lists go while the search subject they listen to is still alive, and the
// subject is closed last. The pointers are cleared because the base destructors still have to run.
ReceiptAllListPage::~ReceiptAllListPage() {
    dispose();
    delete pages_;  // the page controller and its lists
    pages_ = nullptr;
    delete tabScrollAnimation_;  // the tab-row scroll
    tabScrollAnimation_ = nullptr;
    selectedStatus_.reset();
    searchSubject_.close();
}

int ReceiptAllListPage::currentPage() const {
    return pages_->currentIndex();
}

// An index outside the stack gives a null widget, both casts pass null on, and the caller gets
// nullptr.
ReceiptSingleListLayout* ReceiptAllListPage::pageList(int index) const {
    auto* wrapper = qobject_cast<zu_devora_zar::KeepAliveWrapper*>(pages_->widget(index));
    return wrapper ? qobject_cast<ReceiptSingleListLayout*>(wrapper->child()) : nullptr;
}

// The page is found from the status and not from the index directly. As the statuses are distinct,
// both agree: index 3 selects inTransit, whose first match is again tab 3. The status has to be
// set before the search and before renderChips, which both read it.
void ReceiptAllListPage::selectTab(int index) {
    if (index < 0 || size_t(index) >= tabs_.size()) return;
    selectedStatus_ = tabs_[size_t(index)].status;
    const auto first = std::find_if(tabs_.begin(), tabs_.end(),
                                    [this](const Tab& tab) { return tab.status == selectedStatus_; });
    pages_->setCurrentIndex(int(first - tabs_.begin()));  // a jump, without animation
    renderChips();
    scrollTabs(index);
}

// Brings the chips and the tab row in line with a page that has changed, without moving the stack
// itself; selectTab is the one that does so.
void ReceiptAllListPage::onPageChanged(int index) {
    if (index >= 0 && size_t(index) < tabs_.size()) {
        selectedStatus_ = tabs_[size_t(index)].status;
        renderChips();
    }
    scrollTabs(index);
}

// The row has just two resting places: tabs 0 to 2 scroll to its start, tabs 3 to 5 to its end. A
// running scroll is stopped and the new one starts from the bar's present value, so quick taps
// don't make the row jump. The maximum is read at each call because it depends on the current
// width.
void ReceiptAllListPage::scrollTabs(int index) {
    scrollToEnd_ = index > 2;
    auto* bar = tabScroll_->horizontalScrollBar();
    tabScrollAnimation_->stop();
    tabScrollAnimation_->setStartValue(bar->value());
    tabScrollAnimation_->setEndValue(scrollToEnd_ ? bar->maximum() : 0);
    tabScrollAnimation_->start();
}

// Highlights by comparing statuses, where two unset values count as equal, so this also works for
// the tab of all orders. It restyles every chip each time, which clears the previous highlight
// without remembering which one it was.
void ReceiptAllListPage::renderChips() {
    const auto theme = R::colorThemeExtension().colors;
    for (size_t i = 0; i < chips_.size(); ++i) {
        const bool chosen = tabs_[i].status == selectedStatus_;
        auto* chip = chips_[i]->findChild<QWidget*>(QStringLiteral("receiptTabChip"));
        if (!chip) continue;
        // HexArgb writes the colour with its alpha first, a form Qt style sheets accept, so
        // translucent theme colours keep their transparency.
        chip->setStyleSheet(
            chosen ? QStringLiteral(
                         "#receiptTabChip { background: %1; border: 1px solid %2; border-radius: 16px; }")
                         .arg(theme->theme8.name(QColor::HexArgb), theme->theme.name(QColor::HexArgb))
                   : QStringLiteral("#receiptTabChip { background: white; border-radius: 16px; }"));
        if (auto* text = chip->findChild<core_module::TextView*>())
            text->setStyle(chosen ? R::style().bodyMedium.bold().withColor(theme->theme)
                                  : R::style().bodyMedium);
    }
}

}  // namespace pos_module
