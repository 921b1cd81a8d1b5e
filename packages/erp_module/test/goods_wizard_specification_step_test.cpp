// The goods wizard's specification step and its picker on the page's own bloc against
// tools/devserver, rendered offscreen: the dimension cards, generation and the SKU cards, and the
// picker's ticks, loads and result.
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"
#include "erp_module/src/goods_wizard/screen/goods_create_edit_page.h"
#include "erp_module/src/goods_wizard/widget/specification_picker_sheet.h"
#include "erp_module/src/goods_wizard/widget/specification_step.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/pavu_input_field.h"

#include "tests/support/await_task.h"

#include <QLineEdit>
#include <QTest>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;
namespace ev = goods_create_edit;
using StepDimension = GoodsSpecificationDimensionFormData;
using StepDimensions = std::vector<StepDimension>;

constexpr const char* kStepRecordPath = "/api/base/attribute/record";
constexpr const char* kStepGeneratePath = "/api/base/goods/generateSkuData";

// Two colors and one size make 2 x 1 = 2 rows, the count the tests expect from generation. The ids
// 3 and 5 are the attribute group ids that the record requests carry, so they have to match the
// groups the test server offers.
const StepDimension kStepColor{3, "Color", {{11, "Red"}, {12, "Blue"}}};
const StepDimension kStepSize{5, "Size", {{51, "S"}}};

class GoodsWizardSpecificationStepTest : public ErpServedSheetTest {
protected:
    void TearDown() override {
        // Routes are popped while the page they were opened over still exists, and the first flush
        // lets their deferred deletes run before the page goes. The second flush does the same for
        // whatever the page's own deletion leaves behind, before the base fixture takes down what
        // it owns.
        for (auto* route : window.findChildren<core_module::DialogRoute*>()) route->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ErpServedSheetTest::TearDown();
    }
    // The page on its own route on the specification step, its initial load ended.
    SpecificationStep* openStep(std::optional<int64_t> goodsId = std::nullopt) {
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("GoodsCreateEditRoute")));
        // The page is built here and put into the window's layout by hand; the push above only
        // gives the navigator a matching route entry, and its result is not needed.
        page = new GoodsCreateEditPage(goodsId);
        window.layout()->addWidget(page);
        page->show();
        // The helper returns a value, so it can only use EXPECT: gtest's ASSERT needs a void
        // function. After a time-out it therefore carries on and still returns the step, with the
        // failure recorded.
        EXPECT_TRUE(spinUntil([&] { return *bloc().runningHandlers() == 0; }));
        if (goodsId) {
            // An existing goods is switched to the step by its tab. A new one first has multi
            // specification turned on and then moves there as a wizard step.
            bloc().add(ev::ChangeTab{GoodsCreateEditStep::specification});
        } else {
            bloc().add(ev::ChangeMultiSpecification{true});
            bloc().add(ev::ChangeStep{GoodsCreateEditStep::specification});
        }
        auto* shown = step();
        EXPECT_TRUE(spinUntil([&] { return page->content()->shownStep() == shown; }));
        return shown;
    }
    // Dereferences the page without a check, like state() and step(), so these may be used only
    // after openStep() and not between deleting a page and opening the next one.
    GoodsCreateEditBloc& bloc() const { return *page->bloc(); }
    // The event, then the step drawn from the state it leads to (states reach the page queued).
    void sendAndShow(GoodsCreateEditEvent event) {
        bloc().add(std::move(event));
        // Only the numbers of cards are compared with the state. An event that swaps content but
        // keeps the counts, such as two dimensions replaced by two others, can satisfy this at
        // once; the drain that follows is what lets the redraw arrive. A failed ASSERT here leaves
        // this helper, not the calling test.
        ASSERT_TRUE(spinUntil([&] {
            return step()->dimensionCards().size() == state().specificationDimensions.size() &&
                   step()->skuCards().size() == state().specificationSkus.size();
        }));
        pavu_test::drainUntilQuiet();
    }
    const GoodsCreateEditState& state() const { return page->bloc()->state(); }
    SpecificationStep* step() const { return page->content()->specificationStep(); }

    // The picker now open, once it shows, and its first load ended.
    SpecificationPickerBottomSheet* openedPicker() {
        // Waits for the sheet to exist and keeps it in the fixture's guarded pointer. Its value
        // load may still be running, so callers wait on isLoading() themselves. Null comes back on
        // a time-out, which is why callers wrap the call in ASSERT_TRUE.
        spinUntil([&] { return (picker = window.findChild<SpecificationPickerBottomSheet*>()) != nullptr; });
        return picker;
    }
    bool pickerClosed() {
        return spinUntil([&] {
            // Closing is recognised by the sheet's destruction, which turns the QPointer null.
            // Deferred deletes are sent by hand on each turn because ordinary event processing in
            // a test body does not have to deliver them. A picker that was not opened also counts
            // as closed, so assert openedPicker() first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !picker;
        });
    }
    std::size_t recordRequestsFor(int64_t groupId) const {
        std::size_t count = 0;
        // A body without the field reads as group 0 and so is not counted for a real group. Tests
        // compare with an earlier count where the page may have asked for the same group before.
        for (const auto& body : bodiesTo(kStepRecordPath))
            if (body.value("attributeGroupId", int64_t(0)) == groupId) ++count;
        return count;
    }
    QWidget* dialogButton(const QString& name) const {
        // Searches dialog routes only, so a button of the page with the same text is not found.
        // The name must match exactly: the picker's "Confirm (2)" does not answer to "Confirm".
        // Null doubles as the sign that the dialog has gone.
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            for (auto* button : route->findChildren<core_module::detail::ButtonBox*>())
                if (button->isVisible() &&
                    (button->accessibleName() == name || core_module::visibleTextOf(*button) == name))
                    return button;
        return nullptr;
    }
    // The close button of the picker's frame.
    QWidget* pickerCloseButton() const {
        // The header belongs to the frame around the sheet, so the search climbs from the sheet
        // through its parents and takes the first one that contains a header. Without an open
        // picker the loop does not run and null is returned.
        for (QWidget* scope = picker; scope; scope = scope->parentWidget())
            if (auto* header = scope->findChild<core_module::CommonDialogHeader*>())
                return header->closeButton();
        return nullptr;
    }
    // Also false when the picker is closed or the value has no cell. A negative check therefore
    // proves an unticked cell only together with a check that the value is listed.
    bool ticked(int64_t valueId) const {
        QWidget* cell = picker ? picker->valueCell(valueId) : nullptr;
        return cell && cell->property("checked").toBool();
    }

    // Guarded pointers become null when Qt deletes the widget. That lets a test delete the page
    // itself and open another, and lets pickerClosed() observe the sheet's end.
    QPointer<GoodsCreateEditPage> page;
    QPointer<SpecificationPickerBottomSheet> picker;
};

