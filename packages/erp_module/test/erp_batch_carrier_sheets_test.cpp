/*
 * Opens the batch and the carrier selector sheets in a window over a served fixture and compares
 * what they list, what they request and what they answer on closing. A helper starts the sheet's
 * coroutine, has its answer kept in a shared outcome and waits until the widget is found in the
 * window. The test then clicks rows or buttons and polls the outcome's `done`. The helpers also
 * set the pointers `batches` and `carriers`, so a sheet has to be opened before a test reads them.
 * A sheet closed without a choice ends as `done` with an empty value.
 */
#include "erp_module/src/carrier_batch/screen/batch_routes.h"
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// What a shown sheet answered, once it closed.
template <class T>
struct ErpSheetOutcome {
    // Kept apart from `value`, because an empty value is also a valid answer: the sheet was closed
    // with nothing chosen.
    bool done = false;
    std::optional<T> value;
};

// Both parameters are taken by value, so they live in the coroutine's frame and outlast the helper
// that started it. `done` is set after `value`, so a poll that sees `done` reads the final answer.
template <class T>
QCoro::Task<> erpKeepOutcome(QCoro::Task<std::optional<T>> task, std::shared_ptr<ErpSheetOutcome<T>> out) {
    out->value = co_await std::move(task);
    out->done = true;
}

// Sets just these four fields; the others keep the entity's defaults. An absent date is passed as
// `std::nullopt`, not as empty text.
BatchEntity erpBatch(std::string number, std::optional<std::string> produced, std::optional<std::string> due,
                     bool byUser = false) {
    BatchEntity batch;
    batch.number = std::move(number);
    batch.productionDate = std::move(produced);
    batch.maturityTime = std::move(due);
    batch.createByUser = byUser;
    return batch;
}

class ErpBatchCarrierSheetsTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        config_module::SymbolConfig symbol;
        // The expected descriptions depend on this pattern: 1 March 2024 at midnight reads
        // "01/03/2024 00:00".
        symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // The symbol is static configuration shared by the whole process, so it goes back to its
        // defaults before the next test.
        config_module::Config::setSymbol({});
        ErpServedSheetTest::TearDown();
    }

    // Takes its own copy of the params, so a test can change and reuse its set for another
    // opening. It returns as soon as the widget exists, which is usually before the list has
    // arrived; callers wait on `isLoading()` themselves.
    std::shared_ptr<ErpSheetOutcome<BatchEntity>> openBatches(BatchSelectorBottomSheet::Params params) {
        // the sheet closed before is gone first
        spinUntil([&] {
            // Deferred deletions are delivered by hand here. If the closed sheet were still a
            // child of the window, the search below could find it instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.findChild<BatchSelectorBottomSheet*>();
        });
        // Puts the search delay under the fixture's timers, which a test moves on with `advance`.
        params.debounce = &debounce.table;
        auto out = std::make_shared<ErpSheetOutcome<BatchEntity>>();
        // The coroutine goes on after this handle is gone at the end of the function; it fills
        // `out` when the sheet closes.
        auto keeping = erpKeepOutcome(BatchSelectorBottomSheet::show(params), out);
        (void)keeping;
        // The condition stores what it finds, so `batches` is set by the same poll that ends the
        // wait. If no sheet appears, `batches` stays null.
        spinUntil([&] { return (batches = window.findChild<BatchSelectorBottomSheet*>()) != nullptr; });
        return out;
    }
    // Unlike `openBatches`, this does not wait for an earlier sheet to be deleted, so a test
    // should open the carriers once.
    std::shared_ptr<ErpSheetOutcome<CarrierEntity>> openCarriers() {
        auto out = std::make_shared<ErpSheetOutcome<CarrierEntity>>();
        auto keeping = erpKeepOutcome(CarrierSelectorBottomSheet::show(), out);
        (void)keeping;
        spinUntil([&] { return (carriers = window.findChild<CarrierSelectorBottomSheet*>()) != nullptr; });
        return out;
    }
    // The goods 3300 and the warehouse 903 are fixed and come back in the expected request body;
    // the tests vary just the sku and the optional params.
    static BatchSelectorBottomSheet::Params lineOf(int64_t sku) {
        BatchSelectorBottomSheet::Params params;
        params.goodSpecificsInfoId = sku;
        params.goodsId = 3300;
        params.warehouseId = 903;
        return params;
    }
    // Rows are compared by accessible name and in their order, so a wrong sort fails as well as a
    // wrong entry.
    static std::vector<QString> namesOf(const std::vector<QWidget*>& rows) {
        std::vector<QString> names;
        for (QWidget* row : rows) names.push_back(row->accessibleName());
        return names;
    }
    // A row without the property reads as false and counts as unmarked.
    std::vector<QString> markedBatches() const {
        std::vector<QString> names;
        for (QWidget* row : batches->rows())
            if (row->property("batchMarked").toBool()) names.push_back(row->accessibleName());
        return names;
    }
    bool onTop(const char* routeName) const {
        const auto top = root->top();
        return top && top->page() && top->page()->routeName() == QLatin1String(routeName);
    }

    // Both become null when Qt deletes the sheet, which is how the tests tell an open sheet from
    // one that is gone.
    QPointer<BatchSelectorBottomSheet> batches;
    QPointer<CarrierSelectorBottomSheet> carriers;
};

