/*
 * Shows the redemption records in two layouts that share one bloc: a filter bar with a paged
 * table, and a search field with an endless list of cards. Input in either layout only adds events
 * to the bloc; the widgets change when render() receives the state that follows. The table draws
 * the single page in items, while the cards draw all the pages gathered in pageState. A tap on a
 * record ends in the openDetails callback with the record's id.
 */
#include "pos_module/src/screen/redemption/redemption_records_page.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/table/table_cell_link.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/redemption/redeem_details_page.h"
#include "pos_module/src/screen/redemption/redemption_list_body.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// a date text from the server is one left-to-right run inside right-to-left text
QString redemptionRecordsTime(const data_module::OrderEntity& record) {
    return core_module::leftToRightRun(core_module::textOrDashes(record.gmtCreateSecStr));
}

// The field names must match the keys that redemptionRecordRows puts into each row, or a column
// finds no value. onView receives the row index, not the record's id.
core_module::PlutoColumnList redemptionRecordsColumns(std::function<void(int)> onView) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const auto column = [](QString title, QString field, qreal width) {
        return std::make_shared<core_module::PlutoColumn>(core_module::PlutoColumn::Params{
            .title = std::move(title), .field = std::move(field), .width = width});
    };
    core_module::PlutoColumnList columns{
        column(s.point_order_no(), QStringLiteral("number"), 146),
        column(s.customer_no(), QStringLiteral("customerNumber"), 145),
        column(s.customer_name(), QStringLiteral("customerName"), 167),
        column(s.phone_t(), QStringLiteral("customerPhone"), 158),
        column(s.redeem_type(), QStringLiteral("redeemType"), 162),
        column(s.details(), QStringLiteral("details"), 162),
        column(s.points_used(), QStringLiteral("pointsUsed"), 158),
        column(s.redeem_time(), QStringLiteral("gmtCreateSecStr"), 146),
    };
    columns.push_back(std::make_shared<core_module::PlutoColumn>(core_module::PlutoColumn::Params{
        .title = s.operation(),
        .field = QStringLiteral("operation"),
        .frozen = core_module::PlutoColumnFrozen::end,
        .renderer = [onView, theme](const core_module::PlutoColumnRendererContext& context) -> QWidget* {
            const auto s = pos_module::PosTexts::current();
            // Taken out of the context now, since the tap comes after this call has returned.
            const int row = context.rowIdx;
            auto* link = core_module::tableCellLink(s.view(), theme, [onView, row] { onView(row); });
            link->setAccessibleName(s.view());
            link->setProperty("accessibleRole", QStringLiteral("button"));
            return link;
        },
        .width = 94}));
    return columns;
}

}  // namespace

// Row n must stay record n: the table reports only an index, and openRow looks it up in the bloc's
// items. Missing texts become dashes, while a missing id stays an invalid QVariant.
QList<QVariantMap> redemptionRecordRows(const std::vector<data_module::OrderEntity>& records) {
    const auto s = pos_module::PosTexts::current();
    QList<QVariantMap> rows;
    for (const auto& record : records)
        rows.push_back({{QStringLiteral("id"), record.id ? QVariant(qlonglong(*record.id)) : QVariant()},
                        {QStringLiteral("number"), core_module::textOrDashes(record.number)},
                        {QStringLiteral("customerNumber"), core_module::textOrDashes(record.customerNumber)},
                        {QStringLiteral("customerName"), core_module::textOrDashes(record.customerName)},
                        {QStringLiteral("customerPhone"), core_module::textOrDashes(record.customerPhone)},
                        {QStringLiteral("redeemType"), s.product()},
                        {QStringLiteral("details"), redemptionRecordDetails(record)},
                        {QStringLiteral("pointsUsed"), QString::number(redemptionRecordPoints(record))},
                        {QStringLiteral("gmtCreateSecStr"), redemptionRecordsTime(record)},
                        {QStringLiteral("operation"), s.view()}});
    return rows;
}

