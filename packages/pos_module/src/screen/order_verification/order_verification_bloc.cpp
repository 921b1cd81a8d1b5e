/*
 * Fetches channel orders page by page and publishes them in one state in two shapes: pages for a
 * list that grows, and columns with row maps for a table. A search fills both shapes, while
 * refresh and load more change only the pages. All three share the stored filters, the status and
 * search text of the state, and one request counter that lets only the newest request publish its
 * answer. The request body is read from that shared data, so a changed filter has to be stored
 * before the request is built. The table's last column offers verifying, viewing and printing a
 * row's order.
 */
#include "pos_module/src/screen/order_verification/order_verification_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_cell_link.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_page.h"
#include "pos_module/src/screen/order_verification/order_verification_receipt.h"
#include "pos_module/src/screen/property_list.h"
#include "pos_module/src/ui/table_cell_box.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace pos_module {

namespace {

using core_module::R;
using OrderVerificationCellContext = core_module::PlutoColumnRendererContext;
using OrderVerificationPages = std::vector<std::vector<data_module::OrderChannelRecordEntity>>;

constexpr const char* kOrderVerificationVerifyCode = "OrderChannel_verification";
constexpr std::chrono::milliseconds kOrderVerificationTapInterval{150};
constexpr int kOrderVerificationActionSpacing = 8;

// A missing text stays missing, so its key is left out of the request. A text of spaces only is
// still present after trimming and is sent as an empty string.
std::optional<std::string> orderVerificationTrimmed(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return text->trimmed().toStdString();
}

// Widens a chosen day to its start or its end, so that the range takes in both days whole. The
// fixed English locale keeps the digits of the request the same whatever language the app shows.
std::optional<std::string> orderVerificationDayBound(const std::optional<QDateTime>& day, bool end) {
    if (!day) return std::nullopt;
    const QDateTime bound = end ? core_module::endOfDay(*day) : core_module::startOfDay(*day);
    return QLocale(QLocale::English).toString(bound, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

int64_t orderVerificationWarehouseId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->openUser().storeWarehouseId : 0;
}

// Without a user service the answer is no, so the verification link stays hidden rather than being
// offered to an unknown user.
bool orderVerificationMayVerify() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QLatin1String(kOrderVerificationVerifyCode));
}

// The text is held to one line and may be cut in a narrow column; with `tooltip` set, the whole
// value is passed along as the tooltip.
QWidget* orderVerificationTextCell(const QString& value, bool tooltip) {
    auto* text = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text1));
    text->setMaxLines(1);
    return tableCellBox(text, tooltip ? value : QString(), TableCellWidth::fill);
}

QWidget* orderVerificationStatusPill(const QString& value) {
    // The cell arrives as text. Text that is not a number converts to 0, which gives the pill of
    // `all`.
    return tableCellBox(orderChannelStatusPill(orderChannelStatusFromCode(value.toLongLong())));
}

// A row's action, named with the row's order so a reader tells the rows' links apart.
QWidget* orderVerificationLink(const QString& text, const std::string& order, std::function<void()> onTap) {
    auto* link = core_module::tableCellLink(text, R::colorThemeExtension().colors->theme, std::move(onTap));
    link->setInterval(kOrderVerificationTapInterval);
    link->setAccessibleName(text + QLatin1Char(' ') + QString::fromStdString(order));
    return link;
}

// A row's actions side by side, from the start edge.
QWidget* orderVerificationActions(const std::vector<QWidget*>& links) {
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {}, kOrderVerificationActionSpacing);
    for (auto* link : links) row->addWidget(link);
    // The stretch takes the width left over, so the links keep their own size instead of spreading
    // across the cell.
    row->addStretch(1);
    return box;
}

