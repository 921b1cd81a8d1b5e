// The sections of the sale document editors: header fields, add-goods tiles, lines with totals,
// custom fields, notes and files; shown offscreen, driven by taps, clicks and keys.
#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"
#include "erp_module/src/ui/erp_note_limit.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_long_note_cases.h"
#include "erp_module/test/erp_shown_widget.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace erp_module::test {
namespace {

using namespace std::chrono_literals;

// A customer with nothing but a name, which is all the header cell needs in order to show it.
CustomerEntity sectionsCustomer() {
    CustomerEntity customer;
    customer.name = std::string("Jabali Traders");
    return customer;
}

WarehouseEntity sectionsWarehouse() {
    WarehouseEntity warehouse;
    warehouse.name = std::string("Main");
    return warehouse;
}

// The first argument is the key under which the field's value is stored and its edits are
// reported; the second is the label the user sees.
CustomFieldEntity sectionsField(std::string field, std::string name, bool required) {
    CustomFieldEntity definition;
    definition.field = std::move(field);
    definition.fieldName = std::move(name);
    definition.isRequired = required;
    return definition;
}

// Makes a new controller on each call, so files picked in one section cannot turn up in another
// test's section.
std::shared_ptr<core_module::PavuFilePickerController> sectionsFiles() {
    return std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::all, std::make_shared<core_module::ImageCompressProcess>(), 9,
        std::make_shared<core_module::DefUploadFile>());
}

// Adds a host window to the document fixture, whose company and configuration helpers the sections
// need. The window lives exactly from SetUp to TearDown, inside the lifetime of what the base
// class sets up.
class SaleEditorSectionsTest : public ErpDocumentTest {
protected:
    void SetUp() override {
        // The base comes first: the pattern below is written into the current symbol, and the
        // widgets are shown on top of what the base has prepared.
        ErpDocumentTest::SetUp();
        setPattern("dd/MM/yyyy");
        host = std::make_unique<ErpShownWidget>(QSize(420, 900));
    }
    void TearDown() override {
        // Destroys the window before the base is torn down, so no section is left alive without
        // the company and configuration it reads.
        host.reset();
        ErpDocumentTest::TearDown();
    }
    void setPattern(const char* pattern) {
        // Changes one field on a copy of the current symbol and writes the copy back, so currency
        // and digits stay as they were.
        auto symbol = config_module::Config::symbol();
        symbol.dateTimeFormat = QString::fromUtf8(pattern);
        config_module::Config::setSymbol(symbol);
    }
    template <class W>
    W* show(W* widget) {
        // Returns the widget with its own type, for use in the same expression that creates it.
        return host->show(widget);
    }
    // A 500-line document's section in a scroll area, once its first card is laid out.
    void showScrolledDocumentOf500Lines(QScrollArea*& area, SalesOrdersCreationItemsSection*& section) {
        // The two results come back through reference parameters because a function that uses
        // ASSERT must return void. A failed ASSERT leaves just this helper, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop as well.
        SalesOrdersCreationItemsSection::Params params{.showQuantityStepper = true};
        // Ids run from 1 while indices run from 0: the line at index 499 is "Goods 500". The
        // scrolling tests rely on this offset.
        for (int i = 1; i <= 500; ++i) params.lines.push_back(vatLine(i, "10", "1"));
        area = show(new QScrollArea);
        // Lets the section take the width of the viewport and grow in height, so that the vertical
        // bar covers the whole document.
        area->setWidgetResizable(true);
        section = new SalesOrdersCreationItemsSection(params);
        area->setWidget(section);
        // Cards are made for the part in view, which is known once the layout has run. Waiting for
        // a first card with a real height keeps the tests from counting too early.
        ASSERT_TRUE(pavu_test::spinUntil(
            [&] { return !section->cards().empty() && section->cards()[0]->height() > 0; }));
    }

    // A pointer and not a plain member, so TearDown can destroy the window before the base class
    // cleans up.
    std::unique_ptr<ErpShownWidget> host;
};

TEST_F(SaleEditorSectionsTest, ADocumentKeptAtItsDaysStartShowsItsDayAlone) {
    // the delivery editor's date: sent as the day at 00:00:00, never shown at 08:24:37
    const QDateTime morning(QDate(2027, 1, 2), QTime(8, 24, 37));
    struct Case {
        const char* pattern;
        QString day;
    };
    // The time is cut out of each pattern and the rest keeps its order, so 2 January reads 02/01
    // or 01/02 as the pattern says. Day and month differ, which makes a swap of the two visible.
    const Case cases[] = {
        {"dd/MM/yyyy HH:mm:ss", QStringLiteral("02/01/2027")},
        {"MM/dd/yyyy hh:mm a", QStringLiteral("01/02/2027")},
        {"yyyy-MM-dd HH:mm", QStringLiteral("2027-01-02")},
        {"dd MMM yyyy", QStringLiteral("02 Jan 2027")},
        {"HH:mm:ss", QStringLiteral("2027-01-02")},  // a pattern of a time alone writes the plain day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        setPattern(c.pattern);
        EXPECT_EQ(salesOrdersSectionDayText(morning), c.day);
        SalesOrdersCreationInfoSection::Params params;
        params.date = morning;
        // Switches the cell to the day-only text. The time of 08:24:37 is still in the value, so
        // it would show up if the switch were ignored.
        params.dateShowsTimeOfDay = false;
        auto* section = show(new SalesOrdersCreationInfoSection(params));
        EXPECT_EQ(section->cellText(QStringLiteral("Date")), c.day);
    }
    setPattern("dd/MM/yyyy HH:mm:ss");
    // No date gives a null text and not a formatted default day.
    EXPECT_EQ(salesOrdersSectionDayText(std::nullopt), QString());
    // an order's date keeps the company's whole pattern
    EXPECT_EQ(salesOrdersSectionDateText(morning), QStringLiteral("02/01/2027 08:24:37"));
}