// Each control sends a complete search event, with its own new value and the other filters copied
// from the bloc's state, because a search replaces every filter. The handlers read the state when
// they run, so they pick up what was changed after the bar was built.
RedemptionRecordsFilterBar::RedemptionRecordsFilterBar(RedemptionRecordsBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("redemptionRecordsFilterBar"), 8);
    auto* row = new QHBoxLayout(this);
    const auto field = [](const QString& hint) {
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(hint);
        edit->setAccessibleName(hint);
        edit->setFixedWidth(252);
        edit->setFixedHeight(40);
        return edit;
    };
    product_ = field(s.product());
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // would start no search.
    connect(product_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto& state = bloc_.state();
        bloc_.add(RedemptionRecordsSearchEvent{.productKeyword = text,
                                               .customerKeyword = state.customerKeyword,
                                               .redeemDate = state.redeemDate});
    });
    row->addWidget(product_);
    customer_ = field(s.customer_name());
    connect(customer_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto& state = bloc_.state();
        bloc_.add(RedemptionRecordsSearchEvent{
            .productKeyword = state.productKeyword, .customerKeyword = text, .redeemDate = state.redeemDate});
    });
    row->addWidget(customer_);

    auto* dateContent = new QWidget;
    dateContent->setFixedSize(252, 40);
    dateContent->setObjectName(QStringLiteral("redemptionRecordsDate"));
    // The rule is bound to the object name, as a bare one would draw the border around the labels
    // inside the box as well.
    dateContent->setStyleSheet(
        QStringLiteral("#redemptionRecordsDate { border: 1px solid #D0D5DD; border-radius: 6px; }"));
    auto* dateRow = new QHBoxLayout(dateContent);
    dateRow->addWidget(new core_module::AssetImage(QStringLiteral("images/calendar.svg"), QSizeF(16, 16)));
    dateText_ = new QLabel;
    dateRow->addWidget(dateText_, 1);
    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setChild(new core_module::AssetImage(QStringLiteral("images/circle_delete.svg"), QSizeF(16, 16)));
    clear->setAccessibleName(s.clear());
    clear->setProperty("accessibleRole", QStringLiteral("button"));
    clear->setOnTap([this] { chooseDay(std::nullopt); });
    clearDate_ = clear;
    dateRow->addWidget(clearDate_);
    auto* date = new zu_devora_zar::SingleGestureDetector;
    date->setChild(dateContent);
    date->setAccessibleName(s.redeem_date());
    date->setProperty("accessibleRole", QStringLiteral("button"));
    date->setOnTap([this] {
        // Nobody awaits this task: pickDay goes on after the tap handler has returned, and so has
        // to check for itself that the bar still exists.
        auto picking = pickDay();
        (void)picking;
    });
    date_ = date;
    row->addWidget(date_);

    auto* reload = new core_module::TWOutlineButton(
        new core_module::AssetImage(QStringLiteral("images/refresh.svg"), QSizeF(20, 20)),
        {.onTap =
             [this] {
                 const auto& state = bloc_.state();
                 // Sends the present filters again instead of a reload event; the search handler
                 // goes back to page 1 either way.
                 bloc_.add(RedemptionRecordsSearchEvent{.productKeyword = state.productKeyword,
                                                        .customerKeyword = state.customerKeyword,
                                                        .redeemDate = state.redeemDate});
             },
         .height = 40,
         .width = 44});
    reload->setAccessibleName(s.refresh_t());
    reload_ = reload;
    row->addWidget(reload_);
    row->addStretch(1);
    // Must follow the creation of dateText_ and clearDate_, which render() writes to without a
    // null check.
    render(bloc_.state());
}

