// The desktop cart line places its own parts from measured heights, and the cell texts measure a
// line that fits without breaking it: both must agree with what the laid-out texts take.
#include "pos_module/src/ui/cell/cell_text.h"
#include "pos_module/src/ui/cell/linked_rich_text.h"
#include "pos_module/src/ui/cell/painted_text.h"
#include "pos_module/src/ui/cell/sku_desk_cell.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using namespace pos_module;
using core_module::R;
using data_module::SkuItem;

namespace {

SkuItem layoutLine(int64_t id, std::string name) {
    SkuItem item;
    item.id = id;
    item.name = std::move(name);
    item.specificationAttribute = "500 ml";
    item.unitName = "btl";
    item.unitId = item.baseUnitId = 7;
    item.originPrice = "120.5";
    item.quantity = core_module::QuantityElement::from("2");
    return item;
}

std::shared_ptr<data_module::PromotionAction> layoutGift() {
    auto gift = std::make_shared<data_module::PromotionGift>();
    for (const char* name : {"Cup", "Lid"}) {
        data_module::PromotionBundledItem bundled;
        bundled.name = name;
        bundled.qty = 1;
        bundled.unitName = "pc";
        gift->bundledItems.push_back(bundled);
    }
    return gift;
}

// The shown parts of the cell, each inside it and none over another (the trash sits in the corner
// the top row leaves free); the strip's tap area covers the strip as it is drawn.
void expectPartsApart(SkuDeskCell& cell) {
    const auto at = cell.placementAt(cell.width());
    const std::pair<const char*, QRect> all[] = {
        {"name", at.name},     {"spec", at.spec},   {"price", at.price}, {"quantity", at.quantity},
        {"amount", at.amount}, {"items", at.items}, {"strip", at.strip}, {"trash", at.trash}};
    std::vector<std::pair<const char*, QRect>> parts;
    for (const auto& part : all)
        if (!part.second.isNull()) parts.push_back(part);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(cell.rect().contains(parts[i].second)) << parts[i].first;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                << parts[i].first << " / " << parts[j].first;
    }
    EXPECT_EQ(cell.trashButton()->geometry(), at.trash);
    if (cell.isStripShown()) {
        EXPECT_EQ(cell.promotionStrip()->geometry(), at.strip);
    }
}

TEST(CellText, AFittingLineMeasuresAsTheLaidOutText) {
    const std::pair<const char*, int> texts[] = {
        {"", 0},
        {"x3", 0},
        {"KSh120.5/btl", 0},
        {"241.00", 0},
        {"  spaced  ", 0},
        {"a\nb", 0},
        {"Mango juice from the coast in a glass bottle", 0},
        {"Mango juice from the coast", 2},
        {"芒果汁 一瓶", 0},
        {"عصير المانجو", 0},
        {"Toutes les promotions", 0},
        {"Promoções especiais", 0},
    };
    for (const auto& [text, maxLines] : texts) {
        for (const auto& style : {R::style().bodySmall, R::style().bodyMedium.bold()}) {
            CellText measured(QString::fromUtf8(text), style);
            core_module::TextView plain(QString::fromUtf8(text), style);
            measured.setMaxLines(maxLines);
            plain.setMaxLines(maxLines);
            for (int width : {1, 8, 30, 60, 90, 140, 400}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
                EXPECT_EQ(measured.heightForWidth(width), plain.heightForWidth(width));
            }
        }
    }
}

TEST(LinkedRichText, AFittingLineMeasuresAsTheLaidOutText) {
    const auto base = R::style().bodyMedium;
    const auto bold = R::style().bodySmall.bold().withColor(Qt::red);
    const std::vector<std::vector<RichTextSpan>> captions = {
        {{QStringLiteral("Mango juice"), base}},
        {{QStringLiteral("Gift"), bold}, {QStringLiteral(" & "), base}, {QStringLiteral("Bundle"), bold}},
        {{QStringLiteral("Mango juice from the coast, pressed the same morning"), base}},
        {{QStringLiteral("芒果汁 一瓶"), base}},
        {{QStringLiteral("عصير المانجو"), base}},
        {{QStringLiteral("芒果汁"), bold}, {QStringLiteral(" & juice"), base}},
        {{QStringLiteral("Promoções especiais"), base}},
        {{QStringLiteral("two\nlines"), base}},
        {{QString(), base}},
    };
    for (const auto& spans : captions) {
        for (const bool leading : {false, true}) {
            LinkedRichText text({.spans = spans, .maxLines = 2, .overflow = TextOverflow::ellipsis});
            if (leading) text.setLeading(new QWidget);
            if (leading) text.leading()->setFixedSize(30, 26);
            for (int width : {1, 20, 60, 120, 240, 600}) {
                SCOPED_TRACE(text.text().toStdString() + (leading ? " led" : "") + " at " +
                             std::to_string(width));
                EXPECT_EQ(text.heightForWidth(width), text.laidHeight(width));
            }
        }
    }
}

