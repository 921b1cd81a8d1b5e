// The chart dashboard's bloc against the real sync thread with an app database and the dev
// server: the saved choices, the five figure loads, product paging and sorting, the date ranges
// and the four AI text streams.
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/ai_stream_reader.h"
#include "pos_module/src/screen/chart_dashboard/chart_date_presets.h"
#include "pos_module/src/screen/chart_dashboard/chart_date_range.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/db/table/app/pos_config.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "pos_module/src/api/chart_dashboard_api.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace pos_module {
namespace {

using core_module::DI;
using ChartJson = nlohmann::ordered_json;

// These paths are compared in full with those the dev server recorded, so they include the "/api"
// prefix. The AI path constants used further down lack it, and the tests add it.
constexpr const char* kChartStatPath = "/api/datacenter/pos/getSalesStat";
constexpr const char* kChartPeriodPath = "/api/datacenter/pos/listStatByPeriod";
constexpr const char* kChartCustomerPath = "/api/datacenter/pos/listStatByCustomer";
constexpr const char* kChartProductPath = "/api/datacenter/pos/listStatByProductWithPage";
constexpr const char* kChartPaymentPath = "/api/business/PosOrderSettlement/record";

// Lines written to Qt's debug output while it lives (the AI diagnostics, the dropped-event warning).
class ChartDebugLines {
public:
    // The buffer is static and outlives the object, so lines left by an earlier instance are
    // cleared before the handler goes in.
    ChartDebugLines() {
        std::lock_guard lock(mutex());
        lines().clear();
        // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture,
        // which is why the lines and the mutex are static. Messages of every level are collected,
        // and none is passed on to the previous handler.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            std::lock_guard lock(mutex());
            lines().push_back(text);
        });
    }
    // Puts back the handler found at construction. Two instances should not overlap, because they
    // share one buffer and the second would clear the lines of the first.
    ~ChartDebugLines() { qInstallMessageHandler(previous_); }
    bool contains(const QString& text) const {
        std::lock_guard lock(mutex());
        for (const auto& line : lines())
            if (line.contains(text)) return true;
        return false;
    }

private:
    // Qt calls the handler on whichever thread writes the message, so each access to the shared
    // lines takes this lock.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<QString>& lines() {
        static std::vector<QString> l;
        return l;
    }
    QtMessageHandler previous_ = nullptr;
};

// Builds one server-sent event. chartStreamLine("data", "A") gives data:
// {"info":{"type":"data","content":"A"}} followed by two line breaks, the second being the blank
// line that ends an event.
std::string chartStreamLine(const std::string& type, const std::string& content) {
    ChartJson line = {{"info", {{"type", type}, {"content", content}}}};
    return "data: " + line.dump() + "\n\n";
}

// Each string becomes a chunk of its own, so a test decides where the byte stream is split, even
// inside a line or a character. With holdOpen the response stays open after the last chunk, which
// keeps the stream running until the client closes it.
devserver::EventStreamScript chartStream(std::vector<std::string> pieces, bool holdOpen = false) {
    devserver::EventStreamScript script;
    for (auto& piece : pieces) script.chunks.push_back({std::move(piece), 5});
    script.holdOpen = holdOpen;
    return script;
}

// The bloc takes this Wednesday afternoon as its current time, so ranges and request bodies can be
// compared with fixed text. "Today" then runs from 2024-03-06 00:00:00 to 15:30:00.
const QDateTime kChartNow(QDate(2024, 3, 6), QTime(15, 30, 0));

// A test calls withAppDatabase first if it needs saved settings, then makeBloc, then withPaginator
// if product pages matter, and settle before looking at results. Two makeBloc calls in one test
// act as two starts over the same stored settings.
class ChartDashboardBlocTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // The macro leaves this function when the base SetUp fails fatally; a plain call would
        // carry on without a working sync thread.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        // The server has to be listening before ApiService is built, because baseUrl() is read
        // there once.
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<PosSession>(session);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    void TearDown() override {
        // The bloc goes first: closeBloc waits for its handlers, which may still be using the API
        // service, the session or the server removed below.
        closeBloc();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // The flavor message is sent ahead of the one that opens the database. A test that skips this
    // function gets a sync thread on which every settings message fails.
    void withAppDatabase() {
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
    }
    void makeBloc() {
        // Closing the old bloc first also cancels its subscription, so its late states cannot land
        // in the list that is cleared for the new one.
        closeBloc();
        bloc =
            std::make_unique<ChartDashboardBloc>(ChartDashboardBlocOptions{.now = [] { return kChartNow; }});
        states.clear();
        subscription = bloc->stream().listen([this](const ChartDashboardState& s) { states.push_back(s); });
    }
    // The product section's part: a paginator whose report asks for the page it shows.
    void withPaginator() {
        // The paginator counts pages from 0 and the product event from 1, so page 0 asks for page
        // 1. The null check is needed because the paginator outlives the blocs of a test.
        QObject::connect(&paginator, &core_module::NumberPaginatorController::changed, [this] {
            if (bloc) bloc->add(chart_event::JumpToIndexProductPage{paginator.currentPage() + 1});
        });
        bloc->setPaginatorController(&paginator);
    }
    void closeBloc() {
        // Cancelled before close(), so nothing emitted while closing is recorded in states.
        subscription.cancel();
        if (bloc && !bloc->isClosed()) bloc->close();
        if (bloc) {
            // The counter is fetched before the bloc is destroyed because the wait below reads it
            // afterwards. It reaches 0 once the last suspended handler has returned.
            const auto running = bloc->runningHandlers();
            bloc.reset();
            ASSERT_TRUE(testing::spinUntil([&] { return *running == 0; }, 10000));
        }
    }
    // Every handler the bloc started has returned and its states have been delivered.
    void settle() {
        ASSERT_TRUE(testing::spinUntil([&] { return *bloc->runningHandlers() == 0; }, 10000));
        ASSERT_TRUE(testing::spinPastQueued());
    }

    // Gives the JSON bodies sent to one path in the order they arrived, so the size of the result
    // is also the number of requests. A body that is not JSON makes parse throw.
    std::vector<ChartJson> bodiesOf(const std::string& path) const {
        std::vector<ChartJson> bodies;
        for (const auto& r : server.requests())
            if (r.path == path) bodies.push_back(ChartJson::parse(r.body));
        return bodies;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (const auto& r : server.requests()) all.push_back(r.path);
        return all;
    }
    // The failure sits in the JSON envelope as code "500". Unlike the one-time answer in the date
    // change test, no limit on repeats is set.
    void failEvery(const char* path) {
        server.addFault({.path = path, .body = R"({"code":"500","message":"boom","info":null})"});
    }
    // Asks the sync thread for the stored row instead of reading the bloc, so it proves what was
    // written. A failed query and a missing row both give nullopt.
    std::optional<data_module::PosConfig> savedConfig() {
        data_module::PosConfigQueryConfigMessage message;
        message.userId = testing::kFixtureUserId;
        auto answer = pavu_test::await(worker.sendMessage<std::optional<data_module::PosConfig>>(message));
        if (answer.isLeft() || !answer.right()) return std::nullopt;
        return *answer.right();
    }

    devserver::DevServer server;
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    core_module::NumberPaginatorController paginator;
    std::unique_ptr<ChartDashboardBloc> bloc;
    std::vector<ChartDashboardState> states;
    core_module::StreamSubscription subscription;
};

