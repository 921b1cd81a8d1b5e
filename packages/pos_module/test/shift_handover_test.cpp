// The cashier's shift: the model's mapping and figures as case tables, the repository against the
// dev server and the real sync thread over an app database file, and the bloc's rules.
#include "config_module/src/config.h"
#include "data_module/src/api/upload_api.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_mobile_layout.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_detail_dialog.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_report_dialog.h"
#include "pos_module/src/screen/operations/layout/shift_handover_desk_layout.h"
#include "pos_module/src/screen/operations/layout/shift_handover_details_mobile_layout.h"
#include "pos_module/src/screen/operations/layout/shift_handover_mobile_layout.h"
#include "pos_module/src/screen/operations/layout/shift_handover_records_mobile_layout.h"
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"
#include "pos_module/src/screen/operations/model/shift_handover_mapping.h"
#include "pos_module/src/screen/operations/page/shift_handover_page.h"
#include "pos_module/src/screen/operations/page/shift_handover_records_page.h"
#include "pos_module/src/screen/operations/page/store_operations_page.h"
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"
#include "pos_module/src/screen/operations/view/shift_handover_current_shift_tab.h"
#include "pos_module/src/screen/operations/view/shift_handover_duration_text.h"
#include "pos_module/src/screen/operations/view/shift_handover_history_tab.h"
#include "pos_module/src/screen/operations/view/shift_handover_records_filter_sheet.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/shift_handover_dto.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/vo/orders_form_vo.h"
#include "data_module/src/vo/orders_vo.h"
#include "data_module/src/vo/settlement_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

namespace pos_module {
namespace {

using nlohmann::ordered_json;
using pavu_test::await;

// Reads a case's JSON text with the generated converter and insists on a result, so a literal that
// cannot be read stops its test instead of being compared as an empty shift.
data_module::ShiftHandoverDto shiftDto(const char* json) {
    return data_module::fromJsonAsT<data_module::ShiftHandoverDto>(ordered_json::parse(json)).value();
}

// ---- model ----

TEST(ShiftHandoverModelTest, RecordsAreMappedFieldByField) {
    // One row of the mapping table. The check is a function and not a list of expected fields, so
    // a row looks only at the fields it is about and leaves the others unmentioned.
    struct Case {
        const char* name;
        const char* shift;
        const char* summary;  // null: none
        std::function<void(const ShiftHandoverRecord&)> check;
    };
    // The rows fix the precedence between fields that carry the same figure. A null or absent
    // field lets the next one speak, so {"id":null,"shiftId":42} gives the text "42". An empty
    // text that is present still counts as an answer, so number "" is kept although shiftNo holds
    // "S-1".
    const Case cases[] = {
        {"status 0 opened", R"({"status":0})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.status, ShiftStatus::opened); }},
        {"status 1 closed", R"({"status":1})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.status, ShiftStatus::closed); }},
        {"status 2 not opened", R"({"status":2})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.status, ShiftStatus::notOpened); }},
        {"no status not opened", R"({})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.status, ShiftStatus::notOpened); }},
        {"id from shiftId", R"({"id":null,"shiftId":42})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.id, "42"); }},
        {"no id at all", R"({})", nullptr, [](const auto& r) { EXPECT_EQ(r.id, ""); }},
        {"an empty number is kept over shiftNo", R"({"number":"","shiftNo":"S-1"})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.shiftNo, ""); }},
        {"shiftNo without number", R"({"shiftNo":"S-1"})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.shiftNo, "S-1"); }},
        {"an unreadable open date is the epoch", R"({"shiftStartTime":"soon"})", nullptr,
         [](const auto& r) {
             // The opening time is not optional in the record, so text that is no date still has
             // to end as some value, the epoch in local time. The handover time is optional and
             // stays absent, which is how a shift that still runs is told apart.
             EXPECT_EQ(r.openedTime, QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime));
             EXPECT_EQ(r.handoverTime, std::nullopt);
         }},
        {"open date from openTime",
         R"({"openTime":"2024-05-01T08:30:00","handoverTime":"2024-05-01 18:00:00"})", nullptr,
         [](const auto& r) {
             // Both ways of writing a date are read, with a T between date and time and with a
             // blank. openTime speaks here because the shift has no shiftStartTime.
             EXPECT_EQ(r.openedTime, QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
             EXPECT_EQ(r.handoverTime, QDateTime(QDate(2024, 5, 1), QTime(18, 0)));
         }},
        {"the summary's order amount before the shift's", R"({"totalSalesAmount":"25"})",
         R"({"orderAmount":"30"})", [](const auto& r) { EXPECT_EQ(r.orderAmount, "30"); }},
        {"a blank expected cash of the summary is none", R"({"expectedCash":"500","openingCash":"10",
           "paymentList":[{"paymentTypeName":"Cash","amount":"100"},
                          {"orderType":"POS_SALE_ORDER_RETURN","paymentTypeName":" cash ","amount":"20"},
                          {"paymentTypeName":"Card","amount":"50"}]})",
         R"({"expectedCash":"  "})",
         [](const auto& r) {
             // The summary's blank text replaces the shift's 500 and then counts as no stated
             // figure, so expectedCash() works it out: opening 10 plus cash sales 100 less cash
             // refunds 20 is 90. " cash " is matched despite its blanks and small letters, and the
             // 50 paid by card stays out.
             EXPECT_EQ(r.expectedCashAmount, std::nullopt);
             EXPECT_EQ(r.expectedCash(), "90");
         }},
        {"amounts blank or absent are 0", R"({"openingCash":" ","refundTotal":null})", nullptr,
         [](const auto& r) {
             // The three ways an amount can be missing, blank, null and not there, all end as the
             // text "0", so the sums built on the record have a number to work with.
             EXPECT_EQ(r.openingCash, "0");
             EXPECT_EQ(r.refundAmount, "0");
             EXPECT_EQ(r.actualCash, "0");
         }},
        {"payment lines of both order types",
         R"({"paymentList":[{"orderType":"POS_SALE_ORDER_RETURN","paymentValue":"CASH","amount":"5"},
                            {"paymentTypeName":"Card"}]})",
         nullptr,
         [](const auto& r) {
             // The size is asserted before the lines are indexed, since reading past the end of
             // the vector would be undefined.
             ASSERT_EQ(r.paymentSummaries.size(), 2u);
             // The order type decides between refund and sale, and a line without one is a sale.
             // The method comes from paymentValue when paymentTypeName is missing, and a line
             // without an amount counts as "0".
             EXPECT_EQ(r.paymentSummaries[0],
                       (ShiftPaymentSummary{ShiftPaymentOrderType::retailRefundOrder, "CASH", "5"}));
             EXPECT_EQ(r.paymentSummaries[1],
                       (ShiftPaymentSummary{ShiftPaymentOrderType::retailOrder, "Card", "0"}));
         }},
        {"store name fallbacks", R"({})", nullptr, [](const auto& r) { EXPECT_EQ(r.storeName, "Fallback"); }},
        {"reason from remark", R"({"remark":"late"})", nullptr,
         [](const auto& r) { EXPECT_EQ(r.varianceReason, "late"); }},
    };
    // The trace names the row in each failure message, because the expectations themselves sit in
    // lambdas far from the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shift = shiftDto(c.shift);
        std::optional<data_module::ShiftHandoverDto> summary;
        if (c.summary) summary = shiftDto(c.summary);
        // The mapper takes the summary by pointer, and null stands for a shift loaded without one.
        // Each row passes the same store name, which shows up only where the shift names no store
        // of its own.
        c.check(recordFromDto(shift, summary ? &*summary : nullptr, "Fallback"));
    }
}

// Checks the amounts a record works out from its other fields: expected cash, variance, cash
// sales, cash refunds and net. Amounts are texts throughout, so the comparison is of the exact
// digits written and not of a rounded number.
TEST(ShiftHandoverModelTest, DerivedFiguresAreExactAtTheCurrencyDigits) {
    struct Case {
        const char* name;
        ShiftHandoverRecord record;
        const char* expected;
        const char* variance;
        const char* cashSales;
        const char* cashRefund;
        const char* net;
    };
    // Cash is spelt three ways to show that case and surrounding blanks do not matter. The amounts
    // 0.1 and 0.2 are chosen because their sum in binary floating point is not 0.3, so arithmetic
    // through double would show in the text. The card line must not enter a cash figure.
    const auto summaries = std::vector<ShiftPaymentSummary>{
        {ShiftPaymentOrderType::retailOrder, "Cash", "0.1"},
        {ShiftPaymentOrderType::retailOrder, " CASH ", "0.2"},
        {ShiftPaymentOrderType::retailOrder, "Card", "50"},
        {ShiftPaymentOrderType::retailRefundOrder, "cash", "0.05"},
    };
    // First row: opening 100 plus cash sales 0.3 less cash refunds 0.05 is 100.25, the count of
    // 100.3 is 0.05 above it, and the net is 0.3 less 0.1. In the second row the record states its
    // own figures and the same payment lines are ignored.
    const Case cases[] = {
        {"from the summaries, no binary rounding",
         {.openingCash = "100",
          .actualCash = "100.3",
          .orderAmount = "0.3",
          .refundAmount = "0.1",
          .paymentSummaries = summaries},
         "100.25",
         "0.05",
         "0.3",
         "0.05",
         "0.2"},
        {"stated figures win",
         {.openingCash = "100",
          .actualCash = "99",
          .cashSalesAmount = "7",
          .cashRefundAmount = "1",
          .expectedCashAmount = "106.005",
          .paymentSummaries = summaries},
         "106.01",
         "-7.01",
         "7",
         "1",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second row the stated 106.005 comes out as 106.01 at two digits, the half rounded
        // up.
        EXPECT_EQ(c.record.expectedCash(), c.expected);
        // The variance is the count less the expected cash, so a shortage is negative: 99 against
        // 106.01 gives -7.01.
        EXPECT_EQ(c.record.cashVariance(), c.variance);
        EXPECT_EQ(c.record.cashSales(), c.cashSales);
        EXPECT_EQ(c.record.cashRefund(), c.cashRefund);
        // The second row gives neither an order amount nor a refund amount, and the net of the two
        // defaults is "0", not an empty text.
        EXPECT_EQ(c.record.netAmount(), c.net);
    }
}

// Covers the history's two directions: how a page answered by the server becomes a record page,
// and how a filter becomes the body of the next request.
TEST(ShiftHandoverModelTest, RecordPagesAndFilters) {
    struct PageCase {
        const char* page;
        int64_t index;
        int64_t total;
        bool more;
    };
    // Twenty empty objects, the rows of one full page. The page literals below end right after
    // "data": and are completed in the loop with this array and a closing brace.
    std::string twenty = "[";
    for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + "{}";
    twenty += "]";
    // With 20 rows a page, page 2 reaches row 40, so a total of 40 leaves nothing and a total of
    // 41 leaves one more. Page 3 reaches row 60, past the total of 41. The first two rows leave
    // the size out and must come to the same result.
    const PageCase pages[] = {
        {R"({"current":2,"total":40,"data":)", 2, 40, false},
        {R"({"current":2,"total":41,"data":)", 2, 41, true},
        {R"({"size":20,"current":3,"total":41,"data":)", 3, 41, false},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.page);
        const auto dto = data_module::fromJsonAsT<data_module::ShiftHandoverRecordPageDto>(
                             ordered_json::parse(std::string(c.page) + twenty + "}"))
                             .value();
        // The 9 is the page number asked for. It must not appear in the result here, because each
        // of these answers names its own current page.
        const auto page = toRecordPage(dto, 9, "");
        EXPECT_EQ(page.pageIndex, c.index);
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.hasMore, c.more);
        EXPECT_EQ(page.records.size(), 20u);
    }
    // An answer without a page number takes the number that was asked for, here 4.
    const auto empty = toRecordPage(data_module::ShiftHandoverRecordPageDto{}, 4, "");
    EXPECT_EQ(empty.pageIndex, 4);
    EXPECT_FALSE(empty.hasMore) << "no size and no rows never has more";

    struct FilterCase {
        const char* name;
        ShiftHandoverFilter filter;
        const char* body;
    };
    // A leap day with an odd time of day: the day bounds must drop that time, while a time used as
    // it is must keep it to the second.
    const QDateTime day(QDate(2024, 2, 29), QTime(13, 5, 7));
    // A blank maximum has to be absent and not 0, otherwise the minimum of 500 would be taken for
    // the larger bound and swapped. The keyword is sent as a one-element list and stays text, so
    // "0012" keeps its zeros. Names and amounts are trimmed.
    const FilterCase filters[] = {
        {"amounts swapped",
         {.amountMin = "500", .amountMax = "100"},
         R"({"page":2,"size":20,"pageType":1,"retailerId":[311],"orderAmountStart":"100","orderAmountEnd":"500"})"},
        {"a blank maximum leaves the minimum alone",
         {.amountMin = " 500 ", .amountMax = " "},
         R"({"page":2,"size":20,"pageType":1,"retailerId":[311],"orderAmountStart":"500"})"},
        {"a blank keyword sends no number",
         {.keyword = "   ", .cashierName = " Ana "},
         R"({"page":2,"size":20,"pageType":1,"retailerId":[311],"cashierName":"Ana"})"},
        {"keyword and day bounds",
         {.keyword = " 0012 ",
          .openStartTime = core_module::startOfDay(day),
          .openEndTime = core_module::endOfDay(day),
          .handoverEndTime = day},
         R"({"page":2,"size":20,"pageType":1,"retailerId":[311],"number":["0012"],)"
         R"("shiftStartTime":"2024-02-29 00:00:00","shiftEndTime":"2024-02-29 23:59:59",)"
         R"("handoverEndTime":"2024-02-29 13:05:07"})"},
    };
    for (const auto& c : filters) {
        SCOPED_TRACE(c.name);
        // Comparing the whole text also checks the order of the keys and that no key is sent for a
        // filter field left empty.
        EXPECT_EQ(shiftHistoryBody(c.filter, 2, 311).dump(), c.body);
    }
    EXPECT_EQ(core_module::startOfDay(day), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    // The bound runs to the last millisecond of the day, although the request body above writes
    // whole seconds only.
    EXPECT_EQ(core_module::endOfDay(day), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
}

// The body of the handover request is compared as text, so a key that moves, appears or vanishes
// fails here.
TEST(ShiftHandoverModelTest, TheCloseBodyKeepsItsKeysInOrder) {
    // The record states no expected cash and no cash sales, so the body has to carry worked-out
    // ones: cash sales 20 from the one payment line, and opening 10 plus 20 less 0 is 30. The
    // refund total of 2 is not a cash refund, because no refund line says it was paid in cash.
    ShiftHandoverRecord shift{.id = "5120",
                              .openingCash = "10",
                              .orderAmount = "30",
                              .refundAmount = "2",
                              .orderCount = 3,
                              .returnCount = 1,
                              .discountTotal = "0.5",
                              .paymentSummaries = {{ShiftPaymentOrderType::retailOrder, "Cash", "20"}}};
    // An empty count goes out as an empty text and is not turned into 0. Without a reason there is
    // no remark key at all. The shift id stays text here.
    EXPECT_EQ(shiftCloseBody(shift, "", std::nullopt, 311, "88").dump(),
              R"({"storeId":311,"shiftId":"5120","cashSales":"20","cashRefund":"0","expectedCash":"30",)"
              R"("actualCash":"","totalSalesAmount":"30","orderCount":3,"returnCount":1,"refundTotal":"2",)"
              R"("discountTotal":"0.5","cashierId":"88"})");
    EXPECT_EQ(shiftCloseBody(shift, "29", "short", 311, "88")["remark"], "short");
}

// Builds an order as the store's database hands it out, with a payment line for each pair of
// method and confirm status. Each line carries the order's full amount, so a call with two lines
// would describe an order paid twice over.
data_module::OrdersVo shiftOrder(const char* number, const char* shiftId, const char* actual,
                                 std::vector<std::pair<const char*, int64_t>> lines, const char* time) {
    data_module::OrdersVo order;
    order.form = data_module::OrdersFormVo{};
    order.form->number = number;
    // Both fields that can name the shift get the same id, so the result does not hang on which of
    // them the code under test reads.
    order.form->shiftId = shiftId;
    order.form->shiftHandoverId = shiftId;
    order.form->actual = actual;
    order.form->gmtCreate = time;
    // Derived from the number, which keeps the payment request of one order apart from that of the
    // next.
    order.form->paymentRequestId = std::string("req-") + number;
    std::vector<data_module::SettlementVo> settlements;
    for (const auto& [method, status] : lines) {
        data_module::SettlementVo line;
        line.paymentTypeDesc = method;
        line.amount = actual;
        // The confirm status decides whether a payment line counts. The caller below uses 0 for
        // one that does and 401 for one that does not.
        line.confirmStatus = status;
        settlements.push_back(line);
    }
    order.settlementList = settlements;
    return order;
}

// Orders that have not reached the server yet are summed locally. L1 is paid in cash, while L2's
// only payment line failed, and the two show that an order and its payments are counted by
// different rules.
TEST(ShiftHandoverModelTest, WaitingLocalOrdersAddToTheFigures) {
    const std::vector<data_module::OrdersVo> orders{
        shiftOrder("L1", "9", "10", {{"Cash", 0}}, "2024-03-05 10:00:00"),
        shiftOrder("L2", "9", "5.5", {{"Online", 401}}, "2024-03-05 09:00:00"),
    };
    const auto local = summarizeLocalOrders(orders);
    // The cash total holds L1's 10 alone, while the grand total and the count also take in L2: 10
    // plus 5.5 is 15.5, over two orders.
    EXPECT_EQ(local.cashTotal, "10");
    EXPECT_EQ(local.grandTotal, "15.5");
    EXPECT_EQ(local.orderCount, 2);
    ASSERT_EQ(local.summaries.size(), 1u) << "the failed payment is left out";
    EXPECT_EQ(local.summaries[0], (ShiftPaymentSummary{ShiftPaymentOrderType::retailOrder, "Cash", "10"}));

    // An order whose payment lines are all left out still gives one detail line, with no method
    // and the order's own amount, so it does not vanish from the list while being part of the
    // totals.
    const auto details = toLocalOrderDetails(orders[1], "Ana");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].paymentMethod, "");
    EXPECT_EQ(details[0].amount, "5.5");
    EXPECT_FALSE(details[0].synced);
    EXPECT_EQ(details[0].number, "L2");

    EXPECT_TRUE(belongsToShift(orders[0], "9"));
    EXPECT_FALSE(belongsToShift(orders[0], "10"));
    // An empty shift id matches no order, so a record without an id cannot collect orders.
    EXPECT_FALSE(belongsToShift(orders[0], ""));
}

// ---- repository and bloc against the dev server and the sync thread ----

class ShiftHandoverTest : public testing::PosSyncThreadFixture {
protected:
    // The base fixture comes first because the messages below need its sync thread. A fatal
    // assertion inside a called function returns only from that function, hence the wrapper that
    // stops this set-up as well.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        // The server has to be listening before its base URL is handed to the API service below. A
        // result above 0 counts as started.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // The flavor is sent before the database is initialised, and appPath() then opens
        // pos_user_dev.db, a name that carries this flavor.
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        // The store 311 and the cashier "88" given here are the values the recorded request bodies
        // are compared with, so changing them means changing those texts too.
        repository = std::make_shared<ShiftHandoverRemoteRepository>(
            api, core_module::DI::get<data_module::AbsSyncWorker>(),
            ShiftHandoverSession{.storeId = 311,
                                 .userId = 88,
                                 .storeName = "Main",
                                 .userName = "Ana",
                                 .companyId = "1870",
                                 .enterpriseId = 12,
                                 .cashierId = "88"});
    }
    // Takes things down in the reverse order of their use: the bloc is closed before its
    // repository goes, the API service before the server it talks to, and the base fixture last.
    void TearDown() override {
        // The pointer is null in tests that drive the repository alone or let a page make its own
        // bloc.
        if (bloc) bloc->close();
        bloc.reset();
        repository.reset();
        api.reset();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }
    // Reads the shift mirror straight from the app's database file and not through the repository,
    // so it shows what has really been written. Rows come in id order, and a row without a shift
    // id gives an empty text.
    std::vector<std::string> mirroredShifts() {
        std::vector<std::string> ids;
        for (const auto& row : zq_database_kit::Database::open(appPath())->rawQuery(
                 "SELECT shift_id FROM cashier_shift ORDER BY id"))
            ids.push_back(row.value("shift_id").toText().value_or(""));
        return ids;
    }
    // Returns copies of the requests recorded so far for one endpoint. The path is compared whole,
    // so "record" does not also count "saleOrderRecord". The list is a snapshot, so a wait has to
    // call this again on every turn.
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& name) {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/api/pos/posHandover/" + name) found.push_back(request);
        return found;
    }
    // Replaces the bloc of an earlier call, which makes a reference returned before invalid. The
    // repository is shared between them.
    ShiftHandoverBloc& makeBloc() {
        bloc = std::make_unique<ShiftHandoverBloc>(repository);
        return *bloc;
    }
    // Waits on the current status and not on a change, so it returns at once if the status already
    // holds. A test that expects the same status twice has to bring about another one in between.
    bool waitForStatus(core_module::DataLoadingStatus status) {
        return pavu_test::spinUntil([&] { return bloc->state().dataStatus == status; });
    }
    // Gives an empty text when no toast is shown or the toast is no label, so a comparison fails
    // with a readable message and no null pointer is followed.
    QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        return label ? label->text() : QString();
    }

    // Declared before the objects that talk to it. Members are destroyed in reverse order, so the
    // server would still go last if TearDown had not already stopped it.
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<ShiftHandoverRemoteRepository> repository;
    std::unique_ptr<ShiftHandoverBloc> bloc;
};

