/*
 * Runs the sales dashboard: events start loads or settings changes, and the handlers emit changed
 * copies of the state. Construction queues Started, which reads the saved choices and then queues
 * Refresh, which clears the old AI texts and queues the loads, each taking its date range from the
 * state. All cards and trend lines are kept beside the state, so a new selection is a filter over
 * them and not a new request. AI texts come as streams, one subscription per kind, whose readers
 * report back through events; a subscription must be cancelled before its range or the bloc goes
 * away.
 */
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/src/db/table/app/pos_config.h"
#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/payment_method_vo.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "pos_module/src/api/chart_dashboard_api.h"
#include "pos_module/src/api/vo/sales_product_vo.h"
#include "pos_module/src/api/vo/sales_statistics_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/chart_dashboard/ai_stream_reader.h"
#include "pos_module/src/screen/chart_dashboard/chart_date_range.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/byte_stream.h"

#include <QDebug>

#include <algorithm>

namespace pos_module {

// The running stream of one AI kind; cancelled, its reader stops before touching the bloc again.
struct ChartDashboardBloc::AiSubscription {
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag = std::make_shared<zq_http_kit::APIDisposeBag>();
    bool cancelled = false;

    void cancel() {
        // The flag goes up before the request is cancelled, so a reader that wakes during that
        // cancel already finds it set.
        cancelled = true;
        cancelBag->cancel();
    }
};

namespace {

// Each AI kind's stream, in the kinds' order: where it is read from, the event its text so far
// goes out as, and the one that says it has ended.
struct ChartBlocAiRow {
    std::string_view path;
    ChartDashboardEvent (*text)(QString text);
    ChartDashboardEvent (*ended)();
};

// Indexed by the numeric value of AiKind, and nothing checks that the two orders agree. A row
// moved without its enum value would read one kind's path and write its text into another kind's
// field.
const std::array<ChartBlocAiRow, 4> kChartBlocAiRows = {{
    {kPosKpiSummaryPath,
     [](QString text) -> ChartDashboardEvent { return chart_event::UpdateKpiSummary{text}; },
     []() -> ChartDashboardEvent { return chart_event::KpiSummaryStreamStatus{true}; }},
    {kPosKpiAnalysisPath,
     [](QString text) -> ChartDashboardEvent { return chart_event::UpdateKpiAnalysis{text}; },
     []() -> ChartDashboardEvent { return chart_event::KpiAnalysisStreamStatus{true}; }},
    {kPosSalesTrendAnalysisPath,
     [](QString text) -> ChartDashboardEvent { return chart_event::UpdateSalesTrendAnalysis{text}; },
     []() -> ChartDashboardEvent { return chart_event::SalesTrendStreamStatus{true}; }},
    {kPosProductSalesAnalysisPath,
     [](QString text) -> ChartDashboardEvent { return chart_event::UpdateProductSalesAnalysis{text}; },
     []() -> ChartDashboardEvent { return chart_event::ProductSalesStreamStatus{true}; }},
}};

// One format serves both the request bodies and the dates saved in the settings, so a change here
// alters both.
std::string chartBlocDateText(const QDateTime& dateTime) {
    return core_module::formatAs(dateTime, core_module::AppDateFormat::format6).toStdString();
}

// The names of the values joined by ",", as the settings keep them.
template <class E>
std::string chartBlocNamesText(const std::vector<E>& values) {
    std::string text;
    for (const auto value : values) {
        if (!text.empty()) text += ',';
        text += enumName(value);
    }
    return text;
}

// A saved names text: none gives the defaults, "" nothing; a name of no value is skipped.
template <class E, class Named>
std::vector<E> chartBlocNamesOf(const std::optional<std::string>& text, std::vector<E> defaults,
                                Named named) {
    if (!text) return defaults;
    std::vector<E> values;
    if (text->empty()) return values;
    size_t from = 0;
    // The bound includes the size itself, so a text ending in a comma is still cut properly: "a,"
    // gives "a", then an empty piece at position 2, which substr accepts. A name that stands twice
    // is kept twice.
    while (from <= text->size()) {
        const auto comma = text->find(',', from);
        const auto piece = std::string_view(*text).substr(
            from, comma == std::string::npos ? std::string::npos : comma - from);
        if (const auto value = named(piece)) values.push_back(*value);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return values;
}

// Puts the choice into the order of the values themselves, so that the saved text and the state do
// not depend on the order in which they were picked. Duplicates stay.
template <class E>
std::vector<E> chartBlocSorted(std::vector<E> values) {
    std::sort(values.begin(), values.end());
    return values;
}

template <class E>
bool chartBlocContains(const std::vector<E>& values, E value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The result follows the order of the cards, not of the choice, and a chosen selector that has no
// card is simply absent.
std::vector<MetricsViewData> chartBlocChosenCards(const std::vector<MetricsViewData>& cards,
                                                  const std::vector<SalesMetricsSelector>& chosen) {
    std::vector<MetricsViewData> shown;
    for (const auto& card : cards)
        if (chartBlocContains(chosen, card.selector)) shown.push_back(card);
    return shown;
}

// The choice thins out the lines only; the labels belong to the periods on the axis and pass
// through whole.
MetricsTrendViewData chartBlocTrend(const std::vector<TrendLineData>& lines,
                                    const std::vector<SalesMetricsSelector>& chosen,
                                    std::vector<QString> labels) {
    std::vector<TrendLineData> shown;
    for (const auto& line : lines)
        if (chartBlocContains(chosen, line.selector)) shown.push_back(line);
    return MetricsTrendViewData(std::move(shown), std::move(labels));
}

// Without a session the id is 0, for reading the settings as well as for saving them.
int64_t chartBlocUserId() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->userId() : 0;
}

// Sends a settings message; false when the worker is missing or answered a failure.
template <class M>
QCoro::Task<bool> chartBlocSave(M message) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    auto request = worker->template sendMessage<data_module::JsonValue>(std::move(message));
    const auto answer = co_await std::move(request);
    co_return answer.isRight();
}

// Saves the chosen values' names into the message's settings field; false as chartBlocSave.
template <class M, class Field, class E>
QCoro::Task<bool> chartBlocSaveNames(Field M::*field, std::vector<E> values) {
    // The member pointer fixes both the message type to send and the field to fill. An empty
    // choice is written as "", which chartBlocNamesOf takes as nothing chosen and not as the
    // defaults.
    M message;
    message.userId = chartBlocUserId();
    message.*field = chartBlocNamesText(values);
    auto saving = chartBlocSave(std::move(message));
    co_return co_await std::move(saving);
}

}  // namespace

// The return type is deduced, so this body has to stand above the constructor that uses it. The
// handler it makes ignores the event's content, since the kind alone decides the request.
auto ChartDashboardBloc::requestingAi(AiKind kind) {
    return [this, kind](const auto&) { return requestAiStream(kind); };
}

// The base is built before the members, so options still holds its clock when the initial state
// asks for it; the move into options_ comes after. The service is looked up once here and may be
// missing, which each load checks for itself.
ChartDashboardBloc::ChartDashboardBloc(ChartDashboardBlocOptions options)
    : BaseBloc(ChartDashboardState::initial(options.now ? options.now() : QDateTime::currentDateTime())),
      options_(std::move(options)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<chart_event::Started>(&ChartDashboardBloc::onStarted);
    on<chart_event::UpdateMetricsSelectors>(&ChartDashboardBloc::onUpdateMetricsSelectors);
    on<chart_event::UpdateTrendSelectors>(&ChartDashboardBloc::onUpdateTrendSelectors);
    on<chart_event::UpdateProductFields>(&ChartDashboardBloc::onUpdateProductFields);
    on<chart_event::SortByProducts>(&ChartDashboardBloc::onSortByProducts);
    on<chart_event::JumpToIndexProductPage>(&ChartDashboardBloc::onJumpToIndexProductPage);
    on<chart_event::RefreshCustomers>(&ChartDashboardBloc::onRefreshCustomers);
    on<chart_event::RefreshPaymentMethod>(&ChartDashboardBloc::onRefreshPaymentMethod);
    on<chart_event::RefreshSalesTrend>(&ChartDashboardBloc::onRefreshSalesTrend);
    on<chart_event::RefreshSalesStatistics>(&ChartDashboardBloc::onRefreshSalesStatistics);
    on<chart_event::Refresh>(&ChartDashboardBloc::onRefresh);
    on<chart_event::RequestKpiSummary>(requestingAi(AiKind::kpiSummary));
    // The event carries the whole text so far, so the field is replaced and not appended to. The
    // other three AI texts are handled alike.
    on<chart_event::UpdateKpiSummary>([this](const chart_event::UpdateKpiSummary& e) {
        emitWith([&](auto& s) { s.kpiSummary = e.text; });
    });
    on<chart_event::UpdateDateTimeRange>(&ChartDashboardBloc::onUpdateDateTimeRange);
    on<chart_event::RequestKpiAnalysis>(requestingAi(AiKind::kpiAnalysis));
    on<chart_event::UpdateKpiAnalysis>([this](const chart_event::UpdateKpiAnalysis& e) {
        emitWith([&](auto& s) { s.kpiAnalysis = e.text; });
    });
    on<chart_event::RequestSalesTrendAnalysis>(requestingAi(AiKind::salesTrend));
    on<chart_event::UpdateSalesTrendAnalysis>([this](const chart_event::UpdateSalesTrendAnalysis& e) {
        emitWith([&](auto& s) { s.salesTrendAnalysis = e.text; });
    });
    on<chart_event::RequestProductSalesAnalysis>(requestingAi(AiKind::productSales));
    on<chart_event::UpdateProductSalesAnalysis>([this](const chart_event::UpdateProductSalesAnalysis& e) {
        emitWith([&](auto& s) { s.productSalesAnalysis = e.text; });
    });
    on<chart_event::UpdateExpandAnalysis>(&ChartDashboardBloc::onUpdateExpandAnalysis);
    on<chart_event::KpiSummaryStreamStatus>([this](const chart_event::KpiSummaryStreamStatus& e) {
        emitWith([&](auto& s) { s.kpiSummaryCompleted = e.completed; });
    });
    on<chart_event::KpiAnalysisStreamStatus>([this](const chart_event::KpiAnalysisStreamStatus& e) {
        emitWith([&](auto& s) { s.kpiAnalysisCompleted = e.completed; });
    });
    on<chart_event::SalesTrendStreamStatus>([this](const chart_event::SalesTrendStreamStatus& e) {
        emitWith([&](auto& s) { s.salesTrendCompleted = e.completed; });
    });
    on<chart_event::ProductSalesStreamStatus>([this](const chart_event::ProductSalesStreamStatus& e) {
        emitWith([&](auto& s) { s.productSalesCompleted = e.completed; });
    });
    on<chart_event::UpdateThumbsUpStatus>([this](const chart_event::UpdateThumbsUpStatus& e) {
        emitWith([&](auto& s) { s.enableThumbsUpFlag = e.flag; });
    });
    on<chart_event::UpdateThumbsDownStatus>([this](const chart_event::UpdateThumbsDownStatus& e) {
        emitWith([&](auto& s) { s.enableThumbsDownFlag = e.flag; });
    });
    // The destructor cancels as well; whichever comes second finds the slots already emptied and
    // does nothing.
    disposeBag().add(std::function<void()>([this] { cancelAiStreams(); }));
    // Comes after the registrations, so that onStarted is in place to take it.
    add(chart_event::Started{});
}

ChartDashboardBloc::~ChartDashboardBloc() {
    cancelAiStreams();
}

// The pointer is kept as it is and used again at each paging reset, so the controller must outlive
// its use here or be replaced first. Null is allowed and means there is no paginator to reset.
void ChartDashboardBloc::setPaginatorController(core_module::NumberPaginatorController* controller) {
    paginator_ = controller;
}

// The change is made on a copy, so the current state stays whole until emit. It runs before this
// method returns, which is why callers may capture their locals by reference.
void ChartDashboardBloc::emitWith(const std::function<void(ChartDashboardState&)>& change) {
    auto next = state();
    change(next);
    emit(std::move(next));
}

QDateTime ChartDashboardBloc::now() const {
    return options_.now ? options_.now() : QDateTime::currentDateTime();
}

// A tag name that is not known counts as today, which then decides the period type sent with the
// statistics and AI requests.
DateRangeTag ChartDashboardBloc::currentTag() const {
    return dateRangeTagNamed(state().dateRangeTag.toStdString()).value_or(DateRangeTag::today);
}

// Both numbers mean the first page: productPage_ counts from 1, the paginator from 0. No products
// are requested here; that is the work of JumpToIndexProductPage.
void ChartDashboardBloc::resetProductPaging() {
    productPage_ = 1;
    if (!paginator_) return;
    paginator_->setCurrentPage(0);
    paginator_->notifyListeners();
}

QCoro::Task<> ChartDashboardBloc::onStarted(const chart_event::Started&) {
    // Taken before the first wait, because the bloc may be gone when the answer arrives. After
    // each wait it is checked before any member is touched; the other handlers that wait on
    // settings or figures follow the same rule.
    const auto alive = lifetime();
    data_module::PosConfigQueryConfigMessage message;
    message.userId = chartBlocUserId();
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    auto request = worker->sendMessage<std::optional<data_module::PosConfig>>(std::move(message));
    const auto answer = co_await std::move(request);
    if (!alive || answer.isLeft()) co_return;
    // An answer without a config is not a failure: config stays empty, and applySavedConfig then
    // falls back to the defaults.
    std::optional<data_module::PosConfig> config;
    if (answer.right()) config = *answer.right();
    applySavedConfig(config);
    add(chart_event::Refresh{});
}

void ChartDashboardBloc::applySavedConfig(const std::optional<data_module::PosConfig>& config) {
    // Reads one field through its member pointer. Without a config each field comes out as
    // nullopt, which leads to the defaults below, whereas a field saved as "" remains an empty
    // choice.
    const auto saved = [&](auto member) -> std::optional<std::string> {
        if (!config) return std::nullopt;
        return (*config).*member;
    };
    const auto metrics = chartBlocNamesOf<SalesMetricsSelector>(
        saved(&data_module::PosConfig::salesMetricsSelectors),
        {SalesMetricsSelector::salesAmount, SalesMetricsSelector::salesOrderCount,
         SalesMetricsSelector::averageOrderValue},
        salesMetricsSelectorNamed);
    const auto trend = chartBlocNamesOf<SalesMetricsSelector>(
        saved(&data_module::PosConfig::salesTrendSelectors),
        {SalesMetricsSelector::salesAmount, SalesMetricsSelector::salesOrderCount},
        salesMetricsSelectorNamed);
    const auto fields = chartBlocNamesOf<SalesProductField>(
        saved(&data_module::PosConfig::salesProductField),
        {SalesProductField::number, SalesProductField::product, SalesProductField::category,
         SalesProductField::salesAmount, SalesProductField::salesQuantity, SalesProductField::stock},
        salesProductFieldNamed);
    const auto tagText = saved(&data_module::PosConfig::dateTag);
    // A tag that is missing or unknown becomes today. The range is worked out from this same tag
    // and the state stores its name, so a bad saved text does not reach the state.
    const auto tag =
        tagText ? dateRangeTagNamed(*tagText).value_or(DateRangeTag::today) : DateRangeTag::today;
    const auto range = rangeForTag(tag, now(), saved(&data_module::PosConfig::chartStartDate),
                                   saved(&data_module::PosConfig::chartEndDate));
    emitWith([&](ChartDashboardState& s) {
        s.metricsSelectors = metrics;
        s.trendSelectors = trend;
        s.fields = fields;
        s.startDateTime = range.start;
        s.endDateTime = range.end;
        // The length is passed along, so the name does not have to end in a zero byte.
        s.dateRangeTag = QString::fromLatin1(enumName(tag).data(), qsizetype(enumName(tag).size()));
    });
}

// Drops what belongs to the old range and then queues the loads, which read the new range from the
// state, so the state must hold it before this event is handled. The three longer analyses are not
// requested here but when the panel is opened.
void ChartDashboardBloc::onRefresh(const chart_event::Refresh&) {
    // Text of the old range must not arrive under the new one.
    cancelAiStreams();
    emitWith([](ChartDashboardState& s) {
        s.kpiSummary.clear();
        s.kpiAnalysis.clear();
        s.salesTrendAnalysis.clear();
        s.productSalesAnalysis.clear();
        s.kpiSummaryCompleted = false;
        s.kpiAnalysisCompleted = false;
        s.salesTrendCompleted = false;
        s.productSalesCompleted = false;
        s.enableThumbsDownFlag = true;
        s.enableThumbsUpFlag = true;
    });
    resetProductPaging();
    // Closes the panel, since its texts were just cleared. Opening it again finds them empty and
    // requests them for the new range.
    add(chart_event::UpdateExpandAnalysis{false});
    add(chart_event::RefreshCustomers{});
    add(chart_event::RefreshPaymentMethod{});
    add(chart_event::RefreshSalesStatistics{});
    add(chart_event::RefreshSalesTrend{});
    add(chart_event::RequestKpiSummary{});
}

QCoro::Task<> ChartDashboardBloc::onUpdateMetricsSelectors(const chart_event::UpdateMetricsSelectors& event) {
    const auto alive = lifetime();
    // A copy of the coroutine's own, so that the event is not needed after the wait.
    const auto selectors = chartBlocSorted(event.selectors);
    auto saving = chartBlocSaveNames(
        &data_module::PosConfigUpdateSalesMetricsSelectorsMessage::salesMetricsSelectors, selectors);
    const bool saved = co_await std::move(saving);
    // The settings are saved first: when that fails, the state keeps the old choice and still
    // agrees with what is stored.
    if (!alive || !saved) co_return;
    emitWith([&](ChartDashboardState& s) {
        s.metricsSelectors = selectors;
        // Filters the full list and not the cards on show, so a card that was hidden can return
        // without a request. Going from salesAmount alone to salesAmount and averageOrderValue
        // takes the second card from allMetrics_.
        s.metricsData = chartBlocChosenCards(allMetrics_, selectors);
    });
}

QCoro::Task<> ChartDashboardBloc::onUpdateTrendSelectors(const chart_event::UpdateTrendSelectors& event) {
    const auto alive = lifetime();
    const auto selectors = chartBlocSorted(event.selectors);
    auto saving = chartBlocSaveNames(
        &data_module::PosConfigUpdateSalesTrendSelectorsMessage::salesTrendSelectors, selectors);
    const bool saved = co_await std::move(saving);
    if (!alive || !saved) co_return;
    // The labels depend on the loaded periods and not on the selection, so those in the state are
    // used again. They are read after the wait, in case a load has replaced them meanwhile; with
    // no trend data the list is empty.
    auto labels = state().trendData ? state().trendData->labels() : std::vector<QString>{};
    auto trend = chartBlocTrend(allTrendLines_, selectors, std::move(labels));
    emitWith([&](ChartDashboardState& s) {
        s.trendSelectors = selectors;
        s.trendData = trend;
    });
}

QCoro::Task<> ChartDashboardBloc::onUpdateProductFields(const chart_event::UpdateProductFields& event) {
    const auto alive = lifetime();
    const auto fields = chartBlocSorted(event.fields);
    auto saving =
        chartBlocSaveNames(&data_module::PosConfigUpdateSalesProductFieldMessage::salesProductField, fields);
    const bool saved = co_await std::move(saving);
    if (!alive || !saved) co_return;
    // Only the choice of fields changes; the loaded product rows stay as they are.
    emitWith([&](ChartDashboardState& s) { s.fields = fields; });
}

QCoro::Task<> ChartDashboardBloc::onJumpToIndexProductPage(const chart_event::JumpToIndexProductPage& event) {
    const auto alive = lifetime();
    emitWith([](ChartDashboardState& s) {
        s.isLoadingProducts = true;
        s.productData.clear();
    });
    productPage_ = event.page;
    SalesProductVo body;
    body.startDate = chartBlocDateText(state().startDateTime);
    body.endDate = chartBlocDateText(state().endDateTime);
    body.page = productPage_;
    body.size = kChartProductPageSize;
    // Without a chosen order both sort fields are left untouched in the body.
    if (state().productSortBy) {
        body.isAsc = isAscending(*state().productSortBy);
        body.orderBy = sortField(*state().productSortBy);
    }
    // Kept apart from productPage_, which another jump or a reset may change during the wait: the
    // rows must be built for the page that was asked for.
    const auto page = event.page;
    const auto api = api_;
    if (!api) co_return;
    auto request = listStatByProductWithPage(*api, std::move(body));
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        emitWith([](ChartDashboardState& s) {
            s.isLoadingProducts = false;
            s.productTotalCount = 0;
            s.productData.clear();
        });
        co_return;
    }
    const auto& found = answer.right();
    auto rows = found ? productRows(found->data, page) : std::vector<ChartProductViewData>{};
    // A successful answer without a body ends as an empty table with a total of 0, the same
    // picture as a failure.
    const auto total = found ? found->total.value_or(0) : 0;
    emitWith([&](ChartDashboardState& s) {
        s.isLoadingProducts = false;
        s.productTotalCount = total;
        s.productData = std::move(rows);
    });
}