// ---- start and the saved choices ----

TEST_F(ChartDashboardBlocTest, NoSavedRowGivesTheDefaultsAndLoadsEverySectionOfToday) {
    // Opening the database is enough here: no row is written, which is what makes the bloc fall
    // back to its defaults.
    withAppDatabase();
    makeBloc();
    settle();
    const auto& s = bloc->state();
    EXPECT_EQ(s.metricsSelectors,
              (std::vector{SalesMetricsSelector::salesAmount, SalesMetricsSelector::salesOrderCount,
                           SalesMetricsSelector::averageOrderValue}));
    EXPECT_EQ(s.trendSelectors,
              (std::vector{SalesMetricsSelector::salesAmount, SalesMetricsSelector::salesOrderCount}));
    EXPECT_EQ(s.fields, (std::vector{SalesProductField::number, SalesProductField::product,
                                     SalesProductField::category, SalesProductField::salesAmount,
                                     SalesProductField::salesQuantity, SalesProductField::stock}));
    // The range for today starts at midnight and ends at the injected moment, not at the end of
    // the day.
    EXPECT_EQ(s.startDateTime, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(s.endDateTime, kChartNow);
    EXPECT_EQ(s.dateRangeTag, QStringLiteral("today"));

    ASSERT_EQ(s.metricsData.size(), 3u);
    // One answer feeds all eight figures and the state shows only the three selected, which is
    // what allows a later change of selection without a request.
    EXPECT_EQ(bloc->allMetrics().size(), 8u);
    ASSERT_TRUE(s.trendData.has_value());
    EXPECT_EQ(s.trendData->lineData().size(), 2u);
    EXPECT_EQ(s.trendData->labels().size(), 2u);
    EXPECT_EQ(s.paymentData.size(), 4u);
    EXPECT_EQ(s.customerData.size(), 3u);
    EXPECT_FALSE(s.isLoadingSalesTrend || s.isLoadingPayment || s.isLoadingCustomer || s.isLoadingKpiSummary);
    EXPECT_EQ(s.kpiSummary,
              QStringLiteral("Sales rose **7.1%** against the previous period, with 301 orders."));
    EXPECT_TRUE(s.kpiSummaryCompleted);
    // The analysis text is loaded when the panel is expanded, so a plain start leaves it empty.
    EXPECT_TRUE(s.kpiAnalysis.isEmpty());

    // dates as "yyyy-MM-dd HH:mm:ss"; the payment body with the current store
    const ChartJson range = {{"startDate", "2024-03-06 00:00:00"}, {"endDate", "2024-03-06 15:30:00"}};
    // Only the statistics and the KPI summary requests carry a periodType; the trend and customer
    // bodies hold just the two dates.
    auto withPeriod = range;
    withPeriod["periodType"] = "day";
    // Comparing whole vectors checks the count as well: a section loaded twice at the start would
    // fail here even with correct bodies.
    EXPECT_EQ(bodiesOf(kChartStatPath), std::vector<ChartJson>{withPeriod});
    EXPECT_EQ(bodiesOf(kChartPeriodPath), std::vector<ChartJson>{range});
    EXPECT_EQ(bodiesOf(kChartCustomerPath), std::vector<ChartJson>{range});
    EXPECT_EQ(bodiesOf("/api/ai/ai-agent/pos-kpi-summary"), std::vector<ChartJson>{withPeriod});
    // dump() compares text, so the order of the keys counts too. It works because ChartJson is
    // ordered_json, which keeps keys as they were sent instead of sorting them.
    EXPECT_EQ(bodiesOf(kChartPaymentPath).at(0).dump(),
              R"({"page":1,"size":100,"storeGroup":true,"startTime":"2024-03-06 00:00:00",)"
              R"("endTime":"2024-03-06 15:30:00","storeId":[311]})");
    for (const auto& r : server.requests()) {
        if (r.path == "/api/ai/ai-agent/pos-kpi-summary") {
            // The summary is read as a stream of events, and this header is how the request asks
            // for that format.
            EXPECT_EQ(r.header("Accept"), "text/event-stream");
        }
    }
    // no paginator listens: no product page is asked for
    EXPECT_TRUE(bodiesOf(kChartProductPath).empty());
}

// Writes the settings straight to the store through sync messages and then starts a bloc over
// them, so reading and parsing are tested apart from the bloc's own saving.
TEST_F(ChartDashboardBlocTest, SavedChoicesComeBackAtTheNextStart) {
    withAppDatabase();
    struct Case {
        const char* name;
        std::optional<std::string> metrics;
        std::optional<std::string> tag;
        std::optional<std::string> start;
        std::optional<std::string> end;
        std::vector<SalesMetricsSelector> expectedMetrics;
        QDateTime expectedStart;
        QDateTime expectedEnd;
    };
    const auto day = [](int y, int m, int d, QTime t = QTime(0, 0)) { return QDateTime(QDate(y, m, d), t); };
    // A preset tag is worked out anew from today: last30Days gives 6 February, today and 29 days
    // before, and the saved 2020 dates are ignored. Only "custom" uses them, with the start cut
    // back from 10:20:30 to midnight and a missing end replaced by now. An unknown tag falls back
    // to today. An empty selector text means no cards, unlike a missing row, which gives the
    // defaults.
    const std::vector<Case> cases = {
        {"no cards", "", std::nullopt, std::nullopt, std::nullopt, {}, day(2024, 3, 6), kChartNow},
        {"last 30 days from today whatever was saved",
         "customers,salesAmount",
         "last30Days",
         "2020-01-01 00:00:00",
         "2020-01-02 00:00:00",
         {SalesMetricsSelector::customers, SalesMetricsSelector::salesAmount},
         day(2024, 2, 6),
         kChartNow},
        {"custom",
         "netSalesAmount",
         "custom",
         "2024-01-05 10:20:30",
         "2024-01-31 23:59:59",
         {SalesMetricsSelector::netSalesAmount},
         day(2024, 1, 5),
         day(2024, 1, 31, QTime(23, 59, 59))},
        {"custom without an end",
         "refundAmount",
         "custom",
         "2024-01-05 10:20:30",
         std::nullopt,
         {SalesMetricsSelector::refundAmount},
         day(2024, 1, 5),
         kChartNow},
        {"unknown names skipped",
         "bogus,newCustomers,",
         "noSuchTag",
         std::nullopt,
         std::nullopt,
         {SalesMetricsSelector::newCustomers},
         day(2024, 3, 6),
         kChartNow},
    };
    // Every case writes to the same user's settings, so the selectors, tag and both dates are sent
    // each time, including the empty ones, to replace what the case before left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data_module::PosConfigUpdateSalesMetricsSelectorsMessage metrics;
        metrics.userId = testing::kFixtureUserId;
        metrics.salesMetricsSelectors = c.metrics;
        tell(metrics);
        data_module::PosConfigUpdateDateMessage date;
        date.userId = testing::kFixtureUserId;
        date.dateTag = c.tag;
        date.chartStartDate = c.start;
        date.chartEndDate = c.end;
        tell(date);
        // twice: what one start shows, the next shows again
        for (int run = 0; run < 2; ++run) {
            makeBloc();
            settle();
            // For "bogus,newCustomers," both the unknown name and the empty piece after the last
            // comma are dropped, and the valid name between them is kept.
            EXPECT_EQ(bloc->state().metricsSelectors, c.expectedMetrics);
            EXPECT_EQ(bloc->state().metricsData.size(), c.expectedMetrics.size());
            EXPECT_EQ(bloc->state().startDateTime, c.expectedStart);
            EXPECT_EQ(bloc->state().endDateTime, c.expectedEnd);
        }
    }
}