// Follows one shift through the repository: load, order lines, handover, and the opening of the
// next, with the local mirror checked after the steps that change it.
TEST_F(ShiftHandoverTest, TheOpenShiftIsLoadedAndMirroredAndAHandoverRemovesIt) {
    openStoreDatabases();
    // a stale open row of a shift handed over elsewhere
    zq_database_kit::Database::open(appPath())->insert(
        "cashier_shift", zq_database_kit::DbRow{{"shift_id", std::string("OLD")},
                                                {"store_id", int64_t{311}},
                                                {"user_id", int64_t{88}},
                                                {"status", int64_t{0}},
                                                {"open_time", std::string("2024-03-01 08:00:00")}});

    const auto loaded = await(repository->loadCurrentShift());
    // The text after the assertion is evaluated only when it fails, so left() is never read from a
    // successful result.
    ASSERT_TRUE(loaded.isRight()) << loaded.left();
    const auto& shift = *loaded.right();
    EXPECT_EQ(shift.id, "5120");
    EXPECT_EQ(shift.orderCount, 42);
    EXPECT_EQ(shift.orderAmount, "3518.75");
    EXPECT_EQ(shift.expectedCash(), "1386.4");
    EXPECT_EQ(shift.cashSales(), "1236.4");
    // Loading makes the mirror agree with the server: the open shift is written and a row the
    // server no longer reports as open is removed.
    EXPECT_EQ(mirroredShifts(), std::vector<std::string>{"5120"}) << "the stale row is gone";
    // The summary request sends the shift id as a number, although the record keeps it as text.
    EXPECT_EQ(requestsTo("summary").at(0).body, R"({"storeId":311,"shiftId":5120,"cashierId":"88"})");

    const auto lines = await(repository->loadRetailOrderDetails("5120"));
    ASSERT_TRUE(lines.isRight());
    // The repository goes on asking until it has every line, and the caller gets one list: 230
    // lines from two requests.
    EXPECT_EQ(lines.right().size(), 230u) << "both server pages";
    EXPECT_EQ(requestsTo("saleOrderRecord").size(), 2u);
    // The lines come oldest first. Two lines with the same time are allowed, since neither is
    // before the other.
    EXPECT_TRUE(std::is_sorted(lines.right().begin(), lines.right().end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }));
    // No local order has been stored in this test, so each line came from the server and is marked
    // as synced.
    EXPECT_TRUE(
        std::all_of(lines.right().begin(), lines.right().end(), [](const auto& d) { return d.synced; }));

    // The count equals the expected cash, so the handover goes through without a reason.
    ASSERT_TRUE(await(repository->closeShift("1386.4", shift, std::nullopt)).isRight());
    // Read without waiting: the row must be gone from the file by the time closeShift() has
    // completed.
    EXPECT_TRUE(mirroredShifts().empty());
    const auto after = await(repository->loadCurrentShift());
    ASSERT_TRUE(after.isRight());
    // Having no open shift is a successful answer with nothing in it, not an error, and callers
    // have to tell the two apart.
    EXPECT_EQ(after.right(), std::nullopt);

    const auto opened = await(repository->openShift("50"));
    ASSERT_TRUE(opened.isRight()) << opened.left();
    // The mirror row of a newly opened shift is waited for, not read at once as after the handover
    // above.
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return mirroredShifts() == std::vector<std::string>{opened.right().id}; }));
    EXPECT_EQ(requestsTo("open").back().body, R"({"storeId":311,"openingCash":"50","cashierId":"88"})");
}

