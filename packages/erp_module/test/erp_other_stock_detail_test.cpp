// The other stock detail: its view models over the seed documents of both kinds, what it offers by
// approval and right, and the page against the dev server: load states, approval, deletion, the
// bus, the line trace, the expenses, printing, editing, the route and its disposal.
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_view_model.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_cards.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_offer.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_page.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/router/other_stock_detail_sheets.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/test/erp_request_id_check.h"
#include "erp_module/test/erp_served_sheet_fixture.h"
#include "erp_module/test/recording_pdf_prints.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/state_views.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/seed_file.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// Held as the general document type, so that both kinds can stand in one table or loop.
const OtherStockDocumentType kDetailIn = OtherStockInDocumentType{};
const OtherStockDocumentType kDetailOut = OtherStockOutDocumentType{};

constexpr const char* kDetailInInfoPath = "/api/business/otherInboundOrder/info";
constexpr const char* kDetailOutInfoPath = "/api/business/otherOutboundOrder/info";
constexpr const char* kDetailInExaminePath = "/api/business/otherInboundOrder/examine";
constexpr const char* kDetailInDestroyPath = "/api/business/otherInboundOrder/destroy";
constexpr const char* kDetailBatchPath = "/api/inventory/goodBatches/getWarehouseBatchList";

// Rights of both kinds, five each: entry_ for stock-in and extry_ for stock-out. The page fixture
// grants them all, and a test that needs fewer changes them before it opens a page.
const QStringList kDetailAllCodes = {"entry_edit",    "entry_examine", "entry_reverse", "entry_destroy",
                                     "entry_print",   "extry_edit",    "extry_examine", "extry_reverse",
                                     "extry_destroy", "extry_print"};

// Reads a document from the dev server's default seed directory; when the file gives no bytes the
// result is an empty object.
json otherStockDetailSeed(const char* file) {
    const auto bytes = devserver::readSeedBytes(devserver::DevServer::defaultSeedDir() / file);
    return bytes ? json::parse(*bytes) : json::object();
}

// Collects the texts of the text views at any depth, hidden ones included. A null widget gives an
// empty list, so a missing card fails in the expectation and does not crash.
QStringList otherStockDetailTexts(const QWidget* widget) {
    QStringList texts;
    if (!widget) return texts;
    for (auto* view : widget->findChildren<core_module::TextView*>()) texts << view->text();
    return texts;
}

// Fills just the supplier side of the result. A stock-out given such a result has no party to
// show, which one of the cases below relies on.
OtherStockPartyResult otherStockDetailSupplier(int64_t id, std::string name) {
    SupplierRecordEntity supplier;
    supplier.id = id;
    supplier.name = std::move(name);
    return {.supplier = supplier};
}

OtherStockPartyResult otherStockDetailCustomer(int64_t id, std::string name) {
    CustomerEntity customer;
    customer.id = id;
    customer.name = std::move(name);
    return {.customer = customer};
}

