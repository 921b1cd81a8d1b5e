// The price sheet driven by typing into its focused fields: the three linked values, the rate
// against the price Save returns, the input rules, Save and the close button.

#include "erp_module/test/erp_goods_picking_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/goods_picking/screen/goods_modify_price_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace erp_module::test {
namespace {

// Holds one open price sheet and what its callback reported. The expected texts assume two
// decimals, so the shared currency setting is pinned for each test and put back after it.
class GoodsModifyPriceTest : public GoodsPickingTest {
protected:
    void SetUp() override {
        GoodsPickingTest::SetUp();
        savedSymbol = config_module::Config::symbol();
        config_module::SymbolConfig symbol = savedSymbol;
        symbol.decimalDigits = 2;
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // A test that stops early leaves the sheet open. It is popped here and waited for, so the
        // page is gone before the currency setting and the base fixture change under it.
        if (page) core_module::RouteHost::pop(page);
        pavu_test::spinUntil([&] {
            // Delivers deletions requested through deleteLater by hand, because event processing
            // outside a running event loop can leave them pending and page would then stay set.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page;
        });
        config_module::Config::setSymbol(savedSymbol);
        GoodsPickingTest::TearDown();
    }

    // Without a line the sheet opens empty. The callback also counts the layers at the moment of
    // the report, which lets a test tell whether the sheet was still open then. Page is null if
    // the wait runs out.
    GoodsModifyPricePage* open(std::optional<SkuItem> line) {
        GoodsModifyPricePage::show(std::move(line), [this](const SkuPrice& price) {
            saved = price;
            layersWhenSaved = openLayers();
        });
        // findChild returns a first match, so an earlier sheet must be gone before the next one
        // opens, or page could point at the old one.
        pavu_test::spinUntil([&] { return (page = window.findChild<GoodsModifyPricePage*>()) != nullptr; });
        return page;
    }
    static SkuItem lineAt(const char* price, const char* rate) {
        SkuItem line;
        line.skuId = 1;
        line.unitId = 2;
        line.goodsName = "Fruit Juice";
        line.attributeValue = "Mango";
        line.price = SkuPrice{.price = price, .discount = {rate}};
        return line;
    }
    // Replaces the field's text key by key, as a user does, with the focus in it.
    static void typeInto(core_module::PavuInputField* field, const QString& text) {
        QLineEdit* box = field->textBox();
        box->setFocus();
        // ASSERT needs a function that returns void, and on failure it leaves just this helper:
        // the calling test goes on with its next line.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return box->hasFocus(); }));
        box->selectAll();
        // Clearing first means the field passes through an empty text and then through each
        // prefix: typing 150 is seen as 1, 15 and 150.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    QString priceText() const { return page->priceField()->textBox()->text(); }
    QString rateText() const { return page->discountRateField()->textBox()->text(); }
    QString discountText() const { return page->discountField()->textBox()->text(); }
    bool closed() {
        return pavu_test::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !page && openLayers() == 0;
        });
    }

    config_module::SymbolConfig savedSymbol;
    QPointer<GoodsModifyPricePage> page;
    std::optional<SkuPrice> saved;
    std::optional<std::size_t> layersWhenSaved;
};

