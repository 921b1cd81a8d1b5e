/*
 * Checks a date-group header by drawing it off screen and counting pixels of exact colours, and a
 * pinned group list by scrolling it and reading where its headers stand. The header tests share
 * one currency symbol, set before each test; symbol and colour theme are static settings, so both
 * are reset afterwards. The list tests share a list of three groups with fixed heights, which lets
 * every expected position be worked out by hand.
 */
#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <memory>

using namespace core_module;

namespace {

class DateGroupHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencySymbol = "KSh"}));
    }
    void TearDown() override {
        config_module::Config::setSymbol({});
        R::setColorThemeExtension({});
    }

    // Takes the height from the size hint and converts to ARGB32, so that colours compare exactly
    // and two renders of the same state compare equal.
    static QImage render(QWidget& widget, int width = 360) {
        widget.resize(width, widget.sizeHint().height());
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// Pixels of `color` in the columns [from, to) of the image.
int pixelsOf(const QImage& image, QColor color, int from, int to) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Only exact matches count: the blended pixels at the edges of letters are left out, which
        // is why the tests ask for more than 10 pixels and not for a precise number.
        for (int x = from; x < to; ++x) count += image.pixelColor(x, y) == color;
    }
    return count;
}

// Columns holding any pixel that is neither white nor the grey background, below the round corners.
std::pair<int, int> inkColumns(const QImage& image) {
    // An image without ink gives {width, -1}, which would pass both inset checks; the pixel counts
    // made before them prove that there is ink.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        // The blended pixels along the corner curves are neither white nor grey and would be taken
        // for ink at the outermost columns.
        for (int y = static_cast<int>(DateGroupHeader::kRadius) + 1; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white) && c != R::color().backgroundGray) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(DateGroupHeaderTest, TheOrderHeaderShowsTheDateAndTheTotalInTheSchemesPrimaryColour) {
    struct Case {
        int scheme;  // index in R::baseThemeColors
        QRgb primary;
    };
    for (const Case c : {Case{0, 0xFF008F1Au}, Case{1, 0xFFFF5F00u}, Case{2, 0xFFED1C24u}}) {
        SCOPED_TRACE(c.scheme);
        // The scheme is set before the header is made and stays in force until the next round or
        // TearDown replaces it.
        R::setColorThemeExtension({R::baseThemeColors()[c.scheme]});
        std::unique_ptr<DateGroupHeader> header(DateGroupHeader::orderDay("2024-03-05", "1245.5"));
        EXPECT_EQ(header->amountText(), "KSh1,245.50");
        EXPECT_EQ(header->amountColor(), QColor::fromRgba(c.primary));
        const QImage image = render(*header);
        const int half = image.width() / 2;
        // the date in black at the left, the amount in its colour at the right only
        EXPECT_GT(pixelsOf(image, Qt::black, 0, half), 10);
        EXPECT_EQ(pixelsOf(image, Qt::black, half, image.width()), 0);
        EXPECT_GT(pixelsOf(image, QColor::fromRgba(c.primary), half, image.width()), 10);
        EXPECT_EQ(pixelsOf(image, QColor::fromRgba(c.primary), 0, half), 0);
        const auto [first, last] = inkColumns(image);
        EXPECT_GE(first, DateGroupHeader::kInset);
        // `last` is the ink's own column, not one past it, hence the strict comparison.
        EXPECT_LT(last, image.width() - DateGroupHeader::kInset);
    }
}

TEST_F(DateGroupHeaderTest, TheAmountIsBoldAndTheRefundHeaderIsRedWithAMinus) {
    std::unique_ptr<DateGroupHeader> refund(DateGroupHeader::refundDay("2024-03-06", "120.5"));
    // The amount is passed in without a sign; the refund header puts the minus before the currency
    // symbol.
    EXPECT_EQ(refund->amountText(), "-KSh120.50");
    const QImage image = render(*refund);
    const QColor red = QColor::fromRgba(0xFFE35957u);
    EXPECT_GT(pixelsOf(image, red, image.width() / 2, image.width()), 10);
    EXPECT_GT(pixelsOf(image, Qt::black, 0, image.width() / 2), 10);

    // a white band with rounded top corners on the grey background
    const QColor grey = QColor::fromRgba(0xFFF6F6F6u);
    EXPECT_EQ(image.pixelColor(0, 0), grey);
    EXPECT_EQ(image.pixelColor(image.width() - 1, 0), grey);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));

    // the same amount in regular weight leaves fewer red pixels than the bold one
    QImage regular(image.size(), QImage::Format_ARGB32);
    // Same size, insets, alignment, text and colour as in the header, so that the font is what
    // differs between the two counts.
    regular.fill(Qt::white);
    {
        QPainter p(&regular);
        p.setFont(R::style().bodyMedium.font());
        p.setPen(red);
        p.drawText(regular.rect().adjusted(DateGroupHeader::kInset, 0, -DateGroupHeader::kInset, 0),
                   Qt::AlignRight | Qt::AlignVCenter, refund->amountText());
    }
    EXPECT_GT(pixelsOf(image, red, 0, image.width()), pixelsOf(regular, red, 0, image.width()));
}

