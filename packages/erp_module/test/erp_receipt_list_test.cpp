// The payment receipt list against the dev server's seed: the request bodies, paging with its
// totals, refreshes overtaking held loads, the bus event, the filter sheet, the cards and tags.
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/receipt/bloc/receive_payment_list_bloc.h"
#include "erp_module/src/receipt/screen/receive_payment_list_item_card.h"
#include "erp_module/src/receipt/screen/receive_payment_list_page.h"
#include "erp_module/src/receipt/vo/receive_payment_card_text.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "erp_module/src/receipt/widget/receive_payment_filter_bottom_sheet.h"
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/ui/erp_filter_date_range_section.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// A refresh asks both paths and a further page asks the first one alone, so the tests count the
// two separately.
constexpr const char* kReceiptListPath = "/api/business/receiptOrder/record";
constexpr const char* kReceiptTotalPath = "/api/business/receiptOrder/getTotalAmount";
// The dev server's totals of the seed's receipts (receipt_order_record.json), offset and not.
constexpr const char* kReceiptSeedTotal = "62474.50";
constexpr const char* kReceiptSeedOffset = "25050.75";

// Builds one page in the server's envelope. The size reads 30 whatever the count, and a null total
// leaves the key out rather than sending null. Ids start at 9000 on every page, so pages built
// here share ids and only the prefix of the numbers tells them apart: count 2 with prefix "B"
// gives B0 and B1.
std::string receiptListReply(int count, std::optional<int64_t> total, int64_t current = 1,
                             const char* prefix = "X") {
    std::vector<json> records;
    for (int i = 0; i < count; ++i)
        records.push_back({{"id", 9000 + i}, {"number", std::string(prefix) + std::to_string(i)}});
    json info = {{"size", 30}, {"current", current}, {"data", records}};
    if (total) info["total"] = *total;
    return json{{"code", "1"}, {"message", ""}, {"info", info}}.dump();
}

// A refusal is told by its code, anything but the "1" of the good replies here. The message is
// what the tests then look for in the paging error or the toast.
std::string receiptListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// The caller passes the whole info object, so a test can leave single keys out; an empty object
// stands for totals that came without figures.
std::string receiptTotalReply(json info) {
    return json{{"code", "1"}, {"message", ""}, {"info", std::move(info)}}.dump();
}

// The body with PAGE for its page number.
std::string receiptBody(const std::string& narrowing, const std::string& keyword, const std::string& payee) {
    // The result is compared as text, so the order of the keys counts as much as their values. The
    // payee is put in unquoted, which lets the callers pass null as well as a number; the keyword
    // is quoted but not escaped, so it must hold no quotes or backslashes.
    return R"({"page":PAGE,"size":30,)" + narrowing + R"(,"appKeyWord":")" + keyword +
           R"(","customerType":)" + payee + "}";
}

// The form sent while no filter was ever set: the three lists are null here, where a filter that
// exists but is empty sends [] for them.
constexpr const char* kReceiptNoNarrowing =
    R"("startTime":null,"endTime":null,"number":null,"nucleus":null,"orderStatusList":null,)"
    R"("customerId":null,"retailerId":null)";

// Sets both dates, two customers, two statuses and the offset state. The end time carries 999
// milliseconds, which the request body drops: it is expected there as "2026-12-18 23:59:59".
ReceivePaymentFilterData receiptFullFilter() {
    ReceivePaymentFilterData filter;
    filter.customerType = kReceiptCustomerPayee;
    filter.startTime = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    filter.endTime = QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59, 999));
    CustomerEntity named;
    named.id = 30401;
    named.name = "Mwangaza Stores";
    filter.customers = {named, CustomerEntity{}};  // a customer without id filters by 0
    filter.statusList = {10, 11};
    filter.nucleus = 1;
    return filter;
}

// A test works either on a whole page through open() or on a bare bloc through ownBloc(); state()
// and the helpers built on it read whichever is there. The request counts run from the start of
// the test or the last clearRequests(), so each wait names the exact number of requests expected
// by then.
class ErpReceiptListTest : public ErpServedScreenTest {
protected:
    // The page and the bloc go before the base fixture tears down what they were using. In a test
    // without a page the pointer is null and the delete does nothing.
    void TearDown() override {
        delete page;
        if (bloc) bloc->close();
        bloc.reset();
        ErpServedScreenTest::TearDown();
    }

