// The delivery list against the dev server's shipped seed: the query body, pages of 30 with the total
// amount, what restarts the list, refreshes overtaking held answers, the filter sheet, the rows and
// the pushes.
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/delivery/bloc/delivery_list_bloc.h"
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/delivery/screen/delivery_list_page.h"
#include "erp_module/src/delivery/vo/sale_delivery_list_vo.h"
#include "erp_module/src/delivery/widget/delivery_list_filter_bottom_sheet.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_view.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/test_paths.h"

#include <QLabel>
#include <QScrollBar>
#include <optional>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using pavu_test::spinUntil;

// Requests are matched by exact equality with these two paths, both when a test counts or reads
// them and when it plants a prepared reply, so the strings must be the path exactly as the server
// records it.
constexpr const char* kDeliveryRecordPath = "/api/business/saleOutboundOrder/record";
constexpr const char* kDeliveryTotalPath = "/api/business/saleOutboundOrder/getTotalAmount";
// The dev server's total of the seed's deliveries (sale_outbound_order_record*.json, both pages).
constexpr const char* kDeliverySeedAmount = "132122.95";

// The id is optional on purpose: a customer without one is a case of its own, and reaches the
// query as 0.
CustomerEntity deliveryListCustomer(std::optional<int64_t> id, const char* name) {
    CustomerEntity customer;
    customer.id = id;
    customer.name = name;
    return customer;
}

// As with customers the id may be missing, but the query treats it differently: a warehouse
// without an id is left out of the list instead of being sent as 0.
WarehouseEntity deliveryListWarehouse(std::optional<int64_t> id, const char* name) {
    WarehouseEntity warehouse;
    warehouse.id = id;
    warehouse.name = name;
    return warehouse;
}

// Builds a successful answer, code "1". The size is fixed at 30 and `total` is free of the number
// of records, so a test can place the total right at a page boundary without producing 30 rows.
std::string deliveryListPageReply(const std::vector<json>& records, int64_t total, int64_t current = 1) {
    return json{{"code", "1"},
                {"message", ""},
                {"info", {{"total", total}, {"size", 30}, {"current", current}, {"data", records}}}}
        .dump();
}

// A refusal is an ordinary JSON answer whose code is not "1" and whose info is null. Its message
// is the text the tests later look for, in a toast for the amount and in the list's error for a
// page.
std::string deliveryListRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// The filter keys of a body, the paging and the fixed empty keys left out.
ordered_json deliveryListFilterKeys(const ordered_json& body) {
    // The keys are copied in a fixed order into an ordered object, so two results can be compared
    // as dumped text. `at` throws for a missing key, so a body that lacks one fails the test
    // instead of passing as null.
    ordered_json keys = ordered_json::object();
    for (const char* key : {"customerId", "warehouseList", "examine", "nucleus", "invoice", "appKeyWord",
                            "startTime", "endTime"})
        keys[key] = body.at(key);
    return keys;
}

// The whole body is compared as text, which pins the order of the keys as well as their values. It
// also keeps apart three things that are easy to mix up: null for a value not chosen, [] for an
// empty list, and "" for an empty keyword.
TEST(ErpSaleDeliveryListVo, NineteenKeysInTheServersOrderWithTheKeywordTrimmed) {
    const std::string fixed = R"("goods":[],"spec":[],"data":[])";
    const std::string middle = R"("accountId":[],"frameId":[],"userId":[],"personId":[])";
    struct Case {
        const char* name;
        SaleDeliveryListVo vo;
        std::string text;
    };
    // The second case holds the values that a careless truth test would drop: customer 0, an empty
    // warehouse list, and `examine` set to false. They must come out as 0, [] and false, not as
    // null. In the third case blanks trim down to "", which stays different from the null of a
    // keyword that was not set.
    const Case cases[] = {
        {"nothing chosen",
         {},
         R"({"page":1,"size":30,)" + fixed + R"(,"customerId":null,"warehouseList":null,)" + middle +
             R"(,"examine":null,"check":"","nucleus":null,"costStatus":[],"invoice":null,"appKeyWord":null,)"
             R"("startTime":null,"endTime":null})"},
        {"every value",
         {.page = 3,
          .size = 30,
          .appKeyWord = " \tXS26127107 \n",
          .customerId = std::vector<int64_t>{0, 2201},
          .warehouseList = std::vector<int64_t>{},
          .startTime = "2024-01-05 00:00:00",
          .endTime = "2024-01-07 23:59:59",
          .invoice = std::vector<int64_t>{2, 0},
          .nucleus = std::vector<int64_t>{1},
          .examine = false},
         R"({"page":3,"size":30,)" + fixed + R"(,"customerId":[0,2201],"warehouseList":[],)" + middle +
             R"(,"examine":false,"check":"","nucleus":[1],"costStatus":[],"invoice":[2,0],)"
             R"("appKeyWord":"XS26127107","startTime":"2024-01-05 00:00:00","endTime":"2024-01-07 23:59:59"})"},
        {"a keyword of blanks",
         {.appKeyWord = "   "},
         R"({"page":1,"size":30,)" + fixed + R"(,"customerId":null,"warehouseList":null,)" + middle +
             R"(,"examine":null,"check":"","nucleus":null,"costStatus":[],"invoice":null,"appKeyWord":"",)"
             R"("startTime":null,"endTime":null})"},
    };
    // `toString` must give the same text as the dumped JSON, so the printable form shows the body
    // exactly as it is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.vo.toJson().dump(), c.text);
        EXPECT_EQ(c.vo.toJson().size(), 19u);
        EXPECT_EQ(c.vo.toString().toStdString(), c.text);
    }
}