void ChartDashboardBloc::onSortByProducts(const chart_event::SortByProducts& event) {
    const auto& current = state().productSortBy;
    // A field is sorted descending first and turns ascending when it is picked again. Picking
    // salesAmount three times gives descending, ascending, descending; picking another field in
    // between starts that one at descending.
    const bool descendingOnField = current && !isAscending(*current) && sortField(*current) == event.field;
    const ProductSortBy next = descendingOnField ? ProductSortBy(ProductAscending{event.field})
                                                 : ProductSortBy(ProductDescending{event.field});
    emitWith([&](ChartDashboardState& s) { s.productSortBy = next; });
    // The new order is in the state before the paging is reset, so a page load set off by the
    // paginator's listeners already sends it.
    resetProductPaging();
}

QCoro::Task<> ChartDashboardBloc::onRefreshPaymentMethod(const chart_event::RefreshPaymentMethod&) {
    const auto alive = lifetime();
    emitWith([](ChartDashboardState& s) {
        s.isLoadingPayment = true;
        s.paymentData.clear();
    });
    data_module::PaymentMethodVo body;
    body.startTime = chartBlocDateText(state().startDateTime);
    body.endTime = chartBlocDateText(state().endDateTime);
    body.storeId = sessionStoreId();
    const auto api = api_;
    if (!api) co_return;
    auto request = posOrderSettlementRecord(*api, std::move(body));
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // Stays empty on a failure or a missing body, so in both cases the loading flag falls and the
    // chart shows no slices.
    std::vector<ChartPaymentViewData> slices;
    if (answer.isRight() && answer.right())
        slices = paymentSlices(answer.right()->data, options_.randomChannel);
    emitWith([&](ChartDashboardState& s) {
        s.isLoadingPayment = false;
        s.paymentData = std::move(slices);
    });
}

