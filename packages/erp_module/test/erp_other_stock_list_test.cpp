// The other stock lists against the dev server's shipped seed: the query bodies of both kinds, the
// filter's derived values, the rows of a page, refreshes with their totals, overtaken answers,
// the bus event, the filter sheet, the cards and the route.
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/other_stock/bloc/other_stock_list_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/screen/other_stock_filter_bottom_sheet.h"
#include "erp_module/src/other_stock/screen/other_stock_list_card.h"
#include "erp_module/src/other_stock/screen/other_stock_list_page.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/ui/erp_route_push.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "tests/support/test_paths.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Each kind has one path for its rows and one for its two amounts. The tests count the requests
// per path and aim prepared replies at a path, so a wrong string here shows up as a wait that runs
// out, not as a compile error.
constexpr const char* kInRecordPath = "/api/business/otherInboundOrder/record";
constexpr const char* kInTotalPath = "/api/business/otherInboundOrder/getTotalAmount";
constexpr const char* kOutRecordPath = "/api/business/otherOutboundOrder/record";
constexpr const char* kOutTotalPath = "/api/business/otherOutboundOrder/getTotalAmount";

// The two kinds as values of the one document type, so that a table row, open() or a bus event can
// take either. isOtherStockIn() tells them apart again.
const OtherStockDocumentType kIn = OtherStockInDocumentType{};
const OtherStockDocumentType kOut = OtherStockOutDocumentType{};

// Wraps `info` in the envelope of a success. The code is the string "1", not a number.
std::string otherStockReply(const json& info) {
    return json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// The envelope of a refusal: a code other than "1" and a null `info`. The tests later expect
// `message` unchanged as the paging error and as the text of the error view.
std::string otherStockRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// A page of `count` rows numbered from `first`, of `total` rows at `current`.
json otherStockPage(int first, int count, int64_t total, int64_t current) {
    json rows = json::array();
    // Each row carries just an id, a number and a total. otherStockPage(21, 20, 41, 2) gives QT21
    // to QT40, and its cards would show dashes for party and date.
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", first + i}, {"number", "QT" + std::to_string(first + i)}, {"total", "1"}});
    // `size` stays 20 even when `count` is smaller, because it is the page size and not the number
    // of rows sent. `total` counts the rows of the whole listing: a third page with one row still
    // says 41.
    return {{"total", total}, {"size", 20}, {"current", current}, {"data", rows}};
}

// The id is required here; where a test needs a customer without one it uses a bare
// CustomerEntity{}.
CustomerEntity otherStockCustomer(int64_t id, std::string name) {
    CustomerEntity customer;
    customer.id = id;
    customer.name = std::move(name);
    return customer;
}

// The id is optional because a supplier without one must be left out of the query and must not
// make the filter active.
SupplierRecordEntity otherStockSupplier(std::optional<int64_t> id, std::string name) {
    SupplierRecordEntity supplier;
    supplier.id = id;
    supplier.name = std::move(name);
    return supplier;
}

// Takes an optional id for the same reason as the supplier helper: a warehouse can be chosen and
// yet have no id to send.
WarehouseEntity otherStockWarehouse(std::optional<int64_t> id, std::string name) {
    WarehouseEntity warehouse;
    warehouse.id = id;
    warehouse.name = std::move(name);
    return warehouse;
}

// Compares the whole dumped text, so the order of the keys counts as well as their values. A key
// that is added, renamed or moved in toJson() fails all rows of the table at once.
TEST(ErpOtherStockListQuery, TheBodyOfBothKindsAsATable) {
    // The start that all expected bodies share. The arrays number, goods, spec and data are sent
    // empty whatever the filter holds, and the page is 1 because the loop below asks for page 1.
    const std::string empties = R"({"page":1,"size":20,"number":[],"goods":[],"spec":[],"data":[],)";
    struct Case {
        const char* name;
        OtherStockDocumentType kind;
        OtherStockFilterData filter;
        std::string body;
    };
    // Each list mixes entries with and without an id. Those without are skipped and leave no null
    // behind, so the parties become [30418,3301]. Warehouse 904 stands before 903 to show that the
    // ids go out in the order chosen, not sorted.
    OtherStockFilterData parties;
    parties.customers = {otherStockCustomer(30418, "Mama Njeri Shop"), CustomerEntity{}};
    parties.suppliers = {otherStockSupplier(3301, "Unga Millers Ltd"), otherStockSupplier(std::nullopt, "?")};
    parties.warehouses = {otherStockWarehouse(std::nullopt, "no id"), otherStockWarehouse(904, "Depot"),
                          otherStockWarehouse(903, "Main")};
    // Two different days, so that a mix-up of start and end would show. The last day counts in
    // full: 3 March becomes 23:59:59 of that day, not its midnight.
    OtherStockFilterData range;
    range.startDate = QDate(2026, 3, 1);
    range.endDate = QDate(2026, 3, 3);
    OtherStockFilterData startOnly;
    startOnly.startDate = QDate(2026, 3, 1);
    // Builds a filter with a business type, an optional approval status and a fixed keyword.
    // Passing std::nullopt as the status keeps "examine" null while "type" is set, which shows
    // that the two do not depend on each other.
    const auto typed = [](OtherStockBusinessType type, std::optional<OtherStockApprovalStatus> status) {
        OtherStockFilterData filter;
        filter.businessType = type;
        filter.approvalStatus = status;
        filter.keyword = "unga";
        return filter;
    };
    // Missing dates go out as empty strings, whereas a missing type or approval status goes out as
    // null. The two forms must not be swapped.
    const std::string open = R"("startTime":"","endTime":"",)";
    // The number in "type" has a meaning only together with the kind: 1 is a surplus record for
    // stock-in and a shortage record for stock-out, 0 is the plain movement of either. "examine"
    // has three states: true for approved, false for pending and null for no choice. The parties
    // move between supplierId and customerId with the kind, even when both customers and suppliers
    // are in the list.
    const Case cases[] = {
        {"stock-in, nothing chosen",
         kIn,
         {},
         empties + R"("supplierId":[],"warehouseList":[],)" + open +
             R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"stock-out, nothing chosen",
         kOut,
         {},
         empties + R"("customerId":[],"warehouseList":[],)" + open +
             R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"stock-in parties: customers first, ids without gaps", kIn, parties,
         empties + R"("supplierId":[30418,3301],"warehouseList":[904,903],)" + open +
             R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"stock-out parties under customerId", kOut, parties,
         empties + R"("customerId":[30418,3301],"warehouseList":[904,903],)" + open +
             R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"a range: the first day's start, the last day's end", kIn, range,
         empties +
             R"("supplierId":[],"warehouseList":[],"startTime":"2026-03-01 00:00:00","endTime":"2026-03-03 23:59:59",)"
             R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"a start alone", kIn, startOnly,
         empties + R"("supplierId":[],"warehouseList":[],"startTime":"2026-03-01 00:00:00","endTime":"",)"
                   R"("type":null,"examine":null,"costStatus":"","appKeyWord":""})"},
        {"surplus record, approved", kIn,
         typed(OtherStockBusinessType::surplusRecord, OtherStockApprovalStatus::approved),
         empties + R"("supplierId":[],"warehouseList":[],)" + open +
             R"("type":1,"examine":true,"costStatus":"","appKeyWord":"unga"})"},
        {"stock in, pending", kIn,
         typed(OtherStockBusinessType::stockIn, OtherStockApprovalStatus::pendingApproval),
         empties + R"("supplierId":[],"warehouseList":[],)" + open +
             R"("type":0,"examine":false,"costStatus":"","appKeyWord":"unga"})"},
        {"shortage record", kOut, typed(OtherStockBusinessType::shortageRecord, std::nullopt),
         empties + R"("customerId":[],"warehouseList":[],)" + open +
             R"("type":1,"examine":null,"costStatus":"","appKeyWord":"unga"})"},
        {"stock out", kOut, typed(OtherStockBusinessType::stockOut, std::nullopt),
         empties + R"("customerId":[],"warehouseList":[],)" + open +
             R"("type":0,"examine":null,"costStatus":"","appKeyWord":"unga"})"},
    };
    // The trace names the failing row, since the EXPECT below is the same line for all of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OtherStockListVo(c.kind, 1, c.filter).toJson().dump(), c.body);
    }
}