// A painted text wraps and cuts as the text view it stands in for: the same lines at each width,
// at most its line limit, and a tag in front of the first line narrows that line only.
TEST(PaintedText, WrapsAndCutsAsATextView) {
    // text, line limit, whether the style's own font draws it (a fallback font's lines may be taller)
    const std::tuple<const char*, int, bool> texts[] = {
        {"", 0, true},
        {"x3", 0, true},
        {"KSh120.5/btl", 0, true},
        {"a\nb", 0, true},
        {"Mango juice from the coast in a glass bottle", 0, true},
        {"Mango juice from the coast, pressed the same morning and bottled cold", 2, true},
        {"Mango juice from the coast, pressed the same morning and bottled cold", 4, true},
        {"芒果汁 一瓶", 0, false},
        {"عصير المانجو", 0, false},
    };
    for (const auto& [text, maxLines, ownFont] : texts) {
        for (const auto& style : {R::style().bodySmall, R::style().bodyMedium.bold()}) {
            PaintedText painted(QString::fromUtf8(text), style, maxLines);
            core_module::TextView plain(QString::fromUtf8(text), style);
            plain.setMaxLines(maxLines);
            const int lineHeight = int(std::ceil(QFontMetricsF(style.font()).height()));
            for (int width : {1, 8, 30, 60, 90, 140, 400}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
                const int lines = int(plain.visibleLines(width).size());
                EXPECT_EQ(painted.lineCountAt(width), lines);
                if (maxLines > 0) {
                    EXPECT_LE(painted.lineCountAt(width), maxLines);
                }
                if (ownFont)
                    EXPECT_NEAR(painted.heightAt(width), lines * lineHeight, lines);
                else
                    EXPECT_GE(painted.heightAt(width), lines * (lineHeight - 1));
            }
        }
    }
    PaintedText name(QStringLiteral("Mango juice from the coast"), R::style().bodyMedium, 4);
    const int width = int(std::ceil(name.naturalWidth())) + 2;
    EXPECT_EQ(name.lineCountAt(width), 1);
    EXPECT_EQ(name.lineCountAt(width, 40), 2);
    EXPECT_EQ(name.lineCountAt(width), 1);  // each indent measured apart
}

namespace {

// What a fitting line draws, as a painter draws the text at its baseline.
QImage paintedImage(const std::function<void(QPainter&)>& draw) {
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    return image;
}

QImage paintedAsDrawnText(const QString& text, const core_module::TextStyle& style) {
    return paintedImage([&](QPainter& p) {
        p.setFont(style.font());
        p.setPen(style.color);
        p.drawText(QPointF(0, QFontMetricsF(style.font()).ascent()), text);
    });
}

QImage paintedAsPaintedText(const PaintedText& text) {
    return paintedImage([&](QPainter& p) { text.paint(p, QRect(0, 0, 240, 40)); });
}

}  // namespace

// A text is shaped once for its measure and its drawing; both are what the font gives for the
// text, and a new text or style is measured and drawn anew, never from the shape before.
TEST(PaintedText, AFittingLineMeasuresAndDrawsAsTheFontDoes) {
    const auto small = R::style().bodySmall;
    const auto bold = R::style().bodyMedium.bold().withColor(Qt::red);
    const std::pair<const char*, core_module::TextStyle> cases[] = {
        {"x3", small},         {"x4", small},    {"x4", bold},      {"KSh120.5/btl", bold},
        {"  spaced  ", small}, {"241.00", bold}, {"芒果汁", small},
    };
    PaintedText reused;
    for (const auto& [text, style] : cases) {
        SCOPED_TRACE(text);
        const QString shown = QString::fromUtf8(text);
        PaintedText fresh(shown, style);
        reused.setText(shown, style);
        const qreal advance = QFontMetricsF(style.font()).horizontalAdvance(shown);
        EXPECT_DOUBLE_EQ(fresh.naturalWidth(), advance);
        EXPECT_DOUBLE_EQ(reused.naturalWidth(), advance);
        const QImage expected = paintedAsDrawnText(shown, style);
        EXPECT_EQ(paintedAsPaintedText(fresh), expected);
        EXPECT_EQ(paintedAsPaintedText(reused), expected);
    }
}