QCoro::Task<> ChartDashboardBloc::onRefreshCustomers(const chart_event::RefreshCustomers&) {
    const auto alive = lifetime();
    emitWith([](ChartDashboardState& s) {
        s.isLoadingCustomer = true;
        // Rows of the previous range are taken away at once, so that they do not stand beside the
        // loading mark.
        s.customerData.clear();
    });
    const auto api = api_;
    if (!api) co_return;
    auto start = chartBlocDateText(state().startDateTime);
    auto end = chartBlocDateText(state().endDateTime);
    auto request = listStatByCustomer(*api, std::move(start), std::move(end));
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // As with the payments, a failure or a missing body leaves no rows but still ends the loading.
    std::vector<ChartCustomerViewData> rows;
    if (answer.isRight() && answer.right()) rows = customerRows(*answer.right());
    emitWith([&](ChartDashboardState& s) {
        s.isLoadingCustomer = false;
        s.customerData = std::move(rows);
    });
}

QCoro::Task<> ChartDashboardBloc::onRefreshSalesTrend(const chart_event::RefreshSalesTrend&) {
    const auto alive = lifetime();
    emitWith([](ChartDashboardState& s) {
        s.isLoadingSalesTrend = true;
        s.trendData.reset();
    });
    const auto api = api_;
    if (!api) co_return;
    auto start = chartBlocDateText(state().startDateTime);
    auto end = chartBlocDateText(state().endDateTime);
    auto request = listStatByPeriod(*api, std::move(start), std::move(end));
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    if (answer.isLeft()) {
        emitWith([](ChartDashboardState& s) { s.isLoadingSalesTrend = false; });
        co_return;
    }
    const auto periods = answer.right().value_or(std::vector<data_module::SalesPeriodEntity>{});
    // The full set is stored before the filter, because onUpdateTrendSelectors later picks from it
    // without a request.
    allTrendLines_ = trendLines(periods);
    // The selectors are read now and not before the request, so a choice made during the wait
    // counts. Lines and labels come from the same periods and so belong together.
    auto trend = chartBlocTrend(allTrendLines_, state().trendSelectors, trendLabels(periods));
    emitWith([&](ChartDashboardState& s) {
        s.isLoadingSalesTrend = false;
        s.trendData = std::move(trend);
    });
}