TEST_F(SaleEditorSectionsTest, InfoCellsShowValuesOrHintsAndTheCurrencyOnlyForMultiCurrencyCompanies) {
    const QDateTime date(QDate(2026, 12, 20), QTime(9, 30));
    // A case sets up the company, the date pattern and whether the document has values, then names
    // the texts of the cells. When the currency cell is expected to be missing, its text is
    // nullopt.
    struct Case {
        const char* name;
        std::optional<int64_t> multiCurrency;
        bool companySignedIn;
        const char* pattern;
        bool filled;
        std::optional<QString> currencyCell;  // none: no currency cell
        QString customer;
        QString date;
    };
    // The last case has a pattern with a quote that is never closed. The date is set, yet it
    // cannot be written, and the cell falls back to the hint "Please enter" instead of showing a
    // broken text.
    const Case cases[] = {
        {"multi-currency, nothing chosen", 1, true, "dd/MM/yyyy", false, QStringLiteral("Currency"),
         QStringLiteral("Please enter"), QStringLiteral("Please enter")},
        {"multi-currency, all chosen", 1, true, "dd/MM/yyyy", true, QStringLiteral("USD"),
         QStringLiteral("Jabali Traders"), QStringLiteral("20/12/2026")},
        {"single currency", 0, true, "dd/MM/yyyy", true, std::nullopt, QStringLiteral("Jabali Traders"),
         QStringLiteral("20/12/2026")},
        {"no company", std::nullopt, false, "dd/MM/yyyy", true, std::nullopt,
         QStringLiteral("Jabali Traders"), QStringLiteral("20/12/2026")},
        {"a pattern that cannot write the date", 1, true, "dd/MM/yyyy 'at", true, QStringLiteral("USD"),
         QStringLiteral("Jabali Traders"), QStringLiteral("Please enter")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a company there is no multi-currency flag to read, and that must count as a
        // single-currency company: the cell is left out.
        if (c.companySignedIn)
            setMultiCurrency(c.multiCurrency);
        else
            companies->company.reset();
        setPattern(c.pattern);
        SalesOrdersCreationInfoSection::Params params;
        if (c.filled) {
            params.customer = sectionsCustomer();
            params.currency = CurrencyEntity{};
            params.currency->currencyCode = "USD";
            params.warehouse = sectionsWarehouse();
            params.date = date;
        }
        auto* section = show(new SalesOrdersCreationInfoSection(params));
        // The currency cell has no title, so it is found under an empty one. Its presence is
        // checked before its text, since without the cell there is no text to compare.
        EXPECT_EQ(section->cell(QString()) != nullptr, c.currencyCell.has_value());
        if (c.currencyCell) {
            EXPECT_EQ(section->cellText(QString()), *c.currencyCell);
        }
        EXPECT_EQ(section->cellText(QStringLiteral("Customer")), c.customer);
        EXPECT_EQ(section->cellText(QStringLiteral("Date")), c.date);
        EXPECT_EQ(section->cellText(QStringLiteral("Warehouse")),
                  c.filled ? QStringLiteral("Main") : QStringLiteral("Please enter"));
        // Price level and salesperson are not filled in any case, so both must show the hint
        // whether or not the rest of the header has values.
        EXPECT_EQ(section->cellText(QStringLiteral("Price Level")), QStringLiteral("Please enter"));
        EXPECT_EQ(section->cellText(QStringLiteral("Salesperson")), QStringLiteral("Please enter"));
    }
}

TEST_F(SaleEditorSectionsTest, CollapsedHidesNumberAndExpectedDateAndTheDeliverySwitchesHideTheirCells) {
    // The two flags are the delivery editor's switches; the fields after them say which cells must
    // exist and what the number field is called.
    struct Case {
        const char* name;
        bool showExpectedDate;
        bool showPriceLevel;
        std::optional<QString> numberTitle;
        bool expectedDateCell;
        bool priceLevelCell;
        QString shownNumberTitle;
    };
    const Case cases[] = {
        {"sales editor", true, true, std::nullopt, true, true, QStringLiteral("Sales Order No.")},
        {"delivery editor", false, false, QStringLiteral("Delivery#"), false, false,
         QStringLiteral("Delivery#")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected date is given in both cases, so its missing cell in the delivery editor
        // comes from the switch and not from a missing value.
        SalesOrdersCreationInfoSection::Params params{
            .orderNumber = QString(),
            .expectedDate = QDateTime(QDate(2026, 12, 24), QTime(0, 0)),
            .showExpectedDate = c.showExpectedDate,
            .showPriceLevel = c.showPriceLevel,
            .orderNumberTitle = c.numberTitle};
        params.priceGrade = PriceGradeEntity{};
        auto* section = show(new SalesOrdersCreationInfoSection(params));
        EXPECT_FALSE(section->isExpanded());
        // While collapsed, the expected date has no cell at all, whereas the number field exists
        // but is hidden. The two are therefore checked in different ways.
        EXPECT_EQ(section->cell(QStringLiteral("Expected Shipment Date")), nullptr);
        EXPECT_FALSE(section->orderNumberField()->isVisibleTo(section));
        EXPECT_EQ(section->cell(QStringLiteral("Price Level")) != nullptr, c.priceLevelCell);
        EXPECT_EQ(section->toggle()->accessibleName(), QStringLiteral("Expand"));

        // The toggle's accessible name tells what a tap will do next, so it changes from "Expand"
        // to "Collapse" with this click.
        erpClick(section->toggle());
        ASSERT_TRUE(section->isExpanded());
        EXPECT_EQ(section->toggle()->accessibleName(), QStringLiteral("Collapse"));
        EXPECT_TRUE(pavu_test::spinUntil([&] { return section->orderNumberField()->isVisible(); }));
        // Without a title from the caller the field is called "Sales Order No."; the delivery
        // editor's own title replaces that.
        EXPECT_EQ(section->orderNumberField()->textBox()->accessibleName(), c.shownNumberTitle);
        // Expanding reveals the expected date just where the switch allows it. In the delivery
        // editor the cell stays away even when expanded.
        EXPECT_EQ(section->cell(QStringLiteral("Expected Shipment Date")) != nullptr, c.expectedDateCell);
        if (c.expectedDateCell) {
            EXPECT_EQ(section->cellText(QStringLiteral("Expected Shipment Date")),
                      QStringLiteral("24/12/2026"));
        }
        EXPECT_EQ(section->cell(QStringLiteral("Price Level")) != nullptr, c.priceLevelCell);
    }
}

// Whatever a header cell shows changes when it changes, the section kept: the cells are drawn
// from the value of everything they show, no list of fields kept by hand. The company's date
// pattern and the language change what the cells show with the same document.
TEST_F(SaleEditorSectionsTest, EachShownHeaderCellChangesWithWhatItShows) {
    // Needed for the currency case, because the currency cell exists just for multi-currency
    // companies.
    setMultiCurrency(1);
    // Returns a completely filled header each time, so every case changes one value of an
    // otherwise equal document.
    const auto filled = [] {
        SalesOrdersCreationInfoSection::Params params;
        params.customer = sectionsCustomer();
        params.currency = CurrencyEntity{};
        params.currency->currencyCode = "USD";
        params.warehouse = sectionsWarehouse();
        params.priceGrade = PriceGradeEntity{};
        params.priceGrade->name = std::string("Retail");
        params.salesperson = EmployeeEntity{};
        params.salesperson->name = "Otieno";
        params.date = QDateTime(QDate(2026, 12, 20), QTime(9, 30));
        params.expectedDate = QDateTime(QDate(2026, 12, 24), QTime(0, 0));
        return params;
    };
    using Params = SalesOrdersCreationInfoSection::Params;
    // The title is a function because the language case can know it only after the new language is
    // loaded; for the other cases it returns a fixed text.
    struct Case {
        const char* name;
        std::function<void(Params&)> change;
        std::function<QString()> title;  // of the cell that changes, read after the change
        QString shown;
    };
    const auto titled = [](const char* title) { return [title] { return QString::fromUtf8(title); }; };
    // Seven cases change the document. The last two leave it alone and change the date pattern or
    // the language, which the cells must notice on the next rebuild even though they are given
    // equal parameters.
    const Case cases[] = {
        {"customer", [](Params& p) { p.customer->name = std::string("Baraka Stores"); }, titled("Customer"),
         QStringLiteral("Baraka Stores")},
        {"currency", [](Params& p) { p.currency->currencyCode = "KES"; }, titled(""), QStringLiteral("KES")},
        {"warehouse", [](Params& p) { p.warehouse->name = std::string("Annex"); }, titled("Warehouse"),
         QStringLiteral("Annex")},
        {"price level", [](Params& p) { p.priceGrade->name = std::string("Wholesale"); },
         titled("Price Level"), QStringLiteral("Wholesale")},
        {"date", [](Params& p) { p.date = QDateTime(QDate(2026, 12, 21), QTime(9, 30)); }, titled("Date"),
         QStringLiteral("21/12/2026")},
        {"expected shipment date",
         [](Params& p) { p.expectedDate = QDateTime(QDate(2026, 12, 28), QTime(0, 0)); },
         titled("Expected Shipment Date"), QStringLiteral("28/12/2026")},
        {"salesperson", [](Params& p) { p.salesperson->name = "Achieng"; }, titled("Salesperson"),
         QStringLiteral("Achieng")},
        {"the company's date pattern", [this](Params&) { setPattern("yyyy-MM-dd"); }, titled("Date"),
         QStringLiteral("2026-12-20")},
        {"the language",
         [](Params&) { pavu_test::await(core_module::S::load(core_module::intl::Locale("fr"))); },
         [] { return erp_module::ErpTexts().customer_t(); }, QStringLiteral("Jabali Traders")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the pattern a previous case may have set, before the section is first built.
        setPattern("dd/MM/yyyy");
        Params params = filled();
        auto* section = show(new SalesOrdersCreationInfoSection(params));
        // Expanded so that the expected date has a cell; collapsed, that case would find none.
        erpClick(section->toggle());
        ASSERT_TRUE(section->isExpanded());
        const QString untouched = section->cellText(QStringLiteral("Warehouse"));
        c.change(params);
        // The same section is drawn again and not replaced, which is what makes a stale cell
        // visible.
        section->rebuild(params);
        const QString title = c.title();
        ASSERT_NE(section->cell(title), nullptr) << title.toStdString();
        EXPECT_EQ(section->cellText(title), c.shown);
        // The value is also the cell's accessible description, so what a screen reader announces
        // must change along with the visible text.
        EXPECT_EQ(section->cell(title)->accessibleDescription(), c.shown);
        // Two cases are left out: the warehouse case changes this very cell, and after the
        // language change no cell is found under its English title.
        if (std::string(c.name) != "warehouse" && std::string(c.name) != "the language") {
            EXPECT_EQ(section->cellText(QStringLiteral("Warehouse")), untouched);
        }
        // in French no cell is titled in English any more
        EXPECT_EQ(section->cell(QStringLiteral("Customer")) == nullptr,
                  std::string(c.name) == "the language");
        // The language is shared by everything in the process, so it goes back to English before
        // the next case looks up cells by their English titles.
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    }
}

TEST_F(SaleEditorSectionsTest, TypedNumberReportsEachEditAndSurvivesTheOwnersRebuild) {
    // Each entry is the whole text after an edit, not the character typed.
    std::vector<QString> typed;
    SalesOrdersCreationInfoSection::Params params{
        .orderNumber = QStringLiteral("SO-1"),
        .onOrderNumberChanged = [&](const QString& text) { typed.push_back(text); }};
    auto* section = show(new SalesOrdersCreationInfoSection(params));
    // The number field is hidden while the section is collapsed, and a hidden field cannot take
    // the focus that the typing needs.
    erpClick(section->toggle());
    QLineEdit* box = section->orderNumberField()->textBox();
    EXPECT_EQ(box->text(), QStringLiteral("SO-1"));
    box->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
    // Moves the cursor to the end without selecting, so the key below is added to "SO-1" and does
    // not replace it.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("2"));
    // One key gives exactly one report; setting the initial text must not have produced any.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed.back(), QStringLiteral("SO-12"));
    // the owner's render of the new state keeps the field, its text and the expand flag
    params.orderNumber = typed.back();
    params.customer = sectionsCustomer();
    // Plays the part of the owner, who renders again with the number just typed and a customer.
    // The field must be the same object afterwards, or focus and cursor would be lost in the
    // middle of typing.
    section->rebuild(params);
    EXPECT_TRUE(section->isExpanded());
    EXPECT_EQ(section->orderNumberField()->textBox(), box);
    EXPECT_EQ(box->text(), QStringLiteral("SO-12"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(section->cellText(QStringLiteral("Customer")), QStringLiteral("Jabali Traders"));
    // Typing goes on without touching the cursor again. "SO-123" shows that the rebuild left the
    // cursor at the end and the callback connected.
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(typed.back(), QStringLiteral("SO-123"));
}

TEST_F(SaleEditorSectionsTest, ToggleFlipsOnceForTwoTapsWithinItsGuardAndCellsTakeEveryTap) {
    // A clock moved by hand, so the guard can be tested without waiting and without depending on
    // the machine's speed.
    std::chrono::milliseconds now{1000};
    int customerTaps = 0;
    auto* section = show(new SalesOrdersCreationInfoSection({.onCustomer = [&] { ++customerTaps; }}));
    section->toggle()->setClock([&] { return now; });
    section->toggle()->tap();
    // The taps come at 1000, 1100 and 1251 ms. The second is 100 ms after the first and is
    // ignored, which leaves the section expanded. The third is 251 ms after the accepted tap and
    // collapses it again.
    now += 100ms;
    section->toggle()->tap();
    EXPECT_TRUE(section->isExpanded());
    now += 151ms;
    section->toggle()->tap();
    EXPECT_FALSE(section->isExpanded());

    auto* customer = section->cell(QStringLiteral("Customer"));
    // Three clicks with no pause between them must all count, as the cells have no guard like the
    // toggle's.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(customer, Qt::LeftButton, {}, customer->rect().center());
    EXPECT_EQ(customerTaps, 3);
    // a cell without a callback takes the tap and does nothing
    auto* warehouse = section->cell(QStringLiteral("Warehouse"));
    EXPECT_FALSE(warehouse->hasOnTap());
    QTest::mouseClick(warehouse, Qt::LeftButton, {}, warehouse->rect().center());
}

TEST_F(SaleEditorSectionsTest, PanelTilesCallTheirCallbacksAndATileWithoutOneDoesNothing) {
    // Lists the tiles by accessible name in their order on the panel, and how many scans two
    // clicks must produce.
    struct Case {
        const char* name;
        bool showSmartOrdering;
        bool withScan;
        std::vector<QString> tiles;
        int scans;
    };
    const Case cases[] = {
        {"sales editor",
         true,
         true,
         {QStringLiteral("Select Product"), QStringLiteral("Scan Barcode"), QStringLiteral("Smart Ordering")},
         2},
        {"delivery editor without a scan handler",
         false,
         false,
         {QStringLiteral("Select Product"), QStringLiteral("Scan Barcode")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int selects = 0, scans = 0;
        SalesOrdersCreationPanelSection::Params params{.onSelectGoods = [&] { ++selects; },
                                                       .showSmartOrdering = c.showSmartOrdering};
        // Set in just one of the cases; in the other the tile is still shown, but has nothing to
        // call.
        if (c.withScan) params.onScanBarcode = [&] { ++scans; };
        auto* panel = show(new SalesOrdersCreationPanelSection(params));
        std::vector<QString> names;
        for (auto* tile : panel->tiles()) names.push_back(tile->accessibleName());
        EXPECT_EQ(names, c.tiles);
        // The scan tile is second in both editors, since smart ordering, when shown, comes after
        // it.
        auto* scan = panel->tiles()[1];
        QTest::mouseClick(scan, Qt::LeftButton, {}, scan->rect().center());
        // The second click follows at once. Both must count where there is a handler, and neither
        // may reach the handler of another tile.
        QTest::mouseClick(scan, Qt::LeftButton, {}, scan->rect().center());
        EXPECT_EQ(scans, c.scans);
        EXPECT_EQ(selects, 0);
        if (c.showSmartOrdering) {
            // Selects are still 0 here, so the sum equals the scans counted before as long as this
            // click calls nothing.
            erpClick(panel->tiles()[2]);  // no smart-ordering callback
            EXPECT_EQ(selects + scans, c.scans);
        }
    }
}

TEST_F(SaleEditorSectionsTest, ItemsSectionCallsBackWithTheCardsIndex) {
    std::vector<std::string> calls;
    // Makes a callback that writes its label, the card's index and the line's quantity into one
    // list. The label is captured by value, because the parameter is gone by the time the callback
    // runs.
    auto record = [&](const char* what) {
        return [&calls, what](int index, const SkuItem& line) {
            calls.push_back(std::string(what) + " " + std::to_string(index) + " " + line.quantity.toJson());
        };
    };
    // The handlers for line changes, taps and removal are set, and the one for the adjustment row
    // is left out on purpose.
    SalesOrdersCreationItemsSection::Params params{
        .lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2")},
        .totals = {SalesOrdersStaticSubTotal{"50"}, SalesOrdersAdjustment{"0"}},
        .showBatchAndSerial = true,
        .showQuantityStepper = true,
        .onLineChanged = record("changed"),
        .onRemove = [&](int index) { calls.push_back("remove " + std::to_string(index)); },
        .onLineTap = record("tap"),
        .taxInclusive = false,
        .currencySymbol = "$"};
    auto* section = show(new SalesOrdersCreationItemsSection(params));
    const auto cards = section->cards();
    ASSERT_EQ(cards.size(), 2u);
    ASSERT_EQ(section->rows().size(), 2u);
    // 20 x 2 in the document's own currency symbol: the section passes the symbol on to its cards.
    EXPECT_TRUE(cards[1]->texts().contains(QStringLiteral("$40.00")));
    const auto* mode = section->findChild<DeliveryGoodsTaxModeTrigger*>();
    ASSERT_NE(mode, nullptr);
    // the same mode keeps its control; another makes it again
    section->rebuild(params);
    EXPECT_EQ(section->findChild<DeliveryGoodsTaxModeTrigger*>(), mode);
    params.taxInclusive = true;
    section->rebuild(params);
    const auto* inclusive = section->findChild<DeliveryGoodsTaxModeTrigger*>();
    EXPECT_NE(inclusive, nullptr);
    EXPECT_NE(inclusive, mode);
    // Without a tax mode the control disappears altogether, where a changed mode merely replaces
    // it.
    params.taxInclusive = std::nullopt;
    section->rebuild(params);
    EXPECT_EQ(section->findChild<DeliveryGoodsTaxModeTrigger*>(), nullptr);

    // These cards were fetched before the rebuilds above, so the clicks also show that changing
    // the tax mode leaves the cards alone.
    QTest::mouseClick(cards[1]->tapArea(), Qt::LeftButton, {}, QPoint(4, 4));
    erpClick(cards[0]->removeButton());
    // The change arrives as "changed 1 3": index 1, and a line that already holds the new quantity
    // of 3.
    erpClick(cards[1]->stepper()->plusButton());
    // no adjustment callback: the row does nothing
    erpClick(section->rows()[1]->tapArea());
    EXPECT_EQ(calls, (std::vector<std::string>{"tap 1 2", "remove 0", "changed 1 3"}));
}

TEST_F(SaleEditorSectionsTest, ATypedQuantityKeepsItsCardAndFocusWhileTheLinesStayTheSame) {
    SalesOrdersCreationItemsSection::Params params{.lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2")},
                                                   .showBatchAndSerial = true,
                                                   .showQuantityStepper = true};
    // Declared ahead of the callback, which captures the pointer by reference and needs it only
    // when a key is pressed, after the section has been created.
    SalesOrdersCreationItemsSection* section = nullptr;
    // the owner turns each change into a new state and renders it at once
    params.onLineChanged = [&](int index, const SkuItem& line) {
        params.lines[std::size_t(index)] = line;
        params.totals = {SalesOrdersStaticSubTotal{line.totalAmount()}};
        // This rebuild runs inside the stepper's own change report. The section must therefore not
        // replace the card that is still in the middle of calling back.
        section->rebuild(params);
    };
    section = show(new SalesOrdersCreationItemsSection(params));
    SalesOrdersGoodsItem* card = section->cards()[1];
    QLineEdit* box = card->stepper()->textBox();
    box->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
    // The old "2" is selected so that the first key replaces it; otherwise the result would be
    // "215" or "152".
    box->selectAll();
    // The keys arrive one at a time, so the owner may render "1" before "15". Card, focus and text
    // have to survive each of these renders.
    QTest::keyClicks(box, QStringLiteral("15"));
    EXPECT_EQ(section->cards()[1], card);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("15"));
    EXPECT_EQ(params.lines[1].quantity.toJson(), "15");
    // the fresh texts show on the next turn
    EXPECT_TRUE(pavu_test::spinUntil([&] { return card->texts().contains(QStringLiteral("x15 ")); }));
    ASSERT_EQ(section->rows().size(), 1u);
    // 15 x 20 = 300.00. The section started without totals, so this row was first made by a
    // rebuild during the typing.
    EXPECT_EQ(section->rows()[0]->texts().value, QStringLiteral("300.00"));

    // the line left keeps its card
    params.lines.erase(params.lines.begin());
    // The typed line moves from index 1 to index 0. Cards go with their lines and not with
    // positions, so the same card must now come first.
    section->rebuild(params);
    ASSERT_EQ(section->cards().size(), 1u);
    EXPECT_EQ(section->cards()[0], card);
    EXPECT_EQ(section->cards()[0]->stepper()->quantity().toJson(), "15");
}

TEST_F(SaleEditorSectionsTest, AttachSectionReportsEditsAndKeepsWhatWasTypedAcrossRebuilds) {
    // Notes and custom fields report into one list, a field under its key, so the entries also
    // show that an edit reaches the right callback.
    std::vector<std::string> edits;
    SalesOrdersCreationAttachSection::Params params{
        .note = QStringLiteral("Deliver before noon"),
        .onNoteChanged = [&](const QString& text) { edits.push_back("note " + text.toStdString()); },
        .files = sectionsFiles(),
        .customFields = {sectionsField("cf1", "PO Number", true), sectionsField("cf2", "Driver", false)},
        .customFieldValues = {{"cf2", "Otieno"}},
        .onCustomFieldChanged =
            [&](const CustomFieldEntity& definition, const QString& text) {
                edits.push_back(definition.field + " " + text.toStdString());
            }};
    auto* section = show(new SalesOrdersCreationAttachSection(params));
    auto inputs = section->customFieldInputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]->textBox()->accessibleName(), QStringLiteral("PO Number"));
    // The first field has no entry in the values map and must start empty; the second takes its
    // text from the map.
    EXPECT_EQ(inputs[0]->text(), QString());
    EXPECT_EQ(inputs[1]->text(), QStringLiteral("Otieno"));
    EXPECT_EQ(section->noteBox()->toPlainText(), QStringLiteral("Deliver before noon"));

    inputs[0]->textBox()->setFocus();
    QTest::keyClicks(inputs[0]->textBox(), QStringLiteral("P7"));
    // Each key reports the whole text so far, which means the owner can store the latest report as
    // it is.
    EXPECT_EQ(edits, (std::vector<std::string>{"cf1 P", "cf1 P7"}));
    params.customFieldValues["cf1"] = "P7";
    // The owner returns the typed value with unchanged definitions. The input must be the same
    // object, not a new one that happens to have the same text.
    section->rebuild(params);
    EXPECT_EQ(section->customFieldInputs()[0], inputs[0]);
    EXPECT_EQ(inputs[0]->text(), QStringLiteral("P7"));

    section->noteBox()->setFocus();
    // The cursor may stand anywhere after the text was set; at the end, the key gives "noon!".
    section->noteBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(section->noteBox(), QStringLiteral("!"));
    EXPECT_EQ(edits.back(), "note Deliver before noon!");
    params.note = QStringLiteral("Deliver before noon!");
    // Counted after the typed edit, so the check below sees nothing but what the rebuild itself
    // might report.
    const std::size_t before = edits.size();
    section->rebuild(params);  // an echo of the typed note is no edit
    EXPECT_EQ(edits.size(), before);

    // other definitions replace the inputs
    params.customFields = {sectionsField("cf3", "Route", false)};
    section->rebuild(params);
    // The inputs fetched earlier belong to the old definitions and are not used after this
    // rebuild; the section is asked again.
    ASSERT_EQ(section->customFieldInputs().size(), 1u);
    EXPECT_EQ(section->customFieldInputs()[0]->textBox()->accessibleName(), QStringLiteral("Route"));
}

TEST_F(SaleEditorSectionsTest, AttachSectionCutsALongNoteFromTheStateOrThePageAndTellsTheBloc) {
    const QString emoji = erp_module::long_notes::fourByteCharacter();
    // Holds every note told back, so a missing report and a repeated one both show.
    std::vector<QString> told;
    // Twice the limit, so the note the page opens with already has to be cut.
    SalesOrdersCreationAttachSection::Params params{
        .note = QString(kErpNoteMaxLength * 2, QLatin1Char('b')),
        .onNoteChanged = [&](const QString& text) { told.push_back(text); },
        .files = sectionsFiles()};
    // cut when the page is built
    auto* section = show(new SalesOrdersCreationAttachSection(params));
    EXPECT_EQ(section->noteBox()->toPlainText(), QString(kErpNoteMaxLength, QLatin1Char('b')));
    // The box shows the cut text at once, but the report may come on a later turn of the event
    // loop, hence the wait.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<QString>{QString(kErpNoteMaxLength, QLatin1Char('b'))});

    for (const auto& c : erp_module::long_notes::longNoteCases()) {
        SCOPED_TRACE(c.name);
        // Cleared before the rebuild, so the count of 1 at the end of the case covers this note
        // alone.
        told.clear();
        params.note = c.note;
        section->rebuild(params);
        EXPECT_EQ(section->noteBox()->toPlainText(), c.shown);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return !told.empty(); }));
        EXPECT_EQ(told.back(), c.shown);
        // the bloc's next state holds the cut note: an echo, nothing more is told
        params.note = c.shown;
        section->rebuild(params);
        // Runs what is still queued before counting. Without it, a report that was merely late
        // would be missed here and land in the next case.
        pavu_test::drainPostedEvents();
        EXPECT_EQ(told.size(), 1u);
    }

    // a note at the limit in four-byte characters is kept whole and nothing is told back
    told.clear();
    // A character of four UTF-8 bytes takes two QChars, so this QString is twice kErpNoteMaxLength
    // long and still within the limit. The limit counts characters, and a check by QString::size()
    // would cut the note in half.
    params.note = emoji.repeated(kErpNoteMaxLength);
    section->rebuild(params);
    pavu_test::drainPostedEvents();
    EXPECT_EQ(section->noteBox()->toPlainText(), params.note);
    EXPECT_TRUE(told.empty());
}

TEST_F(SaleEditorSectionsTest, SectionsStackedWithSampleData) {
    setMultiCurrency(1);
    // Has no parent until the scroll area takes it over with setWidget at the end, and that call
    // also makes the scroll area its owner.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    SalesOrdersCreationInfoSection::Params info{.orderNumber = QStringLiteral("SO20261220-0007"),
                                                .date = QDateTime(QDate(2026, 12, 20), QTime(9, 30)),
                                                .expectedDate = QDateTime(QDate(2026, 12, 24), QTime(0, 0))};
    info.customer = sectionsCustomer();
    info.currency = CurrencyEntity{};
    info.currency->currencyCode = "USD";
    info.warehouse = sectionsWarehouse();
    auto* infoSection = new SalesOrdersCreationInfoSection(info);
    // Expanded so that the number and the expected date are part of the picture.
    infoSection->toggle()->tap();
    column->addWidget(infoSection);
    column->addWidget(new SalesOrdersCreationPanelSection({}));
    // The figures fit the totals below: 12.5 x 3 = 37.5 and 100 x 2 less 10% = 180 make the
    // subtotal of 217.5, and 10% tax of 21.75 leads to 239.25. The section shows totals as they
    // are given, so they must be kept in step by hand.
    SkuItem plain = vatLine(1, "12.5", "3");
    SkuItem discounted = vatLine(2, "100", "2", "10");
    for (SkuItem* line : {&plain, &discounted}) {
        line->warehouse = "Main";
        line->unitName = "Bale";
    }
    column->addWidget(new SalesOrdersCreationItemsSection(
        {.lines = {plain, discounted},
         .totals = {SalesOrdersStaticSubTotal{"217.5"},
                    SalesOrdersStaticTax{.amount = "21.75",
                                         .rate = "10",
                                         .taxType = {.id = "8", .taxName = "VAT", .taxRate = "10"}},
                    SalesOrdersAdjustment{"0"}, SalesOrdersStaticTotal{"239.25", "$"},
                    SalesOrdersStaticTotalCopy{"30886.18", "KSh"}, kSalesOrdersDivider,
                    SalesOrdersExchangeRate{.amount = "129.1",
                                            .currencyCode = "USD",
                                            .companyCurrencyCode = "KES",
                                            .rateDate = "2026-12-20 09:30:00"}},
         .currencySymbol = "$"}));
    column->addWidget(
        new SalesOrdersCreationAttachSection({.note = QStringLiteral("Deliver before noon"),
                                              .files = sectionsFiles(),
                                              .customFields = {sectionsField("cf1", "PO Number", true)},
                                              .customFieldValues = {{"cf1", "PO-4471"}}}));
    // Takes up spare height at the bottom, so the sections keep their own heights.
    column->addStretch(1);
    auto* scroll = show(new QScrollArea);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    // Makes the window as tall as the page, so that all sections are laid out at full size without
    // scrolling.
    host->window.resize(420, page->sizeHint().height() + 24);
    // Waits for outstanding layout and paint work; a picture taken earlier could show sections
    // half arranged.
    pavu_test::drainUntilQuiet();
    // The picture is for looking at: the one thing checked is that it could be written, next to
    // the test binaries. The page is grabbed and not the window, which leaves out the scroll
    // area's frame.
    EXPECT_TRUE(page->grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "sale_editor_sections.png").string())));
}

}  // namespace
}  // namespace erp_module::test