// ---- date ranges ----

TEST(ChartDateRangeTest, RangeAndPeriodTypeOfEveryTag) {
    // A zone with daylight saving shows whether days are counted by calendar or in blocks of 24
    // hours. From 1 April 00:15, six blocks back is 25 March 23:15, because 31 March had only 23
    // hours; last7Days has to start on 26 March.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const auto at = [&](int y, int m, int d, QTime t = QTime(0, 0)) {
        return QDateTime(QDate(y, m, d), t, berlin);
    };
    struct Case {
        DateRangeTag tag;
        QDateTime now;
        QDateTime start;
        QDateTime end;  // invalid: now
        const char* period;
    };
    const QDateTime wednesday = at(2024, 3, 6, QTime(15, 30));
    // a quarter of an hour into the first day after the clocks went forward
    const QDateTime afterChange = at(2024, 4, 1, QTime(0, 15));
    // Ranges of N days include today, so last7Days on 6 March goes back six days to 29 February.
    // Weeks start on Monday: Sunday 10 March still belongs to the week of the 4th, and Monday the
    // 4th starts its own. A quarter starts in its first month, so 15 November gives 1 October.
    const Case cases[] = {
        {DateRangeTag::today, wednesday, at(2024, 3, 6), {}, "day"},
        {DateRangeTag::yesterday, wednesday, at(2024, 3, 5), at(2024, 3, 5, QTime(23, 59, 59, 999)), "day"},
        {DateRangeTag::thisWeek, wednesday, at(2024, 3, 4), {}, "week"},
        {DateRangeTag::thisWeek, at(2024, 3, 10, QTime(9, 0)), at(2024, 3, 4), {}, "week"},
        {DateRangeTag::thisWeek, at(2024, 3, 4, QTime(9, 0)), at(2024, 3, 4), {}, "week"},
        {DateRangeTag::thisMonth, wednesday, at(2024, 3, 1), {}, "month"},
        {DateRangeTag::thisQuarter, wednesday, at(2024, 1, 1), {}, "diy_month"},
        {DateRangeTag::thisQuarter, at(2024, 11, 15), at(2024, 10, 1), {}, "diy_month"},
        {DateRangeTag::thisYear, wednesday, at(2024, 1, 1), {}, "diy"},
        {DateRangeTag::last7Days, wednesday, at(2024, 2, 29), {}, "diy"},
        {DateRangeTag::last30Days, wednesday, at(2024, 2, 6), {}, "diy"},
        {DateRangeTag::last90Days, wednesday, at(2023, 12, 8), {}, "diy"},
        {DateRangeTag::last365Days, wednesday, at(2023, 3, 8), {}, "diy"},
        {DateRangeTag::custom, wednesday, at(2024, 3, 6), {}, "diy"},
        {DateRangeTag::last7Days, afterChange, at(2024, 3, 26), {}, "diy"},
        {DateRangeTag::last90Days, afterChange, at(2024, 1, 3), {}, "diy"},
        {DateRangeTag::yesterday, afterChange, at(2024, 3, 31), at(2024, 3, 31, QTime(23, 59, 59, 999)),
         "day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.tag)) + " at " + c.now.toString(Qt::ISODate).toStdString());
        // For custom this function knows no saved dates and gives today's range, so a caller has
        // to supply the chosen dates itself.
        const auto range = rangeForTag(c.tag, c.now);
        EXPECT_EQ(range.start, c.start) << range.start.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(range.end, c.end.isValid() ? c.end : c.now);
        // The period type follows from the tag alone. The quarter is the only one with
        // "diy_month"; the year, the ranges of N days and custom use "diy".
        EXPECT_EQ(periodType(c.tag), c.period);
    }
}