// Covers what the filter works out from its fields without a server: equality, whether it is
// active, the merged party ids and the text form.
TEST(ErpOtherStockListQuery, TheFilterDerivesItsIdsActivityAndText) {
    OtherStockFilterData filter;
    // A default-built filter and empty() must be equal, since the sheet's Reset is checked against
    // empty() further down.
    EXPECT_TRUE(filter == OtherStockFilterData::empty());
    EXPECT_FALSE(filter.isActive());
    EXPECT_EQ(
        filter.toString(),
        "OtherStockFilterData(keyword: , customers: [], suppliers: [], warehouses: [], startDate: null, "
        "endDate: null, businessType: null, approvalStatus: null)");
    filter.keyword = "x";
    EXPECT_TRUE(filter.isActive());  // the keyword alone
    EXPECT_FALSE(filter == OtherStockFilterData::empty());

    // Starts from a fresh filter on each call, so the answer comes from the one change alone and
    // not from what an earlier line had set.
    const auto activeWith = [](auto change) {
        OtherStockFilterData f;
        change(f);
        return f.isActive();
    };
    // A supplier without an id does not make the filter active, because nothing of it would reach
    // the query. The activity thus follows the ids and not the length of the list; the warehouse
    // line below checks the same rule.
    EXPECT_FALSE(activeWith([](auto& f) { f.suppliers = {otherStockSupplier(std::nullopt, "no id")}; }));
    EXPECT_TRUE(activeWith([](auto& f) { f.suppliers = {otherStockSupplier(1, "a")}; }));
    EXPECT_FALSE(activeWith([](auto& f) { f.warehouses = {otherStockWarehouse(std::nullopt, "w")}; }));
    // One end of the range is enough, as the query can carry a start or an end alone.
    EXPECT_TRUE(activeWith([](auto& f) { f.endDate = QDate(2026, 1, 1); }));
    EXPECT_TRUE(activeWith([](auto& f) { f.approvalStatus = OtherStockApprovalStatus::pendingApproval; }));

    // Customer 2 and supplier 1 are picked so that sorted ids would read {1, 2}. The expected {2,
    // 1} shows that customers come first and that the numbers are not sorted.
    OtherStockFilterData chosen;
    chosen.customers = {otherStockCustomer(2, "B")};
    chosen.suppliers = {otherStockSupplier(1, "A")};
    chosen.warehouses = {otherStockWarehouse(9, "W")};
    chosen.startDate = QDate(2026, 3, 1);
    chosen.businessType = OtherStockBusinessType::surplusRecord;
    chosen.approvalStatus = OtherStockApprovalStatus::approved;
    EXPECT_EQ(chosen.partyIds(), (std::vector<int64_t>{2, 1}));
    // The text form lists parties and warehouses by name, writes a missing date as null and gives
    // the enum values with their type name.
    EXPECT_EQ(
        chosen.toString(),
        "OtherStockFilterData(keyword: , customers: [B], suppliers: [A], warehouses: [W], startDate: "
        "2026-03-01, endDate: null, businessType: OtherStockBusinessType.surplusRecord, approvalStatus: "
        "OtherStockApprovalStatus.approved)");
    // The copy differs from `chosen` by one added customer and nothing else, so equality has to
    // look into the customer list to tell them apart.
    auto reordered = chosen;
    reordered.customers.push_back(otherStockCustomer(3, "C"));
    EXPECT_FALSE(reordered == chosen);
}