    // Waits for the first list reply but not for the totals, so a test that reads the header has
    // to wait for them itself. The count must stand at 0 beforehand: opening a second page needs
    // clearRequests() first. A failed assertion here leaves this helper only, not the calling
    // test.
    void open() {
        page = new ReceivePaymentListPage;
        // Adding the page to the layout makes it a child of the window, which is how it gets shown
        // and laid out.
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 1 && !loading(); }));
    }
    // The new bloc loads its first page and totals without any event being added. A second call
    // destroys the former bloc, so references from an earlier call must no longer be used.
    ReceivePaymentListBloc& ownBloc() {
        bloc = std::make_unique<ReceivePaymentListBloc>();
        return *bloc;
    }
    // The page's bloc wins when there is a page. One of the two must exist, since a missing bloc
    // is not checked for.
    const ReceivePaymentListState& state() const { return page ? page->bloc()->state() : bloc->state(); }
    bool loading() const { return state().pagingState.isLoading; }
    // The first load with its totals: the dev server writes every figure with its cents, where a
    // refresh resets the offset amount to "0".
    bool settled(std::size_t pages, std::size_t totals) const {
        // The loading flag covers the list alone, so the offset amount serves as the sign that the
        // totals came too: a refresh sets it to "0", and the server's own zero is written
        // differently. It never turns true after totals that failed or lacked their keys; those
        // tests wait on other signs.
        return countTo(kReceiptListPath) == pages && countTo(kReceiptTotalPath) == totals && !loading() &&
               state().totalOffsetAmount != "0";
    }
    // A record without a number still takes its place, as an empty text, so the size of the result
    // is the number of rows.
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& record : state().pagingState.items()) numbers.push_back(record.number.value_or(""));
        return numbers;
    }
    // Looks through the cards the page holds now and scrolls 200 pixels further down for each
    // round without a match. It never scrolls back up, so a card higher in the list is found only
    // while the page still holds it. Gives null when the wait runs out.
    ReceivePaymentListItemCard* cardOf(int64_t id) {
        ReceivePaymentListItemCard* found = nullptr;
        spinUntil([&] {
            for (auto* card : page->cards())
                if (card->receiptId() == id) found = card;
            if (!found) {
                auto* bar = page->list()->scrollArea()->verticalScrollBar();
                bar->setValue(bar->value() + 200);
            }
            return found != nullptr;
        });
        return found;
    }
    ReceivePaymentFilterBottomSheet* openSheet() {
        page->openFilter();
        ReceivePaymentFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            // Closed sheets are removed through deferred deletion, which Qt does not carry out in
            // ordinary event processing from a nested call. Forcing it here keeps the search from
            // returning a sheet that was closed before.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<ReceivePaymentFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // Closed means destroyed, not just hidden. Once this returns true, the test's old sheet
    // pointer is dangling and has to be set again from openSheet().
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<ReceivePaymentFilterBottomSheet*>() == nullptr;
        });
    }
    // Waits until the sheet's data differs from a copy taken before the tap. It therefore suits
    // only taps that change something; tapping a choice that stays as it is would run into the
    // timeout. An unknown label adds a failure and gives false.
    static bool tapChip(PavuChipSelector<int64_t>* chips, const QString& label,
                        ReceivePaymentFilterBottomSheet* sheet) {
        for (auto* chip : chips->chips())
            if (chip->label() == label) {
                const auto before = sheet->data();
                chip->tap();
                return spinUntil([&] { return !(sheet->data() == before); });
            }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return false;
    }

    // Turns null by itself when the page is deleted, which lets a test delete its page midway and
    // open another one into the same member.
    QPointer<ReceivePaymentListPage> page;
    std::unique_ptr<ReceivePaymentListBloc> bloc;
};

// Checks the body twice for each case: built directly for page 2, and as sent by a bloc for its
// first page, its totals and a further page. Each case runs with its own bloc.
TEST_F(ErpReceiptListTest, BothBodiesCarryEveryKeyInOrderForEachFilter) {
    struct Case {
        const char* name;
        std::optional<ReceivePaymentFilterData> filter;
        std::string body;
    };
    ReceivePaymentFilterData partly;
    partly.statusList = {5};
    ReceivePaymentFilterData stores;
    stores.customerType = kReceiptStorePayee;
    BottomSheetSelectorEntity store;
    store.id = 12;
    // The second store has no id and is expected in the request as 0, giving [12,0], rather than
    // being left out.
    stores.stores = {store, BottomSheetSelectorEntity{}};
    const Case cases[] = {
        {"no filter: every narrowing key null", std::nullopt, receiptBody(kReceiptNoNarrowing, "kw", "null")},
        {"an empty filter: empty lists", ReceivePaymentFilterData{},
         receiptBody(R"("startTime":null,"endTime":null,"number":null,"nucleus":null,"orderStatusList":[],)"
                     R"("customerId":[],"retailerId":[])",
                     "kw", "null")},
        {"partly set", partly,
         receiptBody(R"("startTime":null,"endTime":null,"number":null,"nucleus":null,"orderStatusList":[5],)"
                     R"("customerId":[],"retailerId":[])",
                     "kw", "null")},
        {"fully set, customer payee", receiptFullFilter(),
         receiptBody(R"("startTime":"2026-12-01 00:00:00","endTime":"2026-12-18 23:59:59","number":null,)"
                     R"("nucleus":1,"orderStatusList":[10,11],"customerId":[30401,0],"retailerId":[])",
                     "kw", "1")},
        {"store payee", stores,
         receiptBody(R"("startTime":null,"endTime":null,"number":null,"nucleus":null,"orderStatusList":[],)"
                     R"("customerId":[],"retailerId":[12,0])",
                     "kw", "3")},
    };
    // Takes the body by value, so the case keeps its PAGE mark and can be filled in again with
    // another number. A body without the mark would make replace throw, since find would give no
    // position.
    const auto withPage = [](std::string body, const char* number) {
        body.replace(body.find("PAGE"), 4, number);
        return body;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ordered JSON type keeps the keys as they were inserted; the plain one sorts them by
        // name and would hide a wrong order.
        EXPECT_EQ(nlohmann::ordered_json(receiptOrderRecordBody(receiptOrderQuery("kw", c.filter), 2)).dump(),
                  withPage(c.body, "2"));
        // Sets the counts back to 0, so that the waits below count this case's requests alone.
        server.clearRequests();
        auto& b = ownBloc();
        ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
        if (c.filter) {
            b.add(ReceivePaymentListFilter{*c.filter});
            ASSERT_TRUE(spinUntil([&] { return settled(2, 2); }));
        }
        // The keyword comes last, after the filter, so this request has to carry both. With a
        // filter it is the third one: first load, filter, refresh.
        b.add(ReceivePaymentListRefresh{"kw"});
        const std::size_t pages = c.filter ? 3 : 2;  // the filter refreshes once more
        ASSERT_TRUE(spinUntil([&] { return settled(pages, pages); }));
        EXPECT_EQ(sentTo(kReceiptListPath).back(), withPage(c.body, "1"));
        EXPECT_EQ(sentTo(kReceiptTotalPath).back(), withPage(c.body, "1"));
        // The fault answers the coming request for page 2 with an empty page that names itself as
        // 2. It is used up after one request, so the next case meets the server's own answers
        // again.
        server.addFault({.path = kReceiptListPath, .body = receiptListReply(0, 0, 2), .times = 1});
        b.add(ReceivePaymentListLoadMore{});
        // settled() would add nothing here, as a further page leaves the totals alone; the list
        // count and the loading flag are enough.
        ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == pages + 1 && !loading(); }));
        EXPECT_EQ(sentTo(kReceiptListPath).back(), withPage(c.body, "2"));
        EXPECT_EQ(countTo(kReceiptTotalPath), pages);  // a further page asks no totals
        // Closed before the next case replaces it, so this bloc takes no part in the requests
        // counted there.
        b.close();
    }
}

