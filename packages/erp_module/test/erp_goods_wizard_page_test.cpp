/*
 * Drives the goods create and edit page through a real window, bloc and served back end fixture,
 * and checks the rules for its confirmation questions on hand-built states. Page tests open the
 * page first, send events or press widgets, and poll with spinUntil, because state, steps, toasts
 * and dialogs may change only after the event loop has run. Bloc state and visible widgets are
 * compared side by side, so a page that stops following its state fails. The last test needs no
 * page and calls the question predicates directly.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/screen/goods_create_edit_flow.h"
#include "erp_module/src/goods_wizard/screen/goods_create_edit_page.h"
#include "erp_module/src/goods_wizard/widget/step_header.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/input/pavu_input_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace erp_module::test {
namespace {

using Step = GoodsCreateEditStep;
using pavu_test::spinUntil;
namespace ev = goods_create_edit;

Immutable<GoodsCreateEditOptionData> flowOption(int64_t id) {
    return std::make_shared<const GoodsCreateEditOptionData>(GoodsCreateEditOptionData{id, "u"});
}

// The helpers below dereference page without a null check, so a test must call openPage before any
// of them. Window, navigator, root stack, toast and click helpers come from the base fixture.
class GoodsWizardPageTest : public ErpServedSheetTest {
protected:
    // Works from the inside out: dialogs, then the page, then pending deletions, and the base
    // fixture last, because the first steps still use its window.
    void TearDown() override {
        for (auto* route : window.findChildren<core_module::DialogRoute*>()) route->pop();
        delete page;
        // Objects released with deleteLater go only when a DeferredDelete event is delivered. No
        // event loop runs here, so those events are sent by hand before the base fixture is torn
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ErpServedSheetTest::TearDown();
    }
    // The page on a route of its own, its initial load ended.
    GoodsCreateEditPage* openPage(std::optional<int64_t> goodsId = std::nullopt) {
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("GoodsCreateEditRoute")));
        page = new GoodsCreateEditPage(goodsId);
        window.layout()->addWidget(page);
        page->show();
        // No running handler means the initial load has ended, so later events do not race with
        // it. EXPECT is used because a gtest ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
        return page;
    }
    // Gives an empty string while there is no primary button, so a comparison fails or keeps
    // polling instead of dereferencing null.
    QString primaryText() const {
        return page->primaryButton() ? page->primaryButton()->accessibleName() : QString();
    }
    GoodsCreateEditStep shownStep() const { return goodsCurrentVisibleStep(page->bloc()->state()); }
    // Types real key strokes into the text box, so the path from widget to bloc is tested too. It
    // returns once the state is dirty, which the leave question depends on.
    void typeName(const QString& text) {
        auto* box = page->content()->basicStep()->productNameInput()->textBox();
        box->setFocus();
        QTest::keyClicks(box, text);
        ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().isDirty; }));
    }
    // The open dialog's button of that name.
    QWidget* dialogButton(const QString& name) const {
        // Hidden buttons are skipped, and no match gives null, which lets callers poll until the
        // dialog appears.
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            for (auto* button : route->findChildren<core_module::detail::ButtonBox*>())
                if (button->isVisible() &&
                    (button->accessibleName() == name || core_module::visibleTextOf(*button) == name))
                    return button;
        return nullptr;
    }
    int openDialogs() const {
        const auto routes = window.findChildren<core_module::DialogRoute*>();
        return int(std::count_if(routes.begin(), routes.end(), [](QWidget* r) { return r->isVisible(); }));
    }

    // A QPointer turns null when the page is destroyed elsewhere, for example once its route
    // closes, so the delete in TearDown then does nothing.
    QPointer<GoodsCreateEditPage> page;
};

TEST_F(GoodsWizardPageTest, CreatingWalksTheShownStepsWithNextAndPreviousAndEndsOnSave) {
    openPage();
    EXPECT_FALSE(page->header()->isTabMode());
    EXPECT_EQ(page->previousButton(), nullptr);
    EXPECT_EQ(primaryText(), QStringLiteral("Next"));
    EXPECT_TRUE(page->allowsSystemPop());  // nothing typed yet: a back leaves at once
    // an empty name: the first problem is toasted and the step stays
    page->next();
    ASSERT_TRUE(spinUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(shownStep(), Step::basic);
    BaseCategoryEntity flour;
    flour.id = 21;
    flour.pid = 0;
    flour.name = "Flour";
    auto* bloc = page->bloc();
    bloc->add(ev::ChangeProductName{"Maize"});
    bloc->add(ev::ChangeCategory{flour});
    const GoodsEtimsOptionData code{1, "KE", "Kenya", ""};
    bloc->add(ev::ChangeEtimsPackagingUnit{code});
    bloc->add(ev::ChangeEtimsQuantityUnit{code});
    bloc->add(ev::ChangeEtimsOriginCountry{code});
    bloc->add(ev::ChangeEtimsItemClassificationCode{code});
    // Waits on the last event added, so the visible steps are read from a state that has the eTIMS
    // codes.
    ASSERT_TRUE(spinUntil([&] { return bloc->state().etimsForm->itemClassificationCode.has_value(); }));
    const auto steps = goodsVisibleSteps(bloc->state());
    // With at least three steps the walk passes a middle one, and the index size - 2 used at the
    // end is not the first step.
    ASSERT_GE(steps.size(), 3u);
    // Starts at 1 because step 0 is already on screen; each pass presses Next once and expects
    // steps[i].
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i] == Step::inventory) {  // the price check: a sales tax, wholesale prices with eTIMS
            bloc->add(ev::ChangeSaleTaxRate{SaleTaxSelection(SaleTaxSelection::Params{
                .selectionType = SaleTaxSelectionType::singleRate, .selectionId = 1})});
            for (const auto& row : bloc->state().priceForm->rows)
                bloc->add(ev::ChangePriceRowWholesalePrice{row->rowKey, "90"});
            // The prices were set per row, yet the wait is on the form's own wholesale price,
            // which must read 90 before Next is pressed.
            ASSERT_TRUE(spinUntil([&] { return bloc->state().priceForm->wholesalePrice == "90"; }));
        }
        // On failure the message carries the expected step's number and the toast text, which
        // shows why the page stayed.
        page->next();
        ASSERT_TRUE(spinUntil([&] { return shownStep() == steps[i] && page->previousButton(); }))
            << int(steps[i]) << " " << toastText().toStdString();
    }
    ASSERT_TRUE(spinUntil([&] { return primaryText() == QStringLiteral("Save"); }));
    EXPECT_EQ(page->content()->shownStep(), page->content()->inventoryStep());
    page->previous();
    ASSERT_TRUE(spinUntil([&] { return primaryText() == QStringLiteral("Next"); }));
    // Previous goes back one visible step: with four steps, from index 3 to index 2.
    EXPECT_EQ(shownStep(), steps[steps.size() - 2]);
}

TEST_F(GoodsWizardPageTest, EditingShowsTabsAndATapShowsThatTab) {
    openPage(511);
    EXPECT_TRUE(page->header()->isTabMode());
    EXPECT_EQ(primaryText(), QStringLiteral("Save"));
    EXPECT_EQ(page->previousButton(), nullptr);
    // The cast gives null if the tab is missing or is not a push button, and the assertion stops
    // the test before the click.
    auto* price = qobject_cast<QPushButton*>(page->header()->tabOf(Step::price));
    ASSERT_NE(price, nullptr);
    price->click();
    ASSERT_TRUE(spinUntil([&] { return page->content()->shownStep() == page->content()->priceStep(); }));
    EXPECT_EQ(page->bloc()->state().currentTab, Step::price);
}

TEST_F(GoodsWizardPageTest, ADirtyPageAsksOnceBeforeItIsLeftAndOnlyDiscardCloses) {
    openPage();
    // Counted with the page's route already pushed but no dialog open, so it is the baseline for
    // both outcomes: unchanged after Cancel, one less after Discard.
    const auto routes = root->stack().size();
    typeName("Maize");
    // Besides answering false, this call raises the question on a dirty page, so calling it twice
    // must still leave one dialog.
    EXPECT_FALSE(page->allowsSystemPop());
    EXPECT_FALSE(page->allowsSystemPop());  // a quick second back
    ASSERT_TRUE(spinUntil([&] { return dialogButton(QStringLiteral("Discard")) != nullptr; }));
    EXPECT_EQ(openDialogs(), 1);
    erpClick(dialogButton(QStringLiteral("Cancel")));
    ASSERT_TRUE(spinUntil([&] { return openDialogs() == 0; }));
    EXPECT_EQ(root->stack().size(), routes);
    EXPECT_EQ(page->bloc()->state().basicForm->productName, "Maize");

    // the app bar's back asks too; backs while the question shows ask nothing more
    ASSERT_TRUE(spinUntil([&] {
        page->back();
        return dialogButton(QStringLiteral("Discard")) != nullptr;
    }));
    // The poll above may have called back() several times, so a count of one shows that repeats
    // open no second dialog.
    EXPECT_EQ(openDialogs(), 1);
    erpClick(dialogButton(QStringLiteral("Discard")));
    ASSERT_TRUE(spinUntil([&] { return root->stack().size() == routes - 1; }));
}

TEST_F(GoodsWizardPageTest, AQuestionCancelledSendsNothingAndConfirmedSendsTheEvent) {
    openPage();
    GoodsUnitData piece;
    piece.goodUnitId = 30;
    piece.name = "Piece";
    GoodsUnitData dozen;
    dozen.goodUnitId = 31;
    dozen.name = "Dozen";
    auto* bloc = page->bloc();
    bloc->add(ev::ChangeUnit{piece});
    bloc->add(ev::ChangeMultiUnits{true});
    bloc->add(ev::ChangeUnitConversionUnit{0, dozen});
    // Row keys are built from the unit id, so "uom:31" is the dozen's row. A price typed there is
    // what makes switching multiple units off ask first.
    bloc->add(ev::ChangePriceRowRetailPrice{"uom:31", "5"});
    ASSERT_TRUE(spinUntil([&] { return goodsMultiUnitQuestionNeeded(bloc->state()); }));
    auto* multiUnits = page->content()->basicStep()->multiUnitsPanel()->toggleSwitch();
    // The switch must already show on, otherwise the press would turn it on and no question would
    // come.
    ASSERT_TRUE(spinUntil([&] { return multiUnits->value(); }));
    multiUnits->press();
    ASSERT_TRUE(spinUntil([&] { return dialogButton(QStringLiteral("Cancel")) != nullptr; }));
    erpClick(dialogButton(QStringLiteral("Cancel")));
    ASSERT_TRUE(spinUntil([&] { return openDialogs() == 0; }));
    // Both are checked because the switch must not drift from the state when the question is
    // cancelled.
    EXPECT_TRUE(bloc->state().enableMultiUnits);
    EXPECT_TRUE(multiUnits->value());

    multiUnits->press();
    ASSERT_TRUE(spinUntil([&] { return dialogButton(QStringLiteral("Confirm")) != nullptr; }));
    erpClick(dialogButton(QStringLiteral("Confirm")));
    ASSERT_TRUE(spinUntil([&] { return !bloc->state().enableMultiUnits; }));

    // switching on never asks
    multiUnits->press();
    ASSERT_TRUE(spinUntil([&] { return bloc->state().enableMultiUnits; }));
    EXPECT_EQ(openDialogs(), 0);
}

TEST(GoodsWizardFlow, TheQuestionsAskOnlyWhenSomethingTypedWouldBeRebuilt) {
    auto state = GoodsCreateEditState::initial(std::nullopt);
    EXPECT_FALSE(goodsStructureQuestionNeeded(state));
    EXPECT_FALSE(goodsBaseUnitQuestionNeeded(state, 5));
    EXPECT_FALSE(goodsMultiUnitQuestionNeeded(state));

    state.basicForm = state.basicForm->copyWith({.unit = flowOption(1)});
    GoodsPriceRowFormData base;
    base.rowKey = "uom:1";
    base.unitId = 1;
    // Copied from the base row, then given its own key and unit, so only this row gets a level
    // price.
    GoodsPriceRowFormData box = base;
    box.rowKey = "uom:2";
    box.unitId = 2;
    box.levelPrices = {{7, " 3 "}};
    state.priceForm =
        state.priceForm->copyWith({.rows = std::vector{std::make_shared<const GoodsPriceRowFormData>(base),
                                                       std::make_shared<const GoodsPriceRowFormData>(box)}});
    // Row 0 holds unit 2, rows 1 and 2 are empty, and index 3 is the first one out of range.
    state.unitConversions = {
        std::make_shared<const GoodsUnitConversionFormData>(GoodsUnitConversionFormData{flowOption(2), "6"}),
        std::make_shared<const GoodsUnitConversionFormData>(),
        std::make_shared<const GoodsUnitConversionFormData>()};
    // The predicates run while the table is being built, so every case sees the same state.
    struct Case {
        const char* name;
        bool asked;
        bool expected;
    };
    const Case cases[] = {
        {"base unit changed with a level price typed", goodsBaseUnitQuestionNeeded(state, 9), true},
        {"the same base unit", goodsBaseUnitQuestionNeeded(state, 1), false},
        {"multiple units off with input on the conversion unit", goodsMultiUnitQuestionNeeded(state), true},
        {"conversion row cleared", goodsConversionQuestionNeeded(state, 0, std::nullopt), true},
        {"conversion row given the same unit", goodsConversionQuestionNeeded(state, 0, 2), false},
        {"an empty conversion row", goodsConversionQuestionNeeded(state, 1, 4), false},
        {"a row out of range", goodsConversionQuestionNeeded(state, 3, 4), false},
        {"structure without SKUs or per-specification prices", goodsStructureQuestionNeeded(state), false},
    };
    // The trace puts the case name in a failure, and EXPECT lets the remaining cases run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.asked, c.expected);
    }
    // The per-specification flag alone is enough to ask; the table above got false from the same
    // state without it.
    state.priceForm = state.priceForm->copyWith({.setPriceBySpecification = true});
    EXPECT_TRUE(goodsStructureQuestionNeeded(state));

    // blank input is no input
    box.levelPrices = {{7, "  "}};
    // Rows in the state are shared and const, so editing the local copy changes nothing until a
    // new row is put in.
    state.priceForm =
        state.priceForm->copyWith({.rows = std::vector{std::make_shared<const GoodsPriceRowFormData>(box)}});
    // The conversion row still holds unit 2 and "6", so a conversion without a typed price does
    // not ask.
    EXPECT_FALSE(goodsMultiUnitQuestionNeeded(state));
}

}  // namespace
}  // namespace erp_module::test
