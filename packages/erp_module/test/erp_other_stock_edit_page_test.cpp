// The other stock editor page in the program's router over the dev server: its head per kind and
// mode, the pages and sheets it opens and what their results become, the states of the bloc, the
// attachments handed to the picker once, and the save.

#include "erp_module/test/erp_transfer_picking_fixture.h"

#include "core_module/src/router/route.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_bloc.h"
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_form_section.h"
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_page.h"
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/other_stock/widget/other_stock_edit_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_quick_actions.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_picker_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_scan_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_edit_page.h"
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "tests/support/test_paths.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <fstream>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using nlohmann::json;
using pavu_test::spinUntil;

// Paths as the request log and the prepared answers take them, without the "/api" prefix that a
// server fault needs in front.
constexpr const char* kEditPageInSave = "/business/otherInboundOrder/save";
constexpr const char* kEditPageOutInfo = "/business/otherOutboundOrder/info";

SkuItem editPageLine(int64_t sku, const char* quantity) {
    SkuItem line;
    line.goodsId = 500 + sku;
    line.goodsName = "Line " + std::to_string(sku);
    line.skuId = sku;
    line.unitId = 71;
    line.warehouseId = 101;
    line.warehouse = "Nairobi Main";
    line.cost = "2.5";
    line.quantity = QuantityElement::from(quantity);
    return line;
}

// Drives the page through the router. An event changes the bloc's state first and the page follows
// a turn later, so tests wait with spinUntil for the state, and once more for the widget when they
// go on to read it.
class OtherStockEditPageTest : public TransferPickingTest {
protected:
    void SetUp() override {
        TransferPickingTest::SetUp();
        // Changes three fields of the symbol that the base SetUp left, so it has to come after
        // that call.
        config_module::SymbolConfig symbol = config_module::Config::symbol();
        symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
        symbol.currencySymbol = QStringLiteral("KSh");
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
    }
    // Pushes the editor and returns once it has settled. A failed load settles too, on the error
    // view instead of Save, so a test that needs a particular outcome checks the state itself.
    OtherStockEditPage* open(OtherStockDocumentType type,
                             OtherStockEditPanel panel = OtherStockPanelCreation{}) {
        (void)pushKeeping(otherStockEditRoute(type, panel));
        page = waitForPage<OtherStockEditPage>();
        // the page draws the bloc's states a turn after they are emitted
        if (page) {
            // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
            // function that returns one.
            EXPECT_TRUE(spinUntil([&] {
                return !page->bloc().state().isLoading &&
                       (shown(page->saveButton()) || shown(page->errorView()));
            }));
        }
        return page;
    }
    const OtherStockEditState& state() const { return page->bloc().state(); }
    QString topRoute() const {
        const auto top = router->top();
        return top && top->page() ? top->page()->routeName() : QString();
    }
    // The arguments the top page was opened with, or null when there is no page or they are of
    // another type. The pointer refers to what the page holds, so it is read before that page is
    // popped.
    template <class Args>
    const Args* topArgs() const {
        const auto top = router->top();
        return top && top->page() ? dynamic_cast<const Args*>(top->page()->args().get()) : nullptr;
    }
    // Puts lines straight into the bloc, past the picker, and waits until their cards exist. The
    // wait compares counts only, so replacing lines by the same number of others would end it
    // early.
    void setLines(std::vector<SkuItem> lines) {
        const auto count = lines.size();
        page->bloc().add(OtherStockEditItemsChanged{std::move(lines)});
        ASSERT_TRUE(spinUntil([&] {
            return state().items.size() == count && page->itemsSection() &&
                   page->itemsSection()->cards().size() == count;
        }));
    }
    QWidget* formField(const QString& label) const { return page->formSection()->field(label); }
    // The toast may be a label itself or a widget holding one. Without a toast the text is empty,
    // so a wait can poll this before anything is up.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // Turns null when the page is destroyed, which the last test waits for.
    QPointer<OtherStockEditPage> page;
};