// Builds the view model straight from documents, with no page and no server. The cases change one
// copy of a seed each, to show what is displayed when fields are blank, null or zero.
TEST(ErpOtherStockDetailViewModel, TheSeedDocumentsOfBothKindsAndTheirGaps) {
    // These are plain tests without a fixture, so the JSON conversions are registered here, before
    // the first fromJson.
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    const json in = otherStockDetailSeed("other_inbound_order_info.json");
    const json out = otherStockDetailSeed("other_outbound_order_info.json");
    // Takes the document by value, so a case changes its own copy while in and out stay as seeded.
    const auto changed = [](json document, const std::function<void(json&)>& change) {
        change(document);
        return document;
    };
    struct Case {
        const char* name;
        json document;
        OtherStockDocumentType type;
        OtherStockPartyResult party;
        // In the order of the table: number, party label, party name, date, approval text and
        // approval flag.
        OtherStockDetailHeaderViewModel header;
        // Number of lines, quantity, expenses and the sum of the line totals. The seed gives 2
        // lines, 5 + 2.5 = 7.5, 150, and 425 + 425 = 850.
        OtherStockDetailSummaryViewModel summary;
    };
    const Case cases[] = {
        {"stock-in as seeded",
         in,
         kDetailIn,
         otherStockDetailSupplier(3301, " Unga Millers Ltd "),
         {"QTRK20240514001", "Vendor", "Unga Millers Ltd", "2024-05-14", "Approved", true},
         {"2", "7.5", "150", "850"}},
        {"stock-out as seeded, its customer found",
         out,
         kDetailOut,
         otherStockDetailCustomer(2201, "Mama Njeri Shop"),
         {"QTCK20240514001", "Customer", "Mama Njeri Shop", "2024-05-14", "Pending Approval", false},
         {"2", "3", "150", "850"}},
        {"stock-out: a supplier is no stock-out's party",
         out,
         kDetailOut,
         otherStockDetailSupplier(3301, "Unga Millers Ltd"),
         {"QTCK20240514001", "Customer", "--", "2024-05-14", "Pending Approval", false},
         {"2", "3", "150", "850"}},
        {"no number, no dates, no party, no header quantity",
         changed(in,
                 [](json& d) {
                     // A number made of blanks counts as missing and shows "--".
                     d["form"]["number"] = "  ";
                     // Both time fields have to go before the date shows "--", because time steps
                     // in for timeStr, as the next case shows.
                     d["form"]["timeStr"] = nullptr;
                     d["form"]["time"] = nullptr;
                     // Without a header quantity the lines are summed, which gives the same 7.5 as
                     // the seed's header.
                     d["form"]["nums"] = nullptr;
                     d["form"]["examine"] = false;
                 }),
         kDetailIn,
         {},
         {"--", "Vendor", "--", "--", "Pending Approval", false},
         {"2", "7.5", "150", "850"}},
        {"the time when no day text; a header quantity of 0 sums the lines",
         changed(in,
                 [](json& d) {
                     d["form"]["timeStr"] = nullptr;
                     // "0" is treated like a missing header quantity, so the lines are summed: 5 +
                     // 1.25 = 6.25.
                     d["form"]["nums"] = "0";
                     d["info"][1]["nums"] = "1.25";
                     // A line without a total adds nothing, so 850 falls to the 425 of the first
                     // line.
                     d["info"][1]["total"] = nullptr;
                     // Expenses are summed by localMoney. This row has money 10 but no localMoney
                     // and adds 0; the next adds 0.125 and not its money of 1, so 150 becomes
                     // 150.125.
                     d["cost"].push_back({{"id", 53}, {"money", "10"}, {"localMoney", nullptr}});
                     d["cost"].push_back({{"id", 54}, {"money", "1"}, {"localMoney", "0.125"}});
                 }),
         kDetailIn,
         otherStockDetailSupplier(3301, ""),
         {"QTRK20240514001", "Vendor", "--", "2024-05-14 09:12:40", "Approved", true},
         {"2", "6.25", "150.125", "425"}},
        {"no lines, no expense rows",
         changed(out,
                 [](json& d) {
                     // With no lines, no expense rows and no header quantity, the four figures
                     // read "0" and not "--".
                     d["info"] = json::array();
                     d["cost"] = json::array();
                     d["form"]["nums"] = nullptr;
                 }),
         kDetailOut,
         {},
         {"QTCK20240514001", "Customer", "--", "2024-05-14", "Pending Approval", false},
         {"0", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto detail = OtherStockOrderDetailEntity::fromJson(c.document);
        const auto model = OtherStockDetailViewModel::of(detail, c.party, c.type);
        EXPECT_EQ(model.header, c.header);
        EXPECT_EQ(model.summary, c.summary);
        // One item per line: incomplete lines are kept and not filtered out.
        EXPECT_EQ(model.items.size(), detail.info.size());
        EXPECT_EQ(model.detail, detail);
        EXPECT_EQ(model.customer, c.party.customer);
        // The parties are kept as they were handed in, even the supplier whose name a stock-out's
        // header replaces with "--".
        EXPECT_EQ(model.supplier, c.party.supplier);
    }

    // the lines: picture fallback, specification fallback, quantity with its unit, trace flags
    const auto lineOf = [](json line, const OtherStockDocumentType& type) {
        return OtherStockDetailItemViewModel::of(OtherStockOrderDetailItem::fromJson(line), type);
    };
    // The line the cases below start from; each changes a copy of it.
    const json first = in["info"][0];
    const auto seeded = lineOf(first, kDetailIn);
    // The seed line has no main picture to show, so the original picture is used; the first case
    // below sets a main one.
    EXPECT_EQ(seeded.imageUrl, "https://img.example.test/g501-o.png");
    EXPECT_EQ(seeded.name, "Maize Flour 501");
    EXPECT_EQ(seeded.specText, "2kg");
    // Cost texts keep their two decimals, while the quantity below reads 5 without decimals and
    // carries its unit.
    EXPECT_EQ(seeded.unitCostText, "85.00");
    EXPECT_EQ(seeded.costText, "425.00");
    EXPECT_EQ(seeded.quantityText, "5 Bag");
    EXPECT_EQ(seeded.expensesText, "85.00");
    EXPECT_TRUE(seeded.hasBatch);
    EXPECT_EQ(seeded.serialCount, 2);
    EXPECT_TRUE(seeded.hasSerial);
    struct LineCase {
        const char* name;
        std::function<void(json&)> change;
        QString imageUrl;
        QString nameText;
        QString specText;
        QString quantityText;
        bool hasBatch;
        int serialCount;
        bool hasSerial;
    };
    const LineCase lines[] = {
        {"main picture first, blank spec falls back to the SKU's values",
         [](json& l) {
             // The main picture takes precedence over the original one that the seed holds.
             l["goodsData"]["mainImg"] = "https://img.example.test/main.png";
             // An empty specification text is passed over, and the SKU's value " 5kg " is trimmed
             // to "5kg".
             l["str"]["spec"] = "";
             l["specData"]["attributeValue"] = " 5kg ";
         },
         "https://img.example.test/main.png", "Maize Flour 501", "5kg", "5 Bag", true, 2, true},
        {"nothing to show: dashes, no picture, no unit, untracked",
         [](json& l) {
             // Here whole nested records are null and not just their fields, so the model has to
             // cope with goodsData, str and specData being absent.
             l["goodsData"] = nullptr;
             l["str"] = nullptr;
             l["specData"] = nullptr;
             l["multiUnitInfoName"] = nullptr;
             // A missing quantity reads 0, and with no unit name the space between the two
             // remains: "0 ".
             l["nums"] = nullptr;
             // Blanks are no batch, as blanks are no number in the header.
             l["batch"] = "  ";
             l["serial"] = json::array();
         },
         "", "--", "--", "0 ", false, 0, false},
        {"serial-managed goods without serials yet",
         [](json& l) {
             l["batch"] = nullptr;
             l["serial"] = json::array();
             l["goodsData"]["batch"] = false;
             // The goods' own flag is enough to mark the line as tracked by serial, though its
             // list is empty and the count is 0.
             l["goodsData"]["serialGoodStatus"] = true;
             // Quantities are shown with at most four decimals, rounded: 1.123456 gives 1.1235.
             l["nums"] = "1.123456";
         },
         "https://img.example.test/g501-o.png", "Maize Flour 501", "2kg", "1.1235 Bag", false, 0, true},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.name);
        json line = first;
        c.change(line);
        // Read as a stock-out although the seed line is a stock-in: name, quantity, batch and
        // serials of the first case match the stock-in result above.
        const auto item = lineOf(line, kDetailOut);
        EXPECT_EQ(item.imageUrl, c.imageUrl);
        EXPECT_EQ(item.name, c.nameText);
        EXPECT_EQ(item.specText, c.specText);
        EXPECT_EQ(item.quantityText, c.quantityText);
        EXPECT_EQ(item.hasBatch, c.hasBatch);
        EXPECT_EQ(item.serialCount, c.serialCount);
        EXPECT_EQ(item.hasSerial, c.hasSerial);
    }

    // the notes: the form's text and files, empty without them
    const auto notes =
        OtherStockDetailViewModel::of(OtherStockOrderDetailEntity::fromJson(in), {}, kDetailIn).notes;
    // Read with no party at all, since the notes come from the form alone.
    EXPECT_EQ(notes.note, "count");
    ASSERT_EQ(notes.files.size(), 1u);
    EXPECT_EQ(notes.files[0].name, "grn.pdf");
    EXPECT_TRUE(OtherStockDetailNotesCard::shows(notes));
    // With neither text nor files the card is not shown.
    EXPECT_FALSE(OtherStockDetailNotesCard::shows({}));
}

// The date in the company's pattern, without the time of day the pattern may hold, as the other
// pages write dates; a time that does not read leaves the day text as it came.
TEST(ErpOtherStockDetailViewModel, TheDateIsWrittenInTheCompanysPattern) {
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    // The symbol configuration is static and outlives the test, so it is set back at the end.
    // Other tests here expect the day as the seed writes it.
    config_module::Config::setSymbol(
        config_module::SymbolConfig::from({.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss")}));
    struct Case {
        const char* name;
        json time;
        json timeStr;
        const char* date;
    };
    const Case cases[] = {
        {"as seeded", "2024-05-14 09:12:40", "2024-05-14", "14/05/2024"},
        {"as this program saves it", "2026-12-30 00:00:00", "30-12-2026", "30/12/2026"},
        {"a time that does not read", "soon", "30-12-2026", "30-12-2026"},
        {"no time", nullptr, "30-12-2026", "30-12-2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json document = otherStockDetailSeed("other_outbound_order_info.json");
        // Both fields are set in each case. A time that can be read is reformatted, so 2024-05-14
        // 09:12:40 gives 14/05/2024; "soon" cannot, and then timeStr is shown untouched.
        document["form"]["time"] = c.time;
        document["form"]["timeStr"] = c.timeStr;
        const auto model =
            OtherStockDetailViewModel::of(OtherStockOrderDetailEntity::fromJson(document), {}, kDetailOut);
        EXPECT_EQ(model.header.date, c.date);
    }
    // Returns to the default pattern for the tests that follow.
    config_module::Config::setSymbol({});
}

// Covers the batch record the trace sheet is opened with, once when the lookup found nothing and
// once when it found a record with gaps.
TEST(ErpOtherStockDetailViewModel, TheTraceBatchTakesTheLinesTextsWhereTheRecordHasNone) {
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    const json in = otherStockDetailSeed("other_inbound_order_info.json");
    const auto line =
        OtherStockDetailItemViewModel::of(OtherStockOrderDetailItem::fromJson(in["info"][0]), kDetailIn);
    // With no record at all, number, batch and both dates are taken from the document line.
    const auto none = otherStockTraceBatch(line, std::nullopt);
    EXPECT_EQ(none.batch, "B2405");
    EXPECT_EQ(none.number, "B2405");
    EXPECT_EQ(none.productionDate, "2024-05-01 00:00:00");
    EXPECT_EQ(none.dueDate, "2024-10-28 00:00:00");
    // This record has a number, a production date and a maturity time but no due date.
    BatchEntity found;
    found.number = "B2405";
    found.productionDate = "2024-04-30 00:00:00";
    found.maturityTime = "2025-04-30 00:00:00";
    const auto record = otherStockTraceBatch(line, found);
    EXPECT_EQ(record.productionDate, "2024-04-30 00:00:00");  // the record's own
    EXPECT_EQ(record.maturityTime, "2025-04-30 00:00:00");
    // The gap is filled field by field: the line supplies the due date although the other dates
    // are the record's own.
    EXPECT_EQ(record.dueDate, "2024-10-28 00:00:00");
}

// A right counts only for its own kind and only in the matching approval state. With every right a
// pending document offers edit, approve, delete and print, and an approved one offers revoking and
// print.
TEST(ErpOtherStockDetailOffer, ActionsByApprovalAndRightForBothKinds) {
    using service_module::OpenUserPermission;
    const auto all = OpenUserPermission::fromCodes(kDetailAllCodes);
    // Grants a single right, to show that no action depends on a second one.
    const auto only = [](const char* code) { return OpenUserPermission::fromCodes({code}); };
    struct Case {
        const char* name;
        OtherStockDocumentType type;
        // While nothing is loaded the offer is empty whatever the rights are.
        bool loaded;
        bool approved;
        OpenUserPermission permission;
        OtherStockDetailOffer offer;
    };
    const Case cases[] = {
        {"stock-in pending, every right", kDetailIn, true, false, all, {true, false, true, true, true}},
        {"stock-in approved, every right", kDetailIn, true, true, all, {false, true, false, true, false}},
        {"stock-out pending, every right", kDetailOut, true, false, all, {true, false, true, true, true}},
        {"stock-out approved, every right", kDetailOut, true, true, all, {false, true, false, true, false}},
        {"nothing loaded", kDetailIn, false, false, all, {}},
        {"no right", kDetailOut, true, false, {}, {}},
        {"the other kind's rights count for nothing",
         kDetailIn,
         true,
         false,
         OpenUserPermission::fromCodes({"extry_edit", "extry_destroy", "extry_print", "extry_examine"}),
         {}},
        {"edit alone", kDetailOut, true, false, only("extry_edit"), {.edit = true}},
        {"approve alone", kDetailIn, true, false, only("entry_examine"), {.approve = true}},
        {"revoke alone, pending", kDetailIn, true, false, only("entry_reverse"), {}},
        {"revoke alone, approved", kDetailIn, true, true, only("entry_reverse"), {.revokeApproval = true}},
        {"delete alone, approved", kDetailOut, true, true, only("extry_destroy"), {}},
        {"print alone, approved", kDetailOut, true, true, only("extry_print"), {.print = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto offer = otherStockDetailOffer(c.type, c.loaded, c.approved, c.permission);
        EXPECT_EQ(offer, c.offer);
        // Edit and approve have controls of their own on the page, so the menu is there only when
        // revoke, delete or print gives it an entry.
        EXPECT_EQ(offer.menu(), c.offer.revokeApproval || c.offer.remove || c.offer.print);
    }
    // The right to edit alone must not bring up an empty menu.
    EXPECT_FALSE(otherStockDetailOffer(kDetailIn, true, false, only("entry_edit")).menu());
}

// Runs a real detail page in the test window against the dev server. open replaces the page and
// waits until it has settled, announced collects the events fired on the bus, and seen collects
// the states that follow the first load.
class ErpOtherStockDetailTest : public ErpServedSheetTest {
protected:
    // The base is set up first, then the rights are granted, and both happen before a test opens
    // its page. The bus is listened to for the whole test, so an event from an earlier page is
    // seen too.
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        users->codes = kDetailAllCodes;
        events = core_module::EventHub::on<OtherStockOrderCreateOrEditEvent>().listen(
            [this](const OtherStockOrderCreateOrEditEvent& e) { announced.push_back(e); });
    }
    // The subscriptions end before the page does, because their callbacks write into this fixture.
    // The base is torn down last, once the page is gone.
    void TearDown() override {
        events.cancel();
        states.cancel();
        delete page;
        // The loading overlay is static state and not the page's child, so it would otherwise stay
        // for the next test.
        core_module::ToastUtils::dismissLoading();
        ErpServedSheetTest::TearDown();
    }

    // Replaces the open page, if there is one. A failed wait leaves only this helper, so a test
    // that needs the document still has to check state().data.
    void open(OtherStockDocumentType type, int64_t id) {
        // The old page's bloc is the source of this stream, so the subscription is dropped before
        // the page is deleted.
        states.cancel();
        delete page;
        page = new OtherStockDetailPage(
            type, id, {.print = {.printService = prints}, .sheets = otherStockDetailSheets()});
        window.layout()->addWidget(page);
        ASSERT_TRUE(spinUntil([&] { return settled(); }));
        // seen starts empty after the first load, so its first entry is the first state of
        // whatever the test does next.
        seen.clear();
        states = page->bloc()->stream().listen([this](const OtherStockDetailState& s) { seen.push_back(s); });
    }
    // Settled means that loading is over, no handler is running and the widgets have caught up.
    // The state alone is not enough, as the page draws it later; without a document the sign is
    // that the spinner is gone.
    bool settled() const {
        const auto& state = page->bloc()->state();
        if (state.loading || *page->bloc()->runningHandlers() != 0) return false;
        if (state.data) return page->showsState(state);
        return page->loadingView() == nullptr;
    }
    const OtherStockDetailState& state() const { return page->bloc()->state(); }
    std::size_t countTo(const std::string& path) const { return requestsTo(path).size(); }
    // An index past the last request gives a null value, so the comparison fails instead of
    // reading out of range.
    json bodyTo(const std::string& path, std::size_t index = 0) const {
        const auto sent = requestsTo(path);
        return index < sent.size() ? json::parse(sent[index].body) : json();
    }
    // The menu's entries, once it shows.
    QStringList menuEntries() {
        // Waits for an earlier menu to close and flushes deferred deletes, so that its old entries
        // are not taken for those of the menu opened next.
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page->menu()->state()->isShowing();
        });
        page->menu()->press();
        QStringList entries;
        spinUntil([&] {
            // The condition is evaluated repeatedly, so the list starts afresh each time and does
            // not collect an entry twice.
            entries.clear();
            for (auto* item : window.findChildren<QWidget*>(QStringLiteral("salesDetailMenuItem")))
                if (item->isVisible()) entries << item->accessibleName();
            return !entries.isEmpty();
        });
        return entries;
    }
    // Works on a menu that is already open, so menuEntries has to be called first. An unknown name
    // fails the test but does not stop it.
    void chooseEntry(const QString& name) {
        for (auto* item : window.findChildren<zu_devora_zar::SingleGestureDetector*>(
                 QStringLiteral("salesDetailMenuItem")))
            if (item->isVisible() && item->accessibleName() == name) {
                erpClick(item);
                return;
            }
        ADD_FAILURE() << "no menu entry " << name.toStdString();
    }
    // Gives null when no dialog comes. Deferred deletes are flushed on each try, so a dialog that
    // has just been closed is not returned as the new one.
    core_module::DialogRoute* dialog() {
        core_module::DialogRoute* shown = nullptr;
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return (shown = window.findChild<core_module::DialogRoute*>()) != nullptr;
        });
        return shown;
    }
    // Finds the sheet by its class anywhere under the window and gives null when it does not come,
    // so callers check the result before use.
    template <class Sheet>
    Sheet* sheetShown() {
        Sheet* sheet = nullptr;
        spinUntil([&] { return (sheet = window.findChild<Sheet*>()) != nullptr; });
        return sheet;
    }
    // A closed sheet may remain a child of the window until its deferred delete is handled, so the
    // wait has to deliver those events itself.
    template <class Sheet>
    bool sheetGone() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChild<Sheet*>() == nullptr;
        });
    }

    // Becomes null when the page is deleted, wherever that happens, so open and TearDown can
    // delete it without asking.
    QPointer<OtherStockDetailPage> page;
    // Shared by the pages of one test, so the jobs add up: the print test expects one after the
    // first page and two after the second.
    std::shared_ptr<RecordingPdfPrints> prints = std::make_shared<RecordingPdfPrints>();
    core_module::StreamSubscription events;
    core_module::StreamSubscription states;
    std::vector<OtherStockOrderCreateOrEditEvent> announced;
    std::vector<OtherStockDetailState> seen;
};