QCoro::Task<> ChartDashboardBloc::onRefreshSalesStatistics(const chart_event::RefreshSalesStatistics&) {
    const auto alive = lifetime();
    // Held from before the request: the cards must be built for the tag whose period was asked
    // for, even if the state's tag changes during the wait.
    const auto tag = currentTag();
    SalesStatisticsVo body{chartBlocDateText(state().startDateTime), chartBlocDateText(state().endDateTime),
                           periodType(tag).toStdString()};
    const auto api = api_;
    if (!api) co_return;
    auto request = getSalesStat(*api, std::move(body));
    const auto answer = co_await std::move(request);
    if (!alive) co_return;
    // A failure empties the cards: the previous range's figures must not stand under the new label.
    if (answer.isLeft()) {
        allMetrics_.clear();
    } else {
        // Both stay empty when the answer has no body, and the cards are then built without
        // figures instead of being left out.
        std::optional<data_module::SaleStatisticsInfo> current;
        std::optional<data_module::SaleStatisticsInfo> previous;
        if (const auto& entity = answer.right()) {
            current = entity->current;
            previous = entity->previous;
        }
        allMetrics_ = buildMetricCards(tag, current, previous);
    }
    emitWith([&](ChartDashboardState& s) {
        // The selection is taken from the state being changed, so it is the one in force when the
        // answer arrives.
        s.metricsData = chartBlocChosenCards(allMetrics_, s.metricsSelectors);
    });
}

