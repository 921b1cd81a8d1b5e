// One reading of a quantity typed into an editor's goods line: a text the quantity field takes is
// read exactly, any other form ("1.5e3", 12 decimals, "-5", "1,5") reaches the document as no
// quantity at all, never as 1500 or a rounded figure, and every editor's save refuses it alike.
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/other_stock/widget/other_stock_edit_items_section.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_shown_widget.h"

#include "tests/support/event_wait.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

class TypedQuantityReadingTest : public ErpDocumentTest {
protected:
    void TearDown() override {
        host.reset();
        ErpDocumentTest::TearDown();
    }

    // The line the editor's items hold after `typed` replaced the quantity of its one line.
    using Editor = std::function<GoodsQuantitySelector*(std::function<void(const SkuItem&)> changed)>;
    std::optional<SkuItem> typedInto(const Editor& editor, const char* typed) {
        std::optional<SkuItem> reported;
        GoodsQuantitySelector* stepper = editor([&](const SkuItem& line) { reported = line; });
        if (!stepper) return std::nullopt;
        QLineEdit* box = stepper->textBox();
        box->setFocus();
        if (!pavu_test::spinUntil([&] { return box->hasFocus(); })) return std::nullopt;
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        return reported;
    }

    // The items of the sales order, delivery and invoice editors.
    GoodsQuantitySelector* salesItems(std::function<void(const SkuItem&)> changed) {
        auto* section = host->show(new SalesOrdersCreationItemsSection(
            {.lines = {vatLine(1, "10", "2")},
             .showQuantityStepper = true,
             .onLineChanged = [changed](int, const SkuItem& line) { changed(line); }}));
        const auto cards = section->cards();
        return cards.empty() ? nullptr : cards[0]->stepper();
    }

    // A line of the other stock editor.
    GoodsQuantitySelector* otherStockItem(std::function<void(const SkuItem&)> changed) {
        SkuItem line = vatLine(1, "10", "2");
        line.cost = "2.5";
        auto* card = host->show(new OtherStockEditItemCard(
            {.item = line, .onQuantityChanged = [changed](SkuItem edited) { changed(edited); }}));
        return card->stepper();
    }

    std::unique_ptr<ErpShownWidget> host = std::make_unique<ErpShownWidget>(QSize(420, 700));
};

TEST_F(TypedQuantityReadingTest, EveryEditorReadsATypedQuantityOneWayAndRefusesTheOtherFormsAtSave) {
    const struct {
        const char* name;
        Editor editor;
        DocumentLineRules rules;
    } editors[] = {
        {"sales documents", [this](auto changed) { return salesItems(std::move(changed)); }, {}},
        {"other stock",
         [this](auto changed) { return otherStockItem(std::move(changed)); },
         {.priced = false, .costed = true}},
    };
    const struct {
        const char* typed;
        std::optional<const char*> read;  // none: refused at save
    } forms[] = {
        {"1500", "1500"},
        {"1.1234", "1.1234"},
        {"999999999", "999999999"},
        {"1.5e3", std::nullopt},
        {"1.123456789012", std::nullopt},
        {"-5", std::nullopt},
        {"1,5", std::nullopt},
        {"1e30", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& editor : editors) {
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(editor.name) + ": " + form.typed);
            const auto line = typedInto(editor.editor, form.typed);
            ASSERT_TRUE(line);
            const auto refusal = documentLinesRefusal({*line}, editor.rules);
            if (form.read) {
                EXPECT_EQ(line->quantity, QuantityElement::from(*form.read));
                EXPECT_EQ(refusal, std::nullopt);
                continue;
            }
            EXPECT_TRUE(line->quantity.outOfRange) << line->quantity.toString().toStdString();
            ASSERT_TRUE(refusal);
            EXPECT_EQ(documentLineRefusalText(*refusal),
                      QStringLiteral("The quantity in table row 1 is out of range."));
        }
    }
}

}  // namespace
}  // namespace erp_module::test