namespace erp_module::test {
namespace {

// The widgets inside a card, in order.
std::vector<QWidget*> cardWidgets(SalesOrdersGoodsItem* card) {
    // Searches all levels. Comparing two such lists compares addresses, so a child that was made
    // again with the same content counts as a difference.
    const auto found = card->findChildren<QWidget*>();
    return {found.begin(), found.end()};
}

TEST_F(SaleEditorSectionsTest, AnEditOfOneLineLeavesTheOtherCardsAndTheirWidgetsInPlace) {
    SalesOrdersCreationItemsSection::Params params{
        .lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2"), vatLine(3, "30", "3")},
        .totals = {SalesOrdersStaticSubTotal{"140"}},
        .showQuantityStepper = true};
    auto* section = show(new SalesOrdersCreationItemsSection(params));
    const auto cards = section->cards();
    ASSERT_EQ(cards.size(), 3u);
    // Taken before any edit, as the reference for which widgets each card owned.
    std::vector<std::vector<QWidget*>> widgets;
    for (auto* card : cards) widgets.push_back(cardWidgets(card));
    const auto totalsRows = section->rows();

    // the edited card keeps its own widgets too and shows the new figures in them
    params.lines[1].quantity = core_module::QuantityElement::from(5);
    // The totals follow the edit: 10 + 40 + 90 = 140 before, and 10 + 100 + 90 = 200 with five of
    // the second line.
    params.totals = {SalesOrdersStaticSubTotal{"200"}};
    section->rebuild(params);
    EXPECT_EQ(section->cards(), cards);
    // Includes the edited card, whose labels must take new texts and not be replaced. The index is
    // printed on failure to tell which card was rebuilt.
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cardWidgets(cards[i]), widgets[i]) << i;
    EXPECT_TRUE(cards[1]->texts().contains(QStringLiteral("x5 ")));
    ASSERT_EQ(section->rows().size(), 1u);
    // the totals row shows its new value in place
    EXPECT_EQ(section->rows()[0]->texts().value, QStringLiteral("200.00"));
    EXPECT_EQ(section->rows(), totalsRows);