// Turns raw records into the view model of a card, with no page and no server involved. The table
// joins full records with sparse ones to pin down each fallback.
TEST(ErpOtherStockListRows, EachRowShowsWhatItCarriesOrDashes) {
    // This is a plain TEST without the served-screen fixture, so it runs both json set-ups itself
    // before the first fromJson().
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    const auto row = [](const char* text) { return OtherStockRecordEntity::fromJson(json::parse(text)); };
    // `party` is empty when there is no name to show; the card then picks its own wording by kind.
    // `dashAmount` says just whether the amount is a dash, so the table does not depend on how
    // currency is written.
    struct Case {
        const char* name;
        OtherStockDocumentType kind;
        const char* record;
        int64_t id;
        std::optional<QString> party;
        QString number, date, quantity;
        OtherStockBusinessType type;
        OtherStockApprovalStatus status;
        bool dashAmount;
    };
    // The fallbacks, case by case: without timeStr the date comes from time, and a timeStr that is
    // no date, such as "d", is shown as it stands. A quantity that is missing or not a number,
    // such as "abc", becomes "0". An examine of 1 means approved, while 0, 2 and a missing value
    // all give pending. An empty or missing total gives the dash. The party is the supplier for
    // stock-in and the customer for stock-out, even when the record has both.
    const Case cases[] = {
        {"a full stock-in row", kIn,
         R"({"id":9101,"number":"N1","time":"2024-05-14 09:12:40","timeStr":"2024-05-14","nums":"12.5","type":0,)"
         R"("examine":1,"total":"637.5","supplierData":{"id":1,"name":"Unga"},"customerData":{"id":2,"name":"C"}})",
         9101, QStringLiteral("Unga"), "N1", "14/05/2024", "12.5", OtherStockBusinessType::stockIn,
         OtherStockApprovalStatus::approved, false},
        {"a surplus record without party, time only", kIn,
         R"({"id":9102,"number":"N2","time":"2024-05-14 09:12:40","nums":"3","type":1,"examine":0,"total":""})",
         9102, std::nullopt, "N2", "14/05/2024", "3", OtherStockBusinessType::surplusRecord,
         OtherStockApprovalStatus::pendingApproval, true},
        {"nothing at all", kIn, R"({})", 0, std::nullopt, "--", "--", "0", OtherStockBusinessType::stockIn,
         OtherStockApprovalStatus::pendingApproval, true},
        {"stock-out reads the customer", kOut,
         R"({"id":1,"number":"O1","timeStr":"d","nums":"1.25","type":0,"examine":2,"total":"5",)"
         R"("supplierData":{"name":"S"},"customerData":{"name":"Mama"}})",
         1, QStringLiteral("Mama"), "O1", "d", "1.25", OtherStockBusinessType::stockOut,
         OtherStockApprovalStatus::pendingApproval, false},
        {"a shortage record, a party without a name", kOut,
         R"({"id":2,"type":1,"examine":1,"nums":"abc","customerData":{"id":4}})", 2, std::nullopt, "--", "--",
         "0", OtherStockBusinessType::shortageRecord, OtherStockApprovalStatus::approved, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = OtherStockListItemViewModel::of(row(c.record), c.kind);
        EXPECT_EQ(item.recordId, c.id);
        EXPECT_EQ(item.partyName, c.party);
        EXPECT_EQ(item.numberText, c.number);
        EXPECT_EQ(item.dateText, c.date);
        EXPECT_EQ(item.quantityText, c.quantity);
        EXPECT_EQ(item.businessType, c.type);
        EXPECT_EQ(item.approvalStatus, c.status);
        // The direction is taken from the kind passed in and not from the record, which does not
        // tell it: type 0 occurs in both.
        EXPECT_EQ(item.isStockIn, isOtherStockIn(c.kind));
        // Compares two truth values, so a dash where an amount is due fails just as an amount
        // where a dash is due.
        EXPECT_EQ(item.amountText == QStringLiteral("--"), c.dashAmount);
    }
}

// Follows the way from a menu item to the page: the item gives a route, the route's name finds a
// page builder and the builder reads the kind from the route's arguments. The second half checks
// that the same name is declared both at the top and below another route.
TEST(ErpOtherStockListRoute, TheRowBuildsTheListOfItsKindAndTheMenuOpensIt) {
    OtherStockListRouteArgs args;
    args.type = kOut;
    EXPECT_EQ(args.toString(), "OtherStockListRouteArgs{type: OtherStockOutDocumentType, key: null}");
    for (ErpMenuItem item : {ErpMenuItem::otherStockIn, ErpMenuItem::otherStockOut}) {
        const auto menu = erpMenuRoute(item);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->routeName, QStringLiteral("OtherStockListRoute"));
        const auto route = menu->route();
        // at() throws when no builder is registered under the name, so a missing row in the page
        // table ends the test here.
        const auto& builder = erpRoutePages().at(menu->routeName);
        // The page has no parent widget, so the unique_ptr owns it and deletes it at the end of
        // each turn of the loop.
        std::unique_ptr<QWidget> page(builder(route));
        auto* list = qobject_cast<OtherStockListPage*>(page.get());
        ASSERT_NE(list, nullptr);
        // Both sides are truth values, so the check catches a stock-in item opening stock-out as
        // well as the reverse.
        EXPECT_EQ(isOtherStockIn(list->bloc()->type()), item == ErpMenuItem::otherStockIn);
    }
    // the "/erp" tab of that name reuses the row
    ERPRouterBinding binding;
    // Looks at the top level and one level of children below it. Which parent holds the tab is not
    // checked, merely that one does.
    const auto declarations = binding.declarations();
    bool root = false;
    bool tab = false;
    for (const auto& route : declarations) {
        if (route.name == QLatin1String(kOtherStockListRouteName)) root = true;
        for (const auto& child : route.children)
            if (child.name == QLatin1String(kOtherStockListRouteName)) tab = true;
    }
    EXPECT_TRUE(root);
    EXPECT_TRUE(tab);
}

