// The transfer editor page against the dev server: its bottom bar by state and rights, the checks
// before goods are added, the warehouse pickers, the pages it opens and what it does with their
// answers, the expenses, the price right, a stored order and the route that opens it.
#include "core_module/src/design/page_bg_view.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_bottom_bar.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_form_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_quick_actions.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/test_paths.h"

#include <QCoro/QCoroSignal>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <nlohmann/json.hpp>

#include <fstream>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;
using Bar = TransferCreateBarAction;

// The fixture's helpers match logged requests by this path. The stored order test expects exactly
// two hits on it, one for each warehouse.
constexpr const char* kCreatePageStockPath = "/api/inventory/goodStock/getGoodsStock";
constexpr const char* kCreatePageSavePath = "/api/business/transfersOrder/save";

// SetUp hands out this full set by default. A test that needs fewer rights replaces the codes
// before it opens the page, and the bar table builds its own smaller sets.
const QStringList kCreatePageAllCodes = {"transfer_add",     "transfer_edit",     "transfer_submit",
                                         "transfer_examine", "transfer_rejected", "transfer_reverse",
                                         "transfer_price"};

// The file is read again on each call, so a caller may change the result without touching what the
// next one gets. A file that can't be opened or parsed makes json::parse throw, which fails the
// test at this point.
json transferCreatePageSeedOrder() {
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed/erp_transfers_order_info.json");
    return json::parse(in);
}

// Only the state is swapped; number, warehouses, lines, costs and files stay those of the seed.
// The tests below use -1 and 4 for orders that can be submitted, 0 for one awaiting approval, and
// 1 to 3 for orders whose bar is empty.
TransferStockOrderDetailEntity transferCreatePageStoredOrder(int examine) {
    json order = transferCreatePageSeedOrder();
    order["form"]["examine"] = examine;
    return TransferStockOrderDetailEntity::fromJson(order);
}

// Only id and name are filled; the other fields keep their defaults.
WarehouseEntity transferCreatePageWarehouse(int64_t id, const char* name) {
    WarehouseEntity warehouse;
    warehouse.id = id;
    warehouse.name = name;
    return warehouse;
}

// The quantity is passed as text, so "0.5" goes in as written. The line gets no warehouse of its
// own, so an edit request for it falls back on the form's source warehouse. The unit is "bag" for
// each line, which is where texts such as "2 bag" come from.
SkuItem transferCreatePageLine(int64_t goodsId, int64_t skuId, int64_t unitId, const char* quantity,
                               const char* name = "Basmati Rice") {
    SkuItem item;
    item.goodsId = goodsId;
    item.goodsName = name;
    item.skuId = skuId;
    item.unitId = unitId;
    item.unitName = "bag";
    item.quantity = core_module::QuantityElement::from(quantity);
    return item;
}

// Answers what the test set; once held, only when the test lets it.
struct HeldLineEditor {
    // Read when a request comes in, not when the page is built, so a test may set it after opening
    // the page and before the line is tapped.
    bool held = false;
    ErpLoadGate gate;
    // Grows by one with each opened editor and is not cleared between taps, so a test waits for
    // the next size and reads the newest entry at the back.
    std::vector<TransferStockSpecificationParams> requests;
    // No value stands for a sheet closed without an answer, which leaves the order as it is. A
    // vector is an answer, even one without the edited SKU, and that removes the line.
    std::optional<std::vector<SkuItem>> answer;

    TransferStockCreatePage::LineEditor editor() {
        // The lambda itself is no coroutine: it only passes its pointer on to the static one. A
        // coroutine keeps its parameters in its own frame but not a lambda's captures, so the wait
        // does not depend on how long the page keeps this function object.
        return [this](TransferStockSpecificationParams request) { return open(this, std::move(request)); };
    }
    static QCoro::Task<std::optional<std::vector<SkuItem>>> open(HeldLineEditor* self,
                                                                 TransferStockSpecificationParams request) {
        // Recorded before the wait, so a test can see that the editor was asked while its answer
        // is still held back.
        self->requests.push_back(std::move(request));
        // The gate is checked first because an opened signal sent before the await would be missed
        // and the coroutine would then wait without end.
        if (self->held && !self->gate.isOpen()) co_await qCoro(&self->gate, &ErpLoadGate::opened);
        // Read after the wait, so the value that counts is the one set when the gate opens.
        co_return self->answer;
    }
};

