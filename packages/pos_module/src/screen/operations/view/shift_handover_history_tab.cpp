/*
 * Lists past shifts with filters, a table and a page bar, and turns the user's input into bloc
 * events. Edits go into a copy of the bloc's filter, which is sent back as a filter change and
 * then searched, after a delay for typed text and at once for a date range. The answer comes back
 * through render(), which redraws the ranges, rows, loading sign and page bar from the state. The
 * event handlers first check that the bloc is still open, since a timer or a calendar can answer
 * late.
 */
#include "pos_module/src/screen/operations/view/shift_handover_history_tab.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Text of spaces alone counts as no text: " A12 " gives "A12" and "  " gives nullopt, so the
// filter holds no value instead of an empty string.
std::optional<std::string> shiftHistoryText(const QLineEdit* field) {
    const auto text = field->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// A missing date and a date that formats to nothing both show "--", so a cell is not left blank.
QString shiftHistoryDate(const std::optional<QDateTime>& date) {
    if (!date) return QStringLiteral("--");
    const auto text = core_module::displayDateOrEmpty(
        *date, config_module::Config::symbol().dateTimeFormat + QStringLiteral(" hh:mm:ss"));
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// The day alone, without the time of day that the table cells show; the range fields use it.
QString shiftHistoryDay(const std::optional<QDateTime>& date) {
    return date ? core_module::formatDateOrEmpty(*date, config_module::Config::symbol().dateTimeFormat)
                : QString();
}

}  // namespace

ShiftHandoverHistoryTab::ShiftHandoverHistoryTab(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                 std::function<void(const std::string&)> onViewRecord,
                                                 QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), onViewRecord_(std::move(onViewRecord)) {
    setObjectName(QStringLiteral("ShiftHandoverHistoryTab"));
    const auto s = pos_module::PosTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    keyword_ = new QLineEdit;
    keyword_->setPlaceholderText(s.shift_no());
    keyword_->setAccessibleName(s.shift_no());
    cashier_ = new QLineEdit;
    cashier_->setPlaceholderText(s.cashier());
    cashier_->setAccessibleName(s.cashier());
    for (auto* field : {keyword_, cashier_}) {
        field->setMaxLength(500);
        field->setClearButtonEnabled(true);
        field->setFixedHeight(40);
        filters->addWidget(field, 1);
        // textEdited reports the user's edits and not setText, so text set by code starts no
        // search.
        connect(field, &QLineEdit::textEdited, this, &ShiftHandoverHistoryTab::onFieldEdited);
    }
    filters->addWidget(buildRangeField(Range::opened), 1);
    filters->addWidget(buildRangeField(Range::handover), 1);
    auto* search = new QPushButton(s.filter());
    search->setFixedHeight(40);
    // The button sends its search without a filter, whereas the timer and the date ranges pass one
    // along.
    connect(search, &QPushButton::clicked, this, [this] { searchRecords(std::nullopt); });
    filters->addWidget(search);
    column->addLayout(filters);

    // the tab's own timer: it stops with the tab
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchDelayMs);
    // The filter is read from the bloc when the delay ends, not kept from a key press, so it holds
    // the changes the bloc has taken in by then.
    connect(searchTimer_, &QTimer::timeout, this, [this] {
        if (!bloc_->isClosed()) searchRecords(bloc_->state().filter);
    });

    // The order must match the cells built in render(): the first ten headers are texts, and the
    // eleventh, column 10, holds the view button.
    const QStringList headers{s.shift_no(),    s.cashier(),       s.opening_cash(), s.expected_cash(),
                              s.actual_cash(), s.cash_variance(), s.order_amount(), s.orders_qty(),
                              s.opened_time(), s.handover_time(), s.operations()};
    table_ = new QTableWidget(0, headers.size());
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    empty_ = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    area_ = new QStackedWidget;
    area_->addWidget(table_);
    area_->addWidget(empty_);
    auto* areaHolder = new QWidget;
    auto* areaGrid = new QGridLayout(areaHolder);
    areaGrid->setContentsMargins(0, 8, 0, 0);
    areaGrid->addWidget(area_, 0, 0);
    // over the rows shown before while a page loads
    loading_ = new core_module::LoadingIndicator;
    areaGrid->addWidget(loading_, 0, 0, Qt::AlignCenter);
    column->addWidget(areaHolder, 1);

    pageController_ = new core_module::NumberPaginatorController(this);
    pager_ = new core_module::PaginationWrapper({.controller = pageController_});
    column->addWidget(pager_);
    // Comes last because render() uses the table, the range buttons, the loading sign and the
    // pager built above.
    render(bloc_->state());
}