TEST_F(OtherStockEditPageTest, ANewStockInShowsItsHeadAndOffersItsTypes) {
    open(OtherStockInDocumentType{});
    EXPECT_EQ(page->title(), "New Stock In");
    EXPECT_EQ(page->formSection()->partyLabel(), "Vendor");
    EXPECT_EQ(page->formSection()->numberLabel(), "Stock In#");
    EXPECT_EQ(page->formSection()->valueOf("Stock In#"),
              QString::fromStdString(server.nextDocumentNumber("other_inbound_order").value()));
    EXPECT_EQ(page->formSection()->valueOf("Warehouse"), "Nairobi Main");
    EXPECT_EQ(page->formSection()->valueOf("Type"), "Stock In");
    EXPECT_EQ(page->formSection()->valueOf("Date"), QDate::currentDate().toString("dd/MM/yyyy"));
    // without lines: the form, the quick actions and Save only
    EXPECT_TRUE(shown(page->quickActions()));
    // The items section does not exist until there are lines, whereas the notes section is there
    // but hidden; hence the two kinds of check.
    EXPECT_EQ(page->itemsSection(), nullptr);
    EXPECT_FALSE(page->notesSection()->isVisibleTo(page));
    EXPECT_TRUE(shown(page->saveButton()));
    EXPECT_EQ(page->saveButton()->accessibleName(), "Save");

    erpClick(formField("Type"));
    QWidget* surplus = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        std::vector<QString> names;
        // Both results start over on each turn of the wait, since tiles may come and go between
        // turns. The names must match in number and in order, "Stock In" first.
        surplus = nullptr;
        for (auto* tile : window.findChildren<zu_devora_zar::SingleGestureDetector*>("otherStockTypeTile")) {
            if (!tile->isVisibleTo(&window)) continue;
            names.push_back(tile->accessibleName());
            if (tile->accessibleName() == "Surplus Record") surplus = tile;
        }
        return names == std::vector<QString>{"Stock In", "Surplus Record"};
    }));
    erpClick(surplus);
    ASSERT_TRUE(spinUntil([&] { return page->formSection()->valueOf("Type") == "Surplus Record"; }));
    EXPECT_EQ(state().businessType, OtherStockBusinessType::surplusRecord);

    // the number typed reaches the bloc
    typeInto(page->formSection()->numberField()->textBox(), "QTRK-7");
    ASSERT_TRUE(spinUntil([&] { return state().number == "QTRK-7"; }));
}

TEST_F(OtherStockEditPageTest, WithoutADefaultWarehouseAddingGoodsToastsAndOpensNothing) {
    // With these three answers empty the bloc ends up without a default warehouse, which the check
    // after open confirms before anything is tapped.
    answering("/user/user/getDefaultWarehouse",
              json{{"code", "1"}, {"message", ""}, {"info", nullptr}}.dump());
    answering("/base/goods/crmAppGoodsWarehouse",
              json{{"code", "1"}, {"message", ""}, {"info", json::array()}}.dump());
    answering("/base/warehouse/warehouseElect",
              json{{"code", "1"}, {"message", ""}, {"info", {{"total", 0}, {"data", json::array()}}}}.dump());
    open(OtherStockInDocumentType{});
    ASSERT_FALSE(state().defaultWarehouse && state().defaultWarehouse->id);
    for (QWidget* action : {static_cast<QWidget*>(page->quickActions()->selectProductTile()),
                            static_cast<QWidget*>(page->quickActions()->scanBarcodeTile())}) {
        // Both taps give the same text, so the first toast is removed before the second tap;
        // otherwise the old one would satisfy the wait.
        delete core_module::detail::currentToast();
        erpClick(action);
        ASSERT_TRUE(spinUntil([&] { return toastText() == "Select Warehouse"; }));
        EXPECT_EQ(topRoute(), kOtherStockEditRouteName);
    }
}