// Only the date box is drawn from the state. The two text fields are left alone, so a state that
// arrives while the user types cannot move the cursor or bring back older text.
void RedemptionRecordsFilterBar::render(const RedemptionRecordsState& state) {
    const auto s = pos_module::PosTexts::current();
    if (state.redeemDate) {
        dateText_->setText(core_module::displayDateOrEmpty(*state.redeemDate,
                                                           config_module::Config::symbol().dateTimeFormat));
        // An empty style sheet takes away the grey that the branch without a day sets.
        dateText_->setStyleSheet(QString());
    } else {
        dateText_->setText(s.redeem_date());
        dateText_->setStyleSheet(QStringLiteral("color: #98A2B3;"));
    }
    clearDate_->setVisible(state.redeemDate.has_value());
}

// Shared by the calendar and the clear icon; no day means that the date filter is dropped.
void RedemptionRecordsFilterBar::chooseDay(std::optional<QDateTime> day) {
    const auto& state = bloc_.state();
    bloc_.add(RedemptionRecordsSearchEvent{
        .productKeyword = state.productKeyword, .customerKeyword = state.customerKeyword, .redeemDate = day});
}

// Opens the calendar with the current filter day as both ends of its range, or with no range when
// no day is set, then waits for the choice.
QCoro::Task<> RedemptionRecordsFilterBar::pickDay() {
    // The bar can be deleted while the calendar is open; the pointer then turns null, which a
    // plain this could not show.
    QPointer<RedemptionRecordsFilterBar> self(this);
    const auto current = bloc_.state().redeemDate;
    const std::optional<QDate> day = current ? std::optional<QDate>(current->date()) : std::nullopt;
    auto picking = core_module::showCalendarView(this, day, day);
    const auto chosen = co_await std::move(picking);
    // self is tested before it is used, as the other way round would touch a deleted bar. No
    // choice, or a bar hidden in the meantime, leaves the filter as it was.
    if (!self || !chosen || !self->isVisible()) co_return;
    // The records are filtered by one day, so only the start of the chosen range counts.
    chooseDay(chosen->rangeStartDay);
}

// Without a callback a record opens in RedeemDetailDialog. The pager and the table only report to
// the bloc or to openRow; what is visible is decided in render().
RedemptionRecordsDeskLayout::RedemptionRecordsDeskLayout(RedemptionRecordsBloc& bloc,
                                                         std::function<void(int64_t)> openDetails,
                                                         QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      openDetails_(openDetails ? std::move(openDetails) : std::function<void(int64_t)>([](int64_t id) {
          auto shown = RedeemDetailDialog::show(id);
          (void)shown;
      })),
      controller_(new core_module::NumberPaginatorController(this)) {
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);
    filter_ = new RedemptionRecordsFilterBar(bloc_);
    column->addWidget(filter_);

    // The table gets a box of its own, so that render() can hide it together with the stretch that
    // keeps it at the top.
    auto* tableBox = new QWidget;
    auto* tableColumn = new QVBoxLayout(tableBox);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    table_ =
        new core_module::TableViewPro({.columns = redemptionRecordsColumns([this](int row) { openRow(row); }),
                                       .onSelected = [this](int row) { openRow(row); }});
    tableColumn->addWidget(table_);
    tableColumn->addStretch(1);
    const auto body = addRedemptionListBody(
        column, tableBox,
        {.total = 0,
         .pageSize = static_cast<int>(RedemptionRecordsBloc::kPageSize),
         .controller = controller_,
         .onPageChanged = [this](int page) { bloc_.add(RedemptionRecordsLoadPageEvent{page}); },
         .showPageInput = true});
    message_ = body.message;
    loading_ = body.loading;
    loadingBox_ = body.loadingBox;
    pager_ = body.pager;

    // All the views that render() writes to exist from here on. This call draws the state the bloc
    // already holds, and the subscription below takes over from there.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const RedemptionRecordsState& state) { render(state); });
}

RedemptionRecordsDeskLayout::~RedemptionRecordsDeskLayout() {
    // Ends the updates while the child widgets are still alive; they are deleted later, in the
    // QWidget destructor, and render() must not run after that.
    states_.cancel();
}