// The timer is a child object, deleted by the base class after bloc_ is already gone; stopping it
// first keeps its callback from outliving what it reads.
ShiftHandoverHistoryTab::~ShiftHandoverHistoryTab() {
    searchTimer_->stop();
}

// Makes one bordered box with a button that opens the calendar and a small one that clears the
// range. Both are stored in the members of their range, where renderRange() finds them, so this
// has to run once per range before the first render.
QWidget* ShiftHandoverHistoryTab::buildRangeField(Range range) {
    const auto s = pos_module::PosTexts::current();
    const auto label = range == Range::opened ? s.opened_time() : s.handover_time();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ShiftHistoryRange"));
    holder->setAttribute(Qt::WA_StyledBackground);
    // The selector names the holder, so the border is not drawn around the two buttons inside it
    // as well.
    holder->setStyleSheet(
        QStringLiteral("#ShiftHistoryRange { border: 1px solid #D0D5DD; border-radius: 4px; }"));
    holder->setFixedHeight(40);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 0, 4, 0);
    auto* field = new QPushButton(label);
    field->setFlat(true);
    field->setAccessibleName(label);
    field->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(field, &QPushButton::clicked, this, [this, range] { pickRange(range); });
    row->addWidget(field, 1);
    auto* clear = new QPushButton(QStringLiteral("✕"));
    clear->setFlat(true);
    clear->setFixedSize(24, 24);
    // Both clear buttons show the same sign, so the spoken name adds which range each one clears.
    clear->setAccessibleName(s.clear() + QLatin1Char(' ') + label);
    connect(clear, &QPushButton::clicked, this, [this, range] { clearRange(range); });
    row->addWidget(clear);
    (range == Range::opened ? opened_ : handover_) = field;
    (range == Range::opened ? openedClear_ : handoverClear_) = clear;
    return holder;
}

// Opens the calendar on the range now in the bloc's filter and returns without waiting for the
// answer. The days are copied out first, as the state may change while the calendar is open.
void ShiftHandoverHistoryTab::pickRange(Range range) {
    const auto& filter = bloc_->state().filter;
    const auto& start = range == Range::opened ? filter.openStartTime : filter.handoverStartTime;
    const auto& end = range == Range::opened ? filter.openEndTime : filter.handoverEndTime;
    std::optional<QDate> startDay = start ? std::optional(start->date()) : std::nullopt;
    core_module::ShowCalendarViewOptions options;
    options.mode = core_module::PavuCalendarMode::range;
    if (end) options.rangeEndDay = end->date();
    QPointer<ShiftHandoverHistoryTab> self(this);
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would end with the lambda object at the end of this
    // statement.
    auto picking = [](QPointer<ShiftHandoverHistoryTab> self, Range range, std::optional<QDate> startDay,
                      core_module::ShowCalendarViewOptions options) -> QCoro::Task<> {
        auto calendar = core_module::showCalendarView(self, startDay, startDay, options);
        const auto pick = co_await std::move(calendar);
        // The tab may be deleted while the calendar is open; the QPointer is then null and the
        // answer is dropped.
        if (self) self->chooseRange(range, pick);
    }(self, range, startDay, options);
    (void)picking;  // runs on by itself until the calendar closes
}