TEST_F(ErpReceiptListTest, TheStandInNarrowsByKeywordStatusAndPayee) {
    auto& b = ownBloc();
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    EXPECT_EQ(b.state().total, 14);
    EXPECT_EQ(shownNumbers().size(), 14u);
    // All 14 receipts fit on the first page of 30, so no further page is offered.
    EXPECT_FALSE(b.state().pagingState.hasNextPage);
    ReceivePaymentFilterData pending;
    pending.statusList = {5};
    b.add(ReceivePaymentListFilter{pending});
    ASSERT_TRUE(spinUntil([&] { return settled(2, 2) && b.state().total == 2; }));
    EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"RO20261201006", "RO20261204011"}));
    // The status stays set while the payee is added, and the result shrinks from 2 to 1: the
    // narrowing keys apply together.
    pending.customerType = kReceiptStorePayee;
    b.add(ReceivePaymentListFilter{pending});
    ASSERT_TRUE(spinUntil([&] { return settled(3, 3) && b.state().total == 1; }));
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"RO20261204011"});
    // A filter with empty lists narrows nothing, so all 14 come back. It also clears the way for
    // the keyword below, which would otherwise be combined with the former status and payee.
    b.add(ReceivePaymentListFilter{ReceivePaymentFilterData{}});
    ASSERT_TRUE(spinUntil([&] { return settled(4, 4) && b.state().total == 14; }));
    b.add(ReceivePaymentListRefresh{"mwangaza"});  // the payee's name, any case
    ASSERT_TRUE(spinUntil([&] { return settled(5, 5); }));
    EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"RO20261201005", "RO20261202007", "RO20261203009"}));
}

TEST_F(ErpReceiptListTest, PagesFollowTheServersCountersAndTheTotalsTheirKeys) {
    auto& b = ownBloc();
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    EXPECT_EQ(b.state().totalAmount, kReceiptSeedTotal);
    EXPECT_EQ(b.state().totalOffsetAmount, kReceiptSeedOffset);

    // 1 x 30 < 75: more to come; two load-mores append pages 2 and 3 in order
    server.addFault({.path = kReceiptListPath, .body = receiptListReply(30, 75, 1, "A"), .times = 1});
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 2 && !loading(); }));
    EXPECT_TRUE(b.state().pagingState.hasNextPage);
    EXPECT_EQ(b.state().total, 75);
    server.addFault(
        {.path = kReceiptListPath, .body = receiptListReply(30, std::nullopt, 2, "B"), .times = 1});
    b.add(ReceivePaymentListLoadMore{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 3 && !loading(); }));
    EXPECT_EQ(b.state().total, 75);                   // no total on a further page keeps the one shown
    EXPECT_FALSE(b.state().pagingState.hasNextPage);  // without a total nothing more is promised
    server.addFault({.path = kReceiptListPath, .body = receiptListReply(15, 75, 3, "C"), .times = 1});
    // The event is sent although hasNextPage is false, and page 3 is still asked for: the flag
    // does not hold the bloc back from loading.
    b.add(ReceivePaymentListLoadMore{});
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 4 && !loading(); }));
    // The keys are the numbers of the pages loaded, in the order they were appended.
    EXPECT_EQ(b.state().pagingState.keys, (std::vector<int64_t>{1, 2, 3}));
    const auto numbers = shownNumbers();
    // 30 + 30 + 15 rows. Index 30 is the first row of the second page, and index 74 is 74 - 60 =
    // 14 in the third, hence "C14".
    ASSERT_EQ(numbers.size(), 75u);
    EXPECT_EQ(numbers[0], "A0");
    EXPECT_EQ(numbers[30], "B0");
    EXPECT_EQ(numbers[74], "C14");
    EXPECT_FALSE(b.state().pagingState.hasNextPage);  // 3 x 30 is not below 75
    EXPECT_NE(sentTo(kReceiptListPath).back().find(R"("page":3,)"), std::string::npos);

    // a refresh's page without a total reads 0; totals without their keys read "0"
    server.addFault({.path = kReceiptListPath, .body = receiptListReply(2, std::nullopt), .times = 1});
    server.addFault({.path = kReceiptTotalPath, .body = receiptTotalReply(json::object()), .times = 1});
    b.add(ReceivePaymentListRefresh{});
    // settled() cannot be used, because the offset amount stays at "0" here. The total amount
    // keeps its old figure until the new totals arrive, so its change to "0" shows that they did.
    // The totals were asked 3 times against 5 list requests, as the two further pages asked none.
    ASSERT_TRUE(spinUntil([&] {
        return countTo(kReceiptListPath) == 5 && countTo(kReceiptTotalPath) == 3 && !loading() &&
               b.state().totalAmount == "0";
    }));
    EXPECT_EQ(b.state().total, 0);
    EXPECT_EQ(b.state().totalOffsetAmount, "0");
}