QCoro::Task<> ChartDashboardBloc::onUpdateDateTimeRange(const chart_event::UpdateDateTimeRange& event) {
    const auto alive = lifetime();
    add(chart_event::UpdateExpandAnalysis{false});
    const auto current = now();
    // A range that ends today stops at the present moment, any other at the end of its last day.
    // At 15:30 on the 10th, a range up to the 10th ends at 15:30, while one up to the 9th runs to
    // the end of the 9th.
    const auto end = core_module::isSameDay(event.endDateTime, current)
                         ? current
                         : core_module::endOfDay(event.endDateTime);
    emitWith([&](ChartDashboardState& s) {
        s.startDateTime = event.startDateTime;
        s.endDateTime = end;
        s.dateRangeTag = event.tag;
    });
    // Everything needed from the event is copied into the message before the wait.
    data_module::PosConfigUpdateDateMessage message;
    message.userId = chartBlocUserId();
    message.dateTag = event.tag.toStdString();
    message.chartStartDate = chartBlocDateText(event.startDateTime);
    message.chartEndDate = chartBlocDateText(end);
    auto saving = chartBlocSave(std::move(message));
    const bool saved = co_await std::move(saving);
    if (!alive || !saved) co_return;
    // The loads take their dates from the state, so this has to come after the new range was
    // emitted above.
    add(chart_event::Refresh{});
}

