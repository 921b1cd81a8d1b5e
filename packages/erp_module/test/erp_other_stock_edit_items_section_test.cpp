// The other stock editor's items section, drawn offscreen: the figures of its lines and summary,
// the controls each kind of line shows, and what every control calls back with.

#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/other_stock/widget/other_stock_edit_items_section.h"
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

// Lines made here share one goodsId and skuId, so tests tell them apart by name or index. The cost
// stays a string because an empty one stands for a line without a unit cost. Batch and serial
// fields keep their defaults; a test sets them on the returned copy.
SkuItem itemsLine(const char* name, std::string cost, const char* quantity) {
    SkuItem line;
    line.goodsName = name;
    line.goodsId = 77;
    line.skuId = 771;
    line.unitName = "Bottle";
    line.cost = std::move(cost);
    line.quantity = QuantityElement::from(quantity);
    line.expenses = "1.5";
    return line;
}

// Holds one section at a time inside a shown window. The callbacks write into one list of strings,
// so a test can check both which control answered and in what order.
class OtherStockEditItemsSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        // The currency symbol is shared by the whole program, so the old one is copied here and
        // put back in TearDown; later tests would otherwise format with KSh.
        saved = config_module::Config::symbol();
        config_module::SymbolConfig symbol = saved;
        symbol.currencySymbol = QStringLiteral("KSh");
        symbol.decimalDigits = 2;
        symbol.groupSep = QStringLiteral(",");
        symbol.decimalSep = QStringLiteral(".");
        config_module::Config::setSymbol(symbol);
        // The layout installs itself on the window, which owns it; build relies on it through
        // window.layout().
        new QVBoxLayout(&window);
        window.resize(390, 900);
        window.show();
    }
    void TearDown() override {
        // The section is a child of the window, which is destroyed after calls and reported.
        // Deleting it here ends its callbacks while what they write to still exists.
        delete section;
        config_module::Config::setSymbol(saved);
    }
    OtherStockEditItemsSection* build(OtherStockDocumentType type, std::vector<SkuItem> items,
                                      std::string expenseTotal = "0") {
        // A second build in one test replaces the section, so card pointers taken earlier dangle.
        // On the first call the pointer is null and the delete does nothing. calls and reported
        // are not cleared.
        delete section;
        section = new OtherStockEditItemsSection(
            {.type = type,
             .items = std::move(items),
             .expenseTotal = std::move(expenseTotal),
             .onEditExpenses = [this] { calls.push_back("expenses"); },
             .onAllocateExpenses = [this] { calls.push_back("allocate"); },
             .onEditItem = [this](int index) { calls.push_back("edit " + std::to_string(index)); },
             .onRemoveItem = [this](int index) { calls.push_back("remove " + std::to_string(index)); },
             .onQuantityChanged =
                 [this](int index, SkuItem line) {
                     // Gives "quantity 0 2" when the first line goes to 2.
                     calls.push_back("quantity " + std::to_string(index) + " " +
                                     line.quantity.toString().toStdString());
                     // Only the latest report is kept, but as a whole line, so a test can also
                     // check the fields the control did not change.
                     reported = line;
                 },
             .onEditBatch = [this](int index, SkuItem) { calls.push_back("batch " + std::to_string(index)); },
             .onEditSerial = [this](int index,
                                    SkuItem) { calls.push_back("serial " + std::to_string(index)); }});
        window.layout()->addWidget(section);
        return section;
    }

    QWidget window;
    config_module::SymbolConfig saved;
    QPointer<OtherStockEditItemsSection> section;
    std::vector<std::string> calls;
    std::optional<SkuItem> reported;
};