TEST_F(ErpReceiptListTest, ARefreshResetsItsFiguresKeepsOrReplacesTheKeywordAndTheBusEventKeepsBoth) {
    auto& b = ownBloc();
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    // Both answers are held back so that the state between the request and its reply can be looked
    // at. Without a body of their own, they are the server's real answers once released.
    server.addFault({.path = kReceiptListPath, .times = 1, .hold = true});
    server.addFault({.path = kReceiptTotalPath, .times = 1, .hold = true});
    b.add(ReceivePaymentListRefresh{"RO2026120"});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    {
        const auto& s = b.state();
        EXPECT_TRUE(s.pagingState.isLoading);
        EXPECT_TRUE(s.pagingState.keys.empty());
        // The row count and the offset amount drop at once, when the refresh starts, and not when
        // its reply arrives.
        EXPECT_EQ(s.total, 0);
        EXPECT_EQ(s.totalOffsetAmount, "0");
        EXPECT_EQ(s.totalAmount, kReceiptSeedTotal);  // kept until the new totals come
        EXPECT_EQ(s.searchKeyword, "RO2026120");
    }
    server.releaseHeld();
    // the receipts numbered so: 46,223.75, 8,800.00 of it offset
    ASSERT_TRUE(spinUntil([&] { return settled(2, 2) && b.state().totalOffsetAmount == "8800.00"; }));
    EXPECT_EQ(b.state().totalAmount, "46223.75");
    EXPECT_EQ(shownNumbers().size(), 10u);

    b.add(ReceivePaymentListFilter{receiptFullFilter()});
    ASSERT_TRUE(spinUntil([&] { return settled(3, 3); }));
    // A refresh without a keyword keeps the one in use, which differs from a refresh with an empty
    // text: that one replaces it, as the end of this test shows.
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return settled(4, 4); }));
    EXPECT_NE(sentTo(kReceiptListPath).back().find(R"("appKeyWord":"RO2026120")"), std::string::npos);
    // The event goes over the bus without naming the bloc, which has to pick it up itself and
    // reload with its current keyword and filter.
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] { return settled(5, 5); }));
    EXPECT_EQ(b.state().searchKeyword, "RO2026120");
    EXPECT_EQ(b.state().filterData, receiptFullFilter());
    EXPECT_NE(sentTo(kReceiptListPath).back().find(R"("customerId":[30401,0])"), std::string::npos);
    b.add(ReceivePaymentListRefresh{""});  // an emptied search is sent as the empty text
    ASSERT_TRUE(spinUntil([&] { return settled(6, 6); }));
    EXPECT_NE(sentTo(kReceiptListPath).back().find(R"("appKeyWord":"")"), std::string::npos);
}

TEST_F(ErpReceiptListTest, AFailedPageKeepsTheShownRowsAndAFailedTotalToastsAndKeepsTheTotals) {
    auto& b = ownBloc();
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    server.addFault({.path = kReceiptListPath, .body = receiptListReply(30, 75), .times = 1});
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return settled(2, 2); }));
    server.addFault({.path = kReceiptListPath, .body = receiptListRefusal("Page lost"), .times = 1});
    b.add(ReceivePaymentListLoadMore{});
    ASSERT_TRUE(spinUntil([&] { return b.state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(b.state().pagingState.error->message, QStringLiteral("Page lost"));
    EXPECT_EQ(shownNumbers().size(), 30u);
    // The failed page is not added to the keys, so the next load-more asks for page 2 again rather
    // than going on to 3.
    EXPECT_EQ(b.state().pagingState.keys, std::vector<int64_t>{1});
    b.add(ReceivePaymentListLoadMore{});  // asked again: the same page
    // Fourth list request: first load, refresh, the refused page and its repeat. The repeat
    // succeeds and takes the error away.
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 4 && !loading(); }));
    EXPECT_NE(sentTo(kReceiptListPath).back().find(R"("page":2,)"), std::string::npos);
    EXPECT_FALSE(b.state().pagingState.error.has_value());

    // The list and its totals are answered independently: the list of this refresh loads as usual
    // while the totals are refused. Such a failure is shown as a toast and not as the paging
    // error.
    server.addFault({.path = kReceiptTotalPath, .body = receiptListRefusal("Total lost"), .times = 1});
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Total lost"); }));
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 5 && !loading(); }));
    EXPECT_EQ(b.state().totalAmount, kReceiptSeedTotal);
    EXPECT_EQ(b.state().totalOffsetAmount, "0");  // the refresh cleared it; the failure left it so

    server.addFault({.path = kReceiptListPath, .body = receiptListRefusal("No receipts today"), .times = 1});
    b.add(ReceivePaymentListRefresh{});
    // A refused first page leaves no rows, unlike a refused further page above, because the
    // refresh has already emptied the list by then.
    ASSERT_TRUE(spinUntil([&] { return b.state().pagingState.error.has_value() && !loading(); }));
    EXPECT_TRUE(shownNumbers().empty());
}

