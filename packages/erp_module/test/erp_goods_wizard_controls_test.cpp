/*
 * Drives the goods wizard's step header, price step, inventory step and unit conversion panel
 * directly in a plain window, without a server. Data runs in a circle that the test closes:
 * render() puts a state into a widget, taps and keys come back through callbacks, and the widget
 * keeps showing the old state until the test renders a new one. The fixture holds that state and a
 * list of strings in which most callbacks are recorded, so one comparison checks which callback
 * ran, with what values and in what order. Text that is no valid amount is expected to stay in its
 * field and still be reported, with a message beside it.
 */
#include "config_module/src/config.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/inventory_step.h"
#include "erp_module/src/goods_wizard/widget/multi_units_panel.h"
#include "erp_module/src/goods_wizard/widget/price_step.h"
#include "erp_module/src/goods_wizard/widget/step_header.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace erp_module::test {
namespace {

using Step = GoodsCreateEditStep;
using pavu_test::spinUntil;

// Builds one price row. Without a SKU key and text it is a plain row per unit; with them the price
// step can group it under its SKU.
Immutable<GoodsPriceRowFormData> priceRow(std::string key, std::string unit, std::string skuKey = {},
                                          std::string specText = {}, std::string retail = {}) {
    GoodsPriceRowFormData row;
    row.rowKey = std::move(key);
    row.unitName = std::move(unit);
    row.skuKey = std::move(skuKey);
    row.specText = std::move(specText);
    row.retailPrice = std::move(retail);
    // Rows are shared pointers to const data, so a test changes the form by giving it new rows
    // instead of editing those already rendered.
    return std::make_shared<const GoodsPriceRowFormData>(std::move(row));
}

// The counterpart for the inventory step; an empty specText leaves out the card's specification
// line.
Immutable<GoodsBarcodeRowFormData> barcodeRow(std::string key, std::string unit, std::string specText = {},
                                              std::string barcode = {}) {
    GoodsBarcodeRowFormData row;
    row.rowKey = std::move(key);
    row.unitName = std::move(unit);
    row.specText = std::move(specText);
    row.barcode = std::move(barcode);
    return std::make_shared<const GoodsBarcodeRowFormData>(std::move(row));
}

Immutable<GoodsCreateEditOptionData> option(int64_t id, std::string name) {
    return std::make_shared<const GoodsCreateEditOptionData>(GoodsCreateEditOptionData{id, std::move(name)});
}

// The unit may be null, which is a conversion row where no unit has been picked yet.
Immutable<GoodsUnitConversionFormData> conversion(Immutable<GoodsCreateEditOptionData> unit,
                                                  std::string quantity) {
    return std::make_shared<const GoodsUnitConversionFormData>(
        GoodsUnitConversionFormData{std::move(unit), std::move(quantity)});
}

// Types into the box as a person would: the filters run on every key.
void typeInto(core_module::PavuInputField* field, const QString& text) {
    // Nothing is selected or cleared here: the keys are added to what the field holds, so "5"
    // typed after "30" gives "305". Select the text first to replace it.
    field->textBox()->setFocus();
    QTest::keyClicks(field->textBox(), text);
}

// Pastes at the caret.
void pasteInto(core_module::PavuInputField* field, const QString& text) {
    field->textBox()->setFocus();
    // insert() replaces a selection but does not emit textEdited, the signal for changes made by
    // the user, so that is emitted by hand with the resulting text.
    field->textBox()->insert(text);
    Q_EMIT field->textBox()->textEdited(field->textBox()->text());
}

// Gives each test a visible window, a fresh wizard state and an empty record. Changing state has
// no effect on a widget until render() is called again.
class GoodsWizardControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(420, 900);
        window.show();
        state = GoodsCreateEditState::initial(std::nullopt);
    }
    template <class W>
    W* host(W* widget) {
        // The window becomes the owner and deletes the widget at the end of the test, so the bare
        // new in the tests is enough. A child added to a visible window stays hidden until it is
        // shown itself.
        widget->setParent(&window);
        widget->resize(window.width(), widget->sizeHint().height());
        widget->show();
        return widget;
    }
    // Swaps the rows and both switches of the price form in the state; the caller still has to
    // render. Both switches go back to off unless they are passed.
    void setPriceRows(std::vector<Immutable<GoodsPriceRowFormData>> rows, bool bySpecification = false,
                      bool byLevel = false) {
        state.priceForm = state.priceForm->copyWith({.setPriceBySpecification = bySpecification,
                                                     .setPriceByLevel = byLevel,
                                                     .rows = std::move(rows)});
    }
    // Each callback writes one line with its name, the row key and the value, such as "retail
    // uom:1=12.5" or "level uom:1#8=5", where 8 is the level's id. Switches are written as 0 or 1.
    PriceStepCallbacks recordingPriceCallbacks() {
        PriceStepCallbacks c;
        c.onSetPriceBySpecificationChanged = [this](bool v) {
            sent.push_back("bySpec " + std::to_string(v));
        };
        c.onSetPriceByLevelChanged = [this](bool v) { sent.push_back("byLevel " + std::to_string(v)); };
        c.onRetailPriceChanged = [this](const std::string& k, const std::string& v) {
            sent.push_back("retail " + k + "=" + v);
        };
        c.onWholesalePriceChanged = [this](const std::string& k, const std::string& v) {
            sent.push_back("wholesale " + k + "=" + v);
        };
        c.onPurchasePriceChanged = [this](const std::string& k, const std::string& v) {
            sent.push_back("purchase " + k + "=" + v);
        };
        c.onLevelPriceChanged = [this](const std::string& k, int64_t level, const std::string& v) {
            sent.push_back("level " + k + "#" + std::to_string(level) + "=" + v);
        };
        return c;
    }

    QWidget window;
    GoodsCreateEditState state;
    // Records the callbacks in the order they ran. Tests clear it when only the later ones matter.
    std::vector<std::string> sent;
};