void ChartDashboardBloc::onUpdateExpandAnalysis(const chart_event::UpdateExpandAnalysis& event) {
    emitWith([&](ChartDashboardState& s) { s.expandAnalysis = event.expand; });
    // Closing leaves texts and running streams alone. Opening asks just for the texts that are
    // still empty, so a finished analysis is not requested again; one that has no text yet is, and
    // requestAiStream then cancels the earlier stream.
    if (!event.expand) return;
    if (state().kpiAnalysis.isEmpty()) add(chart_event::RequestKpiAnalysis{});
    if (state().productSalesAnalysis.isEmpty()) add(chart_event::RequestProductSalesAnalysis{});
    if (state().salesTrendAnalysis.isEmpty()) add(chart_event::RequestSalesTrendAnalysis{});
}

void ChartDashboardBloc::cancelAiStream(AiKind kind) {
    auto& subscription = aiSubscriptions_[static_cast<size_t>(kind)];
    if (subscription) subscription->cancel();
    // Empties the slot without ending the object's life: a reader still waiting holds its own
    // share and can see the cancelled flag through it.
    subscription.reset();
}

void ChartDashboardBloc::cancelAiStreams() {
    for (const auto kind :
         {AiKind::kpiSummary, AiKind::kpiAnalysis, AiKind::salesTrend, AiKind::productSales})
        cancelAiStream(kind);
}