TEST_F(ErpReceiptListTest, ARefreshNeverReceivesTheDelayedOldPageNorItsTotal) {
    auto& b = ownBloc();
    // Set before the event loop gets to run, so that the bloc's first load receives it: 30 of 75
    // rows, with a second page left to ask for.
    server.addFault({.path = kReceiptListPath, .body = receiptListReply(30, 75), .times = 1});
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    // Holds the requests for page 2 alone. The first pages of the refreshes below do not contain
    // this text and are answered normally.
    server.addFault({.path = kReceiptListPath,
                     .body = receiptListReply(30, 99, 2, "STALE"),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    b.add(ReceivePaymentListLoadMore{});
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // Holds the totals of the coming refresh, so that two outdated answers of different kinds are
    // waiting when the last refresh runs.
    server.addFault({.path = kReceiptTotalPath,
                     .body = receiptTotalReply({{"localTotal", "999"}}),
                     .times = 1,
                     .hold = true});
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    // that refresh's own first page reaches the server too before the next refresh cancels it
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2 && countTo(kReceiptListPath) == 3; }));
    b.add(ReceivePaymentListRefresh{"RO20261204012"});
    // Four list requests: first load, page 2, the bus refresh and the keyword refresh. Three for
    // the totals, as page 2 asked none. The latest refresh finishes while both older answers are
    // still held.
    ASSERT_TRUE(spinUntil([&] { return settled(4, 3) && shownNumbers().size() == 1u; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    // Gives the released answers time to arrive. Without it the checks below could pass simply
    // because nothing had come in yet.
    pavu_test::drainUntilQuiet();
    const auto& s = b.state();
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"RO20261204012"});
    EXPECT_EQ(s.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(s.total, 1);
    EXPECT_EQ(s.totalAmount, "5600.00");  // that receipt's, not the held "999"
    // Being overtaken is not a failure: the dropped loads leave neither an error in the list nor a
    // toast.
    EXPECT_FALSE(s.pagingState.error.has_value());
    EXPECT_EQ(toastText(), QString());
}

TEST_F(ErpReceiptListTest, CardsAndTagsShowEveryStatusAndPayeeAndTheAddButtonNeedsItsRight) {
    users->codes = {"imy_see", "imy_add"};
    open();
    // open() waited for the list alone, so the header may still lack the totals at this point.
    ASSERT_TRUE(spinUntil([&] {
        return page->header()->valueText(0) == core_module::formatCurrency(QString(kReceiptSeedTotal)) &&
               page->header()->valueText(1) == core_module::formatCurrency(QString(kReceiptSeedOffset));
    }));
    EXPECT_EQ(page->filterIcon(), QStringLiteral("images/filter.svg"));
    ASSERT_NE(page->addButton(), nullptr);
    EXPECT_EQ(page->addButton()->objectName(), QStringLiteral("receive_payment_floating_button"));
    struct Case {
        int64_t id;
        const char* payee;
        const char* total;
        const char* approval;
        QColor approvalColor;
        const char* offset;
        QColor offsetColor;
    };
    // The values are written as alpha, red, green, blue; the leading FF makes each colour opaque.
    const QColor green = QColor::fromRgba(0xFF008F1Au);
    const QColor orange = QColor::fromRgba(0xFFF59A23u);
    const QColor red = QColor::fromRgba(0xFFE35957u);
    const QColor grey = QColor::fromRgba(0xFF667085u);
    // The labels and colours are those the card must show for the seed's receipts. The approval
    // and offset tags are independent of each other: a voided receipt can be offset or not.
    const Case cases[] = {
        {64005, "Mwangaza Stores", "KES1500.00", "Draft", grey, "Not Offset", orange},
        {64006, "Baraka Hardware Ltd", "USD250.00", "Pending Approval", orange, "Not Offset", orange},
        {64007, "Mwangaza Stores", "KES3200.00", "Approved", green, "Partially Offset", orange},
        {64008, "Baraka Hardware Ltd", "KES780.50", "Rejected", red, "Not Offset", orange},
        {64009, "Mwangaza Stores", "KES99.00", "Voided", grey, "Not Offset", orange},
        {64010, "Westlands Shop", "KES420.00", "Draft", grey, "Not Offset", orange},
        {64012, "Westlands Shop", "KES5600.00", "Approved", green, "Offset", green},
        {64002, "Westlands Shop", "KES1250.75", "Voided", grey, "Offset",
         green},  // a type other than 1 and 3
        {64004, "--", "KES5000.00", "Voided", grey, "Offset", green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* card = cardOf(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->payeeText(), QString::fromUtf8(c.payee));
        const QString total = QString::fromLatin1(c.total);
        // Splits the expected text after the three letters of the currency, so "KES1500.00"
        // becomes "KES" followed by "1500.00" in the formatter's form. The table thus does not
        // depend on how amounts are grouped.
        EXPECT_EQ(card->totalText(), total.left(3) + core_module::MoneyFormatter::format(total.mid(3)));
        EXPECT_EQ(card->tags()->approval(),
                  (DocumentStatusTag{QString::fromLatin1(c.approval), c.approvalColor}));
        EXPECT_EQ(card->tags()->offset(), (DocumentStatusTag{QString::fromLatin1(c.offset), c.offsetColor}));
    }
    // This receipt has no payee, number or time to show, and the card writes "--" in place of
    // each.
    auto* missing = cardOf(64004);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->numberText(), QStringLiteral("--"));
    EXPECT_EQ(missing->timeText(), QStringLiteral("--"));
    auto* first = cardOf(64005);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->numberText(), QStringLiteral("RO20261201005"));
    EXPECT_EQ(first->timeText(), QStringLiteral("01/12/2026"));  // the day alone, as every list card
    EXPECT_EQ(first->tapTarget()->accessibleName(), QStringLiteral("Mwangaza Stores RO20261201005"));

    ASSERT_TRUE(spinUntil([&] { return !loading(); }));
    // The search for the cards has scrolled the list down; the picture is taken from its top. Only
    // the saving is checked, not what the picture shows.
    page->list()->scrollArea()->verticalScrollBar()->setValue(0);
    pavu_test::drainUntilQuiet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_receipt_list.png").string())));

    // The pointer turns null with the page, so open() can fill it again. The requests are cleared
    // because open() waits for a count of exactly 1, and the user's codes are changed before the
    // new page is built.
    delete page;
    users->codes = {"imy_see"};
    server.clearRequests();
    open();
    EXPECT_EQ(page->addButton(), nullptr);
}

