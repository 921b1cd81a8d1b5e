/*
 * Shows the export list: a filter row, the table with its empty and loading views, and a pager,
 * all driven by one bloc. The filter row hands its values to the layout's onSearch(), which stores
 * them and sends the pager's controller back to the first page; onPageChanged() then sets the
 * bloc's page and adds the search event. A refresh event from elsewhere repeats the stored filters
 * on the current page. States come back through render(), which decides what is visible. The
 * stored filters, not the fields' present contents, are what page changes and refreshes use.
 */
#include "pos_module/src/screen/stock/export_history_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/stock/export_history_bloc.h"
#include "pos_module/src/screen/stock/stock_search_filter.h"
#include "pos_module/src/screen/stock/stock_table_area.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr int kExportFieldWidth = 190;
constexpr int kExportFieldHeight = 40;

// Turns a stored filter bound back into a day for the calendar: the first ten characters of
// "2024-03-01 00:00:00" give 1 March 2024. No text, or text that is not a date, gives none.
std::optional<QDate> exportFilterDay(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QDate day = QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// The arguments are taken by value because the coroutine outlives the call that started it. The
// view is held by a QPointer, as it may be deleted while the calendar is open.
QCoro::Task<> exportPickDate(QPointer<ExportHistoryFilterView> view, std::optional<QDate> start,
                             std::optional<QDate> end) {
    auto picking = core_module::showCalendarView(
        view, start, start, {.mode = core_module::PavuCalendarMode::range, .rangeEndDay = end});
    auto chosen = co_await std::move(picking);
    if (!view) co_return;
    if (chosen)
        view->pickRange(chosen->rangeStartDay.date(), chosen->rangeEndDay.date());
    else
        view->pickRange({}, {});
}

}  // namespace

// ---- the filter row

ExportHistoryFilterView::ExportHistoryFilterView(ExportHistorySearch onSearch,
                                                 zq_extensions_kit::DebounceOptions debounce, QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)) {
    const auto s = pos_module::PosTexts::current();
    // Set before the fields are built, as their callbacks call it. Bursts of typing are joined by
    // it into fewer searches.
    onSearchDebounce_ = zq_extensions_kit::debounce([this] { search(); }, std::move(debounce));
    core_module::styleWhiteCard(*this, QStringLiteral("exportHistoryFilter"), 8);
    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 8);
    fileName_ = new core_module::PavuInputField({.onChanged = [this](const QString&) { onSearchDebounce_(); },
                                                 .hintText = s.file_name(),
                                                 .maxLength = kFileNameMaxLength,
                                                 .height = kExportFieldHeight});
    fileName_->setAccessibleName(s.file_name());
    fileName_->setFixedWidth(kExportFieldWidth);
    row->addWidget(fileName_);

    date_ = new NoInputTextField({.hint = s.date(), .showClear = true, .onClear = [this] { clearRange(); }});
    date_->setFixedSize(kExportFieldWidth, kExportFieldHeight);
    auto* dateTap = new zu_devora_zar::SingleGestureDetector;
    dateTap->setAccessibleName(s.date());
    dateTap->setChild(date_);
    // The tap is taken by the detector around the field, while the field's own clear button leads
    // to clearRange().
    dateTap->setOnTap([this] { pickDate(); });
    row->addWidget(dateTap);

    auto* refresh = new core_module::TWOutlineButton(
        new core_module::AssetImage(QStringLiteral("images/repeat.svg"), QSizeF(16, 16),
                                    core_module::R::color().text1),
        {.onTap = [this] { search(); }, .height = kExportFieldHeight});
    refresh->setAccessibleName(s.refresh_t());
    refresh->setFixedWidth(44);
    refresh_ = refresh;
    row->addWidget(refresh);
    row->addStretch(1);
}

void ExportHistoryFilterView::pickDate() {
    (void)exportPickDate(QPointer<ExportHistoryFilterView>(this), exportFilterDay(startDate_),
                         exportFilterDay(endDate_));
}

void ExportHistoryFilterView::pickRange(const QDate& first, const QDate& last) {
    // the calendar closed: a chosen range replaces the filter, and either way a search follows
    if (first.isValid() && last.isValid()) {
        const QString format = QStringLiteral("yyyy-MM-dd");
        date_->setText(core_module::leftToRightRun(first.toString(format) + QStringLiteral(" - ") +
                                                   last.toString(format)));
        // The bounds cover whole days: 1 to 3 March 2024 becomes "2024-03-01 00:00:00" to
        // "2024-03-03 23:59:59", so tasks of the last day are included. exportFilterDay() relies
        // on the date standing in the first ten characters.
        startDate_ = first.toString(format) + QStringLiteral(" 00:00:00");
        endDate_ = last.toString(format) + QStringLiteral(" 23:59:59");
    }
    onSearchDebounce_();
}

void ExportHistoryFilterView::clearRange() {
    date_->setText(QString());
    // Both bounds go together with the shown text; the filter then has no dates, and the calendar
    // opens without a range.
    startDate_.reset();
    endDate_.reset();
    onSearchDebounce_();
}

void ExportHistoryFilterView::search() {
    // The fields are read when the search runs, not when the debounce was started, so the latest
    // text and dates are sent.
    if (onSearch_) onSearch_(fileName_->text(), startDate_, endDate_);
}

// ---- the layout