// Holds one list page inside the fixture's window and adds waits for its loads, its cards and its
// filter sheet. Nearly all steps here are asynchronous, so the helpers spin until a condition
// holds instead of reading once.
class ErpOtherStockListTest : public ErpServedScreenTest {
protected:
    // The page goes before the base fixture is torn down. `page` is a QPointer, so it reads null
    // when a test has deleted the page already, and deleting null does nothing.
    void TearDown() override {
        delete page;
        core_module::ToastUtils::dismissLoading();
        ErpServedScreenTest::TearDown();
    }

    // Counts from the number of requests seen before, so one test can open several pages in turn.
    // The wait ends when the page has asked once and is no longer loading; the tests then read
    // rows and totals straight from the state.
    void open(OtherStockDocumentType kind) {
        const char* path = isOtherStockIn(kind) ? kInRecordPath : kOutRecordPath;
        const auto before = countTo(path);
        page = new OtherStockListPage(kind);
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return countTo(path) == before + 1 && !loading(); }));
    }
    bool loading() const { return page->bloc()->state().pagingState.isLoading; }
    // Reads the state anew through the bloc on each call, so a lambda passed to spinUntil sees the
    // changes made while it waits.
    const OtherStockListState& state() const { return page->bloc()->state(); }
    // Takes the numbers from the bloc's state and not from the widgets, so rows count even if no
    // card stands for them. A document without a number appears as "--".
    std::vector<QString> shownNumbers() const {
        std::vector<QString> numbers;
        for (const auto& item : state().pagingState.items()) numbers.push_back(item.numberText);
        return numbers;
    }
    // Waits because the cards may follow the state a little later. Returns null when the wait runs
    // out, which is why the callers assert on the pointer, and the last match if several cards
    // share a number.
    OtherStockListCard* cardOf(const QString& number) {
        OtherStockListCard* found = nullptr;
        spinUntil([&] {
            for (auto* card : page->cards())
                if (card->item().numberText == number) found = card;
            return found != nullptr;
        });
        return found;
    }
    // Opens the sheet through the page and waits until it is a child of the window. The opener's
    // result is dropped here; the test of its completion calls openFilter() itself.
    OtherStockFilterBottomSheet* openFilterSheet() {
        auto opening = page->openFilter();
        (void)opening;
        OtherStockFilterBottomSheet* sheet = nullptr;
        spinUntil([&] {
            // Carries out pending deleteLater() calls first, so that a sheet closed just before is
            // not found in place of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (sheet = window.findChild<OtherStockFilterBottomSheet*>()) != nullptr;
        });
        return sheet;
    }
    // Closed means that the widget is gone from the window and not just hidden. Pending deletes
    // are run in each round, as spinning alone need not carry them out.
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<OtherStockFilterBottomSheet*>() == nullptr;
        });
    }
    // Taps the first chip with this label and waits for `changed`, the effect the caller expects.
    // A label that does not exist is reported by name and gives false, so a renamed chip is not
    // mistaken for a tap without effect.
    static bool tapChip(PavuChipSelector<int>* chips, const QString& label,
                        const std::function<bool()>& changed) {
        for (auto* chip : chips->chips())
            if (chip->label() == label) {
                chip->tap();
                return spinUntil(changed);
            }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return false;
    }

    // A QPointer because several tests delete the page halfway; it turns null by itself and open()
    // can then set a new one.
    QPointer<OtherStockListPage> page;
};

// Loads the seed, then narrows it by keyword and pulls to refresh. Each of these asks for rows and
// totals anew.
TEST_F(ErpOtherStockListTest, ARefreshShowsTheRowsWithBothTotalsOfTheSeed) {
    open(kIn);
    EXPECT_EQ(countTo(kInTotalPath), 1u);
    EXPECT_EQ(sentTo(kInTotalPath).front(), sentTo(kInRecordPath).front());  // one body for both
    // The third seed document has no number, so its row is known by "--" here and in the tests
    // below.
    EXPECT_EQ(shownNumbers(), (std::vector<QString>{"QTRK20240514001", "QTRK20240514002", "--"}));
    EXPECT_EQ(state().totalAmount, "887.50");
    EXPECT_EQ(state().totalExpenses, "300.00");
    // Three rows fit in one page of 20, so there is nothing further to load.
    EXPECT_FALSE(state().pagingState.hasNextPage);
    // The header is waited for separately, since the widgets may follow the state later. It shows
    // the formatted amount, while the state keeps the plain text.
    ASSERT_TRUE(spinUntil([&] {
        return page->header()->valueText(0) == core_module::formatCurrency(QStringLiteral("887.50")) &&
               page->header()->valueText(1) == core_module::formatCurrency(QStringLiteral("300.00"));
    }));

    // The keyword matches a part of the number. The totals follow it too: 887.50 for the whole
    // list becomes 637.50 for the one row left.
    page->search(QStringLiteral("514001"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 2 && !loading(); }));
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"QTRK20240514001"});
    EXPECT_EQ(state().totalAmount, "637.50");
    EXPECT_EQ(countTo(kInTotalPath), 2u);
    // A keyword alone makes the filter active, and that is what fills the icon.
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/ic_filter_fill.svg"); }));
    page->list()->refresh();  // the pull keeps the keyword
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 3 && !loading(); }));
    EXPECT_NE(sentTo(kInRecordPath).back().find(R"("appKeyWord":"514001")"), std::string::npos);
}