// The actions' column holds the three of a row that may be verified, in the language shown, each a
// whole target: a share of the width could squeeze them.
qreal orderVerificationActionsWidth() {
    const auto s = pos_module::PosTexts::current();
    // A throwaway row, never shown and deleted with its links on return, is measured for its
    // natural width. It must hold the same links as the widest row built in buildColumns. If the
    // hint is 180 and the cell padding 10, the column gets 200.
    const std::unique_ptr<QWidget> sample(orderVerificationActions({
        orderVerificationLink(s.verification_t(), {}, [] {}),
        orderVerificationLink(s.view(), {}, [] {}),
        orderVerificationLink(s.print_t(), {}, [] {}),
    }));
    return sample->sizeHint().width() + 2 * core_module::PlutoGridStyle{}.cellPadding;
}

QVariantMap orderVerificationRowMap(const data_module::OrderChannelRecordEntity& record) {
    // Going through JSON text turns the record into Qt's own types. The keys of the map are the
    // record's JSON names, and the column fields in buildColumns have to match them.
    QVariantMap row =
        QJsonDocument::fromJson(QByteArray::fromStdString(data_module::json::dumpText(record.toJson())))
            .object()
            .toVariantMap();
    // exact decimal text, never a double
    row[QStringLiteral("total")] = QString::fromStdString(record.total);
    row[QStringLiteral("actual")] = QString::fromStdString(record.actual);
    return row;
}

int64_t orderVerificationPages(int64_t total) {
    // Division rounded up. With a page size of 20, for example, 41 orders give (41 + 19) / 20 = 3
    // pages, 40 give 2, and 0 give 0.
    return (total + OrderVerificationBloc::kPageSize - 1) / OrderVerificationBloc::kPageSize;
}

}  // namespace

std::size_t OrderVerificationState::hash() const {
    std::size_t seed = std::hash<std::string_view>()("OrderVerificationState");
    const auto mix = [&seed](std::size_t value) { seed = propertyHashCombine(seed, value); };
    // Optional values are mixed in with 1 added, so that 0 is left for "missing": no pages at all
    // gives 0, while an empty list of pages gives 1.
    mix(pagingState.pages ? pagingState.pages->size() + 1 : 0);
    for (const auto& page : pagingState.pages.value_or(OrderVerificationPages{}))
        for (const auto& record : page)
            mix(std::hash<std::string>()(data_module::json::dumpText(record.toJson())));
    for (const auto key : pagingState.keys) mix(std::hash<int64_t>()(key));
    mix(pagingState.error ? qHash(pagingState.error->message) + 1 : 0);
    mix(pagingState.hasNextPage);
    mix(pagingState.isLoading);
    mix(orderStatus ? static_cast<std::size_t>(*orderStatus) + 1 : 0);
    mix(searchText ? qHash(*searchText) + 1 : 0);
    mix(totalSize ? std::hash<int64_t>()(*totalSize) + 1 : 0);
    mix(orderVerificationGridHash(columnList, rowsMaps));
    return seed;
}

QString OrderVerificationState::toString() const {
    // the pages by their count and keys, the table's rows as their JSON
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const OrderVerificationPagingState& p) {
                QStringList keys;
                for (const auto key : p.keys) keys << QString::number(key);
                // The count is filled in first, then the four texts in a single call. One call
                // replaces its places in one pass, so a "%4" inside an error message is not taken
                // for a placeholder.
                return QStringLiteral(
                           "PagingState(items: %1, keys: [%2], error: %3, hasNextPage: %4, isLoading: %5)")
                    .arg(p.items().size())
                    .arg(keys.join(QStringLiteral(", ")), p.error ? p.error->message : QStringLiteral("null"),
                         p.hasNextPage ? QStringLiteral("true") : QStringLiteral("false"),
                         p.isLoading ? QStringLiteral("true") : QStringLiteral("false"));
            },
            [](OrderChannelStatus status) { return orderChannelStatusLabel(status); },
            [](const core_module::PlutoColumnList& columns) { return QString::number(columns.size()); },
            [](const QList<QVariantMap>& rowsMaps) {
                QStringList rows;
                for (const auto& row : rowsMaps)
                    rows << QString::fromUtf8(
                        QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
                return QStringLiteral("[") + rows.join(QStringLiteral(", ")) + QStringLiteral("]");
            }});
}