TEST_F(GoodsWizardSpecificationStepTest, WithoutDimensionsOnlyTheEmptyViewOrTheRowsLeftFromTheGoods) {
    auto* shown = openStep();
    EXPECT_TRUE(shown->showsEmptyView());
    EXPECT_FALSE(shown->showsGeneratedPanel());
    EXPECT_TRUE(shown->dimensionCards().empty());
    EXPECT_TRUE(
        core_module::visibleTextOf(*shown).contains(QStringLiteral("Tap '+ Specification' to get started")));
    // The first page has to go before openStep() adds a second one to the same window. The old
    // step pointer dies with it and is reassigned below.
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    shown = openStep(515);  // two SKUs without attributes: no dimension
    ASSERT_TRUE(state().specificationDimensions.empty());
    EXPECT_TRUE(shown->showsEmptyView());
    EXPECT_TRUE(shown->showsGeneratedPanel());
    ASSERT_EQ(shown->skuCards().size(), 2u);
    EXPECT_EQ(shown->skuCards()[0]->title(), QStringLiteral("SKU 1"));
    EXPECT_EQ(shown->skuCards()[1]->specificationText(), QStringLiteral("Scented"));
    EXPECT_EQ(shown->skuCards()[0]->codeInput()->text(), QStringLiteral("PLAIN-1"));
    // No dimensions means zero rows to generate, not the 1 an empty product would give, and that
    // keeps the generate button off although two rows are listed.
    EXPECT_EQ(shown->expectedSkuCount(), 0);
    EXPECT_FALSE(shown->generateEnabled());
    // The control itself is checked besides the step's own answer, so a button that still took
    // clicks while the step reports it disabled would be caught.
    EXPECT_FALSE(static_cast<core_module::detail::ButtonBox*>(shown->generateButton())->isActionable());
}