ExportHistoryLayout::ExportHistoryLayout(ExportSaveLocation saveLocation,
                                         zq_extensions_kit::DebounceOptions debounce, QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<ExportHistoryBloc>(std::move(saveLocation))),
      controller_(new core_module::NumberPaginatorController(this)) {
    setObjectName(QStringLiteral("ExportHistoryLayout"));
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("Export History")});
    auto* column = core_module::columnLayout(this, {16, 16, 16, 8}, 8);
    filter_ = new ExportHistoryFilterView(
        [this](const QString& fileName, const std::optional<QString>& start,
               const std::optional<QString>& end) { onSearch(fileName, start, end); },
        std::move(debounce));
    column->addWidget(filter_);

    table_ = new core_module::TableView({});
    const StockTableArea parts = stockTableArea(table_);
    empty_ = parts.empty;
    // The box around the loading view is what render() shows and hides, not the indicator alone.
    loadingBox_ = parts.loading->parentWidget();
    column->addWidget(parts.area, 1);

    // aligned to the right end, as the other desk pagers
    auto* pagerRow = new QHBoxLayout;
    pagerRow->addStretch(1);
    pager_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = static_cast<int>(ExportHistoryBloc::kPageSize),
                                                 .controller = controller_,
                                                 .onPageChanged = [this](int page) { onPageChanged(page); }});
    pagerRow->addWidget(pager_);
    column->addLayout(pagerRow);

    // Draws the state the bloc already has, since the subscription is made after it.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ExportHistoryState& state) { render(state); });
    // No filter or page is changed here: the same query is asked again.
    refreshes_ = core_module::EventHub::on<RefreshExportHistoryEvent>().listen(
        [this](const RefreshExportHistoryEvent&) { searchWithFilters(); });
}

ExportHistoryLayout::~ExportHistoryLayout() {
    // The subscriptions end before the bloc closes, so that neither a late state nor a refresh
    // event reaches a layout being torn down.
    refreshes_.cancel();
    states_.cancel();
    bloc_->close();
}

// Gives the pager its full set of parameters again, with the same controller and callback; the
// total is the one value that differs.
void ExportHistoryLayout::rebuildPager(int64_t total) {
    pager_->rebuild({.total = static_cast<int>(total),
                     .pageSize = static_cast<int>(ExportHistoryBloc::kPageSize),
                     .controller = controller_,
                     .onPageChanged = [this](int page) { onPageChanged(page); }});
}

void ExportHistoryLayout::render(const ExportHistoryState& state) {
    const bool loading = state.pageStatus == core_module::DataLoadingStatus::loading;
    const bool initial = state.pageStatus == core_module::DataLoadingStatus::initial;
    const bool hasRows = state.data && !state.data->empty();
    // Rows are hidden while loading. After a failed search the state still has the earlier
    // records, so the old table comes back.
    table_->parentWidget()->setVisible(hasRows && !loading);
    // Columns and rows are replaced on success alone; the loading, failure and status-name states
    // leave the table's contents untouched.
    if (state.pageStatus == core_module::DataLoadingStatus::success)
        table_->rebuild({.columns = state.columnList, .rows = state.rowsMaps.value_or(QList<QVariantMap>{})});
    // Absent rows mean that no search has succeeded yet, which is not the same as an empty result:
    // a first search that fails does not show the empty view.
    empty_->setVisible(!initial && !loading && state.rowsMaps && state.rowsMaps->isEmpty());
    loadingBox_->setVisible(loading);
    const int64_t total = state.totalSize.value_or(0);
    // Turning a page usually keeps the total, and the pager is then left alone instead of being
    // rebuilt with each state.
    if (total != shownTotal_) {
        shownTotal_ = total;
        rebuildPager(total);
    }
    pager_->setVisible(total > 0);
}

void ExportHistoryLayout::onSearch(const QString& fileName, const std::optional<QString>& startDate,
                                   const std::optional<QString>& endDate) {
    // Stored before the controller notifies its listeners, because the search that follows a page
    // change reads searched_. No search event is added here directly.
    searched_ = {fileName, startDate, endDate};
    // New filters start from the first page, as the old page may lie beyond the new result. The
    // controller counts from 0, while the bloc's page starts at 1.
    controller_->setCurrentPage(0);
    controller_->notifyListeners();
}

void ExportHistoryLayout::onPageChanged(int page) {
    // The page goes to the bloc as it comes, and before the search event, as search() reads it
    // from the bloc when it builds the query.
    bloc_->setPage(page);
    searchWithFilters();
}

void ExportHistoryLayout::searchWithFilters() {
    // A debounced or late call may find the bloc closed; it is then ignored.
    if (bloc_->isClosed()) return;
    bloc_->add(ExportHistorySearchEvent{.fileName = stockFilterText(searched_.text),
                                        .startDate = stockFilterText(searched_.start),
                                        .endDate = stockFilterText(searched_.end)});
}

// ---- the page

ExportHistoryPage::ExportHistoryPage(ExportSaveLocation saveLocation, QWidget* parent)
    : BasePageState(parent) {
    setObjectName(QStringLiteral("ExportHistoryPage"));
    // The save location passes through the layout to the bloc, which asks it for a path at each
    // download.
    layout_ = new ExportHistoryLayout(std::move(saveLocation));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::ResponsiveWrapper(nullptr, layout_));
    // Called last, once the layout and its column are in place.
    initState();
}

}  // namespace pos_module