// Holds one editor page at a time inside the fixture's window, in front of the served API. Changes
// to the page's state come either as taps on its widgets or as events added to its bloc; both are
// followed by a wait, because state and widgets catch up in later turns of the event loop.
class ErpTransferStockCreatePageTest : public ErpServedSheetTest {
protected:
    // The rights are put in after the base has set up and before a test calls open(), so the page
    // is built with them.
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        users->codes = kCreatePageAllCodes;
    }
    // The page goes first, while the base fixture's window and server still stand. If a test has
    // already deleted it, the pointer is null and the delete does nothing. The loading toast is
    // reached through a static call, so it is dismissed here rather than left to the next test.
    void TearDown() override {
        delete page;
        core_module::ToastUtils::dismissLoading();
        ErpServedSheetTest::TearDown();
    }

    // Without data the page starts a new order, with data it edits the stored one. The call
    // returns once the widgets show the bloc's current state, so form and bar can be read straight
    // after it. For a new order the number may still be on its way then.
    void open(std::optional<TransferStockOrderDetailEntity> data = std::nullopt) {
        // Lets a test open several pages in a row, as the loop over the stored states does,
        // without two editors standing in the window.
        delete page;
        // The page gets its line editor at construction, so realLineSheet has to be set before
        // open(). With a null editor the page opens its own specification sheet.
        page = new TransferStockCreatePage(std::move(data),
                                           {.lineEditor = realLineSheet ? nullptr : lines.editor()});
        // Adding the page to the layout makes the window its parent.
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return page->showsState(page->bloc()->state()); }));
    }
    // A new order with its number in, the two warehouses of the stock seed and these lines, their stock in.
    void openWithLines(std::vector<SkuItem> items) {
        // Starts from a new order and waits for its number, since the page refuses to open the
        // picker or the scanner while the number is empty. The warehouses come before the lines,
        // so both sides are known when the stock of the lines is asked for.
        open();
        ASSERT_TRUE(spinUntil([&] { return state().number.has_value(); }));
        // Warehouses 903 and 904 are not in the list the picker sheet offers, which is 101 and
        // 102, so they are put in as events instead of taps.
        bloc()->add(
            TransferStockCreateModifySourceWarehouse{transferCreatePageWarehouse(903, "Central Warehouse")});
        bloc()->add(
            TransferStockCreateModifyDestinationWarehouse{transferCreatePageWarehouse(904, "Mombasa Depot")});
        // Taken before the lines are moved into the event; afterwards the vector could no longer
        // be relied on to tell whether it had been empty.
        const bool asksStock = !items.empty();
        bloc()->add(TransferStockCreateModifyItems{std::move(items)});
        // With no lines there is no stock to wait for, and demanding it would run into the
        // timeout. With lines, the stock of the destination side has to be in before a test reads
        // the texts.
        ASSERT_TRUE(
            spinUntil([&] { return (!asksStock || !state().destinationGoodsStock.empty()) && shown(); }));
    }
    TransferStockCreateBloc* bloc() const { return page->bloc(); }
    const TransferStockCreateState& state() const { return page->bloc()->state(); }
    // True once the widgets have caught up with the bloc. A test that changes the state waits for
    // this before it reads texts, since the state can be ahead of what is drawn.
    bool shown() const { return page->showsState(state()); }
    QString topRoute() const {
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }
    // Taps the tile and waits for the toast it shows.
    QString toastAfter(QWidget* control) {
        // The old toast is removed first. Two checks in a row can give the same text, as the
        // select and scan tiles do for a missing number, and a leftover would pass for the new
        // one.
        delete core_module::detail::currentToast();
        tapUntil(control, [&] { return !toastText().isEmpty(); });
        return toastText();
    }
    // Taps the row until its sheet shows the list.
    GoodsWarehousePage* warehouseSheet(QWidget* row) {
        // The pointer is looked up again on each try and stays null if no sheet comes up, so
        // callers assert on it before using it.
        GoodsWarehousePage* sheet = nullptr;
        tapUntil(row, [&] {
            // A closed sheet waits for its deferred delete and can still be found as a child of
            // the window until then. Flushing those deletes keeps the search from returning the
            // sheet of an earlier tap.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            sheet = window.findChild<GoodsWarehousePage*>();
            return sheet != nullptr;
        });
        // The sheet is up before its list is filled. If the list stays empty, the sheet is
        // returned all the same and the caller's comparison of the ids fails.
        spinUntil([&] { return sheet && !sheet->shownWarehouses().empty(); });
        return sheet;
    }
    // A picker is closed for the tests only when its widget is gone, so that the next
    // warehouseSheet() can't pick up the old one.
    bool noWarehouseSheet() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<GoodsWarehousePage*>() == nullptr;
        });
    }
    std::vector<int64_t> offeredIds(GoodsWarehousePage* sheet) const {
        std::vector<int64_t> ids;
        // A warehouse without an id would show up as 0 and break the comparison instead of being
        // skipped.
        for (const auto& warehouse : sheet->shownWarehouses()) ids.push_back(warehouse.id.value_or(0));
        return ids;
    }
    // The texts follow the order of the bar's actions, so comparing the lists checks the order of
    // the buttons as well as their labels.
    QStringList barTexts() const {
        QStringList texts;
        for (const auto action : page->bottomBar()->actions())
            for (auto* view : page->bottomBar()->button(action)->findChildren<core_module::TextView*>())
                texts << view->text();
        return texts;
    }
    // Pops the route now on top with these lines, once its push arrived.
    void answerTop(const char* routeName, std::optional<std::vector<SkuItem>> answer) {
        // The push arrives later than the tap that caused it. Popping before that would hit the
        // route underneath.
        ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(routeName); }));
        // A pop with a value is the page's answer; a pop without one is the user leaving it, which
        // the editor takes as no change.
        if (answer)
            root->pop(QVariant::fromValue(*answer));
        else
            root->pop();
    }

    // Becomes null by itself when the page is deleted, whether by a test or together with its
    // parent window, so the deletes in open() and TearDown never hit the same page twice.
    QPointer<TransferStockCreatePage> page;
    // Lives in the fixture and therefore outlasts the page, which TearDown deletes. A held
    // coroutine that resumes after the page is gone still finds its gate and its answer here.
    HeldLineEditor lines;
    bool realLineSheet = false;
};

// The table pins the whole rule. Save needs no right and stays until the order is approved,
// submitting needs its own right, and a submitted order trades that button for reject and approve,
// each with a separate right. From approval on the bar is empty even with all rights.
TEST(TransferCreateBarActions, FollowTheStateAndTheRights) {
    using service_module::OpenUserPermission;
    const auto all = OpenUserPermission::fromCodes(kCreatePageAllCodes);
    const auto none = OpenUserPermission{};
    const auto examineOnly = OpenUserPermission::fromCodes({"transfer_examine"});
    const auto rejectOnly = OpenUserPermission::fromCodes({"transfer_rejected", "transfer_reverse"});
    struct Case {
        const char* name;
        TransferStockStatus status;
        const OpenUserPermission* permission;
        std::vector<Bar> actions;
    };
    const Case cases[] = {
        {"new", TransferStockStatus::noStatus, &all, {Bar::save, Bar::submitApproval}},
        {"new without submit", TransferStockStatus::noStatus, &none, {Bar::save}},
        {"draft", TransferStockStatus::draft, &all, {Bar::save, Bar::submitApproval}},
        {"rejected", TransferStockStatus::rejected, &all, {Bar::save, Bar::submitApproval}},
        {"rejected without submit", TransferStockStatus::rejected, &examineOnly, {Bar::save}},
        {"submitted", TransferStockStatus::submitted, &all, {Bar::save, Bar::reject, Bar::approve}},
        {"submitted without rights", TransferStockStatus::submitted, &none, {Bar::save}},
        {"submitted, approver only", TransferStockStatus::submitted, &examineOnly, {Bar::save, Bar::approve}},
        // rejecting is "transfer_rejected"; "transfer_reverse" revokes approvals on the detail page
        {"submitted, rejecter only", TransferStockStatus::submitted, &rejectOnly, {Bar::save, Bar::reject}},
        {"approved", TransferStockStatus::approved, &all, {}},
        {"in transit", TransferStockStatus::inTransit, &all, {}},
        {"completed", TransferStockStatus::completed, &all, {}},
    };
    for (const auto& c : cases) {
        // Names the failing row in the report; without it the rows would fail with the same source
        // position.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(transferCreateBarActions(c.status, *c.permission), c.actions);
    }
}