zq_http_kit::Json orderVerificationPageBody(int64_t page, const OrderVerificationFilters& filters,
                                            std::optional<OrderChannelStatus> status,
                                            const std::optional<QString>& searchText, int64_t warehouseId) {
    zq_http_kit::Json body = zq_http_kit::Json::object();
    body["page"] = page;
    body["size"] = OrderVerificationBloc::kPageSize;
    // A missing value leaves its key out of the body altogether instead of sending null.
    const auto put = [&body](const char* key, const std::optional<std::string>& value) {
        if (value) body[key] = *value;
    };
    put("number", orderVerificationTrimmed(filters.number));
    put("externalNo", orderVerificationTrimmed(filters.externalNo));
    put("contactName", orderVerificationTrimmed(filters.contactName));
    put("contactPhone", orderVerificationTrimmed(filters.contactPhone));
    // Both a missing status and `all` end up without a code, so neither sends "orderStatus";
    // pendingVerification sends 1.
    if (const auto code = status ? orderChannelStatusCode(*status) : std::nullopt)
        body["orderStatus"] = *code;
    put("startDate", orderVerificationDayBound(filters.startDate, false));
    put("endDate", orderVerificationDayBound(filters.endDate, true));
    body["source"] = 1;
    put("appQuery", orderVerificationTrimmed(searchText));
    body["warehouseId"] = warehouseId;
    return body;
}

OrderVerificationBloc::OrderVerificationBloc(bool showAllStatus, OrderVerificationListActions actions)
    : BaseBloc(OrderVerificationState{
          .orderStatus = showAllStatus ? OrderChannelStatus::all : OrderChannelStatus::pendingVerification}),
      showAllStatus_(showAllStatus),
      actions_(std::move(actions)) {
    on<OrderVerificationSearchTextChangedEvent>(&OrderVerificationBloc::handleSearchTextChanged);
    on<OrderVerificationRefreshEvent>(&OrderVerificationBloc::handleRefresh);
    on<OrderVerificationLoadMoreEvent>(&OrderVerificationBloc::handleLoadMore);
    on<OrderVerificationStatusFilterEvent>(&OrderVerificationBloc::handleStatusFilter);
    on<OrderVerificationSearchEvent>(&OrderVerificationBloc::search);
    // After a verification the table goes back to the first page, index 0 here although requests
    // count from 1. The listeners are notified explicitly so that they run even when that page was
    // already shown. The subscription belongs to the dispose bag because the lambda holds `this`.
    disposeBag().add(core_module::EventHub::on<OrderVerificationCompleteEvent>().listen(
        [this](const OrderVerificationCompleteEvent&) {
            if (!controller_) return;
            controller_->setCurrentPage(0);
            controller_->notifyListeners();
        }));
    // The first search comes last, once the handlers are registered. It carries the status because
    // search() overwrites the state's status with the event's; left out, the starting filter would
    // be lost at once.
    add(OrderVerificationSearchEvent{.page = 1, .status = state().orderStatus});
}

OrderVerificationBloc::~OrderVerificationBloc() {
    // The owner may already have closed the bloc, so it is closed here only when still open.
    if (!isClosed()) close();
}

// The bloc only borrows the controller. After a null is attached, the completion listener does
// nothing.
void OrderVerificationBloc::attachController(core_module::NumberPaginatorController* controller) {
    controller_ = controller;
}

// Reads the filters, status and search text as they are at the moment of the call, so callers
// store and emit their changes first.
zq_http_kit::Json OrderVerificationBloc::pageBody(int64_t page) const {
    return orderVerificationPageBody(page, filters_, state().orderStatus, state().searchText,
                                     orderVerificationWarehouseId());
}

