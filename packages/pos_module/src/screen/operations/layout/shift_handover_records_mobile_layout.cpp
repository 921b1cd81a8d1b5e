/*
 * Lists shifts page by page, with a keyword field and a filter sheet. Typing, filtering,
 * refreshing and reaching for more all become bloc events; the resulting states come back through
 * the stream to render, which hands the list a paging snapshot. The list then calls buildCard by
 * index, and that reads the records from the bloc rather than from the snapshot. Snapshot and
 * cards therefore both depend on the bloc's state being current when render runs.
 */
#include "pos_module/src/screen/operations/layout/shift_handover_records_mobile_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"
#include "pos_module/src/screen/operations/view/shift_handover_records_filter_sheet.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Caps what can be entered in the search field, in characters.
constexpr int kShiftRecordsSearchLimit = 250;

QString shiftRecordsTime(const std::optional<QDateTime>& time) {
    return time && time->isValid() ? QLocale().toString(*time, QStringLiteral("dd-MM-yyyy HH:mm:ss"))
                                   : QStringLiteral("--");
}

}  // namespace

// Maps the bloc's state to the list's terms. Loading with 20 records gives hasPages and isLoading
// together, a further load below existing cards; loading with no records gives isLoading alone, a
// first load. A failure keeps the records already there and adds the error, whose text is empty
// when the state has no message.
core_module::PagingSnapshot ShiftHandoverRecordsMobileLayout::pagingOf(const ShiftHandoverState& state) {
    core_module::PagingSnapshot paging;
    // a finished search without shifts is an empty page, not a first page still to come
    paging.hasPages = !state.records.empty() || state.dataStatus == core_module::DataLoadingStatus::success;
    paging.itemCount = static_cast<int>(state.records.size());
    paging.isLoading = state.dataStatus == core_module::DataLoadingStatus::loading;
    paging.hasNextPage = state.hasMoreData;
    if (state.dataStatus == core_module::DataLoadingStatus::failure)
        paging.error =
            core_module::PagingError{.kind = core_module::PagingError::Kind::text,
                                     .message = QString::fromStdString(state.errorMessage.value_or(""))};
    return paging;
}

ShiftHandoverRecordsMobileLayout::ShiftHandoverRecordsMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                                   QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("ShiftHandoverRecordsMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ShiftHandoverRecordsMobileLayout { background: #F2F4F7; }"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.records()}));

    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("ShiftRecordsBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#ShiftRecordsBand { background: white; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(12, 8, 12, 8);
    // Starts from the keyword the bloc already holds, so the field agrees with a filter set before
    // this page opened.
    search_ = new QLineEdit(QString::fromStdString(bloc_->state().filter.keyword.value_or("")));
    search_->setPlaceholderText(s.shift_no_cashier());
    search_->setAccessibleName(s.shift_no_cashier());
    search_->setMaxLength(kShiftRecordsSearchLimit);
    search_->setClearButtonEnabled(true);
    search_->setFixedHeight(40);
    // textEdited is not emitted for setText, so only edits made through the field start a search,
    // not text set by code.
    connect(search_, &QLineEdit::textEdited, this, &ShiftHandoverRecordsMobileLayout::onKeywordChanged);
    bandRow->addWidget(search_, 1);
    filter_ = makeShiftHandoverIconActionButton(
        QStringLiteral("images/ic_funnel_simple.svg"),
        [this] {
            // The filter is read when the button is pressed, so the sheet opens with the current
            // choice. The sheet can outlast this page, hence the QPointer: a choice made after the
            // page is gone is dropped instead of reaching a deleted object.
            auto shown = showShiftHandoverRecordsFilterSheet(
                bloc_->state().filter, [self = QPointer(this)](const ShiftHandoverFilter& filter) {
                    if (self) self->applyFilter(filter);
                });
            (void)shown;  // runs on by itself until the sheet closes
        },
        QString(), s.filter());
    bandRow->addWidget(filter_);
    column->addWidget(band);

    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildCard(index); },
         .onRefresh =
             [this] {
                 // Refreshing repeats the search with the bloc's current filter, so the keyword
                 // and other choices survive it. A closed bloc gets no event.
                 if (!bloc_->isClosed()) bloc_->add(ShiftRecordSearchRequested{bloc_->state().filter});
             },
         .onLoadMore = [this] { loadMore(); },
         .separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8),
         .emptyView = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here()),
         .padding = QMargins(12, 8, 12, 8)});
    column->addWidget(list_, 1);
    // Listening comes before the search request, so its states are not missed; until they arrive,
    // the list shows what the bloc already holds.
    disposeBag().add(bloc_->stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    render(bloc_->state());
    bloc_->add(ShiftRecordSearchRequested{});
}