// A warehouse set on the line wins over the form's source warehouse, while the destination comes
// from the form in both cases. The position is that of the line in the order.
TEST(TransferCreateLineEdit, TheRequestTakesTheLineOwnWarehouseElseTheForm) {
    TransferStockCreateState state;
    state.sourceWarehouse = transferCreatePageWarehouse(903, "Central Warehouse");
    state.destinationWarehouse = transferCreatePageWarehouse(904, "Mombasa Depot");
    auto own = transferCreatePageLine(3301, 8801, 50, "2");
    own.warehouseId = 905;
    own.warehouse = "Kisumu Store";
    // SKU 0 means the line has none, so its key is built from the goods id: 3302 and unit 51 give
    // "3302_51", where the first line gives "8801_50" from its SKU.
    auto noSku = transferCreatePageLine(3302, 0, 51, "1");
    state.items = {own, noSku};

    const auto first = transferCreateLineEditRequest(state, 0, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->warehouseId, 905);
    EXPECT_EQ(first->warehouseName, "Kisumu Store");
    EXPECT_EQ(first->destinationWarehouseId, 904);
    EXPECT_EQ(first->destinationWarehouseName, "Mombasa Depot");
    EXPECT_EQ(first->goodsId, 3301);
    EXPECT_TRUE(first->showExpense);
    ASSERT_EQ(first->chosenLines.size(), 1u);
    EXPECT_EQ(first->chosenLines[0].first, "8801_50");
    // The seed carries the line being edited, so the sheet can start from its SKU.
    ASSERT_TRUE(first->singleSkuSeed);
    EXPECT_EQ(first->singleSkuSeed->skuId, 8801);
    EXPECT_FALSE(first->addToCartFlyTargetKey);

    const auto second = transferCreateLineEditRequest(state, 1, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->warehouseId, 903);
    EXPECT_EQ(second->warehouseName, "Central Warehouse");
    EXPECT_EQ(second->chosenLines[0].first, "3302_51");  // no SKU: the goods id
    EXPECT_FALSE(second->showExpense);

    // With no warehouse on the form or on the line, the request is still made, with id 0 and an
    // empty name on both sides.
    state.sourceWarehouse.reset();
    state.destinationWarehouse.reset();
    const auto bare = transferCreateLineEditRequest(state, 1, false);
    EXPECT_EQ(bare->warehouseId, 0);
    EXPECT_EQ(bare->warehouseName, "");
    EXPECT_EQ(bare->destinationWarehouseId, 0);
    EXPECT_EQ(bare->destinationWarehouseName, "");

    // The order has two lines, so 2 is one past the end. A position outside the list gives no
    // request, which has to be checked before the result is used.
    EXPECT_FALSE(transferCreateLineEditRequest(state, 2, false));
    EXPECT_FALSE(transferCreateLineEditRequest(state, -1, false));
}