void OrderVerificationBloc::failed(const QString& message) {
    core_module::showToast(message);
    // Starts from the current state, so whatever pages and rows it still holds stay beside the
    // error. After a failed refresh the pages are already gone, because the refresh cleared them
    // before asking.
    auto next = state();
    next.pagingState.isLoading = false;
    next.pagingState.error =
        core_module::PagingError{.kind = core_module::PagingError::Kind::apiError, .message = message};
    emit(std::move(next));
}

QCoro::Task<> OrderVerificationBloc::handleSearchTextChanged(
    const OrderVerificationSearchTextChangedEvent& event) {
    // Only remembers the text. No request is sent here; the text goes along with the next one as
    // "appQuery".
    emitWith(&OrderVerificationState::searchText, event.text);
    co_return;
}

QCoro::Task<> OrderVerificationBloc::handleStatusFilter(const OrderVerificationStatusFilterEvent& event) {
    // The status must be in the state before the refresh runs, since the refresh takes it from
    // there and not from an event.
    emitWith(&OrderVerificationState::orderStatus, event.status);
    add(OrderVerificationRefreshEvent{});
    co_return;
}

QCoro::Task<> OrderVerificationBloc::search(const OrderVerificationSearchEvent& event) {
    const auto alive = lifetime();
    // Search, refresh and load more all draw from this counter, so the newest request wins
    // whatever its kind. If request 4 is still waiting when 5 starts, the answer to 4 finds 5 here
    // and is dropped, even if it arrives last.
    const uint64_t number = ++requestNumber_;
    auto loading = state();
    loading.pagingState.isLoading = true;
    // The filters are replaced as a whole: a field the event leaves out is cleared, not kept from
    // the previous search. Later refreshes and load mores reuse this set.
    filters_ = {.number = event.salesOrderNo,
                .externalNo = event.externalNo,
                .contactName = event.customerName,
                .contactPhone = event.phone,
                .startDate = event.startDate,
                .endDate = event.endDate};
    loading.orderStatus = event.status;
    emit(loading);
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = getSaleOrderChannelPage(*api, pageBody(event.page));
    auto answer = co_await std::move(asking);
    // The lifetime is tested first, because the bloc may have been destroyed during the wait and
    // even reading the counter would then touch freed memory.
    if (!alive || number != requestNumber_) co_return;
    // a failed page keeps the rows and the total of the last search that answered
    if (answer.isLeft()) co_return failed(QString::fromStdString(answer.left().message));
    std::vector<data_module::OrderChannelRecordEntity> records;
    if (answer.right()) records = answer.right()->data;
    // Takes the state afresh instead of reusing `loading`, so that a search text typed during the
    // wait is not undone.
    auto next = state();
    // The action column finds its record by row index, so the columns and the row maps are built
    // from the same records in the same order and emitted together.
    next.columnList = buildColumns(records);
    QList<QVariantMap> rows;
    for (const auto& record : records) rows << orderVerificationRowMap(record);
    next.rowsMaps = std::move(rows);
    next.pagingState =
        OrderVerificationPagingState{.pages = OrderVerificationPages{records},
                                     .keys = {1},
                                     .hasNextPage = answer.right() && answer.right()->pages.value_or(1) > 1,
                                     .isLoading = false};
    if (!answer.right()) next.pagingState.hasNextPage = false;
    next.totalSize = answer.right() ? answer.right()->total : std::nullopt;
    // Set only when an answer is accepted; a failed or outdated search leaves the earlier page
    // number in place.
    answeredPage_ = event.page;
    emit(std::move(next));
}