// Refresh events compare their snapshot by object, not by content. Two refreshes with equal
// filters held in two objects therefore count as different events, while states compare their
// filter values one by one.
TEST(ErpDeliveryListEvents, EqualByKeywordAndTheSameSnapshotObjectWithTheirPrintableForms) {
    const auto snapshot = std::make_shared<const DeliveryListFilterSnapshot>(DeliveryListFilterSnapshot{
        .warehouse = std::vector<WarehouseEntity>{}, .ments = std::vector<int64_t>{1}});
    // A copy with the same values at another address: it is what separates comparing pointers from
    // comparing contents in the checks below.
    const auto sameValues = std::make_shared<const DeliveryListFilterSnapshot>(*snapshot);
    EXPECT_EQ((DeliveryListRefresh{QStringLiteral("a"), snapshot}),
              (DeliveryListRefresh{QStringLiteral("a"), snapshot}));
    EXPECT_NE((DeliveryListRefresh{QStringLiteral("a"), snapshot}),
              (DeliveryListRefresh{QStringLiteral("a"), sameValues}));
    EXPECT_NE((DeliveryListRefresh{QStringLiteral("a")}), (DeliveryListRefresh{QStringLiteral("b")}));
    EXPECT_EQ(DeliveryListRefresh{}.toString(),
              "DeliveryListEvent.refresh(searchContent: null, filters: null)");
    // An empty list prints as [] and a missing one as null, so the printed form keeps the
    // difference that the query body depends on.
    EXPECT_EQ(
        (DeliveryListRefresh{QStringLiteral("XS"), snapshot}).toString(),
        "DeliveryListEvent.refresh(searchContent: XS, filters: DeliveryListFilterSnapshot(customers: null, "
        "warehouse: [], startTime: null, endTime: null, invoices: null, nucleus: null, ments: [1]))");
    EXPECT_EQ(DeliveryListLoadMore{}.toString(), "DeliveryListEvent.loadMore()");
    EXPECT_EQ(DeliveryListLoadStat{}.toString(), "DeliveryListEvent.loadStat()");

    // A fresh state already says it is loading and has a next page. Waiting for `isLoading` to
    // become false therefore cannot succeed before the first answer has been handled.
    DeliveryListState state;
    EXPECT_TRUE(state.toString().startsWith(
        "DeliveryListState(pagingState: PagingState(items: 0, keys: 0, error: null, hasNextPage: true, "
        "isLoading: true), searchContent: null, filterCustomers: null"));
    EXPECT_TRUE(state.toString().endsWith("filterMents: null, total: 0, totalAmount: 0)"));
    // Starts as a copy, so the invoice list is the one difference between the two states.
    auto other = state;
    other.filterInvoices = std::vector<int64_t>{2, 0};
    EXPECT_NE(state, other);
    other.filterInvoices = std::vector<int64_t>{0, 2};  // order counts
    auto reordered = state;
    reordered.filterInvoices = std::vector<int64_t>{2, 0};
    EXPECT_NE(reordered, other);
}