TEST_F(OtherStockEditPageTest, PickedAndScannedLinesBecomeTheDocumentsLines) {
    open(OtherStockInDocumentType{});
    erpClick(page->quickActions()->selectProductTile());
    auto* picker = waitForPage<TransferStockPickerPage>();
    ASSERT_NE(picker, nullptr);
    const auto* args = topArgs<TransferStockPickerRouteArgs>();
    ASSERT_NE(args, nullptr);
    // The document has one warehouse, so the picker gets the default one as both source and
    // destination.
    EXPECT_EQ(args->param.sourceWarehouseId, 101);
    EXPECT_EQ(args->param.destinationWarehouseId, 101);
    EXPECT_EQ(args->param.sourceWarehouseName, "Nairobi Main");
    EXPECT_EQ(args->param.destinationWarehouseName, "Nairobi Main");
    ASSERT_TRUE(args->param.otherStockDocumentType);
    EXPECT_TRUE(isOtherStockIn(*args->param.otherStockDocumentType));
    // Popping with a value stands in for the user confirming in the picker. Of the three lines the
    // one with quantity 0 is dropped, leaving skus 1 and 3.
    core_module::RouteHost::pop(
        picker, QVariant::fromValue(
                    std::vector<SkuItem>{editPageLine(1, "2"), editPageLine(2, "0"), editPageLine(3, "1")}));
    ASSERT_TRUE(spinUntil([&] { return state().items.size() == 2u && page->itemsSection(); }));
    EXPECT_EQ(state().items[0].skuId, 1);
    EXPECT_EQ(state().items[1].skuId, 3);
    // the first line brings the items and the notes with attachments
    ASSERT_TRUE(spinUntil([&] { return shown(page->itemsSection()) && shown(page->notesSection()); }));

    erpClick(page->quickActions()->scanBarcodeTile());
    auto* scanner = waitForPage<TransferStockScanPage>();
    ASSERT_NE(scanner, nullptr);
    const auto* scanArgs = topArgs<TransferStockScanRouteArgs>();
    ASSERT_NE(scanArgs, nullptr);
    // The scanner starts from the lines already in the document, and its answer replaces them
    // instead of adding to them: two go in, one comes back, one is left.
    EXPECT_EQ(scanArgs->skuItems.size(), 2u);
    EXPECT_EQ(scanArgs->warehouseId, 101);
    core_module::RouteHost::pop(scanner, QVariant::fromValue(std::vector<SkuItem>{editPageLine(4, "0")}));
    ASSERT_TRUE(spinUntil([&] { return state().items.size() == 1u; }));
    EXPECT_EQ(state().items[0].skuId, 4);  // as the scanning page left it, quantity 0 included
}

TEST_F(OtherStockEditPageTest, LineControlsOpenTheirEditorsAndTheAnswersLandOnTheLine) {
    open(OtherStockInDocumentType{});
    SkuItem unplaced = editPageLine(1, "1");
    unplaced.goodsId = 5603;
    unplaced.skuId = 56031;
    // Id 0 counts as no warehouse, so the sheet falls back to the document's 101. The line itself
    // must keep 0 until a sheet returns a result.
    unplaced.warehouseId = 0;
    unplaced.warehouse.clear();
    SkuItem serial = editPageLine(2, "1");
    serial.serialManaged = true;
    SkuItem batch = editPageLine(3, "1");
    batch.isBatch = true;
    setLines({unplaced, serial, batch});

    // a line without a warehouse opens the line sheet on the document's
    erpClick(page->itemsSection()->cards()[0]->card());
    QPointer<OtherStockEditItemSheetBody> sheet;
    // The sheet appears some turns after the click, so the pointer is assigned inside the wait.
    // Being a QPointer, it also lets the later wait notice that the sheet was destroyed.
    ASSERT_TRUE(spinUntil([&] { return (sheet = shownWidget<OtherStockEditItemSheetBody>()) != nullptr; }));
    EXPECT_EQ(sheet->specBloc().warehouseId(), 101);
    erpClick(sheet->closeButton());
    ASSERT_TRUE(spinUntil([&] { return !sheet || !sheet->isVisibleTo(&window); }));
    EXPECT_EQ(state().items[0].warehouseId, 0);  // closed without a result: nothing changed

    erpClick(page->itemsSection()->cards()[1]->serialButton());
    auto* serials = waitForPage<TransferStockSerialEditPage>();
    ASSERT_NE(serials, nullptr);
    // The serial numbers decide the quantity: three of them raise the line from 1 to 3.
    core_module::RouteHost::pop(serials, QVariant::fromValue(QStringList{"S-1", "S-2", "S-3"}));
    ASSERT_TRUE(spinUntil([&] { return state().items[1].serials.size() == 3u; }));
    EXPECT_EQ(state().items[1].quantity, QuantityElement::from(3));

    erpClick(page->itemsSection()->cards()[2]->batchButton());
    QPointer<BatchSelectorBottomSheet> batches;
    ASSERT_TRUE(spinUntil([&] { return (batches = shownWidget<BatchSelectorBottomSheet>()) != nullptr; }));
    BatchEntity chosen;
    chosen.number = "B-77";
    core_module::RouteHost::pop(batches, QVariant::fromValue(chosen));
    ASSERT_TRUE(spinUntil([&] { return state().items[2].batch.has_value(); }));
    // The card shows a count and not the batch number, so B-77 is checked in the state.
    EXPECT_EQ(state().items[2].batch->number, std::optional<std::string>("B-77"));
    ASSERT_TRUE(spinUntil([&] { return page->itemsSection()->cards()[2]->batchText() == "Batch (1)"; }));

    erpClick(page->itemsSection()->expensesRow()->tapArea());
    QPointer<TransferStockExpensesBottomSheet> expenses;
    ASSERT_TRUE(
        spinUntil([&] { return (expenses = shownWidget<TransferStockExpensesBottomSheet>()) != nullptr; }));
    CostVO cost;
    cost.exp = 5;
    cost.money = "30";
    cost.localMoney = "30";
    // One expense of 30 in local money becomes the document's only cost, and the summary shows it
    // with two decimals as 30.00.
    core_module::RouteHost::pop(expenses, QVariant::fromValue(TransferStockExpensesBottomSheetData{{cost}}));
    ASSERT_TRUE(spinUntil([&] { return state().costs.size() == 1u; }));
    ASSERT_TRUE(spinUntil([&] { return page->itemsSection()->expenseTotalText() == "30.00"; }));

    erpClick(page->itemsSection()->cards()[0]->removeButton());
    ASSERT_TRUE(spinUntil([&] { return state().items.size() == 2u; }));
}