// The edited line is matched by goods and SKU, and the first match with a quantity above 0 takes
// its place. The other lines keep their order, and further lines in the answer are not added.
TEST(TransferCreateLineEdit, TheAnswerReplacesTheLineAtItsPlaceOrRemovesIt) {
    const std::vector<SkuItem> items = {transferCreatePageLine(3301, 8801, 50, "2"),
                                        transferCreatePageLine(3302, 8802, 51, "1", "Sugar")};
    const auto names = [](const std::vector<SkuItem>& lines) {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line.goodsName + " " + line.quantity.toJson());
        return texts;
    };
    struct Case {
        const char* name;
        std::vector<SkuItem> answer;
        std::vector<std::string> lines;
    };
    // The second row shows that the unit is not part of the match: the line in unit 50 has
    // quantity 0 and is passed over, then the one in unit 51 with quantity 3 takes the place. In
    // the first row the extra SKU 8804 is dropped.
    const Case cases[] = {
        {"the same SKU with a new quantity",
         {transferCreatePageLine(3301, 8801, 50, "5", "Rice"), transferCreatePageLine(3301, 8804, 50, "1")},
         {"Rice 5", "Sugar 1"}},
        {"a quantity of 0 is skipped for the next line of the SKU",
         {transferCreatePageLine(3301, 8801, 50, "0"), transferCreatePageLine(3301, 8801, 51, "3", "Rice")},
         {"Rice 3", "Sugar 1"}},
        {"only other SKUs of the goods", {transferCreatePageLine(3301, 8804, 50, "4")}, {"Sugar 1"}},
        {"the SKU at quantity 0", {transferCreatePageLine(3301, 8801, 50, "0")}, {"Sugar 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(transferCreateLinesAfterEdit(items, 0, c.answer)), c.lines);
    }
    // Position 2 lies past the two lines, so the list comes back unchanged even though the answer
    // is empty.
    EXPECT_EQ(names(transferCreateLinesAfterEdit(items, 2, {})), names(items));
    // Lines picked with quantity 0 are left out; 0.5 counts as picked, so the limit is zero itself
    // and not one whole unit.
    EXPECT_EQ(names(transferCreatePickedLines(
                  {transferCreatePageLine(1, 1, 1, "0"), transferCreatePageLine(2, 2, 2, "0.5")})),
              std::vector<std::string>{"Basmati Rice 0.5"});
}

// The bloc pointer taken at the start is compared again after an event, which shows that a new
// state does not make the page swap its bloc.
TEST_F(ErpTransferStockCreatePageTest, TheBodyStandsOnOnePageBackgroundAndFollowsTheBlocThePageHolds) {
    open();
    TransferStockCreateBloc* held = bloc();
    ASSERT_NE(held, nullptr);
    // Only direct children are counted, so a background inside a nested widget would not disturb
    // the result.
    EXPECT_EQ(page->findChildren<core_module::PageBgView*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    bloc()->add(TransferStockCreateModifySourceWarehouse{transferCreatePageWarehouse(101, "Nairobi Main")});
    ASSERT_TRUE(spinUntil([&] { return state().sourceWarehouse && shown(); }));
    EXPECT_EQ(page->formSection()->sourceText(), QStringLiteral("Nairobi Main"));
    EXPECT_EQ(bloc(), held);
}

TEST_F(ErpTransferStockCreatePageTest, ANewOrderTakesItsNumberAndChecksBeforeGoodsInTheirOrder) {
    open();
    ASSERT_TRUE(spinUntil([&] { return state().number.has_value() && shown(); }));
    // The server is asked for the next number after the page has fetched its own, and both agree:
    // asking does not use a number up.
    EXPECT_EQ(page->formSection()->numberField()->text(),
              QString::fromStdString(server.nextDocumentNumber("transfers_order").value()));
    EXPECT_EQ(page->formSection()->sourceText(), QStringLiteral("Select Warehouse"));
    // Lines and notes stay hidden until there is a line. isVisibleTo(page) asks about the page
    // alone, so the answer does not depend on whether the window is on screen.
    EXPECT_FALSE(page->itemsSection()->isVisibleTo(page));
    EXPECT_FALSE(page->notesSection()->isVisibleTo(page));
    EXPECT_EQ(barTexts(), (QStringList{"Save", "Submit Approval"}));

    // typing sends the whole text on every change
    auto* number = page->formSection()->numberField()->textBox();
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    // A cleared field gives an empty string, not a missing number. The missing value means that no
    // number has come from the server yet.
    ASSERT_TRUE(spinUntil([&] { return state().number == std::string(); }));
    auto* select = page->quickActions()->selectProductTile();
    auto* scan = page->quickActions()->scanBarcodeTile();
    // Both warehouses are missing here too, so the toast about the number shows that it is checked
    // first. The steps below fill one gap at a time: number, then source, then destination. Both
    // tiles run the same checks.
    EXPECT_EQ(toastAfter(select), QStringLiteral("Please input transfer stock#"));
    EXPECT_EQ(toastAfter(scan), QStringLiteral("Please input transfer stock#"));
    QTest::keyClicks(number, QStringLiteral("TR-9"));
    ASSERT_TRUE(spinUntil([&] { return state().number == std::string("TR-9"); }));
    EXPECT_EQ(toastAfter(select), QStringLiteral("Please select source warehouse"));
    bloc()->add(TransferStockCreateModifySourceWarehouse{transferCreatePageWarehouse(101, "Nairobi Main")});
    EXPECT_EQ(toastAfter(scan), QStringLiteral("Please select destination warehouse"));
    EXPECT_EQ(topRoute(), QStringLiteral("HomeRoute"));  // nothing was opened
}

// Uses the pickers' own list, warehouses 101 and 102, so leaving out one side leaves exactly one
// to choose.
TEST_F(ErpTransferStockCreatePageTest, EachWarehousePickerLeavesOutTheOtherSideAndSwapTurnsThem) {
    open();
    ASSERT_TRUE(spinUntil([&] { return state().number.has_value(); }));
    auto* sheet = warehouseSheet(page->formSection()->sourceRow());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(offeredIds(sheet), (std::vector<int64_t>{101, 102}));  // nothing on the other side yet
    sheet->tapWarehouse(sheet->shownWarehouses().at(0));
    ASSERT_TRUE(spinUntil([&] { return state().sourceWarehouse.has_value() && shown(); }));
    EXPECT_EQ(page->formSection()->sourceText(), QStringLiteral("Nairobi Main"));
    ASSERT_TRUE(noWarehouseSheet());

    sheet = warehouseSheet(page->formSection()->destinationRow());
    ASSERT_NE(sheet, nullptr);
    // The source took 101, so only 102 is left for the destination.
    EXPECT_EQ(offeredIds(sheet), (std::vector<int64_t>{102}));
    sheet->tapWarehouse(sheet->shownWarehouses().at(0));
    ASSERT_TRUE(spinUntil([&] { return state().destinationWarehouse.has_value() && shown(); }));
    EXPECT_EQ(page->formSection()->destinationText(), QStringLiteral("Mombasa Depot"));
    ASSERT_TRUE(noWarehouseSheet());

    sheet = warehouseSheet(page->formSection()->sourceRow());
    ASSERT_NE(sheet, nullptr);
    // Only the other side's warehouse is left out. The source's own choice, 101, stays on offer
    // when its picker is opened again.
    EXPECT_EQ(offeredIds(sheet), (std::vector<int64_t>{101}));
    core_module::RouteHost::pop(sheet);  // dismissed: nothing changes
    ASSERT_TRUE(noWarehouseSheet());
    EXPECT_EQ(state().sourceWarehouse->id, 101);

    // A second swap would turn the sides back, so the tapping has to end as soon as the source is
    // 102.
    tapUntil(page->formSection()->swapButton(), [&] { return state().sourceWarehouse->id == 102; });
    ASSERT_TRUE(spinUntil([&] { return shown() && state().sourceWarehouse->id == 102; }));
    EXPECT_EQ(page->formSection()->sourceText(), QStringLiteral("Mombasa Depot"));
    EXPECT_EQ(page->formSection()->destinationText(), QStringLiteral("Nairobi Main"));
}

// Follows the goods from the picker's answer through the stock request to the line widgets and
// totals, and back to an empty order.
TEST_F(ErpTransferStockCreatePageTest, PickedGoodsBecomeLinesWithBothStocksAndTheSectionsFollowThem) {
    openWithLines({});
    ASSERT_TRUE(tapUntil(page->quickActions()->selectProductTile(),
                         [&] { return topRoute() == QLatin1String(kTransferStockPickerRouteName); }));
    // The arguments are read from the route on top, so this checks what the picker really receives
    // and not only what the state holds.
    const auto args = core_module::routeArgs<TransferStockPickerRouteArgs>(*root->top()->page(), false);
    EXPECT_EQ(args->param.sourceWarehouseId, 903);
    EXPECT_EQ(args->param.sourceWarehouseName, "Central Warehouse");
    EXPECT_EQ(args->param.destinationWarehouseId, 904);
    EXPECT_EQ(args->param.destinationWarehouseName, "Mombasa Depot");
    EXPECT_TRUE(args->param.initialItems.empty());
    EXPECT_FALSE(args->param.otherStockDocumentType);
    // The line with quantity 0 is dropped on the way in, so the three answered lines become two,
    // and Salt moves up to position 1.
    answerTop(kTransferStockPickerRouteName,
              std::vector<SkuItem>{transferCreatePageLine(3301, 8801, 50, "2"),
                                   transferCreatePageLine(3303, 8803, 52, "0"),
                                   transferCreatePageLine(3309, 8809, 59, "1", "Salt")});
    // The lines, their stock and the widgets arrive in separate steps, so all of them are waited
    // for before the texts are read.
    ASSERT_TRUE(spinUntil([&] {
        return state().items.size() == 2 && state().destinationGoodsStock.size() > 0 && shown() &&
               page->itemsSection()->lines().size() == 2;
    }));
    EXPECT_TRUE(page->itemsSection()->isVisibleTo(page));
    EXPECT_TRUE(page->notesSection()->isVisibleTo(page));
    const auto* rice = page->itemsSection()->lines()[0];
    EXPECT_EQ(rice->sourceStockText(), QStringLiteral("Source: 38"));
    EXPECT_EQ(rice->destinationStockText(), QStringLiteral("Destination: 7"));
    EXPECT_EQ(rice->requestedText(), QStringLiteral("2 bag"));
    EXPECT_EQ(rice->expenseText(), QStringLiteral("0.00"));  // no share yet: the money form of 0
    const auto* salt = page->itemsSection()->lines()[1];
    EXPECT_EQ(salt->sourceStockText(), QStringLiteral("Source: 0"));  // no entry for its key
    EXPECT_EQ(salt->destinationStockText(), QStringLiteral("Destination: 0"));
    EXPECT_EQ(page->itemsSection()->totalItemText(), QStringLiteral("2"));
    // The quantities are added up, 2 + 1 = 3, next to the count of two lines above.
    EXPECT_EQ(page->itemsSection()->totalQuantityText(), QStringLiteral("3"));

    // the picker opens on the current lines; leaving it without an answer keeps them
    ASSERT_TRUE(tapUntil(page->quickActions()->selectProductTile(),
                         [&] { return topRoute() == QLatin1String(kTransferStockPickerRouteName); }));
    // The second opening hands the picker the two kept lines, where the first one gave it none.
    EXPECT_EQ(core_module::routeArgs<TransferStockPickerRouteArgs>(*root->top()->page(), false)
                  ->param.initialItems.size(),
              2u);
    answerTop(kTransferStockPickerRouteName, std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("HomeRoute"); }));
    EXPECT_EQ(state().items.size(), 2u);

    // the trash icons take the lines away, and the sections go with the last
    erpClick(page->itemsSection()->lines()[0]->removeButton());
    // After the first removal Salt slides to position 0. The widgets are fetched anew for the next
    // click, since the line list is rebuilt when the lines change.
    ASSERT_TRUE(spinUntil([&] { return shown() && page->itemsSection()->lines().size() == 1; }));
    EXPECT_EQ(state().items[0].goodsName, "Salt");
    erpClick(page->itemsSection()->lines()[0]->removeButton());
    ASSERT_TRUE(spinUntil([&] { return shown() && state().items.empty(); }));
    EXPECT_FALSE(page->itemsSection()->isVisibleTo(page));
    EXPECT_FALSE(page->notesSection()->isVisibleTo(page));
}