// The numbers are checked for all rows, the descriptions for three of them: with both dates, with
// none, and with a due date alone.
TEST_F(ErpBatchCarrierSheetsTest, TheBatchesOfTheLineAreListedWithTheirStockAndDates) {
    const auto out = openBatches(lineOf(7101));
    // Has to be read before the next wait lets the answer in.
    EXPECT_TRUE(batches->isLoading());
    ASSERT_TRUE(spinUntil([&] { return !batches->isLoading(); }));
    const auto asked = requestsTo("/api/inventory/goodBatches/getWarehouseBatchList");
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(asked.size(), 1u);
    // Parsed objects are compared, so the order of keys and the spacing of the body do not matter
    // here.
    EXPECT_EQ(json::parse(asked[0].body),
              json::parse(R"({"goodSpecificsInfoId":7101,"goodsId":3300,"page":1,"pageType":0,"size":1000,
                              "warehouseId":903})"));
    // the batch without a number is not listed
    EXPECT_EQ(namesOf(batches->rows()),
              (std::vector<QString>{"LOT-A1", "lot-b2", "--", "NODATES-C3", "LOT-D4"}));
    // The params name no selected batch, so no row carries the mark.
    EXPECT_TRUE(markedBatches().empty());
    const auto rows = batches->rows();
    EXPECT_EQ(rows[0]->accessibleDescription(),
              QStringLiteral("Stock: 48.5, Production Date: 01/03/2024 00:00, Due Date: 01/03/2025 00:00"));
    EXPECT_EQ(rows[3]->accessibleDescription(),
              QStringLiteral("Stock: 0, Production Date: --, Due Date: --"));
    // The two dates are read independently: a missing production date does not hide the due date.
    EXPECT_EQ(rows[4]->accessibleDescription(),
              QStringLiteral("Stock: 0, Production Date: --, Due Date: 01/06/2025 00:00"));
    EXPECT_EQ(buttonNamed(QStringLiteral("+ Add")), nullptr);  // not asked for
    pavu_test::drainUntilQuiet();
    // The picture is there to be looked at; the test checks that it could be written, not its
    // pixels.
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_batch_sheet.png").string())));

    erpClick(rows[1]);
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->number, "lot-b2");
    // The answer carries the date as the server's text, not in the pattern shown on the row.
    EXPECT_EQ(out->value->productionDate, "2024-04-15 08:30:00");
}