// Runs the list against the served seed, either through a full page in the window or through a
// bare bloc. The helpers recognise progress by counting the requests the server has recorded, so a
// test takes its counts first, then triggers, then waits for the counts to move.
class ErpDeliveryListTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down after the page and the bloc are gone. The
        // currency set here is global state: the expected amounts are formatted with it, and
        // TearDown puts an empty one back so that it does not reach later tests.
        ErpServedScreenTest::SetUp();
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also suits tests that never opened a page.
        // The QPointer clears itself when its page dies, which is why a test may delete the page
        // halfway and open another.
        delete page;
        bloc.reset();
        core_module::ToastUtils::dismissLoading();
        ErpServedScreenTest::TearDown();
        config_module::Config::setSymbol({});
    }

    // Counts before it creates the page, so it can be called again in the same test after the old
    // page was deleted. A failed assertion here leaves this helper but not the calling test, as is
    // usual with fatal assertions in a subroutine.
    void open() {
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        page = new DeliveryListPage;
        window.layout()->addWidget(page);
        ASSERT_TRUE(refreshed(pages, totals));
    }
    // The page's bloc wins over the bare one. One of the two must exist before any waiting helper
    // is used, because the result is dereferenced without a check.
    DeliveryListBloc* current() const { return page ? page->bloc() : bloc.get(); }
    // Until the list has asked `pages` times, the amount as often as refreshes ran, and both answered.
    bool settled(std::size_t pages) {
        // The page count must match exactly, while the amount need only have been asked once or
        // more. That suits the first load and further pages, which do not ask for the amount
        // again; after a restart use `refreshed`, which counts both.
        return spinUntil([&] { return countTo(kDeliveryRecordPath) == pages && !loading(); }) &&
               spinUntil(
                   [&] { return countTo(kDeliveryTotalPath) >= 1 && *current()->runningHandlers() == 0; });
    }
    // After one more refresh: page 1 and the amount asked once more each, both answered.
    bool refreshed(std::size_t pagesBefore, std::size_t totalsBefore) {
        // All four conditions are tested together, because the page and the amount are answered
        // independently and either may come last. Both counts must be exactly one higher than
        // before, so take them before the trigger: a count read afterwards may already include the
        // new request.
        return spinUntil([&] {
            return countTo(kDeliveryRecordPath) == pagesBefore + 1 &&
                   countTo(kDeliveryTotalPath) == totalsBefore + 1 && !loading() &&
                   *current()->runningHandlers() == 0;
        });
    }
    // Bodies come back in the order the server received them, so `front` is the first request and
    // `back` the latest. Parsing into ordered_json keeps the order of the keys for the text
    // comparisons. A held request is in here too, as it is recorded on arrival and not when
    // answered.
    std::vector<ordered_json> sentTo(const std::string& path) const {
        std::vector<ordered_json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(ordered_json::parse(request.body));
        return bodies;
    }
    std::size_t countTo(const std::string& path) const { return sentTo(path).size(); }
    bool loading() const { return current()->state().pagingState.isLoading; }
    // A record without a number gives "", so the result has one entry for each loaded record and
    // its size can serve as the row count.
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& record : current()->state().pagingState.items())
            numbers.push_back(record.number.value_or(""));
        return numbers;
    }
    // Deferred deletions are flushed on each turn before the search, so a sheet that was closed
    // but is still waiting to be deleted is not mistaken for the new one. Returns null when the
    // wait runs out, which callers must check.
    DeliveryListFilterBottomSheet* openSheet() {
        page->openFilter();
        DeliveryListFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<DeliveryListFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // A widget given to deleteLater stays findable until its deferred delete event is delivered.
    // Without the flush the sheet could be found long after it was closed.
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<DeliveryListFilterBottomSheet*>() == nullptr;
        });
    }
    // Taps the chip and waits until the sheet holds the group's new choice.
    static bool tapChip(DeliveryListFilterBottomSheet* sheet, PavuChipSelector<int64_t>* group,
                        const QString& label) {
        // The change is noticed by comparing the printed snapshot before and after, so the tap
        // must alter the data or the wait ends in false. It returns from inside the loop, so the
        // chips are not walked any further once the tap has had its effect.
        for (auto* chip : group->chips())
            if (chip->label() == label) {
                const QString before = sheet->data().toString();
                chip->tap();
                return spinUntil([&] { return sheet->data().toString() != before; });
            }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return false;
    }
    // Labels come in the order the chips stand in the group, not the order in which they were
    // ticked. For the tick order look at the sheet's data.
    static QStringList selectedChips(PavuChipSelector<int64_t>* group) {
        QStringList labels;
        for (auto* chip : group->chips())
            if (chip->isSelected()) labels << chip->label();
        return labels;
    }
    // The toast may be a label itself or a widget around one, so both are tried. No toast gives a
    // null string, which compares equal to an empty one in the checks that nothing was shown.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    // The window's layout makes the window the parent of this page, so a guarded pointer is used:
    // it turns null whichever way the page is destroyed.
    QPointer<DeliveryListPage> page;
    // Set by tests that need no widgets, and empty when a page is open, since the page brings its
    // own bloc.
    std::unique_ptr<DeliveryListBloc> bloc;
};