QCoro::Task<> OrderVerificationBloc::handleRefresh(const OrderVerificationRefreshEvent&) {
    const auto alive = lifetime();
    const uint64_t number = ++requestNumber_;
    auto loading = state();
    // Drops the loaded pages, their keys and any error, but leaves the table's columns, rows and
    // total as they were. A load more that starts during the wait finds no keys and asks for page
    // 1.
    loading.pagingState = OrderVerificationPagingState{.isLoading = true};
    emit(loading);
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = getSaleOrderChannelPage(*api, pageBody(1));
    auto answer = co_await std::move(asking);
    if (!alive || number != requestNumber_) co_return;
    if (answer.isLeft()) co_return failed(QString::fromStdString(answer.left().message));
    std::vector<data_module::OrderChannelRecordEntity> records;
    if (answer.right()) records = answer.right()->data;
    // An answer without a body or a total counts as 0 orders, which means 0 pages and no next
    // page.
    const int64_t total = answer.right() ? answer.right()->total.value_or(0) : 0;
    auto next = state();
    next.pagingState = OrderVerificationPagingState{.pages = OrderVerificationPages{records},
                                                    .keys = {1},
                                                    .hasNextPage = orderVerificationPages(total) > 1,
                                                    .isLoading = false};
    emit(std::move(next));
}

QCoro::Task<> OrderVerificationBloc::handleLoadMore(const OrderVerificationLoadMoreEvent&) {
    const auto alive = lifetime();
    const uint64_t number = ++requestNumber_;
    auto loading = state();
    loading.pagingState.isLoading = true;
    emit(loading);
    // The keys are the page numbers loaded so far: with 1 and 2 loaded, page 3 is next.
    const int64_t page = loading.pagingState.keys.empty() ? 1 : loading.pagingState.keys.back() + 1;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = getSaleOrderChannelPage(*api, pageBody(page));
    auto answer = co_await std::move(asking);
    if (!alive || number != requestNumber_) co_return;
    // The page's key is not stored on failure, so the next attempt asks for the same page again.
    if (answer.isLeft()) co_return failed(QString::fromStdString(answer.left().message));
    const int64_t total = answer.right() ? answer.right()->total.value_or(0) : 0;
    auto next = state();
    // The state may hold no list of pages yet, for instance after a failed refresh.
    if (!next.pagingState.pages) next.pagingState.pages.emplace();
    // An answer without a body still adds an empty page, which keeps pages and keys equal in
    // number as the key is added next.
    next.pagingState.pages->push_back(answer.right() ? answer.right()->data
                                                     : std::vector<data_module::OrderChannelRecordEntity>{});
    next.pagingState.keys.push_back(page);
    next.pagingState.isLoading = false;
    next.pagingState.error.reset();
    // With 3 pages in all, loading page 2 leaves a next page and loading page 3 does not. The
    // total comes from this latest answer, so the end moves if orders were added meanwhile.
    next.pagingState.hasNextPage = page < orderVerificationPages(total);
    emit(std::move(next));
}

// Gives nothing when there is no API service or the request fails; the failure's message is shown
// here, so callers need no toast of their own. No member is used after the waits, which leaves the
// lifetime check to the caller.
QCoro::Task<std::optional<OrderVerificationReceiptData>> OrderVerificationBloc::loadReceiptData(int64_t id) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::nullopt;
    auto asking = getSaleOrderChannelDetail(*api, id);
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return std::nullopt;
    }
    auto building = buildVerificationReceiptData(answer.right());
    auto data = co_await std::move(building);
    co_return data;
}

QCoro::Task<> OrderVerificationBloc::printReceipt(int64_t id) {
    const auto alive = lifetime();
    auto loading = loadReceiptData(id);
    auto data = co_await std::move(loading);
    // Nothing is shown if the bloc went away while the order was loading, or if loading gave no
    // data.
    if (!alive || !data) co_return;
    auto showing = showVerificationReceipt(std::move(*data), true);
    co_await std::move(showing);
}

void OrderVerificationBloc::openDetail(int64_t id, bool canEditor) {
    // An action handed in at construction replaces the built-in dialog entirely.
    if (actions_.openDetail) return actions_.openDetail(id, canEditor);
    auto opening = OrderVerificationDetailPage::open(id, canEditor);
    (void)opening;  // the dialog runs on by itself
}

bool OrderVerificationBloc::canVerify(const data_module::OrderChannelRecordEntity& record) {
    // Both conditions are needed. An order with a missing or unknown status reads as `all`, so it
    // cannot be verified whatever the user's permission.
    return orderChannelStatusFromCode(record.orderStatus) == OrderChannelStatus::pendingVerification &&
           orderVerificationMayVerify();
}