// Scrolled to its end, the list leaves the last card's amount and date clear of the round "+".
TEST_F(ErpReceiptListTest, TheLastCardsAmountAndDateStayClearOfThePlus) {
    users->codes = {"imy_see", "imy_add"};
    open();
    ASSERT_NE(page->addButton(), nullptr);
    auto* bar = page->list()->scrollArea()->verticalScrollBar();
    // The end is set anew in each round, since the scroll range can grow while cards are laid out.
    // A maximum above 0 is required because a list not laid out yet would have both value and
    // maximum at 0 and pass as scrolled to its end.
    ASSERT_TRUE(spinUntil([&] {
        bar->setValue(bar->maximum());
        return !state().pagingState.hasNextPage && !loading() && bar->maximum() > 0 &&
               bar->value() == bar->maximum();
    }));
    pavu_test::drainUntilQuiet();
    // Taken from the loaded records and not from the cards, so that the search below cannot settle
    // for a card that merely is the last one built.
    const QString lastNumber = QString::fromStdString(shownNumbers().back());
    ReceivePaymentListItemCard* last = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        bar->setValue(bar->maximum());
        for (auto* card : page->cards())
            if (card->numberText() == lastNumber && card->isVisible()) last = card;
        return last != nullptr;
    }));
    // The button and the texts have different parents, so both are mapped to the window before
    // their rectangles are compared.
    const QRect plus(page->addButton()->mapTo(&window, QPoint(0, 0)), page->addButton()->size());
    int checked = 0;
    for (auto* text : last->findChildren<core_module::TextView*>()) {
        if (text->text() != last->totalText() && text->text() != last->timeText()) continue;
        const QRect shown(text->mapTo(&window, QPoint(0, 0)), text->size());
        EXPECT_FALSE(shown.intersects(plus)) << text->text().toStdString();
        ++checked;
    }
    // Proves that the amount and the date were both found. Without the count, the loop would pass
    // even if neither text matched.
    EXPECT_EQ(checked, 2);
}