// Presets end at the close of the day, while rangeForTag ends at now for every tag but yesterday.
// The end has two forms: if today is the last day of the week, month, quarter or year, it is
// 23:59:59 exactly, otherwise 23:59:59.999.
TEST(ChartDateRangeTest, PresetsAtAnInjectedMoment) {
    const auto at = [](int y, int m, int d, QTime t = QTime(0, 0)) { return QDateTime(QDate(y, m, d), t); };
    // QDateTime compares milliseconds, so these two ends are not equal and swapping them in a case
    // makes it fail.
    const QTime lastSecond(23, 59, 59);
    const QTime lastMoment(23, 59, 59, 999);
    struct Case {
        const char* name;
        QDateTime now;
        const char* key;
        QDateTime start;
        QDateTime end;
    };
    const Case cases[] = {
        {"a Monday", at(2024, 3, 4, QTime(10, 0)), "thisWeek", at(2024, 3, 4), at(2024, 3, 4, lastMoment)},
        {"a Sunday ends with the week's last second", at(2024, 3, 10, QTime(10, 0)), "thisWeek",
         at(2024, 3, 4), at(2024, 3, 10, lastSecond)},
        {"a month's last day", at(2024, 2, 29, QTime(8, 0)), "thisMonth", at(2024, 2, 1),
         at(2024, 2, 29, lastSecond)},
        {"within a month", at(2024, 3, 6, QTime(8, 0)), "thisMonth", at(2024, 3, 1),
         at(2024, 3, 6, lastMoment)},
        {"a quarter's last day", at(2024, 12, 31, QTime(8, 0)), "thisQuarter", at(2024, 10, 1),
         at(2024, 12, 31, lastSecond)},
        {"within a quarter", at(2024, 5, 2, QTime(8, 0)), "thisQuarter", at(2024, 4, 1),
         at(2024, 5, 2, lastMoment)},
        {"the year's last day", at(2024, 12, 31, QTime(8, 0)), "thisYear", at(2024, 1, 1),
         at(2024, 12, 31, lastSecond)},
        {"yesterday", at(2024, 3, 1, QTime(0, 5)), "yesterday", at(2024, 2, 29), at(2024, 2, 29, lastMoment)},
        {"today", at(2024, 3, 6, QTime(8, 0)), "today", at(2024, 3, 6), at(2024, 3, 6, lastMoment)},
        {"last 7 days: today and six before", at(2024, 3, 6, QTime(8, 0)), "last7Days", at(2024, 2, 29),
         at(2024, 3, 6, lastMoment)},
        {"last 365 days", at(2024, 3, 6, QTime(8, 0)), "last365Days", at(2023, 3, 8),
         at(2024, 3, 6, lastMoment)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto presets = chartDatePresets(c.now);
        // The presets cover each tag of the range table except custom, which has no fixed dates to
        // offer.
        ASSERT_EQ(presets.size(), 10u);
        const auto found = std::find_if(presets.begin(), presets.end(),
                                        [&](const auto& p) { return p.tag == QString::fromUtf8(c.key); });
        // Fatal, because the lines below dereference the iterator.
        ASSERT_NE(found, presets.end());
        EXPECT_EQ(found->startDay, c.start);
        EXPECT_EQ(found->endDay, c.end);
    }
    QStringList keys;
    QStringList titles;
    for (const auto& preset : chartDatePresets(at(2024, 3, 6))) {
        keys << preset.tag;
        titles << preset.title;
    }
    // The cases look presets up by tag and would not notice a changed order, so the sequence is
    // checked here.
    EXPECT_EQ(keys.join(u','),
              QStringLiteral("today,yesterday,thisWeek,thisMonth,thisQuarter,thisYear,last7Days,"
                             "last30Days,last90Days,last365Days"));
    EXPECT_EQ(titles.at(6), QStringLiteral("Last 7 Days"));
}

TEST(ChartDateRangeTest, DayStartEndAndSameDayKeepTheZone) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // This day lasts 23 hours in Berlin, so an end found by adding 24 hours to midnight would fall
    // on 1 April.
    const QDateTime afternoon(QDate(2024, 3, 31), QTime(15, 20, 5), berlin);  // the day the clocks go forward
    EXPECT_EQ(core_module::startOfDay(afternoon), QDateTime(QDate(2024, 3, 31), QTime(0, 0), berlin));
    EXPECT_EQ(core_module::endOfDay(afternoon),
              QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999), berlin));
    EXPECT_EQ(core_module::startOfDay(afternoon).timeZone(), berlin);
    EXPECT_TRUE(core_module::isSameDay(afternoon, core_module::endOfDay(afternoon)));
    EXPECT_FALSE(core_module::isSameDay(afternoon, afternoon.addDays(1)));
    // The same day and month a year later must differ, which a comparison of only those two parts
    // would miss.
    EXPECT_FALSE(core_module::isSameDay(afternoon, afternoon.addYears(1)));
}

// The label is day, month, year. Times play no part in it: midnight and 15:30 of one day give a
// single date.
TEST(ChartDateRangeTest, LabelShowsOneDayOrBoth) {
    const QDateTime start(QDate(2024, 3, 6), QTime(0, 0));
    EXPECT_EQ(dateRangeLabel(start, QDateTime(QDate(2024, 3, 6), QTime(15, 30))),
              QStringLiteral("06/03/2024"));
    EXPECT_EQ(dateRangeLabel(start, QDateTime(QDate(2024, 4, 1), QTime(0, 0))),
              QStringLiteral("06/03/2024 - 01/04/2024"));
}

