/*
 * Checks how taxes contained in a cart's prices are labelled, summed and drawn by the collapsible
 * tax box and by the settlement card. Small carts are built by hand, handed to the views, and the
 * views' texts, heights and pixels are compared with worked amounts. Much of it concerns reuse:
 * one box gets cart after cart through `update`, including an empty one that hides it, and must
 * end up showing what the latest cart asks for while keeping its expanded state. Amounts carry a
 * currency symbol that is set for the length of a test, so it has to be in place before a view is
 * made.
 */
#include "pos_module/src/screen/settlement/view/tax_amount_group_view.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "pos_module/src/ui/tax_summary_rows.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>

using namespace pos_module;

namespace {

// The price already contains the tax, and the quantity of 1 makes it the line's total: 116 at 16 %
// is 100 net and 16 tax. Without a type the tax is known by its rate alone.
data_module::SkuItem taxLine(int64_t sku, const char* price, const char* rate,
                             std::optional<data_module::TaxTypeEntity> type = std::nullopt) {
    data_module::SkuItem line;
    line.skuId = sku;
    line.name = "goods";
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from("1");
    line.saleTaxRate = rate;
    line.saleTaxType = std::move(type);
    return line;
}

// A non-zero `emptyRateFlag` marks a type whose rate is left out of its label.
data_module::TaxTypeEntity taxType(int64_t id, const char* name, const char* rate,
                                   int64_t emptyRateFlag = 0) {
    data_module::TaxTypeEntity type;
    type.id = id;
    type.taxName = name;
    type.taxRate = rate;
    type.emptyRateFlag = emptyRateFlag;
    return type;
}

}  // namespace

TEST(TaxSummaryLabel, TaxTypeLabelElseTheRateWithTwoDecimals) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    struct Case {
        const char* name;
        std::optional<data_module::TaxTypeEntity> type;
        const char* rate;
        const char* label;
    };
    // The name comes first and the rate follows in brackets, which stay even when the name is
    // empty. A type flagged as rate-less shows its name alone, and only when that is empty too
    // does the bare rate stand in, as it does without any type.
    const Case cases[] = {
        {"named type", taxType(3, "VAT", "16"), "16", "VAT(16.00%)"},
        {"empty name", taxType(5, "", "8"), "8", "(8.00%)"},
        {"rate-less type", taxType(6, "Exempt", "0", 1), "0", "Exempt"},
        {"rate-less type without a name", taxType(7, "", "0", 1), "0", "0.00%"},
        {"no type", std::nullopt, "7.5", "7.50%"},
        {"grouped rate", std::nullopt, "1234.5", "1,234.50%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data_module::SkuVoItem row;
        row.rate = c.rate;
        row.goodsTaxType = c.type;
        EXPECT_EQ(taxSummaryLabel(row), c.label);
    }
}

TEST(TaxAmountViews, EmptyCartHidesTheBoxAndLeavesTheCardWithItsTitle) {
    // The box hides itself when there is no tax to show, whereas the card stays at its fixed width
    // without rows.
    TaxAmountView view({});
    EXPECT_TRUE(view.isHidden());
    TaxAmountGroupView group({}, "0");
    EXPECT_TRUE(group.rowLabels().isEmpty());
    EXPECT_EQ(group.width(), TaxAmountGroupView::kWidth);
}

TEST(TaxAmountView, TotalIsTheExactSumAndTheExpandedFlagSurvivesNewCarts) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    // 7.5 % of 10.01 net and 16 % of 1.0101 net: thirds of a cent that only the sum rounds
    const std::vector<data_module::SkuItem> cart = {taxLine(1, "10.76075", "7.5"),
                                                    taxLine(2, "1.171716", "16", taxType(3, "VAT", "16"))};
    TaxAmountView view(cart);
    ASSERT_FALSE(view.isHidden());
    EXPECT_EQ(view.rowLabels(), (QStringList{"VAT(16.00%)", "7.50%"}));  // in the summary's order
    // 10.76075 / 1.075 is 10.01, which leaves 0.75075 tax; 1.171716 / 1.16 is 1.0101, which leaves
    // 0.161616. Together they make 0.912366, and only the text shortens it to 0.91.
    EXPECT_EQ(view.totalTax(), "0.912366");
    EXPECT_EQ(view.totalText(), "KSh0.91");
    EXPECT_FALSE(view.isExpanded());
    EXPECT_TRUE(view.rowsBox()->isHidden());
    // The arrow's target is half a turn while the box is collapsed and none while it is expanded.
    EXPECT_EQ(view.arrowTurnTarget(), 0.5);
    static_cast<zu_devora_zar::SingleGestureDetector*>(view.toggleArrow())->tap();
    EXPECT_TRUE(view.isExpanded());
    EXPECT_FALSE(view.rowsBox()->isHidden());
    EXPECT_EQ(view.rowsBox()->height(), 2 * TaxAmountView::kRowHeight);
    EXPECT_EQ(view.arrowTurnTarget(), 0.0);
    // One line is left, so one row's height remains, but the box must stay expanded. The same
    // holds after the empty cart further down, which hides the box without collapsing it.
    view.update({cart[0]});
    EXPECT_TRUE(view.isExpanded());
    EXPECT_EQ(view.rowsBox()->height(), TaxAmountView::kRowHeight);
    EXPECT_EQ(view.totalTax(), "0.75075");
    view.update({});
    EXPECT_TRUE(view.isHidden());
    view.update(cart);
    EXPECT_FALSE(view.isHidden());
    EXPECT_TRUE(view.isExpanded());
}