// Unlike the picker's answer, the scanner's is not filtered: a line with quantity 0 stays. It
// replaces the order's lines in the order given, so Sugar comes first and the rice has quantity 3,
// not 2 + 3.
TEST_F(ErpTransferStockCreatePageTest, ScannedLinesAreTakenAsTheyCome) {
    openWithLines({transferCreatePageLine(3301, 8801, 50, "2")});
    ASSERT_TRUE(tapUntil(page->quickActions()->scanBarcodeTile(),
                         [&] { return topRoute() == QLatin1String(kTransferStockScanRouteName); }));
    const auto args = core_module::routeArgs<TransferStockScanRouteArgs>(*root->top()->page(), false);
    EXPECT_EQ(args->skuItems.size(), 1u);
    EXPECT_EQ(args->warehouseId, 903);
    EXPECT_EQ(args->warehouseName, QStringLiteral("Central Warehouse"));
    answerTop(kTransferStockScanRouteName, std::nullopt);  // dismissed
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("HomeRoute"); }));
    EXPECT_EQ(state().items.size(), 1u);

    ASSERT_TRUE(tapUntil(page->quickActions()->scanBarcodeTile(),
                         [&] { return topRoute() == QLatin1String(kTransferStockScanRouteName); }));
    answerTop(kTransferStockScanRouteName,
              std::vector<SkuItem>{transferCreatePageLine(3302, 8802, 51, "0", "Sugar"),
                                   transferCreatePageLine(3301, 8801, 50, "3")});
    ASSERT_TRUE(spinUntil([&] { return shown() && page->itemsSection()->lines().size() == 2; }));
    EXPECT_EQ(state().items[0].goodsName, "Sugar");
    EXPECT_EQ(state().items[0].quantity.toJson(), "0");
}