// Rows and totals come from two requests that can fail separately. Each `.times = 1` reply is used
// up by one request, after which the seed answers again, so every step breaks exactly one of the
// two.
TEST_F(ErpOtherStockListTest, TotalsWithoutValueDashAndAFailedTotalOrPageKeepsWhatWasShown) {
    // A success whose info is an empty object: not a failure, but an answer without amounts. It
    // has to be set before open(), which sends the request it is meant for.
    server.addFault({.path = kOutTotalPath, .body = otherStockReply(json::object()), .times = 1});
    open(kOut);
    EXPECT_EQ(state().totalAmount, "--");
    EXPECT_EQ(state().totalExpenses, "--");
    ASSERT_TRUE(spinUntil([&] { return page->header()->valueText(0) == QStringLiteral("--"); }));

    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutRecordPath) == 2 && !loading(); }));
    EXPECT_EQ(state().totalAmount, "505.50");
    // This time the rows answer and the totals are refused. The list shrinks to the one match,
    // while the amount stays at the 505.50 of the full list.
    server.addFault({.path = kOutTotalPath, .body = otherStockRefusal("Totals lost"), .times = 1});
    page->search(QStringLiteral("Mama"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutRecordPath) == 3 && !loading(); }));
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"QTCK20240515001"});
    EXPECT_EQ(state().totalAmount, "505.50");  // the failed total keeps the old one
    EXPECT_EQ(toastText(), QString());         // the list shows no toast of its own

    server.addFault({.path = kOutRecordPath, .body = otherStockRefusal("No documents today"), .times = 1});
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return state().pagingState.error.has_value() && !loading(); }));
    EXPECT_EQ(state().pagingState.error->message, QStringLiteral("No documents today"));
    EXPECT_EQ(state().totalAmount, "505.50");  // the total answered, the page did not: kept as it was
    // The error view replaces the list, because it is the first page that failed. Its text is the
    // server's own message.
    ASSERT_TRUE(
        spinUntil([&] { return page->list()->status() == core_module::PagingStatus::firstPageError; }));
    auto* failed = qobject_cast<core_module::ListEmptyView*>(page->list()->statusView());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("No documents today"));
    ASSERT_NE(failed->button(), nullptr);  // Retry
    // The refusal was used up, so the refresh brings back one row. It is one and not the full
    // list, since the keyword "Mama" is still in force.
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return shownNumbers().size() == 1u && !loading(); }));
}

// Pages through 41 rows, then checks the cases in which a load-more must do nothing and a further
// page that fails.
TEST_F(ErpOtherStockListTest, LoadMoreAsksTheNextPageOnlyAndTheEndFollowsTheCount) {
    // One prepared reply for each page: the first numbers are 1, 21 and 41, with 20, 20 and 1
    // rows. The comma at the end of the matched text keeps "page":1 from matching a page such as
    // 10.
    for (int current : {1, 2, 3})
        server.addFault(
            {.path = kInRecordPath,
             .body = otherStockReply(otherStockPage(current * 20 - 19, current < 3 ? 20 : 1, 41, current)),
             .times = 1,
             .bodyContains = "\"page\":" + std::to_string(current) + ","});
    open(kIn);
    // `keys` holds the numbers of the pages loaded so far, in order.
    EXPECT_EQ(state().pagingState.keys, std::vector<int64_t>{1});
    // the list asks by itself as its rows near their end; a load-more while one runs does nothing
    ASSERT_TRUE(spinUntil([&] {
        // Asking just while idle keeps the loop from depending on whether the list has already
        // asked by itself. After page 2 there is a next page because 2 x 20 = 40 is below 41.
        if (!loading()) page->bloc()->add(OtherStockListLoadMoreEvent{});
        return state().pagingState.keys.size() == 3 && !loading();
    }));
    EXPECT_FALSE(state().pagingState.hasNextPage);  // 3 x 20 is not below 41
    EXPECT_EQ(shownNumbers().size(), 41u);
    EXPECT_EQ(state().pagingState.keys, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(countTo(kInRecordPath), 3u);
    EXPECT_EQ(countTo(kInTotalPath), 1u);  // further pages never ask the totals

    page->bloc()->add(OtherStockListLoadMoreEvent{});  // no next page: nothing
    page->bloc()->add(OtherStockListRefreshEvent{});
    page->bloc()->add(OtherStockListLoadMoreEvent{});  // while the refresh loads: nothing
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 4 && !loading(); }));
    // Lets everything still under way finish, so a wrongly sent fourth page would be counted by
    // the next line rather than arrive unnoticed later.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInRecordPath), 4u);
    // The prepared pages are used up, so this refresh shows the three seed rows and none of the 41
    // from before.
    EXPECT_EQ(shownNumbers().size(), 3u);

    server.addFault(
        {.path = kInRecordPath, .body = otherStockReply(otherStockPage(1, 20, 41, 1)), .times = 1});
    // Page 1 succeeds with 20 of 41 rows, so there is a next page, and that one is refused. The
    // text match keeps this refusal away from the refresh itself.
    server.addFault({.path = kInRecordPath,
                     .body = otherStockRefusal("Page lost"),
                     .times = 1,
                     .bodyContains = "\"page\":2,"});
    page->list()->refresh();
    // Asks for page 2 as soon as page 1 is in and stops at the error. The order of the checks
    // matters: with the error tested first, a failed page is not asked for again.
    ASSERT_TRUE(spinUntil([&] {
        if (state().pagingState.error && !loading()) return true;
        if (!loading() && state().pagingState.keys.size() == 1u && shownNumbers().size() == 20u)
            page->bloc()->add(OtherStockListLoadMoreEvent{});
        return false;
    })) << state().toString().toStdString();
    EXPECT_EQ(state().pagingState.error->message, QStringLiteral("Page lost"));
    EXPECT_EQ(shownNumbers().size(), 20u);  // the loaded page stays
}