TEST_F(DateGroupHeaderTest, TheHeaderChangesWithItsGroup) {
    std::unique_ptr<DateGroupHeader> header(DateGroupHeader::refundDay("2024-03-06", "120.5"));
    const QImage before = render(*header);
    // Setting the same group again must leave the picture identical, pixel for pixel.
    header->setGroup("2024-03-06", "120.5");
    EXPECT_EQ(render(*header), before);
    header->setGroup("2024-03-07", "99");
    EXPECT_EQ(header->date(), "2024-03-07");
    EXPECT_NE(render(*header), before);
    EXPECT_EQ(header->accessibleName(), "2024-03-07 -KSh99.00");
}

QLabel* bodyOf(int height) {
    auto* body = new QLabel("orders");
    body->setFixedHeight(height);
    return body;
}

// Three groups of 48 + 300, 48 + 100 and 48 + 400 in a list 200 high.
class PinnedGroupListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(320, 200);
        list.addGroup(new QLabel("a"), bodyOf(300));
        list.addGroup(new QLabel("b"), bodyOf(100));
        list.addGroup(new QLabel("c"), bodyOf(400));
        // Fixed heights replace the font-dependent ones of the labels; the relayout after the loop
        // then places the groups with them.
        for (int i = 0; i < 3; ++i) list.header(i)->setFixedHeight(48);
        list.relayout();
        list.show();
    }
    // A header's y is in content coordinates, so a pinned header's y grows with the scroll value
    // and the difference stays 0.
    int headerTop(int group) const { return list.header(group)->y() - list.verticalScrollBar()->value(); }
    void scrollTo(int y) { list.verticalScrollBar()->setValue(y); }

    PinnedGroupList list;
};

TEST_F(PinnedGroupListTest, GroupsFollowEachOther) {
    EXPECT_EQ(list.groupCount(), 3);
    // 48 + 300 = 348, then 348 + 48 + 100 = 496, and the content ends at 496 + 48 + 400 = 944.
    EXPECT_EQ(list.groupTop(1), 348);
    EXPECT_EQ(list.groupTop(2), 496);
    EXPECT_EQ(list.body(1)->geometry(), QRect(0, 396, list.viewport()->width(), 100));
    EXPECT_EQ(list.widget()->height(), 944);
}

TEST_F(PinnedGroupListTest, TheCurrentHeaderStaysOnTopUntilTheNextPushesItAway) {
    struct Case {
        int scroll;
        int top0, top1, top2;  // header tops as seen in the viewport
    };
    // A header's content y is the larger of its group's top and the scroll value, but at most the
    // next group's top less 48. At scroll 320 the first header is held at 348 - 48 = 300, seen at
    // -20; at 460 the second is held at 496 - 48 = 448, seen at -12.
    const Case cases[] = {
        {0, 0, 348, 496},     {100, 0, 248, 396},   // the first group scrolls under its pinned header
        {280, 0, 68, 216},    {320, -20, 28, 176},  // the second header pushes the first away
        {348, -48, 0, 148},   {400, -100, 0, 96},
        {460, -160, -12, 36},                        // the third header pushes the second away
        {496, -196, -48, 0},  {744, -444, -296, 0},  // the last header stays to the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scroll);
        scrollTo(c.scroll);
        // A scroll bar clamps its value to its range, so this stops a case whose position can't be
        // reached; the largest, 744, is the content's 944 less the 200 of the view.
        ASSERT_EQ(list.verticalScrollBar()->value(), c.scroll);
        EXPECT_EQ(headerTop(0), c.top0);
        EXPECT_EQ(headerTop(1), c.top1);
        EXPECT_EQ(headerTop(2), c.top2);
    }
}

TEST_F(PinnedGroupListTest, GrowingBodiesAndClearingLayTheListOutAgain) {
    // The second group moves to 48 + 500 = 548 once the list is laid out again.
    static_cast<QLabel*>(list.body(0))->setFixedHeight(500);
    list.relayout();
    EXPECT_EQ(list.groupTop(1), 548);
    list.clear();
    EXPECT_EQ(list.groupCount(), 0);
    EXPECT_EQ(list.widget()->height(), 0);
}

}  // namespace