QCoro::Task<> ChartDashboardBloc::requestAiStream(AiKind kind) {
    // Leaves at most one live stream per kind; two would mix their texts in the same field.
    cancelAiStream(kind);
    // Kept from the request on, so that a refresh or the close also stops a request still on its way.
    const auto subscription = std::make_shared<AiSubscription>();
    aiSubscriptions_[static_cast<size_t>(kind)] = subscription;
    // The summary alone has a loading flag in the state, so the other kinds skip both the step
    // here and the one after the answer.
    const bool summary = kind == AiKind::kpiSummary;
    if (summary) {
        emitWith([](ChartDashboardState& s) {
            s.isLoadingKpiSummary = true;
            s.kpiSummary.clear();
        });
    }
    const auto api = api_;
    if (!api) co_return;
    SalesStatisticsVo body{chartBlocDateText(state().startDateTime), chartBlocDateText(state().endDateTime),
                           periodType(currentTag()).toStdString()};
    std::string path(kChartBlocAiRows[static_cast<size_t>(kind)].path);
    auto request = aiTextStream(*api, std::move(path), std::move(body), subscription->cancelBag);
    auto answer = co_await std::move(request);
    // Stands in for the lifetime check of the other handlers. The subscription is shared and can
    // be read even when the bloc is gone, and the destructor has cancelled it by then. No member
    // may be touched before this line.
    if (subscription->cancelled) co_return;
    // Comes before the failure check, so that the loading flag falls for a failed request too.
    if (summary) {
        emitWith([](ChartDashboardState& s) {
            s.isLoadingKpiSummary = false;
            s.kpiSummary.clear();
        });
    }
    if (answer.isLeft() || !answer.right()) co_return;
    auto reading = readAiStream(kind, answer.right(), subscription);
    co_await std::move(reading);
}

