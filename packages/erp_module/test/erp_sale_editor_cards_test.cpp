// The goods line card of the sale document editors and the rows of their totals block, shown
// offscreen and driven by taps and mouse clicks.
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"
#include "erp_module/test/erp_shown_widget.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/event_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace erp_module::test {
namespace {

// Builds a Kenyan shilling symbol in which the number of decimal digits is the one thing that
// varies. Most tests run with 2 digits; the totals test passes 0 in one case, to tell apart
// amounts that follow the digits and rates that do not.
config_module::SymbolConfig editorCardsSymbol(int decimalDigits) {
    return config_module::SymbolConfig::from({.currencyCode = "KES",
                                              .currencyId = 404,
                                              .currencySymbol = "KSh",
                                              .dateTimeFormat = "dd/MM/yyyy",
                                              .decimalDigits = decimalDigits});
}

// The line that most tests start from: 2 x 100 with no discount. Its goods name, unit and SKU id
// are repeated in expectations further down ("x2 Bale", "Delete Maize Flour 2kg", skuId == 7), so
// a change here must be made there too.
SkuItem editorCardsLine(const char* price = "100", const char* quantity = "2", const char* discount = "0") {
    return {.goodsId = 41,
            .goodsName = "Maize Flour 2kg",
            .skuId = 7,
            .unitId = 3,
            .unitName = "Bale",
            .price = {.price = price, .discount = {.rate = discount}},
            .quantity = core_module::QuantityElement::from(quantity),
            .warehouse = "Main"};
}

// A single-rate selection whose name and rate are the caller's. The tax test varies the name
// because a card prints a selection's rate together with its name, as in "GST (5%)".
SaleTaxSelection editorCardsSelection(const char* name, const char* rate) {
    return SaleTaxSelection({.contractVersion = 1,
                             .selectionType = SaleTaxSelectionType::singleRate,
                             .selectionId = 3,
                             .selectionName = name,
                             .aggregateRate = rate});
}

// The currency symbol is held by Config and shared by whatever runs in the process, so the fixture
// keeps the one it found and puts it back. Tests may then change the symbol freely, as the totals
// test does for each case.
class SaleEditorCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before setSymbol below; in the other order the test's own symbol would be saved and
        // later "restored" for the tests that follow.
        before = config_module::Config::symbol();
        config_module::Config::setSymbol(editorCardsSymbol(2));
    }
    // Runs before the fixture's members are destroyed, so the old symbol is back while the host
    // window still exists.
    void TearDown() override { config_module::Config::setSymbol(before); }
    template <class W>
    W* show(W* widget) {
        // Hands back the widget with its own type, so a test can create, show and keep a card in
        // one expression. The tests never delete what they pass in here.
        return host.show(widget);
    }

    config_module::SymbolConfig before;
    // One window serves a whole test, and the table-driven tests show a new widget in it for each
    // case. At 390 wide, cards are laid out at about a phone's width.
    ErpShownWidget host{QSize(390, 600)};
};

TEST_F(SaleEditorCardsTest, AmountsStrikeTheUndiscountedTotalOnlyUnderADiscount) {
    // The struck text is the full price times quantity, and the total is what remains after the
    // discount. An empty struck text stands for a line on which nothing is struck through.
    struct Case {
        const char* name;
        const char* price;
        const char* quantity;
        const char* discount;
        const char* currencySymbol;
        const char* struck;
        const char* total;
    };
    // 100 x 2 = 200 less 10% gives 180.00, and 12.5 x 3 = 37.5 less 20% gives 30.00. The struck
    // amount keeps its short form ("$37.5") while the total is padded to the symbol's 2 digits.
    // The last row shows that a discount rate alone is enough to strike an amount, even when both
    // amounts are 0.
    const Case cases[] = {
        {"a discount of 10", "100", "2", "10", "", "KSh200", "KSh180.00"},
        {"no discount", "100", "2", "0", "", "", "KSh200.00"},
        {"the document's own currency", "12.5", "3", "20", "$", "$37.5", "$30.00"},
        {"a discount on a price of 0", "0", "2", "10", "", "KSh0", "KSh0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = show(new SalesOrdersGoodsItem(editorCardsLine(c.price, c.quantity, c.discount),
                                                   {.currencySymbol = c.currencySymbol}));
        EXPECT_EQ(card->struckAmount(), QString::fromUtf8(c.struck));
        // QStringList::contains compares whole entries, so the total has to be a text of its own
        // on the card and not a part of a longer one. On failure the message prints all the card's
        // texts.
        EXPECT_TRUE(card->texts().contains(QString::fromUtf8(c.total)))
            << card->texts().join('|').toStdString();
        EXPECT_TRUE(card->texts().contains(QStringLiteral("x") + QString::fromUtf8(c.quantity) +
                                           QStringLiteral(" Bale")));
    }
}