TEST_F(ErpDeliveryListTest, PagesOfThirtyFromPageOneWhoseTotalsDecideTheNextPage) {
    // No event is added here: creating the bloc is enough to start the first page and the amount.
    bloc = std::make_unique<DeliveryListBloc>();
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(
        sentTo(kDeliveryRecordPath).front().dump(),
        R"({"page":1,"size":30,"goods":[],"spec":[],"data":[],"customerId":null,"warehouseList":null,)"
        R"("accountId":[],"frameId":[],"userId":[],"personId":[],"examine":null,"check":"","nucleus":null,)"
        R"("costStatus":[],"invoice":null,"appKeyWord":null,"startTime":null,"endTime":null})");
    // The amount is asked with the same body as the page, paging keys included, so both answers
    // speak of the same filtered set.
    EXPECT_EQ(sentTo(kDeliveryTotalPath).front(), sentTo(kDeliveryRecordPath).front());
    EXPECT_EQ(bloc->state().totalAmount, kDeliverySeedAmount);
    EXPECT_EQ(bloc->state().total, 33);
    EXPECT_TRUE(bloc->state().pagingState.hasNextPage);  // 1 x 30 < 33

    // The second page brings the remaining 3 of the 33 records. Now 2 x 30 = 60 is no longer below
    // 33, so there is no next page.
    bloc->add(DeliveryListLoadMore{});
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(sentTo(kDeliveryRecordPath).back()["page"], 2);
    EXPECT_EQ(shownNumbers().size(), 33u);
    EXPECT_EQ(bloc->state().pagingState.keys, (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
    // The bloc does not check `hasNextPage` itself: a further load more still goes out, as page 3.
    bloc->add(DeliveryListLoadMore{});
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(sentTo(kDeliveryRecordPath).back()["page"], 3);
    EXPECT_EQ(countTo(kDeliveryTotalPath), 1u);  // further pages leave the amount alone

    struct Case {
        const char* name;
        std::string reply;
        bool hasNextPage;
        int64_t total;
    };
    // The next page follows from page x 30 < total and not from how many records arrived. Total 30
    // gives 30 < 30, so none; total 31 gives 30 < 31, so one more. A successful answer with null
    // info counts as an empty page with total 0. Keep that case last, because the check after the
    // loop expects no items.
    const Case cases[] = {
        {"total 30 on one page of 30", deliveryListPageReply({{{"id", 1}}}, 30), false, 30},
        {"total 31", deliveryListPageReply({{{"id", 1}}}, 31), true, 31},
        {"no page", R"({"code":"1","message":"","info":null})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prepared reply is used up by one page request. The amount goes to the other path and
        // still gets the seed's answer.
        server.addFault({.path = kDeliveryRecordPath, .body = c.reply, .times = 1});
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        bloc->add(DeliveryListRefresh{});
        ASSERT_TRUE(refreshed(pages, totals));
        EXPECT_EQ(sentTo(kDeliveryRecordPath).back()["page"], 1);
        EXPECT_EQ(bloc->state().pagingState.hasNextPage, c.hasNextPage);
        EXPECT_EQ(bloc->state().total, c.total);
        // A refresh starts the keys over: pages 1 to 3 were asked for earlier, yet page 1 is the
        // only key left.
        EXPECT_EQ(bloc->state().pagingState.keys, std::vector<int64_t>{1});
    }
    EXPECT_TRUE(bloc->state().pagingState.items().empty());

    // A successful answer without the amount resets it to "0". A refused request is different: it
    // leaves the last amount standing, as the test of failed answers shows.
    server.addFault({.path = kDeliveryTotalPath,
                     .body = R"({"code":"1","message":"","info":{"total":"3"}})",
                     .times = 1});
    const auto pages = countTo(kDeliveryRecordPath);
    const auto totals = countTo(kDeliveryTotalPath);
    bloc->add(DeliveryListRefresh{});
    ASSERT_TRUE(refreshed(pages, totals));
    EXPECT_EQ(bloc->state().totalAmount, "0");  // an answer without "localActual"
}

TEST_F(ErpDeliveryListTest, TheQueryCarriesTheFiltersAsTheServerReceivesThem) {
    bloc = std::make_unique<DeliveryListBloc>();
    ASSERT_TRUE(settled(1));
    // The odd times of day are there to be dropped. The start becomes 00:00:00 of its day and the
    // end 23:59:59, so 5 January 15:20 to 7 January 08:00 covers all three days.
    const QDateTime fifth(QDate(2024, 1, 5), QTime(15, 20));
    const QDateTime seventh(QDate(2024, 1, 7), QTime(8, 0));
    // The keyword here is "" and not null, because these cases refresh with an empty string rather
    // than with no keyword. The keys stand in the same order as `deliveryListFilterKeys` writes
    // them, which the text comparison needs.
    const ordered_json nothing = ordered_json::parse(
        R"({"customerId":null,"warehouseList":null,"examine":null,"nucleus":null,"invoice":null,"appKeyWord":"",)"
        R"("startTime":null,"endTime":null})");
    // Assigning to a key that exists keeps its place in an ordered object, so the changed copy
    // still dumps in the expected order.
    auto with = [&](std::initializer_list<std::pair<const char*, ordered_json>> changes) {
        ordered_json keys = nothing;
        for (const auto& [key, value] : changes) keys[key] = value;
        return keys;
    };
    struct Case {
        const char* name;
        QString keyword;
        DeliveryListFilterSnapshot filters;
        ordered_json keys;
    };
    // Empty choices do not all travel alike. An empty shipping choice becomes null, since
    // `examine` is a single true or false, while an empty warehouse or `nucleus` list is sent as
    // []. A missing customer id turns into 0, and a warehouse without an id disappears from its
    // list.
    const Case cases[] = {
        {"Shipped", "", {.ments = std::vector<int64_t>{kDeliveryShipped}}, with({{"examine", true}})},
        {"Not Shipped", "", {.ments = std::vector<int64_t>{kDeliveryNotShipped}}, with({{"examine", false}})},
        {"an empty shipping choice", "", {.ments = std::vector<int64_t>{}}, nothing},
        {"5 to 7 January 2024",
         "",
         {.startTime = fifth, .endTime = seventh},
         with({{"startTime", "2024-01-05 00:00:00"}, {"endTime", "2024-01-07 23:59:59"}})},
        {"a customer without an id",
         "",
         {.customers = std::vector<CustomerEntity>{deliveryListCustomer(std::nullopt, "Walk-in"),
                                                   deliveryListCustomer(2201, "Mama Njeri Shop")}},
         with({{"customerId", {0, 2201}}})},
        {"a warehouse without an id",
         "",
         {.warehouse = std::vector<WarehouseEntity>{deliveryListWarehouse(std::nullopt, "Van"),
                                                    deliveryListWarehouse(903, "Central Warehouse")}},
         with({{"warehouseList", {903}}})},
        {"the sheet's reset",
         "",
         {.warehouse = std::vector<WarehouseEntity>{}},
         with({{"warehouseList", ordered_json::array()}})},
        {"invoices in the order ticked",
         "",
         {.invoices = std::vector<int64_t>{2, 0}, .nucleus = std::vector<int64_t>{}},
         with({{"invoice", {2, 0}}, {"nucleus", ordered_json::array()}})},
        {"a keyword with blanks", "  XS26127107 ", {}, with({{"appKeyWord", "XS26127107"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        // Each snapshot replaces the filters as a whole. The cases share one bloc, so a value left
        // over from the case before would show up in the compared keys.
        bloc->add(
            DeliveryListRefresh{c.keyword, std::make_shared<const DeliveryListFilterSnapshot>(c.filters)});
        ASSERT_TRUE(refreshed(pages, totals));
        EXPECT_EQ(deliveryListFilterKeys(sentTo(kDeliveryRecordPath).back()).dump(), c.keys.dump());
        EXPECT_EQ(deliveryListFilterKeys(sentTo(kDeliveryTotalPath).back()).dump(), c.keys.dump());
    }
}

TEST_F(ErpDeliveryListTest, EveryRestartAsksForPageOneAndTheAmountKeepingWhatItShould) {
    open();
    // A keyword and then a filter are set, one restart each, as the starting point for the cases.
    // The filter's restart must carry "abc" along, which the first case confirms.
    page->search(QStringLiteral("abc"));
    ASSERT_TRUE(refreshed(1, 1));
    page->applyFilter(std::make_shared<const DeliveryListFilterSnapshot>(
        DeliveryListFilterSnapshot{.ments = std::vector<int64_t>{kDeliveryShipped}}));
    ASSERT_TRUE(refreshed(2, 2));
    struct Case {
        const char* name;
        std::function<void()> trigger;
        const char* keyword;
        bool shipped;
        // the rows shown after it, where the case tells (the searched delivery is a shipped one: the
        // server leaves it out of the deliveries not shipped)
        std::optional<std::vector<std::string>> shown = std::nullopt;
    };
    // The cases build on one another, so their order matters. The first four bring no keyword or
    // filter of their own and must find "abc" and the shipped filter kept. The search then changes
    // the keyword alone, and the sheet changes the filter alone while the searched number stays.
    const Case cases[] = {
        {"the bus's list refresh", [] { core_module::EventHub::fire(DeliveryListRefreshEvent{}); }, "abc",
         true},
        {"an edited delivery", [] { core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{7101}); },
         "abc", true},
        {"a created delivery", [] { core_module::EventHub::fire(DeliveryOrdersCreateSuccessEvent{}); }, "abc",
         true},
        {"pull to refresh", [&] { page->list()->refresh(); }, "abc", true},
        {"the search field", [&] { page->search(QStringLiteral("XS26127107")); }, "XS26127107", true,
         std::vector<std::string>{"XS26127107"}},
        {"the confirmed sheet",
         [&] {
             page->applyFilter(std::make_shared<const DeliveryListFilterSnapshot>(
                 DeliveryListFilterSnapshot{.ments = std::vector<int64_t>{kDeliveryNotShipped}}));
         },
         "XS26127107", false, std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        // The counts are taken just before this call, since a trigger may send its requests before
        // it returns.
        c.trigger();
        ASSERT_TRUE(refreshed(pages, totals));
        // The page and the amount must carry the same keyword and filter, or the total in the
        // header would belong to other rows than those listed.
        for (const char* path : {kDeliveryRecordPath, kDeliveryTotalPath}) {
            const auto body = sentTo(path).back();
            EXPECT_EQ(body["page"], 1);
            EXPECT_EQ(body["appKeyWord"], c.keyword);
            EXPECT_EQ(body["examine"], c.shipped);
        }
        if (c.shown) {
            EXPECT_EQ(shownNumbers(), *c.shown);
        }
    }
}

TEST_F(ErpDeliveryListTest, AFailedAmountIsAToastAndAFailedPageTheListsErrorWithRetry) {
    // Planted before the page exists, because creating the page already sends the first request.
    server.addFault(
        {.path = kDeliveryRecordPath, .body = deliveryListRefusal("No deliveries today"), .times = 1});
    page = new DeliveryListPage;
    window.layout()->addWidget(page);
    ASSERT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));
    // each state draws the status view anew: read it once the amount's state is in too
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().totalAmount == kDeliverySeedAmount; }));
    // Lets pending work finish, so that the status view fetched next is not replaced while the
    // test still holds a pointer to it.
    pavu_test::drainUntilQuiet();
    auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("No deliveries today"));
    ASSERT_NE(failed->button(), nullptr);  // Retry: the list's refresh
    EXPECT_EQ(toastText(), QString());     // a failed page shows no toast
    // The refusal was good for one request, so this retry reaches the seed and gets the full first
    // page of 30.
    erpClick(failed->button());
    ASSERT_TRUE(spinUntil([&] { return shownNumbers().size() == 30u && !loading(); }));

    server.addFault({.path = kDeliveryTotalPath, .body = deliveryListRefusal("Amount lost"), .times = 1});
    // Has no limit on its uses but matches page 2 alone, so the refresh that follows still loads
    // page 1. The text relies on the body being written without spaces and with another key after
    // the page; the comma keeps pages such as 20 from matching.
    server.addFault({.path = kDeliveryRecordPath,
                     .body = deliveryListRefusal("Page lost"),
                     .bodyContains = "\"page\":2,"});
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Amount lost"); }));
    // A refused amount leaves the last known one in the state and does not fall back to "0".
    EXPECT_EQ(page->bloc()->state().totalAmount, kDeliverySeedAmount);
    ASSERT_TRUE(spinUntil([&] { return shownNumbers().size() == 30u && !loading(); }));
    page->bloc()->add(DeliveryListLoadMore{});
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(page->bloc()->state().pagingState.error->message, QStringLiteral("Page lost"));
    EXPECT_EQ(shownNumbers().size(), 30u);  // the loaded page stays
    EXPECT_EQ(page->bloc()->state().total, 33);
    // With rows already loaded the failure counts as that of a later page, so the rows stay on
    // show, whereas a failing first page puts the status view in their place.
    EXPECT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::subsequentPageError; }));

    server.addFault({.path = kDeliveryRecordPath, .body = deliveryListPageReply({}, 0), .times = 1});
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return page->list()->status() == core_module::PagingStatus::noItemsFound; }));
    auto* empty = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("No delivery orders yet."));
    // `isVisibleTo` asks whether the header would be seen if the page were shown, so the check
    // does not depend on the window being on screen.
    EXPECT_TRUE(page->header()->isVisibleTo(page));  // the header stays over an empty list
}