// All three texts are compared after each step, so a field that should stay put is checked as well
// as the one that follows.
TEST_F(GoodsModifyPriceTest, TheThreeFieldsFollowEachOtherAsTheUserTypes) {
    enum Field { priceBox, rateBox, discountBox };
    struct Step {
        Field field;
        const char* typed;
        const char* price;
        const char* rate;
        const char* discount;
    };
    struct Case {
        const char* name;
        const char* linePrice;
        const char* lineRate;
        const char* openedDiscount;
        std::vector<Step> steps;
        SkuPrice result;
    };
    // Worked numbers: 80 of 100 gives (100 - 80) / 100, a rate of 20. For 1 of 3 the rate is
    // 66.666..., shown as 66.67, while the discounted price stays the typed 1. A price of 200 at a
    // rate of 10 gives 180.
    const std::vector<Case> cases = {
        {"the discounted price follows the rate, and sets it",
         "100",
         "10",
         "90",
         {{discountBox, "80", "100", "20", "80"}, {rateBox, "25", "100", "25", "75"}},
         {"100", {"25"}}},
        {"a rate to two places", "3", "0", "3", {{discountBox, "1", "3", "66.67", "1"}}, {"3", {"66.67"}}},
        {"a discounted price above the price resets to it",
         "100",
         "10",
         "90",
         {{discountBox, "150", "100", "0", "100"}},
         {"100", {"0"}}},
        {"a discounted price of 0 is a rate of 100",
         "40",
         "0",
         "40",
         {{discountBox, "0", "40", "100", "0"}},
         {"40", {"100"}}},
        {"a typed price keeps the rate",
         "100",
         "10",
         "90",
         {{priceBox, "200", "200", "10", "180"}},
         {"200", {"10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the wait below would be met by the price of the previous case.
        saved.reset();
        open(lineAt(c.linePrice, c.lineRate));
        ASSERT_TRUE(page);
        EXPECT_EQ(discountText(), c.openedDiscount);
        for (const Step& step : c.steps) {
            core_module::PavuInputField* field = step.field == priceBox  ? page->priceField()
                                                 : step.field == rateBox ? page->discountRateField()
                                                                         : page->discountField();
            typeInto(field, step.typed);
            EXPECT_EQ(priceText(), step.price);
            EXPECT_EQ(rateText(), step.rate);
            EXPECT_EQ(discountText(), step.discount);
        }
        erpClick(page->saveButton());
        ASSERT_TRUE(pavu_test::spinUntil([&] { return saved.has_value(); }));
        EXPECT_EQ(*saved, c.result);
        EXPECT_EQ(saved->discount.rate, c.result.discount.rate);
        ASSERT_TRUE(closed());
    }
}

// With no line the fields are empty and the 0 is a placeholder. The rate field stays empty after a
// price is typed, yet the saved rate is the text "0".
TEST_F(GoodsModifyPriceTest, OpenedWithoutALineATypedPriceIsSavedWithRateZero) {
    open(std::nullopt);
    ASSERT_TRUE(page);
    EXPECT_EQ(priceText(), "");
    EXPECT_EQ(rateText(), "");
    EXPECT_EQ(discountText(), "");
    EXPECT_EQ(page->priceField()->textBox()->placeholderText(), "0");
    typeInto(page->priceField(), "12");
    EXPECT_EQ(discountText(), "12");
    EXPECT_EQ(rateText(), "");
    erpClick(page->saveButton());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(saved->price, "12");
    EXPECT_EQ(saved->discount.rate, "0");
    EXPECT_EQ(layersWhenSaved, 1u);  // reported, then closed
    EXPECT_TRUE(closed());
}

// The shown price and the kept price differ here. The rate works on the full one: 10.005 x 0.95 =
// 9.50475, shown as 9.5, where the shown 10.01 x 0.95 = 9.5095 would have given 9.51.
TEST_F(GoodsModifyPriceTest, ALinePriceWithMorePlacesThanTheCurrencyKeepsItsFullPrice) {
    open(lineAt("10.005", "0"));
    EXPECT_EQ(priceText(), "10.01");
    typeInto(page->discountRateField(), "5");
    EXPECT_EQ(discountText(), "9.5");
    EXPECT_EQ(page->result(), (SkuPrice{.price = "10.005", .discount = {"5"}}));
    EXPECT_EQ(page->result().price, "10.005");
}

// The rate must come from the full price to lead back to the typed amount. For 10.005 and 9.51,
// 0.495 / 10.005 gives 4.95, and 10.005 x 0.9505 = 9.50975 rounds to 9.51. Taken from the shown
// 10.01 the rate would be 5.00, and the line would come out at 9.50.
TEST_F(GoodsModifyPriceTest, ATypedDiscountedPriceGivesARateWhoseLineRoundsBackToIt) {
    struct Case {
        const char* linePrice;
        const char* typed;
        const char* rate;
    };
    for (const Case& c :
         {Case{"10.005", "9.51", "4.95"}, Case{"2.675", "2.63", "1.68"}, Case{"12.345", "10.96", "11.22"}}) {
        SCOPED_TRACE(c.linePrice);
        open(lineAt(c.linePrice, "0"));
        typeInto(page->discountField(), c.typed);
        EXPECT_EQ(rateText(), c.rate);
        SkuItem line = lineAt(c.linePrice, "0");
        line.price = page->result();
        EXPECT_EQ(line.price.price, std::string(c.linePrice));
        EXPECT_EQ(core_module::roundDecimalText(line.discountedPrice(), 2), c.typed);
        core_module::RouteHost::pop(page);
        ASSERT_TRUE(closed());
    }
}

// All cases share one sheet. Each brings one field into the refused state, tries to save and then
// mends it, so no older refusal is left to block Save in the next case.
TEST_F(GoodsModifyPriceTest, WhatAFieldCannotTakeStaysAsTypedWithItsMessageAndSaveWaitsForIt) {
    open(lineAt("100", "10"));
    struct Case {
        const char* name;
        core_module::PavuInputField* (GoodsModifyPricePage::*field)() const;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"a discount of 150", &GoodsModifyPricePage::discountRateField, "150",
         "Discount must be a number from 0 to 100 with at most 2 decimals."},
        {"a discount of -4", &GoodsModifyPricePage::discountRateField, "-4",
         "Discount must be a number from 0 to 100 with at most 2 decimals."},
        {"a price of 12 decimals", &GoodsModifyPricePage::priceField, "1.123456789012",
         "Price must be a number from 0 to 999999999 with at most 2 decimals."},
        {"a price of 31 digits", &GoodsModifyPricePage::priceField, "1234567890123456789012345678901",
         "Price must be a number from 0 to 999999999 with at most 2 decimals."},
        {"a price 1e30", &GoodsModifyPricePage::priceField, "1e30",
         "Price must be a number from 0 to 999999999 with at most 2 decimals."},
        {"a discounted price with letters", &GoodsModifyPricePage::discountField, "5a",
         "Discounted Price must be a number from 0 to 999999999 with at most 2 decimals."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core_module::PavuInputField* field = (page->*c.field)();
        // Watches a field that the typed one must not move: the rate for a price case, the price
        // for the others. Earlier cases have changed the texts, so it is read anew.
        const QString before = c.field == &GoodsModifyPricePage::priceField ? rateText() : priceText();
        typeInto(field, c.typed);
        EXPECT_EQ(field->textBox()->text(), QString::fromLatin1(c.typed));  // never rewritten
        ASSERT_TRUE(field->refusalLabel());
        EXPECT_EQ(field->refusalLabel()->text(), QString::fromLatin1(c.message));
        // the other fields do not follow a refused text
        EXPECT_EQ(c.field == &GoodsModifyPricePage::priceField ? rateText() : priceText(), before);
        // Removes the toast of the case before, which would end the wait below at once. Deleting a
        // null pointer does nothing.
        delete core_module::detail::currentToast();
        // taps until one passes the button's guard against a double tap: it tells the refusal
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            if (!core_module::detail::currentToast()) erpClick(page->saveButton());
            return core_module::detail::currentToast() != nullptr;
        }));
        EXPECT_FALSE(saved);
        ASSERT_TRUE(page);
        // mended, the message goes
        typeInto(field, "10");
        EXPECT_FALSE(field->refusalLabel());
    }
    // a discount of 100 is a whole discount
    typeInto(page->discountRateField(), "100");
    EXPECT_FALSE(page->discountRateField()->refusalLabel());
}