// Opens a document of each kind and reads the drawn texts, then checks which parameters the
// customer and supplier lookups were sent with.
TEST_F(ErpOtherStockDetailTest, ASeedRowOpensWithItsHeaderLinesTotalsAndNotes) {
    open(kDetailIn, 9102);
    ASSERT_TRUE(state().data);
    const auto header = otherStockDetailTexts(page->header());
    EXPECT_TRUE(header.contains("QTRK20240514002"));
    EXPECT_TRUE(header.contains("Vendor: Unga Millers Ltd"));
    EXPECT_TRUE(header.contains("Pending Approval"));
    ASSERT_NE(page->summaryCard(), nullptr);
    const auto& cards = page->summaryCard()->itemCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(otherStockDetailTexts(cards[0]).contains("Maize Flour 501"));
    EXPECT_TRUE(otherStockDetailTexts(cards[0]).contains("x5 Bag"));
    EXPECT_TRUE(otherStockDetailTexts(cards[0]).contains("Expenses"));  // a stock-in line's share
    // The first line shows 2 without a unit, while the second shows its 2.5 with the unit.
    EXPECT_TRUE(otherStockDetailTexts(cards[0]).contains("Shipped Quantity: 2"));
    EXPECT_TRUE(otherStockDetailTexts(cards[1]).contains("Shipped Quantity: 2.5 Bag"));
    // In order: lines, quantity, expenses, total. Just the expenses row can be tapped, and only
    // when there are rows to open.
    const auto& rows = page->summaryCard()->summaryRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(otherStockDetailTexts(rows[0]).contains("2"));
    EXPECT_TRUE(otherStockDetailTexts(rows[1]).contains("7.5"));
    EXPECT_NE(rows[2]->tapArea(), nullptr);  // the document has expense rows
    EXPECT_EQ(rows[3]->tapArea(), nullptr);
    EXPECT_NE(page->notesCard(), nullptr);
    EXPECT_TRUE(otherStockDetailTexts(page->notesCard()).contains("count"));
    // a stock-out's lines carry no expense share; its customer is looked up ignoring scope
    open(kDetailOut, 9202);
    EXPECT_FALSE(otherStockDetailTexts(page->summaryCard()->itemCards()[0]).contains("Expenses"));
    const auto customers = requestsTo("/api/base/customer/info");
    ASSERT_FALSE(customers.empty());
    // The last customer request is the one of the stock-out page opened just before.
    EXPECT_EQ(customers.back().query.at("isIgnoreCustomerScope"), "1");
    // a stock-in's vendor of the first page of 20
    const auto suppliers = bodiesTo("/api/base/supplier/supplierElect");
    ASSERT_FALSE(suppliers.empty());
    EXPECT_EQ(suppliers.front()["page"], 1);
    EXPECT_EQ(suppliers.front()["size"], 20);
    // The vendor is asked for by id within the first page, so a list that ignores the id might not
    // hold it; the load test shows "--" for that.
    EXPECT_EQ(suppliers.front()["id"], 3301);
}