TEST_F(ErpDeliveryListTest, AnswersStartedBeforeARefreshNeverLandAfterIt) {
    open();
    // The held answers carry values that would be noticed if they landed: a row "STALE", total 61
    // and, from the amount, "999". The final checks look for each of these.
    server.addFault({.path = kDeliveryRecordPath,
                     .body = deliveryListPageReply({{{"id", 1}, {"number", "STALE"}}}, 61, 2),
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    server.addFault({.path = kDeliveryTotalPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", {{"localActual", "999"}}}}.dump(),
                     .times = 1,
                     .hold = true});
    page->bloc()->add(DeliveryListLoadMore{});
    page->bloc()->add(DeliveryListLoadStat{});
    // Both requests must have reached the server before the search starts. Otherwise they might be
    // cancelled before being sent, and no late answer would be left to test.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));

    // The amount is asked three times in all: on opening, by the held request and by this search.
    // The handler count falls to zero while the server still holds both old requests, so their
    // handlers ended without waiting for an answer.
    page->search(QStringLiteral("XS26127107"));
    ASSERT_TRUE(spinUntil([&] {
        return !loading() && shownNumbers() == std::vector<std::string>{"XS26127107"} &&
               countTo(kDeliveryTotalPath) == 3 && *page->bloc()->runningHandlers() == 0;
    }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    // The checks below are about things that must not happen, so the late answers first get their
    // chance to be delivered.
    pavu_test::drainUntilQuiet();
    const auto& state = page->bloc()->state();
    EXPECT_EQ(shownNumbers(), std::vector<std::string>{"XS26127107"});
    EXPECT_EQ(state.pagingState.keys, std::vector<int64_t>{1});
    EXPECT_EQ(state.total, 1);
    EXPECT_FALSE(state.pagingState.error.has_value());
    EXPECT_EQ(state.totalAmount, "1250.00");  // XS26127107's, not the held "999"
    EXPECT_EQ(toastText(), QString());        // the cancelled answers show nothing
}

TEST_F(ErpDeliveryListTest, TheSheetOpensOnTheListsFiltersAndHandsBackOnlyAConfirm) {
    open();
    const QDateTime fifth(QDate(2024, 1, 5), QTime(0, 0));
    // The end day is left out on purpose, to see a half open range: the start box shows a date and
    // the end box "--".
    page->applyFilter(std::make_shared<const DeliveryListFilterSnapshot>(DeliveryListFilterSnapshot{
        .customers = std::vector<CustomerEntity>{deliveryListCustomer(2201, "Mama Njeri Shop"),
                                                 deliveryListCustomer(2202, "Baraka Hardware Ltd")},
        .warehouse = std::vector<WarehouseEntity>{deliveryListWarehouse(903, "Central Warehouse")},
        .startTime = fifth,
        .invoices = std::vector<int64_t>{2, 0},
        .ments = std::vector<int64_t>{kDeliveryShipped}}));
    ASSERT_TRUE(refreshed(1, 1));
    // The date format is changed just while the sheet is created and its dates are read, then
    // restored. With day first the text must be 05/01/2024, which also shows that the configured
    // format is used.
    const auto savedSymbol = config_module::Config::symbol();
    auto symbol = savedSymbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    config_module::Config::setSymbol(symbol);
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->customerText(), QStringLiteral("Mama Njeri Shop,Baraka Hardware Ltd"));
    EXPECT_EQ(sheet->warehouseText(), QStringLiteral("Central Warehouse"));
    EXPECT_EQ(sheet->dateRow()->startBox()->text(), QStringLiteral("05/01/2024"));
    EXPECT_EQ(sheet->dateRow()->endBox()->text(), QStringLiteral("--"));
    config_module::Config::setSymbol(savedSymbol);
    EXPECT_EQ(selectedChips(sheet->shippingChips()), QStringList{"Shipped"});
    // The snapshot holds {2, 0}, but the labels are read in chip order, so the chip for 0 comes
    // before the one for 2.
    EXPECT_EQ(selectedChips(sheet->invoiceChips()), (QStringList{"No Invoiced", "Invoiced"}));
    EXPECT_TRUE(selectedChips(sheet->paymentChips()).isEmpty());
    EXPECT_EQ(sheet->customerRow()->accessibleName(), QStringLiteral("Customer"));

    {
        SCOPED_TRACE("the shipping group keeps one value at most");
        // Tapping another chip replaces the choice, and tapping the chosen one again clears it.
        // What remains is an empty list and not a missing one.
        ASSERT_TRUE(tapChip(sheet, sheet->shippingChips(), QStringLiteral("Not Shipped")));
        EXPECT_EQ(sheet->data().ments, std::vector<int64_t>{kDeliveryNotShipped});
        ASSERT_TRUE(tapChip(sheet, sheet->shippingChips(), QStringLiteral("Shipped")));
        ASSERT_TRUE(tapChip(sheet, sheet->shippingChips(), QStringLiteral("Shipped")));
        EXPECT_EQ(sheet->data().ments, std::vector<int64_t>{});
        EXPECT_TRUE(selectedChips(sheet->shippingChips()).isEmpty());
    }
    {
        SCOPED_TRACE("invoice values keep the order of their ticks");
        // Starting from {2, 0}, the first tap unticks 0 and leaves {2}, the second adds 1, and the
        // third puts 0 back at the end, giving {2, 1, 0}. A value ticked again loses its old
        // place.
        ASSERT_TRUE(tapChip(sheet, sheet->invoiceChips(), QStringLiteral("No Invoiced")));
        ASSERT_TRUE(tapChip(sheet, sheet->invoiceChips(), QStringLiteral("Partially Invoiced")));
        ASSERT_TRUE(tapChip(sheet, sheet->invoiceChips(), QStringLiteral("No Invoiced")));
        EXPECT_EQ(sheet->data().invoices, (std::vector<int64_t>{2, 1, 0}));
    }
    {
        SCOPED_TRACE("a calendar closed without a choice keeps the days");
        // No value stands for a calendar that was closed; it must not be taken as a range with
        // both days cleared.
        sheet->chooseDates(std::nullopt);
        EXPECT_EQ(sheet->data().startTime, fifth);
        core_module::PavuCalendarResult range;
        range.rangeStartDay = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        range.rangeEndDay = QDateTime(QDate(2024, 1, 7), QTime(0, 0));
        sheet->chooseDates(range);
        // The sheet keeps the end day at midnight as it was picked. Stretching it to 23:59:59
        // happens later, when the query is built.
        EXPECT_EQ(sheet->data().endTime, range.rangeEndDay);
    }
    {
        SCOPED_TRACE("reset, then dismissed: the list keeps its filters");
        // Reset sets the warehouses to an empty list and everything else to null, so a confirmed
        // reset sends "warehouseList":[] next to nulls. It also changes nothing but the sheet's
        // own copy until the sheet is confirmed.
        sheet->reset();
        EXPECT_EQ(
            sheet->data().toString(),
            "DeliveryListFilterSnapshot(customers: null, warehouse: [], startTime: null, endTime: null, "
            "invoices: null, nucleus: null, ments: null)");
        EXPECT_EQ(sheet->customerText(), QStringLiteral("Select"));
        EXPECT_EQ(sheet->dateRow()->startBox()->text(), QStringLiteral("--"));
        core_module::RouteHost::pop(sheet);
        ASSERT_TRUE(sheetClosed());
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        // A dismissed sheet sends nothing that could be inspected. An outside refresh makes the
        // list state its current filters in a new request body.
        core_module::EventHub::fire(
            DeliveryListRefreshEvent{});  // the next restart shows the filters in force
        ASSERT_TRUE(refreshed(pages, totals));
        // One request from opening the page and one from the filter applied at the start of the
        // test.
        EXPECT_EQ(pages, 2u);  // the dismissed sheet asked for nothing
        const auto keys = deliveryListFilterKeys(sentTo(kDeliveryRecordPath).back());
        EXPECT_EQ(keys["customerId"], nlohmann::ordered_json({2201, 2202}));
        EXPECT_EQ(keys["examine"], true);
        EXPECT_EQ(keys["invoice"], nlohmann::ordered_json({2, 0}));
        EXPECT_EQ(keys["startTime"], "2024-01-05 00:00:00");
    }
    {
        SCOPED_TRACE("reset, then confirmed");
        sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        // Held weakly so that the test itself does not keep the bloc alive; otherwise the check
        // for its release at the end could not succeed.
        std::weak_ptr<GoodsWarehouseBloc> warehouses = sheet->warehouseBloc();
        sheet->reset();
        const auto pages = countTo(kDeliveryRecordPath);
        const auto totals = countTo(kDeliveryTotalPath);
        sheet->confirm();
        ASSERT_TRUE(sheetClosed());
        ASSERT_TRUE(refreshed(pages, totals));
        // The keyword is null here and not "", because nothing was searched in this test and a
        // sheet's confirm brings no keyword.
        EXPECT_EQ(deliveryListFilterKeys(sentTo(kDeliveryRecordPath).back()).dump(),
                  R"({"customerId":null,"warehouseList":[],"examine":null,"nucleus":null,"invoice":null,)"
                  R"("appKeyWord":null,"startTime":null,"endTime":null})");
        EXPECT_TRUE(warehouses.expired());  // released with its sheet
    }
}

TEST_F(ErpDeliveryListTest, ThePickersOfTheSheetHandTheirChoiceBack) {
    open();
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    {
        SCOPED_TRACE("warehouses ticked in the picker stay chosen when it is dismissed");
        sheet->selectWarehouse();
        GoodsWarehousePage* picker = nullptr;
        // Finding the picker is not enough: its rows must have been filled before one of them can
        // be tapped.
        ASSERT_TRUE(spinUntil([&] {
            picker = window.findChild<GoodsWarehousePage*>();
            return picker && picker->rows().size() == 2u;
        }));
        for (QWidget* row : picker->rows())
            if (row->accessibleName() == QStringLiteral("Mombasa Depot")) erpClick(row);
        // The choice reaches the sheet while the picker is still open, which is why dismissing the
        // picker afterwards has nothing to undo.
        ASSERT_TRUE(spinUntil([&] { return sheet->warehouseText() == QStringLiteral("Mombasa Depot"); }));
        core_module::RouteHost::pop(picker);
        ASSERT_TRUE(spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<GoodsWarehousePage*>() == nullptr;
        }));
        EXPECT_EQ(sheet->warehouseText(), QStringLiteral("Mombasa Depot"));
        ASSERT_TRUE(sheet->data().warehouse.has_value());
        EXPECT_EQ(sheet->data().warehouse->front().id, 102);
    }
    {
        SCOPED_TRACE("the customer selector in multiple choice with the chosen ones");
        sheet->selectCustomer();
        // The selector is checked through its route and arguments, and its callback is then called
        // directly, so the test needs none of the selector's own rows.
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kCustomerSelectorRouteName); }));
        const auto* args = dynamic_cast<const CustomerSelectorRouteArgs*>(root->top()->page()->args().get());
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(args->selectedMode, std::optional(CustomerSelectorMode::multi));
        // With no customer chosen yet, the selector receives no list at all rather than an empty
        // one.
        EXPECT_FALSE(args->selected.has_value());
        ASSERT_TRUE(args->onSelected);
        args->onSelected(
            {deliveryListCustomer(2201, "Mama Njeri Shop"), deliveryListCustomer(2203, "Jabali Builders")});
        // The callback leaves the route in place, so the test removes it. `args` is a plain
        // pointer borrowed from the route's page and must not be read after this.
        root->removeRoute(root->top());
        EXPECT_EQ(sheet->customerText(), QStringLiteral("Mama Njeri Shop,Jabali Builders"));
    }
    const auto pages = countTo(kDeliveryRecordPath);
    const auto totals = countTo(kDeliveryTotalPath);
    // Both pickers changed just the sheet's data so far. One confirm turns the two choices into a
    // single restart, with both in the same body.
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(refreshed(pages, totals));
    const auto keys = deliveryListFilterKeys(sentTo(kDeliveryRecordPath).back());
    EXPECT_EQ(keys["warehouseList"], nlohmann::ordered_json({102}));
    EXPECT_EQ(keys["customerId"], nlohmann::ordered_json({2201, 2203}));
}