// ---- products ----

TEST_F(ChartDashboardBlocTest, SortingTheSameColumnTogglesAndAsksForPageOneThroughThePaginator) {
    withAppDatabase();
    makeBloc();
    // Attached before the event loop runs, so the refresh at the start already finds the paginator
    // and asks for its first product page. Without a paginator the start asks for none.
    withPaginator();
    settle();
    ASSERT_EQ(bodiesOf(kChartProductPath).size(), 1u);  // the start's refresh
    server.clearRequests();
    // Choosing a new column sorts descending and choosing it again flips the direction, so three
    // presses on quantity give false, true, false. Moving to category starts at descending again
    // instead of flipping once more.
    for (const auto field : {SalesProductField::salesQuantity, SalesProductField::salesQuantity,
                             SalesProductField::salesQuantity, SalesProductField::category}) {
        bloc->add(chart_event::SortByProducts{field});
        // Waiting after each press gives every sort its own finished request, so the bodies line
        // up one to one with the expected pairs.
        settle();
    }
    const auto bodies = bodiesOf(kChartProductPath);
    ASSERT_EQ(bodies.size(), 4u);
    const std::pair<bool, const char*> expected[] = {
        {false, "productCnt"}, {true, "productCnt"}, {false, "productCnt"}, {false, "categoryName"}};
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodies[i]["page"], 1);
        EXPECT_EQ(bodies[i]["isAsc"], expected[i].first);
        EXPECT_EQ(bodies[i]["orderBy"], expected[i].second);
    }
    // The paginator's page 0 is the page 1 seen in the request bodies.
    EXPECT_EQ(paginator.currentPage(), 0);
}

TEST_F(ChartDashboardBlocTest, JumpingToPageThreeWithAnAscendingSortContinuesTheRanks) {
    withAppDatabase();
    makeBloc();
    settle();
    // No paginator is attached, so the two sort events only change the order, first descending and
    // then ascending. The jump is the single event here that sends a request.
    bloc->add(chart_event::SortByProducts{SalesProductField::salesQuantity});
    bloc->add(chart_event::SortByProducts{SalesProductField::salesQuantity});
    bloc->add(chart_event::JumpToIndexProductPage{3});
    settle();
    ASSERT_EQ(bodiesOf(kChartProductPath).size(), 1u);
    EXPECT_EQ(bodiesOf(kChartProductPath)[0].dump(),
              R"({"startDate":"2024-03-06 00:00:00","endDate":"2024-03-06 15:30:00","page":3,"size":10,)"
              R"("isAsc":true,"orderBy":"productCnt"})");
    ASSERT_EQ(bloc->state().productData.size(), 2u);
    // The rank continues across pages: two full pages of 10 come before page 3, so its first row
    // is number 21, whatever total the server reports.
    EXPECT_EQ(bloc->state().productData[0].rank, 21);
    EXPECT_EQ(bloc->state().productTotalCount, 2);
    EXPECT_EQ(bloc->productPage(), 3);
}

// ---- choices ----