TEST_F(OtherStockEditItemsSectionTest, FiguresOfTheLinesAndTheSummary) {
    struct Case {
        const char* name;
        std::vector<SkuItem> items;
        std::vector<QString> lineCosts;
        QString totalProduct;
        QString totalQuantity;
        QString totalCost;
    };
    // In "two lines" both entries have the same skuId, yet the product total is 2: it counts
    // lines, not distinct goods. The cost total adds quantity times unit cost, 3 x 2.5 twice
    // giving 15.00. An empty cost counts as zero, so four Juice without a cost and one Soda at 2
    // give 2.00.
    const std::vector<Case> cases = {
        {"one line", {itemsLine("Juice", "2.5", "3")}, {"KSh7.50"}, "1", "3", "7.50"},
        {"two lines",
         {itemsLine("Juice", "2.5", "3"), itemsLine("Soda", "2.5", "3")},
         {"KSh7.50", "KSh7.50"},
         "2",
         "6",
         "15.00"},
        {"no unit cost",
         {itemsLine("Juice", "", "4"), itemsLine("Soda", "2", "1")},
         {"KSh0.00", "KSh2.00"},
         "2",
         "5",
         "2.00"},
        {"lines, not quantities",
         {itemsLine("Juice", "1", "5"), itemsLine("Soda", "1", "5")},
         {"KSh5.00", "KSh5.00"},
         "2",
         "10",
         "10.00"},
        {"thousands grouped", {itemsLine("Juice", "1234.5", "2")}, {"KSh2,469.00"}, "1", "2", "2,469.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 12.345 is handed in as the expense total and shown as 12.35 whatever the lines are,
        // although each line has expenses of 1.5 of its own.
        build(OtherStockInDocumentType{}, c.items, "12.345");
        ASSERT_EQ(section->cards().size(), c.lineCosts.size());
        for (std::size_t i = 0; i < c.lineCosts.size(); ++i)
            EXPECT_EQ(section->cards()[i]->costText(), c.lineCosts[i]);
        EXPECT_EQ(section->totalProductText(), c.totalProduct);
        EXPECT_EQ(section->totalQuantityText(), c.totalQuantity);
        EXPECT_EQ(section->totalCostText(), c.totalCost);
        EXPECT_EQ(section->expenseTotalText(), "12.35");
        EXPECT_EQ(section->totalCostLabel(), "Total Cost(KSh)");
    }
    build(OtherStockInDocumentType{}, {itemsLine("Juice", "2.5", "3")});
    const auto* card = section->cards()[0];
    // The card's amounts carry the currency symbol, unlike the summary's totals, where it stands
    // in the label.
    EXPECT_EQ(card->unitCostText(), "KSh2.50");
    EXPECT_EQ(card->quantityText(), "x3 Bottle");
    EXPECT_EQ(card->expensesText(), "KSh1.50");
}

TEST_F(OtherStockEditItemsSectionTest, EachKindOfLineShowsItsControls) {
    SkuItem plain = itemsLine("Juice", "2", "1");
    SkuItem batchOnly = itemsLine("Milk", "2", "2");
    batchOnly.isBatch = true;
    SkuItem batchChosen = batchOnly;
    // An empty batch is enough for "Batch (1)": the figure follows from a batch being set, not
    // from its number.
    batchChosen.batch = BatchEntity{};
    SkuItem serialOnly = itemsLine("Phone", "2", "4");
    serialOnly.serialManaged = true;
    serialOnly.serials = {"A1", "A2", "A3", "A4"};
    // Copied from batchChosen, so it is managed by batch and by serial, with a batch set but no
    // serials; hence "SN" without a figure.
    SkuItem both = batchChosen;
    both.serialManaged = true;
    build(OtherStockInDocumentType{}, {plain, batchOnly, batchChosen, serialOnly, both});
    const auto& cards = section->cards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_NE(cards[0]->stepper(), nullptr);
    EXPECT_EQ(cards[0]->batchButton(), nullptr);
    EXPECT_EQ(cards[0]->serialButton(), nullptr);
    // The stepper is gone as soon as a line is managed by batch, even before a batch is chosen.
    EXPECT_EQ(cards[1]->stepper(), nullptr);
    EXPECT_EQ(cards[1]->batchText(), "Batch");
    EXPECT_EQ(cards[2]->batchText(), "Batch (1)");
    EXPECT_EQ(cards[3]->serialText(), "SN (4)");
    EXPECT_EQ(cards[3]->batchButton(), nullptr);
    EXPECT_EQ(cards[4]->batchText(), "Batch (1)");
    EXPECT_EQ(cards[4]->serialText(), "SN");
    EXPECT_EQ(cards[4]->stepper(), nullptr);
    EXPECT_EQ(cards[2]->batchButton()->accessibleName(), "Batch (1)");
    for (auto* card : cards) EXPECT_TRUE(card->showsExpenses());
    EXPECT_NE(section->allocateButton(), nullptr);

    // a stock-out document: no line expenses and no Allocate, the summary's expenses row stays
    build(OtherStockOutDocumentType{}, {plain});
    EXPECT_FALSE(section->cards()[0]->showsExpenses());
    EXPECT_TRUE(section->cards()[0]->expensesText().isEmpty());
    EXPECT_EQ(section->allocateButton(), nullptr);
    ASSERT_NE(section->expensesRow(), nullptr);
    EXPECT_NE(section->expensesRow()->tapArea(), nullptr);
}

TEST_F(OtherStockEditItemsSectionTest, EveryControlCallsBackWithItsLine) {
    SkuItem serial = itemsLine("Phone", "2", "1");
    serial.serialManaged = true;
    SkuItem batch = itemsLine("Milk", "2", "1");
    batch.isBatch = true;
    build(OtherStockInDocumentType{}, {itemsLine("Juice", "2", "1"), serial, batch});
    const auto& cards = section->cards();
    // Decreasing at the floor still calls back, with the quantity unchanged at 1, so the list
    // starts with "quantity 0 1".
    cards[0]->stepper()->decrease();  // its floor is 1
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->quantity, QuantityElement::from(1));
    cards[0]->stepper()->increase();
    EXPECT_EQ(reported->quantity, QuantityElement::from(2));
    EXPECT_EQ(reported->goodsName, "Juice");  // a copy of the line with the new quantity
    erpClick(cards[1]->removeButton());
    erpClick(cards[2]->card());
    erpClick(cards[1]->serialButton());
    erpClick(cards[2]->batchButton());
    erpClick(section->expensesRow()->tapArea());
    erpClick(section->allocateButton());
    // Comparing the whole list also shows that no click answers twice: a click on remove that
    // reached the card as well would add "edit 1".
    EXPECT_EQ(calls, (std::vector<std::string>{"quantity 0 1", "quantity 0 2", "remove 1", "edit 2",
                                               "serial 1", "batch 2", "expenses", "allocate"}));
    EXPECT_EQ(cards[1]->removeButton()->accessibleName(), "Delete Phone");
    EXPECT_EQ(section->expensesRow()->tapArea()->accessibleName(), "Expenses");
}

}  // namespace
}  // namespace erp_module::test