    // other kinds of rows are rows of their own
    params.totals = {SalesOrdersStaticSubTotal{"200"}, SalesOrdersAdjustment{"5"}};
    section->rebuild(params);
    ASSERT_EQ(section->rows().size(), 2u);
    // Adding a row of another kind makes the subtotal row anew too, although its own value did not
    // change. A row pointer is good for as long as the kinds of rows stay the same.
    EXPECT_NE(section->rows()[0], totalsRows[0]);
    EXPECT_EQ(section->rows()[1]->texts().value, QStringLiteral("5.00"));
    EXPECT_EQ(cardWidgets(cards[2]), widgets[2]);

    // a line added or gone takes or leaves its own card only
    params.lines.insert(params.lines.begin() + 1, vatLine(4, "40", "1"));
    // The new line goes in at index 1, so the cards that stood at 1 and 2 must be found at 2 and
    // 3.
    section->rebuild(params);
    ASSERT_EQ(section->cards().size(), 4u);
    EXPECT_EQ(section->cards()[0], cards[0]);
    EXPECT_EQ(section->cards()[2], cards[1]);
    EXPECT_EQ(section->cards()[3], cards[2]);
    // Removes the line of the very first card. Of the four, the inserted card and the two old ones
    // behind it remain, each one place further up.
    params.lines.erase(params.lines.begin());
    section->rebuild(params);
    const auto left = section->cards();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[1], cards[1]);
    EXPECT_EQ(left[2], cards[2]);
    // the cards stand in the column in the lines' order
    EXPECT_TRUE(
        pavu_test::spinUntil([&] { return left[0]->y() < left[1]->y() && left[1]->y() < left[2]->y(); }));
}