// Two answers are pending when the page is deleted: that of the picker route on top and that of
// the held line editor. Neither may reach the page or its bloc afterwards.
TEST_F(ErpTransferStockCreatePageTest, AnswersArrivingAfterTheEditorClosedAreDropped) {
    openWithLines({transferCreatePageLine(3301, 8801, 50, "2")});
    ASSERT_TRUE(tapUntil(page->quickActions()->selectProductTile(),
                         [&] { return topRoute() == QLatin1String(kTransferStockPickerRouteName); }));
    lines.held = true;  // the line edit waits
    lines.answer = std::vector<SkuItem>{transferCreatePageLine(3301, 8801, 50, "9")};
    (void)page->editLine(0);
    // No wait is needed: the edit runs at once up to the held gate, and the request is recorded
    // before that.
    ASSERT_EQ(lines.requests.size(), 1u);
    delete page;
    // The picker's answer comes first, while the line edit is still waiting; opening the gate then
    // resumes that one as well. Both would change the rice line if they were taken.
    root->pop(QVariant::fromValue(std::vector<SkuItem>{transferCreatePageLine(3301, 8801, 50, "4")}));
    lines.gate.open();
    // the editor's bloc went with it: nothing was sent on its behalf
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QStringLiteral("HomeRoute"); }));
    // The pointer cleared itself on the delete, so TearDown has no page left to delete.
    EXPECT_EQ(page, nullptr);
}

// Goes through the three outcomes of a line edit: dismissed, answered with a new quantity, and
// answered without the line's SKU.
TEST_F(ErpTransferStockCreatePageTest, ATappedLineIsEditedInTheSpecificationSheet) {
    openWithLines(
        {transferCreatePageLine(3301, 8801, 50, "2"), transferCreatePageLine(3302, 8802, 51, "1", "Sugar")});
    lines.answer = std::nullopt;  // dismissed: nothing changes
    ASSERT_TRUE(
        tapUntil(page->itemsSection()->lines()[1]->card(), [&] { return lines.requests.size() == 1; }));
    EXPECT_EQ(lines.requests[0].goodsId, 3302);
    EXPECT_EQ(lines.requests[0].warehouseId, 903);
    EXPECT_EQ(lines.requests[0].destinationWarehouseName, "Mombasa Depot");
    EXPECT_TRUE(lines.requests[0].showExpense);
    // Taken after the dismissed edit and before the next one. The later comparison with exactly
    // one more would fail if the dismissal had still sent an event.
    const auto version = state().version;

    lines.answer = std::vector<SkuItem>{transferCreatePageLine(3302, 8802, 51, "6", "Sugar")};
    // The requests add up over the test, so waiting for the second entry ends the tapping after
    // the sheet has been asked for once more.
    ASSERT_TRUE(
        tapUntil(page->itemsSection()->lines()[1]->card(), [&] { return lines.requests.size() == 2; }));
    ASSERT_TRUE(spinUntil([&] { return state().version > version && shown(); }));
    EXPECT_EQ(state().version, version + 1);  // the dismissed sheet sent nothing
    ASSERT_EQ(state().items.size(), 2u);
    EXPECT_EQ(state().items[1].quantity.toJson(), "6");
    EXPECT_EQ(page->itemsSection()->lines()[1]->requestedText(), QStringLiteral("6 bag"));

    // an answer without the line's goods and SKU removes it from its place
    lines.answer = std::vector<SkuItem>{transferCreatePageLine(3301, 8804, 50, "1")};
    ASSERT_TRUE(
        tapUntil(page->itemsSection()->lines()[0]->card(), [&] { return lines.requests.size() == 3; }));
    // The answer has SKU 8804 where the line has 8801, so the line goes and nothing takes its
    // place. Sugar moves from position 1 to 0.
    ASSERT_TRUE(spinUntil([&] { return state().items.size() == 1 && shown(); }));
    EXPECT_EQ(state().items[0].goodsName, "Sugar");
}

TEST_F(ErpTransferStockCreatePageTest, ALineOpensTheSpecificationSheetOnItAndClosingItChangesNothing) {
    // Has to come before the page is opened, because the line editor is handed over in the
    // constructor.
    realLineSheet = true;
    openWithLines({transferCreatePageLine(3301, 8801, 50, "2")});
    const auto version = state().version;
    TransferStockSpecificationPage* sheet = nullptr;
    ASSERT_TRUE(tapUntil(page->itemsSection()->lines()[0]->card(), [&] {
        // The assignment inside the condition keeps the sheet that was found, so the test can use
        // it after the wait.
        return (sheet = window.findChild<TransferStockSpecificationPage*>()) != nullptr;
    }));
    EXPECT_NE(sheet->expenseField(), nullptr);  // the price right goes with it
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockSpecificationPage*>();
    }));
    // An unchanged version shows that closing the sheet sent no event at all, which is stricter
    // than comparing the lines.
    EXPECT_EQ(state().version, version);
    EXPECT_EQ(state().items.size(), 1u);
}