void ShiftHandoverHistoryTab::chooseRange(Range range,
                                          const std::optional<core_module::PavuCalendarResult>& pick) {
    if (!pick) return;
    // The bounds cover whole days: a pick of 1 to 5 March runs from the start of the 1st to the
    // end of the 5th, so shifts on the last day are included.
    changeRange(range, core_module::startOfDay(pick->rangeStartDay),
                core_module::endOfDay(pick->rangeEndDay));
}

void ShiftHandoverHistoryTab::clearRange(Range range) {
    changeRange(range, std::nullopt, std::nullopt);
}

// Common path for setting and clearing a range. Both bounds are replaced together, and two nullopt
// values remove the range.
void ShiftHandoverHistoryTab::changeRange(Range range, std::optional<QDateTime> start,
                                          std::optional<QDateTime> end) {
    if (bloc_->isClosed()) return;
    // Works on a copy of the whole filter, so the keyword, the cashier and the other range stay as
    // they are.
    auto filter = bloc_->state().filter;
    (range == Range::opened ? filter.openStartTime : filter.handoverStartTime) = std::move(start);
    (range == Range::opened ? filter.openEndTime : filter.handoverEndTime) = std::move(end);
    bloc_->add(ShiftRecordFilterChanged{filter});
    // A search still waiting from typing is dropped, as the one below already covers the typed
    // text in the filter.
    searchTimer_->stop();
    // Passes the filter just built and not the bloc's state, so the search does not depend on the
    // change event having been handled yet.
    searchRecords(filter);
}

// Reads both text fields whichever was edited. The bloc gets the new filter at each edit, while
// the search itself waits for the timer.
void ShiftHandoverHistoryTab::onFieldEdited() {
    if (bloc_->isClosed()) return;
    auto filter = bloc_->state().filter;
    filter.keyword = shiftHistoryText(keyword_);
    filter.cashierName = shiftHistoryText(cashier_);
    bloc_->add(ShiftRecordFilterChanged{filter});
    // Starting a running timer restarts it: keys at 0, 200 and 400 ms lead to one search at 750
    // ms.
    searchTimer_->start();  // a burst of keys searches once, after the last
}

// Each search goes through here, so the page bar returns to page 0 before new results arrive;
// otherwise it could stay on a page of the former result.
void ShiftHandoverHistoryTab::searchRecords(std::optional<ShiftHandoverFilter> filter) {
    if (bloc_->isClosed()) return;
    // moving the page bar reports a page: not a page change of the user's
    resettingPager_ = true;
    pageController_->setCurrentPage(0);
    pageController_->notifyListeners();
    // The flag covers just what the page bar reports during the calls above; left set, it would
    // also swallow the user's own page changes.
    resettingPager_ = false;
    bloc_->add(ShiftRecordSearchRequested{std::move(filter)});
}

bool ShiftHandoverHistoryTab::showsEmptyPage() const {
    return area_->currentWidget() == empty_;
}

bool ShiftHandoverHistoryTab::showsLoading() const {
    // isHidden() tells whether the sign itself was hidden; isVisible() would also be false while
    // the tab around it is not on screen.
    return !loading_->isHidden();
}

// The dates are shown when both bounds are set, else the label. The clear button appears with
// either bound, so a half-set range can still be removed.
void ShiftHandoverHistoryTab::renderRange(Range range, const ShiftHandoverFilter& filter) {
    const auto s = pos_module::PosTexts::current();
    const auto& start = range == Range::opened ? filter.openStartTime : filter.handoverStartTime;
    const auto& end = range == Range::opened ? filter.openEndTime : filter.handoverEndTime;
    auto* field = rangeField(range);
    const auto label = range == Range::opened ? s.opened_time() : s.handover_time();
    // the range is one left-to-right run: "01/03/2024 - 05/03/2024", never its days swapped
    field->setText(start && end ? core_module::leftToRightRun(shiftHistoryDay(start) + QStringLiteral(" - ") +
                                                              shiftHistoryDay(end))
                                : label);
    (range == Range::opened ? openedClear_ : handoverClear_)->setVisible(start || end);
}