// A batch made by the user moves to the front even when the list has it: LOT-D4, last in the list,
// comes first and is dropped from its old place. A batch not made by the user goes to the front if
// the list lacks it, and otherwise keeps its place, as lot-b2 does in second position.
TEST_F(ErpBatchCarrierSheetsTest, TheLinesBatchComesFirstMarkedAndOnlyOnce) {
    struct Case {
        const char* name;
        BatchEntity selected;
        std::vector<QString> rows;
    };
    const std::vector<Case> cases = {
        {"made by the user",
         erpBatch("NEW-1", "2024-06-01 00:00:00", std::nullopt, true),
         {"NEW-1", "LOT-A1", "lot-b2", "--", "NODATES-C3", "LOT-D4"}},
        {"missing from the list",
         erpBatch("GONE-9", std::nullopt, std::nullopt),
         {"GONE-9", "LOT-A1", "lot-b2", "--", "NODATES-C3", "LOT-D4"}},
        {"in the list",
         erpBatch("lot-b2", "2024-04-15 08:30:00", "2025-04-15 08:30:00"),
         {"LOT-A1", "lot-b2", "--", "NODATES-C3", "LOT-D4"}},
        {"made by the user and in the list",
         erpBatch("LOT-D4", "not a date", "2025-06-01 00:00:00", true),
         {"LOT-D4", "LOT-A1", "lot-b2", "--", "NODATES-C3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto params = lineOf(7101);
        params.selectedBatch = c.selected;
        const auto out = openBatches(params);
        ASSERT_TRUE(spinUntil([&] { return batches && !batches->isLoading(); }));
        EXPECT_EQ(namesOf(batches->rows()), c.rows);
        // Exactly one row is marked in each case. `number` can be dereferenced because `erpBatch`
        // sets it every time.
        EXPECT_EQ(markedBatches(), std::vector<QString>{QString::fromStdString(*c.selected.number)});
        // The sheet is closed within the loop, so the next case's `openBatches` finds the old one
        // on its way out.
        erpClick(buttonNamed(QStringLiteral("Close")));
        ASSERT_TRUE(spinUntil([&] { return out->done; }));
        EXPECT_FALSE(out->value);  // closed: nothing chosen
    }
}

TEST_F(ErpBatchCarrierSheetsTest, TheKeywordFiltersBatchNumbersInAnyCase) {
    auto params = lineOf(7101);
    // The selected batch is one the list holds, so the mark can be checked again after filtering.
    params.selectedBatch = erpBatch("LOT-A1", "2024-03-01 00:00:00", "2025-03-01 00:00:00");
    openBatches(params);
    ASSERT_TRUE(spinUntil([&] { return !batches->isLoading(); }));
    struct Case {
        QString typed;
        std::vector<QString> rows;
    };
    // The keyword is trimmed and matches anywhere in the number: " B2 " finds lot-b2. An empty
    // keyword brings the full list back, including the row named "--".
    for (const Case& c :
         {Case{"lot", {"LOT-A1", "lot-b2", "LOT-D4"}}, Case{" B2 ", {"lot-b2"}}, Case{"a1", {"LOT-A1"}},
          Case{"zzz", {}}, Case{"", {"LOT-A1", "lot-b2", "--", "NODATES-C3", "LOT-D4"}}}) {
        SCOPED_TRACE(c.typed.toStdString());
        batches->searchBar()->textBox()->setText(c.typed);
        // Without this step the rows would still be those of the keyword before.
        debounce.timers.advance(500);
        EXPECT_EQ(namesOf(batches->rows()), c.rows);
        // The empty view has to be there exactly when no row is left, so it must also go away
        // again for the next keyword.
        EXPECT_EQ(window.findChild<core_module::ListEmptyView*>() != nullptr, c.rows.empty());
    }
    batches->searchBar()->textBox()->setText(QStringLiteral("a1"));
    debounce.timers.advance(500);
    EXPECT_EQ(markedBatches(), std::vector<QString>{"LOT-A1"});
    // Six texts were typed, yet the list was requested once, on opening: the filter works on the
    // rows already loaded.
    EXPECT_EQ(requestsTo("/api/inventory/goodBatches/getWarehouseBatchList").size(), 1u);
}

// Visits the batch page three times: back without a batch, back with one, and opened for a line
// whose validity is not managed.
TEST_F(ErpBatchCarrierSheetsTest, AddOpensTheBatchPageAndClosesWithTheCreatedBatch) {
    auto params = lineOf(7101);
    params.showAdd = true;
    params.validityStatus = true;
    params.expirationDate = 180;
    const auto out = openBatches(params);
    ASSERT_TRUE(spinUntil([&] { return !batches->isLoading(); }));
    EXPECT_NE(window.findChild<core_module::BottomSheetBox2*>(), nullptr);

    // the batch page went back without a batch: the sheet stays
    erpClick(buttonNamed(QStringLiteral("+ Add")));
    ASSERT_TRUE(spinUntil([&] { return onTop(kBatchCreateRouteName); }));
    // The cast gives null if the page on top was pushed with arguments of another type.
    const auto args = std::dynamic_pointer_cast<const BatchCreateRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args);
    EXPECT_EQ(args->expirationDate, 180);
    root->pop();
    // Gives a sheet that wrongly closes time to do so before the two checks below.
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(out->done);
    EXPECT_TRUE(batches);

    // A tap too soon after the last one is ignored, so the tap is repeated until the page is on
    // top.
    ASSERT_TRUE(tapUntil(buttonNamed(QStringLiteral("+ Add")), [&] { return onTop(kBatchCreateRouteName); }));
    // The popped value travels through the router as a QVariant; the sheet unpacks it and closes
    // with it as its own answer.
    root->pop(QVariant::fromValue(erpBatch("FRESH-7", "2024-07-01 00:00:00", "2024-12-28 00:00:00", true)));
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->number, "FRESH-7");
    EXPECT_TRUE(out->value->createByUser);

    // without a managed validity the page gets no shelf life
    params.validityStatus = false;
    openBatches(params);
    ASSERT_TRUE(spinUntil([&] { return !batches->isLoading(); }));
    erpClick(buttonNamed(QStringLiteral("+ Add")));
    ASSERT_TRUE(spinUntil([&] { return onTop(kBatchCreateRouteName); }));
    EXPECT_FALSE(
        std::dynamic_pointer_cast<const BatchCreateRouteArgs>(root->top()->page()->args())->expirationDate);
    root->pop();
    erpClick(buttonNamed(QStringLiteral("Close")));
}