// One new order is taken through its costs, their allocation and the save, so each step builds on
// the state left by the one before.
TEST_F(ErpTransferStockCreatePageTest, ExpensesAllocateAndSaveOpensTheDetail) {
    openWithLines(
        {transferCreatePageLine(3301, 8801, 50, "1"), transferCreatePageLine(3302, 8802, 51, "3", "Sugar")});
    ASSERT_NE(page->itemsSection()->expensesRow(), nullptr);
    EXPECT_EQ(
        page->itemsSection()->expensesRow()->accessibleName(),
        QStringLiteral("Expenses(") + config_module::Config::symbol().currencySymbol + QStringLiteral(")"));
    EXPECT_EQ(page->itemsSection()->expenseTotalText(), QStringLiteral("0.00"));

    // the sheet opens on the costs; dismissed, nothing changes
    TransferStockExpensesBottomSheet* sheet = nullptr;
    // Used for both openings. The dismissed sheet is flushed away before the search, so the second
    // opening yields the new one.
    const auto sheetShown = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return (sheet = window.findChild<TransferStockExpensesBottomSheet*>()) != nullptr;
    };
    ASSERT_TRUE(tapUntil(page->itemsSection()->expensesRow(), sheetShown));
    sheet->cancel();
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockExpensesBottomSheet*>();
    }));
    EXPECT_TRUE(state().costs.empty());

    // the sheet's Confirm hands its lines over
    const auto stored = transferCreatePageStoredOrder(-1);
    // Only the first cost of the stored order is borrowed; the order on the page is still the new
    // one. The event replaces the list of costs, which gives the total of 350.00.
    bloc()->add(TransferStockCreateModifyCost{{CostVO::fromStored(stored.cost->at(0))}});
    ASSERT_TRUE(spinUntil([&] { return shown(); }));
    EXPECT_EQ(page->itemsSection()->expenseTotalText(), QStringLiteral("350.00"));
    ASSERT_TRUE(tapUntil(page->itemsSection()->expensesRow(), sheetShown));
    ASSERT_EQ(sheet->cards().size(), 1u);
    auto* amount = sheet->cards()[0]->amountField()->textBox();
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("400"));
    sheet->confirm();
    // Confirming closes the sheet and changes the costs, and the widgets follow. The wait covers
    // all three, so the total is not read too early.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockExpensesBottomSheet*>() && !state().costs.empty() &&
               state().costs[0].money == "400" && shown();
    }));
    ASSERT_EQ(state().costs.size(), 1u);
    EXPECT_EQ(page->itemsSection()->expenseTotalText(), QStringLiteral("400.00"));

    erpClick(page->itemsSection()->allocateButton());
    // The 400.00 is shared by quantity: of 1 + 3 = 4 units the rice gets 400 × 1/4 = 100.00 and
    // the sugar 400 × 3/4 = 300.00.
    ASSERT_TRUE(
        spinUntil([&] { return shown() && page->itemsSection()->lines()[1]->expenseText() == "300.00"; }));
    EXPECT_EQ(page->itemsSection()->lines()[0]->expenseText(), QStringLiteral("100.00"));

    // the rebuilt lines show a turn after they are laid in
    ASSERT_TRUE(spinUntil(
        [&] { return page->itemsSection()->lines()[1]->isVisible() && page->notesSection()->isVisible(); }));
    const auto screenshot = pavu_test::binaryDir() / "erp_transfer_stock_create_page.png";
    // The picture goes into the build directory. The check is only that it can be written; its
    // content is not compared.
    EXPECT_TRUE(window.grab().save(QString::fromStdString(screenshot.string())));

    // Empties the request log, so the bodies found below belong to the save alone.
    server.clearRequests();
    // Read before the save, while it is still the number the page took for itself.
    const auto number = server.nextDocumentNumber("transfers_order").value();
    erpClick(page->bottomBar()->button(Bar::save));
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kTransferStockDetailRouteName); }));
    const auto saved = bodiesTo(kCreatePageSavePath);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["form"]["number"], number);
    EXPECT_EQ(saved[0]["form"]["outWarehouseId"], 903);
    EXPECT_EQ(saved[0]["info"].size(), 2u);
    // Saving and submitting use different paths, and the Save button sends nothing to the second
    // one.
    EXPECT_TRUE(bodiesTo("/api/business/transfersOrder/submit").empty());
}

TEST_F(ErpTransferStockCreatePageTest, WithoutThePriceRightNoExpenseIsShown) {
    // Set before the page is opened, in place of the full set from SetUp. What matters here is
    // that "transfer_price" is missing.
    users->codes = {"transfer_add", "transfer_submit"};
    openWithLines({transferCreatePageLine(3301, 8801, 50, "1")});
    // The row and the button are not made at all without the right, so code that uses them has to
    // allow for null. The line widgets do exist and give an empty text, which differs from the
    // "0.00" of a line without a share.
    EXPECT_EQ(page->itemsSection()->expensesRow(), nullptr);
    EXPECT_EQ(page->itemsSection()->allocateButton(), nullptr);
    EXPECT_EQ(page->itemsSection()->lines()[0]->expenseText(), QString());
    ASSERT_TRUE(
        tapUntil(page->itemsSection()->lines()[0]->card(), [&] { return lines.requests.size() == 1; }));
    // The right reaches the specification sheet through the request, so the expense is left out
    // there too.
    EXPECT_FALSE(lines.requests[0].showExpense);
}