// Orders that still wait in the store's database are counted into the shift they belong to. They
// are put there through the sync thread's own insert message, so the repository finds them the way
// it does in the app.
TEST_F(ShiftHandoverTest, WaitingOrdersOfTheOpenShiftJoinItsFiguresThroughTheSyncThread) {
    openStoreDatabases();
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
    const auto seedBody = ordered_json::parse(in);
    // Stores one local order made from the seed body, which is copied on each call so that nothing
    // of one order leaks into the next. The number and the payment request id are made unique, and
    // both shift fields name the same shift.
    const auto store = [&](const char* number, const char* shiftId, const char* actual,
                           std::vector<std::pair<const char*, int64_t>> lines) {
        auto body = seedBody;
        body["form"]["number"] = number;
        body["form"]["paymentRequestId"] = std::string("req-") + number;
        body["form"]["shiftId"] = shiftId;
        body["form"]["shiftHandoverId"] = shiftId;
        body["form"]["actual"] = actual;
        body["settlementList"] = ordered_json::array();
        for (const auto& [method, status] : lines)
            body["settlementList"].push_back(
                {{"paymentTypeDesc", method}, {"amount", actual}, {"confirmStatus", status}});
        data_module::OrderInsertOrderMessage insert;
        insert.storeId = 311;
        insert.order = data_module::JsonMap(body);
        // The answer is awaited, so the order is in the database before the shift is loaded.
        ASSERT_TRUE(await(worker.sendMessage<bool>(std::move(insert))).isRight());
    };
    // Three orders for three rules: W1 is paid in cash and counts everywhere, W2 has a failed
    // payment and counts as an order but not as cash, and W3 belongs to another shift and must not
    // count at all.
    store("W1", "5120", "10", {{"Cash", 1}});
    store("W2", "5120", "4.5", {{"Online", 401}});
    store("W3", "4999", "99", {{"Cash", 1}});

    const auto loaded = await(repository->loadCurrentShift());
    ASSERT_TRUE(loaded.isRight()) << loaded.left();
    const auto& shift = *loaded.right();
    // The server's 42 orders and the two waiting ones make 44. The amounts follow: 3518.75 plus 10
    // plus 4.5 is 3533.25, and the expected cash grows by W1's 10 alone, from 1386.4 to 1396.4.
    EXPECT_EQ(shift.orderCount, 44) << "the two waiting orders of this shift";
    EXPECT_EQ(shift.orderAmount, "3533.25");
    EXPECT_EQ(shift.expectedCash(), "1396.4") << "the waiting cash, not the other shift's";
    const auto lines = await(repository->loadRetailOrderDetails("5120"));
    ASSERT_TRUE(lines.isRight());
    std::vector<std::string> waiting;
    for (const auto& line : lines.right())
        if (!line.synced) waiting.push_back(line.number);
    // Sorted here so that the check does not depend on where the waiting lines fall among the
    // others.
    std::sort(waiting.begin(), waiting.end());
    EXPECT_EQ(waiting, (std::vector<std::string>{"W1", "W2"})) << "listed as not synced";
}

// Breaks the loading of the shift in four ways and expects the same end each time: a failure
// status, a message in the state and that message as the toast.
TEST_F(ShiftHandoverTest, FailuresEndAsAMessageNeverAnException) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        const char* message;
    };
    // The exact text is given only where the server supplies it. The other rows are checked for
    // the "Exception: " prefix, as their wording comes from lower layers. The wrong-shape row
    // breaks the summary and leaves the shift's own request intact, so a failure in the second
    // step has to fail the whole load.
    const Case cases[] = {
        {"business code",
         {.path = "/api/pos/posHandover/current", .body = R"({"code":"7","message":"No way"})"},
         "Exception: No way"},
        {"http error",
         {.path = "/api/pos/posHandover/current", .status = 502, .body = "bad gateway"},
         nullptr},
        {"wrong shape",
         {.path = "/api/pos/posHandover/summary", .body = R"({"code":"1","message":"ok","info":[1]})"},
         nullptr},
        {"dropped", {.path = "/api/pos/posHandover/current", .drop = true}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared before each row, otherwise the one before would still answer for the
        // same path.
        server.clearFaults();
        server.addFault(c.fault);
        // A new bloc for each row: the failure status left by the row before would satisfy the
        // wait below at once.
        auto& shifts = makeBloc();
        shifts.add(ShiftHandoverStarted{});
        ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::failure));
        ASSERT_TRUE(shifts.state().errorMessage);
        EXPECT_TRUE(shifts.state().errorMessage->starts_with("Exception: ")) << *shifts.state().errorMessage;
        if (c.message) {
            EXPECT_EQ(*shifts.state().errorMessage, c.message);
        }
        // The toast and the state must say the same, because the state's message is also what a
        // layout can show.
        EXPECT_EQ(toastText().toStdString(), *shifts.state().errorMessage);
        bloc->close();
    }
    server.clearFaults();
    // Counted after the faulty loads, so the comparison below sees only what the two calls with
    // unreadable ids send.
    const auto before = server.requests().size();
    // An id that is no integer is answered locally: no record for the detail and an empty list for
    // the refunds, both as successes.
    EXPECT_EQ(await(repository->loadRecordDetail("12a")).right(), std::nullopt);
    EXPECT_TRUE(await(repository->loadRefundDetails("x")).right().empty());
    EXPECT_EQ(server.requests().size(), before) << "an id that is no integer asks nothing";
}

// Drives the handover through the bloc: first the refusals, which must leave the inputs and the
// server untouched, then a success, then a handover with no shift left.
TEST_F(ShiftHandoverTest, HandoverRefusalsSendNothingAndASuccessResetsTheInputs) {
    auto& shifts = makeBloc();
    shifts.add(ShiftHandoverStarted{});
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::success));
    ASSERT_TRUE(shifts.state().currentShift);
    // Once the shift is loaded, the count is filled in with the expected cash, so an untouched
    // form is already balanced.
    EXPECT_EQ(shifts.state().actualCashInput, "1386.4");

    struct Case {
        const char* actual;
        const char* reason;
        QString toast;
    };
    const auto s = pos_module::PosTexts::current();
    // an unreadable count reads as 0 against 1386.4; the comparison is exact, below the
    // currency's last digit too
    const Case refusals[] = {
        {"", "", s.shift_handover_reason_required_message()},
        {"null", "", s.shift_handover_reason_required_message()},
        {"-", " ", s.shift_handover_reason_required_message()},
        {"1386.401", "", s.shift_handover_reason_required_message()},
        {"1386.399999", "", s.shift_handover_reason_required_message()},
        {"1386.41", "   ", s.shift_handover_reason_required_message()},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.actual);
        // The events are handled in the order they are added, so the request sees the count and
        // the reason of this row.
        shifts.add(ShiftActualCashChanged{c.actual});
        shifts.add(ShiftHandoverReasonChanged{c.reason});
        shifts.add(ShiftHandoverRequested{});
        ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::failure));
        EXPECT_EQ(toastText(), c.toast);
        // The state keeps the text as typed, even one that reads as no number, so the cashier can
        // correct it.
        EXPECT_EQ(shifts.state().actualCashInput, c.actual) << "the inputs stay";
        EXPECT_EQ(shifts.state().handoverReasonInput, c.reason);
        EXPECT_TRUE(requestsTo("close").empty());
        shifts.add(ShiftRecordPageChanged{1});  // a later success, so the next refusal is seen anew
        ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::success));
    }
    // Taken after the last page change has succeeded, to show that a handover leaves the history
    // rows as they are.
    const auto historyRows = shifts.state().records.size();
    shifts.add(ShiftActualCashChanged{"1380"});
    shifts.add(ShiftHandoverReasonChanged{" short "});
    shifts.add(ShiftHandoverRequested{});
    // Waits for the shift to go and not for a success status, which already holds from the page
    // change above and would end the wait too early.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !shifts.state().currentShift; }));
    EXPECT_EQ(toastText(), s.shift_handover_successful());
    // The opening cash goes back to "0" and the two other inputs to empty, ready for the next
    // shift.
    EXPECT_EQ(shifts.state().openingCashInput, "0");
    EXPECT_EQ(shifts.state().actualCashInput, "");
    EXPECT_EQ(shifts.state().handoverReasonInput, "");
    EXPECT_EQ(shifts.state().records.size(), historyRows);
    const auto close = ordered_json::parse(requestsTo("close").at(0).body);
    EXPECT_EQ(close["actualCash"], "1380");
    // The reason was typed as " short " and is sent trimmed.
    EXPECT_EQ(close["remark"], "short");

    // no shift now: a handover is refused without a request
    shifts.add(ShiftActualCashChanged{"0"});
    // Here the missing shift is what refuses the request, with its own message in place of the one
    // about a reason.
    shifts.add(ShiftHandoverRequested{});
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::failure));
    EXPECT_EQ(toastText(), s.shift_handover_no_active_shift_message());
    // Still the one request of the successful handover.
    EXPECT_EQ(requestsTo("close").size(), 1u);
}

// The count as typed goes out as typed: with no variance no reason is asked, an empty, "null" or
// unreadable count reading as 0; with a variance the reason goes with it.
TEST_F(ShiftHandoverTest, ACountWithoutVarianceHandsOverAsTypedAndAnUnreadableOneReadsAsZero) {
    auto& shifts = makeBloc();
    shifts.add(ShiftHandoverStarted{});
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::success));
    ASSERT_TRUE(shifts.state().currentShift);
    struct Case {
        const char* openingCash;
        const char* actual;
        const char* reason;
        std::optional<std::string> remark;
    };
    // A null opening cash means the shift already open is used. The later rows open their own:
    // with an opening of 0 and no sales the expected cash is 0, so a count that reads as 0 has no
    // variance. In the last row 25.50 equals 25.5 as a number although the texts differ.
    const Case cases[] = {
        {nullptr, "abc", "not counted", "not counted"},  // the seed's shift, 1386.4 expected
        {"0", "", "", std::nullopt},
        {"0", "null", "", std::nullopt},
        {"0", "abc", "", std::nullopt},
        {"0", "0.000", "", std::nullopt},
        {"25.5", "25.50", "", std::nullopt},
    };
    // The number of handovers already seen. It is both the count to wait past and the index of
    // this row's request, and it grows once the request has been read.
    std::size_t closes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.openingCash ? c.openingCash : "seed") + " / " + c.actual);
        if (c.openingCash) {
            shifts.add(ShiftOpeningCashChanged{c.openingCash});
            shifts.add(ShiftOpenRequested{});
            // The shift must be there before the count is typed, because opening it overwrites the
            // count with the expected cash. Typed earlier, the row's own value would be lost.
            ASSERT_TRUE(pavu_test::spinUntil([&] { return shifts.state().currentShift.has_value(); }));
            EXPECT_EQ(shifts.state().actualCashInput, shifts.state().currentShift->expectedCash());
        }
        shifts.add(ShiftActualCashChanged{c.actual});
        shifts.add(ShiftHandoverReasonChanged{c.reason});
        shifts.add(ShiftHandoverRequested{});
        // Two waits for two moments: the request has reached the server, then its answer has been
        // applied. The next row may open a shift only after the second.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("close").size() == closes + 1; }));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return !shifts.state().currentShift; }));
        const auto close = ordered_json::parse(requestsTo("close").at(closes++).body);
        // The text is sent as typed, "25.50" and not "25.5", and "abc" although it was judged as
        // 0.
        EXPECT_EQ(close["actualCash"], c.actual);
        // Without a reason the key is absent altogether, not sent as an empty text.
        if (c.remark)
            EXPECT_EQ(close["remark"], *c.remark);
        else
            EXPECT_FALSE(close.contains("remark"));
    }
}