TEST_F(GoodsWizardSpecificationStepTest, DimensionCardsShowTheirValuesAndTheTrashRemovesAtOnce) {
    auto* shown = openStep();
    sendAndShow(ev::ReplaceSpecificationDimensions{{kStepColor, kStepSize}});
    ASSERT_EQ(shown->dimensionCards().size(), 2u);
    const auto* color = shown->dimensionCards()[0];
    EXPECT_EQ(color->title(), QStringLiteral("Color"));
    EXPECT_EQ(color->countText(), QStringLiteral("2 values"));
    EXPECT_EQ(color->chipTexts(), (std::vector<QString>{"Red", "Blue"}));
    EXPECT_FALSE(shown->showsEmptyView());
    EXPECT_TRUE(shown->showsGeneratedPanel());
    // Two colors times one size: 2 x 1 = 2.
    EXPECT_EQ(shown->expectedSkuCount(), 2);
    EXPECT_TRUE(shown->generateEnabled());
    EXPECT_EQ(shown->dimensionCards()[1]->removeButton()->accessibleName(), QStringLiteral("Delete Size"));
    erpClick(shown->dimensionCards()[1]->removeButton());
    ASSERT_TRUE(spinUntil([&] { return shown->dimensionCards().size() == 1; }));
    EXPECT_EQ(state().specificationDimensions.size(), 1u);
    EXPECT_EQ(window.findChildren<core_module::DialogRoute*>().size(), 0);  // no question
    EXPECT_FALSE(picker);                                                   // the trash opens no picker
    // The picker member is filled only by openedPicker(), so the window itself is searched, after
    // queued events have had their chance to open a sheet.
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(window.findChild<SpecificationPickerBottomSheet*>());
}

TEST_F(GoodsWizardSpecificationStepTest, GeneratingShowsASpinnerThenTheRowsAsOneList) {
    auto* shown = openStep();
    sendAndShow(ev::ReplaceSpecificationDimensions{{kStepColor, kStepSize}});
    // Holding the answer keeps generation in progress long enough to look at the spinner and the
    // disabled button. With one use, the second generation further down is answered normally.
    server.addFault({.path = kStepGeneratePath, .times = 1, .hold = true});
    erpClick(shown->generateButton());  // no rows yet and no prices per SKU: no question
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(shown->showsGenerateSpinner());
    EXPECT_FALSE(shown->generateEnabled());
    EXPECT_FALSE(static_cast<core_module::detail::ButtonBox*>(shown->generateButton())->isActionable());
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return shown->skuCards().size() == 2; }));
    EXPECT_FALSE(shown->showsGenerateSpinner());
    EXPECT_TRUE(shown->generateEnabled());
    const auto& cards = shown->skuCards();
    EXPECT_TRUE(cards[0]->isFirst());
    EXPECT_FALSE(cards[0]->isLast());
    // The divider separates neighbours: with two rows the first has one and the last has none.
    EXPECT_TRUE(cards[0]->hasDivider());
    EXPECT_TRUE(cards[1]->isLast());
    EXPECT_FALSE(cards[1]->hasDivider());
    EXPECT_EQ(cards[1]->specificationText(),
              QString::fromStdString(state().specificationSkus[1]->specificationText()));

    // with rows the page asks first; its Confirm sends the generation
    sendAndShow(ev::ReplaceSpecificationDimensions{{kStepColor, {5, "Size", {{51, "S"}, {52, "M"}}}}});
    // Taken before the click and compared once the dialog is up, which shows that asking comes
    // before any request is sent. After Confirm the new size M makes 2 x 2 = 4 rows.
    const auto requests = bodiesTo(kStepGeneratePath).size();
    erpClick(shown->generateButton());
    ASSERT_TRUE(spinUntil([&] { return dialogButton(QStringLiteral("Confirm")) != nullptr; }));
    EXPECT_EQ(bodiesTo(kStepGeneratePath).size(), requests);
    erpClick(dialogButton(QStringLiteral("Confirm")));
    ASSERT_TRUE(spinUntil([&] { return shown->skuCards().size() == 4; }));
    EXPECT_TRUE(shown->skuCards()[3]->isLast());
    EXPECT_FALSE(shown->skuCards()[1]->isLast());
    pavu_test::drainUntilQuiet();
    // Only the saving of the picture is checked; its pixels are not compared with anything.
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "goods_wizard_specification_step.png").string())));
}