TEST(SkuDeskCell, PartsSitApartAndTheHeightFollowsWidthAndTexts) {
    const QString longName =
        QStringLiteral("Mango juice from the coast, pressed the same morning and bottled cold");
    auto strip = layoutLine(1, longName.toStdString());
    strip.isBundle = strip.isPriceDrop = true;
    auto gift = layoutLine(2, "Lemon tea");
    gift.promotion = layoutGift();
    auto plain = layoutLine(3, "Water");
    plain.specificationAttribute.clear();
    for (const auto& item : {strip, gift, plain}) {
        SCOPED_TRACE(item.name);
        QWidget root;
        auto* cell = new SkuDeskCell({.item = item}, &root);
        for (int width : {420, 260}) {
            cell->resize(width, cell->heightForWidth(width));
            root.show();
            expectPartsApart(*cell);
        }
    }

    // a narrower cell wraps the long name to more lines and grows; a shorter name shrinks it again
    SkuDeskCell cell({.item = strip});
    const int wide = cell.heightForWidth(500);
    EXPECT_GT(cell.heightForWidth(240), wide);
    auto shorter = strip;
    shorter.name = "Mango";
    cell.update({.item = shorter});
    EXPECT_LT(cell.heightForWidth(500), wide);
    shorter.specificationAttribute.clear();
    const int withSpec = cell.heightForWidth(500);
    cell.update({.item = shorter});
    EXPECT_LT(cell.heightForWidth(500), withSpec);
}

TEST(SkuDeskCell, ALargeAmountStaysOnOneLine) {
    // a 1280-wide window gives the cart about this width; a five-figure amount once wrapped its last digit
    auto line = layoutLine(4, "Cooking oil 20 l jerrycan, family pack");
    line.originPrice = "9675";
    for (int width : {300, 360}) {
        SCOPED_TRACE(width);
        QWidget root;
        auto* cell = new SkuDeskCell({.item = line}, &root);
        cell->resize(width, cell->heightForWidth(width));
        root.show();
        EXPECT_FALSE(cell->amountText().isEmpty());
        const QFontMetricsF metrics(R::style().bodyMedium.bold().font());
        const QRect amount = cell->placementAt(width).amount;
        EXPECT_GE(amount.width(), metrics.horizontalAdvance(cell->amountText()))
            << cell->amountText().toStdString();
        EXPECT_EQ(amount.height(), int(std::ceil(metrics.height())));
        expectPartsApart(*cell);
    }
}

// The line is read by the texts it shows, kept with each update; a list holding it reads the line,
// and its own controls come after it, in the order they are drawn.
TEST(SkuDeskCell, ReadersMeetThePartsInTheOrderTheyAreShown) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto item = layoutLine(1, "Mango juice");
    QWidget list;
    auto* cell = new SkuDeskCell({.item = item}, &list);
    const auto controls = [&] {
        QStringList names;
        for (auto* part : cell->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!part->isHidden() && !part->accessibleName().isEmpty()) names << part->accessibleName();
        return names.join(QLatin1Char(' '));
    };
    EXPECT_EQ(cell->accessibleName(), "Mango juice 500 ml KSh120.5/btl x2 241.00");
    EXPECT_EQ(core_module::visibleTextOf(list), cell->accessibleName());
    EXPECT_EQ(controls(), "Delete Mango juice 500 ml");
    // the strip made by a later line comes before the trash, as it is drawn
    item.isBundle = true;
    cell->update({.item = item});
    EXPECT_EQ(controls(), "Click here Mango juice 500 ml Delete Mango juice 500 ml");
    item.isBundle = false;
    item.promotion = layoutGift();
    item.quantity = core_module::QuantityElement::from("3");
    cell->update({.item = item});
    EXPECT_EQ(cell->accessibleName(), "Mango juice 500 ml " + cell->priceText() + " x3 " +
                                          cell->amountText() + " Free Get Cup x1 pc Lid x1 pc");
    EXPECT_EQ(controls(), "Delete Mango juice 500 ml");
}

// In a cart's column the cells take the heights they measured, one below the other.
TEST(SkuDeskCell, ACartColumnStacksCellsAtTheirMeasuredHeights) {
    QScrollArea panel;
    panel.setWidgetResizable(true);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setSpacing(8);
    std::vector<SkuDeskCell*> cells;
    for (int i = 0; i < 30; ++i) {
        auto item = layoutLine(i + 1, "Mango juice no. " + std::to_string(i + 1));
        if (i % 3 == 1) item.isBundle = true;
        if (i % 3 == 2) item.promotion = layoutGift();
        cells.push_back(new SkuDeskCell({.item = item}));
        column->addWidget(cells.back());
    }
    column->addStretch(1);
    panel.setWidget(list);
    panel.resize(480, 600);
    panel.show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return cells.back()->height() > 0; }));
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->height(), cells[i]->heightForWidth(cells[i]->width()));
        if (i > 0) {
            EXPECT_EQ(cells[i]->y(), cells[i - 1]->geometry().bottom() + 1 + 8);
        }
        expectPartsApart(*cells[i]);
    }
}

}  // namespace