TEST_F(OtherStockEditPageTest, ACardShowsWhatItsLineHoldsWhereTheLineCompareLeavesItOut) {
    open(OtherStockInDocumentType{});
    SkuItem batch = editPageLine(3, "1");
    batch.isBatch = true;
    BatchEntity chosen;
    chosen.number = "B-77";
    batch.batch = chosen;
    SkuItem plain = editPageLine(4, "2");
    setLines({batch, plain});
    ASSERT_EQ(page->itemsSection()->cards()[0]->batchText(), "Batch (1)");
    // Remembered to show that the version does not move when the batch is dropped. A page that
    // redrew its cards only on a new version would go on showing "Batch (1)".
    const auto version = state().version;

    // choosing the lines' own warehouse again drops the batch and leaves the lines equal but for it
    WarehouseEntity same;
    same.id = 101;
    same.name = "Nairobi Main";
    page->bloc().add(OtherStockEditDefaultWarehouseChanged{same});
    ASSERT_TRUE(spinUntil([&] { return state().defaultWarehouse && !state().items[0].batch; }));
    EXPECT_EQ(state().version, version);
    ASSERT_TRUE(spinUntil([&] { return page->itemsSection()->cards()[0]->batchText() == "Batch"; }));

    // a card left standing hands back the line as it is now, not as it was drawn
    SkuItem noted = state().items[1];
    noted.note = "kept";
    page->bloc().add(OtherStockEditItemChanged{1, noted});
    ASSERT_TRUE(spinUntil([&] { return state().items[1].note == "kept"; }));
    GoodsQuantitySelector* stepper = page->itemsSection()->cards()[1]->stepper();
    ASSERT_NE(stepper, nullptr);
    stepper->textBox()->setFocus();
    // Selecting first makes the typed 5 replace the 2 already there; Return then commits it.
    stepper->textBox()->selectAll();
    QTest::keyClicks(stepper->textBox(), QStringLiteral("5"));
    QTest::keyClick(stepper->textBox(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return state().items[1].quantity == QuantityElement::from(5); }));
    // Had the card reported the line it was first drawn with, the new quantity would have arrived
    // without the note and wiped "kept".
    EXPECT_EQ(state().items[1].note, "kept");
    // The space after the 5 is the gap before the unit name, which is empty here.
    ASSERT_TRUE(spinUntil([&] { return page->itemsSection()->cards()[1]->quantityText() == "x5 "; }));
}