TEST_F(ErpReceiptListTest, TheFilterSheetClearsWhatNoLongerAppliesAndReturnsItsValuesOnlyOnConfirm) {
    open();
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->data(), ReceivePaymentFilterData{});
    EXPECT_EQ(sheet->payeeSelectorRow(), nullptr);  // no selector for every payee
    ASSERT_TRUE(tapChip(sheet->payeeChips(), QStringLiteral("Customer"), sheet));
    ASSERT_NE(sheet->payeeSelectorRow(), nullptr);
    EXPECT_EQ(sheet->payeeSelectorText(), QStringLiteral("Please select"));
    CustomerEntity customer;
    customer.id = 30401;
    customer.name = "Mwangaza Stores";
    // Sets the customers directly, without going through a selection screen. The one without a
    // name is shown as "--", and the names are joined by commas.
    sheet->setCustomers({customer, CustomerEntity{}});
    EXPECT_EQ(sheet->payeeSelectorText(), QStringLiteral("Mwangaza Stores,--"));
    // Changing the payee type drops the customers chosen for the former one, so the request cannot
    // carry ids that no longer fit its customerType.
    ASSERT_TRUE(tapChip(sheet->payeeChips(), QStringLiteral("Store"), sheet));
    EXPECT_TRUE(sheet->data().customers.empty());
    BottomSheetSelectorEntity store;
    store.id = 12;
    store.name = "Westlands Shop";
    sheet->setStores({store});
    EXPECT_EQ(sheet->payeeSelectorText(), QStringLiteral("Westlands Shop"));
    // the chosen payee tapped again stays chosen
    for (auto* chip : sheet->payeeChips()->chips())
        if (chip->label() == QStringLiteral("Store")) chip->tap();
    // Nothing changes on that tap, so there is no new value to wait for; the pending events are
    // run out instead before checking that the store is still chosen.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(sheet->data().customerType, kReceiptStorePayee);
    EXPECT_EQ(sheet->data().stores.size(), 1u);
    ASSERT_TRUE(tapChip(sheet->payeeChips(), QStringLiteral("All payee"), sheet));
    EXPECT_TRUE(sheet->data().stores.empty());
    EXPECT_EQ(sheet->payeeSelectorRow(), nullptr);
    // Going to every payee has cleared the store, so it is chosen again for the request checked
    // after the confirm.
    ASSERT_TRUE(tapChip(sheet->payeeChips(), QStringLiteral("Store"), sheet));
    sheet->setStores({store});

    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Rejected"), sheet));
    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Approved"), sheet));
    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Draft"), sheet));
    EXPECT_EQ(sheet->data().statusList, (std::vector<int64_t>{11, 10, 0}));  // in the order tapped
    // A second tap takes the status out and leaves the others in their order: 11, 10, 0 becomes
    // 10, 0.
    ASSERT_TRUE(tapChip(sheet->statusChips(), QStringLiteral("Rejected"), sheet));
    EXPECT_EQ(sheet->data().statusList, (std::vector<int64_t>{10, 0}));
    ASSERT_TRUE(tapChip(sheet->offsetChips(), QStringLiteral("Partially Offset"), sheet));
    EXPECT_EQ(sheet->data().nucleus, std::optional<int64_t>(1));
    // The offset state is a single choice, and tapping the chosen one clears it to no value at all
    // rather than to 0.
    ASSERT_TRUE(tapChip(sheet->offsetChips(), QStringLiteral("Partially Offset"), sheet));
    EXPECT_FALSE(sheet->data().nucleus.has_value());
    ASSERT_TRUE(tapChip(sheet->offsetChips(), QStringLiteral("Offset"), sheet));

    const QDate day(2026, 12, 4);  // the day of the store receipt kept below
    core_module::PavuCalendarResult range;
    // The calendar hands over 09:30 for both ends, and the sheet widens them to the whole day:
    // 00:00 to 23:59:59.999. Otherwise a range of one day would cover a single moment.
    range.rangeStartDay = QDateTime(day, QTime(9, 30));
    range.rangeEndDay = QDateTime(day, QTime(9, 30));
    const auto savedSymbol = config_module::Config::symbol();
    auto symbol = savedSymbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    // The date format is global, so it is fixed only while the sheet writes its dates and put back
    // before the checks. The box keeps the text written in between.
    config_module::Config::setSymbol(symbol);
    sheet->chooseDates(range);
    config_module::Config::setSymbol(savedSymbol);
    EXPECT_EQ(sheet->data().startTime, QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(sheet->data().endTime, QDateTime(day, QTime(23, 59, 59, 999)));
    EXPECT_EQ(sheet->dateSection()->startBox()->text(), QStringLiteral("04/12/2026"));
    sheet->chooseDates(std::nullopt);  // a dismissed calendar changes nothing
    EXPECT_EQ(sheet->data().endTime, QDateTime(day, QTime(23, 59, 59, 999)));
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_receipt_filter_sheet.png").string())));

    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    // The count goes from 1 to exactly 2, so none of the taps and choices made in the open sheet
    // has sent a request of its own.
    ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 2 && !loading(); }));
    // Everything chosen above arrives together: the Offset chip as 2, the statuses in the order
    // tapped, and the store's id beside an empty customer list. The keyword is the empty text, as
    // nothing was searched.
    EXPECT_EQ(sentTo(kReceiptListPath).back(),
              R"({"page":1,"size":30,"startTime":"2026-12-04 00:00:00","endTime":"2026-12-04 23:59:59",)"
              R"("number":null,"nucleus":2,"orderStatusList":[10,0],"customerId":[],"retailerId":[12],)"
              R"("appKeyWord":"","customerType":3})");
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"RO20261204012"});
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/ic_filter_fill.svg"); }));
    // A copy, kept to show below that leaving the sheet without confirming changes nothing.
    const auto confirmed = page->bloc()->state().filterData;

    {
        SCOPED_TRACE("closing otherwise returns nothing");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->data(), *confirmed);  // opened on the list's filter
        // Changes the sheet's own data and then leaves without confirm(). The list must neither
        // reload nor lose its filter, so the count stays at 2.
        sheet->reset();
        core_module::RouteHost::pop(sheet);
        ASSERT_TRUE(sheetClosed());
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(countTo(kReceiptListPath), 2u);
        EXPECT_EQ(page->bloc()->state().filterData, confirmed);
    }
    {
        SCOPED_TRACE("reset, then confirm: an empty filter, the icon still active");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->reset();
        EXPECT_EQ(sheet->data(), ReceivePaymentFilterData{});
        sheet->confirm();
        ASSERT_TRUE(sheetClosed());
        ASSERT_TRUE(spinUntil([&] { return countTo(kReceiptListPath) == 3 && !loading(); }));
        EXPECT_EQ(
            sentTo(kReceiptListPath).back(),
            R"({"page":1,"size":30,"startTime":null,"endTime":null,"number":null,"nucleus":null,)"
            R"("orderStatusList":[],"customerId":[],"retailerId":[],"appKeyWord":"","customerType":null})");
        // The filter is present but empty, which is not the same as having none: its lists are
        // sent as [] instead of null, and the icon goes by its presence and not by what it
        // narrows.
        EXPECT_EQ(page->bloc()->state().filterData, ReceivePaymentFilterData{});
        EXPECT_EQ(page->filterIcon(), QStringLiteral("images/ic_filter_fill.svg"));
    }
}