namespace {

// The texts the box's widgets show under `box`, in their order.
QStringList shownTexts(const TaxAmountView& view, const QWidget* box, Qt::FindChildOptions options) {
    QStringList texts;
    // `isVisibleTo` asks whether a text would show if the view did, so the view itself need not be
    // on screen, while texts of hidden rows are left out.
    for (const auto* text : box->findChildren<core_module::TextView*>(options))
        if (text->isVisibleTo(&view)) texts << text->text();
    return texts;
}

}  // namespace

// A box hidden with its cart's taxes shows the next cart's taxes and total, whether they are the
// last cart's again or not, collapsed or expanded while it was hidden.
TEST(TaxAmountView, TheNextCartAfterOneWithoutTaxesShowsItsOwnRowsAndTotal) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    const std::vector<data_module::SkuItem> cart = {taxLine(1, "10.76075", "7.5"),
                                                    taxLine(2, "1.171716", "16", taxType(3, "VAT", "16"))};
    struct Round {
        const char* name;
        std::vector<data_module::SkuItem> next;
        QStringList rows;  // each row's label and amount
        const char* total;
    };
    const Round rounds[] = {
        {"the same goods again", cart, {"VAT(16.00%)", "KSh0.16", "7.50%", "KSh0.75"}, "KSh0.91"},
        {"one tax of them", {cart[0]}, {"7.50%", "KSh0.75"}, "KSh0.75"},
        {"the same tax at another amount", {taxLine(1, "21.5215", "7.5")}, {"7.50%", "KSh1.50"}, "KSh1.50"},
    };
    // Each of the three carts is tried with the box collapsed and expanded before it is hidden,
    // six rounds in all, each with a new box.
    for (const bool expandedWhileHidden : {false, true}) {
        for (const auto& round : rounds) {
            SCOPED_TRACE(std::string(round.name) + (expandedWhileHidden ? ", expanded" : ", collapsed"));
            TaxAmountView view(cart);
            if (expandedWhileHidden) view.toggle();
            view.update({});
            ASSERT_TRUE(view.isHidden());
            view.update(round.next);
            ASSERT_FALSE(view.isHidden());
            // Looking at direct children only leaves out the texts inside the rows. The second
            // text is the total, and `value` gives an empty string instead of failing hard if
            // there is none.
            EXPECT_EQ(shownTexts(view, &view, Qt::FindDirectChildrenOnly).value(1), round.total);
            // A collapsed box is opened now, so that both variants compare visible rows.
            if (!expandedWhileHidden) view.toggle();
            EXPECT_EQ(shownTexts(view, view.rowsBox(), Qt::FindChildrenRecursively), round.rows);
            // `rows` holds two texts for each row, label and amount, so four texts stand for two
            // rows.
            EXPECT_EQ(view.rowsBox()->height(), int(round.rows.size() / 2) * TaxAmountView::kRowHeight);
        }
    }
}

TEST(TaxAmountGroupView, SpreadsTheOrderDiscountOverTheLines) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    const std::vector<data_module::SkuItem> cart = {taxLine(1, "116", "16", taxType(3, "VAT", "16"))};
    EXPECT_EQ(TaxAmountGroupView(cart, "0").rowAmounts(), QStringList{"KSh16.00"});
    // The discount of 58 halves the order of 116, and the tax is taken from the remaining 58: 50
    // net and 8 tax.
    EXPECT_EQ(TaxAmountGroupView(cart, "58").rowAmounts(), QStringList{"KSh8.00"});
    EXPECT_EQ(TaxAmountGroupView(cart, "58").rowLabels(), QStringList{"VAT(16.00%)"});
}

namespace {

QImage renderedBox(TaxAmountView& view) {
    // the rows' new height reaches the box's layout as a posted request
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int width = 336;
    // The height is asked for at this width because it depends on the rows, and activating the
    // layout places the children at once instead of with a later event.
    view.resize(width, view.layout()->totalHeightForWidth(width));
    view.layout()->activate();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Only the children are drawn, without the box's own window background, so the image must be
    // filled with white first; a new QImage holds undefined pixels.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

// The box's texts keep their shapes between paints: a box painted and then given a new cart paints
// what a box made for that cart paints, in either direction of the program's language.
TEST(TaxAmountView, AShownBoxGivenANewCartPaintsAsABoxMadeForIt) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    const std::vector<data_module::SkuItem> cart = {taxLine(1, "10.76075", "7.5"),
                                                    taxLine(2, "1.171716", "16", taxType(3, "VAT", "16"))};
    auto twice = cart;
    twice[0].quantity = core_module::QuantityElement::from("2");
    struct Round {
        const char* name;
        std::vector<data_module::SkuItem> next;
    };
    const Round rounds[] = {
        {"the same goods scanned again", twice},
        {"a row's amount changed", {taxLine(1, "21.5215", "7.5"), cart[1]}},
        {"a row gone", {cart[0]}},
        {"the same cart", cart},
    };
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The direction belongs to the whole application, so it is set back at the end of the test
        // for those that run after it.
        QGuiApplication::setLayoutDirection(direction);
        for (const bool expanded : {false, true}) {
            for (const auto& round : rounds) {
                SCOPED_TRACE(std::string(round.name) + (expanded ? ", expanded" : ", collapsed") +
                             (direction == Qt::RightToLeft ? ", right to left" : ""));
                TaxAmountView shown(cart);
                if (expanded) shown.toggle();
                // The picture is not needed, but painting it is the point: the texts have been
                // drawn with the old cart before the new one arrives.
                renderedBox(shown);
                shown.update(round.next);
                TaxAmountView made(round.next);
                if (expanded) made.toggle();
                // Images are equal only if size and pixels agree, so a row left over or a height
                // not updated fails as well as a stale text.
                EXPECT_EQ(renderedBox(shown), renderedBox(made));
            }
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