TEST_F(GoodsModifyPriceTest, TextReachingAFieldWithoutTheFocusIsTaken) {
    open(lineAt("100", "10"));
    typeInto(page->priceField(), "50");
    typeInto(page->discountRateField(), "10");
    ASSERT_EQ(discountText(), "45");
    // keys a reader sends to the discounted price while the price has the focus
    page->priceField()->textBox()->setFocus();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->priceField()->textBox()->hasFocus(); }));
    // QTest sends keys straight to the given widget, so they reach this box while the focus stays
    // on the price. With everything selected the first key replaces 45, and 40 of 50 gives a rate
    // of 20.
    page->discountField()->textBox()->selectAll();
    QTest::keyClicks(page->discountField()->textBox(), "40");
    EXPECT_EQ(discountText(), "40");
    EXPECT_EQ(rateText(), "20");
    erpClick(page->saveButton());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->discount.rate, "20");
}

TEST_F(GoodsModifyPriceTest, TheCloseButtonReturnsNothing) {
    open(lineAt("100", "10"));
    auto* sheet = qobject_cast<core_module::BottomSheetBox2*>(page->parentWidget());
    ASSERT_NE(sheet, nullptr);
    QWidget* close = nullptr;
    // The close button is found as the title bar's elevated button that is not Save. If there were
    // several, the last one found would be taken.
    for (auto* button : sheet->titleBar()->findChildren<core_module::TWElevatedButton*>())
        if (button != page->saveButton()) close = button;
    ASSERT_NE(close, nullptr);
    // An unsaved change is put in first, so the test shows that closing drops it without a report.
    typeInto(page->priceField(), "70");
    erpClick(close);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(saved.has_value());
}

}  // namespace
}  // namespace erp_module::test