TEST_F(OtherStockEditPageTest, SaveSendsTheDocumentAndLeavesTheEditor) {
    open(OtherStockInDocumentType{});
    setLines({editPageLine(1, "3")});
    typeInto(page->formSection()->numberField()->textBox(), "QTRK-SHOT");
    ASSERT_TRUE(spinUntil([&] { return state().number == "QTRK-SHOT"; }));
    // the filled page, once laid out
    ASSERT_TRUE(spinUntil([&] {
        // The picture is taken only when both sections have at least the height they ask for;
        // before that they could be drawn squeezed.
        QWidget* items = page->itemsSection();
        return items && items->isVisible() && items->height() >= items->sizeHint().height() &&
               page->formSection()->height() >= page->formSection()->sizeHint().height();
    }));
    savePicture("other_stock_edit_page.png");
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kEditPageInSave).size() == 1u; }));
    ASSERT_TRUE(spinUntil([&] { return topRoute() != kOtherStockEditRouteName; }));
    // The detail page is checked only where the router declares its route; otherwise it is enough
    // that the editor is no longer on top.
    if (router->declarationOf(kOtherStockDetailRouteName)) {
        EXPECT_EQ(topRoute(), kOtherStockDetailRouteName);
    }
    // "form" carries the document's head and "info" its lines, so one line gives a size of 1.
    const auto body = json::parse(requestsTo(kEditPageInSave).back().body);
    EXPECT_EQ(body["form"]["number"], "QTRK-SHOT");
    EXPECT_EQ(body["info"].size(), 1u);
}

TEST_F(OtherStockEditPageTest, AnExistingStockOutShowsItsPartyAndItsAttachmentsOnce) {
    std::ifstream seed(pavu_test::sourceDir() / "tools/devserver/seed/other_outbound_order_info.json");
    json document = json::parse(seed);
    document["form"]["file"] =
        json::array({{{"name", "grn.pdf"}, {"url", "https://files.example.test/grn.pdf"}},
                     {{"name", "gate.jpg"}, {"url", "https://files.example.test/gate.jpg"}}});
    // The fault answers the first request for the order with 500 and is then used up, so the
    // opening load fails and Retry gets the answer set below.
    devserver::Fault failing;
    failing.path = std::string("/api") + kEditPageOutInfo;
    failing.status = 500;
    failing.times = 1;
    server.addFault(failing);
    answering(kEditPageOutInfo, json{{"code", "1"}, {"message", ""}, {"info", document}}.dump());
    open(OtherStockOutDocumentType{}, OtherStockPanelEdit{9201});
    EXPECT_EQ(page->title(), "Edit Stock Out");

    // the failed load: its error view, no Save; Retry loads again
    ASSERT_TRUE(state().errorMessage);
    ASSERT_TRUE(spinUntil([&] { return shown(page->errorView()); }));
    EXPECT_FALSE(page->saveBar()->isVisibleTo(page));
    // Attachments reach the picker only from a load that succeeded, so it is still empty behind
    // the error view.
    EXPECT_TRUE(page->filePickerController().files().empty());
    erpClick(page->retryButton());
    // The state settles before the page does, so the wait also covers the button and the two files
    // handed over.
    ASSERT_TRUE(spinUntil([&] {
        return !state().isLoading && !state().errorMessage && shown(page->saveButton()) &&
               page->filePickerController().files().size() == 2u;
    }));

    EXPECT_EQ(page->formSection()->partyLabel(), "Customer");
    EXPECT_EQ(page->formSection()->numberLabel(), "Stock Out#");
    EXPECT_FALSE(page->formSection()->valueOf("Customer").isEmpty());
    ASSERT_EQ(page->filePickerController().files().size(), 2u);
    EXPECT_EQ(page->filePickerController().files()[1].displayName(), "gate.jpg");
    // The field is named by a pointer to a member of the state. The event produces a new state
    // after the load, which must not hand the two files over again and make four.
    page->bloc().add(OtherStockEditFieldChanged{&OtherStockEditState::note, "later"});
    ASSERT_TRUE(spinUntil([&] { return page->notesSection()->noteField()->toPlainText() == "later"; }));
    EXPECT_EQ(page->filePickerController().files().size(), 2u);  // later states leave the picker alone

    erpClick(formField("Customer"));
    ASSERT_TRUE(spinUntil([&] { return !requestsTo("/base/customer/app/record").empty(); }));
    EXPECT_EQ(json::parse(requestsTo("/base/customer/app/record").back().body)["isIgnoreCustomerScope"], 1);
}