TEST_F(GoodsWizardSpecificationStepTest, ASkuNumberEditSendsItsKeyAndTheWholeTextAndDeletingAsksFirst) {
    auto* shown = openStep(515);
    auto* box = shown->skuCards()[1]->codeInput()->textBox();
    EXPECT_EQ(box->accessibleName(), QStringLiteral("SKU No. 2"));
    box->setFocus();
    // Selecting everything makes the typed text replace the old number. The leading and inner
    // spaces show that the text reaches the state untrimmed.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral(" S 2"));
    ASSERT_TRUE(spinUntil([&] { return state().specificationSkus[1]->skuCode == " S 2"; }));
    EXPECT_EQ(state().specificationSkus[0]->skuCode, "PLAIN-1");
    EXPECT_EQ(shown->skuCards()[1]->codeInput()->text(), QStringLiteral(" S 2"));

    erpClick(shown->skuCards()[0]->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return dialogButton(QStringLiteral("Cancel")) != nullptr; }));
    erpClick(dialogButton(QStringLiteral("Cancel")));
    // Wait for the first dialog to go, otherwise its buttons could be taken for those of the
    // second one.
    ASSERT_TRUE(spinUntil([&] { return !dialogButton(QStringLiteral("Cancel")); }));
    EXPECT_EQ(state().specificationSkus.size(), 2u);
    tapUntil(shown->skuCards()[0]->deleteButton(),
             [&] { return dialogButton(QStringLiteral("Confirm")) != nullptr; });
    erpClick(dialogButton(QStringLiteral("Confirm")));
    ASSERT_TRUE(spinUntil([&] { return shown->skuCards().size() == 1; }));
    // The row that is left is the former second one, still with its edited number, so the delete
    // hit the right row and did not reset the other.
    EXPECT_EQ(shown->skuCards()[0]->codeInput()->text(), QStringLiteral(" S 2"));
    EXPECT_TRUE(shown->skuCards()[0]->isFirst() && shown->skuCards()[0]->isLast());
}

TEST_F(GoodsWizardSpecificationStepTest, WithNoAttributeGroupOfferedAddSpecificationOnlyTells) {
    // Has to be set before openStep(), since the page asks for the attribute groups during its
    // initial load.
    answer("/api/base/attributeGroup/listAll", "[]");
    auto* shown = openStep();
    ASSERT_TRUE(state().availableSpecificationDimensions.empty());
    erpClick(shown->addButton());
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("No Specification information"); }));
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(window.findChild<SpecificationPickerBottomSheet*>());
}

TEST_F(GoodsWizardSpecificationStepTest, ThePickerStartsFromTheGoodsChoiceAndLoadsTheShownDimensionEachTime) {
    auto* shown = openStep();
    sendAndShow(ev::ReplaceSpecificationDimensions{{{3, "Color", {{11, "Red"}}}, kStepSize}});
    erpClick(shown->addButton());
    ASSERT_TRUE(openedPicker());
    const auto& offered = state().availableSpecificationDimensions;
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(picker->selectedDimension().id, offered.front().id);  // the first offered
    EXPECT_EQ(picker->tickedValues(3), (std::vector<GoodsSpecificationValueFormData>{{11, "Red"}}));
    EXPECT_EQ(picker->tickedValues(5), (std::vector<GoodsSpecificationValueFormData>{{51, "S"}}));
    // The count covers all dimensions, not just the one shown: one color and one size give 2.
    EXPECT_EQ(picker->confirmText(), QStringLiteral("Confirm (2)"));
    EXPECT_EQ(picker->confirmButton()->accessibleName(), QStringLiteral("Confirm (2)"));
    ASSERT_TRUE(spinUntil([&] { return recordRequestsFor(3) == 1 && !picker->isLoading(3); }));
    // the server's values after the offered ones, none twice and no disabled one
    EXPECT_EQ(picker->shownValueNames(), (std::vector<QString>{"Red", "Blue", "Green"}));
    EXPECT_TRUE(ticked(11));
    EXPECT_FALSE(ticked(15));
    const std::string sent = sentTo(kStepRecordPath).back();
    // The whole body is compared as text, so the order of its fields matters as well as the
    // values.
    EXPECT_EQ(sent, R"({"page":1,"size":30,"name":[],"data":[],"state":true,"attributeGroupId":3})");

    erpClick(picker->typeCell(5));
    ASSERT_TRUE(spinUntil([&] { return recordRequestsFor(5) >= 1 && !picker->isLoading(5); }));
    EXPECT_EQ(picker->typeCell(5)->accessibleDescription(), QStringLiteral("selected"));
    EXPECT_EQ(picker->shownValueNames(), (std::vector<QString>{"S", "M", "L"}));
    // The page's initial load may already have asked for the sizes, so the check is relative.
    // Returning to a dimension must send one more request each time, which rules out answering
    // from values kept from the first visit.
    const auto sizeLoads = recordRequestsFor(5);
    tapUntil(picker->typeCell(3), [&] { return picker->selectedDimension().id == 3; });
    ASSERT_TRUE(spinUntil([&] { return recordRequestsFor(3) == 2 && !picker->isLoading(3); }));
    tapUntil(picker->typeCell(5), [&] { return picker->selectedDimension().id == 5; });
    ASSERT_TRUE(spinUntil([&] { return recordRequestsFor(5) == sizeLoads + 1 && !picker->isLoading(5); }));

    erpClick(pickerCloseButton());
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(state().specificationDimensions.size(), 2u);  // closed: nothing changes

    // from a card: that dimension shown first
    erpClick(shown->dimensionCards()[1]->openArea());
    ASSERT_TRUE(openedPicker());
    EXPECT_EQ(picker->selectedDimension().id, 5);
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(5); }));
}