// A document the editor saved comes back with only what the server adds to what was sent: the
// lines' goods by name, the day as the editor wrote it. The page writes both as the seed's.
TEST_F(ErpOtherStockDetailTest, ADocumentTheEditorSavedShowsItsGoodsAndItsDayInTheCompanysPattern) {
    // Sets a pattern with a time of day, so the header check below also proves that the time is
    // cut off.
    config_module::Config::setSymbol(
        config_module::SymbolConfig::from({.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss")}));
    for (const OtherStockDocumentType& type : {kDetailIn, kDetailOut}) {
        SCOPED_TRACE(isOtherStockIn(type) ? "stock-in" : "stock-out");
        SkuItem line;
        line.goodsId = 5603;  // Cane Spirit of the goods seed
        line.goodsName = "Cane Spirit";
        line.skuId = 56031;
        line.unitId = 81;
        line.unitName = "Bottle";
        line.quantity = core_module::QuantityElement::from("2");
        line.cost = "12.5";
        line.warehouseId = 101;
        // The party has to fit the kind: 3301 is a vendor for stock-in, 30418 a customer for
        // stock-out.
        OtherStockEditDocument document{.type = type,
                                        .dateTime = QDateTime(QDate(2026, 12, 30), QTime(14, 5)),
                                        .items = {line},
                                        .number = "QT20261230001",
                                        .partyId = isOtherStockIn(type) ? 3301 : 30418};
        // Saves through the editor's mapper and the real call, and then opens the id the server
        // gave. This way the page reads what a save leaves behind and not a seed.
        const auto saved = pavu_test::await(
            otherStockOrderSave(*core_module::DI::get<zq_http_kit::ApiService>(), type,
                                OtherStockEditMapper::toDetailEntity(document), aSaveStep(), false));
        ASSERT_TRUE(saved.isRight() && saved.right());
        open(type, *saved.right());
        ASSERT_TRUE(state().data);
        const auto header = otherStockDetailTexts(page->header());
        // The document was dated 30 December at 14:05; only the day may show.
        EXPECT_TRUE(header.contains("30/12/2026")) << header.join(" | ").toStdString();
        const auto& cards = page->summaryCard()->itemCards();
        ASSERT_EQ(cards.size(), 1u);
        const auto texts = otherStockDetailTexts(cards[0]);
        EXPECT_TRUE(texts.contains("Cane Spirit")) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("x2 Bottle")) << texts.join(" | ").toStdString();
        // Counted and not just searched for: a second "--" would mean that another text, such as
        // the name, is missing as well.
        EXPECT_EQ(texts.count("--"), 1);  // its variant: Cane Spirit has but one, unnamed
    }
    config_module::Config::setSymbol({});
}

// Walks through loading, a refusal with and without a message, a success without a document, a
// retry, and a vendor that cannot be found.
TEST_F(ErpOtherStockDetailTest, LoadStatesAndBadAnswers) {
    // loading shows the spinner, then the document
    server.addFault({.path = kDetailInInfoPath, .times = 1, .hold = true});
    // Built by hand because open waits for a settled page, which cannot come about while the
    // server holds the answer.
    page = new OtherStockDetailPage(kDetailIn, 9101);
    window.layout()->addWidget(page);
    // the page draws its loading state after the request has left
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1 && page->loadingView() != nullptr; }));
    EXPECT_TRUE(state().loading);
    // Edit and menu act on a document, so neither exists before one has arrived.
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->menu(), nullptr);
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return settled(); }));
    EXPECT_NE(page->content(), nullptr);

    struct Case {
        const char* name;
        std::string body;
        // The server's message is kept even when it is empty, and then no retry view comes up. For
        // a success without a document the page supplies its own text.
        std::optional<QString> message;
        bool retry;
    };
    const Case cases[] = {
        {"a refusal: the retry view", R"({"code":"500300","message":"Document locked","info":null})",
         QString("Document locked"), true},
        {"a refusal without a message: nothing", R"({"code":"500300","message":"","info":null})", QString(""),
         false},
        {"a success without a document", R"({"code":"1","message":"","info":null})",
         QString("data is empty,please try again later"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fault of the case before, so that the one added next gives the answer.
        server.clearFaults();
        server.addFault({.path = kDetailInInfoPath, .body = c.body});
        open(kDetailIn, 9101);
        EXPECT_FALSE(state().data);
        EXPECT_EQ(state().errorMessage, c.message);
        EXPECT_EQ(page->retryView() != nullptr, c.retry);
        EXPECT_EQ(page->content(), nullptr);
        EXPECT_EQ(page->menu(), nullptr);
        // The approve button is hidden and not removed, unlike the menu. isVisibleTo asks about
        // the button relative to the page, whether or not the window itself is on screen.
        EXPECT_FALSE(page->approveButton()->isVisibleTo(page));
    }
    // retry asks again and shows the document
    server.clearFaults();
    // The retry view comes from the last case. With the faults cleared, the next answer is the
    // server's own document.
    auto* retry = qobject_cast<core_module::ErrorRetryWidget*>(page->retryView());
    ASSERT_NE(retry, nullptr);
    // Taken before the click, so the wait below can look for exactly one further request, whatever
    // the cases above have sent.
    const auto asked = countTo(kDetailInInfoPath);
    erpClick(retry->retryButton());
    ASSERT_TRUE(
        spinUntil([&] { return countTo(kDetailInInfoPath) == asked + 1 && settled() && state().data; }));
    // The first state after the click is a bare loading state: the old error is cleared before the
    // answer is there.
    EXPECT_EQ(seen.front(), OtherStockDetailState{.loading = true});
    // a vendor the first page does not hold shows "--"
    answer("/api/base/supplier/supplierElect",
           R"({"total":1,"size":20,"current":1,"data":[{"id":1,"name":"Other"}]})");
    open(kDetailIn, 9102);
    EXPECT_TRUE(otherStockDetailTexts(page->header()).contains("Vendor: --"));
}

// Takes a pending document through approval and back, and checks after each step which controls
// are offered.
TEST_F(ErpOtherStockDetailTest, ApproveAndRevokeToastReloadThroughLoadingAndFireNothing) {
    open(kDetailIn, 9102);
    ASSERT_TRUE(page->approveButton()->isVisibleTo(page));
    EXPECT_NE(page->editAction(), nullptr);
    EXPECT_EQ(menuEntries(), (QStringList{"Delete", "Print"}));
    (void)page->menu()->state()->hide();
    erpClick(page->approveButton());
    ASSERT_TRUE(spinUntil([&] { return countTo(kDetailInExaminePath) == 1; }));
    // Approving sends changeStatus 1; revoking, below, sends 0 to the same path.
    EXPECT_EQ(bodyTo(kDetailInExaminePath), json::parse(R"({"id":[9102],"changeStatus":1})"));
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Operation successful"; }));
    // Waiting for settled alone could succeed before the reload has begun, so the approval flag is
    // part of the condition.
    ASSERT_TRUE(spinUntil([&] { return settled() && state().data && state().data->header.isApproved; }));
    // the reload went through a loading state that cleared the document
    ASSERT_GE(seen.size(), 2u);
    // The last state holds the document again, and the one before it must be loading without data.
    EXPECT_EQ(seen[seen.size() - 2], OtherStockDetailState{.loading = true});
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(otherStockDetailTexts(page->header()).contains("Approved"));
    EXPECT_FALSE(page->approveButton()->isVisibleTo(page));
    EXPECT_EQ(page->editAction(), nullptr);
    // Approved documents trade Delete for Revoke Approval, while Print stays.
    EXPECT_EQ(menuEntries(), (QStringList{"Revoke Approval", "Print"}));
    // revoke acts at once, without a question
    chooseEntry("Revoke Approval");
    ASSERT_TRUE(spinUntil([&] { return countTo(kDetailInExaminePath) == 2; }));
    EXPECT_EQ(bodyTo(kDetailInExaminePath, 1)["changeStatus"], 0);
    ASSERT_TRUE(spinUntil([&] { return settled() && state().data && !state().data->header.isApproved; }));
    // Gives a late event or dialog the time to appear, since the next two checks are about nothing
    // having happened.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(window.findChild<core_module::DialogRoute*>(), nullptr);
}

TEST_F(ErpOtherStockDetailTest, FailedActionsToastAndKeepThePage) {
    open(kDetailIn, 9102);
    // A copy of the loaded model, to compare with after each refusal.
    const auto shown = state().data;
    refuse(kDetailInExaminePath, "No approval flow");
    refuse(kDetailInDestroyPath, "Document in use");
    page->approve();
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "No approval flow"; }));
    // The toast may appear before the handler has ended, so state and overlay are looked at only
    // once no handler is running.
    ASSERT_TRUE(spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
    EXPECT_EQ(state().data, shown);  // the same document, not reloaded
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Sent straight to the bloc, which skips the question that confirmDelete asks first.
    page->bloc()->add(OtherStockDetailDeleteOrder{});
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Document in use"; }));
    ASSERT_TRUE(spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
    EXPECT_EQ(state().data, shown);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(announced.empty());
    // The one request is that of opening: a failed action does not reload.
    EXPECT_EQ(countTo(kDetailInInfoPath), 1u);
}

TEST_F(ErpOtherStockDetailTest, DeleteAsksFirstThenAnnouncesOnceAndLeaves) {
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("OtherStockDetailRoute")));
    // Counted with the detail route on top. A declined question has to lead back to this size, and
    // a completed deletion to one less.
    const auto stack = root->stack().size();
    open(kDetailOut, 9202);
    EXPECT_EQ(menuEntries(), (QStringList{"Delete", "Print"}));
    chooseEntry("Delete");
    auto* asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(otherStockDetailTexts(asked).contains("Warning"));
    EXPECT_TRUE(otherStockDetailTexts(asked).contains("Are you sure you want to delete it?"));
    // Answers the dialog with no; nothing may be sent to the server after that.
    root->pop(QVariant(false));
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == stack; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo("/api/business/otherOutboundOrder/destroy"), 0u);

    (void)page->confirmDelete();
    ASSERT_NE(dialog(), nullptr);
    // Waits until the dialog's route is on the stack, so that the pop below answers the dialog and
    // does not remove the detail route.
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == stack + 1; }));
    root->pop(QVariant(true));
    ASSERT_TRUE(spinUntil([&] { return announced.size() == 1; }));
    EXPECT_EQ(bodyTo("/api/business/otherOutboundOrder/destroy"), json::parse(R"({"id":[9202]})"));
    // The event carries kind and id, the pair by which other pages recognise the document.
    EXPECT_EQ(announced[0], (OtherStockOrderCreateOrEditEvent{kDetailOut, 9202}));
    // One below the starting size: both the dialog and the detail route are gone.
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == stack - 1; }));
    EXPECT_TRUE(spinUntil([&] { return toasts.lastText == "Operation successful"; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // Lets a second announcement show up, if there were one, before the count is checked again.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(announced.size(), 1u);
    // the server no longer knows it
    open(kDetailOut, 9202);
    // Opening the deleted id once more shows that the server did remove it.
    EXPECT_EQ(state().errorMessage, QString("The document does not exist"));
}

// An id is unique only within its kind, so an event has to match in both before the page reloads.
TEST_F(ErpOtherStockDetailTest, TheBusReloadsTheSameDocumentOfTheSameKindOnly) {
    open(kDetailIn, 9102);
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kDetailOut, 9102});  // another document
    // The same kind with another id, the second event the page has to pass over.
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kDetailIn, 9101});
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kDetailIn, 9102});
    // Two requests in all: one from opening and one from the matching event.
    ASSERT_TRUE(spinUntil([&] { return countTo(kDetailInInfoPath) == 2 && settled(); }));
    pavu_test::drainUntilQuiet();
    // Checked again after draining, so a reload that the other two events set off late would be
    // noticed.
    EXPECT_EQ(countTo(kDetailInInfoPath), 2u);
    EXPECT_EQ(countTo(kDetailOutInfoPath), 0u);
    EXPECT_EQ(seen.front(), OtherStockDetailState{.loading = true});
    // the pull on the list reloads the same way
    page->refresh();
    ASSERT_TRUE(spinUntil([&] { return countTo(kDetailInInfoPath) == 3 && settled(); }));
}