TEST_F(ChartDashboardBlocTest, ChoicesAreSavedThenAppliedToTheKeptDataWithoutARequest) {
    withAppDatabase();
    makeBloc();
    settle();
    server.clearRequests();
    // The selection is given as refund first and sales second, but it is applied and saved in a
    // fixed order with sales first, so the order of clicking has no effect.
    bloc->add(chart_event::UpdateMetricsSelectors{
        {SalesMetricsSelector::refundAmount, SalesMetricsSelector::salesAmount}});
    bloc->add(chart_event::UpdateTrendSelectors{{SalesMetricsSelector::customers,
                                                 SalesMetricsSelector::refundAmount,
                                                 SalesMetricsSelector::averageOrderValue}});
    bloc->add(
        chart_event::UpdateProductFields{{SalesProductField::refundQuantity, SalesProductField::number}});
    settle();
    const auto& s = bloc->state();
    EXPECT_EQ(s.metricsSelectors,
              (std::vector{SalesMetricsSelector::salesAmount, SalesMetricsSelector::refundAmount}));
    ASSERT_EQ(s.metricsData.size(), 2u);
    EXPECT_EQ(s.metricsData[1].selector, SalesMetricsSelector::refundAmount);
    ASSERT_TRUE(s.trendData.has_value());
    ASSERT_EQ(s.trendData->lineData().size(), 3u);
    EXPECT_EQ(s.trendData->lineData()[0].selector, SalesMetricsSelector::averageOrderValue);
    EXPECT_TRUE(s.trendData->needMapping());
    EXPECT_EQ(s.trendData->labels(),
              (std::vector<QString>{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02")}));
    EXPECT_EQ(s.fields, (std::vector{SalesProductField::number, SalesProductField::refundQuantity}));
    // Cards and trend lines are rebuilt from the figures kept since the start, so changing a
    // selection costs no request.
    EXPECT_TRUE(server.requests().empty());

    // The stored text joins the names with commas in the same fixed order the state shows, which
    // is the form the next start reads.
    const auto saved = savedConfig();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->salesMetricsSelectors, "salesAmount,refundAmount");
    EXPECT_EQ(saved->salesTrendSelectors, "averageOrderValue,customers,refundAmount");
    EXPECT_EQ(saved->salesProductField, "number,refundQuantity");
}

// Covers both rules for the end of a chosen range: a past day is stretched to its last
// millisecond, and today is cut at the current time.
TEST_F(ChartDashboardBlocTest, ADateChangeSavesTheRangeAndReloadsIt) {
    withAppDatabase();
    makeBloc();
    settle();
    server.clearRequests();
    // the new range has eleven customers: the first ten are kept
    ChartJson customers = ChartJson::array();
    for (int i = 1; i <= 11; ++i)
        customers.push_back({{"userName", "c" + std::to_string(i)}, {"productActualAmt", i}});
    // The fault mechanism is used here to supply a successful answer of its own. It applies once,
    // so the second range change of this test gets the server's normal customers again.
    server.addFault({.path = kChartCustomerPath,
                     .body = ChartJson{{"code", "1"}, {"message", "ok"}, {"info", customers}}.dump(),
                     .times = 1});
    const QDateTime start(QDate(2024, 2, 1), QTime(0, 0));
    bloc->add(chart_event::UpdateDateTimeRange{start, QDateTime(QDate(2024, 2, 10), QTime(8, 0)),
                                               QStringLiteral("custom")});
    settle();
    ASSERT_EQ(bloc->state().customerData.size(), 10u);
    EXPECT_EQ(bloc->state().customerData.back().name, QStringLiteral("c10"));
    EXPECT_EQ(bloc->state().startDateTime, start);
    // The end was passed as 08:00 and becomes 23:59:59.999, so the whole last day counts. Request
    // and stored text both write it without milliseconds.
    EXPECT_EQ(bloc->state().endDateTime, QDateTime(QDate(2024, 2, 10), QTime(23, 59, 59, 999)));
    const auto stat = bodiesOf(kChartStatPath);
    ASSERT_EQ(stat.size(), 1u);
    EXPECT_EQ(stat[0]["endDate"], "2024-02-10 23:59:59");
    EXPECT_EQ(stat[0]["periodType"], "diy");
    const auto saved = savedConfig();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->dateTag, "custom");
    EXPECT_EQ(saved->chartStartDate, "2024-02-01 00:00:00");
    EXPECT_EQ(saved->chartEndDate, "2024-02-10 23:59:59");

    // an end on today's date ends now
    bloc->add(chart_event::UpdateDateTimeRange{start, QDateTime(QDate(2024, 3, 6), QTime(1, 0)),
                                               QStringLiteral("custom")});
    settle();
    // The end passed was 01:00 on the injected current day, and it is moved to 15:30, the present
    // moment, not to the end of the day.
    EXPECT_EQ(bloc->state().endDateTime, kChartNow);
}

TEST_F(ChartDashboardBlocTest, WithoutTheSettingsStoreNothingIsAppliedOrReloaded) {
    // no app database: every settings message fails
    makeBloc();
    settle();
    // A settings read that fails is not the same as finding no row: no defaults are applied, and
    // the loads do not start either.
    EXPECT_TRUE(bloc->state().metricsSelectors.empty());
    EXPECT_TRUE(server.requests().empty());
    bloc->add(chart_event::UpdateMetricsSelectors{{SalesMetricsSelector::customers}});
    bloc->add(chart_event::UpdateProductFields{{SalesProductField::stock}});
    settle();
    EXPECT_TRUE(bloc->state().metricsSelectors.empty());
    EXPECT_TRUE(bloc->state().fields.empty());
    const QDateTime start(QDate(2024, 2, 1), QTime(0, 0));
    bloc->add(chart_event::UpdateDateTimeRange{start, QDateTime(QDate(2024, 2, 2), QTime(0, 0)),
                                               QStringLiteral("custom")});
    settle();
    // The date range differs from the selectors: the state takes the new range and tag although
    // saving failed, and only the reload is left out.
    EXPECT_EQ(bloc->state().startDateTime, start);
    EXPECT_EQ(bloc->state().dateRangeTag, QStringLiteral("custom"));
    EXPECT_TRUE(server.requests().empty());
}

// ---- failures ----

TEST_F(ChartDashboardBlocTest, FailedLoadsClearTheirFlagsAndLeaveTheirSectionsEmpty) {
    withAppDatabase();
    makeBloc();
    withPaginator();
    settle();
    // The sections must have data first, otherwise finding them empty after the failure would
    // prove nothing.
    ASSERT_FALSE(bloc->state().metricsData.empty());
    ASSERT_FALSE(bloc->state().productData.empty());
    // Only the five figure loads fail. The AI streams keep their normal answers, so the refresh
    // can still finish.
    for (const auto* path :
         {kChartStatPath, kChartPeriodPath, kChartCustomerPath, kChartProductPath, kChartPaymentPath})
        failEvery(path);
    bloc->add(chart_event::Refresh{});
    settle();
    const auto& s = bloc->state();
    EXPECT_FALSE(s.isLoadingSalesTrend || s.isLoadingPayment || s.isLoadingCustomer || s.isLoadingProducts);
    EXPECT_FALSE(s.trendData.has_value());
    EXPECT_TRUE(s.paymentData.empty());
    EXPECT_TRUE(s.customerData.empty());
    EXPECT_TRUE(s.productData.empty());
    EXPECT_EQ(s.productTotalCount, 0);
    // the previous range's figures do not stay on the cards
    EXPECT_TRUE(s.metricsData.empty());
    // The kept figures have to go as well, because a later change of selection would build cards
    // from them again.
    EXPECT_TRUE(bloc->allMetrics().empty());
}

// ---- AI streams ----

TEST(AiStreamReaderTest, LinesSplitAcrossPiecesInEveryEndingAndUtf8) {
    AiStreamLineReader reader;
    std::vector<QString> lines;
    std::vector<std::string> errors;
    const auto take = [&](const AiStreamLineReader::Lines& out) {
        lines.insert(lines.end(), out.lines.begin(), out.lines.end());
        if (out.error) errors.push_back(*out.error);
    };
    // The character takes two bytes in UTF-8, which lets a piece end in the middle of it.
    const QByteArray e = QByteArrayLiteral("\xC3\xA9");  // é
    // A line may end in \r, \n or \r\n. Here the \r closes "one" and the \n opening the next piece
    // belongs to the same ending, so no empty line appears between "one" and "two".
    take(reader.feed("one\r"));
    take(reader.feed("\ntwo\rthr"));
    // The first byte of the character cannot be decoded yet. It is held until the next piece
    // brings the second, giving "three é" and no error.
    take(reader.feed("ee " + e.left(1)));
    take(reader.feed(e.mid(1) + "\n\nfour"));
    EXPECT_TRUE(errors.empty());
    // A byte that is not valid UTF-8 is reported and skipped, and the line goes on: "four" and "!"
    // become "four!". Having no line ending, it comes out only at finish().
    take(reader.feed("\xFF!"));
    take(reader.finish());
    EXPECT_EQ(lines, (std::vector<QString>{"one", "two", QStringLiteral("three é"), "", "four!"}));
    EXPECT_EQ(errors.size(), 1u);

    AiStreamLineReader cut;
    // The input ends with half a character, so the missing byte can only be noticed at finish(),
    // which reports it as an error.
    take(cut.feed("x" + e.left(1)));
    const auto end = cut.finish();
    EXPECT_TRUE(end.error.has_value());
}

// The first case has "data:" and "data" inside its content, which a plain search and replace over
// the line would damage.
TEST(AiStreamReaderTest, OnlyTheFieldNameAtTheStartIsTakenOff) {
    struct Case {
        const char* line;
        const char* type;  // none: no piece
        const char* content;
        bool error;
    };
    // The space after "data:" is optional, and a line of bare JSON is accepted too. A blank line
    // gives neither a piece nor an error, since it only separates events. Broken JSON, or JSON
    // without "info", gives an error and no piece.
    const Case cases[] = {
        {R"(data: {"info":{"type":"data","content":"Sales data: up; metadata: none"}})", "data",
         "Sales data: up; metadata: none", false},
        {R"(data:{"info":{"type":"complete","content":"done"}})", "complete", "done", false},
        {R"({"info":{"type":"data","content":"bare"}})", "data", "bare", false},
        {"   ", nullptr, "", false},
        {"data: not json", nullptr, "", true},
        {R"(data: {"other":1})", nullptr, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = parseAiStreamLine(QString::fromUtf8(c.line));
        EXPECT_EQ(parsed.error.has_value(), c.error);
        ASSERT_EQ(parsed.piece.has_value(), c.type != nullptr);
        // Cases without a type have no piece, so the comparisons below would dereference an empty
        // optional.
        if (!c.type) continue;
        EXPECT_EQ(parsed.piece->type, QString::fromUtf8(c.type));
        EXPECT_EQ(parsed.piece->content, QString::fromUtf8(c.content));
    }
}

TEST_F(ChartDashboardBlocTest, StreamTextGrowsPieceByPieceAndEndsCompleted) {
    ChartDebugLines debug;
    const std::string a = chartStreamLine("data", "A");
    const std::string b = chartStreamLine("data", "B data: é");
    // find gives the first of the character's two bytes, so adding one puts the split between
    // them.
    const auto split = b.find("\xC3\xA9") + 1;  // inside the two bytes of é
    // Only the "data" lines add text. Blank lines, broken JSON and the bad byte are passed over,
    // and "complete" in the middle does not stop the B line after it from being added. The last
    // chunk leaves out the two closing line breaks, so its text arrives only when the end of the
    // stream flushes the reader.
    server.setEventStream("/api/ai/ai-agent/pos-kpi-summary",
                          chartStream({a.substr(0, 10), a.substr(10), "\r\n  \n", "not json\r",
                                       chartStreamLine("complete", "x"), "\xFF\n", b.substr(0, split),
                                       b.substr(split, b.size() - split - 2)}));
    withAppDatabase();
    makeBloc();
    settle();
    // Other sections emit states too, so the same summary turns up repeatedly. Keeping only a text
    // that differs from the one before leaves the steps by which it grew.
    std::vector<QString> texts;
    for (const auto& s : states)
        if (texts.empty() ? !s.kpiSummary.isEmpty() : s.kpiSummary != texts.back())
            texts.push_back(s.kpiSummary);
    EXPECT_EQ(texts, (std::vector<QString>{"A", QStringLiteral("AB data: é")}));
    EXPECT_TRUE(bloc->state().kpiSummaryCompleted);
    // The pieces that add no text still leave traces in the debug output: the completion with its
    // content, the JSON error with the raw line, and a stream error for the bad byte.
    EXPECT_TRUE(debug.contains(QStringLiteral("收到片段: A")));
    EXPECT_TRUE(debug.contains(QStringLiteral("🎉 分析完成: x")));
    EXPECT_TRUE(debug.contains(QStringLiteral("JSON 解析错误: ")));
    EXPECT_TRUE(debug.contains(QStringLiteral("原始数据: not json")));
    EXPECT_TRUE(debug.contains(QStringLiteral("流错误: ")));
}

TEST_F(ChartDashboardBlocTest, AStreamBrokenOffHalfWayKeepsItsTextAndEnds) {
    ChartDebugLines debug;
    auto script = chartStream({chartStreamLine("data", "half"), "data: {\"info\":{\"type\":\"da"});
    // Breaks the connection in the middle of the second event, so the reader is left with a JSON
    // fragment that must not reach the text.
    script.cut = true;
    server.setEventStream(std::string("/api") + kPosKpiSummaryPath, script);
    withAppDatabase();
    makeBloc();
    settle();
    EXPECT_EQ(bloc->state().kpiSummary, QStringLiteral("half"));
    // A broken stream counts as completed as well; otherwise its section would stay in the loading
    // state with the text it has.
    EXPECT_TRUE(bloc->state().kpiSummaryCompleted);
    EXPECT_TRUE(debug.contains(QStringLiteral("流错误: ")));
}

TEST_F(ChartDashboardBlocTest, OpeningThePanelAsksOnlyForTheAnalysesWithoutText) {
    withAppDatabase();
    makeBloc();
    settle();
    server.clearRequests();
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    settle();
    // The three requests run side by side and may arrive in any order, so the paths are sorted
    // before comparing. The summary is missing from them because the start has already loaded it.
    auto asked = paths();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/api/ai/ai-agent/pos-kpi-analysis",
                                               "/api/ai/ai-agent/pos-product-sales-analysis",
                                               "/api/ai/ai-agent/pos-sales-trend-analysis"}));
    const auto& s = bloc->state();
    EXPECT_TRUE(s.expandAnalysis);
    EXPECT_TRUE(s.kpiAnalysisCompleted && s.salesTrendCompleted && s.productSalesCompleted);
    EXPECT_EQ(s.salesTrendAnalysis,
              QStringLiteral("### Sales trend\n\nSales data: the second day was stronger than the first.\n"));
    // Closing and reopening the panel finds all three texts filled, so nothing is asked for again.
    // The counter below is read without waiting, to catch a request before it could finish.
    bloc->add(chart_event::UpdateExpandAnalysis{false});
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    // a request would be a handler waiting for its answer
    EXPECT_EQ(*bloc->runningHandlers(), 0);
    settle();
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(ChartDashboardBlocTest, ARefreshClosesTheRunningStreamsAndNoOldTextAppearsAfterIt) {
    for (const auto* path :
         {kPosKpiSummaryPath, kPosKpiAnalysisPath, kPosSalesTrendAnalysisPath, kPosProductSalesAnalysisPath})
        server.setEventStream(std::string("/api") + path,
                              chartStream({chartStreamLine("data", "old")}, true));
    withAppDatabase();
    makeBloc();
    // The text shows that the stream is being read, and as it is held open, it is still running
    // when the refresh comes.
    ASSERT_TRUE(testing::spinUntil([&] { return bloc->state().kpiSummary == QStringLiteral("old"); }, 10000));
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    // Four open streams are the summary from the start and the three analyses from opening the
    // panel.
    ASSERT_TRUE(testing::spinUntil([&] { return server.openStreams().size() == 4; }, 10000));
    ASSERT_TRUE(
        testing::spinUntil([&] { return bloc->state().kpiAnalysis == QStringLiteral("old"); }, 10000));

    // Only the summary gets a script that ends. The analyses would still be held open, so settle()
    // below can finish only if the refresh does not ask for them again.
    server.setEventStream(std::string("/api") + kPosKpiSummaryPath,
                          chartStream({chartStreamLine("data", "new")}));
    // States with the old text may still be queued. They have to arrive before the position is
    // noted, or they would count as emitted after the refresh.
    ASSERT_TRUE(testing::spinPastQueued());
    const auto before = states.size();
    bloc->add(chart_event::Refresh{});
    settle();
    ASSERT_TRUE(testing::spinUntil([&] { return server.openStreams().empty(); }, 10000));
    EXPECT_EQ(bloc->state().kpiSummary, QStringLiteral("new"));
    EXPECT_TRUE(bloc->state().kpiAnalysis.isEmpty());
    // The final state alone could hide an old text that appeared briefly and was overwritten, so
    // every state since the refresh is checked.
    for (size_t i = before; i < states.size(); ++i) {
        EXPECT_NE(states[i].kpiSummary, QStringLiteral("old"));
        EXPECT_NE(states[i].kpiAnalysis, QStringLiteral("old"));
    }
}

