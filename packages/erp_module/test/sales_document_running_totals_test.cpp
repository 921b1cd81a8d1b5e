// The running figures of a document being edited: after any sequence of edits, adds and deletes
// they equal the figures computed afresh from every line, to the last place, while a key in one
// line computes that line's share alone.

#include "erp_module/src/sales_document/sales_document_running_totals.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/test/erp_tax_group_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace erp_module {
namespace {

// Lines of every kind of tax a document holds: a legacy tax type, one without an id, a tax group,
// a zero rate.
SkuItem runningTotalsLine(std::mt19937& random, int serial) {
    SkuItem line;
    // The serial keeps goods and SKU ids apart, so two generated lines never stand for the same
    // goods.
    line.goodsId = 100 + serial;
    line.skuId = 900 + serial;
    line.goodsName = "Goods " + std::to_string(serial);
    // The part after the point is not padded: a draw of 7 gives ".7", which is 70 hundredths.
    // About one line in three draws a discount from 0 to 29, and the rest have none.
    line.price = SkuPrice{.price = std::to_string(random() % 5000) + "." + std::to_string(random() % 100),
                          .discount = {.rate = random() % 3 == 0 ? std::to_string(random() % 30) : "0"}};
    line.quantity = core_module::QuantityElement::from(int(1 + random() % 40));
    switch (random() % 4) {
        case 0:
            line.taxRate = "16";
            line.taxType = TaxTypeEntity{.id = "2", .taxName = "VAT", .taxRate = "16"};
            break;
        case 1:
            line.taxRate = "2.5";
            line.taxType = TaxTypeEntity{.id = "", .taxName = "Levy", .taxRate = "2.5"};
            break;
        case 2:
            // The group is the line's only tax here; the legacy rate and type are left unset.
            line.saleTaxSelection = stateAndCityTaxGroup();
            break;
        default:
            line.taxRate = "0";
    }
    return line;
}

// Takes the fresh computation as the truth. A refusal is a valid outcome as long as both sides
// refuse with the same text, and only when both succeed are the figures compared. The step text
// says which edit led to a difference.
void expectSameTotals(const data_module::PricingResult<SalesDocumentTotals>& running,
                      const data_module::PricingResult<SalesDocumentTotals>& afresh,
                      const std::string& step) {
    // Must stop here on a mismatch, since the lines below read the left or right side that both
    // results are assumed to have. It leaves only this function, so a caller that wants to stop
    // has to check for itself.
    ASSERT_EQ(running.isRight(), afresh.isRight()) << step;
    if (afresh.isLeft()) {
        EXPECT_EQ(running.left().toString(), afresh.left().toString()) << step;
        return;
    }
    const auto& r = running.right();
    const auto& a = afresh.right();
    EXPECT_EQ(r.subTotal, a.subTotal) << step;
    EXPECT_EQ(r.totalTax, a.totalTax) << step;
    EXPECT_EQ(r.total, a.total) << step;
    EXPECT_EQ(r.taxRows, a.taxRows) << step;
}

TEST(SalesDocumentRunningTotalsTest, EqualFiguresComputedAfreshAfterRandomEditsAddsAndDeletes) {
    // Fixed seeds make a failing run repeatable, and the step text then leads to the exact edit.
    for (const unsigned seed : {1u, 7u, 2027u}) {
        std::mt19937 random(seed);
        // One object lives through all steps of a seed, so anything stale it keeps from an earlier
        // edit shows up in a later comparison.
        SalesDocumentRunningTotals running;
        std::vector<SkuItem> lines;
        int serial = 0;
        for (int i = 0; i < 30; ++i) lines.push_back(runningTotalsLine(random, serial++));
        bool includeTax = false;
        std::string adjustment = "0";
        for (int step = 0; step < 400; ++step) {
            // An empty list gives 0 here, which avoids a modulo by zero. The edits below check for
            // emptiness before they use the index.
            const std::size_t at = lines.empty() ? 0 : random() % lines.size();
            // Draws 0 to 5 each pick one kind of edit, and 6 to 9 all change a quantity, which
            // makes that the most frequent edit.
            switch (random() % 10) {
                case 0:
                    lines.insert(lines.begin() + std::ptrdiff_t(lines.empty() ? 0 : at),
                                 runningTotalsLine(random, serial++));
                    break;
                case 1:
                    if (!lines.empty()) lines.erase(lines.begin() + std::ptrdiff_t(at));
                    break;
                case 2:
                    // now and then a price finer than the subtotal's places: summed line by line
                    if (!lines.empty())
                        lines[at].price.price = random() % 6 == 0
                                                    ? std::to_string(random() % 9) + ".00000000015"
                                                    : std::to_string(random() % 900) + ".05";
                    break;
                case 3:
                    if (!lines.empty()) lines[at].price.discount.rate = std::to_string(random() % 50);
                    break;
                case 4:
                    // Flips only when this draw falls on step 4, 44, 84 and so on. Between flips
                    // there are long stretches in which figures kept from earlier steps can be
                    // reused.
                    if (step % 40 == 4) includeTax = !includeTax;
                    adjustment = std::to_string(random() % 20) + ".5";
                    break;
                case 5:  // the same goods again: a twin line shares its figures
                    // Appending an element of the vector to itself is well defined even when the
                    // vector has to grow.
                    if (!lines.empty()) lines.push_back(lines[at]);
                    break;
                default:
                    // Quantities here run from 0 to 59, so lines with quantity 0 are covered,
                    // which the generator never makes.
                    if (!lines.empty())
                        lines[at].quantity = core_module::QuantityElement::from(int(random() % 60));
            }
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            expectSameTotals(
                running.totals(includeTax, lines, adjustment, SalesDocumentLog::silent),
                computeSalesDocumentTotals(includeTax, lines, adjustment, SalesDocumentLog::silent), where);
            // A failed assertion in the helper does not end this test. Without this check one
            // wrong figure would be reported again at many of the later steps.
            if (HasFailure()) return;
        }
    }
}

// The counters only ever grow, so each expected value below is the previous one plus the work that
// the last call was allowed to do.
TEST(SalesDocumentRunningTotalsTest, AKeyInOneLineComputesThatLineAlone) {
    std::mt19937 random(11);
    std::vector<SkuItem> lines;
    for (int i = 0; i < 200; ++i) lines.push_back(runningTotalsLine(random, i));
    // distinct prices, so no two lines share their figures
    for (int i = 0; i < 200; ++i) lines[std::size_t(i)].price.price = std::to_string(1000 + i) + ".25";
    SalesDocumentRunningTotals running;
    // The first call has nothing to reuse and computes all 200 lines.
    ASSERT_TRUE(running.totals(false, lines, "0", SalesDocumentLog::silent).isRight());
    EXPECT_EQ(running.sharesComputed(), 200u);
    EXPECT_EQ(running.summaryLinesPut(), 200u);

    lines[57].quantity = core_module::QuantityElement::from(13);
    expectSameTotals(running.totals(false, lines, "0", SalesDocumentLog::silent),
                     computeSalesDocumentTotals(false, lines, "0", SalesDocumentLog::silent), "an edit");
    // 200 + 1: the other 199 lines are found again by their content.
    EXPECT_EQ(running.sharesComputed(), 201u);
    EXPECT_EQ(running.summaryLinesPut(), 201u);  // the tax summary took that line's tax out and in

    // Every line after the fourth moves up by one place. The count staying at 201 shows that kept
    // figures are not tied to a line's position.
    lines.erase(lines.begin() + 3);
    expectSameTotals(running.totals(false, lines, "0", SalesDocumentLog::silent),
                     computeSalesDocumentTotals(false, lines, "0", SalesDocumentLog::silent), "a delete");
    EXPECT_EQ(running.sharesComputed(), 201u);

    // prices that include tax are other figures for every line
    ASSERT_TRUE(running.totals(true, lines, "0", SalesDocumentLog::silent).isRight());
    // 201 + 199: one line was deleted, and each of the remaining ones is computed anew for the
    // other price mode.
    EXPECT_EQ(running.sharesComputed(), 400u);
}

TEST(SalesDocumentRunningTotalsTest, ALineThatCannotBeComputedFailsAsAfreshAndTheFiguresComeBackWithoutIt) {
    std::mt19937 random(5);
    std::vector<SkuItem> lines;
    for (int i = 0; i < 10; ++i) lines.push_back(runningTotalsLine(random, i));
    SalesDocumentRunningTotals running;
    // The object is filled with good figures first, so the refusal below meets kept state and not
    // an empty object.
    ASSERT_TRUE(running.totals(false, lines, "0", SalesDocumentLog::silent).isRight());

    // A copy of the first line with a group that has version 0 and no components. The goods, price
    // and quantity match a line that computes, so only the tax can be the reason for the refusal.
    SkuItem incomplete = lines.front();
    incomplete.saleTaxSelection = SaleTaxSelection({.contractVersion = 0,
                                                    .selectionType = SaleTaxSelectionType::taxGroup,
                                                    .selectionId = 71,
                                                    .selectionName = "Old group"});
    lines.insert(lines.begin() + 4, incomplete);
    const auto failed = running.totals(false, lines, "0", SalesDocumentLog::silent);
    ASSERT_TRUE(failed.isLeft());
    expectSameTotals(failed, computeSalesDocumentTotals(false, lines, "0", SalesDocumentLog::silent),
                     "failed");

    // The lines are now the same as before the failure. The refused call must not have left part
    // of its work in the kept sums, or these figures would be off.
    lines.erase(lines.begin() + 4);
    expectSameTotals(running.totals(false, lines, "0", SalesDocumentLog::silent),
                     computeSalesDocumentTotals(false, lines, "0", SalesDocumentLog::silent), "recovered");
}

// A selection of the same type and id with other components is another tax: its lines are
// computed again.
TEST(SalesDocumentRunningTotalsTest, ASelectionChangedBehindTheSameIdIsComputedAgain) {
    std::mt19937 random(3);
    std::vector<SkuItem> lines;
    for (int i = 0; i < 4; ++i) {
        lines.push_back(runningTotalsLine(random, i));
        // Replaces whatever tax selection the generator chose, so all four lines start from the
        // same group.
        lines.back().saleTaxSelection = stateAndCityTaxGroup();
    }
    SalesDocumentRunningTotals running;
    ASSERT_TRUE(running.totals(false, lines, "0", SalesDocumentLog::silent).isRight());
    // Selections compare equal by type and id, so a plain comparison would take this for the old
    // tax and keep the old figures. State at 7 and City at 5 add up to the aggregate of 12, which
    // keeps the selection complete.
    lines[2].saleTaxSelection =
        SaleTaxSelection({.contractVersion = 1,
                          .selectionType = SaleTaxSelectionType::taxGroup,
                          .selectionId = 70,
                          .selectionName = "VAT group",
                          .aggregateRate = "12",
                          .components = {{.taxItemId = 8, .taxName = "State", .rate = "7", .sortNo = 2},
                                         {.taxItemId = 9, .taxName = "City", .rate = "5", .sortNo = 1}}});
    // The other three lines keep the fixture's group. The expected outcome is whatever the fresh
    // computation gives, so the check holds for figures and for a refusal alike.
    expectSameTotals(running.totals(false, lines, "0", SalesDocumentLog::silent),
                     computeSalesDocumentTotals(false, lines, "0", SalesDocumentLog::silent), "new rates");
}

}  // namespace
}  // namespace erp_module