TEST_F(GoodsWizardSpecificationStepTest, ALoadRunsOnceAtATimeKeepsTheTicksAndAnswersAfterClosingAreDropped) {
    openStep();
    const auto sizeLoads = recordRequestsFor(5);  // the initial load asks for the values of Size too
    // No limit is given, so each record request waits until the faults are cleared and the held
    // answers released.
    server.addFault({.path = kStepRecordPath, .hold = true});
    // The loader captures a plain pointer, so the page must outlive any load started through it.
    // TearDown() deletes the page after the test body, which waits for the last answer.
    auto* owner = page.data();
    // Opened directly rather than from the step, so the test decides what is offered: a Size with
    // no values, and a Color whose only value the server does not send. The returned task is kept
    // and awaited after closing.
    auto showing =
        SpecificationPickerBottomSheet::show({.offered = {{5, "Size", {}}, {3, "Color", {{19, "Violet"}}}},
                                              .current = {},
                                              .loadValues = [owner](StepDimension d) {
                                                  return owner->bloc()->loadSpecificationDimensionValues(d);
                                              }});
    ASSERT_TRUE(openedPicker());
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(picker->isLoading(5));
    EXPECT_TRUE(picker->showsSpinner());  // loading, and nothing to list yet
    picker->chooseDimension(5);           // shown again while its load runs: no second request
    picker->chooseDimension(3);
    // Two held requests are one for Size and one for Color; a repeated request for Size would have
    // made it three.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 2; }));
    EXPECT_FALSE(picker->showsSpinner());  // it has a value to list
    erpClick(picker->valueCell(19));
    EXPECT_TRUE(ticked(19));
    // Faults are cleared before the release so that later requests are not held again.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(3) && !picker->isLoading(5); }));
    EXPECT_EQ(recordRequestsFor(5), sizeLoads + 1);
    EXPECT_EQ(recordRequestsFor(3), 1u);
    // the tick made meanwhile stays, with its value, though the server does not send it
    EXPECT_TRUE(ticked(19));
    // The offered Violet comes first and the three served colors follow, four in all. The count
    // below stays at 1 because loading adds values but no ticks.
    EXPECT_EQ(picker->shownValueNames(), (std::vector<QString>{"Violet", "Red", "Blue", "Green"}));
    EXPECT_EQ(picker->dimensionMap().at(5).values.size(), 3u);
    EXPECT_EQ(picker->confirmText(), QStringLiteral("Confirm (1)"));

    // a failed load tells its message, stops the spinner and changes no tick
    refuse(kStepRecordPath, "Values are not available");
    const auto shownBefore = picker->shownValueNames();
    // Visiting Size and coming back makes both dimensions load under the refusal, and ends on
    // Color so that its list can be compared with the one noted before.
    tapUntil(picker->typeCell(5), [&] { return picker->selectedDimension().id == 5; });
    tapUntil(picker->typeCell(3), [&] { return picker->selectedDimension().id == 3; });
    ASSERT_TRUE(spinUntil([&] {
        return toastText() == QStringLiteral("Values are not available") && !picker->isLoading(3) &&
               !picker->isLoading(5);
    }));
    EXPECT_TRUE(ticked(19));
    EXPECT_EQ(picker->shownValueNames(), shownBefore);
    server.clearFaults();

    // closed while a load waits: the answer, told by the loader, reaches no sheet
    server.addFault({.path = kStepRecordPath,
                     .body = R"({"code":"500300","message":"Late answer","info":null})",
                     .hold = true});
    tapUntil(picker->typeCell(5), [&] { return server.heldRequests() == 1; });
    erpClick(pickerCloseButton());
    ASSERT_TRUE(pickerClosed());
    const auto result = pavu_test::await(std::move(showing));
    EXPECT_FALSE(result.has_value());  // closed: no result
    server.releaseHeld();
    // The toast shows that the late answer did arrive after the sheet was destroyed, so the closed
    // case was really exercised.
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Late answer"); }));
}