// Redraws the tab from one state and may be called any number of times. It does not write the
// keyword and cashier fields, so a new state leaves the user's typing and cursor alone.
void ShiftHandoverHistoryTab::render(const ShiftHandoverState& state) {
    const auto s = pos_module::PosTexts::current();
    renderRange(Range::opened, state.filter);
    renderRange(Range::handover, state.filter);
    // Shrinking the count deletes surplus rows with their items and buttons; the rows that remain
    // are overwritten below.
    table_->setRowCount(static_cast<int>(state.records.size()));
    for (int row = 0; row < static_cast<int>(state.records.size()); ++row) {
        const auto& record = state.records[row];
        const QString cells[] = {
            QString::fromStdString(record.shiftNo),
            QString::fromStdString(record.cashierName),
            core_module::formatCurrency(record.openingCash),
            core_module::formatCurrency(record.expectedCash()),
            core_module::formatCurrency(record.actualCash),
            core_module::formatCurrency(record.cashVariance()),
            core_module::formatCurrency(record.orderAmount),
            QString::number(record.orderCount),
            shiftHistoryDate(record.openedTime),
            shiftHistoryDate(record.handoverTime),
        };
        for (int column = 0; column < 10; ++column) {
            // Covers an empty shift number or cashier name, which would otherwise leave a blank
            // cell.
            const auto text = cells[column].isEmpty() ? QStringLiteral("--") : cells[column];
            // The table owns the item and deletes the one it replaces, so repeated renders do not
            // pile up items.
            table_->setItem(row, column, new QTableWidgetItem(text));
        }
        auto* view = new QPushButton(s.view());
        view->setObjectName(QStringLiteral("ShiftHistoryView"));
        view->setCursor(Qt::PointingHandCursor);
        // an outlined link button, as the other lists' row actions
        const auto theme = core_module::R::colorThemeExtension().colors->theme.name();
        view->setStyleSheet(
            QStringLiteral("#ShiftHistoryView { color: %1; background: white; border: 1px solid %1; "
                           "border-radius: 4px; padding: 2px 10px; }")
                .arg(theme));
        // The links all read alike, so the shift number in the spoken name tells the rows apart.
        view->setAccessibleName(s.view() + QLatin1Char(' ') + QString::fromStdString(record.shiftNo));
        // The id is captured by value, since the record belongs to a state that may be replaced
        // before the click.
        connect(view, &QPushButton::clicked, this, [this, id = record.id] {
            if (onViewRecord_) onViewRecord_(id);
        });
        // Column 10 follows the ten text columns; the table takes ownership of the button and
        // drops the earlier one.
        table_->setCellWidget(row, 10, view);
    }
    const bool loading = state.dataStatus == core_module::DataLoadingStatus::loading;
    // The empty page needs both no records and no loading, so a first load shows the bare table
    // under the loading sign instead of claiming that nothing exists. The cast gives both branches
    // one pointer type.
    area_->setCurrentWidget(!state.records.empty() || loading ? static_cast<QWidget*>(table_) : empty_);
    loading_->setVisible(loading);
    pager_->setVisible(state.totalSize > 0);
    // The page bar is rebuilt when the total changes, not at each render. pagerTotal_ starts at
    // -1, so the first state rebuilds it even with a total of 0.
    if (state.totalSize != pagerTotal_) {
        pagerTotal_ = static_cast<int>(state.totalSize);
        pager_->rebuild({.total = pagerTotal_,
                         .pageSize = kPageSize,
                         .controller = pageController_,
                         .onPageChanged = [this](int page) {
                             // Ignores the page reported while searchRecords() resets the bar;
                             // without this a new search would also ask for a page.
                             if (!resettingPager_ && !bloc_->isClosed())
                                 bloc_->add(ShiftRecordPageChanged{page});
                         }});
    }
}

}  // namespace pos_module