TEST_F(ErpReceiptListTest, ASavedReceiptIsListedFirstAndASecondSaveUpdatesIt) {
    auto& b = ownBloc();
    ASSERT_TRUE(spinUntil([&] { return settled(1, 1); }));
    // The receipt is saved through the API and not on a screen. The list learns of it only by the
    // refresh below, as the exact counts there show.
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    ReceivePaymentInfoVo receipt;
    receipt.customerType = kReceiptCustomerPayee;
    receipt.customerId = zq_json_kit::Json(30401);
    receipt.number = zq_json_kit::Json("RO20261229100");
    receipt.time = QDateTime(QDate(2026, 12, 29), QTime(10, 5));
    // Two payments, 40 + 2.5, which the list must show as one total of "42.5".
    receipt.info = {{.money = "40"}, {.money = "2.5"}};
    const auto saved = pavu_test::await(receiptOrderSave(*api, receipt, aSaveStep(), false));
    // The call can succeed and still bring no id, so both are checked before the id is read.
    ASSERT_TRUE(saved.isRight() && saved.right());
    const int64_t id = *saved.right();
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return settled(2, 2); }));
    ASSERT_EQ(shownNumbers().front(), "RO20261229100");
    const auto row = b.state().pagingState.items().front();
    EXPECT_EQ(row.id, id);
    // Only the customer's id was sent; the name on the row comes back from the server.
    EXPECT_EQ(receiptCounterpartyText(row), "Mwangaza Stores");
    EXPECT_EQ(row.total, "42.5");
    EXPECT_EQ(row.timeStr, "29/12/2026 10:05");
    // The seed's 14 receipts and the new one.
    EXPECT_EQ(b.state().total, 15);

    // With the id set, the save applies to the existing receipt. Its payments are replaced and not
    // added to: one payment of 50 gives a total of "50", not 92.5.
    receipt.id = zq_json_kit::Json(id);
    receipt.info = {{.money = "50"}};
    const auto updated = pavu_test::await(receiptOrderSave(*api, receipt, aSaveStep(), true));
    ASSERT_TRUE(updated.isRight());
    EXPECT_EQ(updated.right(), std::optional<int64_t>(id));
    const auto detail = pavu_test::await(receiptOrderInfo(*api, id));
    ASSERT_TRUE(detail.isRight() && detail.right() && detail.right()->form);
    EXPECT_EQ(detail.right()->form->total, "50");
    EXPECT_EQ(detail.right()->info->size(), 1u);
    b.add(ReceivePaymentListRefresh{});
    ASSERT_TRUE(spinUntil([&] { return settled(3, 3); }));
    EXPECT_EQ(b.state().total, 15);  // the same receipt, not a second one
}

TEST(ErpReceiptListRoutes, TheRowItsTabAndTheMenuEntryOpenTheReceiptList) {
    // Only the ERP binding is given to the router, so the routes found below must be declared by
    // that binding itself.
    auto router = std::make_shared<core_module::AppRouter>(
        std::vector<std::shared_ptr<core_module::RouterBindingBase>>{std::make_shared<ERPRouterBinding>()});
    const auto receipts = erpMenuRoute(ErpMenuItem::receivePayment);
    ASSERT_TRUE(receipts.has_value());
    EXPECT_EQ(receipts->routeName, "ReceivePaymentListRoute");
    const core_module::PageRouteInfo fromMenu = receipts->route();
    EXPECT_EQ(fromMenu.routeName(), "ReceivePaymentListRoute");
    // The menu opens the list without arguments, so the page must do without any.
    EXPECT_EQ(fromMenu.args(), nullptr);
    ASSERT_NE(router->declarationOf("ReceivePaymentListRoute"), nullptr);
    const auto* dashboard = router->declarationOf("DashboardRoute");
    ASSERT_NE(dashboard, nullptr);
    // Looks through the direct children of the dashboard: the list has to be declared there as a
    // tab as well as under its own name.
    const auto tab = std::find_if(
        dashboard->children.begin(), dashboard->children.end(),
        [](const core_module::RouteDeclaration& child) { return child.name == "ReceivePaymentListRoute"; });
    EXPECT_NE(tab, dashboard->children.end());
}

}  // namespace
}  // namespace erp_module::test