TEST_F(ChartDashboardBlocTest, ClosingTheBlocClosesEveryStreamAndDropsLaterEvents) {
    for (const auto* path :
         {kPosKpiSummaryPath, kPosKpiAnalysisPath, kPosSalesTrendAnalysisPath, kPosProductSalesAnalysisPath})
        server.setEventStream(std::string("/api") + path, chartStream({chartStreamLine("data", "x")}, true));
    withAppDatabase();
    makeBloc();
    ASSERT_TRUE(testing::spinUntil([&] { return bloc->state().kpiSummary == QStringLiteral("x"); }, 10000));
    bloc->add(chart_event::UpdateExpandAnalysis{true});
    ASSERT_TRUE(testing::spinUntil([&] { return server.openStreams().size() == 4; }, 10000));
    // Created only once all streams are running, so the buffer holds just what is written from
    // close() onwards.
    ChartDebugLines debug;
    bloc->close();
    // Watched from the server's side: the connections must really end, not merely be ignored by
    // the closed bloc.
    ASSERT_TRUE(testing::spinUntil([&] { return server.openStreams().empty(); }, 10000));
    bloc->add(chart_event::Refresh{});
    // An event added after close() does not throw. It is dropped with a warning that names the
    // event by its text form.
    EXPECT_TRUE(debug.contains(QStringLiteral("add(ChartDashboardEvent.refresh()) 被忽略 → bloc 已关闭")));
    // Handlers that were waiting on a stream have to return after the close, not stay suspended on
    // a bloc that is about to go.
    ASSERT_TRUE(testing::spinUntil([&] { return *bloc->runningHandlers() == 0; }, 10000));
}