// The cards keep their heights between changes: a name that wraps to more lines, and back, still
// resizes its card and moves the cards below it.
TEST_F(SaleEditorSectionsTest, ACardsHeightFollowsItsTextsWhileTheOthersKeepTheirs) {
    // One word of 160 letters without a space, far wider than the card, so the name has to break
    // inside the word to fit.
    const std::string longName(160, 'w');
    const std::string shortName = "Goods 2";
    // The same check runs for two kinds of document. Each case knows how to show three cards and
    // how to rename the second; the checks need nothing but widgets and their geometry.
    struct Case {
        const char* editor;
        std::function<std::vector<QWidget*>()> show;     // three cards in a column, shown
        std::function<void(const std::string&)> rename;  // the second card's goods name
    };
    // Captured by reference by both functions of the first case, so a rename changes the document
    // that the next rebuild draws.
    SalesOrdersCreationItemsSection::Params params{
        .lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2"), vatLine(3, "30", "3")}};
    SalesOrdersCreationItemsSection* section = nullptr;
    std::vector<TransferStockCreateProductLine*> lines;
    // Stocks, price and quantity are the same for every card, so the name is what makes heights
    // differ.
    auto transferParams = [](int64_t skuId, const std::string& name) {
        SkuItem item = vatLine(skuId, "10", "1");
        item.goodsName = name;
        return TransferStockCreateProductLine::Params{
            .item = item, .sourceStock = "1", .destinationStock = "2"};
    };
    const std::vector<Case> cases{
        {"a sales document's",
         [&] {
             section = show(new SalesOrdersCreationItemsSection(params));
             const auto cards = section->cards();
             return std::vector<QWidget*>(cards.begin(), cards.end());
         },
         [&](const std::string& name) {
             params.lines[1].goodsName = name;
             section->rebuild(params);
         }},
        {"a transfer's",
         [&] {
             auto* column = new QWidget;
             auto* layout = new QVBoxLayout(column);
             // The list outlives the function, so cards of an earlier showing are dropped before
             // the new ones are added.
             lines.clear();
             for (int64_t id : {1, 2, 3}) {
                 lines.push_back(new TransferStockCreateProductLine(transferParams(id, "Goods")));
                 layout->addWidget(lines.back());
             }
             layout->addStretch();  // the cards at their own heights
             show(column);
             return std::vector<QWidget*>(lines.begin(), lines.end());
         },
         [&](const std::string& name) { lines[1]->show(transferParams(2, name)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        const auto cards = c.show();
        ASSERT_EQ(cards.size(), 3u);
        // Waits for the first layout; a height read before that would be a useless reference for
        // the checks below.
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return cards[2]->y() > cards[1]->y() && cards[1]->height() > 0; }));
        const int height = cards[1]->height();
        const int first = cards[0]->height();
        c.rename(longName);
        // Both must hold in the same turn: the card has grown, and the next card starts no higher
        // than its lower edge. A column still using the old height would let the two overlap.
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            return cards[1]->height() > height && cards[2]->y() >= cards[1]->y() + cards[1]->height();
        }));
        EXPECT_EQ(cards[0]->height(), first);
        c.rename(shortName);
        // The height must return to exactly what it was, and the card below must move up again.
        // The 40 leaves room for the gap between cards while still catching a hole left by the
        // long name.
        EXPECT_TRUE(pavu_test::spinUntil(
            [&] { return cards[1]->height() == height && cards[2]->y() < cards[1]->y() + height + 40; }));
    }
}