ShiftHandoverRecordsMobileLayout::~ShiftHandoverRecordsMobileLayout() {
    disposeBag().dispose();
}

// Starts from the bloc's filter and replaces only the keyword, so the other criteria stay. Outer
// spaces are cut: " 12 " searches for "12", and a field of blanks clears the keyword rather than
// searching for an empty one.
void ShiftHandoverRecordsMobileLayout::onKeywordChanged(const QString& text) {
    if (bloc_->isClosed()) return;
    auto filter = bloc_->state().filter;
    const auto keyword = text.trimmed();
    filter.keyword = keyword.isEmpty() ? std::nullopt : std::optional(keyword.toStdString());
    // The first event stores the filter and the second searches with it. Both carry the same copy,
    // so the search does not rely on the first having been handled already.
    bloc_->add(ShiftRecordFilterChanged{filter});
    bloc_->add(ShiftRecordSearchRequested{filter});
}

// Takes the sheet's filter whole, keyword included, unlike onKeywordChanged, which merges. The
// closed check is needed because the sheet may answer late.
void ShiftHandoverRecordsMobileLayout::applyFilter(const ShiftHandoverFilter& filter) {
    if (bloc_->isClosed()) return;
    bloc_->add(ShiftRecordFilterChanged{filter});
    bloc_->add(ShiftRecordSearchRequested{filter});
}

// Asks for the page after the bloc's current one, so at pageIndex 2 it requests 3. Nothing is sent
// once the bloc reports no more data.
void ShiftHandoverRecordsMobileLayout::loadMore() {
    if (bloc_->isClosed() || !bloc_->state().hasMoreData) return;
    bloc_->add(ShiftRecordPageChanged{bloc_->state().pageIndex + 1});
}

// Does nothing without a registered navigator. The details page gets the same bloc, so it can fall
// back on the records loaded here.
void ShiftHandoverRecordsMobileLayout::openDetails(const std::string& handoverId) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    ShiftHandoverDetailsRouteArgs args;
    args.bloc = bloc_;
    args.handoverId = handoverId;
    auto pushed = navigator->push(core_module::argsRoute("ShiftHandoverDetailsRoute", std::move(args)));
    (void)pushed;  // the details page runs on by itself
}

QWidget* ShiftHandoverRecordsMobileLayout::buildCard(int index) {
    const auto& records = bloc_->state().records;
    // The index comes from the list while the records come from the bloc, so an index outside the
    // current records yields a blank widget instead of an out-of-range read.
    if (index < 0 || index >= static_cast<int>(records.size())) return new QWidget;
    const auto& record = records[index];
    const auto s = pos_module::PosTexts::current();
    // The tap handler keeps its own copy of the id, because the record belongs to the bloc's state
    // and may be replaced before the tap.
    return new ShiftHandoverRecordCard({{s.shift_no(), QString::fromStdString(record.shiftNo)},
                                        {s.orders_qty(), QString::number(record.orderCount)},
                                        {s.order_amount(), formatShiftAmount(record.orderAmount)},
                                        {s.open_time(), shiftRecordsTime(record.openedTime)},
                                        {s.handover_time(), shiftRecordsTime(record.handoverTime)},
                                        {s.cashier(), QString::fromStdString(record.cashierName)}},
                                       [this, id = record.id] { openDetails(id); });
}

// Compares ids to decide whether built cards can stay. Going from [a, b] to [c, d] keeps the
// length at 2, so the list is first put back to a pageless loading state and then given the real
// snapshot. The same ids again skip the reset, and so does the first fill, when no cards exist
// yet. A longer list counts as a change too.
void ShiftHandoverRecordsMobileLayout::render(const ShiftHandoverState& state) {
    std::vector<std::string> ids;
    for (const auto& record : state.records) ids.push_back(record.id);
    // the list keeps cards it has built: another page of the same length must be built anew
    if (ids != shownIds_ && !shownIds_.empty()) list_->setPagingState({.hasPages = false, .isLoading = true});
    // Stored only after the comparison above, which needs the previous ids.
    shownIds_ = std::move(ids);
    list_->setPagingState(pagingOf(state));
}

}  // namespace pos_module