// Figures of the server are plain finite decimals of bounded length; anything else reads as 0 and
// never goes back to the server as it came.
TEST(ShiftHandoverModelTest, FiguresThatAreNoFiniteDecimalReadAsZeroAndAreNotSentBack) {
    // Far more digits than any amount has, to show that such a text is neither kept in the record
    // nor copied into a request.
    const std::string megabytes(10 * 1024 * 1024, '7');
    // The limit lies between 64 and 65 characters: the first is kept, the second reads as "0". A
    // figure that is accepted is trimmed but not rewritten, so "-12.50" keeps its last zero and
    // "1.5E+3" its exponent.
    const struct {
        std::string name;
        std::string text;
        std::string read;
    } cases[] = {
        {"NaN", "NaN", "0"},
        {"Infinity", "Infinity", "0"},
        {"junk", "abc", "0"},
        {"ten megabytes of digits", megabytes, "0"},
        {"64 digits", std::string(64, '1'), std::string(64, '1')},
        {"65 digits", std::string(65, '1'), "0"},
        {"a plain amount, trimmed", " -12.50 ", "-12.50"},
        {"an exponent", "1.5E+3", "1.5E+3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data_module::ShiftHandoverDto dto;
        dto.id = 5;
        dto.status = 0;
        // The same text goes into three figures, to show that they share one rule.
        dto.refundAmount = c.text;
        dto.expectedCash = c.text;
        dto.openingCash = c.text;
        const auto record = recordFromDto(dto, nullptr, "Main");
        EXPECT_EQ(record.refundAmount, c.read);
        EXPECT_EQ(record.openingCash, c.read);
        // The expected cash is optional, yet text that is no number gives a stated "0" here. Only
        // a blank one counts as not stated, as the mapping cases show.
        EXPECT_EQ(record.expectedCashAmount, std::optional<std::string>(c.read));
        const auto close = shiftCloseBody(record, "10", std::nullopt, 311, "88");
        EXPECT_EQ(close["refundTotal"], c.read);
        // A bound on the whole body, which would also catch the long text slipping in through a
        // field not checked by name.
        EXPECT_LE(close.dump().size(), 2048u);
    }
}

// Each request for details carries a key, and an answer is applied only while its key is still the
// latest. The order in which the answers arrive must not matter.
TEST_F(ShiftHandoverTest, DetailAnswersOfAnOlderKeyAreDroppedWhateverTheirOrder) {
    auto& shifts = makeBloc();
    // the first request is held back by a delay, the second answers at once
    server.addFault({.path = "/api/pos/posHandover/returnOrderRecord", .delayMs = 400, .times = 1});
    shifts.add(ShiftRefundDetailsRequested{.handoverId = "5120", .requestKey = "A"});
    shifts.add(ShiftRefundDetailsRequested{.handoverId = "4001", .requestKey = "B"});
    // Loading ends with the answer to B, while the request of A is still held back.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !shifts.state().refundDetails.loading; }));
    EXPECT_EQ(shifts.state().refundDetails.handoverId, "4001");
    // the late answer of A comes and goes without a trace
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shifts.runningHandlers() == 0; }));
    // Checked after the last handler has ended, when the answer to A has come in as well. The row
    // numbers below show that the lines too belong to B's shift.
    EXPECT_EQ(shifts.state().refundDetails.requestKey, "B");
    ASSERT_FALSE(shifts.state().refundDetails.details.empty());
    EXPECT_TRUE(shifts.state().refundDetails.details[0].number.starts_with("RT4001"));

    // a record detail without a key is applied while its shift is still the one asked for
    shifts.add(ShiftRecordDetailRequested{.handoverId = "4002"});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shifts.state().selectedRecordDetail.record.has_value(); }));
    EXPECT_EQ(shifts.state().selectedRecordDetail.record->id, "4002");

    // order lines of one payment method only
    shifts.add(
        ShiftRetailOrderDetailsRequested{.handoverId = "4003", .requestKey = "C", .paymentMethod = " Cash "});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !shifts.state().retailOrderDetails.loading; }));
    ASSERT_FALSE(shifts.state().retailOrderDetails.details.empty());
    // The method was asked for as " Cash " and is matched without its blanks, so lines paid in
    // other ways are filtered out of the answer.
    for (const auto& line : shifts.state().retailOrderDetails.details) EXPECT_EQ(line.paymentMethod, "Cash");
}

// Shows which parts of the history's state survive a failure or a change of filter: the rows, the
// page number and the latest filter.
TEST_F(ShiftHandoverTest, AFailedHistoryPageKeepsTheRowsShown) {
    auto& shifts = makeBloc();
    // The minimum is above the maximum on purpose. The bloc swaps the two and keeps the swapped
    // filter, so later page requests use the same bounds as this search.
    shifts.add(ShiftRecordSearchRequested{ShiftHandoverFilter{.amountMin = "9", .amountMax = "1"}});
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::success));
    EXPECT_EQ(shifts.state().filter.amountMin, "1") << "the filter is kept normalised";
    EXPECT_EQ(shifts.state().records.size(), 20u);
    EXPECT_TRUE(shifts.state().hasMoreData);
    server.addFault({.path = "/api/pos/posHandover/record", .status = 500, .body = "down"});
    shifts.add(ShiftRecordPageChanged{2});
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::failure));
    EXPECT_EQ(shifts.state().records.size(), 20u);
    // The page number stays with the rows shown and does not move to the 2 that could not be
    // loaded.
    EXPECT_EQ(shifts.state().pageIndex, 1);
    shifts.add(ShiftRecordFilterChanged{ShiftHandoverFilter{.keyword = "x"}});
    EXPECT_EQ(shifts.state().records.size(), 20u) << "a filter change alone loads nothing";

    // a filter changed while a search runs is not undone by its answer
    server.clearFaults();
    // Holding the answer leaves a gap between the request and its result, in which the filter can
    // be changed for certain.
    server.addFault({.path = "/api/pos/posHandover/record", .hold = true});
    shifts.add(ShiftRecordSearchRequested{});
    // The third request for records: the first search, the failed page 2 and this search.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 3; }));
    shifts.add(ShiftRecordFilterChanged{ShiftHandoverFilter{.keyword = "late"}});
    server.releaseHeld();
    ASSERT_TRUE(waitForStatus(core_module::DataLoadingStatus::success));
    // The answer brings rows but must not write back the filter the search started with.
    EXPECT_EQ(shifts.state().filter.keyword, "late");
}

TEST_F(ShiftHandoverTest, AHistoryAnswerOvertakenByALaterLoadIsDropped) {
    auto& shifts = makeBloc();
    // every shift, held at the server; then a range with none, answered at once
    server.addFault({.path = "/api/pos/posHandover/record", .times = 1, .hold = true});
    shifts.add(ShiftRecordSearchRequested{});
    // Waits until the first search is really held at the server. Otherwise the second one could be
    // sent first and be the one that is held.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    // A range in 2031, in which the seed has no shift, so the right result is an empty list and
    // cannot be mistaken for the first answer.
    const ShiftHandoverFilter none{.handoverStartTime = QDateTime(QDate(2031, 1, 1), QTime(0, 0)),
                                   .handoverEndTime = QDateTime(QDate(2031, 1, 2), QTime(0, 0))};
    shifts.add(ShiftRecordSearchRequested{none});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 2; }));
    server.releaseHeld();
    // Idle handlers mean that both answers have been dealt with, so the checks below see the state
    // after the late one.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shifts.runningHandlers() == 0; }));
    EXPECT_EQ(shifts.state().dataStatus, core_module::DataLoadingStatus::success);
    EXPECT_TRUE(shifts.state().records.empty()) << "the held answer of every shift came last";
    EXPECT_EQ(shifts.state().totalSize, 0);

    // a page change overtaken by a search likewise
    shifts.add(ShiftRecordSearchRequested{ShiftHandoverFilter{}});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shifts.runningHandlers() == 0; }));
    // Puts rows back first, so that the empty list at the end proves the second search was
    // applied.
    ASSERT_EQ(shifts.state().records.size(), 20u);
    server.addFault({.path = "/api/pos/posHandover/record", .times = 1, .hold = true});
    shifts.add(ShiftRecordPageChanged{2});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    shifts.add(ShiftRecordSearchRequested{none});
    // Five requests in all: the two searches above, the search that brought the rows back, the
    // held page and this search.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 5; }));
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shifts.runningHandlers() == 0; }));
    EXPECT_TRUE(shifts.state().records.empty());
    // The overtaken request for page 2 must leave neither its rows nor its page number behind.
    EXPECT_EQ(shifts.state().pageIndex, 1);
}

}  // namespace
}  // namespace pos_module

namespace pos_module {
namespace {

// ---- the page ----

TEST(ShiftHandoverDurationTextTest, HoursAreNeverWrappedAndTheServerOffsetCounts) {
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
    struct Case {
        qint64 seconds;
        const char* text;
    };
    // A shift may run for more than a day, so hours go on counting: 30 hours are written 30:00:00
    // and not as 6. A start later than now gives zero and not a negative time.
    const Case cases[] = {
        {0, "00:00:00"}, {30 * 3600, "30:00:00"}, {100 * 3600 + 3 * 60 + 9, "100:03:09"}, {-5, "00:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShiftHandoverDurationText::durationText(start, start.addSecs(c.seconds)), c.text);
    }
    QDateTime now = start.addSecs(3600);
    // The clock is passed in and reads the variable now by reference, so the test moves time by
    // changing it.
    auto text = std::make_unique<ShiftHandoverDurationText>(start, [&] { return now; });
    EXPECT_EQ(text->text(), "01:00:00");
    // the server's clock is five minutes ahead
    const auto wall = now.addSecs(300);
    // The date and time shown on the wall are counted as if they were UTC, so the value carries
    // the clock's digits without any time zone in it.
    const auto server = data_module::LocalDateTime(
        std::chrono::milliseconds(QDateTime(wall.date(), wall.time(), Qt::UTC).toMSecsSinceEpoch()));
    core_module::EventHub::fire(GetServerTimeEvent{server});
    // One hour has passed on the local clock and the server is five minutes ahead of it, so the
    // text moves from 01:00:00 to 01:05:00 although now has not changed.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return text->text() == "01:05:00"; }));
    now = now.addSecs(1);
    // Refreshed by hand, so the check does not have to wait for the timer, and the offset learnt
    // from the server must still be in force.
    text->refresh();
    EXPECT_EQ(text->text(), "01:05:01");
    // A guarded pointer turns null when its object is deleted, so it can be asked after the text
    // is gone.
    QPointer<QTimer> timer = text->timer();
    EXPECT_TRUE(timer->isActive());
    text.reset();
    EXPECT_TRUE(timer.isNull()) << "nothing ticks once the text is gone";
}

// Adds the page to the repository fixture. The page brings its own bloc, reached through the page,
// so the fixture's bloc stays unset in these tests.
class ShiftHandoverPageTest : public ShiftHandoverTest {
protected:
    // Opens the desktop form whatever the window's width. A page opened before is destroyed when
    // the new one takes its place.
    ShiftHandoverPage& openPage() {
        page = std::make_unique<ShiftHandoverPage>(
            ShiftHandoverPage::Params{.forceDesktop = true, .repository = repository});
        page->resize(1100, 760);
        page->show();
        return *page;
    }
    // The page goes first, because its bloc still uses the repository and the server that the base
    // class takes down.
    void TearDown() override {
        page.reset();
        ShiftHandoverTest::TearDown();
    }
    ShiftHandoverCurrentShiftTab& tab() { return *page->deskLayout()->currentShiftTab(); }
    // Types with real key events over the selected text, so the field's input rules and its
    // signals take part, which setting the text directly would bypass.
    void type(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        field->textBox()->selectAll();
        QTest::keyClicks(field->textBox(), text);
    }
    // Saves a picture of the page next to the test binary for a person to look at. Pending events
    // are handled first so that the layout has settled, and the only check is that the file could
    // be written.
    void shoot(const char* name) {
        pavu_test::drainPostedEvents();
        const auto out = pavu_test::binaryDir() / name;
        ASSERT_TRUE(page->grab().save(QString::fromStdString(out.string())));
    }
    std::unique_ptr<ShiftHandoverPage> page;
};

// One cashier's round through the widgets: a refused handover, an accepted one, then the opening
// of the next shift, each compared with what the server received.
TEST_F(ShiftHandoverPageTest, TheLedgerIsHandedOverAndAShiftOpenedThroughTheWidgets) {
    auto& shown = openPage();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().durationText() != nullptr; }));
    // taps here come faster than a hand's
    tab().handoverButton()->gestureDetector()->setThrottle(false);
    tab().openButton()->gestureDetector()->setThrottle(false);
    // the balanced line only for a typed amount equal to the expected cash
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().balancedLine()->isVisibleTo(page.get()); }));
    type(tab().actualCashField(), QStringLiteral("1380"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().actualCashInput == "1380"; }));
    // A count of 1380 differs from the expected cash, so the line that says the drawer is balanced
    // has to go.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !tab().balancedLine()->isVisibleTo(page.get()); }));
    shoot("shift_handover_ledger.png");

    // a difference without a reason: a toast, nothing sent
    ASSERT_TRUE(tab().handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return shown.bloc().state().dataStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(toastText(), pos_module::PosTexts::current().shift_handover_reason_required_message());
    EXPECT_TRUE(requestsTo("close").empty());
    tab().reasonArea()->setPlainText(QStringLiteral("short"));
    // the handover's button at the foot of the ledger, as a cashier scrolls to it
    auto* ledgerBar = tab().ledgerScroll()->verticalScrollBar();
    // Made low enough that the ledger no longer fits, otherwise there would be no scroll range and
    // the check of the scroll position at the end would prove nothing.
    page->resize(1100, 420);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return ledgerBar->maximum() > 0; }));
    ledgerBar->setValue(ledgerBar->maximum());
    ASSERT_TRUE(tab().handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !tab().showsLedger(); }));
    // The running time belongs to the ledger and is gone with it.
    EXPECT_EQ(tab().durationText(), nullptr);

    // the open form: no minus, no third decimal
    type(tab().openingCashField(), QStringLiteral("-"));
    // The minus is refused although it would have replaced the selected "0", so the old amount
    // stays.
    EXPECT_EQ(tab().openingCashField()->textBox()->text(), "0") << "no minus sign";
    type(tab().openingCashField(), QStringLiteral("12.345"));
    // The fifth digit is refused as it is typed and is not rounded in: 12.345 ends as 12.34.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().openingCashInput == "12.34"; }));
    shoot("shift_handover_open_form.png");
    ASSERT_TRUE(tab().openButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    EXPECT_EQ(ordered_json::parse(requestsTo("open").at(0).body)["openingCash"], "12.34");
    // the new shift starts at its heading, not where the handover's button had scrolled the page
    EXPECT_EQ(tab().ledgerScroll()->verticalScrollBar()->value(), 0);
}