TEST_F(SaleEditorSectionsTest, TheStepperControlsAreNamedWithTheirLine) {
    SalesOrdersCreationItemsSection::Params params{.lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2")},
                                                   .showQuantityStepper = true};
    auto* section = show(new SalesOrdersCreationItemsSection(params));
    auto* stepper = section->cards()[1]->stepper();
    // Every card has the same three controls, so a screen reader user can tell them apart by the
    // goods name alone.
    EXPECT_EQ(stepper->textBox()->accessibleName(), QStringLiteral("Quantity Goods 2"));
    EXPECT_EQ(stepper->plusButton()->accessibleName(), QStringLiteral("Increase Goods 2"));
    EXPECT_EQ(stepper->minusButton()->accessibleName(), QStringLiteral("Decrease Goods 2"));
}

// A 500-line document in a scroll area has cards only for the lines in view. The card being typed
// in keeps its line, focus and names while the column scrolls to the end and back; the cards taken
// again for the last lines show those lines, each named after its own goods.
TEST_F(SaleEditorSectionsTest, ScrollingA500LineDocumentKeepsTheTypedCardAndShowsEachLineOnItsCard) {
    QScrollArea* area = nullptr;
    SalesOrdersCreationItemsSection* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(showScrolledDocumentOf500Lines(area, section));
    // How many cards the opening view needs; it serves as the measure for the number of cards
    // after scrolling.
    const std::size_t inView = section->cards().size();
    EXPECT_LT(inView, 40u) << "not a card per line";

    SalesOrdersGoodsItem* typed = section->cards()[1];
    QLineEdit* box = typed->stepper()->textBox();
    box->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
    // End puts the cursor behind the "1", so the 5 makes it "15".
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_5);

    // Jumps straight to the end, so the cards from the top have to take on lines far away in one
    // step.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    auto* column = section->cardColumn();
    // The last line must have a card now. Lines that have none give nullptr, as this check
    // implies.
    ASSERT_NE(column->row(499), nullptr);
    // The second line is far out of view, but its card has the focus and so is not given to
    // another line.
    EXPECT_EQ(column->row(1), typed);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Quantity Goods 2"));
    EXPECT_EQ(box->text(), QStringLiteral("15"));
    for (SalesOrdersGoodsItem* card : section->cards()) {
        // The index is that of the line and not the card's place among those in view; goods are
        // numbered from 1, hence the + 1 below.
        const int index = column->indexOf(card);
        const QString goods = QStringLiteral("Goods %1").arg(index + 1);
        EXPECT_EQ(card->tapArea()->accessibleName(), goods);
        EXPECT_EQ(card->stepper()->textBox()->accessibleName(), QStringLiteral("Quantity ") + goods);
        EXPECT_EQ(card->removeButton()->accessibleName(), QStringLiteral("Delete ") + goods);
    }
    // Allows two cards more than at the start, one of which is the focused card kept outside the
    // view.
    EXPECT_LE(section->cards().size(), inView + 2) << "cards scrolled out are taken again";

    area->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(column->row(1), typed);
    EXPECT_TRUE(box->hasFocus());
    // No change callback is set, so "15" was never written into a line. It is still there because
    // the card itself was kept; a card made again from its line would show 1.
    EXPECT_EQ(box->text(), QStringLiteral("15"));
}