// Follows the trace row in four situations: a batch on the incoming side, the outgoing side,
// serials without a batch, and a lookup that fails.
TEST_F(ErpOtherStockDetailTest, TheLineTraceLooksTheBatchUpAndOpensItsSide) {
    // a stock-in line with a batch and serials: the batch asked, the incoming side shown
    open(kDetailIn, 9102);
    auto* trace = page->summaryCard()->itemCards()[0]->traceRow();
    ASSERT_NE(trace, nullptr);
    erpClick(trace);
    auto* sheet = sheetShown<TransferStockQtyDetailPage>();
    ASSERT_NE(sheet, nullptr);
    // The kind of document decides the section: a stock-in shows what was received, a stock-out
    // what was shipped, and the other section is absent.
    EXPECT_NE(sheet->receivedSection(), nullptr);
    EXPECT_EQ(sheet->shippedSection(), nullptr);
    // The batch is asked for by SKU, goods and warehouse of the tapped line, on the first page of
    // 20.
    const auto batchBody = bodyTo(kDetailBatchPath);
    EXPECT_EQ(batchBody["goodSpecificsInfoId"], 6011);
    EXPECT_EQ(batchBody["goodsId"], 501);
    EXPECT_EQ(batchBody["warehouseId"], 903);
    EXPECT_EQ(batchBody["page"], 1);
    EXPECT_EQ(batchBody["size"], 20);
    // The texts are joined first, because the batch number may stand inside a longer text.
    EXPECT_TRUE(otherStockDetailTexts(sheet).join(' ').contains("B2405"));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    root->pop();
    // The old sheet has to be gone before the next one is looked for, since sheetShown would
    // return it otherwise.
    ASSERT_TRUE(sheetGone<TransferStockQtyDetailPage>());

    // a stock-out line: the outgoing side
    open(kDetailOut, 9202);
    erpClick(page->summaryCard()->itemCards()[1]->traceRow());
    sheet = sheetShown<TransferStockQtyDetailPage>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->shippedSection(), nullptr);
    EXPECT_EQ(sheet->receivedSection(), nullptr);
    root->pop();
    ASSERT_TRUE(sheetGone<TransferStockQtyDetailPage>());

    // a line with serials only: no lookup
    json document = otherStockDetailSeed("other_inbound_order_info.json");
    // Removes the batch of the first line only; its serials stay, so there is still something to
    // trace.
    document["info"][0]["batch"] = nullptr;
    answer(kDetailInInfoPath, document.dump());
    open(kDetailIn, 9102);
    // The tests above have already sent lookups, so the count is taken before the click and must
    // not grow.
    const auto lookups = countTo(kDetailBatchPath);
    erpClick(page->summaryCard()->itemCards()[0]->traceRow());
    sheet = sheetShown<TransferStockQtyDetailPage>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(otherStockDetailTexts(sheet).contains("SN-1"));
    EXPECT_EQ(countTo(kDetailBatchPath), lookups);
    root->pop();
    ASSERT_TRUE(sheetGone<TransferStockQtyDetailPage>());

    // a failed lookup: its message, no sheet
    refuse(kDetailBatchPath, "Batches unavailable");
    (void)page->traceLine(1);
    // The page still shows the changed document, whose second line kept its batch, so the lookup
    // is made and the refusal shows.
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Batches unavailable"; }));
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(window.findChild<TransferStockQtyDetailPage*>(), nullptr);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