// Exactly one of the three views shows: the loading box during a load, the table when there are
// records and no error, the message otherwise. The pager is handled apart from them.
void RedemptionRecordsDeskLayout::render(const RedemptionRecordsState& state) {
    const auto s = pos_module::PosTexts::current();
    filter_->render(state);
    loadingBox_->setVisible(state.isLoading);
    const bool showTable = !state.isLoading && !state.errorMessage && !state.items.empty();
    // The parent is the box made in the constructor, not this layout.
    table_->parentWidget()->setVisible(showTable);
    // Rebuilt only when it is about to show. The columns are made anew too, so their titles follow
    // the current texts.
    if (showTable)
        table_->rebuild({.columns = redemptionRecordsColumns([this](int row) { openRow(row); }),
                         .rows = redemptionRecordRows(state.items),
                         .onSelected = [this](int row) { openRow(row); }});
    message_->setVisible(!state.isLoading && !showTable);
    message_->setText(state.errorMessage ? *state.errorMessage : s.nothing_to_see_here());
    // This is the number of records, not of pages: 45 records at 20 a page make 3 pages. A new
    // load leaves totalCount alone, so the pager stays in place while the next page is fetched.
    pager_->setTotal(static_cast<int>(state.totalCount));
    pager_->setVisible(state.totalCount >= 1);
}

void RedemptionRecordsDeskLayout::openRow(int rowIdx) {
    const auto& items = bloc_.state().items;
    // The negative test comes before the cast, which would turn -1 into a huge index, and the
    // range test before the element is read. A record without an id cannot be opened.
    if (rowIdx < 0 || static_cast<size_t>(rowIdx) >= items.size() || !items[static_cast<size_t>(rowIdx)].id)
        return;
    openDetails_(*items[static_cast<size_t>(rowIdx)].id);
}

// Unlike the desk layout this one has no default for openDetails: with an empty callback, a tap on
// a card does nothing.
RedemptionRecordsMobileLayout::RedemptionRecordsMobileLayout(RedemptionRecordsBloc& bloc,
                                                             std::function<void(int64_t)> openDetails,
                                                             QWidget* parent)
    : QWidget(parent), bloc_(bloc), openDetails_(std::move(openDetails)) {
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 12);
    search_ = new QLineEdit;
    search_->setPlaceholderText(s.search());
    search_->setAccessibleName(s.search());
    search_->setFixedHeight(40);
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto& state = bloc_.state();
        // The other filters are carried along, since a search event clears whatever it leaves out.
        bloc_.add(RedemptionRecordsSearchEvent{.productKeyword = state.productKeyword,
                                               .customerKeyword = state.customerKeyword,
                                               .redeemDate = state.redeemDate,
                                               .keyword = text});
    });
    column->addWidget(search_);
    core_module::PavuInfiniteListView::Params list;
    list.itemBuilder = [this](int index) { return buildCard(index); };
    // Pulling to refresh starts again at page 1 and keeps the filters.
    list.onRefresh = [this] { bloc_.add(RedemptionRecordsReloadEvent{}); };
    list.onLoadMore = [this] {
        const auto& state = bloc_.state();
        const auto& keys = state.pageState.keys;
        // Asks for the page after the last one held: keys 1 and 2 give page 3, no keys give page
        // 1. The bloc appends a page only if it follows directly, so a gap here would throw away
        // the pages before.
        bloc_.add(RedemptionRecordsLoadPageEvent{(keys.empty() ? 0 : keys.back()) + 1});
    };
    list.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list.emptyView = new QLabel(s.nothing_to_see_here());
    list_ = new core_module::PavuInfiniteListView(std::move(list));
    column->addWidget(list_, 1);
    // list_ has to be set before this call, or the first paging state would not reach it.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const RedemptionRecordsState& state) { render(state); });
}