// The first name in an accessible subtree that names a line's goods ("Goods 12"), -1 for none.
int sectionsGoodsNumberRead(QAccessibleInterface* node) {
    // Compiled once for all the recursive calls. Being anchored at both ends, it accepts "Goods
    // 12" and passes over "Quantity Goods 12" or "Delete Goods 12".
    static const QRegularExpression goods(QStringLiteral("^Goods (\\d+)$"));
    if (const auto match = goods.match(node->text(QAccessible::Name)); match.hasMatch())
        return match.captured(1).toInt();
    // Depth first, in the order the children are reported, which is the order a reader would meet
    // them. Null and invisible children are skipped with everything below them.
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child && !child->state().invisible)
            if (const int number = sectionsGoodsNumberRead(child); number >= 0) return number;
    return -1;
}

// A screen reader walking a scrolled 500-line document's cards reads them in their lines' order:
// the cards taken again for later lines stand among their siblings where their lines are.
TEST_F(SaleEditorSectionsTest, AScreenReaderReadsAScrolledDocumentsCardsInTheirLinesOrder) {
    QScrollArea* area = nullptr;
    SalesOrdersCreationItemsSection* section = nullptr;
    ASSERT_NO_FATAL_FAILURE(showScrolledDocumentOf500Lines(area, section));
    QScrollBar* bar = area->verticalScrollBar();
    // Starts at the end and goes back up in two jumps, so cards are taken again in both directions
    // and their creation order no longer matches the order of the lines.
    for (int value : {bar->maximum(), bar->maximum() / 2, bar->maximum() / 5}) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        QAccessibleInterface* column = QAccessible::queryAccessibleInterface(section->cardColumn());
        ASSERT_NE(column, nullptr);
        std::vector<int> read;
        // Invisible cards are left out, as a reader would not announce them. A card in which no
        // goods name is found adds -1, which matches no line.
        for (int i = 0; i < column->childCount(); ++i)
            if (QAccessibleInterface* card = column->child(i); card && !card->state().invisible)
                read.push_back(sectionsGoodsNumberRead(card));
        // Must hold before the lists are compared: each card in use is read once, with no spare
        // card among them.
        ASSERT_EQ(read.size(), section->cards().size()) << value;
        std::vector<int> lines;
        for (SalesOrdersGoodsItem* card : section->cards())
            lines.push_back(section->cardColumn()->indexOf(card) + 1);
        // Compares order as well as content; the same numbers in another sequence fail here.
        EXPECT_EQ(read, lines) << "scrolled to " << value;
    }
}