TEST_F(SaleEditorCardsTest, TaxRowFollowsSnapshotSelectionTypeAndInvoiceRate) {
    // Each case reshapes a fresh default line, then names the exact tax text expected, or nullopt
    // when the card must have no tax row at all.
    struct Case {
        const char* name;
        std::function<void(SkuItem&)> shape;
        bool showTax;
        std::optional<QString> row;  // none: no tax row
    };
    // The cases go down the order in which a card looks for its tax text: saved snapshot, the
    // line's selection, the tax type, then the invoice rate. Each source has its own wording, such
    // as "GST (5%)", "VAT: 10%" or "Tax Rate: 16.00%", so the text tells which one was used.
    const Case cases[] = {
        {"the saved snapshot wins over the line's selection",
         [](SkuItem& l) {
             // The rate is stored as "16.000" and expected as 16%, so trailing zeros are dropped
             // when a snapshot is printed.
             l.taxSnapshot = SaleLineTaxSnapshot{.selectionType = SaleTaxSelectionType::singleRate,
                                                 .selectionId = 3,
                                                 .selectionName = "VAT",
                                                 .aggregateRate = "16.000"};
             // Set beside the snapshot on purpose: if the order of the two were swapped, the row
             // would read "Old (8%)".
             l.saleTaxSelection = editorCardsSelection("Old", "8");
         },
         true, QStringLiteral("VAT (16%)")},
        {"the line's own selection",
         [](SkuItem& l) { l.saleTaxSelection = editorCardsSelection("GST", "5"); }, true,
         QStringLiteral("GST (5%)")},
        {"a tax type",
         [](SkuItem& l) { l.taxType = TaxTypeEntity{.id = "8", .taxName = "VAT", .taxRate = "10"}; }, true,
         QStringLiteral("VAT: 10%")},
        {"a tax type without rate",
         [](SkuItem& l) { l.taxType = TaxTypeEntity{.id = "9", .taxName = "Exempt", .emptyRateFlag = 1}; },
         true, QStringLiteral("Exempt")},
        {"only an invoice rate",
         [](SkuItem& l) {
             // No snapshot, selection or type is set here, which leaves the rate as the last
             // source. It is printed with two decimals, unlike the rates of a selection or a tax
             // type.
             l.taxRate = "16";
             l.invoiceRate = "16";
         },
         true, QStringLiteral("Tax Rate: 16.00%")},
        {"an empty selection name without invoice rate",
         [](SkuItem& l) { l.saleTaxSelection = editorCardsSelection(" ", "16"); }, true, std::nullopt},
        {"an empty selection name with an invoice rate",
         [](SkuItem& l) {
             // The selection says 16 and the invoice rate 7.5, so the expected 7.50% proves that a
             // selection without a name is passed over together with its rate.
             l.saleTaxSelection = editorCardsSelection("", "16");
             l.taxRate = "7.5";
             l.invoiceRate = "7.5";
         },
         true, QStringLiteral("Tax Rate: 7.50%")},
        {"tax not shown",
         [](SkuItem& l) { l.taxType = TaxTypeEntity{.id = "8", .taxName = "VAT", .taxRate = "10"}; }, false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no tax source set by one case is still on the line in
        // the next.
        SkuItem line = editorCardsLine();
        c.shape(line);
        auto* card = show(new SalesOrdersGoodsItem(line, {.showTax = c.showTax}));
        const QStringList texts = card->texts();
        // Recognises a tax row by its percent sign, or by the exact text "Exempt", which has none.
        // This works because the default line has a discount of 0; a percentage printed elsewhere
        // on the card would be counted as a tax row.
        const bool hasTaxRow = std::any_of(texts.begin(), texts.end(), [](const QString& t) {
            return t.contains('%') || t == QStringLiteral("Exempt");
        });
        // Checks presence first, so a case that expects no row fails on any stray tax text; the
        // exact wording is compared below when a row is expected.
        EXPECT_EQ(hasTaxRow, c.row.has_value()) << texts.join('|').toStdString();
        if (c.row) {
            EXPECT_TRUE(texts.contains(*c.row)) << texts.join('|').toStdString();
        }
    }
}

TEST_F(SaleEditorCardsTest, QuantityBlockAndTraceButtonsDependOnTheEditorAndTheGoods) {
    // The delivery flag turns on both the trace buttons and the stepper. The two button texts are
    // accessible names, which carry the count of chosen batches or serial numbers.
    struct Case {
        const char* name;
        bool delivery;
        std::function<void(SkuItem&)> shape;
        bool stepperEnabled;
        const char* batch;   // nullptr: no batch button
        const char* serial;  // nullptr: no serial button
    };
    // Serial-managed goods have their stepper disabled both before and after numbers are chosen,
    // while batch goods keep it usable. A count appears in a button's name once something is
    // chosen: two serials give "SN (2)", one batch gives "Batch (1)".
    const Case cases[] = {
        {"serial goods before a choice", true, [](SkuItem& l) { l.serialManaged = true; }, false, nullptr,
         "SN"},
        {"serial goods with two numbers", true,
         [](SkuItem& l) {
             l.serialManaged = true;
             l.serials = {"SN-1", "SN-2"};
         },
         false, nullptr, "SN (2)"},
        {"batch goods with a batch", true,
         [](SkuItem& l) {
             l.isBatch = true;
             l.batch = BatchEntity{};
         },
         true, "Batch (1)", nullptr},
        {"batch goods without one", true, [](SkuItem& l) { l.isBatch = true; }, true, "Batch", nullptr},
        {"plain goods", true, [](SkuItem&) {}, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkuItem line = editorCardsLine();
        c.shape(line);
        auto* card = show(new SalesOrdersGoodsItem(
            line, {.showBatchAndSerial = c.delivery, .showQuantityStepper = c.delivery}));
        // Checked with ASSERT because the lines below use the stepper without a null check. The
        // stepper is there even for serial goods, where it is merely disabled.
        ASSERT_NE(card->stepper(), nullptr);
        // A usable stepper must be enabled and also drawn with fully opaque buttons (alpha 255).
        // isEnabledTo(card) leaves out the state of the card's ancestors, so the host window
        // cannot influence the result.
        EXPECT_EQ(card->stepper()->isEnabledTo(card) && card->stepper()->buttonAlpha() == 255,
                  c.stepperEnabled);
        // A missing button and an expected nullptr both become an empty QString, so one comparison
        // covers presence and wording.
        EXPECT_EQ(card->batchButton() ? card->batchButton()->accessibleName() : QString(),
                  c.batch ? QString::fromUtf8(c.batch) : QString());
        EXPECT_EQ(card->serialButton() ? card->serialButton()->accessibleName() : QString(),
                  c.serial ? QString::fromUtf8(c.serial) : QString());
        // one per line on the editor: named with its goods
        EXPECT_EQ(card->removeButton()->accessibleName(), "Delete " + QString::fromStdString(line.goodsName));
        // The remove button must be at least 40 x 40, so that it stays easy to hit with a finger.
        EXPECT_GE(card->removeButton()->width(), 40);
        EXPECT_GE(card->removeButton()->height(), 40);
    }
    // two lines of one goods are told apart by their specification
    SkuItem red = editorCardsLine();
    // The specification is added after the goods name, which gives "Delete Maize Flour 2kg Red".
    red.attributeValue = "Red";
    EXPECT_EQ(show(new SalesOrdersGoodsItem(red, {}))->removeButton()->accessibleName(),
              "Delete Maize Flour 2kg Red");

    // the sales editor's card ends after the amounts
    SkuItem serial = editorCardsLine();
    // Both trace flags are set on the goods, so the missing buttons further down can only come
    // from the editor's switches, which are left at their defaults.
    serial.serialManaged = true;
    serial.isBatch = true;
    auto* sales = show(new SalesOrdersGoodsItem(serial, {}));
    EXPECT_FALSE(sales->hasQuantityBlock());
    EXPECT_EQ(sales->stepper(), nullptr);
    EXPECT_EQ(sales->batchButton(), nullptr);
    EXPECT_EQ(sales->serialButton(), nullptr);
}

TEST_F(SaleEditorCardsTest, StepperReportsACopyDifferingOnlyInQuantityAndNeverGoesBelowOne) {
    // Holds each reported line by value, so that the last report can be compared with the original
    // and every report checked for a quantity of 0.
    std::vector<SkuItem> changed;
    // Starts at quantity 1, the lowest the stepper allows, so the very first click on minus meets
    // the limit.
    SkuItem line = editorCardsLine("100", "1");
    line.note = "keep dry";
    auto* card = show(
        new SalesOrdersGoodsItem(line, {.showBatchAndSerial = true,
                                        .showQuantityStepper = true,
                                        .onChanged = [&](const SkuItem& copy) { changed.push_back(copy); }}));
    QWidget* minus = card->stepper()->minusButton();
    // At 1 this click must leave the quantity alone. Had it gone down to 0, the plus click below
    // would lead to 1 and not to the expected 2.
    QTest::mouseClick(minus, Qt::LeftButton, {}, minus->rect().center());
    EXPECT_EQ(card->stepper()->quantity().toJson(), "1");
    QWidget* plus = card->stepper()->plusButton();
    QTest::mouseClick(plus, Qt::LeftButton, {}, plus->rect().center());
    ASSERT_FALSE(changed.empty());
    const SkuItem& last = changed.back();
    EXPECT_EQ(last.quantity.toJson(), "2");
    // The original line with the reported quantity put in, so that any other difference found by
    // the comparison is a field the stepper should not have touched.
    SkuItem expected = line;
    expected.quantity = last.quantity;
    EXPECT_EQ(last, expected);  // lines compare without quantities: check the rest field by field too
    EXPECT_EQ(last.note, line.note);
    EXPECT_EQ(last.price, line.price);
    // Goes over all reports and not just the last, since a passing 0 would already have reached
    // the owner of the line.
    for (const SkuItem& each : changed) EXPECT_NE(each.quantity.toJson(), "0");
}

TEST_F(SaleEditorCardsTest, RemoveAndTapCallBackWithTheLineAndOptionalCallbacksDoNothing) {
    // Both counters add the result of comparing the SKU id with 7, so a callback that arrives with
    // some other line leaves them unchanged and fails the expectations.
    int removed = 0;
    int tapped = 0;
    SkuItem line = editorCardsLine();
    line.isBatch = true;
    auto* card =
        show(new SalesOrdersGoodsItem(line, {.showBatchAndSerial = true,
                                             .onRemove = [&](const SkuItem& l) { removed += l.skuId == 7; },
                                             .onTap = [&](const SkuItem& l) { tapped += l.skuId == 7; }}));
    QWidget* trash = card->removeButton();
    // The remove button sits on a card that is itself tappable. The click must count once as a
    // removal and must not also reach the tap callback.
    QTest::mouseClick(trash, Qt::LeftButton, {}, trash->rect().center());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(tapped, 0);
    // Clicks close to the corner of the tap area, away from its middle, to show that the area
    // answers as a whole.
    QTest::mouseClick(card->tapArea(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(tapped, 1);
    erpClick(card->batchButton());  // no batch callback: nothing happens
    EXPECT_EQ(removed + tapped, 2);
}

// A keyed column's card is made blank and drawn first with its line: it then shows what a card
// made with the line shows, parts, texts, names and sizes alike, with one picture, of the line's
// image, left of the details; another image puts its own picture in that place.
TEST_F(SaleEditorCardsTest, ABlankCardDrawnWithItsLineShowsWhatACardMadeWithTheLineShows) {
    SkuItem line = editorCardsLine("100", "3", "5");
    line.image = "https://img.example/maize.png";
    line.isBatch = true;
    // The same switches are used for both cards, without callbacks, so the way the line gets onto
    // the card is the one difference between them.
    const SalesOrdersGoodsItem::Params look{.showBatchAndSerial = true, .showQuantityStepper = true};
    // Counts the visible 64 x 64 widgets whose left edge lies left of the goods name. Positions
    // are mapped to the card because the picture and the name may have different parents. A
    // picture may be built from several nested widgets of that size, so the counts of two cards
    // are compared and a fixed number is not assumed.
    auto pictureLeftOfName = [](SalesOrdersGoodsItem* card) {
        const auto name = card->findChildren<core_module::TextView*>(QStringLiteral("goodsItemText")).front();
        int left = 0;
        for (QWidget* child : card->findChildren<QWidget*>())
            if (child->isVisible() && child->width() == 64 && child->height() == 64 &&
                child->mapTo(card, QPoint()).x() < name->mapTo(card, QPoint()).x())
                ++left;
        return left;
    };
    auto* made = show(new SalesOrdersGoodsItem(line, look));
    // Everything needed from this card is copied out as plain values before the second card is
    // shown; the pointer is not used after that.
    const QStringList madeTexts = made->texts();
    const QString madeName = made->tapArea()->accessibleName();
    const QString madeRemove = made->removeButton()->accessibleName();
    const int madeHeight = made->heightForWidth(360);
    // The number of widgets at every depth. An equal count on the other card shows that drawing it
    // later neither left extra parts behind nor missed any.
    const auto madeWidgets = made->findChildren<QWidget*>().size();
    const int madePictures = pictureLeftOfName(made);
    EXPECT_GE(madePictures, 1);

    // Made from the switches alone, without a line; it has nothing to present until show is given
    // one.
    auto* blank = show(new SalesOrdersGoodsItem(look));
    blank->show(
        line, SalesOrdersGoodsItem::shownOf(line, {.showBatchAndSerial = true, .showQuantityStepper = true}));
    // Lets posted events run, so that work the card put off to the event loop is done before it is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(blank->texts(), madeTexts);
    EXPECT_EQ(blank->tapArea()->accessibleName(), madeName);
    EXPECT_EQ(blank->removeButton()->accessibleName(), madeRemove);
    EXPECT_EQ(blank->heightForWidth(360), madeHeight);
    EXPECT_EQ(blank->findChildren<QWidget*>().size(), madeWidgets);
    ASSERT_NE(blank->stepper(), nullptr);
    ASSERT_NE(blank->batchButton(), nullptr);
    EXPECT_EQ(pictureLeftOfName(blank), madePictures);

    SkuItem other = line;
    other.image = "https://img.example/rice.png";
    blank->show(other, SalesOrdersGoodsItem::shownOf(
                           other, {.showBatchAndSerial = true, .showQuantityStepper = true}));
    QCoreApplication::processEvents();
    // The count stays the same after the image changes, so the new picture took the old one's
    // place and was not stacked on it.
    EXPECT_EQ(blank->findChildren<QWidget*>().size(), madeWidgets);
    EXPECT_EQ(pictureLeftOfName(blank), madePictures);
}

// A card makes only the trace buttons its line needs; one its line comes to need later takes its
// place, the batch button left of the serial one, each calling its own callback.
TEST_F(SaleEditorCardsTest, TraceButtonsAreMadeAsTheLineNeedsThemInTheirOrder) {
    // Collects the calls of both buttons in one list, which shows their order as well as which
    // callback each button reached.
    std::vector<std::string> calls;
    SkuItem line = editorCardsLine();
    line.isBatch = true;
    auto* card = show(new SalesOrdersGoodsItem(
        line,
        {.showBatchAndSerial = true,
         .showQuantityStepper = true,
         .onBatch = [&](const SkuItem&) { calls.push_back("batch"); },
         .onSerial =
             [&](const SkuItem& l) { calls.push_back("serial " + std::to_string(l.serials.size())); }}));
    ASSERT_NE(card->batchButton(), nullptr);
    EXPECT_EQ(card->serialButton(), nullptr);
    // Counts the buttons that really exist in the card. A serial button made in advance and merely
    // hidden would make this 2.
    EXPECT_EQ(card->findChildren<core_module::TWOutlineButton*>().size(), 1);

    line.serialManaged = true;
    line.serials = {"SN-1"};
    // Gives the same card a changed line. The batch button is already there, so the serial button
    // has to be added beside it.
    card->setLine(line);
    ASSERT_NE(card->serialButton(), nullptr);
    EXPECT_EQ(card->serialButton()->accessibleName(), QStringLiteral("SN (1)"));
    // The new button may become visible on a later turn of the event loop, and its position means
    // nothing until it is laid out.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return card->serialButton()->isVisible(); }));
    EXPECT_LT(card->batchButton()->mapTo(card, QPoint()).x(),
              card->serialButton()->mapTo(card, QPoint()).x());
    erpClick(card->batchButton());
    erpClick(card->serialButton());
    // "serial 1" shows that the callback received the line as it is now, with one number; the line
    // the card was made with had none.
    EXPECT_EQ(calls, (std::vector<std::string>{"batch", "serial 1"}));

    // a line no longer batch-managed hides its button, kept for a later need
    line.isBatch = false;
    card->setLine(line);
    EXPECT_EQ(card->batchButton(), nullptr);
    EXPECT_NE(card->serialButton(), nullptr);
}

TEST_F(SaleEditorCardsTest, TotalsRowTextsByKind) {
    // Each row is turned into its texts with the given number of decimal digits. A tax row without
    // a type id is tried with 0 digits, to show that its rate keeps two decimals while its amount
    // follows the symbol.
    struct Case {
        const char* name;
        SalesOrdersStaticObject row;
        int decimalDigits;
        SalesOrdersStatisticsTexts texts;
    };
    // Amounts are grouped and rounded to the symbol's digits: 1234.5 becomes 1,234.50 and 99.999
    // becomes 100.00. Exchange rates and the value of a titled row stay as they were given (7.2,
    // 0.5). A tax type's rate is also printed as it stands, so "16" gives 16% and "1.00" gives
    // 1.00%. A date that is missing or cannot be read leaves the first text empty and keeps the
    // rate.
    const Case cases[] = {
        {"exchange rate with its date",
         SalesOrdersExchangeRate{.amount = "7.2",
                                 .currencyCode = "USD",
                                 .companyCurrencyCode = "CNY",
                                 .rateDate = "2026-12-20 09:30:00"},
         2,
         {"(As On 20/12/2026)", "1 USD= 7.2 CNY"}},
        {"exchange rate without a date",
         SalesOrdersExchangeRate{.amount = "7.2", .currencyCode = "USD", .companyCurrencyCode = "CNY"},
         2,
         {"", "1 USD= 7.2 CNY"}},
        {"exchange rate with an unreadable date",
         SalesOrdersExchangeRate{
             .amount = "7.2", .currencyCode = "USD", .companyCurrencyCode = "CNY", .rateDate = "soon"},
         2,
         {"", "1 USD= 7.2 CNY"}},
        {"divider", kSalesOrdersDivider, 2, {}},
        {"expenses", SalesOrdersExpenses{"1234.5"}, 2, {"Expenses", "1,234.50"}},
        {"adjustment", SalesOrdersAdjustment{"-3"}, 2, {"Adjustment", "-3.00"}},
        {"company total", SalesOrdersStaticTotalCopy{"25000", "KSh"}, 2, {"", "≈ KSh 25,000.00"}},
        {"total", SalesOrdersStaticTotal{"180", "$"}, 2, {"Total($)", "180.00", true}},
        {"total in no currency at all", SalesOrdersStaticTotal{"180", ""}, 2, {"Total", "180.00", true}},
        {"title and value", SalesOrdersStaticTitleValue{"0.5", "Points"}, 2, {"Points", "0.5"}},
        {"tax without type id, whatever the digits",
         SalesOrdersStaticTax{.amount = "16", .rate = "16", .taxType = {}},
         0,
         {"Tax(16.00%)", "16"}},
        {"tax of a type",
         SalesOrdersStaticTax{
             .amount = "16", .rate = "16", .taxType = {.id = "8", .taxName = "VAT", .taxRate = "16"}},
         2,
         {"VAT(16%)", "16.00"}},
        {"tax of a type picked with its rate's zeros",
         SalesOrdersStaticTax{
             .amount = "1", .rate = "1", .taxType = {.id = "1", .taxName = "Tax 1", .taxRate = "1.00"}},
         2,
         {"Tax 1(1.00%)", "1.00"}},
        {"tax of a type without rate",
         SalesOrdersStaticTax{
             .amount = "0",
             .rate = "0",
             .taxType = {.id = "9", .taxName = "Exempt", .taxRate = "0", .emptyRateFlag = 1}},
         2,
         {"Exempt", "0.00"}},
        {"subtotal including tax",
         SalesOrdersTaxSubTotal{"200", true},
         2,
         {"Subtotal(Tax Inclusive)", "200.00"}},
        {"subtotal excluding tax",
         SalesOrdersTaxSubTotal{"200", false},
         2,
         {"Subtotal(Tax Exclusive)", "200.00"}},
        {"sub total", SalesOrdersStaticSubTotal{"99.999"}, 2, {"Sub Total", "100.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the texts are made, because the digits come from the shared symbol and not
        // from the row. The next case overwrites it, and TearDown restores the original.
        config_module::Config::setSymbol(editorCardsSymbol(c.decimalDigits));
        // The same texts are expected from the free function and from the shown widget, so the two
        // cannot drift apart.
        EXPECT_EQ(salesOrdersStatisticsTexts(c.row), c.texts);
        auto* item = show(new SalesOrdersStatisticsItem(c.row, {}));
        EXPECT_EQ(item->texts(), c.texts);
    }
}

TEST_F(SaleEditorCardsTest, EditableRowsAnswerATapAnywhereAndNothingWithoutACallback) {
    // The three numbers are how often each callback must run after a single click on the row, so a
    // row wired to a neighbour's callback fails on two of them.
    struct Case {
        const char* name;
        SalesOrdersStaticObject row;
        int adjustment;
        int expenses;
        int rate;
    };
    const Case cases[] = {
        {"adjustment", SalesOrdersAdjustment{"5"}, 1, 0, 0},
        {"expenses", SalesOrdersExpenses{"5"}, 0, 1, 0},
        {"exchange rate",
         SalesOrdersExchangeRate{.amount = "1", .currencyCode = "USD", .companyCurrencyCode = "KES"}, 0, 0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int adjustment = 0, expenses = 0, rate = 0;
        // The callbacks are given by position, in the order adjustment, expenses, rate. All three
        // are set for each row, to show that a row calls its own and no other.
        auto* item = show(new SalesOrdersStatisticsItem(
            c.row, {[&] { ++adjustment; }, [&] { ++expenses; }, [&] { ++rate; }}));
        ASSERT_NE(item->tapArea(), nullptr);
        // the far left of the row is empty space
        QTest::mouseClick(item->tapArea(), Qt::LeftButton, {}, QPoint(2, item->tapArea()->height() / 2));
        EXPECT_EQ(adjustment, c.adjustment);
        EXPECT_EQ(expenses, c.expenses);
        EXPECT_EQ(rate, c.rate);

        // An editable row without callbacks still has its tap area, but no handler on it; the
        // click below must pass without effect.
        auto* bare = show(new SalesOrdersStatisticsItem(c.row, {}));
        EXPECT_FALSE(bare->tapArea()->hasOnTap());
        QTest::mouseClick(bare->tapArea(), Qt::LeftButton, {}, QPoint(2, 2));
    }
    // A subtotal can never be edited, so it has no tap area at all, unlike an editable row that
    // merely lacks a callback.
    EXPECT_EQ(show(new SalesOrdersStatisticsItem(SalesOrdersStaticSubTotal{"1"}, {}))->tapArea(), nullptr);
}

}  // namespace
}  // namespace erp_module::test