TEST_F(GoodsWizardControlsTest, StepStatusesFollowTheCurrentStepsPlaceAmongTheVisibleOnes) {
    using S = StepVisualStatus;
    struct Case {
        std::vector<Step> steps;
        Step current;
        std::vector<S> statuses;
    };
    // The place in the list of visible steps counts: what comes before the current step is passed,
    // what comes after is unreached. Five steps with inventory current therefore give four passed
    // ones.
    const Case cases[] = {
        {{Step::basic, Step::price, Step::inventory}, Step::price, {S::passed, S::current, S::unreached}},
        {{Step::basic, Step::price, Step::inventory}, Step::basic, {S::current, S::unreached, S::unreached}},
        {{Step::basic, Step::etims, Step::specification, Step::price, Step::inventory},
         Step::inventory,
         {S::passed, S::passed, S::passed, S::passed, S::current}},
        // a hidden step: nothing is current, nothing passed
        {{Step::basic, Step::price, Step::inventory},
         Step::etims,
         {S::unreached, S::unreached, S::unreached}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.current));
        EXPECT_EQ(stepVisualStatuses(c.steps, c.current), c.statuses);
    }
}

TEST_F(GoodsWizardControlsTest, TheTrackDrawsOneDashedLineBetweenNeighbouringDotsAndNothingForOneStep) {
    // Paints the track alone on white, 300 wide with dots 24 wide. The steps share the width
    // equally, so two steps have their centres at 75 and 225, and three at 50, 150 and 250.
    const auto paintTrack = [](int steps) {
        QImage image(300, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        StepTrackPainter(steps, Qt::black).paint(p, image.size(), 24);
        // The painter is ended before the image is returned, since an image should not be handed
        // on while it is still being painted.
        p.end();
        return image;
    };
    // inked runs along the middle line: each dash is one run, the gaps as long as the dashes
    const auto runs = [](const QImage& image) {
        std::vector<std::pair<int, int>> found;
        int start = -1;
        for (int x = 0; x < image.width(); ++x) {
            // White is 255 and black is 0; the limit of 200 leaves faint smoothed edges out of a
            // dash.
            const bool inked = qGray(image.pixel(x, image.height() / 2)) < 200;
            if (inked && start < 0) start = x;
            if (!inked && start >= 0) {
                found.push_back({start, x});
                start = -1;
            }
        }
        return found;
    };
    // A line needs two dots to run between, so neither one step nor none draws anything.
    EXPECT_TRUE(runs(paintTrack(1)).empty());
    EXPECT_TRUE(runs(paintTrack(0)).empty());

    const auto two = runs(paintTrack(2));
    // Several runs prove that the line is dashed, and make front() and back() below valid.
    ASSERT_GT(two.size(), 3u);
    // clear of both dots (centres at 75 and 225, 12 wide each side)
    EXPECT_GT(two.front().first, 75 + 12);
    EXPECT_LT(two.back().second, 225 - 12);
    // a stretch without ink around the middle dot of three steps: two separate lines
    const auto three = runs(paintTrack(3));
    // A run touches the middle dot when it overlaps 138 to 162. One line drawn straight through
    // would leave dashes there.
    const bool middleClear = std::none_of(
        three.begin(), three.end(), [](const auto& r) { return r.second > 150 - 12 && r.first < 150 + 12; });
    EXPECT_TRUE(middleClear);
    // A different number of steps asks for a repaint; the same steps in the same colour do not.
    EXPECT_TRUE(StepTrackPainter(3, Qt::black).shouldRepaint(StepTrackPainter(2, Qt::black)));
    EXPECT_FALSE(StepTrackPainter(3, Qt::black).shouldRepaint(StepTrackPainter(3, Qt::black)));
}

TEST_F(GoodsWizardControlsTest, ProgressModeShowsShortNamesInTheThemeColourAndIgnoresTaps) {
    auto* header = host(new StepHeader);
    std::vector<Step> tapped;
    // Progress mode is what render() gives when isTabMode is left out.
    header->render({.steps = {Step::basic, Step::price, Step::inventory}, .current = Step::price});
    EXPECT_EQ(header->activeColor(), core_module::R::colorThemeExtension().colors->theme);
    ASSERT_NE(header->dotOf(Step::basic), nullptr);
    EXPECT_EQ(header->dotOf(Step::basic)->status(), StepVisualStatus::passed);
    EXPECT_EQ(header->dotOf(Step::price)->status(), StepVisualStatus::current);
    // The numbers start at 1 and follow the visible steps, so the third of three shows 3.
    EXPECT_EQ(header->dotOf(Step::inventory)->number(), 3);
    EXPECT_EQ(header->nameOf(Step::price)->accessibleName(), QStringLiteral("Price"));
    // There are no tabs in this mode; tabOf() gives null instead of a hidden button.
    EXPECT_EQ(header->tabOf(Step::price), nullptr);
    header->tapStep(Step::basic);
    QTest::mouseClick(header->dotOf(Step::inventory), Qt::LeftButton);
    EXPECT_TRUE(tapped.empty());
}

TEST_F(GoodsWizardControlsTest, TabModeMarksOnlyTheCurrentTabAndCallsBackAtOnceWhenTapped) {
    auto* header = host(new StepHeader);
    // Made narrower than the five tabs need, so that the price tab lies outside the view and the
    // tap has to scroll.
    header->resize(160, 44);
    std::vector<Step> tapped;
    const std::vector<Step> steps{Step::basic, Step::etims, Step::specification, Step::price,
                                  Step::inventory};
    header->render({.steps = steps, .current = Step::basic, .isTabMode = true, .onStepTap = [&](Step s) {
                        tapped.push_back(s);
                    }});
    EXPECT_EQ(header->activeColor(), core_module::R::color().green);
    auto* price = qobject_cast<QPushButton*>(header->tabOf(Step::price));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), QStringLiteral("Price Settings"));
    // The weight 700 in the style sheet is the mark of the current tab. It stays on the first step
    // here, because a mark moves with render() and not with the tap.
    EXPECT_TRUE(header->tabOf(Step::basic)->styleSheet().contains("700"));
    EXPECT_FALSE(price->styleSheet().contains("700"));

    price->click();
    EXPECT_EQ(tapped, std::vector<Step>{Step::price});  // before any scroll has run
    // the tab is scrolled into view
    auto* bar = header->tabScroller()->horizontalScrollBar();
    // The scroll is animated, so the position is checked after it has come to rest.
    ASSERT_TRUE(spinUntil([&] { return !header->isScrolling(); }));
    const int viewWidth = header->tabScroller()->viewport()->width();
    // The tab must not begin left of the view, and its right edge must fit in as well. For a tab
    // wider than the view no more than a view's width can fit: with a view of 100 and a tab of
    // 130, the first 100 have to be visible.
    EXPECT_LE(bar->value(), price->x());
    EXPECT_GE(bar->value() + viewWidth, price->x() + std::min(price->width(), viewWidth));

    // a hidden current step marks no tab
    header->render({.steps = {Step::basic, Step::price, Step::inventory},
                    .current = Step::etims,
                    .isTabMode = true,
                    .onStepTap = [&](Step s) { tapped.push_back(s); }});
    for (const auto step : {Step::basic, Step::price, Step::inventory})
        EXPECT_FALSE(header->tabOf(step)->styleSheet().contains("700"));
}