// Whatever a line shows changes on its card when it changes on the line: the card draws from the
// value of what it shows, no list of fields kept by hand.
TEST_F(SaleEditorSectionsTest, EachShownFieldOfALineChangesItsCard) {
    struct Case {
        const char* name;
        std::function<void(SkuItem&)> change;
        QString shown;
    };
    // The quantity case expects "x4 " with its space, since the unit name that would follow is not
    // set on these lines. The unit case fills it and gets "x2 Box".
    const Case cases[] = {
        {"goods name", [](SkuItem& l) { l.goodsName = "Renamed soap"; }, QStringLiteral("Renamed soap")},
        {"unit", [](SkuItem& l) { l.unitName = "Box"; }, QStringLiteral("x2 Box")},
        {"warehouse", [](SkuItem& l) { l.warehouse = "Annex"; }, QStringLiteral("Warehouse: Annex")},
        {"specification", [](SkuItem& l) { l.attributeValue = "Red, XL"; }, QStringLiteral("Red, XL")},
        {"quantity", [](SkuItem& l) { l.quantity = core_module::QuantityElement::from(4); },
         QStringLiteral("x4 ")},
    };
    for (const auto& c : cases) {
        SalesOrdersCreationItemsSection::Params params{
            .lines = {vatLine(1, "10", "1"), vatLine(2, "20", "2")}};
        auto* section = show(new SalesOrdersCreationItemsSection(params));
        const auto cards = section->cards();
        ASSERT_EQ(cards.size(), 2u) << c.name;
        const QStringList other = cards[0]->texts();
        // Changes the second line alone; the first serves as a control and must keep its texts.
        c.change(params.lines[1]);
        section->rebuild(params);
        // The cards must be the same objects, so the new text was drawn on the existing card.
        EXPECT_EQ(section->cards(), cards) << c.name;
        // The texts are joined first, so this looks for a part of the whole text and does not
        // depend on how the card splits it into labels.
        EXPECT_TRUE(cards[1]->texts().join('|').contains(c.shown))
            << c.name << ": " << cards[1]->texts().join('|').toStdString();
        EXPECT_EQ(cards[0]->texts(), other) << c.name;
    }
}

// The transfer's cards stand in the same column: of 500 lines only those in view have cards, a
// card taken again for a later line shows that line, and a line's expense share (drawn, compared
// with the rest of what the card shows) changes its card alone.
TEST_F(SaleEditorSectionsTest, TransferCardsAreMadeForTheLinesInViewAndShowTheirOwnLine) {
    TransferStockCreateItemsSection::Params params{.showPrice = true};
    // The same 500 lines as for the sales document, "Goods 1" to "Goods 500", each at the index
    // one below its number.
    for (int i = 1; i <= 500; ++i) params.items.push_back(vatLine(i, "10", "1"));
    auto* area = show(new QScrollArea);
    area->setWidgetResizable(true);
    auto* section = new TransferStockCreateItemsSection(params);
    area->setWidget(section);
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return !section->lines().empty() && section->lines()[0]->height() > 0; }));
    const std::size_t inView = section->lines().size();
    EXPECT_LT(inView, 40u);
    // The count is of the document's lines and must read 500 although far fewer cards exist.
    EXPECT_EQ(section->totalItemText(), QStringLiteral("500"));

    // From here on the cards in use stand for the last lines, among them indices 498 and 499,
    // which are compared below.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    auto* column = section->lineColumn();
    ASSERT_NE(column->row(499), nullptr);
    EXPECT_LE(section->lines().size(), inView + 2);
    for (auto* line : section->lines())
        EXPECT_EQ(line->card()->accessibleName(), QStringLiteral("Goods %1").arg(column->indexOf(line) + 1));

    // Kept from the neighbour's card, to show afterwards that the expense did not spill over to
    // it.
    const QString before = column->row(498)->expenseText();
    params.items[499].expenses = "12.5";
    // The change is in the expenses alone, with everything else on the line equal. A comparison
    // that left this figure out would find nothing to redraw.
    section->rebuild(params);
    EXPECT_NE(column->row(499)->expenseText(), column->row(498)->expenseText());
    EXPECT_EQ(column->row(498)->expenseText(), before);
    // The amount 12.5 is shown with two decimals; contains is used because the text may hold more
    // than the number.
    EXPECT_TRUE(column->row(499)->expenseText().contains(QStringLiteral("12.50")))
        << column->row(499)->expenseText().toStdString();
}

}  // namespace
}  // namespace erp_module::test