// Stream and subscription are taken by value, so the coroutine keeps them alive across its waits
// even after the bloc has let go of its slot.
QCoro::Task<> ChartDashboardBloc::readAiStream(AiKind kind, std::shared_ptr<zq_http_kit::ByteStream> stream,
                                               std::shared_ptr<AiSubscription> subscription) {
    QString text;
    AiStreamLineReader reader;
    const auto handleLines = [&](const AiStreamLineReader::Lines& lines) {
        // A decoding error does not spoil the rest: the lines that came with it are still handled
        // below.
        if (lines.error)
            qDebug().noquote() << QStringLiteral("流错误: ") + QString::fromStdString(*lines.error);
        for (const auto& line : lines.lines) {
            const auto parsed = parseAiStreamLine(line);
            if (parsed.error) {
                qDebug().noquote() << QStringLiteral("JSON 解析错误: ") +
                                          QString::fromStdString(*parsed.error);
                qDebug().noquote() << QStringLiteral("原始数据: ") + parsed.json;
                // A line that cannot be read is logged and passed over; the stream goes on with
                // the next one.
                continue;
            }
            // Blank lines carry no event.
            if (!parsed.piece) continue;
            if (parsed.piece->type == QStringLiteral("data")) {
                qDebug().noquote() << QStringLiteral("收到片段: ") + parsed.piece->content;
                text += parsed.piece->content;
                // Sends the text collected so far, not the new piece: after "Sales " and "rose"
                // the second event holds "Sales rose". This is what lets the update handlers
                // replace their field.
                add(kChartBlocAiRows[static_cast<size_t>(kind)].text(text));
            } else if (parsed.piece->type == QStringLiteral("complete")) {
                // The event is just logged. The completed flag is set when the stream itself ends,
                // after the loop.
                qDebug().noquote() << QStringLiteral("🎉 分析完成: ") + parsed.piece->content;
            }
        }
    };
    while (true) {
        auto next = stream->next();
        const auto chunk = co_await std::move(next);
        // Checked after each wait and before the lines are handled, as add belongs to a bloc that
        // may no longer exist. A cancelled stream therefore sends neither more text nor its ended
        // event.
        if (subscription->cancelled) co_return;
        if (!chunk) break;
        handleLines(reader.feed(*chunk));
    }
    // The last line may have come without a line ending. It is handled before the ended event, so
    // its text is queued ahead of the completed flag.
    handleLines(reader.finish());
    // A stream that broke off is logged and still counts as ended, with the text received up to
    // then.
    if (stream->error())
        qDebug().noquote() << QStringLiteral("流错误: ") + QString::fromStdString(*stream->error());
    add(kChartBlocAiRows[static_cast<size_t>(kind)].ended());
}

}  // namespace pos_module