TEST_F(OtherStockEditPageTest, SavingWhileAFileUploadsIsRefusedAndKeepsEveryEntry) {
    open(OtherStockInDocumentType{});
    // a failing check of the bloc: its message on the page, nothing sent, the entries kept
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toastText() == erp_module::ErpTexts().please_select_items(); }));
    EXPECT_EQ(page->formSection()->valueOf("Stock In#"),
              QString::fromStdString(server.nextDocumentNumber("other_inbound_order").value()));
    delete core_module::detail::currentToast();
    setLines({editPageLine(1, "2")});
    page->bloc().add(OtherStockEditFieldChanged{&OtherStockEditState::note, "kept"});
    ASSERT_TRUE(spinUntil([&] { return state().note == "kept"; }));
    auto& files = page->filePickerController();
    // a picked photo that has no address yet
    files.pickersOf(core_module::PavuFileType::image)
        .at(0)
        ->files.push_back(
            core_module::PavuFile{files.nextId(), QStringLiteral("/tmp/stock-in.png"), std::nullopt});
    ASSERT_TRUE(tapUntil([&] { return page->saveButton(); },
                         [&] { return toastText() == "The files is being uploaded, please wait"; }));
    EXPECT_TRUE(requestsTo(kEditPageInSave).empty());
    // The refusal must not leave the bloc in its saving state, and the line and the note stay for
    // another try.
    EXPECT_FALSE(state().saving);
    EXPECT_EQ(state().items.size(), 1u);
    EXPECT_EQ(state().note, "kept");
    EXPECT_EQ(topRoute(), kOtherStockEditRouteName);
}

TEST_F(OtherStockEditPageTest, TheCalendarOpensOnTheDocumentsDayAndEndsOneHundredYearsAhead) {
    open(OtherStockOutDocumentType{});
    // The date is cleared first; if the document already held today's date, a calendar focused on
    // today would prove nothing about the fallback.
    page->bloc().add(OtherStockEditDateChanged{std::nullopt});
    ASSERT_TRUE(
        spinUntil([&] { return !state().dateTime && page->formSection()->valueOf("Date").isEmpty(); }));
    core_module::PavuCalendarView* calendar = nullptr;
    const auto calendarShown = [&] {
        // A widget closed with deleteLater stays in the tree until its deferred delete runs.
        // Sending those events first keeps findChild from returning a calendar that is already on
        // its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr;
    };
    ASSERT_TRUE(tapUntil([&] { return formField("Date"); }, calendarShown));
    EXPECT_EQ(calendar->focusedDay(), QDate::currentDate());  // no date: today
    // The last day is 1 January a hundred years on: in 2030 that is 1 January 2130, and 2 January
    // 2130 can no longer be picked.
    const QDate last(QDate::currentDate().year() + 100, 1, 1);
    EXPECT_TRUE(calendar->picker().isPickable(last));
    EXPECT_FALSE(calendar->picker().isPickable(last.addDays(1)));
    // Three days ahead differs from the focused day, so the state can match only through this
    // choice.
    const QDate chosen = QDate::currentDate().addDays(3);
    calendar->onDaySelected(chosen);
    ASSERT_TRUE(spinUntil([&] { return state().dateTime && state().dateTime->date() == chosen; }));
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<core_module::PavuCalendarView*>();
    }));

    // back leaves without asking and sends nothing
    core_module::RouteHost::pop(page);
    ASSERT_TRUE(spinUntil([&] { return topRoute() != kOtherStockEditRouteName; }));
    EXPECT_TRUE(requestsTo("/business/otherOutboundOrder/save").empty());
}

TEST_F(OtherStockEditPageTest, APagesResultArrivingAfterTheEditorClosedIsDropped) {
    open(OtherStockInDocumentType{});
    erpClick(page->quickActions()->scanBarcodeTile());
    auto* scanner = waitForPage<TransferStockScanPage>();
    ASSERT_NE(scanner, nullptr);
    // the editor goes from under the scanning page, which then closes with lines
    std::shared_ptr<core_module::NavRoute> editor;
    // The whole stack is searched because the scanning page is on top and the editor lies beneath
    // it.
    for (const auto& route : router->stack())
        if (route->page() && route->page()->routeName() == kOtherStockEditRouteName) editor = route;
    ASSERT_NE(editor, nullptr);
    // Takes the editor out without popping the page above it. The local pointer still holds the
    // route, but the page itself has to go, as the next wait checks.
    router->removeRoute(editor);
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page.isNull();
    }));
    // The editor that asked for this result no longer exists, so the lines must be dropped without
    // touching its page or bloc.
    core_module::RouteHost::pop(scanner, QVariant::fromValue(std::vector<SkuItem>{editPageLine(4, "1")}));
    ASSERT_TRUE(spinUntil([&] { return currentPage<TransferStockScanPage>() == nullptr; }));
    // Lets the work queued by the pop run out, so that a late reaction would show before the last
    // check.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(topRoute(), "TransferStockCreateRoute");  // nothing reopened, nothing crashed
}

}  // namespace
}  // namespace erp_module::test