RedemptionRecordsMobileLayout::~RedemptionRecordsMobileLayout() {
    // No state may arrive once the list is deleted, so the subscription goes first.
    states_.cancel();
    // Left to the QWidget destructor, the list would be deleted only after items_ and the other
    // members are gone.
    delete list_;  // its cards read the items
    list_ = nullptr;
}

std::vector<QWidget*> RedemptionRecordsMobileLayout::cards() const {
    std::vector<QWidget*> built;
    // Positions that were skipped while building hold null and are left out, so an index in the
    // result need not be the index of the record.
    for (const auto& card : cards_)
        if (card) built.push_back(card);
    return built;
}

void RedemptionRecordsMobileLayout::render(const RedemptionRecordsState& state) {
    // Must come before setPagingState, since the list asks buildCard for cards and that reads
    // items_.
    items_ = state.pageState.items();
    // No pages means that the list starts over, as when page 1 begins to load; the cards of the
    // former list are then forgotten.
    if (!state.pageState.pages) cards_.clear();
    if (list_) list_->setPagingState(state.pageState.snapshot());
}

// Builds the card of the record at that position in all the pages loaded so far. The index must
// lie within items_, as at() throws otherwise.
QWidget* RedemptionRecordsMobileLayout::buildCard(int index) {
    const auto s = pos_module::PosTexts::current();
    const auto& record = items_.at(static_cast<size_t>(index));
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("redemptionRecordCard"), 8);
    auto* column = core_module::columnLayout(card, {12, 10, 12, 10}, 4);
    const auto line = [column](const QString& name, const QString& value) {
        auto* row = new QHBoxLayout;
        auto* title = new QLabel(name);
        title->setStyleSheet(QStringLiteral("color: #667085;"));
        row->addWidget(title);
        row->addStretch(1);
        auto* text = new QLabel(value);
        // The value label is named after its title, so it can be found by the text beside it.
        text->setObjectName(name);
        row->addWidget(text);
        column->addLayout(row);
    };
    line(s.point_order_no(), core_module::textOrDashes(record.number));
    line(s.customer_name(), core_module::textOrDashes(record.customerName));
    line(s.details(), redemptionRecordDetails(record));
    line(s.points_used(), QString::number(redemptionRecordPoints(record)));
    line(s.redeem_time(), redemptionRecordsTime(record));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setAccessibleName(s.view() + QStringLiteral(" ") + core_module::textOrDashes(record.number));
    tap->setProperty("accessibleRole", QStringLiteral("button"));
    // The id is copied, because render() replaces items_ and a reference to the record would then
    // dangle.
    tap->setOnTap([this, id = record.id] {
        if (id && openDetails_) openDetails_(*id);
    });
    // Cards may be built out of order: index 4 with two slots grows the vector to five and leaves
    // slots 2 and 3 null. A card built again replaces the one in its slot.
    if (cards_.size() <= static_cast<size_t>(index)) cards_.resize(static_cast<size_t>(index) + 1);
    cards_[static_cast<size_t>(index)] = tap;
    return tap;
}

// The base class takes over the bloc, and both layouts get a reference to that same one, so a
// filter set in one layout holds for the other.
RedemptionRecordsPage::RedemptionRecordsPage(std::function<void(int64_t)> openDetails, QWidget* parent)
    : WindowLayoutsPage(std::make_unique<RedemptionRecordsBloc>(), parent) {
    setObjectName(QStringLiteral("RedemptionRecordsPage"));
    // Filled in here because the mobile layout has no default of its own.
    if (!openDetails)
        openDetails = [](int64_t id) {
            auto shown = RedeemDetailDialog::show(id);
            (void)shown;
        };
    // Takes a copy of the callback, and has to be built first, as the next line moves the original
    // into the desk layout.
    auto* mobile = new RedemptionRecordsMobileLayout(bloc(), openDetails);
    showLayouts(mobile, new RedemptionRecordsDeskLayout(bloc(), std::move(openDetails)));
}

RedemptionRecordsPage::~RedemptionRecordsPage() = default;

}  // namespace pos_module