core_module::PlutoColumnList OrderVerificationBloc::buildColumns(
    std::vector<data_module::OrderChannelRecordEntity> records) {
    const auto s = pos_module::PosTexts::current();
    const auto text = [](const OrderVerificationCellContext& c) {
        return orderVerificationTextCell(c.value, true);
    };
    const auto plain = [](const OrderVerificationCellContext& c) {
        return orderVerificationTextCell(c.value, false);
    };
    const auto date = [](const OrderVerificationCellContext& c) {
        return orderVerificationTextCell(
            data_module::displayDateEnUsOrEmpty(c.value, config_module::Config::symbol().dateTimeFormat),
            false);
    };
    const auto money = [](const OrderVerificationCellContext& c) {
        return orderVerificationTextCell(core_module::formatCurrency(c.value), true);
    };
    const auto pill = [](const OrderVerificationCellContext& c) {
        return orderVerificationStatusPill(c.value);
    };
    // The renderer runs long after this function has returned, so the records are kept in shared
    // ownership by the lambda. Each search builds new columns with a list of their own.
    auto shared = std::make_shared<std::vector<data_module::OrderChannelRecordEntity>>(std::move(records));
    const auto alive = lifetime();
    const auto actions = [this, shared, alive](const OrderVerificationCellContext& c) -> QWidget* {
        const auto s = pos_module::PosTexts::current();
        // A row index outside the records gets an empty cell instead of reading past the end of
        // the list.
        if (c.rowIdx < 0 || static_cast<size_t>(c.rowIdx) >= shared->size()) return new QWidget;
        const auto& record = (*shared)[static_cast<size_t>(c.rowIdx)];
        const int64_t id = record.id;
        // The id is copied, so a link does not depend on the record staying in memory. The
        // lifetime is tested at the tap, since a link can outlast the bloc.
        const auto open = [this, alive, id](bool canEditor) {
            if (alive) openDetail(id, canEditor);
        };
        std::vector<QWidget*> links;
        // A pending order gets three links if the user may verify, other rows two. Only the
        // verification link opens the detail with `canEditor` true.
        if (canVerify(record))
            links.push_back(orderVerificationLink(s.verification_t(), record.number, [open] { open(true); }));
        links.push_back(orderVerificationLink(s.view(), record.number, [open] { open(false); }));
        links.push_back(orderVerificationLink(s.print_t(), record.number, [this, alive, id] {
            if (!alive) return;
            // As with the detail, a print action handed in takes the place of the bloc's own
            // printing.
            if (actions_.print) return actions_.print(id);
            auto printing = printReceipt(id);
            (void)printing;
        }));
        return orderVerificationActions(links);
    };
    // The first text of each entry is the key looked up in the row maps. "actual" arrives there as
    // decimal text, which the money renderer formats.
    auto list = core_module::plutoFlexColumns({
        {"time", s.date(), 85, date},
        {"number", s.sales_order(), 141, plain},
        {"externalNo", s.external_order(), 144, text},
        {"contactName", s.customer_name(), 134, text},
        {"contactPhone", s.phone_no(), 134, text},
        {"actual", s.total_amount(), 104, money},
        {"orderStatus", s.status(), 153, pill},
        {"sourceName", s.order_source(), 100, text},
    });
    // Kept apart from the columns above because its width is measured from its links. It is frozen
    // at the end edge so the actions stay in reach while the other columns scroll, and its
    // renderer works from the record, not from a cell value.
    list.append(std::make_shared<core_module::PlutoColumn>(
        core_module::PlutoColumn::Params{.title = s.operation(),
                                         .field = QStringLiteral("operation"),
                                         .frozen = core_module::PlutoColumnFrozen::end,
                                         .renderer = actions,
                                         .width = orderVerificationActionsWidth()}));
    return list;
}

}  // namespace pos_module