TEST_F(ErpTransferStockCreatePageTest, AStoredOrderIsShownWithItsFilesAndStock) {
    // Cleared before opening, because the page asks for the stock by itself and those requests are
    // counted below.
    server.clearRequests();
    open(transferCreatePageStoredOrder(-1));
    // Readable straight after open(): a stored order brings its number along, where a new one has
    // to fetch it.
    EXPECT_EQ(page->formSection()->numberField()->text(), QStringLiteral("DB20240514002"));
    EXPECT_EQ(page->formSection()->sourceText(), QStringLiteral("Central Warehouse"));
    EXPECT_EQ(page->formSection()->destinationText(), QStringLiteral("Mombasa Depot"));
    EXPECT_EQ(state().dateTime.date(), QDate(2024, 5, 14));
    EXPECT_EQ(page->notesSection()->noteField()->toPlainText(), QStringLiteral("urgent"));
    EXPECT_EQ(page->notesSection()->filePicker()->controller()->uploadedUrls(),
              QStringList{QStringLiteral("https://files.example.test/waybill.pdf")});
    // the stock of both warehouses is asked at once
    ASSERT_TRUE(spinUntil([&] {
        // One request for each warehouse. The count is compared for equality, so a third request
        // before the stock is shown would keep the wait from ending.
        return countTo(kCreatePageStockPath) == 2 && !state().destinationGoodsStock.empty() && shown();
    }));
    EXPECT_EQ(page->itemsSection()->lines()[0]->sourceStockText(), QStringLiteral("Source: 38"));
    EXPECT_EQ(barTexts(), (QStringList{"Save", "Submit Approval"}));

    // typing a note sends it whole
    page->notesSection()->noteField()->setPlainText(QStringLiteral("urgent, fragile"));
    // Read without a wait: the change has reached the state by the time setPlainText returns.
    EXPECT_EQ(state().note, "urgent, fragile");
}

// States 1 to 3 leave the bar empty and hidden while the rest of the page stays; 4 brings back the
// buttons of a draft.
TEST_F(ErpTransferStockCreatePageTest, TheBarFollowsTheStoredStateAndARejectStaysOnThePage) {
    struct Case {
        int examine;
        QStringList buttons;
    };
    // Each round opens a fresh page, and open() deletes the one before it.
    for (const auto& c : {Case{1, {}}, Case{2, {}}, Case{3, {}}, Case{4, {"Save", "Submit Approval"}}}) {
        SCOPED_TRACE(c.examine);
        open(transferCreatePageStoredOrder(c.examine));
        EXPECT_EQ(barTexts(), c.buttons);
        EXPECT_EQ(page->bottomBar()->isVisibleTo(page), !c.buttons.isEmpty());
        EXPECT_TRUE(page->formSection()->isVisibleTo(page));  // the form stays
        EXPECT_TRUE(page->quickActions()->isVisibleTo(page));
        EXPECT_TRUE(page->itemsSection()->isVisibleTo(page));
    }

    open(transferCreatePageStoredOrder(0));
    EXPECT_EQ(barTexts(), (QStringList{"Save", "Reject", "Approve"}));
    erpClick(page->bottomBar()->button(Bar::reject));
    // The state changes only after the server's answer, so both the new status and the redrawn
    // widgets are waited for.
    ASSERT_TRUE(spinUntil([&] { return state().status == TransferStockStatus::rejected && shown(); }));
    // A reject goes to the same path as a submit and differs in the status it asks for. The 4 sent
    // here is the same value that gave the stored order in the loop above its Save and Submit
    // Approval buttons.
    const auto sent = bodiesTo("/api/business/transfersOrder/submit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["changeStatus"], 4);
    EXPECT_EQ(topRoute(), QStringLiteral("HomeRoute"));  // the page stays
    EXPECT_EQ(barTexts(), (QStringList{"Save", "Submit Approval"}));
}

TEST_F(ErpTransferStockCreatePageTest, TheCalendarEndsOneHundredYearsAheadAndADismissChangesNothing) {
    open();
    // Kept whole, with the time, so the comparison after the dismissal would notice a change of
    // the time as well.
    const QDateTime before = state().dateTime;
    core_module::PavuCalendarView* calendar = nullptr;
    const auto calendarShown = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr;
    };
    ASSERT_TRUE(tapUntil(page->formSection()->dateRow(), calendarShown));
    // The limit is 1 January of the year one hundred ahead, not today's date in that year. In 2024
    // the last day would be 1 January 2124, and 2 January 2124 could no longer be picked.
    const QDate last(QDate::currentDate().year() + 100, 1, 1);
    EXPECT_TRUE(calendar->picker().isPickable(last));
    EXPECT_FALSE(calendar->picker().isPickable(last.addDays(1)));
    // Closing the dialog this way returns no day, as when the user dismisses it.
    window.findChild<core_module::DialogRoute*>()->pop();
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<core_module::PavuCalendarView*>();
    }));
    EXPECT_EQ(state().dateTime, before);

    ASSERT_TRUE(tapUntil(page->formSection()->dateRow(), calendarShown));
    const QDate chosen = QDate::currentDate().addDays(3);
    // The day is handed to the calendar directly, so the test does not depend on which month is on
    // screen or where the day is drawn.
    calendar->onDaySelected(chosen);
    ASSERT_TRUE(spinUntil([&] { return state().dateTime.date() == chosen && shown(); }));
}

// Calls the registered builder itself, without pushing a route, and looks at the page it returns.
TEST_F(ErpTransferStockCreatePageTest, TheRouteOpensANewOrderWithoutArgumentsAndTheGivenOrderWithThem) {
    const auto& pages = erpRoutePages();
    const auto builder = pages.at(QString::fromLatin1(kTransferStockCreateRouteName));
    // The built page has no parent here, so the test owns it and deletes it at the end of the
    // scope.
    std::unique_ptr<QWidget> fresh(
        builder(core_module::PageRouteInfo(QString::fromLatin1(kTransferStockCreateRouteName))));
    // The builder returns a plain widget; the cast gives null if the route name were tied to
    // another page.
    auto* created = qobject_cast<TransferStockCreatePage*>(fresh.get());
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->bloc()->detailData());

    // The order travels inside the route's arguments, and the builder takes it out again for the
    // page.
    std::unique_ptr<QWidget> edited(builder(transferStockCreateRoute(transferCreatePageStoredOrder(-1))));
    auto* editor = qobject_cast<TransferStockCreatePage*>(edited.get());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->bloc()->detailData());
    EXPECT_EQ(editor->bloc()->detailData()->form->id, 6601);
    // The state is filled from the order when the page is built, so there is nothing to wait for.
    EXPECT_EQ(editor->bloc()->state().number, "DB20240514002");
}

}  // namespace
}  // namespace erp_module::test
