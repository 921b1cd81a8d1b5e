/*
 * Builds receipt documents from stored orders and templates and checks the resulting nodes, either
 * one by one or as a text dump. The tests load a fixture, change the few fields they are about,
 * pass it to the builder and confirm that it succeeded before they read the document. One test
 * goes a step further and lays the goods table out through the PDF node renderer to measure its
 * columns. The fixture class keeps a currency symbol in place while a test runs, since the
 * expected amounts depend on its decimal digits.
 */
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"
#include "tests/support/test_paths.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/render/receipt_pdf_node_renderer.h"
#include "pos_module/src/receipt/render/receipt_render_dump.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using nlohmann::ordered_json;
using testing::fixtureDir;
using testing::loadFixture;
using testing::ReceiptFixture;

// A file that can't be opened gives an empty string. buildDump's text is never empty, so a missing
// dump shows up as a failed comparison and not as a pass.
QString expectedDump(const QString& name) {
    QFile file(QDir(fixtureDir()).filePath(name + ".dump.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// A refused build becomes text too, so the comparison prints its reason in place of a document.
// The dump itself has no line break at its end; one is added here, and the stored files carry it
// as well.
QString buildDump(const ReceiptFixture& f) {
    auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    if (result.isLeft()) return QString::fromStdString("failure: " + result.left().toString());
    return dumpReceiptDocument(result.right()) + QLatin1Char('\n');
}

// GoogleTest makes a new object of this class for each test, so the symbol is set before the
// test's body and released after it.
class ReceiptDocumentBuilderTest : public ::testing::Test {
protected:
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

// Whole documents of real orders and templates, compared through their dump with the documents
// checked by hand (receipt_fixtures/<name>.dump.txt).
TEST_F(ReceiptDocumentBuilderTest, OrdersAndTemplatesGiveTheExpectedDocuments) {
    const char* const kFixtures[] = {"sale_80mm_full",   "refund_status2", "status3",       "presale",
                                     "credit_in_stages", "tax_free",       "everything_off"};
    // The variable counts as set even with an empty value. The run then rewrites the expected
    // files and skips the comparison, so it proves nothing about the documents; their changes have
    // to be read by hand.
    const bool update = qEnvironmentVariableIsSet("PAVU_UPDATE_RECEIPT_DUMPS");
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const QString dump = buildDump(loadFixture(name));
        if (update) {
            // This is the same path expectedDump reads. Opening for writing alone empties the old
            // file first, so a shorter dump leaves no tail behind.
            QFile out(QDir(fixtureDir()).filePath(QString::fromLatin1(name) + ".dump.txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8());
            continue;
        }
        EXPECT_EQ(dump.toStdString(), expectedDump(QString::fromLatin1(name)).toStdString());
    }
}

TEST_F(ReceiptDocumentBuilderTest, EverythingOffLeavesOneSolidDivider) {
    auto f = loadFixture("everything_off");
    // The order's details go, and the print data is passed as absent below, so neither can supply
    // a line of text.
    f.order.form->data.reset();
    const auto result =
        ReceiptRenderDocumentBuilder::build(f.order, std::nullopt, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    EXPECT_EQ(result.right().nodes, std::vector<ReceiptRenderNode>{ReceiptDividerNode::solid});
    EXPECT_FALSE(result.right().logo.has_value());
}

TEST_F(ReceiptDocumentBuilderTest, RefusedTaxDataFailsWithTheResolversMessageAndNoDocument) {
    auto f = loadFixture("sale_80mm_full");
    auto& line = f.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    // One component with nothing but default values: the list is there but incomplete, which is
    // what the resolver refuses.
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
    EXPECT_EQ(result.left().message(), "Tax group receipt requires complete frozen tax components.");

    // the summary off: the same data prints
    f.receiptTemplate->total->taxSummary->enabled = false;
    // The faulty line is still in the order. That this build succeeds shows the tax data is only
    // required when the summary is to be printed.
    EXPECT_FALSE(
        ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store).isLeft());
}

// Tables without a header are passed over. The pointer leads into the document's own nodes, so the
// document must outlive it; null means no table with a header was found.
const ReceiptTableNode* goodsTable(const ReceiptRenderDocument& document) {
    for (const auto& node : document.nodes)
        if (const auto* t = std::get_if<ReceiptTableNode>(&node); t && !t->header.empty()) return t;
    return nullptr;
}

TEST_F(ReceiptDocumentBuilderTest, BundleUnitPriceAndLineTotalAreExactAtNinePlaces) {
    // Two decimals would hide the error looked for: 49.9995 would read 50.00 whether or not an
    // earlier step had rounded. This symbol lies over the fixture's and is released first, at the
    // end of the body.
    testing::ScopedSymbol fourPlaces([] {
        auto s = testing::kenyanShillings();
        s.decimalDigits = 4;
        return s;
    }());
    const auto f = loadFixture("sale_80mm_full");
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    const auto* table = goodsTable(result.right());
    ASSERT_NE(table, nullptr);
    // bundle 10 x 2 + 5 x 1 on a price of 100; tea 33.333 x 1.5 = 49.9995 (no rounding before the end)
    EXPECT_EQ(table->rows[1].cells[2].text, "125.0000\n16%");
    // Cell 1 holds the quantity, cell 2 the unit price with a percentage on its second line, and
    // cell 3 the line's total.
    EXPECT_EQ(table->rows[1].cells[3].text, "125.0000");
    // A quantity doesn't follow the symbol's four digits: it reads 1.5, not 1.5000.
    EXPECT_EQ(table->rows[2].cells[1].text, "1.5");
    EXPECT_EQ(table->rows[2].cells[3].text, "49.9995");
}

// The first text block inside a cell's inset.
const PdfText* cellText(const PdfBlock* block) {
    // Insets may lie within each other, so the search goes down until it meets something else. A
    // block that is not text, or a null one, gives null.
    if (const auto* inset = dynamic_cast<const PdfInset*>(block)) return cellText(inset->child.get());
    return dynamic_cast<const PdfText*>(block);
}

// On the preview's 58 mm paper and on 80 mm, in each language's labels and with the template's column
// widths, a price, a total or a quantity keeps each of its lines whole however long the figure; the
// name takes the room left and wraps between its words.
TEST_F(ReceiptDocumentBuilderTest, FiguresNeverWrapAndTheNameTakesTheSlack) {
    // The two widths are the template's shares, not measures: at 5 to 1 a money column is given a
    // fifth of the name's share, too little for a long figure if the shares alone decided.
    const struct {
        const char* language;
        const char *name, *quantity, *price, *total;
        int nameWidth, moneyWidth;
        const char* paper;
        double textScale;
    } cases[] = {
        {"en", "Item", "Qty", "Price", "Total", 3, 2, "58mm", 0.92},  // the preview
        {"en", "Item", "Qty", "Price", "Total", 5, 1, "58mm", 0.92},
        {"fr", "Article", "Qté", "Prix unitaire", "Montant total", 4, 1, "58mm", 0.92},
        {"pt", "Produto", "Qtd.", "Preço unitário", "Valor total", 4, 1, "58mm", 0.92},
        {"ar", "الصنف", "الكمية", "السعر", "الإجمالي", 4, 1, "58mm", 0.92},
        {"fr", "Article", "Qté", "Prix unitaire", "Montant total", 4, 1, "80mm", 1},
    };
    for (const auto& c : cases) {
        // The two English cases differ only in their widths, so the name's width is needed to tell
        // which one failed.
        SCOPED_TRACE(std::string(c.language) + " " + c.paper + " name " + std::to_string(c.nameWidth));
        (void)testing::loadTexts(c.language);
        auto f = loadFixture("sale_80mm_full");
        auto& columns = *f.receiptTemplate->table;
        columns.goodsName->value = c.name;
        columns.goodsName->width = c.nameWidth;
        columns.quantity->value = c.quantity;
        columns.price->value = c.price;
        columns.price->width = c.moneyWidth;
        columns.total->value = c.total;
        columns.total->width = c.moneyWidth;
        // Seven digits before the point make the price and total columns compete with the name for
        // room.
        for (auto& line : *f.order.posInfoList) line.priceIncludingTax = "1234567.89";
        f.order.posInfoList->front().goodsName = "Fresh Farm Whole Milk Long Life Carton 500ml";
        const auto result =
            ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
        ASSERT_FALSE(result.isLeft());
        const auto* table = goodsTable(result.right());
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->header.front().wraps);
        ReceiptPdfNodeRenderer renderer({.textScale = c.textScale});
        const auto block = renderer.table(*table);
        const double width = receiptRollFormat(QString::fromLatin1(c.paper)).printableWidth();
        int rows = 0;
        // A block of another type makes this cast throw, which fails the test. Children that
        // aren't table rows have no columns to check and are skipped.
        for (const auto& child : dynamic_cast<const PdfColumn&>(*block).children) {
            const auto* row = dynamic_cast<const ReceiptPdfTableRow*>(child.get());
            if (!row) continue;
            // The counter goes up for each table row, and only the first finds it at 1. It is read
            // again after the loop.
            const bool heading = ++rows == 1;  // a heading wraps between its words, as the name does
            const auto widths = receiptPdfTableColumnWidths(width, *row->columns);
            double sum = 0;
            for (const double w : widths) sum += w;
            EXPECT_NEAR(sum, width, 1e-6);
            // Cells, columns and widths run in step, so one index serves all three.
            for (size_t i = 0; i < row->cells.size(); ++i) {
                const auto& column = (*row->columns)[i];
                const auto* text = cellText(row->cells[i].get());
                ASSERT_NE(text, nullptr);
                SCOPED_TRACE(text->text.toStdString());
                if (column.wraps || heading) {
                    // A wrapping column may take more lines but must not go below its least width.
                    // The small allowance absorbs floating-point error.
                    EXPECT_GE(widths[i] + 1e-6, column.least) << "a word is broken";
                    continue;
                }
                // as many lines as the figure has: none of them wrapped
                const double unbounded = row->cells[i]->height(1e6);
                // At a width of a million only the text's own line breaks count. A price with its
                // percentage below is two lines high there, and a greater height at the real width
                // means a line was wrapped.
                EXPECT_LE(row->cells[i]->height(widths[i]), unbounded + 1e-6)
                    << "wrapped in " << widths[i] << " of " << width;
            }
        }
        // Without this the test would pass when no row had been found and nothing measured.
        EXPECT_GE(rows, 3);  // the heading and two lines
    }
    (void)testing::loadTexts("en");
}

TEST_F(ReceiptDocumentBuilderTest, SettlementsBelowZeroAreLeftOutAndUnreadableOnesShowZero) {
    auto f = loadFixture("sale_80mm_full");
    // The first amount reads as -5 and falls below zero. The second is no number and counts as 0,
    // which is not below zero, so its line stays.
    f.order.settlementList = {{.paymentTypeDesc = "Cash", .amount = "-5"},
                              {.paymentTypeDesc = "Card", .amount = "abc"}};
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    const QString dump = dumpReceiptDocument(result.right());
    // The label is the payment type followed by "Used". The card's line below confirms that form,
    // so the absence here isn't just a misspelt label.
    EXPECT_FALSE(dump.contains("Cash Used"));
    EXPECT_TRUE(dump.contains(R"(KeyValue style=balanced bold=false "Card Used" "0.00")"));
}

TEST_F(ReceiptDocumentBuilderTest, SeveralStagesOnAnOrdinaryOrderAreNumberedGroups) {
    auto f = loadFixture("sale_80mm_full");
    f.order.form->orderType = 2;
    // Three settlements in two stages: the two card payments share stage 1 and must give one
    // group, not two.
    f.order.settlementList = {{.paymentTypeDesc = "Cash", .amount = "1", .paymentStage = 0},
                              {.paymentTypeDesc = "Card", .amount = "2", .paymentStage = 1},
                              {.paymentTypeDesc = "Card", .amount = "3", .paymentStage = 1}};
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    std::vector<QString> titles;
    for (const auto& node : result.right().nodes)
        if (const auto* g = std::get_if<ReceiptPaymentGroupNode>(&node)) titles.push_back(g->title);
    // Stage 0 becomes number 1 and stage 1 number 2. The titles are gathered in document order, so
    // swapped groups fail too.
    EXPECT_EQ(titles, (std::vector<QString>{"Payment 1", "Payment 2"}));
}

TEST_F(ReceiptDocumentBuilderTest, CustomerLinesNeedAPhone) {
    auto f = loadFixture("sale_80mm_full");
    // Only the phone is emptied; the customer's other fields stay as loaded, so the phone alone
    // decides.
    f.order.form->customer->phone.clear();
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    EXPECT_FALSE(dumpReceiptDocument(result.right()).contains("CUST."));
}

TEST_F(ReceiptDocumentBuilderTest, TaxIdNameWithoutATaxIdPrintsTheNameAndAColon) {
    auto f = loadFixture("sale_80mm_full");
    f.receiptTemplate->company->taxId.reset();
    const auto result = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    ASSERT_FALSE(result.isLeft());
    // The closing quote right after the colon shows that nothing follows it, not even a space.
    EXPECT_TRUE(dumpReceiptDocument(result.right()).contains(R"(Text role=company bold=true "PIN:")"));
}

}  // namespace
}  // namespace pos_module