TEST_F(ErpBatchCarrierSheetsTest, AFailedBatchRequestKeepsTheLoadingIndicatorAfterOneToast) {
    // Set before opening, because the sheet sends its request as it opens.
    refuse("/api/inventory/goodBatches/getWarehouseBatchList", "Batches are resting");
    const auto out = openBatches(lineOf(7101));
    ASSERT_TRUE(spinUntil([&] { return toasts.shown == 1; }));
    pavu_test::drainUntilQuiet();
    // Checked again after the drain, so a second toast that came late would be seen.
    EXPECT_EQ(toasts.shown, 1);
    EXPECT_EQ(toasts.lastText, QStringLiteral("Batches are resting"));
    EXPECT_TRUE(batches->isLoading());
    EXPECT_NE(batches->findChild<core_module::LoadingIndicator*>(), nullptr);
    EXPECT_TRUE(batches->rows().empty());
    // The sheet can still be closed while it shows the indicator, and it answers with nothing.
    erpClick(buttonNamed(QStringLiteral("Close")));
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    EXPECT_FALSE(out->value);
}

TEST_F(ErpBatchCarrierSheetsTest, CarriersAreListedAndATapClosesWithTheCarrier) {
    const auto out = openCarriers();
    ASSERT_TRUE(spinUntil([&] { return !carriers->isLoading(); }));
    const auto asked = requestsTo("/api/base/carrier/getCarrierList");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(json::parse(asked[0].body), json::parse(R"({"query":"","id":null})"));
    const auto names = namesOf(carriers->rows());
    // Asks for at least three, because the row at index 2 is read below; further carriers do not
    // matter.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], QStringLiteral("Rift Valley Haulage"));
    // empty and absent values read "--"
    QStringList ownVan;
    // Collects the texts of the third row's labels, so the "--" entries can be counted instead of
    // tied to a position.
    for (auto* label : carriers->rows()[2]->findChildren<core_module::TextView*>()) ownVan << label->text();
    EXPECT_TRUE(ownVan.contains(QStringLiteral("Driver:  ")));
    EXPECT_EQ(ownVan.count(QStringLiteral("--")), 2);
    // `show()` was called without params, so the carrier sheet offers "+ Add" by itself, where the
    // batch sheet needs `showAdd`.
    EXPECT_NE(buttonNamed(QStringLiteral("+ Add")), nullptr);
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_carrier_sheet.png").string())));

    erpClick(carriers->rows()[1]);
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    EXPECT_EQ(out->value->carrierName, "Coastline Movers");
    EXPECT_EQ(out->value->id, 502);
}