// An answer that comes after a newer refresh must be dropped, both for a first page with its
// totals and for a further page. `hold` makes the server keep a request unanswered until
// releaseHeld(), which sets the order of the answers exactly.
TEST_F(ErpOtherStockListTest, AnAnswerOfAnEarlierRefreshNeverReachesTheList) {
    open(kIn);
    // the first keyword's page and totals wait at the server
    server.addFault(
        {.path = kInRecordPath, .times = 1, .hold = true, .bodyContains = "\"appKeyWord\":\"Unga\""});
    server.addFault(
        {.path = kInTotalPath, .times = 1, .hold = true, .bodyContains = "\"appKeyWord\":\"Unga\""});
    page->search(QStringLiteral("Unga"));
    // Waits for both requests, rows and totals, to be held. Searching again earlier could leave
    // one of them unsent, and its late answer would not be tested.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    // The new keyword does not match the held replies, so these requests are answered at once and
    // overtake the first ones.
    page->search(QStringLiteral("514002"));
    ASSERT_TRUE(
        spinUntil([&] { return !loading() && shownNumbers() == std::vector<QString>{"QTRK20240514002"}; }));
    EXPECT_EQ(state().totalAmount, "0.00");
    server.releaseHeld();
    // That the server let go of the requests does not mean that the page has read the answers. The
    // drain after it gives them time to arrive, as otherwise the checks below would pass too
    // early.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"QTRK20240514002"});
    EXPECT_EQ(state().totalAmount, "0.00");  // not the first keyword's 637.50
    EXPECT_EQ(state().filter.keyword, "514002");
    EXPECT_FALSE(state().pagingState.error.has_value());

    // a further page asked before a refresh is dropped when it answers after it
    server.addFault({.path = kInRecordPath,
                     .body = otherStockReply(otherStockPage(100, 20, 41, 2)),
                     .times = 1,
                     .hold = true,
                     .bodyContains = "\"page\":2,"});
    // Claims 41 rows in total, so that a page 2 exists to be asked for and held. It takes the
    // refresh, whose body says page 1 and so does not match the held reply.
    server.addFault(
        {.path = kInRecordPath, .body = otherStockReply(otherStockPage(1, 20, 41, 1)), .times = 1});
    page->list()->refresh();
    ASSERT_TRUE(spinUntil([&] {
        if (!loading() && shownNumbers().size() == 20u) page->bloc()->add(OtherStockListLoadMoreEvent{});
        return server.heldRequests() == 1;
    }));
    // Clearing the keyword starts a new first page while page 2 is still held. The late rows, from
    // QT100 on, must not be added to the three seed rows.
    page->search(QString());
    ASSERT_TRUE(spinUntil([&] { return !loading() && shownNumbers().size() == 3u; }));
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(shownNumbers().size(), 3u);
    EXPECT_EQ(state().pagingState.keys, std::vector<int64_t>{1});
}

// A save elsewhere is announced on the event hub. The list reloads for its own kind, and with the
// same query as before.
TEST_F(ErpOtherStockListTest, ASaveOfTheSameKindReloadsWithFilterAndKeywordKept) {
    open(kOut);
    page->search(QStringLiteral("QTCK"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutRecordPath) == 2 && !loading(); }));
    // Changes a copy of the filter in force, so the keyword of the search goes along when the copy
    // is applied.
    OtherStockFilterData filter = state().filter;
    filter.approvalStatus = OtherStockApprovalStatus::approved;
    page->applyFilter(filter);
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutRecordPath) == 3 && !loading(); }));
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"QTCK20240515001"});
    // Kept to compare with the body after the event: the same text means the same page, filter and
    // keyword.
    const std::string sent = sentTo(kOutRecordPath).back();

    // Both events are fired in a row without waiting. Exactly one further request, counted after
    // the drain, shows that the stock-in event was ignored and the stock-out event was taken even
    // without an id.
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kIn, 9101});  // the other kind
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kOut, std::nullopt});
    ASSERT_TRUE(spinUntil([&] { return countTo(kOutRecordPath) == 4 && !loading(); }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kOutRecordPath), 4u);
    EXPECT_EQ(countTo(kInRecordPath), 0u);
    EXPECT_EQ(sentTo(kOutRecordPath).back(), sent);
}

// The sheet works on its own copy: choices reach the list on Confirm, and closing it any other way
// drops them. The three openings cover choosing, resetting without Confirm and resetting with it.
TEST_F(ErpOtherStockListTest, TheFilterSheetEditsACopyUntilConfirm) {
    open(kIn);
    page->search(QStringLiteral("QTRK"));
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 2 && !loading(); }));
    auto* sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->partyRow()->accessibleName(), QStringLiteral("Vendor"));
    EXPECT_EQ(sheet->partyText(), QStringLiteral("All Vendor"));  // the hint
    EXPECT_EQ(sheet->startDateText(), QStringLiteral("--"));
    ASSERT_TRUE(tapChip(sheet->typeChips(), QStringLiteral("Surplus Record"),
                        [&] { return sheet->data().businessType.has_value(); }));
    ASSERT_TRUE(tapChip(sheet->approvalChips(), QStringLiteral("Pending Approval"),
                        [&] { return sheet->data().approvalStatus.has_value(); }));
    // Sets the warehouses directly, without going through the picker. The row joins their names
    // with a comma.
    sheet->chooseWarehouses(
        {otherStockWarehouse(903, "Main Store"), otherStockWarehouse(904, "Westlands Depot")});
    EXPECT_EQ(sheet->warehouseText(), QStringLiteral("Main Store,Westlands Depot"));
    // The date format is global configuration, so it is fixed for the two date checks and put back
    // afterwards. Between the change and the restore stand EXPECTs and no ASSERT, since a failed
    // ASSERT would leave the test with the changed format still set.
    const auto savedSymbol = config_module::Config::symbol();
    auto symbol = savedSymbol;
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    config_module::Config::setSymbol(symbol);
    core_module::PavuCalendarResult range;
    range.rangeStartDay = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    range.rangeEndDay = QDateTime(QDate(2024, 5, 31), QTime(0, 0));
    sheet->chooseDates(range);
    EXPECT_EQ(sheet->startDateText(), QStringLiteral("01/05/2024"));
    EXPECT_EQ(sheet->endDateText(), QStringLiteral("31/05/2024"));
    config_module::Config::setSymbol(savedSymbol);
    sheet->chooseDates(std::nullopt);  // a dismissed calendar changes nothing
    EXPECT_EQ(sheet->data().endDate, QDate(2024, 5, 31));
    EXPECT_EQ(countTo(kInRecordPath), 2u);  // nothing reaches the list before Confirm
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 3 && !loading(); }));
    // The whole body once more, now put together by hand in the sheet: type 1 for the surplus
    // record, examine false for pending, and the two days widened to their first and last second.
    EXPECT_EQ(
        sentTo(kInRecordPath).back(),
        R"({"page":1,"size":20,"number":[],"goods":[],"spec":[],"data":[],"supplierId":[],)"
        R"("warehouseList":[903,904],"startTime":"2024-05-01 00:00:00","endTime":"2024-05-31 23:59:59",)"
        R"("type":1,"examine":false,"costStatus":"","appKeyWord":"QTRK"})");  // the keyword survives
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"QTRK20240514002"});

    sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->data(), state().filter);  // opens on the filter in force
    // A second tap on the chosen chip takes the choice back, so the wait is for an empty value
    // this time.
    ASSERT_TRUE(tapChip(sheet->typeChips(), QStringLiteral("Surplus Record"),
                        [&] { return !sheet->data().businessType.has_value(); }));  // the marked chip: none
    // Reset clears the sheet's copy including the keyword, which the sheet took over from the
    // search. The list itself is untouched until Confirm.
    sheet->reset();
    EXPECT_EQ(sheet->data(), OtherStockFilterData::empty());
    EXPECT_TRUE(window.findChild<OtherStockFilterBottomSheet*>());  // still open
    core_module::RouteHost::pop(sheet);  // closed without Confirm: the list keeps its filter
    ASSERT_TRUE(sheetClosed());
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kInRecordPath), 3u);

    sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->reset();
    sheet->confirm();
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 4 && !loading(); }));
    EXPECT_NE(sentTo(kInRecordPath).back().find(R"("appKeyWord":"")"),
              std::string::npos);  // Reset empties it
    EXPECT_EQ(shownNumbers().size(), 3u);
    // With nothing left in the filter, the icon goes back to its unfilled form.
    ASSERT_TRUE(spinUntil([&] { return page->filterIcon() == QStringLiteral("images/filter.svg"); }));
}