// The ledger shown gives the keyboard to the counted cash, the opening form after a handover to
// the opening cash: no Tabs through the tabs and the figures first.
TEST_F(ShiftHandoverPageTest, TheFormShownInPlaceOfTheOtherTakesTheKeyboardOnItsFirstField) {
    core_module::installAccessibleControls();
    auto& shown = openPage();
    // Qt reports a focus widget only for the active window, so the page has to be made active
    // before any check of the focus.
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return QApplication::focusWidget() == tab().actualCashField()->textBox(); }));

    tab().handoverButton()->gestureDetector()->setThrottle(false);
    type(tab().actualCashField(), QStringLiteral("1380"));
    tab().reasonArea()->setPlainText(QStringLiteral("short"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().actualCashInput == "1380"; }));
    ASSERT_TRUE(tab().handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !tab().showsLedger(); }));
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return QApplication::focusWidget() == tab().openingCashField()->textBox(); }));
    // what is typed replaces the amount shown, as after a Tab
    const QString before = tab().openingCashField()->textBox()->text();
    // Typed without selecting the text first, unlike type() does: the focus itself must have
    // selected the old amount, or the 7 would be added to it.
    QTest::keyClicks(tab().openingCashField()->textBox(), QStringLiteral("7"));
    EXPECT_EQ(tab().openingCashField()->textBox()->text(), "7") << "was " << before.toStdString();
}

// At 768 high the handover form runs below the page's edge: the refusal of a count without a reason
// shows beside the reason's field and comes into view, and the Submit reached by the keyboard too.
TEST_F(ShiftHandoverPageTest, TheRefusalShowsBesideItsFieldAndTheSubmitComesIntoView) {
    core_module::installAccessibleControls();
    auto& shown = openPage();
    // what a 768-high window leaves it under the top bar, the operations' tab strip and the shift's own
    // tabs, and less: the form runs below the page's edge
    page->resize(1366 - 160, 480);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    tab().handoverButton()->gestureDetector()->setThrottle(false);
    auto* ledger = tab().ledgerScroll();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return ledger->verticalScrollBar()->maximum() > 0; }));
    // True only when the whole widget lies inside the visible part of the ledger, measured in the
    // viewport's own coordinates. A widget that is half cut off does not count.
    const auto inView = [&](QWidget* widget) {
        const QRect at(widget->mapTo(ledger->viewport(), QPoint()), widget->size());
        return ledger->viewport()->rect().contains(at);
    };
    EXPECT_FALSE(tab().reasonMessage()->isVisibleTo(page.get()));
    ledger->verticalScrollBar()->setValue(0);
    // Confirms the starting point: were the button visible already, the check after the focus
    // change would pass without any scrolling.
    ASSERT_FALSE(inView(tab().handoverButton())) << "the Submit lies below the page's edge";
    // The focus is given with the reason a Tab press has, as the scrolling is meant for someone
    // using the keyboard.
    tab().handoverButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return inView(tab().handoverButton()); }));

    type(tab().actualCashField(), QStringLiteral("1"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().actualCashInput == "1"; }));
    // Back to the top before the tap, so that the message can only come into view because the
    // refusal scrolls to it.
    ledger->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(tab().handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().reasonMessage()->isVisibleTo(page.get()); }));
    EXPECT_EQ(tab().reasonMessage()->text(),
              pos_module::PosTexts::current().shift_handover_reason_required_message());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return inView(tab().reasonMessage()); }));
    // the field it asks for sits just above it
    EXPECT_LT(tab().reasonArea()->mapTo(page.get(), QPoint()).y(),
              tab().reasonMessage()->mapTo(page.get(), QPoint()).y());
    EXPECT_TRUE(requestsTo("close").empty());
}

// The reason's box is a stop of the keyboard after the counted cash, read by its name (the box and the
// surface its text is on, either of which a reader may land on), and its frame turns the keyboard's
// blue while it has the focus.
TEST_F(ShiftHandoverPageTest, TheVarianceReasonIsNamedReachedByTabAndShowsItsFocus) {
    core_module::installAccessibleControls();
    openPage();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QTextEdit* reason = tab().reasonArea();
    const QString name = pos_module::PosTexts::current().variance_reason();
    // A text edit is two widgets, the box and the viewport its text is painted on, and the name
    // has to be on both.
    for (QWidget* reached : {static_cast<QWidget*>(reason), reason->viewport()}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(reached);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), name);
    }
    // Reads the colour of a pixel near the left edge at half height, where the frame is drawn.
    // Pending events are handled first so that the picture shows the frame of the current focus.
    const auto frameAt = [&] {
        pavu_test::drainPostedEvents();
        return reason->grab().toImage().pixelColor(1, reason->height() / 2);
    };
    const QColor unfocused = frameAt();

    tab().actualCashField()->textBox()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().actualCashField()->textBox()->hasFocus(); }));
    int presses = 0;
    // Limited to four presses, so that a box the keyboard never reaches fails the check below and
    // does not loop for ever.
    while (QApplication::focusWidget() != reason && presses < 4) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++presses;
    }
    ASSERT_EQ(QApplication::focusWidget(), reason) << "within " << presses << " Tabs of the counted cash";
    const QColor focused = frameAt();
    EXPECT_EQ(focused.name(), QStringLiteral("#1a73e8"));
    EXPECT_NE(unfocused.name(), focused.name());
}

// The page in the theme the root view gives the application, then each of its parts looked over.
// A company's pattern may hold the time of day already: the opening time is written once.
TEST_F(ShiftHandoverPageTest, TheOpenedLineWritesItsTimeOnce) {
    for (const char* pattern : {"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss"}) {
        SCOPED_TRACE(pattern);
        // The pattern is set before the page is built, so the page draws with it from the start.
        config_module::Config::setSymbol(
            config_module::SymbolConfig::from({.dateTimeFormat = QString::fromLatin1(pattern)}));
        auto& shown = openPage();
        ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
        const QDateTime opened = shown.bloc().state().currentShift->openedTime;
        // A pattern that already holds hours is used as it is, seconds included. One with a date
        // alone gets hours and minutes added, so each opening line has one time in it.
        const QString time =
            QString::fromLatin1(pattern).contains(QLatin1Char('H'))
                ? QLocale(QLocale::English).toString(opened, QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                : QLocale(QLocale::English).toString(opened, QStringLiteral("dd/MM/yyyy hh:mm"));
        QStringList lines;
        for (auto* label : tab().findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Opened "))) lines << label->text();
        // The whole list is compared, so a second label starting with the same word would fail as
        // well.
        EXPECT_EQ(lines, QStringList{QStringLiteral("Opened ") + time});
        // The page is destroyed before the next pattern is set, so no page lives through a change
        // of the configuration.
        page.reset();
    }
    // The configuration is shared by the whole process, so it goes back to its default for the
    // tests that follow.
    config_module::Config::setSymbol({});
}

// Looks over three states of the desktop page with the same audit: the ledger, the history and the
// open form. Each is given time to settle first, as a half-built layout would report faults of its
// own.
TEST_F(ShiftHandoverPageTest, EveryPartDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    auto& shown = openPage();
    page->resize(1280, 1300);  // the whole ledger at once
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    pavu_test::drainPostedEvents();
    // The faults are joined and compared with an empty text, so a failure prints the full list and
    // not just a count.
    EXPECT_EQ(pavu_test::designSystemFaults(*page).join(QLatin1Char('\n')).toStdString(), "") << "the ledger";

    auto* desk = shown.deskLayout();
    desk->historyTabButton()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return desk->historyTab()->table()->rowCount() == 20; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemFaults(*page).join(QLatin1Char('\n')).toStdString(), "")
        << "the history";

    desk->currentTabButton()->click();
    // The expected cash is typed, so the handover needs no reason and leads straight to the open
    // form.
    type(tab().actualCashField(), QString::fromStdString(shown.bloc().state().currentShift->expectedCash()));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().balancedLine()->isVisibleTo(page.get()); }));
    ASSERT_TRUE(tab().handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !tab().showsLedger(); }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemFaults(*page).join(QLatin1Char('\n')).toStdString(), "")
        << "the open form";
}

// The page as a 1280x720 window leaves it beside the side bar and under the top bar; each figure
// tile's texts measured as drawn, in the font the label draws with.
TEST_F(ShiftHandoverPageTest, EveryFigureTileShowsItsTextsWholeAt1280x720) {
    const pavu_test::ApplicationThemeScope theme;
    openPage();
    page->resize(1280 - 160, 720 - 64);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    // Waits for the first tile by its object name, since the ledger can be shown a moment before
    // its figures are laid out.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        auto* figure = page->findChild<QWidget*>(QStringLiteral("shiftLedgerTile0"));
        return figure && figure->isVisible();
    }));
    pavu_test::drainPostedEvents();
    for (int i = 0; i < 6; ++i) {
        auto* tile = page->findChild<QWidget*>(QStringLiteral("shiftLedgerTile%1").arg(i));
        ASSERT_TRUE(tile) << i;
        // the second row's tiles hold a finger-high View under their figures
        EXPECT_EQ(tile->height(), i < 2 ? 102 : 114) << "the design's height while the texts fit it";
        for (auto* part : tile->findChildren<QWidget*>())
            EXPECT_TRUE(tile->rect().contains(QRect(part->mapTo(tile, QPoint()), part->size())))
                << part->metaObject()->className() << " reaches out of tile " << i;
        for (auto* label : tile->findChildren<QLabel*>()) {
            const QString text = label->text();
            SCOPED_TRACE(text.toStdString());
            ASSERT_FALSE(text.isEmpty());
            // Measured with the label's own font, so a theme that changes the font is measured as
            // it is drawn.
            const QFontMetrics metrics(label->font());
            const QRect drawn = label->contentsRect();
            // The full text must fit the width inside the label's margins, so a text that is cut
            // off is caught even though the label itself lies inside its tile.
            EXPECT_LE(metrics.horizontalAdvance(text), drawn.width());
            EXPECT_LE(metrics.height(), drawn.height());
            const QRect inTile(label->mapTo(tile, drawn.topLeft()), drawn.size());
            EXPECT_TRUE(tile->rect().contains(inTile)) << "the label reaches out of its tile";
        }
    }
    shoot("shift_handover_ledger_1280x720.png");
}

TEST_F(ShiftHandoverPageTest, HistorySearchesOnceAfterABurstAndKeysAreMadeAnew) {
    auto& shown = openPage();
    auto* desk = shown.deskLayout();
    // A clock that stands still shows what keeps the keys apart: the reading is the same for each,
    // and the counter behind the dash makes them differ.
    desk->setClock([] { return int64_t{1700000000000000}; });
    EXPECT_EQ(desk->nextRequestKey(), "1700000000000000-1");
    EXPECT_EQ(desk->nextRequestKey(), "1700000000000000-2");

    desk->historyTabButton()->click();
    // A second click on the tab already shown must not search again, so the two clicks bring one
    // request.
    desk->historyTabButton()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return desk->historyTab()->table()->rowCount() == 20; }));
    desk->currentTabButton()->click();
    desk->historyTabButton()->click();
    // Coming back to the history after looking at the shift does search again, so the list is not
    // stale.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 2; }));

    // The search has to be over before the listener is added, otherwise its own state changes
    // would be counted as filter changes.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    int filterChanges = 0;
    auto sub = shown.bloc().stream().listen([&](const ShiftHandoverState&) { ++filterChanges; });
    desk->historyTab()->keywordField()->setFocus();
    QTest::keyClicks(desk->historyTab()->keywordField(), QStringLiteral("0225"));
    // Four keys but a single further request: the filter follows each key at once, while the
    // search waits until the typing stops.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 3; }));
    EXPECT_GE(filterChanges, 4) << "a filter change per key";
    EXPECT_EQ(shown.bloc().state().filter.keyword, "0225");
    EXPECT_EQ(ordered_json::parse(requestsTo("record").back().body)["number"], ordered_json::array({"0225"}));
    // The listener writes to a local variable, so it is taken off before later states arrive that
    // are not meant to be counted.
    sub.cancel();

    // "View" asks for the row's shift with a fresh key
    ASSERT_TRUE(pavu_test::spinUntil([&] { return desk->historyTab()->table()->rowCount() > 0; }));
    // Column 10 of a row holds its View button as a cell widget.
    auto* view = qobject_cast<QPushButton*>(desk->historyTab()->table()->cellWidget(0, 10));
    ASSERT_NE(view, nullptr);
    view->click();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return shown.bloc().state().selectedRecordDetail.record.has_value(); }));
    // The third key from the same counter whose first two were taken at the start of the test.
    EXPECT_EQ(shown.bloc().state().selectedRecordDetail.requestKey, "1700000000000000-3");
}

