/*
 * Renders single table rows offscreen and reads back pixels, cell styles and widths to pin down
 * how a row looks. The constructor values carry the three cell texts, the header flag, the row
 * index and the last-row flag. The pixel tests go through renderRow, while the width test shows
 * the row and lets the event loop run its layout first.
 */
#include "pos_module/src/ui/price_change_table_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

using pos_module::PriceChangeTableRow;

namespace {

// The image starts fully transparent and only the row's own drawing is added, so alpha 0 at a
// pixel means that the row painted nothing there. That is how the tests recognise a rounded
// corner.
QImage renderRow(PriceChangeTableRow& row) {
    row.resize(360, row.sizeHint().height());
    QImage image(row.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the window background, which
    // would hide the transparent corners.
    row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

TEST(PriceChangeTableRow, HeaderAndLastRowRoundTheirOuterCorners) {
    using core_module::R;
    PriceChangeTableRow header({"Product Name", "Specification", "Latest Price(KSh)", true, 0, false});
    PriceChangeTableRow only({"Milk", "--", "1,234.5", false, 0, true});

    const QImage top = renderRow(header);
    EXPECT_EQ(top.pixelColor(0, 0).alpha(), 0) << "upper corner is rounded";
    EXPECT_EQ(top.pixelColor(0, top.height() - 1), R::color().moduleGray) << "lower corner square";
    EXPECT_EQ(top.pixelColor(top.width() / 2, top.height() / 2 + 1).alpha(), 255);

    const QImage last = renderRow(only);
    EXPECT_EQ(last.pixelColor(0, 0), R::color().backgroundWhite) << "upper corner square";
    EXPECT_EQ(last.pixelColor(last.width() - 1, last.height() - 1).alpha(), 0) << "lower corner is rounded";
}

TEST(PriceChangeTableRow, ShadingFollowsIndexParityAndHeaderIsBold) {
    using core_module::R;
    struct Case {
        const char* name;
        bool isHeader;
        int index;
        QColor background;
        int weight;
    };
    const Case cases[] = {
        {"header", true, 0, R::color().moduleGray, 700},
        {"first line", false, 0, R::color().backgroundWhite, 400},
        {"second line", false, 1, R::color().backgroundGray, 400},
        {"third line", false, 2, R::color().backgroundWhite, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PriceChangeTableRow row({"a", "b", "c", c.isHeader, c.index, false});
        EXPECT_EQ(row.background(), c.background);
        const QImage image = renderRow(row);
        // Near the lower left, where neither a header nor a middle row is rounded, so one pixel
        // serves all four cases.
        EXPECT_EQ(image.pixelColor(2, image.height() - 2), c.background);
        ASSERT_EQ(row.columns(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row.cell(i)->style().fontWeight, c.weight);
    }
}

TEST(PriceChangeTableRow, CellsShareTheWidthAndCutLongTextAfterTwoLines) {
    const QString longName = QStringLiteral(
        "A very long product name that keeps going well past two lines of a narrow "
        "table cell so that it has to be cut");
    PriceChangeTableRow row({longName, "--", "10", false, 3, false});
    row.resize(360, 200);
    row.show();
    QCoreApplication::processEvents();
    const int width = row.cell(0)->width();
    // equal shares, up to the pixel the layout hands to one of them
    EXPECT_LE(std::abs(row.cell(1)->width() - width), 1);
    EXPECT_LE(std::abs(row.cell(2)->width() - width), 1);
    EXPECT_EQ(row.cell(0)->maxLines(), 2);
    const QStringList lines = row.cell(0)->visibleLines(width);
    ASSERT_EQ(lines.size(), 2);
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_TRUE(row.cell(0)->isElided(width));
    EXPECT_FALSE(row.cell(1)->isElided(width));
}