// A stock-out filter can take customers or suppliers, but choosing one kind of party clears the
// other. The test goes through the real customer picker once and sets the suppliers directly.
TEST_F(ErpOtherStockListTest, ThePartyPickersReplaceEachOtherAndPreselect) {
    open(kOut);
    auto* sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->partyRow()->accessibleName(), QStringLiteral("Customer"));
    // A supplier is set first so that there is something for the chosen customer to replace.
    sheet->chooseSuppliers({otherStockSupplier(3301, "Unga Millers Ltd")});
    sheet->selectParty();
    ASSERT_NE(openSheet(), nullptr);
    ASSERT_TRUE(settled());
    // the customer query ignores the user's customer scope
    bool ignored = false;
    // Searches the bodies of all requests so far, so the check does not depend on the path that
    // the picker asks.
    for (const auto& request : server.requests())
        if (request.body.find("\"isIgnoreCustomerScope\":1") != std::string::npos) ignored = true;
    EXPECT_TRUE(ignored);
    ASSERT_FALSE(rowTexts().empty());
    const QString first = rowTexts().front();
    tapRow(first);
    view->confirm();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(spinUntil([&] { return sheet->data().customers.size() == 1u; }));
    EXPECT_TRUE(sheet->data().suppliers.empty());  // the customers replace the suppliers
    EXPECT_EQ(sheet->partyText(), QString::fromStdString(*sheet->data().customers.front().name));
    sheet->selectParty();
    ASSERT_NE(openSheet(), nullptr);
    ASSERT_TRUE(settled());
    // The second opening marks exactly the row tapped before, so the picker takes its selection
    // from the sheet's data.
    EXPECT_EQ(markedTexts(), std::vector<QString>{first});  // preselected
    core_module::RouteHost::pop(view);
    ASSERT_TRUE(closed());
    // The same rule the other way round: now the suppliers push out the customer.
    sheet->chooseSuppliers({otherStockSupplier(3301, "Unga Millers Ltd")});
    EXPECT_TRUE(sheet->data().customers.empty());
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(sheetClosed());
}

// The choice is made before the picker opens, so the tick on 903 can come from nowhere but the
// sheet's data.
TEST_F(ErpOtherStockListTest, TheWarehousePickerListsTheSheetsOwnLoadAndTicksTheChosen) {
    open(kIn);
    auto* sheet = openFilterSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->chooseWarehouses({otherStockWarehouse(903, "Main Store")});
    sheet->selectWarehouse();
    GoodsWarehousePage* picker = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (picker = window.findChild<GoodsWarehousePage*>()) != nullptr; }));
    EXPECT_EQ(picker->selectedIds(), std::vector<int64_t>{903});
    // The picker lies above the sheet, so it is closed first and awaited before the sheet goes.
    core_module::RouteHost::pop(picker);
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<GoodsWarehousePage*>() == nullptr;
    }));
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(sheetClosed());
}