// Follows the three ways out of the page that keep the document as it is: its expense rows, a
// print job and the editor.
TEST_F(ErpOtherStockDetailTest, ExpensesPrintAndEdit) {
    open(kDetailIn, 9102);
    // the expenses row opens the document's expense rows
    erpClick(page->summaryCard()->summaryRows()[2]->tapArea());
    auto* expenses = sheetShown<TransferStockExpenseListBottomSheet>();
    ASSERT_NE(expenses, nullptr);
    // One tile per expense row of the document.
    EXPECT_EQ(expenses->tiles().size(), 1u);
    root->pop();
    ASSERT_TRUE(sheetGone<TransferStockExpenseListBottomSheet>());

    // print: the inbound template and the document with its vendor
    EXPECT_TRUE(menuEntries().contains("Print"));
    chooseEntry("Print");
    // The template request comes before the job, so both have been recorded once the job is there.
    ASSERT_TRUE(spinUntil([&] { return prints->jobs.size() == 1; }));
    EXPECT_TRUE(prints->jobs[0].pdf.startsWith("%PDF"));
    const auto templates = requestsTo("/api/base/printConfig/getConfigByTypeWeb");
    ASSERT_EQ(templates.size(), 1u);
    // The template is chosen by the same module name that otherStockNumberModule gives for
    // stock-in.
    EXPECT_EQ(templates[0].query.at("module"), "other_inbound_order");
    // handed over with the vendor the page found
    ASSERT_TRUE(state().data->supplier);
    EXPECT_EQ(state().data->supplier->name, "Unga Millers Ltd");

    // edit opens the editor on this document
    erpClick(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(spinUntil([&] { return topRoute() == QLatin1String(kOtherStockEditRouteName); }));
    // Reads the arguments of the pushed route, to show that the editor opens in edit mode on this
    // id and not as a new document.
    const auto* args = dynamic_cast<const OtherStockEditRouteArgs*>(root->top()->page()->args().get());
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(isOtherStockIn(args->type));
    EXPECT_EQ(args->panel, OtherStockEditPanel(OtherStockPanelEdit{9102}));
    // Takes the editor route off again, so that it does not lie over the page opened next.
    root->removeRoute(root->top());

    // a document without expense rows: no chevron; stock-out prints its own template
    json document = otherStockDetailSeed("other_outbound_order_info.json");
    // Without expense rows there is nothing to open, so the row must lose its tap area.
    document["cost"] = json::array();
    answer(kDetailOutInfoPath, document.dump());
    open(kDetailOut, 9202);
    EXPECT_EQ(page->summaryCard()->summaryRows()[2]->tapArea(), nullptr);
    (void)page->printDocument();
    // The second job in the shared recorder. Its template request is likewise the second, hence
    // the index 1 below.
    ASSERT_TRUE(spinUntil([&] { return prints->jobs.size() == 2; }));
    EXPECT_EQ(requestsTo("/api/base/printConfig/getConfigByTypeWeb")[1].query.at("module"),
              "other_outbound_order");
}

TEST_F(ErpOtherStockDetailTest, NoRightsNoControlsAndAPageGoesCleanlyAnyTime) {
    // Has to come before open: the fixture has granted every right, and the page is to start
    // without them.
    users->codes.clear();
    open(kDetailIn, 9102);
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_FALSE(page->approveButton()->isVisibleTo(page));

    // gone while its first load waits, and gone at once: nothing runs on afterwards
    delete page;
    // Holds the first answer back, so that the page can be deleted while its load is under way.
    server.addFault({.path = kDetailInInfoPath, .times = 1, .hold = true});
    page = new OtherStockDetailPage(kDetailIn, 9102);
    window.layout()->addWidget(page);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    // Kept aside because it is read again below, when page and bloc no longer exist.
    const auto running = page->bloc()->runningHandlers();
    // the bloc closes first, then the base page disposal releases the page's bag
    EXPECT_EQ(releaseOrderOnDelete(page.data()), (std::vector<std::string>{"bloc", "page"}));
    // The answer now arrives for a page that is gone; the waiting handler still has to finish, or
    // the count would stay above 0.
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return *running == 0; }));
    // Deleted right after its construction, with no turn of the event loop in between.
    delete new OtherStockDetailPage(kDetailOut, 9202);
    pavu_test::drainUntilQuiet();
    const auto asked = countTo(kDetailInInfoPath);
    // Names the very document the deleted page showed, so a subscription left behind would send
    // another request.
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{kDetailIn, 9102});
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(countTo(kDetailInInfoPath), asked);
}

