/*
 * Exercises the layout step on block trees alone, without writing a PDF. Each test builds blocks,
 * divides them with flowPdfBlocks or with the split of a row, and checks that the pieces stay
 * within the allowed height and that the texts layoutTexts gathers from them match the input. Page
 * counts are only bounded from below, so no exact break is fixed.
 */
#include "erp_module/src/pdf/layout/pdf_pages.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace erp_module::test {
namespace {

PdfBlockPtr layoutText(const QString& text) {
    return std::make_shared<PdfText>(text, PdfTextStyle{}, Qt::AlignLeft, QString());
}

// The texts of the blocks of one page, depth first.
void layoutTexts(const PdfBlockPtr& block, QStringList& into) {
    // A block of another kind, such as the PdfGap used below, adds no text, so spacing does not
    // disturb the comparisons.
    if (const auto* text = dynamic_cast<const PdfText*>(block.get())) into.push_back(text->text);
    if (const auto* column = dynamic_cast<const PdfColumn*>(block.get()))
        for (const auto& c : column->children) layoutTexts(c, into);
    if (const auto* row = dynamic_cast<const PdfRow*>(block.get()))
        for (const auto& p : row->parts) layoutTexts(p.block, into);
    if (const auto* table = dynamic_cast<const PdfTable*>(block.get())) {
        // Lead and header go in before the rows; the table test relies on this when it reads them
        // as the first two texts of a page.
        if (table->lead) layoutTexts(table->lead, into);
        if (table->header) layoutTexts(table->header, into);
        for (const auto& r : table->rows) layoutTexts(r, into);
    }
}

constexpr double kLayoutWidth = 300;
constexpr double kLayoutPage = 200;

void expectPagesFit(const std::vector<std::vector<PdfBlockPtr>>& pages) {
    for (const auto& page : pages) {
        double h = 0;
        for (const auto& b : page) h += b->height(kLayoutWidth);
        EXPECT_LE(h, kLayoutPage);
    }
}

TEST(PdfLayout, ATextTallerThanThePageDividesBetweenItsLinesAndKeepsEveryLine) {
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.push_back(QStringLiteral("paragraph line %1 of the long note").arg(i));
    const QString text = lines.join('\n');
    // The gap leaves 200 - 150 = 50 for text on the first page, so the paragraph has to be cut
    // there and again on later pages.
    const auto pages =
        flowPdfBlocks({std::make_shared<PdfGap>(0, 150), layoutText(text)}, kLayoutWidth, kLayoutPage);
    ASSERT_GE(pages.size(), 4u);
    expectPagesFit(pages);
    QStringList pieces;
    for (const auto& page : pages)
        for (const auto& b : page) layoutTexts(b, pieces);
    // Joining with a newline restores the one at each cut, so a lost, doubled or reordered line
    // breaks the equality.
    EXPECT_EQ(pieces.join('\n'), text);
}

TEST(PdfLayout, ATableDividesBetweenRowsAndRepeatsItsHeaderWhenAsked) {
    for (const bool repeat : {true, false}) {
        SCOPED_TRACE(repeat);
        std::vector<PdfBlockPtr> rows;
        for (int i = 1; i <= 40; ++i) rows.push_back(layoutText(QStringLiteral("row %1").arg(i)));
        auto table = std::make_shared<PdfTable>(layoutText("header"), rows, repeat, layoutText("heading"));
        // After the gap only 200 - 180 = 20 is left, too little for heading, header and a first
        // row together.
        const auto pages =
            flowPdfBlocks({std::make_shared<PdfGap>(0, 180), table}, kLayoutWidth, kLayoutPage);
        ASSERT_GE(pages.size(), 3u);
        expectPagesFit(pages);
        EXPECT_EQ(pages[0].size(), 1u);  // the heading does not stay behind without rows
        QStringList all;
        for (std::size_t p = 1; p < pages.size(); ++p) {
            QStringList texts;
            for (const auto& b : pages[p]) layoutTexts(b, texts);
            ASSERT_GE(texts.size(), 2);
            EXPECT_TRUE(texts[0].startsWith(p == 1 ? "heading" : (repeat ? "header" : "row ")))
                << texts[0].toStdString();
            if (p == 1) {
                EXPECT_EQ(texts[1], "header");
            }
            all += texts;
        }
        // The count is over whole list entries, so "row 1" is not found in "row 10".
        for (int i = 1; i <= 40; ++i) EXPECT_EQ(all.count(QStringLiteral("row %1").arg(i)), 1);
    }
}

TEST(PdfLayout, ARowDividesItsTallPartAndKeepsTheWidthsOfTheOthers) {
    QStringList lines;
    for (int i = 1; i <= 30; ++i) lines.push_back(QStringLiteral("left %1").arg(i));
    const auto row = std::make_shared<PdfRow>(
        std::vector<PdfRow::Part>{
            {layoutText(lines.join('\n')), 1}, {std::make_shared<PdfGap>(8, 0), 0}, {layoutText("right"), 1}},
        PdfRow::Alignment::top);
    const auto divided = row->split(kLayoutWidth, 100);
    ASSERT_TRUE(divided);
    EXPECT_LE(divided->head->height(kLayoutWidth), 100);
    const auto* tail = dynamic_cast<const PdfRow*>(divided->tail.get());
    ASSERT_TRUE(tail);
    // The remainder must keep its columns where they were, even though the short right text is
    // already used up in the head.
    EXPECT_EQ(tail->partWidths(kLayoutWidth), row->partWidths(kLayoutWidth));
    QStringList head;
    layoutTexts(divided->head, head);
    EXPECT_TRUE(head.contains("right"));
    // a centred row never divides: its cells belong together
    const PdfRow centred(row->parts, PdfRow::Alignment::center);
    EXPECT_FALSE(centred.split(kLayoutWidth, 100));
}

}  // namespace
}  // namespace erp_module::test