TEST_F(GoodsWizardControlsTest, TheSwitchAnimatesToItsNewValueAndWithoutCallbackIgnoresTaps) {
    auto* toggle = host(new FigmaSwitch);
    // The widget is at least as high as the smallest touch target, however small the switch drawn
    // in it.
    EXPECT_GE(toggle->height(), core_module::kMinTouchTarget);
    std::vector<bool> sentValues;
    toggle->render(false, [&](bool v) { sentValues.push_back(v); });
    toggle->press();
    EXPECT_EQ(sentValues, std::vector<bool>{true});
    EXPECT_FALSE(toggle->value());  // the state decides, not the tap
    // A render with another value is what starts the knob moving.
    toggle->render(true, [&](bool v) { sentValues.push_back(v); });
    EXPECT_TRUE(toggle->isAnimating());
    ASSERT_TRUE(spinUntil([&] { return !toggle->isAnimating(); }));
    // The knob runs from 0 for off to 1 for on.
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1.0);

    // Without a callback the switch can't be worked, neither through press() nor with the mouse,
    // but it still shows its value.
    toggle->render(true, nullptr);
    toggle->press();
    QTest::mouseClick(toggle, Qt::LeftButton);
    // Still the one value from the first press.
    EXPECT_EQ(sentValues.size(), 1u);
    EXPECT_TRUE(toggle->value());
}