TEST_F(ShiftHandoverPageTest, HistoryRangesSearchAtOnceAndASearchPutsThePagerBackOnPageOne) {
    auto& shown = openPage();
    auto* desk = shown.deskLayout();
    auto* history = desk->historyTab();
    desk->historyTabButton()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return history->table()->rowCount() == 20; }));
    EXPECT_TRUE(history->pager()->isVisibleTo(history));
    EXPECT_EQ(history->pager()->pageCount(), 2) << "25 shifts, 20 a page";
    // The pager counts from 0 and the bloc from 1, so page 1 here is pageIndex 2 there.
    history->pageController()->navigateToPage(1);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().pageIndex == 2; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    ASSERT_EQ(requestsTo("record").size(), 2u);

    // a chosen range: the day's bounds, one search at once, the pager back on page 1 unreported
    core_module::PavuCalendarResult pick{.rangeStartDay = QDateTime(QDate(2024, 2, 3), QTime(10, 0)),
                                         .rangeEndDay = QDateTime(QDate(2024, 2, 5), QTime(11, 0))};
    history->chooseRange(ShiftHandoverHistoryTab::Range::opened, pick);
    // A chosen range does not wait as typed text does, so no search is left pending in the timer.
    EXPECT_FALSE(history->searchTimer()->isActive());
    // The pager moves back without reporting a page change. A report would send a request of its
    // own, and the count of three below would be exceeded.
    EXPECT_EQ(history->pageController()->currentPage(), 0);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 3; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    const auto& filter = shown.bloc().state().filter;
    EXPECT_EQ(filter.openStartTime, QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_EQ(filter.openEndTime, QDateTime(QDate(2024, 2, 5), QTime(23, 59, 59, 999)));
    EXPECT_EQ(shown.bloc().state().pageIndex, 1);
    EXPECT_TRUE(history->rangeField(ShiftHandoverHistoryTab::Range::opened)->text().contains(" - "));
    // No result means the calendar was left without a choice, which changes nothing. The one new
    // request comes from the clearing after it.
    history->chooseRange(ShiftHandoverHistoryTab::Range::opened, std::nullopt);
    history->clearRange(ShiftHandoverHistoryTab::Range::opened);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 4; }));
    EXPECT_FALSE(shown.bloc().state().filter.openStartTime);
    EXPECT_FALSE(shown.bloc().state().filter.openEndTime);

    // nothing found: the empty page, no pager
    history->chooseRange(
        ShiftHandoverHistoryTab::Range::handover,
        core_module::PavuCalendarResult{.rangeStartDay = QDateTime(QDate(2031, 1, 1), QTime()),
                                        .rangeEndDay = QDateTime(QDate(2031, 1, 2), QTime())});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return history->showsEmptyPage(); }));
    EXPECT_FALSE(history->showsLoading());
    EXPECT_FALSE(history->pager()->isVisibleTo(history));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    // Five in all: the first search, page 2, the opened range, its clearing and the handover
    // range.
    EXPECT_EQ(requestsTo("record").size(), 5u) << "no page change followed the searches";
}

TEST_F(ShiftHandoverPageTest, RefreshEventsReloadTheShiftUntilThePageGoes) {
    auto& shown = openPage();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("current").size() == 1; }));
    // The first load has to be finished before the event is fired, so that the second request can
    // only come from the event.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    core_module::EventHub::fire(RefreshShiftHandoverEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("current").size() == 2; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    // With the page gone its subscription must be gone too, or the next event would reach a bloc
    // that has been closed.
    page.reset();
    core_module::EventHub::fire(RefreshShiftHandoverEvent{});
    pavu_test::drainPostedEvents();
    // a later request proves the fired event has been delivered by now
    await(repository->loadRecordPage({}, 1));
    EXPECT_EQ(requestsTo("current").size(), 2u);
}

// ---- the report and detail dialogs ----

TEST(ShiftHandoverDialogRulesTest, RowsSubtitlesTotalsAndKeys) {
    ShiftHandoverRecord record;
    record.id = "41";
    record.shiftNo = "SH-41";
    // Eight lines, two more than the report has room for, with sales at even places and refunds at
    // odd ones, so a row's order type tells where it came from.
    for (int i = 0; i < 8; ++i)
        record.paymentSummaries.push_back({.orderType = i % 2 ? ShiftPaymentOrderType::retailRefundOrder
                                                              : ShiftPaymentOrderType::retailOrder,
                                           .paymentMethod = "M" + std::to_string(i),
                                           .amount = "1.5"});
    const auto rows = shiftReportPaymentRows(record);
    ASSERT_EQ(rows.size(), 6) << "at most the first six lines";
    EXPECT_EQ(rows[5].value("paymentMethod").toString(), "M5");
    EXPECT_EQ(rows[1].value("orderType").toString(), pos_module::PosTexts::current().retail_refund_order());
    EXPECT_EQ(rows[0].value("details").toString(), pos_module::PosTexts::current().view());
    EXPECT_TRUE(shiftReportPaymentRows(ShiftHandoverRecord{}).isEmpty());

    // the report answers only its own key, finished, for its shift (by id or number)
    const ShiftHandoverRecordDetailState answered{.requestKey = "k1", .record = record};
    EXPECT_TRUE(shiftReportShowsRecord(answered, "k1", "41"));
    EXPECT_TRUE(shiftReportShowsRecord(answered, "k1", "SH-41"));
    EXPECT_FALSE(shiftReportShowsRecord(answered, "k2", "41"));
    EXPECT_FALSE(shiftReportShowsRecord(answered, "k1", "42"));
    auto loading = answered;
    loading.loading = true;
    EXPECT_FALSE(shiftReportShowsRecord(loading, "k1", "41"));

    ShiftHandoverState state;
    state.currentShift = ShiftHandoverRecord{.id = "9", .shiftNo = "SH-9"};
    state.records = {record};
    struct Case {
        const char* id;
        const char* subtitle;
    };
    // The subtitle finds the shift by id or by number, in the open shift and in the history rows,
    // and shows its number. A shift found in neither shows the id it was asked with.
    for (const auto& c : {Case{"9", "SH-9"}, Case{"SH-9", "SH-9"}, Case{"41", "SH-41"}, Case{"77", "77"}})
        EXPECT_EQ(shiftDetailSubtitle(state, c.id), c.subtitle) << c.id;

    state.retailOrderDetails = {.requestKey = "k1",
                                .details = {{.number = "A", .amount = "0.1"},
                                            {.number = "B", .amount = "0.2"},
                                            {.number = "C", .amount = "10", .synced = false}}};
    const auto current = shiftDetailLines(state, "k1", true);
    EXPECT_FALSE(current.loading);
    ASSERT_EQ(current.rows.size(), 3);
    EXPECT_EQ(current.rows[2].value("syncStatus").toString(), pos_module::PosTexts::current().not_synced());
    // 0.1 plus 0.2 plus 10 is exactly 10.3, and the line that is not synced yet is part of the
    // total.
    EXPECT_EQ(shiftDetailTotal(current.amounts), "10.3") << "exact, at the currency's digits";
    // A dialog whose key does not match the state's counts as still loading and has no rows, so it
    // never shows the lines fetched for another dialog.
    const auto older = shiftDetailLines(state, "k0", true);
    EXPECT_TRUE(older.loading) << "an answer to another key is never shown";
    EXPECT_TRUE(older.rows.isEmpty());
    state.refundDetails = {.requestKey = "k2", .details = {{.number = "R", .amount = "3"}}};
    const auto refunds = shiftDetailLines(state, "k2", false);
    ASSERT_EQ(refunds.rows.size(), 1);
    // Refund rows have no sync status at all, which is why their table does without that column.
    EXPECT_FALSE(refunds.rows[0].contains("syncStatus"));
    // With no lines the total is "0" and not an empty text, so it can still be formatted as money.
    EXPECT_EQ(shiftDetailTotal({}), "0");
}

// Adds a root window with a navigator, which the dialogs are opened on, to the page fixture.
class ShiftHandoverDialogTest : public ShiftHandoverPageTest, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShiftHandoverPageTest::SetUp());
        showRootWindow(QSize(1200, 800));
    }
    // The dialogs are closed before the page is destroyed, because they work on the page's bloc.
    // The navigator is then unregistered so that the next test can register its own.
    void TearDown() override {
        while (dialogOpen()) navigator->pop(std::nullopt, true);
        pavu_test::drainPostedEvents();
        core_module::DI::unregister<core_module::AppNavigator>();
        ShiftHandoverPageTest::TearDown();
    }
    // Finds the dialog of this type opened last, or null. Dialogs waiting for their deferred
    // deletion are deleted first, otherwise one that was just closed would still be found among
    // the window's children.
    template <class Dialog>
    Dialog* topDialog() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto found = window.findChildren<Dialog*>();
        return found.isEmpty() ? nullptr : found.back();
    }
    // The View buttons all look alike, so the one of a payment method is told by its accessible
    // name, which ends with the method. Null if there is none.
    QPushButton* viewLink(ShiftHandoverReportDialog* report, const QString& method) {
        for (auto* button : report->paymentTable()->findChildren<QPushButton*>())
            if (button->accessibleName().endsWith(method)) return button;
        return nullptr;
    }
};

TEST_F(ShiftHandoverDialogTest, TheReportOpensItsDetailAboveAndKeepsItsRecord) {
    auto& shown = openPage();
    auto* desk = shown.deskLayout();
    desk->historyTabButton()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return desk->historyTab()->table()->rowCount() > 0; }));
    qobject_cast<QPushButton*>(desk->historyTab()->table()->cellWidget(0, 10))->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topDialog<ShiftHandoverReportDialog>() != nullptr; }));
    auto* report = topDialog<ShiftHandoverReportDialog>();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return report->showsRecord(); }));
    const auto s = pos_module::PosTexts::current();
    const auto& record = *shown.bloc().state().selectedRecordDetail.record;
    EXPECT_EQ(report->cellText(s.shift_no()).toStdString(), record.shiftNo);
    EXPECT_EQ(report->cellText(s.reason()), "--") << "a shift without a reason";
    EXPECT_EQ(report->cellText(s.handover_time()),
              core_module::formatDateOrEmpty(*record.handoverTime, "MMM d, HH:mm"));
    EXPECT_LE(report->width(), 1026);
    EXPECT_LE(report->height(), 568);

    // "View" of the M-PESA line: the order dialog above the report, its lines of that method alone
    auto* link = viewLink(report, QStringLiteral("M-PESA"));
    ASSERT_NE(link, nullptr);
    link->click();
    // The detail lies on top of the report and does not replace it, so two dialogs are open.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs() == 2; }));
    auto* detail = topDialog<ShiftHandoverDetailDialog>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(shown.bloc().state().retailOrderDetails.paymentMethod, "M-PESA");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !detail->isLoading(); }));
    EXPECT_EQ(detail->subtitle().toStdString(), record.shiftNo);
    const auto& lines = shown.bloc().state().retailOrderDetails.details;
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> amounts;
    for (const auto& line : lines) amounts.push_back(line.amount);
    // The total is worked out again from the lines in the state, so it covers the lines of the
    // chosen method and no others.
    EXPECT_EQ(detail->totalText(), core_module::formatCurrency(shiftDetailTotal(amounts)));
    EXPECT_NE(detail->table()->headerCell(QStringLiteral("syncStatus")), nullptr)
        << "five columns for orders";
    detail->findChild<QPushButton*>()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs() == 1; }));
    EXPECT_TRUE(report->showsRecord()) << "the report keeps its record after the detail closes";

    // a newer record request puts the open report back on its indicator
    shown.bloc().add(ShiftRecordDetailRequested{.handoverId = record.id, .requestKey = "later"});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !report->showsRecord(); }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !shown.bloc().state().selectedRecordDetail.loading; }));
    // Still no record after the newer answer has arrived: that answer carries the key "later", and
    // the report accepts only its own.
    EXPECT_FALSE(report->showsRecord());
    EXPECT_FALSE(shown.bloc().isClosed()) << "the dialogs never close the page's bloc";
}