// Reads the cards of both kinds, follows a tap to the detail route and checks when the add button
// exists. The page is deleted and opened anew for each change of right or kind.
TEST_F(ErpOtherStockListTest, CardsShowTheirDocumentAndPlusNeedsTheAddRight) {
    open(kIn);
    EXPECT_EQ(page->addButton(), nullptr);  // without "entry_add"
    const auto& colors = core_module::R::color();
    {
        auto* card = cardOf(QStringLiteral("QTRK20240514001"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->tagText(), QStringLiteral("Stock In"));
        EXPECT_EQ(card->tagBackground(), colors.backgroundGray);
        EXPECT_EQ(card->tagColor(), colors.text1);
        EXPECT_EQ(card->partyText(), QStringLiteral("Unga Millers Ltd"));
        EXPECT_EQ(card->item().amountText, core_module::formatCurrency(QStringLiteral("637.50")));
        EXPECT_EQ(card->item().dateText, QStringLiteral("14/05/2024"));
        EXPECT_EQ(card->statusText(), QStringLiteral("Approved"));
        EXPECT_EQ(card->statusColor(), colors.theme);
        EXPECT_EQ(card->quantityLine(), QStringLiteral("QTY: 12.5"));
    }
    {
        // The sparse document: another tag with its own colours, wording in place of the party, a
        // dash for the amount, and a quantity of 0 rather than a dash.
        auto* card = cardOf(QStringLiteral("QTRK20240514002"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->tagText(), QStringLiteral("Surplus Record"));
        EXPECT_EQ(card->tagBackground(), colors.blue11);
        EXPECT_EQ(card->tagColor(), colors.linkBlue);
        EXPECT_EQ(card->partyText(), QStringLiteral("No vendor"));
        EXPECT_EQ(card->item().amountText, QStringLiteral("--"));
        EXPECT_EQ(card->statusText(), QStringLiteral("Pending Approval"));
        EXPECT_EQ(card->statusColor(), colors.formTipYellow);
        EXPECT_EQ(card->quantityLine(), QStringLiteral("QTY: 0"));
    }
    {
        auto* card = cardOf(QStringLiteral("--"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->item().dateText, QStringLiteral("--"));
        // the application's router takes a push only of a route it has a page for
        auto program = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>()});
        // Replaces the registered navigator by one on the application's own router, so the tap is
        // tried against a router that knows its pages.
        core_module::DI::registerSingleton<core_module::AppNavigator>(
            std::make_shared<core_module::AppNavigator>(program));
        // Pushes a name that has no page. The stack must then hold exactly one route after the
        // tap, which proves that this push left nothing behind.
        erpPushDeclared(core_module::PageRouteInfo(QStringLiteral("NoSuchPageRoute")));
        card->tap();
        ASSERT_TRUE(spinUntil([&] { return program->stack().size() == 1u; }));
        EXPECT_EQ(core_module::routeNameText(program->top().get()),
                  QLatin1String(kOtherStockDetailRouteName));
        while (program->top()) program->removeRoute(program->top());
        // Puts the fixture's navigator back before the second tap, so that the route lands on the
        // fixture's `root` again.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        card->tap();  // any push on a router of another kind
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockDetailRouteName); }));
        const auto* args = dynamic_cast<const OtherStockDetailRouteArgs*>(root->top()->page()->args().get());
        ASSERT_NE(args, nullptr);
        // The document has no number to show, but it does have an id, and the id is what the
        // detail page receives, together with the kind.
        EXPECT_EQ(args->id, 9103);
        EXPECT_TRUE(isOtherStockIn(args->type));
        // Takes the route off again, so that the later check of the top route does not meet this
        // one.
        root->removeRoute(root->top());
    }
    delete page;

    // The right for stock-out is spelled "extry_add", one letter away from the "entry_add" of
    // stock-in. The strings have to match exactly as written.
    users->codes << QStringLiteral("extry_add");
    open(kIn);
    EXPECT_EQ(page->addButton(), nullptr);  // the other kind's right
    delete page;
    open(kOut);
    ASSERT_NE(page->addButton(), nullptr);
    auto* card = cardOf(QStringLiteral("QTCK20240516002"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tagText(), QStringLiteral("Shortage Record"));
    EXPECT_EQ(card->partyText(), QStringLiteral("Baraka Hardware Ltd"));
    ASSERT_NE(cardOf(QStringLiteral("--")), nullptr);
    // The wording for a missing party follows the kind: "No vendor" on a stock-in card, "No
    // customer" here.
    EXPECT_EQ(cardOf(QStringLiteral("--"))->partyText(), QStringLiteral("No customer"));
    pavu_test::drainUntilQuiet();
    // Saves a picture of the page next to the test binary. The check is merely that the file could
    // be written; its content is compared with nothing.
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_other_stock_out_list.png").string())));
    // Calls the action directly instead of clicking the button. The edit route must carry the
    // list's kind and a panel that stands for a new document.
    page->goCreate();
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockEditRouteName); }));
    const auto* args = dynamic_cast<const OtherStockEditRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_FALSE(isOtherStockIn(args->type));
    EXPECT_TRUE(std::holds_alternative<OtherStockPanelCreation>(args->panel));
    root->removeRoute(root->top());
}

// The object returned by openFilter() becomes ready when the sheet is gone and not when it
// appears. It is kept in a local here, so both moments can be checked.
TEST_F(ErpOtherStockListTest, TheFilterOpenerCompletesWhenTheSheetCloses) {
    open(kIn);
    auto opening = page->openFilter();
    OtherStockFilterBottomSheet* sheet = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<OtherStockFilterBottomSheet*>()) != nullptr; }));
    EXPECT_FALSE(opening.isReady());
    sheet->chooseWarehouses({otherStockWarehouse(904, "Westlands Depot")});
    sheet->confirm();
    ASSERT_TRUE(spinUntil([&] { return opening.isReady(); }));
    ASSERT_TRUE(spinUntil([&] { return countTo(kInRecordPath) == 2 && !loading(); }));
    EXPECT_EQ(state().filter.warehouseIds(), std::vector<int64_t>{904});
    // Of the three seed documents, the one without a number is the one left for warehouse 904.
    EXPECT_EQ(shownNumbers(), std::vector<QString>{"--"});
}

// Deletes a page while its first request is unanswered, then lets the answer come. Neither that
// answer nor a later event may reach the deleted page.
TEST_F(ErpOtherStockListTest, APageGoesCleanlyWhileItsFirstLoadStillWaits) {
    server.addFault({.path = kInRecordPath, .times = 1, .hold = true});
    // Built by hand because open() waits for the load to end, which cannot happen while the
    // request is held.
    page = new OtherStockListPage(kIn);
    window.layout()->addWidget(page);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // the bloc closes first, then the base page disposal releases the page's bag
    EXPECT_EQ(releaseOrderOnDelete(page.data()), (std::vector<std::string>{"bloc", "page"}));
    // The answer is let go after the page is deleted. The drain gives a callback that still
    // pointed at the page the chance to run and fail the test.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 0; }));
    pavu_test::drainUntilQuiet();
    // a later bus event reaches no page
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kIn, 1});
    pavu_test::drainUntilQuiet();
    // Still the one request of the start: the event, although of the same kind, caused no reload,
    // so the subscription ended with the page.
    EXPECT_EQ(countTo(kInRecordPath), 1u);
}

}  // namespace
}  // namespace erp_module::test