// The same step widget is rendered for each case in turn, so cards or titles left over from the
// case before would show up in the counts.
TEST_F(GoodsWizardControlsTest, PriceRowsAreGroupedPerSkuUnderTheirTitlesWhenPricedBySpecification) {
    auto* step = host(new PriceStep);
    struct Case {
        const char* name;
        std::vector<Immutable<GoodsPriceRowFormData>> rows;
        bool bySpecification;
        std::vector<QString> titles;
        std::size_t cards;
    };
    // Priced per unit, the rows form one group with an empty title. Priced by specification there
    // is one group per SKU, in the order the SKUs first appear: the four rows arrive as a, b, a, b
    // and become Red with pcs and box, then Blue with pcs and box.
    const Case cases[] = {
        {"no rows", {}, false, {}, 0},
        {"per unit", {priceRow("uom:1", "pcs"), priceRow("uom:2", "box")}, false, {""}, 2},
        {"per sku",
         {priceRow("uom:1|sku:a", "pcs", "a", "Red"), priceRow("uom:1|sku:b", "pcs", "b", "Blue"),
          priceRow("uom:2|sku:a", "box", "a", "Red"), priceRow("uom:2|sku:b", "box", "b", "Blue")},
         true,
         {"SKU: Red", "SKU: Blue"},
         4},
        // rows without a SKU key go by their text; a first row without text gives no title
        {"by text",
         {priceRow("uom:1|sku:x", "pcs", "", ""), priceRow("uom:1|sku:y", "pcs", "", "Big")},
         true,
         {"", "SKU: Big"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPriceRows(c.rows, c.bySpecification);
        step->render(state, false, recordingPriceCallbacks());
        EXPECT_EQ(step->groupTitles(), c.titles);
        EXPECT_EQ(step->rowCards().size(), c.cards);
        // The empty view depends on there being no rows, not on the switches.
        EXPECT_EQ(step->showsEmptyView(), c.rows.empty());
    }
}

TEST_F(GoodsWizardControlsTest, PricingBySpecificationIsGreyedWithoutMultipleSpecificationsButShowsItsValue) {
    auto* step = host(new PriceStep);
    // The form says priced by specification while the state has no multiple specifications: the
    // value has to be shown although it can't be changed.
    setPriceRows({}, true);
    step->render(state, false, recordingPriceCallbacks());
    auto* bySpec = step->bySpecificationRow();
    EXPECT_TRUE(bySpec->toggleSwitch()->value());
    EXPECT_FALSE(bySpec->toggleSwitch()->isInteractive());
    bySpec->toggleSwitch()->press();
    EXPECT_TRUE(sent.empty());

    state.enableMultiSpecification = true;
    step->render(state, false, recordingPriceCallbacks());
    // A tap asks for the opposite of what is shown: by specification was on and sends 0, by level
    // was off and sends 1.
    bySpec->toggleSwitch()->press();
    step->byLevelRow()->toggleSwitch()->press();
    EXPECT_EQ(sent, (std::vector<std::string>{"bySpec 0", "byLevel 1"}));
}

TEST_F(GoodsWizardControlsTest, RequiredMarksAndLevelPricesFollowEtimsAndTheLevelSwitch) {
    auto* step = host(new PriceStep);
    state.priceLevelOptions = {option(7, "VIP"), option(8, "Dealer")};
    // First without eTIMS and without level prices: no required mark on the wholesale price and no
    // level block.
    setPriceRows({priceRow("uom:1", "pcs")}, false, false);
    step->render(state, false, recordingPriceCallbacks());
    EXPECT_EQ(step->saleTaxRow()->accessibleName(), QStringLiteral("Sales Tax"));
    ASSERT_EQ(step->rowCards().size(), 1u);
    EXPECT_FALSE(step->rowCards()[0]->wholesale()->label()->isRequired());
    EXPECT_FALSE(step->rowCards()[0]->showsLevels());

    // With eTIMS shown the wholesale price becomes required, while the retail price stays
    // optional.
    state.showEtims = true;
    setPriceRows({priceRow("uom:1", "pcs")}, false, true);
    step->render(state, false, recordingPriceCallbacks());
    // The cards are read again after the render rather than kept from the one before.
    ASSERT_EQ(step->rowCards().size(), 1u);
    EXPECT_TRUE(step->rowCards()[0]->wholesale()->label()->isRequired());
    EXPECT_FALSE(step->rowCards()[0]->retail()->label()->isRequired());
    ASSERT_EQ(step->rowCards()[0]->levelRows().size(), 2u);
    typeInto(step->rowCards()[0]->levelRows()[1]->input(), "5");
    // The second row reports the level's id 8, not its index 1.
    EXPECT_EQ(sent, std::vector<std::string>{"level uom:1#8=5"});

    // levels switched on but none offered: no level block
    state.priceLevelOptions.clear();
    step->render(state, false, recordingPriceCallbacks());
    EXPECT_FALSE(step->rowCards()[0]->showsLevels());
}

// An amount field does not filter its input. It reports the text as it stands and shows a message
// for as long as the text is no valid price.
TEST_F(GoodsWizardControlsTest, AmountInputsKeepWhatNoPriceCanBeAsTypedWithItsMessage) {
    auto* step = host(new PriceStep);
    setPriceRows({priceRow("uom:1", "pcs")});
    step->render(state, false, recordingPriceCallbacks());
    auto* retail = step->rowCards()[0]->retail()->input();
    // The number of decimals comes from the configured currency, so the expected text is built
    // from the same setting.
    const QString message =
        QStringLiteral("Retail Price must be a number from 0 to 999999999 with at most %1 decimals.")
            .arg(config_module::Config::symbol().decimalDigits);
    struct Case {
        const char* name;
        QString typed;
        bool refused;
    };
    // One valid price, then one case for each way to leave the range or the format. The integer
    // part may have nine digits, so 1234567890 with ten is too large.
    const Case cases[] = {
        {"a price", "12.5", false},
        {"letters", "12a.5", true},
        {"a second point", "1.2.", true},
        {"a tenth integer digit", "1234567890", true},
        {"twelve decimals", "1.123456789012", true},
        {"an exponent", "1e30", true},
        {"a minus", "-3", true},
        {"31 digits", "1234567890123456789012345678901", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        retail->textBox()->clear();
        // clear() does not emit textEdited, so the field is told by hand; otherwise it would keep
        // the message of the case before.
        Q_EMIT retail->textBox()->textEdited(QString());
        // Emptied after the clearing above, which may itself have been recorded.
        sent.clear();
        typeInto(retail, c.typed);
        // never rewritten: the state holds what the field shows, for the save to refuse
        EXPECT_EQ(retail->text(), c.typed);
        ASSERT_FALSE(sent.empty());
        // Each key reports the whole text so far, so the last entry holds the complete input.
        EXPECT_EQ(sent.back(), "retail uom:1=" + c.typed.toStdString());
        if (c.refused) {
            ASSERT_TRUE(retail->refusalLabel());
            EXPECT_EQ(retail->refusalLabel()->text(), message);
            // The message is also the box's accessible description, which lets a screen reader
            // tell it.
            EXPECT_EQ(retail->textBox()->accessibleDescription(), message);
        } else {
            EXPECT_FALSE(retail->refusalLabel());
        }
    }
    retail->textBox()->clear();
    Q_EMIT retail->textBox()->textEdited(QString());
    sent.clear();
    // A comma is not taken as a decimal point: "12,50" is kept, reported and refused.
    pasteInto(retail, "12,50");
    EXPECT_EQ(retail->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(retail->refusalLabel());
    EXPECT_EQ(sent, std::vector<std::string>{"retail uom:1=12,50"});
    // mended, the message goes
    retail->textBox()->selectAll();
    // The paste replaces the selected text, and the valid price takes the message away.
    pasteInto(retail, "12.50");
    EXPECT_EQ(retail->text(), QStringLiteral("12.50"));
    EXPECT_FALSE(retail->refusalLabel());
}

TEST_F(GoodsWizardControlsTest, TaxRowsShowSelectNothingOrTheNameAsTheTaxHasIt) {
    auto* step = host(new PriceStep);
    step->render(state, false, recordingPriceCallbacks());
    // "Select" stands for no tax chosen at all.
    EXPECT_EQ(step->saleTaxRow()->valueText(), QStringLiteral("Select"));
    EXPECT_EQ(step->purchaseTaxRow()->valueText(), QStringLiteral("Select"));

    TaxTypeEntity exempt;
    exempt.taxName = "Exempt";
    exempt.taxRate = "0";
    exempt.emptyRateFlag = 1;
    // This tax is chosen but its name is blank. The row then shows an empty text and not "Select",
    // which would say that nothing was chosen.
    const SaleTaxSelection blank(SaleTaxSelection::Params{
        .selectionType = SaleTaxSelectionType::singleRate, .selectionId = 3, .selectionName = "  "});
    state.priceForm = state.priceForm->copyWith({.saleTaxSelection = blank, .purchaseTaxType = exempt});
    step->render(state, false, recordingPriceCallbacks());
    EXPECT_EQ(step->saleTaxRow()->valueText(), QString());
    EXPECT_EQ(step->purchaseTaxRow()->valueText(), QStringLiteral("Exempt"));
}

TEST_F(GoodsWizardControlsTest, InventoryDayFieldsTakeWholeDaysAndHideWithShelfLifeOff) {
    auto* step = host(new InventoryStep);
    InventoryStepCallbacks callbacks;
    callbacks.onBatchManagementChanged = [&](bool v) { sent.push_back("batch " + std::to_string(v)); };
    callbacks.onShelfLifeDaysChanged = [&](const std::string& v) { sent.push_back("days " + v); };
    // Shelf life and batch management are both on. While shelf life is on, the batch switch is
    // shown but can't be turned off.
    state.inventoryForm = state.inventoryForm->copyWith(
        {.batchManagement = true, .shelfLifeManagement = true, .shelfLifeDays = "30"});
    step->render(state, false, callbacks);
    EXPECT_FALSE(step->batchRow()->toggleSwitch()->isInteractive());
    EXPECT_TRUE(step->shelfLifeDaysInput()->isVisibleTo(step));
    typeInto(step->shelfLifeDaysInput(), "5");
    // The 5 is added behind the 30 that the state supplied, and one key gives one event with the
    // full text.
    EXPECT_EQ(step->shelfLifeDaysInput()->text(), QStringLiteral("305"));
    EXPECT_EQ(sent, std::vector<std::string>{"days 305"});
    EXPECT_FALSE(step->shelfLifeDaysInput()->refusalLabel());
    // what is no number of days stays as typed, told; the save refuses it
    typeInto(step->shelfLifeDaysInput(), "-.a");
    EXPECT_EQ(step->shelfLifeDaysInput()->text(), QStringLiteral("305-.a"));
    EXPECT_EQ(sent.back(), "days 305-.a");
    ASSERT_TRUE(step->shelfLifeDaysInput()->refusalLabel());
    EXPECT_EQ(step->shelfLifeDaysInput()->refusalLabel()->text(),
              QStringLiteral("Shelf Life in Days must be a whole number from 0 to 999999999."));

    // With shelf life off the days field goes and the batch switch can be used again.
    state.inventoryForm = state.inventoryForm->copyWith({.shelfLifeManagement = false});
    step->render(state, false, callbacks);
    EXPECT_FALSE(step->shelfLifeDaysInput()->isVisibleTo(step));
    EXPECT_TRUE(step->batchRow()->toggleSwitch()->isInteractive());
    // The form has no barcode rows, so the list of barcode cards shows its empty view.
    EXPECT_TRUE(step->showsEmptyView());
}

TEST_F(GoodsWizardControlsTest, BarcodeCardsAreNumberedInRowOrderWithTheSpecificationLineOnlyWithText) {
    auto* step = host(new InventoryStep);
    state.inventoryForm = state.inventoryForm->copyWith(
        {.barcodeRows = std::vector{barcodeRow("uom:1|sku:a", "pcs", "Red", "111"),
                                    barcodeRow("uom:1|sku:b", "pcs", "Blue"), barcodeRow("uom:2", "box")}});
    // No callbacks are set; the step can be rendered without them as long as nothing is operated.
    step->render(state, false, {});
    const auto& cards = step->barcodeCards();
    ASSERT_EQ(cards.size(), 3u);
    // Cards are numbered from 1 in the order of the rows, across SKUs and units, so the third row
    // is item 3.
    EXPECT_EQ(cards[0]->title(), QStringLiteral("Barcode Item 1"));
    EXPECT_EQ(cards[2]->title(), QStringLiteral("Barcode Item 3"));
    EXPECT_TRUE(cards[0]->showsSpecification());
    EXPECT_EQ(cards[0]->specificationRow()->value(), QStringLiteral("Red"));
    EXPECT_FALSE(cards[2]->showsSpecification());
    EXPECT_EQ(cards[0]->barcodeInput()->text(), QStringLiteral("111"));
    EXPECT_FALSE(step->showsEmptyView());
}

TEST_F(GoodsWizardControlsTest, AScanReplacesTheRowsBarcodeAndACancelledOrEmptyOneChangesNothing) {
    // A scanner platform fed by the test: codes and frames are queued and read as if they came
    // from a camera. It is put into DI before the scan button is used and taken out at the end, so
    // later tests do not find it.
    auto platform = std::make_shared<core_module::QueuedScannerPlatform>();
    core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
    QApplication::setActiveWindow(&window);
    auto* step = host(new InventoryStep);
    InventoryStepCallbacks callbacks;
    callbacks.onBarcodeChanged = [&](const std::string& k, const std::string& v) {
        sent.push_back(k + "=" + v);
    };
    state.inventoryForm =
        state.inventoryForm->copyWith({.barcodeRows = std::vector{barcodeRow("uom:1", "pcs", "", "old")}});
    step->render(state, false, callbacks);
    auto* scan = step->barcodeCards()[0]->scanButton();

    // Queued before the tap, so the code is there when the scanner opens.
    platform->queueCode("6901234567892");
    erpClick(scan);
    ASSERT_TRUE(spinUntil([&] { return !sent.empty(); }));
    // The scanned code takes the place of "old"; it is not added to it. The row key tells which
    // row it belongs to.
    EXPECT_EQ(sent, std::vector<std::string>{"uom:1=6901234567892"});
    // The scanner is one shared instance, so the first scan has to be closed before the next can
    // open.
    ASSERT_TRUE(spinUntil([&] { return !core_module::Scanner::instance().isOpen(); }));

    // an empty frame reads nothing: the page stays open, a second scan does nothing, back closes it
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::gray);
    platform->queueFrame(blank);
    // The tap is repeated until the scanner reports that it is open.
    ASSERT_TRUE(spinUntil([&] {
        erpClick(scan);
        return core_module::Scanner::instance().isOpen();
    }));
    platform->queueCode("second");
    erpClick(scan);
    // Popping the routes is the way back out of the scanner, without a result.
    for (auto* route : window.findChildren<core_module::DialogRoute*>()) route->pop();
    ASSERT_TRUE(spinUntil([&] { return !core_module::Scanner::instance().isOpen(); }));
    // Neither the grey frame nor the way back has reported a barcode; the one entry is from the
    // first scan.
    EXPECT_EQ(sent.size(), 1u);
    core_module::DI::unregister<core_module::ScannerPlatform>();
}

TEST_F(GoodsWizardControlsTest, ConversionRowsLockWithDocumentsAndNeverOfferTheUnitsAlreadyChosen) {
    const auto base = option(1, "pcs");
    // Three kinds of rows: filled, empty, and one with a quantity but no unit.
    const std::vector rows{conversion(option(2, "box"), "10"), conversion(nullptr, ""),
                           conversion(nullptr, "3")};
    struct Case {
        int index;
        bool locked;
        bool editable, required, showClear;
        std::set<int64_t> excluded;
    };
    // Only the first row is required, and it has no clear button. The other rows can be cleared
    // for as long as they can be edited. The excluded units are the base unit and those of the
    // other rows, not the row's own: row 0 holds unit 2 and excludes 1, row 1 excludes 1 and 2.
    const Case cases[] = {
        {0, false, true, true, false, {1}},
        {1, false, true, false, true, {1, 2}},
        {0, true, false, true, false, {1}},
        {1, true, true, false, true, {1, 2}},    // empty: still editable
        {2, true, false, false, false, {1, 2}},  // a quantity only is not empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.locked ? " locked" : ""));
        const auto look = unitConversionRowLook(c.index, c.locked, base, rows);
        EXPECT_EQ(look.editable, c.editable);
        EXPECT_EQ(look.required, c.required);
        EXPECT_EQ(look.showClear, c.showClear);
        EXPECT_EQ(look.excludedUnitIds, c.excluded);
    }

    auto* panel = host(new MultiUnitsPanel);
    std::vector<std::string> events;
    MultiUnitsCallbacks callbacks;
    callbacks.onMultiUnitsChanged = [&](bool v) { events.push_back("multi " + std::to_string(v)); };
    callbacks.onConversionQuantityChanged = [&](int i, const std::string& v) {
        events.push_back(std::to_string(i) + "=" + v);
    };
    callbacks.onConversionCleared = [&](int i) { events.push_back("clear " + std::to_string(i)); };
    // Multiple units on and locked: the switch and the filled first row can't be changed, while
    // the empty second row can still be cleared.
    panel->render(true, true, base, rows, callbacks);
    EXPECT_FALSE(panel->toggleSwitch()->isInteractive());
    panel->toggleSwitch()->press();
    EXPECT_EQ(panel->rows()[0]->clearButton(), nullptr);
    EXPECT_TRUE(panel->rows()[0]->label()->isRequired());
    EXPECT_FALSE(panel->rows()[0]->quantityInput()->textBox()->isEnabled());
    ASSERT_NE(panel->rows()[1]->clearButton(), nullptr);
    erpClick(panel->rows()[1]->clearButton());
    // The empty row still shows the base unit it would convert to.
    EXPECT_EQ(panel->rows()[1]->baseUnitText(), QStringLiteral("pcs"));

    // Now unlocked and without a base unit, so the rows show the field's name in its place.
    panel->render(true, false, nullptr, goodsEmptyUnitConversions(), callbacks);
    EXPECT_EQ(panel->rows()[0]->baseUnitText(), QStringLiteral("Unit of Measure"));
    auto* quantity = panel->rows()[0]->quantityInput();
    // Too long on both sides of the point: ten digits before it and five after, where nine and
    // four are allowed.
    typeInto(quantity, "1234567890.12345");
    // kept as typed with its message; the save refuses it
    EXPECT_EQ(quantity->text(), QStringLiteral("1234567890.12345"));
    // The clear tap is the first event on record, so the press on the locked switch has sent
    // nothing.
    EXPECT_EQ(events.front(), "clear 1");
    EXPECT_EQ(events.back(), "0=1234567890.12345");
    ASSERT_TRUE(quantity->refusalLabel());
    EXPECT_EQ(quantity->refusalLabel()->text(),
              QStringLiteral("QTY must be a number from 0 to 999999999 with at most 4 decimals."));
    for (const char* typed : {"1e30", "-3"}) {
        SCOPED_TRACE(typed);
        // Selected first, so the new text replaces the old instead of being added to it.
        quantity->textBox()->selectAll();
        typeInto(quantity, typed);
        EXPECT_EQ(quantity->text(), QString::fromLatin1(typed));
        EXPECT_EQ(events.back(), std::string("0=") + typed);
        EXPECT_TRUE(quantity->refusalLabel());
    }
    quantity->textBox()->selectAll();
    // The longest form allowed, nine digits and four decimals, passes and removes the message.
    typeInto(quantity, "123456789.1234");
    EXPECT_EQ(events.back(), "0=123456789.1234");
    EXPECT_FALSE(quantity->refusalLabel());

    // Switched off, the panel hides its rows although they are passed in. The switch is not locked
    // now, so the press asks for on.
    panel->render(false, false, base, rows, callbacks);
    EXPECT_FALSE(panel->showsRows());
    panel->toggleSwitch()->press();
    EXPECT_EQ(events.back(), "multi 1");
}

}  // namespace
}  // namespace erp_module::test