TEST_F(ShiftHandoverDialogTest, TheLedgerFiguresOpenTheirListsAndAFailureShowsNothing) {
    auto& shown = openPage();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return tab().showsLedger(); }));
    const auto shiftNo = shown.bloc().state().currentShift->shiftNo;
    // The failing request leads to an empty list with a total of zero. The dialog must not stay on
    // its loading indicator.
    server.addFault({.path = "/api/pos/posHandover/returnOrderRecord", .status = 500, .body = "down"});
    shown.deskLayout()->showRefundDetails(shown.bloc().state().currentShift->id);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topDialog<ShiftHandoverDetailDialog>() != nullptr; }));
    auto* refunds = topDialog<ShiftHandoverDetailDialog>();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !refunds->isLoading(); }));
    EXPECT_TRUE(refunds->showsEmptyPage());
    EXPECT_EQ(refunds->totalText(), core_module::formatCurrency("0"));
    EXPECT_EQ(refunds->subtitle().toStdString(), shiftNo);
    EXPECT_EQ(refunds->table()->headerCell(QStringLiteral("syncStatus")), nullptr)
        << "four columns for refunds";
    EXPECT_LE(refunds->height(), 416);
    refunds->findChild<QPushButton*>()->click();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !dialogOpen(); }));
    server.clearFaults();

    // a second order dialog waits for its own answer
    shown.deskLayout()->showOrderDetails(shown.bloc().state().currentShift->id);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topDialog<ShiftHandoverDetailDialog>() != nullptr; }));
    auto* orders = topDialog<ShiftHandoverDetailDialog>();
    // Looked at right after opening: the dialog has to start as loading and not show whatever
    // lines the state still holds.
    EXPECT_TRUE(orders->isLoading());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !orders->isLoading(); }));
    EXPECT_EQ(orders->table()->findChildren<QWidget*>().isEmpty(), false);
    EXPECT_EQ(shown.bloc().state().retailOrderDetails.details.size(), 230u)
        << "every page of the shift's lines";
}

// ---- the narrow-screen shift screens ----

TEST(ShiftHandoverMobileRulesTest, AmountsNumbersPagingAndTheSheetsFilter) {
    struct AmountCase {
        const char* formatted;
        const char* symbol;
        const char* shown;
    };
    // A space goes between symbol and amount only where the text starts with the symbol and has
    // none yet. "-KSh10.00" starts with the minus and stays as it is, and so does an amount
    // without a symbol or with an empty one configured.
    const AmountCase amounts[] = {
        {"KSh10.00", "KSh", "KSh 10.00"},  {"KSh 10.00", "KSh", "KSh 10.00"}, {"10.00", "KSh", "10.00"},
        {"-KSh10.00", "KSh", "-KSh10.00"}, {"KSh10.00", "", "KSh10.00"},
    };
    for (const auto& c : amounts) EXPECT_EQ(spacedShiftAmount(c.formatted, c.symbol), c.shown) << c.formatted;
    EXPECT_EQ(shiftNumberWithHash("#SH-1"), "#SH-1");
    EXPECT_EQ(shiftNumberWithHash("SH-1"), "#SH-1");
    // Differs from the handover itself, where an empty count reads as 0: the balanced note needs
    // something typed, even if 0 is expected.
    EXPECT_FALSE(shiftCashBalanced("", "0")) << "an empty count is never balanced";
    EXPECT_FALSE(shiftCashBalanced("  ", "0"));
    // Compared as numbers after trimming, so 10.0 equals 10.00.
    EXPECT_TRUE(shiftCashBalanced(" 10.0 ", "10.00"));
    EXPECT_FALSE(shiftCashBalanced("10.01", "10.00"));

    struct PagingCase {
        const char* name;
        core_module::DataLoadingStatus status;
        int records;
        bool more;
        core_module::PagingStatus shown;
    };
    // The status, the number of rows and whether more remain decide together what the list shows:
    // a success with no rows is the empty page, and a success with rows depends on whether another
    // page follows.
    const PagingCase pagings[] = {
        {"first load", core_module::DataLoadingStatus::loading, 0, false,
         core_module::PagingStatus::loadingFirstPage},
        {"nothing found", core_module::DataLoadingStatus::success, 0, false,
         core_module::PagingStatus::noItemsFound},
        {"failed", core_module::DataLoadingStatus::failure, 0, false,
         core_module::PagingStatus::firstPageError},
        {"more to come", core_module::DataLoadingStatus::success, 3, true,
         core_module::PagingStatus::ongoing},
        {"last page", core_module::DataLoadingStatus::success, 3, false,
         core_module::PagingStatus::completed},
    };
    for (const auto& c : pagings) {
        ShiftHandoverState state;
        state.dataStatus = c.status;
        state.records.resize(c.records);
        state.hasMoreData = c.more;
        // Set in each row although only a failure may pass it on, so an old message cannot turn a
        // loaded list into an error.
        state.errorMessage = "Exception: down";
        const auto paging = ShiftHandoverRecordsMobileLayout::pagingOf(state);
        EXPECT_EQ(core_module::pagingStatus(paging), c.shown) << c.name;
        EXPECT_EQ(paging.itemCount, c.records) << c.name;
        EXPECT_EQ(paging.isLoading, c.status == core_module::DataLoadingStatus::loading) << c.name;
        EXPECT_EQ(paging.error.has_value(), c.status == core_module::DataLoadingStatus::failure) << c.name;
    }

    // The filter in force before the sheet was opened. Its amounts of 5 and 9 must both give way
    // to what the sheet holds.
    ShiftHandoverFilter given{.keyword = "0225", .amountMin = "5", .amountMax = "9"};
    ShiftHandoverFilter dates{.openStartTime = QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                              .openEndTime = QDateTime(QDate(2024, 2, 2), QTime(23, 59, 59, 999))};
    // The sheet replaces amounts and dates but leaves the keyword, which has its own field on the
    // page. " 12.5 " is trimmed, and the empty maximum removes the 9 and does not become 0.
    const auto applied =
        ShiftHandoverRecordsFilterSheet::applied(given, QStringLiteral(" 12.5 "), QString(), dates);
    EXPECT_EQ(applied.keyword, "0225") << "the keyword stays";
    EXPECT_EQ(applied.amountMin, "12.5");
    EXPECT_EQ(applied.amountMax, std::nullopt) << "an empty amount is absent";
    EXPECT_EQ(applied.openStartTime, dates.openStartTime);
    EXPECT_FALSE(applied.handoverStartTime);
}

// The page fixture in a narrow window, with a root navigator whose pushed routes are turned into
// widgets by pushed().
class ShiftHandoverMobileTest : public ShiftHandoverPageTest, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShiftHandoverPageTest::SetUp());
        showRootWindow(QSize(420, 860));
    }
    // The built page goes before the routes are popped, since it was made from one of them and
    // keeps that route's address. The root route itself stays on the stack.
    void TearDown() override {
        built.reset();
        while (root->stack().size() > 1) root->pop();
        pavu_test::drainPostedEvents();
        core_module::DI::unregister<core_module::AppNavigator>();
        ShiftHandoverPageTest::TearDown();
    }
    // Leaves out forceDesktop, so the width alone decides which layout is shown.
    ShiftHandoverPage& openNarrowPage() {
        page = std::make_unique<ShiftHandoverPage>(ShiftHandoverPage::Params{.repository = repository});
        page->resize(420, 860);
        page->show();
        return *page;
    }
    // The page of the route pushed last under that name, built as the shell builds it.
    template <class Page>
    Page* pushed(const char* routeName) {
        // Returns null while another route, or none, is on top, so callers can ask again and again
        // until the navigation has happened.
        const auto top = root->top();
        if (!top || !top->page() || top->page()->routeName() != QString::fromLatin1(routeName))
            return nullptr;
        // The widget remembers which route it was built from. Asking again for the same route
        // gives the same widget with its state, and a new route replaces it.
        if (!built || built->property("routeOf").value<void*>() != top.get()) {
            built.reset(posRoutePages().at(QString::fromLatin1(routeName))(*top->page()));
            built->setProperty("routeOf", QVariant::fromValue<void*>(top.get()));
            built->resize(420, 860);
            built->show();
        }
        return qobject_cast<Page*>(built.get());
    }
    // The one page built last. A test that needs the page below to live on has to move it out
    // before the next one is built.
    std::unique_ptr<QWidget> built;
};

// The narrow layout's round: the figures shown, the balanced note coming and going, a handover
// observed while it is under way, and the change to the desktop layout.
TEST_F(ShiftHandoverMobileTest, MyShiftShowsTheRunningShiftAndHandsItOver) {
    auto& shown = openNarrowPage();
    auto* mine = shown.mobileLayout();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(shown.shownLayout(), mine) << "a narrow window shows My Shift";
    ASSERT_TRUE(pavu_test::spinUntil([&] { return mine->showsRunningShift(); }));
    const auto shift = *shown.bloc().state().currentShift;
    EXPECT_EQ(mine->shiftNumber()->text(), shiftNumberWithHash(shift.shiftNo));
    const auto figures = mine->figureTexts();
    ASSERT_EQ(figures.size(), 6);
    EXPECT_EQ(figures[1], formatShiftAmount(shift.expectedCash()));
    EXPECT_EQ(figures[5], QString::number(shift.orderCount)) << "the count as a plain integer";
    type(mine->actualCashField(), QStringLiteral("1"));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !mine->balanceNote()->isVisibleTo(mine); }));
    type(mine->actualCashField(), QString::fromStdString(shift.expectedCash()));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return mine->balanceNote()->isVisibleTo(mine); }));
    shoot("shift_handover_my_shift.png");

    type(mine->actualCashField(), QStringLiteral("1"));
    mine->reasonArea()->setPlainText(QStringLiteral("counted twice"));
    // The answer is held back so that the loading state lasts long enough to be looked at.
    server.addFault({.path = "/api/pos/posHandover/close", .hold = true});
    ASSERT_TRUE(mine->handoverButton()->gestureDetector()->tap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !mine->handoverButton()->isEnabled(); }))
        << "not pressable while the bloc loads";
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("close").size() == 1; }));
    // The request has arrived but is not answered yet, so a second tap could send a second
    // handover if the button were enabled.
    EXPECT_FALSE(mine->handoverButton()->isEnabled());
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !mine->showsRunningShift(); }));
    EXPECT_TRUE(mine->openButton()->isEnabled());
    EXPECT_EQ(mine->openingCashField()->textBox()->text(), "0");
    // The same page is widened and must switch layouts by itself, with no page opened anew.
    shown.resize(1100, 760);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.shownLayout() == shown.deskLayout(); }));
}

// The audit of the desktop page applied to the two narrow screens. The window is made taller than
// a phone so that the whole shift is laid out at once.
TEST_F(ShiftHandoverMobileTest, EveryNarrowPartDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    auto& shown = openNarrowPage();
    page->resize(420, 1300);
    auto* mine = shown.mobileLayout();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return mine->showsRunningShift(); }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemFaults(*page).join(QLatin1Char('\n')).toStdString(), "") << "my shift";

    mine->recordButton()->click();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return pushed<ShiftHandoverRecordsPage>("ShiftHandoverRecordsRoute"); }));
    auto* records = pushed<ShiftHandoverRecordsPage>("ShiftHandoverRecordsRoute");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return records->layout()->list()->builtItemCount() > 0; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(pavu_test::designSystemFaults(*records).join(QLatin1Char('\n')).toStdString(), "")
        << "the records";
}

TEST_F(ShiftHandoverMobileTest, RecordsSearchPageAndOpenTheirDetails) {
    auto& shown = openNarrowPage();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    shown.mobileLayout()->recordButton()->click();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return pushed<ShiftHandoverRecordsPage>("ShiftHandoverRecordsRoute"); }));
    auto* recordsPage = pushed<ShiftHandoverRecordsPage>("ShiftHandoverRecordsRoute");
    auto* records = recordsPage->layout();
    // The records page searches once by itself when it opens, and the request counts below build
    // on this first one.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return records->list()->builtItemCount() > 0; }));
    EXPECT_TRUE(records->list()->pagingState().hasNextPage);

    // every change searches; blanks alone search without a keyword
    records->searchField()->setFocus();
    QTest::keyClicks(records->searchField(), QStringLiteral("02"));
    // Two keys bring two searches, so one and two make three. The desktop history waits for the
    // typing to stop, and this field does not.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 3; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    EXPECT_EQ(shown.bloc().state().filter.keyword, "02");
    // The selected text is replaced by one blank, a single change and so a single search. The
    // blank is no keyword, so the body has no number key.
    records->searchField()->selectAll();
    QTest::keyClicks(records->searchField(), QStringLiteral(" "));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 4; }));
    EXPECT_FALSE(shown.bloc().state().filter.keyword);
    EXPECT_FALSE(ordered_json::parse(requestsTo("record").back().body).contains("number"));

    // the sheet's filter, then the next page while there is one
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    records->applyFilter(ShiftHandoverFilter{.amountMin = "10"});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 5; }));
    EXPECT_EQ(ordered_json::parse(requestsTo("record").back().body)["orderAmountStart"], "10");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    // An empty filter takes the minimum off again, so that all 25 shifts, and with them a second
    // page, are back.
    records->applyFilter({});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == 6; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    records->loadMore();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shown.bloc().state().pageIndex == 2; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    EXPECT_FALSE(shown.bloc().state().hasMoreData);
    // 25 shifts with 20 on the first page leave 5. The list shows these alone and does not add
    // them to the rows before.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return records->list()->builtItemCount() == 5; }))
        << "the list holds exactly the page the bloc holds";
    const auto before = requestsTo("record").size();
    // Two calls but one request: loadMore() does nothing on the last page, so the one that is sent
    // comes from the refresh.
    records->loadMore();
    records->list()->refresh();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("record").size() == before + 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown.bloc().runningHandlers() == 0; }));
    EXPECT_EQ(requestsTo("record").size(), before + 1) << "no next page past the last one";

    // a card opens its shift's details
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* card = records->list()->findChild<ShiftHandoverRecordCard*>();
    ASSERT_NE(card, nullptr);
    card->press();
    // pushed() destroys the widget it holds when it builds another, so the records page is moved
    // out first.
    std::unique_ptr<QWidget> keptRecords = std::move(built);  // the records page stays below
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return pushed<ShiftHandoverDetailsPage>("ShiftHandoverDetailsRoute"); }));
    auto* details = pushed<ShiftHandoverDetailsPage>("ShiftHandoverDetailsRoute")->layout();
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return details->shows() == ShiftHandoverDetailsMobileLayout::Shows::record; }));
    const auto s = pos_module::PosTexts::current();
    const auto payments = details->paymentTexts();
    EXPECT_EQ(payments.mid(0, 2), (QStringList{s.order_type(), s.retail_order()}));
    EXPECT_TRUE(payments.contains(s.total_amount()));
    EXPECT_TRUE(payments.contains(s.total_refund_amount()));
    EXPECT_TRUE(payments.contains(QStringLiteral("M-PESA")));
    EXPECT_FALSE(shown.bloc().isClosed());

    // an id nobody knows
    auto unknown = std::make_unique<ShiftHandoverDetailsMobileLayout>(page->sharedBloc(), "987654");
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return unknown->shows() == ShiftHandoverDetailsMobileLayout::Shows::nothing; }));
}