TEST_F(GoodsWizardSpecificationStepTest, SelectAllTheCountAndConfirmIntoTheBloc) {
    auto* shown = openStep();
    erpClick(shown->addButton());
    ASSERT_TRUE(openedPicker());
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(picker->selectedDimension().id); }));
    // nothing ticked on a goods without dimensions: the value is required and the sheet stays
    erpClick(picker->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Specification Value is required"); }));
    EXPECT_TRUE(picker);

    tapUntil(picker->typeCell(5), [&] { return picker->selectedDimension().id == 5; });
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(5) && picker->shownValueNames().size() == 3; }));
    // One tick first, so that select all starts from a partly ticked list. The result begins with
    // 51 although 52 was ticked first: the order is the dimension's, not that of the clicks.
    erpClick(picker->valueCell(52));
    erpClick(picker->selectAllCell());
    EXPECT_EQ(picker->tickedValues(5).size(), 3u);
    EXPECT_EQ(picker->tickedValues(5).front().id, 51);  // all of them, in the dimension's order
    EXPECT_TRUE(picker->selectAllCell()->property("checked").toBool());
    tapUntil(picker->selectAllCell(), [&] { return picker->tickedValues(5).empty(); });
    EXPECT_FALSE(picker->selectAllCell()->property("checked").toBool());
    tapUntil(picker->valueCell(51), [&] { return ticked(51); });
    tapUntil(picker->valueCell(53), [&] { return ticked(53); });
    tapUntil(picker->typeCell(3), [&] { return picker->selectedDimension().id == 3; });
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(3); }));
    tapUntil(picker->valueCell(15), [&] { return ticked(15); });  // offered by the server only
    // Two sizes and one color: 2 + 1 = 3.
    EXPECT_EQ(picker->confirmText(), QStringLiteral("Confirm (3)"));
    erpClick(picker->confirmButton());
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(spinUntil([&] { return state().specificationDimensions.size() == 2; }));
    // Color comes before Size although the sizes were ticked first, so the result does not follow
    // the order of ticking either.
    EXPECT_EQ(state().specificationDimensions,
              (StepDimensions{{3, "Color", {{15, "Green"}}}, {5, "Size", {{51, "S"}, {53, "L"}}}}));
    ASSERT_TRUE(spinUntil([&] { return shown->dimensionCards().size() == 2; }));
    EXPECT_EQ(shown->dimensionCards()[1]->chipTexts(), (std::vector<QString>{"S", "L"}));
    // what was picked stays offered
    const auto& offered = state().availableSpecificationDimensions;
    const auto color = std::find_if(offered.begin(), offered.end(), [](const auto& d) { return d.id == 3; });
    ASSERT_NE(color, offered.end());
    EXPECT_EQ(color->values.back(), (GoodsSpecificationValueFormData{15, "Green"}));

    // dismissed (the barrier, the system back): nothing comes back
    erpClick(shown->addButton());
    ASSERT_TRUE(openedPicker());
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(3); }));
    tapUntil(picker->valueCell(11), [&] { return ticked(11); });
    // Popping the route closes the sheet without its buttons. The tick on 11 made just before must
    // be lost with it.
    root->pop();
    ASSERT_TRUE(pickerClosed());
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(state().specificationDimensions.size(), 2u);

    // unticking all of a chosen dimension takes it out
    erpClick(shown->dimensionCards()[0]->openArea());
    ASSERT_TRUE(openedPicker());
    ASSERT_TRUE(spinUntil([&] { return !picker->isLoading(3); }));
    // Green was the only color chosen, so this leaves Color with no ticks. Confirm is accepted all
    // the same, unlike at the start of the test, and only Size remains.
    tapUntil(picker->valueCell(15), [&] { return !ticked(15); });
    erpClick(picker->confirmButton());
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(spinUntil([&] { return state().specificationDimensions.size() == 1; }));
    EXPECT_EQ(state().specificationDimensions.front().id, 5);
}

}  // namespace
}  // namespace erp_module::test