TEST_F(ErpBatchCarrierSheetsTest, AFirstListAnsweringAfterASavesReloadNeverReplacesTheNewerList) {
    // the first list, from before the save, is held back until the reload has been shown
    const std::string path = "/api/base/carrier/getCarrierList";
    // Applies to one request: the opening load gets this older list but waits for `releaseHeld`,
    // while the reload is answered straight away.
    server.addFault(
        {.path = path,
         .body = R"({"code":"1","message":"success","info":[{"id":501,"carrierName":"Old Haulage"}]})",
         .times = 1,
         .hold = true});
    const auto out = openCarriers();
    // The first request must have reached the server before the event is fired, or the reload
    // could be the one held.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    answer(path, R"([{"id":601,"carrierName":"Lakeside Freight"}])");
    core_module::EventHub::fire(CarrierCreateOrEditEvent{});
    // The newer list is in place at a count of 1, while the first answer is still outstanding.
    ASSERT_TRUE(spinUntil([&] { return carriers->answeredLoads() == 1; }));
    EXPECT_EQ(namesOf(carriers->rows()), std::vector<QString>{"Lakeside Freight"});
    server.releaseHeld();
    // The count also includes answers that are not shown, so reaching 2 proves that the older list
    // has arrived and was passed over.
    ASSERT_TRUE(spinUntil([&] { return carriers->answeredLoads() == 2; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(namesOf(carriers->rows()), std::vector<QString>{"Lakeside Freight"});
    EXPECT_FALSE(out->done);
}

TEST_F(ErpBatchCarrierSheetsTest, ASavedCarrierReloadsTheOpenSheetAndEditingKeepsItOpen) {
    const auto out = openCarriers();
    ASSERT_TRUE(spinUntil([&] { return !carriers->isLoading(); }));
    // Compared further down to show that the seeded list had more than one row, so the later
    // single row really comes from the reload.
    const std::size_t before = carriers->rows().size();

    // The edit button sits on a row, and tapping it must open the editor without choosing that
    // carrier.
    erpClick(carriers->editButtons()[0]);
    ASSERT_TRUE(spinUntil([&] { return onTop(kCarrierEditRouteName); }));
    const auto args = std::dynamic_pointer_cast<const CarrierEditRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args && args->data);
    EXPECT_EQ(args->data->carrierName, "Rift Valley Haulage");
    EXPECT_FALSE(out->done);

    // the editor saves a new carrier and goes back: the sheet reloads and stays open
    answer("/api/base/carrier/getCarrierList",
           R"([{"id":601,"carrierName":"Lakeside Freight","driverName":"Amina","driverPhone":"+254711000111",
                "licensePlate":"KDE 777A"}])");
    root->pop();
    // The event is fired by the test; no save request is sent here.
    core_module::EventHub::fire(CarrierCreateOrEditEvent{});
    // One request from the opening and one from the reload.
    ASSERT_TRUE(spinUntil([&] { return requestsTo("/api/base/carrier/getCarrierList").size() == 2; }));
    ASSERT_TRUE(spinUntil(
        [&] { return carriers && namesOf(carriers->rows()) == std::vector<QString>{"Lakeside Freight"}; }));
    EXPECT_FALSE(out->done);
    EXPECT_GT(before, 1u);

    erpClick(buttonNamed(QStringLiteral("+ Add")));
    ASSERT_TRUE(spinUntil([&] { return onTop(kCarrierEditRouteName); }));
    // "+ Add" opens the same route as the edit button, but without a carrier, which is how the
    // page tells new from edited.
    EXPECT_FALSE(std::dynamic_pointer_cast<const CarrierEditRouteArgs>(root->top()->page()->args())->data);
    root->pop();

    // a failed reload toasts and keeps the list
    server.clearFaults();
    refuse("/api/base/carrier/getCarrierList", "Carriers are resting");
    core_module::EventHub::fire(CarrierCreateOrEditEvent{});
    ASSERT_TRUE(spinUntil([&] { return toasts.shown == 1; }));
    EXPECT_EQ(namesOf(carriers->rows()), std::vector<QString>{"Lakeside Freight"});

    erpClick(buttonNamed(QStringLiteral("Close")));
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    EXPECT_FALSE(out->value);
    // the sheet, once gone, listens no more
    ASSERT_TRUE(spinUntil([&] {
        // Waits for the widget itself to be deleted, not just for its answer, before the event is
        // fired again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !carriers;
    }));
    // Empties the record, so any list request found below must come from the last event.
    server.clearRequests();
    core_module::EventHub::fire(CarrierCreateOrEditEvent{});
    // Leaves time for a wrong reload to reach the server; without it the check could pass too
    // early.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(requestsTo("/api/base/carrier/getCarrierList").empty());
}

}  // namespace
}  // namespace erp_module::test