// ---- the shift tab of the store operations ----

TEST_F(ShiftHandoverTest, TheOperationsShiftTabKeepsItsPageAcrossTheHome) {
    openStoreDatabases();
    // The stub grants six permission codes, and the home shows six cards for them below.
    auto user = std::make_shared<testing::UserOpenServiceStub>();
    user->granted = service_module::OpenUserPermission::fromCodes({"ShiftHandover_see", "transfer_see",
                                                                   "stock_see", "OrderChannel_see",
                                                                   "posRedemption_see", "stock_export"});
    // The operations page takes no services as arguments, so they are registered here and
    // unregistered at the end, after the page has been destroyed.
    core_module::DI::registerSingleton<service_module::UserOpenService>(user);
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
    // This item is shared between tests, so one left over could open a tab of its own.
    pendingStoreOperationsItem().reset();
    auto operations = std::make_unique<StoreOperationsPage>();
    operations->resize(1200, 760);
    operations->show();
    auto& desk = *operations->layout();
    ASSERT_EQ(desk.homeCards().size(), 6u);
    operations->bloc().add(StoreOperationsAddTabEvent{StoreOperationsItem::shiftHandover});
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return desk.pageOf(StoreOperationsItem::shiftHandover) != nullptr; }));
    auto* shift = qobject_cast<ShiftHandoverPage*>(desk.pageOf(StoreOperationsItem::shiftHandover));
    ASSERT_NE(shift, nullptr);
    EXPECT_TRUE(shift->forceDesktop());
    EXPECT_EQ(shift->mobileLayout(), nullptr) << "the tab is desktop at every width";
    shift->deskLayout()->historyTabButton()->click();
    auto* history = shift->deskLayout()->historyTab();
    // set as the accessibility interface sets it: the operations page listens for scanned digits
    history->keywordField()->setText(QStringLiteral("0224"));
    // Setting the text of a line edit by program does not emit textEdited, so the signal the
    // search listens to is emitted by hand.
    Q_EMIT history->keywordField()->textEdited(history->keywordField()->text());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shift->bloc().state().records.size() == 1; }))
        << shift->bloc().state().records.size() << " rows after " << requestsTo("record").size()
        << " searches, " << (requestsTo("record").empty() ? std::string() : requestsTo("record").back().body);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shift->bloc().runningHandlers() == 0; }));
    // A copy taken before the tabs are switched, to compare the rows with afterwards.
    const auto rows = shift->bloc().state().records;
    pavu_test::drainPostedEvents();
    // Emptied so that the checks at the end see only the requests caused by leaving the tab and
    // coming back.
    server.clearRequests();

    desk.tabs()[0]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return operations->bloc().state().currentIndex == 0; }));
    pavu_test::drainPostedEvents();
    const auto out = pavu_test::binaryDir() / "store_operations_home_with_shift_tab.png";
    ASSERT_TRUE(operations->grab().save(QString::fromStdString(out.string())));
    desk.tabs()[1]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("current").size() == 1; }))
        << "the tab asks for the shift again when it comes back";
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shift->bloc().runningHandlers() == 0; }));
    // Pointers are compared, so a new page with the same contents would fail too.
    EXPECT_EQ(desk.pageOf(StoreOperationsItem::shiftHandover), shift) << "the same page, not a new one";
    EXPECT_TRUE(shift->deskLayout()->showsHistory());
    EXPECT_EQ(history->keywordField()->text(), "0224");
    EXPECT_EQ(shift->bloc().state().filter.keyword, "0224");
    EXPECT_EQ(shift->bloc().state().records, rows);
    // Coming back asks for the shift and its summary but not for the history, whose rows are still
    // there.
    for (const auto& request : server.requests())
        EXPECT_TRUE(request.path == "/api/pos/posHandover/current" ||
                    request.path == "/api/pos/posHandover/summary")
            << request.path;

    operations.reset();
    core_module::DI::unregister<zq_http_kit::ApiService>();
    core_module::DI::unregister<service_module::UserOpenService>();
}

// The narrow home's Daily Report: the open shift's figures as the shift page counts them, and a
// sale the server books afterwards counts in when the home asks again.
TEST_F(ShiftHandoverTest, TheHomesDailyReportCountsWhatTheShiftCounts) {
    openStoreDatabases();
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
    // Made by the factory, which takes its session from the app and not from the fixture, so that
    // it looks for the shift the way the home does.
    const auto shiftPage = await(ShiftHandoverRemoteRepository::create()->loadCurrentShift());
    ASSERT_TRUE(shiftPage.isRight() && shiftPage.right()) << "the seed's shift is open";
    const ShiftHandoverRecord& counted = *shiftPage.right();

    PosDashboardBloc home(PosDashboardSession{});
    // True once the figures are there and count this many orders. Checking the number as well
    // keeps the wait from ending on the figures of an earlier load.
    const auto figuresShown = [&](int64_t orders) {
        const auto& figures = home.state().statData;
        return figures && figures->orderCount == QString::number(orders);
    };
    home.add(PosDashboardStatEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return figuresShown(counted.orderCount); }));
    EXPECT_EQ(home.state().statData->totalAmount, QString::fromStdString(counted.orderAmount));
    EXPECT_EQ(home.state().statData->refundCount, QString::number(counted.returnCount));

    // A sale with just the fields that place it: store 311, the open shift and an amount. It is
    // posted to the server directly and does not pass through the local database.
    data_module::OrdersVo sale;
    sale.form.emplace();
    sale.form->number = "PS-HOME-1";
    sale.form->status = "1";
    sale.form->actual = "250";
    sale.form->retailerId = 311;
    sale.form->shiftId = counted.id;
    ASSERT_TRUE(await(data_module::saveOrder(*api, sale.toJson())).isRight());
    home.add(PosDashboardStatEvent{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return figuresShown(counted.orderCount + 1); }))
        << home.state().toString().toStdString();
    // The bloc is closed only when nothing is running, because a handler still under way would go
    // on using the API service unregistered next.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *home.runningHandlers() == 0; }));
    home.close();
    core_module::DI::unregister<zq_http_kit::ApiService>();
}

// The narrow home shows the day's figures as it comes up after the day's sales: the open shift's, the
// sale still waiting in the store's database for its upload counted in.
TEST_F(ShiftHandoverTest, TheNarrowHomeShowsTheDaysFiguresWithTheSaleWaitingForItsUpload) {
    openStoreDatabases();
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
    auto body = ordered_json::parse(in);
    body["form"]["number"] = "W-HOME";
    body["form"]["paymentRequestId"] = "req-W-HOME";
    body["form"]["shiftId"] = "5120";
    body["form"]["shiftHandoverId"] = "5120";
    body["form"]["actual"] = "535";
    body["settlementList"] =
        ordered_json::array({{{"paymentTypeDesc", "Cash"}, {"amount", "535"}, {"confirmStatus", 1}}});
    data_module::OrderInsertOrderMessage insert;
    insert.storeId = 311;
    insert.order = data_module::JsonMap(body);
    // The insert is awaited, so the sale is already waiting in the database when the home comes
    // up.
    ASSERT_TRUE(await(worker.sendMessage<bool>(std::move(insert))).isRight());
    const auto loaded = await(repository->loadCurrentShift());
    ASSERT_TRUE(loaded.isRight() && loaded.right()) << "the seed's shift is open";
    const ShiftHandoverRecord& counted = *loaded.right();
    // 42 orders on the server and the one waiting here. Asserted first, so that the text "43"
    // expected below rests on a figure already shown to be right.
    ASSERT_EQ(counted.orderCount, 43) << "the seed's shift and the waiting sale";

    // the home asks for the signed-in cashier's shift in the signed-in store, as the shift page does
    core_module::DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
    auto cashier = std::make_shared<testing::UserOpenServiceStub>();
    cashier->id = testing::kFixtureUserId;
    core_module::DI::registerSingleton<service_module::UserOpenService>(cashier);
    auto home = std::make_shared<PosDashboardBloc>(PosDashboardSession{});
    {
        // The layout lives in a block of its own, so it is gone before the bloc it listens to is
        // closed.
        PosDashboardMobileLayout narrow({.bloc = home, .user = cashier, .toast = [](const QString&) {}});
        narrow.resize(420, 860);
        narrow.show();
        // Taken from the shift as the repository loaded it, so the home is compared with the shift
        // page's source and not with numbers written down twice.
        const PosHomeFigures expected{.orderNums = "43",
                                      .totalAmount = core_module::MoneyFormatter::format(counted.orderAmount),
                                      .members = "0",
                                      .refundedNums = QString::number(counted.returnCount)};
        ASSERT_TRUE(pavu_test::spinUntil([&] { return narrow.shownFigures() == expected; }))
            << narrow.shownFigures().orderNums.toStdString() << " "
            << narrow.shownFigures().totalAmount.toStdString();
        // Guards the comparison above: if the shift's amount were zero, a home that had loaded
        // nothing could pass as correct.
        EXPECT_NE(expected.totalAmount, core_module::MoneyFormatter::format(QStringLiteral("0")));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *home->runningHandlers() == 0; }));
    }
    home->close();
    core_module::DI::unregister<service_module::UserOpenService>();
    core_module::DI::unregister<PosSession>();
    core_module::DI::unregister<zq_http_kit::ApiService>();
}

// The state's text names every field in order, the nested states and the details lines too.
TEST(ShiftHandoverStateText, ReadsEveryFieldInOrder) {
    ShiftHandoverState state;
    // Only some fields are set, so the text also shows how the defaults are written: an optional
    // without a value as null, an empty list as [], the opening cash as 0 and the empty count as
    // nothing after its colon.
    state.dataStatus = core_module::DataLoadingStatus::success;
    state.totalSize = 3;
    state.retailOrderDetails.handoverId = "H1";
    // A line of details is written as number, method and amount with slashes between, so this one
    // reads N1/Cash/5.
    state.retailOrderDetails.details = {
        ShiftOrderDetail{.number = "N1", .paymentMethod = "Cash", .amount = "5"}};
    state.refundDetails.details = {ShiftRefundDetail{.number = "R1", .paymentMethod = "Card", .amount = "2"}};
    state.handoverReasonInput = "late";
    EXPECT_EQ(
        state.toString(),
        "ShiftHandoverState(dataStatus: success, errorMessage: null, currentShift: null, records: [], "
        "pageIndex: 1, totalSize: 3, hasMoreData: false, filter: " +
            ShiftHandoverFilter{}.toString() +
            ", selectedRecordDetail: ShiftHandoverRecordDetailState(loading: false, handoverId: null, "
            "requestKey: null, record: null), retailOrderDetails: ShiftHandoverOrderDetailsState(loading: "
            "false, handoverId: H1, requestKey: null, paymentMethod: null, details: [N1/Cash/5]), "
            "refundDetails: ShiftHandoverRefundDetailsState(loading: false, handoverId: null, requestKey: "
            "null, paymentMethod: null, details: [R1/Card/2]), openingCashInput: 0, actualCashInput: , "
            "handoverReasonInput: late)");
}

}  // namespace
}  // namespace pos_module