// Checks the route from both ends: the page table builds the right page from its arguments, and
// the router declares the route.
TEST_F(ErpOtherStockDetailTest, TheRouteRowBuildsTheDetailOfItsKindAndId) {
    core_module::PageRouteInfo route = otherStockDetailRoute(kDetailOut, 9202);
    EXPECT_EQ(route.args()->toString(),
              "OtherStockDetailRouteArgs{type: OtherStockOutDocumentType, id: 9202, key: null}");
    // The test owns the widget, which has no parent here, so it must be released before the test
    // ends.
    std::unique_ptr<QWidget> built(erpRoutePages().at(kOtherStockDetailRouteName)(route));
    auto* detail = qobject_cast<OtherStockDetailPage*>(built.get());
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(isOtherStockIn(detail->bloc()->type()));
    EXPECT_EQ(detail->bloc()->id(), 9202);
    // Lets the page's first load end before the widget is destroyed.
    ASSERT_TRUE(spinUntil([&] { return *detail->bloc()->runningHandlers() == 0; }));
    built.reset();
    bool tab = false;
    // Being in the page table is not enough; the route also has to be declared as a child of one
    // of the router's routes.
    for (const auto& declared : ERPRouterBinding().declarations())
        for (const auto& child : declared.children)
            if (child.name == QLatin1String(kOtherStockDetailRouteName)) tab = true;
    EXPECT_TRUE(tab);
}

// Saves a picture of the page to the binary directory. It proves that the page can be drawn and
// the file written; the pixels are not compared.
TEST_F(ErpOtherStockDetailTest, TheDetailPageIsDrawn) {
    // Uses the default configuration, so the picture does not depend on a pattern set by another
    // test.
    config_module::Config::setSymbol({});
    open(kDetailIn, 9102);
    // Lets outstanding layout and paint work finish before the window is grabbed.
    pavu_test::drainUntilQuiet();
    const auto path = pavu_test::binaryDir() / "erp_other_stock_detail.png";
    EXPECT_TRUE(window.grab().save(QString::fromStdString(path.string())));
}

}  // namespace
}  // namespace erp_module::test