// ---- text forms ----

TEST(ChartDashboardTextTest, StateAndEventsPrintTheirFields) {
    auto state = ChartDashboardState::initial(kChartNow);
    state.metricsSelectors = {SalesMetricsSelector::salesAmount};
    const auto text = state.toString();
    // Only the start, one date and the end of the text are compared, so a change to a field
    // between them does not break this test.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("ChartDashboardState(metricsSelectors: [SalesMetricsSelector.salesAmount], ")));
    EXPECT_TRUE(text.contains(QStringLiteral(", startDateTime: 2024-03-06 00:00:00.000, ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("enableThumbsDownFlag: true, enableThumbsUpFlag: true)")));
    // Dates print with three digits of milliseconds even when these are zero, as in 15:30:00.000.
    // An event without fields still prints its empty parentheses.
    const std::pair<ChartDashboardEvent, const char*> events[] = {
        {chart_event::Refresh{}, "ChartDashboardEvent.refresh()"},
        {chart_event::JumpToIndexProductPage{3}, "ChartDashboardEvent.jumpToIndexProductPage(page: 3)"},
        {chart_event::UpdateDateTimeRange{kChartNow, kChartNow, QStringLiteral("today")},
         "ChartDashboardEvent.updateDateTimeRange(startDateTime: 2024-03-06 15:30:00.000, endDateTime: "
         "2024-03-06 15:30:00.000, tag: today)"},
        {chart_event::UpdateExpandAnalysis{true}, "ChartDashboardEvent.updateExpandAnalysis(expand: true)"},
    };
    for (const auto& [event, expected] : events)
        EXPECT_EQ(core_module::toText(event), QString::fromUtf8(expected));
}

}  // namespace
}  // namespace pos_module