TEST_F(ErpDeliveryListTest, TheCreateButtonFollowsTheDeliveryRightAndRowsOpenTheirDetail) {
    struct Case {
        const char* name;
        QStringList codes;
        bool button;
    };
    // The first two cases tell the rights apart: "sell_add" brings the button, while the similar
    // "sor_add" does not.
    const Case cases[] = {
        {"sell_add without sor_add", {QStringLiteral("sell_add")}, true},
        {"sor_add alone", {QStringLiteral("sor_add")}, false},
        {"neither", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are changed before a new page is opened, so each case judges a page built
        // under its own codes. The button is absent, a null pointer, when the right is missing,
        // and not merely hidden.
        users->codes = c.codes;
        delete page;
        open();
        EXPECT_EQ(page->addButton() != nullptr, c.button);
    }
    delete page;
    users->codes = {QStringLiteral("sell_add")};
    open();
    ASSERT_TRUE(spinUntil([&] { return page->rows().size() >= 3u; }));
    pavu_test::drainUntilQuiet();
    // The header's first value is the total of 33 from the server, not the 30 rows loaded so far.
    // The second is the amount in the currency set up by the fixture.
    EXPECT_EQ(page->header()->valueText(0), QStringLiteral("33"));
    EXPECT_EQ(page->header()->valueText(1), core_module::formatCurrency(kDeliverySeedAmount));
    EXPECT_EQ(page->rows()[0]->findChild<zu_devora_zar::SingleGestureDetector*>()->accessibleName(),
              QStringLiteral("Mama Njeri Shop XS26127101"));
    // Saves a picture of the window next to the test binary. It is not compared with anything; the
    // check is that it could be written.
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_delivery_list.png").string())));

    // Remembers the depth of the stack, because a push that must not happen cannot be waited for.
    // If the form without an id had opened a route, the stack would be two deeper after the tap on
    // the row instead of one.
    const auto stacked = root->stack().size();
    page->openDetail(DeliveryInfoForm{});  // no id: nothing opens
    erpClick(page->rows()[1]->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kDeliveryOrderDetailRouteName); }));
    EXPECT_EQ(root->stack().size(), stacked + 1);  // the record without an id pushed nothing before
    const auto* args = dynamic_cast<const DeliveryOrderDetailRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->id, 7102);
    root->removeRoute(root->top());

    erpClick(page->addButton());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kDeliveryCreationRouteName); }));
    EXPECT_EQ(root->top()->page()->args(), nullptr);  // a blank delivery order
    root->removeRoute(root->top());
}

}  // namespace
}  // namespace erp_module::test
